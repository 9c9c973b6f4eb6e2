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
    // Сохранить и записать / По данным на экране / Отмена: a document of data no file holds
    NoteOfUnsaved,
};
// Yes: Да, Сохранить or Сохранить и записать; No: Нет, Не сохранять or По данным на экране
enum class Answer { Yes, No, Cancel };

}  // namespace gb
