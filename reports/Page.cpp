/*
 * Formats the footer shared by every report and the dates reports carry, in the process's local
 * time zone; an empty file name becomes NoName.
 */
#include "reports/Page.h"

#include <ctime>

#include "text/NumberTexts.h"

namespace gb::page {

namespace {

std::string localTime(std::chrono::system_clock::time_point t, const char* format) {
    const std::time_t time = std::chrono::system_clock::to_time_t(t);
    std::tm local{};
    ::localtime_r(&time, &local);
    char buf[32];
    // A 32-byte buffer holds both formats, 16 and 19 characters long, with room left over.
    std::strftime(buf, sizeof buf, format, &local);
    return buf;
}

}  // namespace

std::string FooterName(const std::string& fileName) {
    return fileName.empty() ? NoName : fileName;
}

std::string FooterText(const std::string& fileName, const std::string& date, int page, int pages) {
    return FooterName(fileName) + "    " + date + "    " + Sheet + IntToStr(page) + Of +
           IntToStr(pages);
}

std::string DateText(std::chrono::system_clock::time_point t) {
    return localTime(t, "%d.%m.%Y %H:%M");
}

std::string DateTextSeconds(std::chrono::system_clock::time_point t) {
    return localTime(t, "%d.%m.%Y %H:%M:%S");
}

}  // namespace gb::page
