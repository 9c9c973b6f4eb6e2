#include "files/SubstanceFiles.h"

#include <errno.h>
#include <fcntl.h>
#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>

#include "files/DocSettingsFile.h"
#include "files/FileReplace.h"
#include "model/Cp1251.h"
#include "model/Messages.h"
#include "model/SystemIo.h"

namespace gb {

namespace {

namespace fs = std::filesystem;

// The file's text, or the errno of the failed read; ENOENT for a missing file.
int readAll(const std::string& path, std::string& text) {
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) return errno;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n == 0) return 0;
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        text.append(buf, static_cast<size_t>(n));
    }
}

std::string shown(const std::string& path) {
    return DiskNameToCp1251(path);
}

bool unclosed(const SubstanceRow& row) {
    return !row.substance && row.fault == substance_text::UnclosedQuote();
}

std::string foldedName(const std::string& name) {
    return FoldForSearch(name);
}

}  // namespace

std::string ShippedSubstanceFile() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path installed = self.parent_path() / GB_SUBSTANCES_INSTALLED;
        if (fs::exists(installed, ec)) return installed.lexically_normal().string();
    }
    return GB_SUBSTANCES_BUILT;
}

std::string UserSubstanceFolder() {
    const char* xdg = ::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return (fs::path(xdg) / "gorbesil").string();
    // Without HOME (or with a relative one) the account's home folder, never the current
    // folder: the user's file goes nowhere the user did not choose.
    return (fs::path(UserHomeFolder()) / ".local/share/gorbesil").string();
}

std::string UserSubstanceFile() {
    return (fs::path(UserSubstanceFolder()) / "substances.csv").string();
}

std::vector<std::string> UserSubstances::load() {
    rows_.clear();
    unreadable_.clear();
    std::string text;
    const int err = readAll(path_, text);
    if (err == ENOENT || err == ENOTDIR) return {};  // nothing saved yet
    if (err) {
        unreadable_ = SystemErrorText(err);
        return {substance_text::ReadFault(shown(path_), unreadable_)};
    }
    SubstanceFile file = ParseSubstances(text, true);
    if (!file.fault.empty()) {
        // A file without the columns is not the library's to rewrite: it stays as it is.
        unreadable_ = file.fault;
        return {substance_text::ReadFault(shown(path_), file.fault)};
    }
    std::vector<std::string> faults;
    for (const SubstanceRow& row : file.rows)
        if (!row.substance)
            faults.push_back(substance_text::RowFault(shown(path_), row.line, row.fault));
    rows_ = std::move(file.rows);
    return faults;
}

std::vector<Substance> UserSubstances::substances() const {
    std::vector<Substance> out;
    for (const SubstanceRow& row : rows_)
        if (row.substance) out.push_back(*row.substance);
    return out;
}

int UserSubstances::find(const std::string& name) const {
    const std::string key = foldedName(name);
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].substance && foldedName(rows_[i].substance->name()) == key)
            return static_cast<int>(i);
    return -1;
}

bool UserSubstances::has(const std::string& name) const {
    return find(name) >= 0;
}

std::string UserSubstances::put(const Substance& s) {
    const auto before = rows_;
    Substance mine = s;
    mine.user = true;
    const int at = find(s.name());
    if (at >= 0) {
        rows_[at].substance = mine;
        rows_[at].raw = SubstanceLine(mine);
    } else {
        // A row whose quote is never closed runs to the end of the file: a row written after
        // it would be read as part of it.
        auto at = rows_.end();
        if (!rows_.empty() && unclosed(rows_.back())) --at;
        rows_.insert(at, {0, SubstanceLine(mine), mine, {}});
    }
    std::string fault = write();
    if (!fault.empty()) rows_ = before;
    return fault;
}

std::string UserSubstances::remove(const std::string& name) {
    const int at = find(name);
    if (at < 0) return {};
    const auto before = rows_;
    rows_.erase(rows_.begin() + at);
    std::string fault = write();
    if (!fault.empty()) rows_ = before;
    return fault;
}

std::string UserSubstances::write() const {
    if (!unreadable_.empty())
        return substance_text::WriteFault(shown(path_), substance_text::NotRewritten());
    std::string text = SubstanceHeaderLine() + '\n';
    for (const SubstanceRow& row : rows_) {
        text += row.substance ? SubstanceLine(*row.substance) : row.raw;
        // An unclosed row holds the rest of the file, its last line end included.
        if (!unclosed(row)) text += '\n';
    }
    std::error_code ec;
    const fs::path folder = fs::path(path_).parent_path();
    fs::create_directories(folder, ec);
    if (ec) return substance_text::WriteFault(shown(path_), SystemErrorText(ec.value()));
    std::string reason = ReplaceFile(path_, text);
    if (!reason.empty()) return substance_text::WriteFault(shown(path_), reason);
    return {};
}

SubstanceLibrary LoadSubstanceLibrary(const std::string& shipped, UserSubstances& user) {
    SubstanceLibrary lib;
    std::vector<Substance> all;
    std::string text;
    if (const int err = readAll(shipped, text)) {
        lib.faults.push_back(substance_text::ReadFault(shown(shipped), SystemErrorText(err)));
    } else {
        SubstanceFile file = ParseSubstances(text, false);
        if (!file.fault.empty())
            lib.faults.push_back(substance_text::ReadFault(shown(shipped), file.fault));
        for (SubstanceRow& row : file.rows) {
            if (row.substance)
                all.push_back(std::move(*row.substance));
            else
                lib.faults.push_back(substance_text::RowFault(shown(shipped), row.line, row.fault));
        }
    }
    for (std::string& f : user.load()) lib.faults.push_back(std::move(f));
    for (Substance& s : user.substances()) all.push_back(std::move(s));
    lib.index = SubstanceIndex(std::move(all));
    return lib;
}

std::string TodayText() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    ::localtime_r(&now, &tm);
    char buf[16];
    std::strftime(buf, sizeof buf, "%d.%m.%Y", &tm);
    return buf;
}

}  // namespace gb
