#pragma once
// What the file commands ask the user before anything is lost or replaced, and the texts.

#include <string>

namespace gb {

// The questions the file commands ask before anything is lost or replaced.
enum class Question {
    ReplaceExisting,  // Да / Нет: the accepted name is another file that exists
    ReplaceChanged,   // Да / Нет: the document's file was changed by another program
    SaveRemoved,      // Да / Нет: the document's file was removed by another program
    SaveChanges,  // Сохранить / Не сохранять / Отмена: unsaved edits before New or restore
};
enum class Answer { Yes, No, Cancel };  // Yes: Да or Сохранить; No: Нет or Не сохранять

// The text of a question about the file shown as `name` (Windows-1251).
std::string QuestionText(Question q, const std::string& name);

// The note added to the report of a restore that read part of its file.
std::string PartialRestoreNote();

}  // namespace gb
