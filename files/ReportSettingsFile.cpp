/*
 * Locates, loads and saves the per-user document settings file. Every fault is returned as a UTF-8
 * message prefixed with the file's name. A missing file yields default settings with no fault. A
 * file that is not regular, is larger than 64 KB or fails to read yields defaults and one fault.
 * Saving creates the folders first, then writes the whole file through ReplaceFile.
 */
#include "files/ReportSettingsFile.h"

#include <errno.h>
#include <fcntl.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "files/FileReplace.h"
#include "messages/Messages.h"
#include "platform/SystemIo.h"
#include "text/Cp1251.h"

namespace gb {

namespace {

namespace fs = std::filesystem;

// A settings file holds a few lines; anything larger is not one.
constexpr off_t MaxSettingsBytes = 64 * 1024;

// The message is the fixed caption, the quoted UTF-8 name, then the reason.
std::string named(const std::string& path, const std::string& why) {
    return "Файл настроек документов " + QuotedUtf8(DiskNameToUtf8(path)) + ": " + why;
}

}  // namespace

std::string UserHomeFolder() {
    const char* home = ::getenv("HOME");
    // Only an absolute HOME is used. Otherwise the account's home from the password database is
    // used, and "/" when there is none.
    if (!home || home[0] != '/') {
        const passwd* account = ::getpwuid(::getuid());
        home = account && account->pw_dir ? account->pw_dir : "/";
    }
    return home;
}

std::string ReportSettingsFile() {
    // A relative XDG_CONFIG_HOME is ignored, as the XDG base directory rules require.
    const char* xdg = ::getenv("XDG_CONFIG_HOME");
    const fs::path folder =
        xdg && xdg[0] == '/' ? fs::path(xdg) : fs::path(UserHomeFolder()) / ".config";
    return (folder / "gorbesil" / "documents.conf").string();
}

ReportSettings LoadReportSettings(const std::string& path, std::vector<std::string>& faults) {
    // O_NONBLOCK: a FIFO under the name must not hold the program; it is refused below.
    Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        // ENOENT means no settings yet, which is not reported.
        if (errno != ENOENT) faults.push_back(named(path, ToUtf8(SystemErrorText(errno))));
        return {};
    }
    struct stat st;
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        faults.push_back(named(path, "это не обычный файл"));
        return {};
    }
    // A first check uses fstat.
    if (st.st_size > MaxSettingsBytes) {
        faults.push_back(named(path, "файл больше 64 КБ"));
        return {};
    }
    std::string text;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            faults.push_back(named(path, ToUtf8(SystemErrorText(errno))));
            return {};
        }
        text.append(buf, std::size_t(n));
        // This check repeats while reading, since the file may grow after fstat.
        if (text.size() > std::size_t(MaxSettingsBytes)) {
            faults.push_back(named(path, "файл больше 64 КБ"));
            return {};
        }
    }
    std::vector<std::string> lines;
    ReportSettings s = ReportSettings::parse(text, lines);
    // Each line the parser complains about becomes its own fault.
    for (const std::string& l : lines) faults.push_back(named(path, l));
    return s;
}

std::string SaveReportSettings(const std::string& path, const ReportSettings& settings) {
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    // Folders that already exist leave ec clear, so only a real failure stops the save.
    if (ec) return named(path, ToUtf8(SystemErrorText(ec.value())));
    const Cp1251Text why = ReplaceFile(path, settings.fileText());
    return why.empty() ? std::string() : named(path, ToUtf8(why));
}

}  // namespace gb
