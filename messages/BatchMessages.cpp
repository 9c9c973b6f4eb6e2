// The batch tool's messages (UTF-8, for standard error).
#include "messages/MessageText.h"
#include "messages/Messages.h"
#include "text/TextConv.h"

namespace gb {

using message_text::Shortened;
using message_text::T;

// ---- the batch tool ----

std::string PdfNotWrittenUtf8(const std::string& reason) {
    return "PDF не записан: " + reason;
}

std::string PdfWriteFailedUtf8(const std::string& outPath, const std::string& reason) {
    // Passes "PDF" as the kind of output, which is named only when writing to standard output.
    return ReportWriteFailedUtf8("PDF", outPath, reason);
}

std::string ReportWriteFailedUtf8(const std::string& what, const std::string& outPath,
                                  const std::string& reason) {
    // An outPath of "-" means standard output, preceded by the kind when one is given: with what
    // empty, no leading space is left. Any other path is named as a quoted file.
    const std::string where = outPath == "-"
                                  ? (what.empty() ? "" : what + " ") + "в стандартный вывод"
                                  : "файл " + QuotedUtf8(outPath);
    return "Не удалось записать " + where + ": " + reason + ".";
}

std::string ReportFormatUtf8(const std::string& option, const std::string& outPath,
                             const std::string& what, const std::string& extensions) {
    // An empty option leaves out the "option: " prefix, so the message starts with the quoted
    // path.
    return (option.empty() ? "" : option + ": ") + QuotedUtf8(outPath) + ": формат " + what +
           " задаётся расширением " + extensions;
}

std::string NoteFormatUtf8(const std::string& outPath, const std::string& option) {
    // Its arguments come as (outPath, option) but are passed on as (option, outPath); the note
    // accepts .pdf or .odt.
    return ReportFormatUtf8(option, outPath, "записки", ".pdf или .odt");
}

std::string RegisterFormatUtf8(const std::string& outPath, const std::string& option) {
    // The register accepts four extensions: .pdf, .odt, .csv or .xlsx.
    return ReportFormatUtf8(option, outPath, "реестра", ".pdf, .odt, .csv или .xlsx");
}

std::string TooLargeForBlockUtf8(const std::string& name, std::uintmax_t limit) {
    // Integer division rounds down in whole millions of bytes: a limit of 4500000 shows as 4.
    return "Файл " + QuotedUtf8(name) + " не прочитан: он больше " +
           std::to_string(limit / 1000000) + " МБ, а файл блока не бывает больше.";
}

std::string NotReadUtf8() {
    return "файл не прочитан";
}

std::string OutputIsInputUtf8(const std::string& option, const std::string& outPath,
                              const std::string& input) {
    // The input's name is added in parentheses only when its text differs from outPath, for
    // instance when two spellings lead to the same file.
    const std::string same = input == outPath ? "" : " (" + QuotedUtf8(input) + ")";
    return option + ": " + QuotedUtf8(outPath) + " — входной файл этого запуска" + same +
           "; ничего не записано, выберите другое имя";
}

std::string OutputIsBlockFileUtf8(const std::string& option, const std::string& outPath) {
    return option + ": " + QuotedUtf8(outPath) +
           " — файл блока; ничего не записано, выберите другое имя";
}

std::string OutputsSameFileUtf8(const std::string& option, const std::string& outPath,
                                const std::string& other) {
    return option + ": " + QuotedUtf8(outPath) + " — тот же файл, что " + QuotedUtf8(other) +
           "; ничего не записано, выберите другое имя";
}

std::string FolderNotReadUtf8(const std::string& reason) {
    return "папка не прочитана: " + reason;
}

std::string FolderLoopUtf8(const std::string& target) {
    return "петля ссылок: папка ведёт в " + QuotedUtf8(target) + ", уже пройденную";
}

std::string NothingWrittenUtf8() {
    return "ни один файл не записан";
}

std::string AlsoWrittenUtf8(const std::string& what, const std::string& outPath) {
    return what + " записан в " + QuotedUtf8(outPath);
}

std::string NotWrittenReasonUtf8() {
    return "не записан";
}

std::string RegisterProgressUtf8(std::size_t done, std::size_t total) {
    // Done of total, such as "3 из 10 блоков"; no percentage is computed.
    return std::to_string(done) + " из " + std::to_string(total) + " блоков";
}

std::string SpreadsheetTempFileUtf8(const std::string& reason) {
    return "не создан временный файл таблицы: " + reason;
}

std::string SpreadsheetNotMadeUtf8(const std::string& reason) {
    return "таблица не составлена: " + reason;
}

std::string SpreadsheetNotReadBackUtf8() {
    return "таблица не прочитана из временного файла";
}

}  // namespace gb

namespace gb::list_text {

namespace {

std::string column(int column, const std::string& header) {
    // Every column reference reads as the word for column, its number, then the header quoted by
    // QuotedUtf8.
    return "столбец " + std::to_string(column) + " " + QuotedUtf8(header);
}

std::string separatorName(char c) {
    // A tab is named in words, since quoting it would show nothing visible; any other separator is
    // quoted as a one-character string.
    return c == '\t' ? std::string("табуляция") : QuotedUtf8(std::string(1, c));
}

}  // namespace

std::string ListNotRead(const std::string& listPath, const std::string& reason) {
    return "Список " + QuotedUtf8(listPath) + " не прочитан: " + reason + ".";
}

std::string Utf16() {
    return "он в UTF-16; сохраните его как CSV в UTF-8 или Windows-1251";
}

std::string NoKnownColumn() {
    return "в первой строке нет ни одного известного столбца (имена параметров — как в "
           "zmtcalc --help, или подписи полей окна)";
}

std::string NoPositionColumn() {
    return "нет столбца позиции (Position, «Позиция») или файла (File, «Файл»): из них "
           "берутся имена файлов блоков";
}

std::string ColumnSkipped(int c, const std::string& header) {
    return column(c, header) + " не известен; пропущен";
}

std::string ColumnUnitUnknown(int c, const std::string& header, const std::string& unit,
                              const std::string& fileUnit) {
    // An empty fileUnit is said as "without a unit" instead of an empty quoted string.
    return column(c, header) + ": единица " + QuotedUtf8(unit) +
           " не подходит к параметру (в файле блока — " +
           (fileUnit.empty() ? std::string("без единицы") : QuotedUtf8(fileUnit)) + ")";
}

std::string ColumnNoGaugeOrAbsolute(int c, const std::string& header, const std::string& unit) {
    // Both suggested spellings are built from the given unit with the gauge and absolute suffixes;
    // a unit of "МПа" suggests «МПа изб.» or «МПа абс.».
    return column(c, header) + ": не сказано, избыточное давление или абсолютное (" +
           QuotedUtf8(unit + " изб.") + " или " + QuotedUtf8(unit + " абс.") + ")";
}

std::string ColumnTwice(int c, const std::string& header, int first) {
    return column(c, header) + " задаёт то же, что столбец " + std::to_string(first);
}

std::string ColumnNoSuchComponent(int c, const std::string& header, int number, int most) {
    return column(c, header) + ": компонента " + std::to_string(number) +
           " не бывает (номера от 1 до " + std::to_string(most) + ")";
}

std::string ColumnGeneralNumbered(int c, const std::string& header) {
    return column(c, header) + ": параметр блока, а не компонента, номера не имеет";
}

std::string ColumnsRefused(int count) {
    return "столбцов не принято: " + std::to_string(count) + "; ни один файл блока не записан";
}

std::string SeparatorUnclear(char taken, char other) {
    return "разделитель столбцов не ясен: первая строка читается и через " + separatorName(taken) +
           ", и через " + separatorName(other) + "; принят " + separatorName(taken);
}

std::string DecimalMarksMixed(int line, int c) {
    // Only the place of the first comma is reported; each number is still read by its own mark.
    return "в списке числа и с десятичной точкой, и с запятой (первая запятая — строка " +
           std::to_string(line) + ", столбец " + std::to_string(c) +
           "); каждое прочитано по своему знаку";
}

std::string CellFault(int line, int c, const std::string& header, const std::string& why) {
    return "строка " + std::to_string(line) + ", " + column(c, header) + ": " + why;
}

std::string NotANumber(const std::string& text) {
    return QuotedUtf8(text) + " — не число";
}

std::string OutsideCodePage(const std::string& text) {
    return QuotedUtf8(text) + " — в тексте есть знаки, которых нет в Windows-1251";
}

std::string LineBreak(const std::string& text) {
    return QuotedUtf8(text) + " — перевод строки в тексте, который в файле блока одна строка";
}

std::string DiffersFromBlockRow(const std::string& text, int blockLine) {
    return QuotedUtf8(text) + " — строка компонента, а значение не то, что в строке блока " +
           std::to_string(blockLine);
}

std::string NumberedInComponentRow() {
    return "в строке компонента столбцы с номером компонента пусты";
}

std::string TooManyComponentRows(int most) {
    return "компонентов больше " + std::to_string(most);
}

std::string RowFault(int line, const std::string& why) {
    return "строка " + std::to_string(line) + ": " + why;
}

std::string UnclosedQuote() {
    return "кавычка не закрыта до конца списка";
}

std::string ExtraCells(int header, int got) {
    // The count of cells comes before the count of columns, although the arguments are given the
    // other way round, and a hint about quoting a decimal comma is added.
    return "ячеек " + std::to_string(got) + ", а столбцов " + std::to_string(header) +
           " (десятичная запятая в списке через запятую берётся в кавычки)";
}

std::string NoFileName(int line) {
    // This and the row messages below build on RowFault, so each starts with the word for line and
    // the line number.
    return RowFault(line, "нет ни позиции, ни имени файла");
}

std::string BadFileName(int line, const std::string& name) {
    return RowFault(line, QuotedUtf8(name) + " не годится в имя файла");
}

std::string FileExists(int line, const std::string& path) {
    return RowFault(line, "файл " + QuotedUtf8(path) +
                              " уже есть; не перезаписан (--overwrite перезаписывает)");
}

std::string SameFileName(int line, const std::string& path, int earlier) {
    return RowFault(
        line, "имя файла " + QuotedUtf8(path) + " уже у блока строки " + std::to_string(earlier));
}

std::string BlockNotWritten(const std::string& name, int first, int last) {
    // An empty name is left out entirely. One line gives the singular form, such as "(строка 5)";
    // several give a range with an en dash, such as "(строки 3–7)".
    return "блок " + (name.empty() ? std::string() : QuotedUtf8(name) + " ") +
           (first == last ? "(строка " + std::to_string(first) + ")"
                          : "(строки " + std::to_string(first) + "–" + std::to_string(last) + ")") +
           " не записан";
}

std::string NoFolder(const std::string& path, const std::string& reason) {
    return "папка " + QuotedUtf8(path) + " недоступна: " + reason;
}

}  // namespace gb::list_text
