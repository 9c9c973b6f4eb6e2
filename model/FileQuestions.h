#pragma once
// What the file commands ask the user before anything is lost or replaced (the texts are
// QuestionText's, among the messages).

namespace gb {

// The questions the file commands ask before anything is lost or replaced.
enum class Question {
    ReplaceExisting,  // Да / Нет: the accepted name is another file that exists
    ReplaceChanged,   // Да / Нет: the document's file was changed by another program
    SaveRemoved,      // Да / Нет: the document's file was removed by another program
    SaveChanges,  // Сохранить / Не сохранять / Отмена: unsaved edits before New or restore
};
enum class Answer { Yes, No, Cancel };  // Yes: Да or Сохранить; No: Нет or Не сохранять

}  // namespace gb
