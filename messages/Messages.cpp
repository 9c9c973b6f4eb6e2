#include "messages/Messages.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "messages/MessageText.h"
#include "text/Cp1251.h"
#include "text/FloatFault.h"
#include "text/NumberTexts.h"

namespace gb {

using message_text::Shortened;
using message_text::T;

namespace {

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

std::string QuotedName(const std::string& cp1251) {
    return T("«") + cp1251 + T("»");
}

std::string QuotedUtf8(const std::string& utf8) {
    return "«" + utf8 + "»";
}

// ---- the operating system ----

std::string SystemErrorText(int err) {
    for (const ReasonText& r : Reasons)
        if (r.err == err) return T(r.utf8);
    // strerror speaks the locale's code, UTF-8 on the systems we run on.
    return T(std::strerror(err));
}

// ---- numbers typed ----

std::string ValWarningText(int position) {
    static const std::string prefix = T("Ошибка в позиции: ");
    return prefix + std::to_string(position);
}

// ---- the block file ----

std::string NoNameText() {
    return T("У документа нет имени файла.");
}

std::string SaveFailedText(const std::string& name, const std::string& reason) {
    return T("Не удалось сохранить файл ") + QuotedName(name) + ": " + reason + ".";
}

std::string OpenFailedText(const std::string& name, const std::string& reason) {
    return T("Не удалось открыть файл ") + QuotedName(name) + ": " + reason + ".";
}

std::string NotPlainFileReason() {
    return T("это не обычный файл");
}

std::string NotBlockText(const std::string& name) {
    return T("Файл ") + QuotedName(name) + T(" не является файлом блока: его первая строка не ") +
           QuotedName("ZMT") + ".";
}

std::string ReadFailedText(const std::string& name, int line, const std::string& reason) {
    return T("Ошибка чтения файла ") + QuotedName(name) + T(" после строки ") + IntToStr(line) +
           ": " + reason + ".";
}

std::string CutText(const std::string& name, int line, int group) {
    std::string s = T("Файл ") + QuotedName(name) + T(" кончается на строке ") + IntToStr(line);
    const std::string notReached = T(", не дойдя до завершающей строки ") + QuotedName("0");
    if (group == 0) return s + notReached + ".";
    return s + T(", внутри компонента ") + IntToStr(group) + notReached +
           T("; этот компонент не прочитан.");
}

std::string BadNumberText(const std::string& name, int line, const std::string& text) {
    return T("Файл ") + QuotedName(name) + T(", строка ") + IntToStr(line) +
           T(": номер компонента ") + QuotedName(Shortened(text)) +
           T(" вне пределов 1..20; компоненты с этой строки не прочитаны.");
}

std::string LongLineText(const std::string& name, int line, int maxLength) {
    return T("Файл ") + QuotedName(name) + T(", строка ") + IntToStr(line) + T(": длиннее ") +
           IntToStr(maxLength) +
           T(" знаков, таких строк в файле блока не бывает; дальше файл не прочитан.");
}

std::string ReadFaultText(const std::string& name, int group, const std::string& faultWhat) {
    return T("Файл ") + QuotedName(name) + T(": компонент ") + IntToStr(group) +
           T(" не прочитан, его значение вызвало ошибку ") + QuotedName(faultWhat) +
           T("; компоненты с этого места не прочитаны.");
}

std::string IdentityNotReadText(const std::string& name, int line) {
    return T("Файл ") + QuotedName(name) + T(": строки после завершающей строки ") +
           QuotedName("0") + T(", начиная со строки ") + IntToStr(line) +
           T(", не являются сведениями о блоке (они не начинаются строкой ") +
           QuotedName("[identity]") +
           T("); блок прочитан, а эти строки при сохранении останутся в файле как есть.");
}

std::string IdentityLongLineText(const std::string& name, int line, int maxLength) {
    return T("Файл ") + QuotedName(name) + T(", строка ") + IntToStr(line) +
           T(" сведений о блоке: длиннее ") + IntToStr(maxLength) +
           T(" знаков; блок прочитан, а эта строка и всё после неё не прочитаны и при сохранении "
             "в файл не попадут.");
}

std::string IdentityReadFailedText(const std::string& name, int line, const std::string& reason) {
    return T("Ошибка чтения файла ") + QuotedName(name) + T(" после строки ") + IntToStr(line) +
           ": " + reason +
           T("; блок прочитан, а сведения о блоке дальше этой строки не прочитаны и при "
             "сохранении в файл не попадут.");
}

std::string IdentityMenuEntry() {
    return IdentityTitle() + T("…");
}

std::string IdentityTitle() {
    return T("Позиция и наименование");
}

std::string IdentityHint() {
    return T(
        "Сведения о блоке хранятся в его файле после значений и сохраняются вместе с ним. "
        "Знаки, которых нет в кодировке файла (кавычки «», тире, знак градуса), не "
        "вводятся: пишите \"\", - и \"град.\".");
}

std::string NoComponentText(const std::string& name) {
    return T("В файле ") + QuotedName(name) +
           T(" нет ни одного компонента; расчёт выполнен с компонентом 1 со значениями по "
             "умолчанию.");
}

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

std::string PartlyReadText(const std::string& name, const std::string& fault) {
    return T("Файл ") + QuotedName(name) + T(" прочитан не до конца: ") + fault;
}

std::string NotReplacedReason() {
    return T("это не обычный файл (устройство, канал или сокет), он не заменяется");
}

// ---- the file commands ----

std::string QuestionText(Question q, const std::string& name) {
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
            return T("Данные блока на экране не сохранены в файл") +
                   (name.empty() ? std::string() : T(" ") + QuotedName(name)) +
                   T(". Записка, составленная по ним, не совпадёт ни с одним файлом. Сохранить "
                     "блок и записать записку по файлу?");
    }
    return {};
}

std::string PartialRestoreNote() {
    return T(
        "В окне осталось то, что удалось прочитать; документ не связан ни с каким файлом и "
        "отмечен как изменённый, поэтому «Сохранить» спросит новое имя файла.");
}

std::string RefusedNameText(const std::string& name, RefusedWhy why) {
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
    return T(" (отправлено строк: ") + IntToStr(static_cast<int>(sent)) + T(" из ") +
           IntToStr(static_cast<int>(total)) + ")";
}

std::string QueueExitText(int status) {
    return T("код завершения ") + IntToStr(status);
}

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

// ---- the window ----

std::string NotPastedText(int limit) {
    const bool one = limit % 10 == 1 && limit % 100 != 11;
    return T("Текст не вставлен: в поле помещается не больше ") + IntToStr(limit) +
           T(one ? " символа." : " символов.");
}

std::string UnknownFaultText() {
    return T("Неизвестная ошибка.");
}

std::string FieldWarningNoteUtf8(const std::string& caption, const std::string& text,
                                 const std::string& warning) {
    return "Поле " + QuotedUtf8(caption) + ", текст " + QuotedUtf8(text) + ": " + warning;
}

std::string ReportNotSavedUtf8(const std::string& name, const std::string& reason) {
    return "Не удалось записать файл " + QuotedUtf8(name) + ": " + reason + ".";
}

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
    return "нет графического дисплея (DISPLAY не задан) / no graphical display (DISPLAY is not "
           "set)";
}

}  // namespace gb
