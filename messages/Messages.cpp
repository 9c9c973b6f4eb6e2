/*
 * Builds the message texts declared in Messages.h. Russian literals are written in UTF-8 and
 * passed through T, which converts them to Windows-1251; the result is wrapped in Cp1251Text. File
 * names and reasons arrive already in Windows-1251 and are spliced in unconverted: names through
 * Quoted, reasons through their bytes(). Many messages take a reason built by another function
 * here (SystemErrorText, NotPlainFileReason, SentSoFarText) and end with it. The functions
 * suffixed Utf8 join UTF-8 strings and convert nothing.
 */
#include "messages/Messages.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "messages/MessageText.h"
#include "text/Cp1251.h"
#include "text/FloatFault.h"
#include "text/NumberTexts.h"

namespace gb {

using message_text::Quoted;
using message_text::Shortened;
using message_text::T;

namespace {

// Pairs an errno value with its UTF-8 phrase; the phrase is converted only when it is looked up.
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

Cp1251Text QuotedName(const std::string& cp1251) {
    return Cp1251Text(Quoted(cp1251));
}

std::string QuotedUtf8(const std::string& utf8) {
    return "«" + utf8 + "»";
}

// ---- the operating system ----

Cp1251Text SystemErrorText(int err) {
    // A linear scan where the first entry with an equal errno wins; an errno missing from the
    // table falls through to strerror.
    for (const ReasonText& r : Reasons)
        if (r.err == err) return Cp1251Text(T(r.utf8));
    // strerror speaks the locale's code, UTF-8 on the systems we run on.
    return Cp1251Text(T(std::strerror(err)));
}

// ---- numbers typed ----

Cp1251Text ValWarningText(int position) {
    // The prefix is converted once, on the first call, and kept. The position is appended as
    // decimal digits, so 4 gives "Ошибка в позиции: 4".
    static const std::string prefix = T("Ошибка в позиции: ");
    return Cp1251Text(prefix + std::to_string(position));
}

// ---- the block file ----

Cp1251Text NoNameText() {
    return Cp1251Text(T("У документа нет имени файла."));
}

Cp1251Text SaveFailedText(const std::string& name, const Cp1251Text& reason) {
    // ": " and "." are ASCII, whose bytes are the same in UTF-8 and Windows-1251, so they need no
    // T. The reason's bytes go in as they are because they are already Windows-1251.
    return Cp1251Text(T("Не удалось сохранить файл ") + Quoted(name) + ": " + reason.bytes() + ".");
}

Cp1251Text OpenFailedText(const std::string& name, const Cp1251Text& reason) {
    return Cp1251Text(T("Не удалось открыть файл ") + Quoted(name) + ": " + reason.bytes() + ".");
}

Cp1251Text NotPlainFileReason() {
    return Cp1251Text(T("это не обычный файл"));
}

Cp1251Text NotBlockText(const std::string& name) {
    // "ZMT" is ASCII, so Quoted can take it unconverted.
    return Cp1251Text(T("Файл ") + Quoted(name) +
                      T(" не является файлом блока: его первая строка не ") + Quoted("ZMT") + ".");
}

Cp1251Text ReadFailedText(const std::string& name, int line, const Cp1251Text& reason) {
    // "после строки" names the last line that was read, so the failure lies in the line after it.
    return Cp1251Text(T("Ошибка чтения файла ") + Quoted(name) + T(" после строки ") +
                      IntToStr(line) + ": " + reason.bytes() + ".");
}

Cp1251Text CutText(const std::string& name, int line, int group) {
    std::string s = T("Файл ") + Quoted(name) + T(" кончается на строке ") + IntToStr(line);
    const std::string notReached = T(", не дойдя до завершающей строки ") + Quoted("0");
    if (group == 0) return Cp1251Text(s + notReached + ".");
    return Cp1251Text(s + T(", внутри компонента ") + IntToStr(group) + notReached +
                      T("; этот компонент не прочитан."));
}

Cp1251Text BadNumberText(const std::string& name, int line, const std::string& text) {
    // Shortened cuts the offending text after 24 bytes and adds "...". Windows-1251 has one byte
    // per character, so this is 24 characters. The range 1..20 is fixed in the text, not passed
    // in.
    return Cp1251Text(T("Файл ") + Quoted(name) + T(", строка ") + IntToStr(line) +
                      T(": номер компонента ") + Quoted(Shortened(text)) +
                      T(" вне пределов 1..20; компоненты с этой строки не прочитаны."));
}

Cp1251Text LongLineText(const std::string& name, int line, int maxLength) {
    return Cp1251Text(T("Файл ") + Quoted(name) + T(", строка ") + IntToStr(line) +
                      T(": длиннее ") + IntToStr(maxLength) +
                      T(" знаков, таких строк в файле блока не бывает; дальше файл не прочитан."));
}

Cp1251Text ReadFaultText(const std::string& name, int group, const std::string& faultWhat) {
    return Cp1251Text(T("Файл ") + Quoted(name) + T(": компонент ") + IntToStr(group) +
                      T(" не прочитан, его значение вызвало ошибку ") + Quoted(faultWhat) +
                      T("; компоненты с этого места не прочитаны."));
}

Cp1251Text IdentityNotReadText(const std::string& name, int line, const std::string& endLine,
                               const std::string& marker) {
    // endLine and marker are quoted as given and are not converted, like name.
    return Cp1251Text(
        T("Файл ") + Quoted(name) + T(": строки после завершающей строки ") + Quoted(endLine) +
        T(", начиная со строки ") + IntToStr(line) +
        T(", не являются сведениями о блоке (они не начинаются строкой ") + Quoted(marker) +
        T("); блок прочитан, а эти строки при сохранении останутся в файле как есть."));
}

Cp1251Text IdentityLongLineText(const std::string& name, int line, int maxLength) {
    return Cp1251Text(
        T("Файл ") + Quoted(name) + T(", строка ") + IntToStr(line) +
        T(" сведений о блоке: длиннее ") + IntToStr(maxLength) +
        T(" знаков; блок прочитан, а эта строка и всё после неё не прочитаны и при сохранении "
          "в файл не попадут."));
}

Cp1251Text IdentityReadFailedText(const std::string& name, int line, const Cp1251Text& reason) {
    return Cp1251Text(T("Ошибка чтения файла ") + Quoted(name) + T(" после строки ") +
                      IntToStr(line) + ": " + reason.bytes() +
                      T("; блок прочитан, а сведения о блоке дальше этой строки не прочитаны и при "
                        "сохранении в файл не попадут."));
}

Cp1251Text IdentityMenuEntry() {
    // The entry is built from IdentityTitle, so the menu entry and the panel's title cannot drift
    // apart. The only difference is the trailing ellipsis.
    return Cp1251Text(IdentityTitle().bytes() + T("…"));
}

Cp1251Text IdentityTitle() {
    return Cp1251Text(T("Позиция и наименование"));
}

Cp1251Text IdentityHint() {
    return Cp1251Text(
        T("Сведения о блоке хранятся в его файле после значений и сохраняются вместе с ним. "
          "Знаки, которых нет в кодировке файла (кавычки «», тире, знак градуса), не "
          "вводятся: пишите \"\", - и \"град.\"."));
}

Cp1251Text NoComponentText(const std::string& name) {
    return Cp1251Text(
        T("В файле ") + Quoted(name) +
        T(" нет ни одного компонента; расчёт выполнен с компонентом 1 со значениями по "
          "умолчанию."));
}

Cp1251Text OutOfOrderText(const std::string& name, const std::vector<int>& order, int count) {
    // At most 24 component numbers are listed. For 30 numbers the list shows the first 24 and then
    // ", ...".
    constexpr std::size_t Shown = 24;
    std::string numbers;
    for (std::size_t i = 0; i < order.size() && i < Shown; ++i)
        numbers += (i ? ", " : "") + IntToStr(order[i]);
    if (order.size() > Shown) numbers += ", ...";
    return Cp1251Text(
        T("В файле ") + Quoted(name) + T(" компоненты идут не по возрастанию номеров (") + numbers +
        T("); повторённый номер взят по последней группе, число компонентов принято по "
          "наибольшему номеру: ") +
        IntToStr(count) + ".");
}

Cp1251Text PartlyReadText(const std::string& name, const Cp1251Text& fault) {
    // Nothing follows the fault's bytes, so the passed text supplies the message's own ending.
    return Cp1251Text(T("Файл ") + Quoted(name) + T(" прочитан не до конца: ") + fault.bytes());
}

Cp1251Text NotReplacedReason() {
    return Cp1251Text(T("это не обычный файл (устройство, канал или сокет), он не заменяется"));
}

// ---- the file commands ----

Cp1251Text QuestionText(Question q, const std::string& name) {
    // Each of the five questions has a case that returns. The empty text after the switch is
    // reached only by a value outside the enumeration.
    switch (q) {
        case Question::ReplaceExisting:
            return Cp1251Text(T("Файл ") + Quoted(name) + T(" уже существует. Заменить его?"));
        case Question::ReplaceChanged:
            return Cp1251Text(T("Файл ") + Quoted(name) +
                              T(" изменён другой программой после того, как документ был прочитан "
                                "или записан. Заменить его?"));
        case Question::SaveRemoved:
            return Cp1251Text(T("Файл ") + Quoted(name) +
                              T(" удалён или перемещён другой программой. Записать документ "
                                "под этим именем снова?"));
        case Question::SaveChanges:
            return Cp1251Text(T("Сохранить изменения?"));
        case Question::NoteOfUnsaved:
            return Cp1251Text(
                T("Данные блока на экране не сохранены в файл") +
                (name.empty() ? std::string() : T(" ") + Quoted(name)) +
                T(". Записка, составленная по ним, не совпадёт ни с одним файлом. Сохранить "
                  "блок и записать записку по файлу?"));
    }
    return Cp1251Text();
}

Cp1251Text PartialRestoreNote() {
    return Cp1251Text(
        T("В окне осталось то, что удалось прочитать; документ не связан ни с каким файлом и "
          "отмечен как изменённый, поэтому «Сохранить» спросит новое имя файла."));
}

Cp1251Text RefusedNameText(const std::string& name, RefusedWhy why) {
    // Each RefusedWhy case sets reason. It stays empty only for a value outside the enumeration,
    // which leaves just "Имя «…» не принято: ".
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
    return Cp1251Text(T("Имя ") + Quoted(name) + T(" не принято: ") + T(reason));
}

Cp1251Text FolderUnavailableText(const std::string& folder) {
    return Cp1251Text(T("Папка ") + Quoted(folder) + T(" недоступна; файл не записан."));
}

Cp1251Text FileFolderUnavailableText(const std::string& path) {
    return Cp1251Text(T("Папка файла ") + Quoted(path) + T(" недоступна."));
}

// ---- the printer ----

Cp1251Text NoPrinterMessage(const Cp1251Text& reason) {
    return Cp1251Text(T("Нет доступного принтера, протокол не напечатан: ") + reason.bytes());
}

Cp1251Text NotRespondingMessage(const Cp1251Text& where) {
    return Cp1251Text(T("Принтер не отвечает, протокол не напечатан: ") + where.bytes());
}

Cp1251Text PrintFailedMessage(const Cp1251Text& reason) {
    return Cp1251Text(T("Ошибка печати, протокол не напечатан: ") + reason.bytes());
}

Cp1251Text PrinterBusyMessage() {
    return Cp1251Text(
        T("Предыдущий протокол ещё отправляется на принтер, этот протокол не напечатан. "
          "Повторите команду, когда печать закончится."));
}

Cp1251Text SentSoFarText(std::size_t sent, std::size_t total) {
    // The counts are cast to int because IntToStr takes an int.
    return Cp1251Text(T(" (отправлено строк: ") + IntToStr(static_cast<int>(sent)) + T(" из ") +
                      IntToStr(static_cast<int>(total)) + ")");
}

Cp1251Text QueueExitText(int status) {
    return Cp1251Text(T("код завершения ") + IntToStr(status));
}

Cp1251Text QueueSignalText(int signal) {
    return Cp1251Text(T("прерван сигналом ") + IntToStr(signal));
}

// This and the following functions return UTF-8 unconverted, so they can be joined with the
// loader's and the print dialog's own UTF-8 reasons.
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

// ---- the window ----

Cp1251Text NotPastedText(int limit) {
    // Chooses the Russian genitive after "не больше N": numbers ending in 1, except those ending
    // in 11, take "символа". So 21 and 101 give "символа", while 11, 111 and 255 give "символов".
    const bool one = limit % 10 == 1 && limit % 100 != 11;
    return Cp1251Text(T("Текст не вставлен: в поле помещается не больше ") + IntToStr(limit) +
                      T(one ? " символа." : " символов."));
}

Cp1251Text UnknownFaultText() {
    return Cp1251Text(T("Неизвестная ошибка."));
}

std::string FieldWarningNoteUtf8(const std::string& caption, const std::string& text,
                                 const std::string& warning) {
    // Caption, text and warning are all UTF-8 and quoted with QuotedUtf8. This note goes into the
    // calculation note and not into a box.
    return "Поле " + QuotedUtf8(caption) + ", текст " + QuotedUtf8(text) + ": " + warning;
}

std::string ReportNotSavedUtf8(const std::string& name, const std::string& reason) {
    return "Не удалось записать файл " + QuotedUtf8(name) + ": " + reason + ".";
}

Cp1251Text MarginsSearchingText() {
    return Cp1251Text(T("Поиск ближайших смен категории…"));
}

Cp1251Text MarginsCancelledText() {
    return Cp1251Text(T("Поиск прерван."));
}

Cp1251Text MarginsShownText() {
    return Cp1251Text(
        T("Enter или двойной щелчок по строке — перейти к полю; Ctrl+C — копировать строки."));
}

Cp1251Text MarginsNoneFoundText() {
    // MarginsShownText's hint is appended, so the status line keeps the same key help whether
    // margins were found or not.
    return Cp1251Text(T("Ни одно значение в пределах поиска (от 1/1000 до 1000 значения) не меняет "
                        "категорию. ") +
                      MarginsShownText().bytes());
}

std::string NoDisplayUtf8() {
    // The text is given in Russian and English because the terminal's locale is unknown; it stays
    // UTF-8.
    return "нет графического дисплея (DISPLAY не задан) / no graphical display (DISPLAY is not "
           "set)";
}

}  // namespace gb
