/*
 * Builds the Windows-1251 texts of the file questions and the partial-restore note. Fixed wording
 * is converted from UTF-8 on each call. The name is put between the quotes unconverted, so callers
 * pass it already in Windows-1251.
 */
#include "document/FileQuestions.h"

#include "model/Cp1251.h"

namespace gb {

std::string QuestionText(Question q, const std::string& name) {
    const std::string quoted = Utf8ToCp1251("«") + name + Utf8ToCp1251("»");
    switch (q) {
        case Question::ReplaceExisting:
            return Utf8ToCp1251("Файл ") + quoted + Utf8ToCp1251(" уже существует. Заменить его?");
        case Question::ReplaceChanged:
            return Utf8ToCp1251("Файл ") + quoted +
                   Utf8ToCp1251(
                       " изменён другой программой после того, как документ был прочитан "
                       "или записан. Заменить его?");
        case Question::SaveRemoved:
            return Utf8ToCp1251("Файл ") + quoted +
                   Utf8ToCp1251(
                       " удалён или перемещён другой программой. Записать документ "
                       "под этим именем снова?");
        case Question::SaveChanges:
            return Utf8ToCp1251("Сохранить изменения?");
    }
    // Reached only for a value outside the listed questions, which gives an empty text.
    return {};
}

std::string PartialRestoreNote() {
    return Utf8ToCp1251(
        "В окне осталось то, что удалось прочитать; документ не связан ни с каким файлом и "
        "отмечен как изменённый, поэтому \"Сохранить\" спросит новое имя файла.");
}

}  // namespace gb
