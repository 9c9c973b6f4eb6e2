// The batch tool's messages (UTF-8, for standard error).
#include "messages/MessageText.h"
#include "messages/Messages.h"
#include "text/TextConv.h"

namespace gb {

using message_text::Quoted;
using message_text::Shortened;
using message_text::T;

// ---- the batch tool ----

std::string PdfNotWrittenUtf8(const std::string& reason) {
    return "PDF не записан: " + reason;
}

std::string PdfWriteFailedUtf8(const std::string& outPath, const std::string& reason) {
    return ReportWriteFailedUtf8("PDF", outPath, reason);
}

std::string ReportWriteFailedUtf8(const std::string& what, const std::string& outPath,
                                  const std::string& reason) {
    const std::string where = outPath == "-"
                                  ? (what.empty() ? "" : what + " ") + "в стандартный вывод"
                                  : "файл " + QuotedUtf8(outPath);
    return "Не удалось записать " + where + ": " + reason + ".";
}

std::string ReportFormatUtf8(const std::string& option, const std::string& outPath,
                             const std::string& what, const std::string& extensions) {
    return (option.empty() ? "" : option + ": ") + QuotedUtf8(outPath) + ": формат " + what +
           " задаётся расширением " + extensions;
}

std::string NoteFormatUtf8(const std::string& outPath, const std::string& option) {
    return ReportFormatUtf8(option, outPath, "записки", ".pdf или .odt");
}

std::string RegisterFormatUtf8(const std::string& outPath, const std::string& option) {
    return ReportFormatUtf8(option, outPath, "реестра", ".pdf, .odt или .csv");
}

std::string TooLargeForBlockUtf8(const std::string& name, std::uintmax_t limit) {
    return "Файл " + QuotedUtf8(name) + " не прочитан: он больше " +
           std::to_string(limit / 1000000) + " МБ, а файл блока не бывает больше.";
}

std::string NotReadUtf8() {
    return "файл не прочитан";
}

std::string OutputIsInputUtf8(const std::string& option, const std::string& outPath,
                              const std::string& input) {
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
    return std::to_string(done) + " из " + std::to_string(total) + " блоков";
}

}  // namespace gb
