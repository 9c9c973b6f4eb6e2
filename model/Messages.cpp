/*
 * Builds the texts that the user reads: file and system errors, questions of the file commands,
 * printer failures, window notes, remarks on implausible values and faults, batch-tool output
 * errors and the messages of the substance list. Each function whose name ends in Utf8 returns
 * UTF-8, with its literals kept as the source writes them. The others pass every Russian literal
 * through T and so return Windows-1251. Arguments must already be in the encoding of the function
 * that takes them, since they are appended unconverted. The only state kept between calls is the
 * prefix that ValWarningText builds once.
 */
#include "model/Messages.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "model/Cp1251.h"
#include "model/FloatFault.h"
#include "model/TextConv.h"

namespace gb {

namespace {

// The texts are written here in UTF-8, as the source is; what the user reads is Windows-1251.
std::string T(const char* utf8) {
    // Converts on every call, nothing is cached, so each message rebuilds its pieces; only
    // ValWarningText keeps a converted prefix.
    return Utf8ToCp1251(utf8);
}

// A text quoted from the user or a file, cut where it would flood the message.
std::string Shortened(const std::string& text) {
    // Counts bytes, not letters. A 30-byte text gives its first 24 bytes plus "...", 27 bytes in
    // all, while a text of 24 bytes or fewer comes back unchanged.
    constexpr std::size_t Shown = 24;
    return text.size() > Shown ? text.substr(0, Shown) + "..." : text;
}

// One row of the table below: an errno value and the UTF-8 phrase shown for it; SystemErrorText
// converts the phrase only when it is chosen.
struct ReasonText {
    int err;
    const char* utf8;
};

// The errors a user meets when saving, reading or printing; each phrase says what to check.
constexpr ReasonText Reasons[] = {
    {ENOENT, "нет такого файла или папки"},
    {EACCES, "доступ запрещён"},
    {EPERM, "операция не разрешена"},
    {EROFS, "файловая система доступна только для чтения"},
    {ENOSPC, "нет места на устройстве"},
    {EDQUOT, "превышена дисковая квота"},
    {EISDIR, "это папка, а не файл"},
    {ENOTDIR, "часть пути не является папкой"},
    {ENAMETOOLONG, "слишком длинное имя файла"},
    {EEXIST, "файл уже существует"},
    {EIO, "ошибка ввода-вывода"},
    {ELOOP, "слишком много символических ссылок"},
    {EBUSY, "устройство или ресурс занято"},
    {ETXTBSY, "файл занят выполняющейся программой"},
};

}  // namespace

// Only the guillemets are converted, so the name must already be Windows-1251; mixing in a UTF-8
// name would give a string in two encodings.
std::string QuotedName(const std::string& cp1251) {
    return T("«") + cp1251 + T("»");
}

// The UTF-8 counterpart of QuotedName: the guillemets stay as the source spells them and nothing
// is converted.
std::string QuotedUtf8(const std::string& utf8) {
    return "«" + utf8 + "»";
}

// ---- the operating system ----

std::string SystemErrorText(int err) {
    // The table is scanned in order and its first matching row wins, so any errno listed there is
    // never described by strerror.
    for (const ReasonText& r : Reasons)
        if (r.err == err) return T(r.utf8);
    // strerror speaks the locale's code, UTF-8 on the systems we run on.
    return T(std::strerror(err));
}

// ---- numbers typed ----

std::string ValWarningText(int position) {
    // The static is initialised once, on the first call (thread-safe since C++11); the position
    // follows it in decimal, e.g. 7 appends "7".
    static const std::string prefix = T("Ошибка в позиции: ");
    return prefix + std::to_string(position);
}

// ---- the block file ----

std::string NoNameText() {
    return T("У документа нет имени файла.");
}

// The reason is appended as given, so it must be Windows-1251 already, such as a text from
// SystemErrorText or NotPlainFileReason.
std::string SaveFailedText(const std::string& name, const std::string& reason) {
    return T("Не удалось сохранить файл ") + QuotedName(name) + ": " + reason + ".";
}

// Same shape as SaveFailedText; only the leading verb differs.
std::string OpenFailedText(const std::string& name, const std::string& reason) {
    return T("Не удалось открыть файл ") + QuotedName(name) + ": " + reason + ".";
}

std::string NotPlainFileReason() {
    return T("это не обычный файл");
}

// ZMT is passed to QuotedName unconverted because ASCII letters are the same bytes in UTF-8 and
// Windows-1251.
std::string NotBlockText(const std::string& name) {
    return T("Файл ") + QuotedName(name) + T(" не является файлом блока: его первая строка не ") +
           QuotedName("ZMT") + ".";
}

// The line is the last one read well; the message says the failure came after it.
std::string ReadFailedText(const std::string& name, int line, const std::string& reason) {
    return T("Ошибка чтения файла ") + QuotedName(name) + T(" после строки ") + IntToStr(line) +
           ": " + reason + ".";
}

// group 0 means the file ended between components, so only the missing closing line is reported; a
// group number adds which component was being read and that it is left unread.
std::string CutText(const std::string& name, int line, int group) {
    std::string s = T("Файл ") + QuotedName(name) + T(" кончается на строке ") + IntToStr(line);
    // Shared by both endings, so the quoted "0" line is named the same way whether or not a
    // component was open.
    const std::string notReached = T(", не дойдя до завершающей строки ") + QuotedName("0");
    if (group == 0) return s + notReached + ".";
    return s + T(", внутри компонента ") + IntToStr(group) + notReached +
           T("; этот компонент не прочитан.");
}

// The bad number text is shortened to 24 bytes before quoting; the allowed range 1..20 is fixed in
// the literal and is not taken from any constant.
std::string BadNumberText(const std::string& name, int line, const std::string& text) {
    return T("Файл ") + QuotedName(name) + T(", строка ") + IntToStr(line) +
           T(": номер компонента ") + QuotedName(Shortened(text)) +
           T(" вне пределов 1..20; компоненты с этой строки не прочитаны.");
}

// maxLength is only reported here; the check against it is made by the caller.
std::string LongLineText(const std::string& name, int line, int maxLength) {
    return T("Файл ") + QuotedName(name) + T(", строка ") + IntToStr(line) + T(": длиннее ") +
           IntToStr(maxLength) +
           T(" знаков, таких строк в файле блока не бывает; дальше файл не прочитан.");
}

// faultWhat is quoted unconverted, so it must be Windows-1251 when it arrives.
std::string ReadFaultText(const std::string& name, int group, const std::string& faultWhat) {
    return T("Файл ") + QuotedName(name) + T(": компонент ") + IntToStr(group) +
           T(" не прочитан, его значение вызвало ошибку ") + QuotedName(faultWhat) +
           T("; компоненты с этого места не прочитаны.");
}

std::string NoComponentText(const std::string& name) {
    return T("В файле ") + QuotedName(name) +
           T(" нет ни одного компонента; расчёт выполнен с компонентом 1 со значениями по "
             "умолчанию.");
}

// At most 24 numbers are listed: with 30 numbers the first 24 are followed by ", ...", while
// exactly 24 are listed in full with no ellipsis. count is reported as given, not derived from
// order.
std::string OutOfOrderText(const std::string& name, const std::vector<int>& order, int count) {
    constexpr std::size_t Shown = 24;
    std::string numbers;
    for (std::size_t i = 0; i < order.size() && i < Shown; ++i)
        numbers += (i ? ", " : "") + IntToStr(order[i]);
    if (order.size() > Shown) numbers += ", ...";
    return T("В файле ") + QuotedName(name) + T(" компоненты идут не по возрастанию номеров (") +
           numbers +
           T("); повторённый номер взят по последней группе, число компонентов принято по "
             "наибольшему номеру: ") +
           IntToStr(count) + ".";
}

// fault is appended as given, with no closing period added.
std::string PartlyReadText(const std::string& name, const std::string& fault) {
    return T("Файл ") + QuotedName(name) + T(" прочитан не до конца: ") + fault;
}

std::string NotReplacedReason() {
    return T("это не обычный файл (устройство, канал или сокет), он не заменяется");
}

// ---- the file commands ----

std::string QuestionText(Question q, const std::string& name) {
    // Each Question named here returns its own text; a value outside the enum falls through the
    // switch.
    switch (q) {
        case Question::ReplaceExisting:
            return T("Файл ") + QuotedName(name) + T(" уже существует. Заменить его?");
        case Question::ReplaceChanged:
            return T("Файл ") + QuotedName(name) +
                   T(" изменён другой программой после того, как документ был прочитан "
                     "или записан. Заменить его?");
        case Question::SaveRemoved:
            return T("Файл ") + QuotedName(name) +
                   T(" удалён или перемещён другой программой. Записать документ "
                     "под этим именем снова?");
        case Question::SaveChanges:
            return T("Сохранить изменения?");
        case Question::NoteOfUnsaved:
            // An empty name drops both the space and the quotes, so the sentence ends at the
            // period right after the word for file.
            return T("Данные блока на экране не сохранены в файл") +
                   (name.empty() ? std::string() : T(" ") + QuotedName(name)) +
                   T(". Записка, составленная по ним, не совпадёт ни с одним файлом. Сохранить "
                     "блок и записать записку по файлу?");
    }
    // Reached only for a value the switch does not list; the caller then gets an empty string.
    return {};
}

std::string PartialRestoreNote() {
    return T(
        "В окне осталось то, что удалось прочитать; документ не связан ни с каким файлом и "
        "отмечен как изменённый, поэтому «Сохранить» спросит новое имя файла.");
}

std::string RefusedNameText(const std::string& name, RefusedWhy why) {
    // Stays empty for an unlisted RefusedWhy, so the message then ends at the colon; the chosen
    // literal is UTF-8 and is converted once, at the return.
    const char* reason = "";
    switch (why) {
        case RefusedWhy::Empty:
            reason = "введите имя файла.";
            break;
        case RefusedWhy::SlashInExtension:
            reason = "расширение не может содержать «/».";
            break;
        case RefusedWhy::NoNameAfterSlash:
            reason = "после «/» нет имени файла.";
            break;
        case RefusedWhy::LeadingPoint:
            reason = "имя файла не может начинаться с точки: такой файл не виден в списке.";
            break;
        case RefusedWhy::Star:
            reason = "«*» обозначает маску, в имени файла его быть не может.";
            break;
    }
    // reason is converted here together with the rest, unlike callers' arguments elsewhere,
    // because it is one of the UTF-8 literals above.
    return T("Имя ") + QuotedName(name) + T(" не принято: ") + T(reason);
}

std::string FolderUnavailableText(const std::string& folder) {
    return T("Папка ") + QuotedName(folder) + T(" недоступна; файл не записан.");
}

std::string FileFolderUnavailableText(const std::string& path) {
    return T("Папка файла ") + QuotedName(path) + T(" недоступна.");
}

// ---- the printer ----

std::string NoPrinterMessage(const std::string& reason) {
    return T("Нет доступного принтера, протокол не напечатан: ") + reason;
}

std::string NotRespondingMessage(const std::string& where) {
    return T("Принтер не отвечает, протокол не напечатан: ") + where;
}

std::string PrintFailedMessage(const std::string& reason) {
    return T("Ошибка печати, протокол не напечатан: ") + reason;
}

std::string PrinterBusyMessage() {
    return T(
        "Предыдущий протокол ещё отправляется на принтер, этот протокол не напечатан. "
        "Повторите команду, когда печать закончится.");
}

std::string SentSoFarText(std::size_t sent, std::size_t total) {
    // Begins with a space and is wrapped in parentheses so that it can be appended to another
    // message; both counts are cast to int for IntToStr.
    return T(" (отправлено строк: ") + IntToStr(static_cast<int>(sent)) + T(" из ") +
           IntToStr(static_cast<int>(total)) + ")";
}

// Reports an exit status of the print queue.
std::string QueueExitText(int status) {
    return T("код завершения ") + IntToStr(status);
}

// Reports a signal number of the print queue.
std::string QueueSignalText(int signal) {
    return T("прерван сигналом ") + IntToStr(signal);
}

std::string NoPrintModuleUtf8(const std::string& place) {
    return "нет модуля печати " + place;
}

std::string NoPdfModuleUtf8(const std::string& place) {
    return "нет модуля " + place;
}

std::string NoChosenSheetsUtf8(int pages) {
    return "в протоколе нет выбранных листов (листов в нём: " + IntToStr(pages) + ")";
}

std::string DeviceNotOpenedUtf8() {
    return "устройство печати не открылось";
}

std::string SheetNotStartedUtf8(int sheet) {
    return "не удалось начать лист " + IntToStr(sheet);
}

std::string PrintNotFinishedUtf8() {
    return "печать не завершилась";
}

std::string NotOpenForWritingUtf8() {
    return "файл не открыт для записи";
}

std::string PdfNotOpenedForDrawingUtf8() {
    return "PDF не открылся для рисования";
}

std::string NextSheetNotStartedUtf8() {
    return "не удалось начать лист";
}

std::string PdfNotFinishedUtf8() {
    return "PDF не завершился";
}

std::string OdtNotWrittenUtf8() {
    return "документ ODT не записан";
}

// ---- the window ----

std::string NotPastedText(int limit) {
    // Picks the Russian genitive singular after numbers ending in 1 except those ending in 11. 21
    // gives 21 % 10 == 1 and 21 % 100 == 21, so singular; 11 and 111 give 11 % 100 == 11, so
    // plural; 5 and 100 give plural.
    const bool one = limit % 10 == 1 && limit % 100 != 11;
    return T("Текст не вставлен: в поле помещается не больше ") + IntToStr(limit) +
           T(one ? " символа." : " символов.");
}

std::string UnknownFaultText() {
    return T("Неизвестная ошибка.");
}

std::string FieldWarningNoteUtf8(const std::string& caption, const std::string& text,
                                 const std::string& warning) {
    // Every part is UTF-8: caption, text and warning are quoted or appended without conversion.
    return "Поле " + QuotedUtf8(caption) + ", текст " + QuotedUtf8(text) + ": " + warning;
}

std::string DocumentNotSavedUtf8(const std::string& name, const std::string& reason) {
    return "Не удалось записать файл " + QuotedUtf8(name) + ": " + reason + ".";
}

// Converted like the other window texts, so the ellipsis sign must exist in Windows-1251 for
// Utf8ToCp1251 to keep it.
std::string MarginsSearchingText() {
    return T("Поиск ближайших смен категории…");
}

std::string MarginsCancelledText() {
    return T("Поиск прерван.");
}

std::string MarginsShownText() {
    return T("Enter или двойной щелчок по строке — перейти к полю; Ctrl+C — копировать строки.");
}

std::string MarginsNoneFoundText() {
    return T("Ни одно значение в пределах поиска (от 1/1000 до 1000 значения) не меняет "
             "категорию. ") +
           MarginsShownText();
}

std::string NoDisplayUtf8() {
    // Both languages and plain UTF-8, with no call to T.
    return "нет графического дисплея (DISPLAY не задан) / no graphical display (DISPLAY is not "
           "set)";
}

// ---- the physical domain ----

std::string ImplausibleNoteUtf8(int component, const std::string& caption, const std::string& value,
                                const std::string& expected) {
    // Component 0 means a general parameter and gets no prefix; component 2 puts the prefix from
    // ComponentPrefixUtf8(2) before the caption.
    const std::string whose = component == 0 ? "" : ComponentPrefixUtf8(component);
    return whose + caption + " " + value + ": ожидается " + expected;
}

// expected and reason are appended as given, so both must be UTF-8.
std::string ImplausibleTipUtf8(const std::string& expected, const std::string& reason) {
    return "Ожидается " + expected + ": " + reason;
}

std::string ComponentPrefixUtf8(int component) {
    return "компонент " + IntToStr(component) + ": ";
}

std::string MalformedComponentNumberUtf8() {
    return "Номер компонента";
}

std::string MalformedNoteUtf8(const std::string& whose, const std::string& typed,
                              const std::string& warning, const std::string& used) {
    // The capital Cyrillic letter is two bytes in UTF-8, so both the compare and the replace span
    // two bytes. A warning shorter than that, or starting with any other letter, is left as it is.
    std::string lower = warning;
    // "Ошибка" begins a sentence of its own in the box; here it continues the remark.
    if (lower.compare(0, 2, "О") == 0) lower.replace(0, 2, "о");
    return whose + ": текст " + QuotedUtf8(typed) + " — " + lower + "; в расчёте принято " + used;
}

std::string FaultInRussianUtf8(const std::string& what) {
    // Matches by comparing with FaultText(kind), so a change in FaultText's wording still finds
    // the right row; any text not among these three, including that of other kinds, is returned
    // unchanged.
    static constexpr std::pair<FaultKind, const char*> Russian[] = {
        {FaultKind::Invalid, "недопустимая операция с плавающей точкой"},
        {FaultKind::DivByZero, "деление на ноль"},
        {FaultKind::Overflow, "переполнение (число больше допустимого)"},
    };
    for (const auto& [kind, text] : Russian)
        if (what == FaultText(kind)) return text;
    return what;
}

std::string FaultNoteUtf8(const std::string& fault, const std::string& quantity, int component) {
    std::string out = "Расчёт прерван: " + fault;
    // An empty quantity leaves out the quantity clause.
    if (!quantity.empty()) out += "; величина " + QuotedUtf8(quantity);
    // Component 0 is left out, so a fault of the general parameters names no component; component
    // 3 adds its number after the quantity.
    if (component) out += ", компонент № " + IntToStr(component);
    return out + ".";
}

// ---- the block's liquid ----

std::string AboveBoilingNoteUtf8() {
    return "Жидкость блока выше температуры кипения (сжиженный газ): доля мгновенного испарения "
           "— по перегреву T − Tк";
}

std::string BoilsBelowSurfaceNoteUtf8() {
    // The 293 K threshold is fixed in the text; the note does not take it from any value.
    return "Жидкость блока кипит ниже 293 K (сжиженный газ): испарение пролива теплом "
           "поверхности — по разности T0 − Tк";
}

// Both masses arrive as already formatted UTF-8 texts in kilograms.
std::string SpillOverLiquidNoteUtf8(const std::string& evaporated, const std::string& held) {
    return "Масса, испарившаяся из пролива, " + evaporated +
           " кг больше массы ЖФ блока и компонентов " + held + " кг";
}

// time and most are preformatted texts in seconds.
std::string LongEvaporationNoteUtf8(const std::string& time, const std::string& most) {
    return "Время испарения " + time + " с больше " + most +
           " с: методика учитывает испарение не дольше часа";
}

// ---- the batch tool ----

std::string PdfNotWrittenUtf8(const std::string& reason) {
    return "PDF не записан: " + reason;
}

std::string PdfWriteFailedUtf8(const std::string& outPath, const std::string& reason) {
    // Passes "PDF" as the kind, so writing to standard output names the format, while a file is
    // named by its path alone.
    return DocumentWriteFailedUtf8("PDF", outPath, reason);
}

std::string DocumentWriteFailedUtf8(const std::string& what, const std::string& outPath,
                                    const std::string& reason) {
    // "-" means standard output; there the kind word comes first unless what is empty, which drops
    // it with its space. Any other path is quoted as a file name.
    const std::string where = outPath == "-"
                                  ? (what.empty() ? "" : what + " ") + "в стандартный вывод"
                                  : "файл " + QuotedUtf8(outPath);
    return "Не удалось записать " + where + ": " + reason + ".";
}

std::string DocumentFormatUtf8(const std::string& option, const std::string& outPath,
                               const std::string& what, const std::string& extensions) {
    // An empty option leaves out its prefix and colon.
    return (option.empty() ? "" : option + ": ") + QuotedUtf8(outPath) + ": формат " + what +
           " задаётся расширением " + extensions;
}

std::string NoteFormatUtf8(const std::string& outPath, const std::string& option) {
    // Passes the kind and extension list for the note.
    return DocumentFormatUtf8(option, outPath, "записки", ".pdf или .odt");
}

std::string RegisterFormatUtf8(const std::string& outPath, const std::string& option) {
    // Passes the kind and extension list for the register.
    return DocumentFormatUtf8(option, outPath, "реестра", ".pdf, .odt или .csv");
}

std::string TooLargeForBlockUtf8(const std::string& name, std::uintmax_t limit) {
    // The limit is shown in decimal megabytes by integer division, rounding down: 2500000 bytes
    // gives 2.
    return "Файл " + QuotedUtf8(name) + " не прочитан: он больше " +
           std::to_string(limit / 1000000) + " МБ, а файл блока не бывает больше.";
}

std::string NotReadUtf8() {
    return "файл не прочитан";
}

std::string OutputIsInputUtf8(const std::string& option, const std::string& outPath,
                              const std::string& input) {
    // The input is named in parentheses only when its path differs from outPath; when they are
    // equal the path already shown says it.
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
    // Counts are plain decimal with no plural forms.
    return std::to_string(done) + " из " + std::to_string(total) + " блоков";
}

}  // namespace gb

namespace gb::substance_text {

// Every text in this namespace goes through T and is Windows-1251, as in the functions above
// without the Utf8 suffix.
std::string WrongCellCount(int expected, int got) {
    return T("ожидалось столбцов: ") + IntToStr(expected) + T(", а в строке ") + IntToStr(got);
}

std::string UnclosedQuote() {
    return T("кавычка не закрыта до конца файла");
}

std::string NoName() {
    return T("нет названия вещества");
}

std::string NotANumber(const std::string& column, const std::string& cell) {
    // column is appended unconverted and must already be Windows-1251; the cell is quoted the same
    // way.
    return T("в столбце ") + column + T(" не число ") + QuotedName(cell);
}

// column is appended unconverted, as in NotANumber.
std::string NoColumn(const std::string& column) {
    return T("нет столбца ") + column;
}

std::string NotRewritten() {
    return T("файл не прочитан и не будет перезаписан");
}

// megabytes is only reported; the size check is made by the caller.
std::string TooLarge(int megabytes) {
    return T("файл больше ") + IntToStr(megabytes) + T(" МБ; столько веществ программа не читает");
}

std::string IsTheLibrary() {
    return T("это файл библиотеки, установленной с программой, а не файл ваших веществ");
}

std::string Busy() {
    return T("файл занят другой программой, изменение не сделано; повторите позже");
}

std::string OutsideCodePage(const std::string& name) {
    // name is in Windows-1251 with its unconvertible signs already shown as question marks, as the
    // text itself tells the user.
    return T("Вещество не сохранено: в названии ") + QuotedName(name) +
           T(" есть знаки вне кодировки Windows-1251 (показаны «?»), в которой программа "
             "хранит тексты, и оно было бы сохранено под другим названием. Замените эти "
             "знаки.");
}

// Joins a path, a line and a reason, the reason typically from WrongCellCount, UnclosedQuote,
// NotANumber and the like.
std::string RowFault(const std::string& path, int line, const std::string& reason) {
    return QuotedName(path) + T(", строка ") + IntToStr(line) + ": " + reason;
}

std::string ReadFault(const std::string& path, const std::string& reason) {
    return T("Не удалось прочитать ") + QuotedName(path) + ": " + reason;
}

std::string WriteFault(const std::string& path, const std::string& reason) {
    return T("Не удалось записать ") + QuotedName(path) + ": " + reason;
}

std::string NoneFound(const std::string& query) {
    return T("ни одно вещество не найдено по ") + QuotedName(query);
}

std::string Filled(int count) {
    return T("Заполнено полей: ") + IntToStr(count) + ".";
}

std::string LeftAsTheyWere(const std::string& captions) {
    // Begins with a space, so it reads as a further sentence when appended to another message.
    return T(" Нет значений, оставлены как были: ") + captions + ".";
}

std::string Undone() {
    return T("Заполнение отменено.");
}

std::string UndoOtherComponent(int number) {
    // number is the component on which the filling was made, so the user knows which one to show
    // before undoing.
    return T("Заполнение сделано на компоненте ") + IntToStr(number) +
           T("; отменить его можно, когда показан он.");
}

std::string UndoFieldChanged(const std::string& caption) {
    // caption is quoted unconverted and must already be Windows-1251.
    return T("Поле ") + QuotedName(caption) +
           T(" изменено после заполнения; отмена не сделана, чтобы не потерять изменение.");
}

std::string NameNeeded() {
    return T("Введите название вещества.");
}

std::string ReplaceQuestion(const std::string& name) {
    return T("Своё вещество ") + QuotedName(name) +
           T(" уже есть. Заменить его значениями страницы?");
}

std::string DeleteQuestion(const std::string& name) {
    return T("Удалить своё вещество ") + QuotedName(name) + "?";
}

std::string LibraryNameTaken(const std::string& name) {
    return T("В библиотеке уже есть вещество ") + QuotedName(name) +
           T("; своё сохраните под другим названием, чтобы их не путать.");
}

std::string Saved(const std::string& name, const std::string& path) {
    return T("Вещество ") + QuotedName(name) + T(" сохранено в ") + QuotedName(path) + ".";
}

std::string NotSaved(const std::string& captions) {
    // Begins with a space, like LeftAsTheyWere, so that it can follow another sentence directly.
    return T(" Не числа, не сохранены: ") + captions + ".";
}

std::string Deleted(const std::string& name) {
    return T("Вещество ") + QuotedName(name) + T(" удалено.");
}

}  // namespace gb::substance_text
