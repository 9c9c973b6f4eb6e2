// The substance library's messages.
#include "messages/MessageText.h"
#include "messages/Messages.h"
#include "text/NumberTexts.h"

namespace gb::substance_text {

using message_text::Quoted;
using message_text::Shortened;
using message_text::T;

// A reason fragment: RowFault can put it after the file's path and line number.
std::string WrongCellCount(int expected, int got) {
    return T("ожидалось столбцов: ") + IntToStr(expected) + T(", а в строке ") + IntToStr(got);
}

std::string UnclosedQuote() {
    return T("кавычка не закрыта до конца файла");
}

std::string NoName() {
    return T("нет названия вещества");
}

// Only the cell goes through Quoted; the column text is appended exactly as given.
std::string NotANumber(const std::string& column, const std::string& cell) {
    return T("в столбце ") + column + T(" не число ") + Quoted(cell);
}

std::string NoColumn(const std::string& column) {
    return T("нет столбца ") + column;
}

std::string NotRewritten() {
    return T("файл не прочитан и не будет перезаписан");
}

// The limit is passed in, so the text names whatever megabyte figure the caller uses.
std::string TooLarge(int megabytes) {
    return T("файл больше ") + IntToStr(megabytes) + T(" МБ; столько веществ программа не читает");
}

std::string IsTheLibrary() {
    return T("это файл библиотеки, установленной с программой, а не файл ваших веществ");
}

std::string Busy() {
    return T("файл занят другой программой, изменение не сделано; повторите позже");
}

// A whole sentence, not a reason fragment. It says that the name, once converted to Windows-1251,
// would be stored with '?' in place of each character that code page lacks.
std::string OutsideCodePage(const std::string& name) {
    return T("Вещество не сохранено: в названии ") + Quoted(name) +
           T(" есть знаки вне кодировки Windows-1251 (показаны «?»), в которой программа "
             "хранит тексты, и оно было бы сохранено под другим названием. Замените эти "
             "знаки.");
}

std::string RowFault(const std::string& path, int line, const std::string& reason) {
    return Quoted(path) + T(", строка ") + IntToStr(line) + ": " + reason;
}

// Reasons such as NotRewritten, TooLarge or Busy fit after the colon here and in WriteFault.
std::string ReadFault(const std::string& path, const std::string& reason) {
    return T("Не удалось прочитать ") + Quoted(path) + ": " + reason;
}

std::string WriteFault(const std::string& path, const std::string& reason) {
    return T("Не удалось записать ") + Quoted(path) + ": " + reason;
}

std::string NoneFound(const std::string& query) {
    return T("ни одно вещество не найдено по ") + Quoted(query);
}

// Ends with a period, while LeftAsTheyWere begins with a space, so the two can be joined directly
// into one status sentence.
std::string Filled(int count) {
    return T("Заполнено полей: ") + IntToStr(count) + ".";
}

std::string LeftAsTheyWere(const std::string& captions) {
    return T(" Нет значений, оставлены как были: ") + captions + ".";
}

std::string Undone() {
    return T("Заполнение отменено.");
}

// Names the component the fill was made on, so the user knows which one to show before undoing.
std::string UndoOtherComponent(int number) {
    return T("Заполнение сделано на компоненте ") + IntToStr(number) +
           T("; отменить его можно, когда показан он.");
}

// The undo is refused rather than made when a filled field was edited afterwards, so that the edit
// is kept.
std::string UndoFieldChanged(const std::string& caption) {
    return T("Поле ") + Quoted(caption) +
           T(" изменено после заполнения; отмена не сделана, чтобы не потерять изменение.");
}

std::string NameNeeded() {
    return T("Введите название вещества.");
}

std::string ReplaceQuestion(const std::string& name) {
    return T("Своё вещество ") + Quoted(name) + T(" уже есть. Заменить его значениями страницы?");
}

std::string DeleteQuestion(const std::string& name) {
    return T("Удалить своё вещество ") + Quoted(name) + "?";
}

// A library substance's name is refused for the user's own substance, so that the two cannot be
// confused.
std::string LibraryNameTaken(const std::string& name) {
    return T("В библиотеке уже есть вещество ") + Quoted(name) +
           T("; своё сохраните под другим названием, чтобы их не путать.");
}

std::string Saved(const std::string& name, const std::string& path) {
    return T("Вещество ") + Quoted(name) + T(" сохранено в ") + Quoted(path) + ".";
}

// Like LeftAsTheyWere, it starts with a space so it can follow Saved's sentence directly.
std::string NotSaved(const std::string& captions) {
    return T(" Не числа, не сохранены: ") + captions + ".";
}

std::string Deleted(const std::string& name) {
    return T("Вещество ") + Quoted(name) + T(" удалено.");
}

}  // namespace gb::substance_text
