#include "files/SubstanceFiles.h"

#include <errno.h>
#include <fcntl.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <filesystem>

#include "files/FileReplace.h"
#include "files/ReportSettingsFile.h"
#include "files/SubstanceCsv.h"
#include "files/WholeFile.h"
#include "messages/Messages.h"
#include "platform/SystemIo.h"
#include "text/Cp1251.h"

namespace gb {

namespace {

namespace fs = std::filesystem;

using Read = WholeFileRead;

// A substance file's text; one over the limit would cost seconds and memory for nothing a
// person typed.
Read readFile(const std::string& path, std::string& text, std::string& why) {
    return ReadWholeFile(path, std::size_t(SubstanceFileLimitMb) << 20,
                         substance_text::TooLarge(SubstanceFileLimitMb), text, why);
}

// Whether two names lead to the same file (symbolic links followed).
bool sameFile(const std::string& a, const std::string& b) {
    struct stat x, y;
    if (a.empty() || b.empty() || ::stat(a.c_str(), &x) != 0 || ::stat(b.c_str(), &y) != 0)
        return false;
    return x.st_dev == y.st_dev && x.st_ino == y.st_ino;
}

// The lock of a user's file, taken for one change: a second process waits its turn.
class ChangeLock {
  public:
    explicit ChangeLock(const std::string& file)
        : fd_(::open((file + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644)) {
        if (fd_.get() < 0) {
            why_ = SystemErrorText(errno).bytes();
            return;
        }
        // A change takes milliseconds; one that holds the lock for seconds is stuck or hostile.
        for (int i = 0; i < 250; ++i) {
            if (::flock(fd_.get(), LOCK_EX | LOCK_NB) == 0) return;
            if (errno != EWOULDBLOCK && errno != EINTR) {
                why_ = SystemErrorText(errno).bytes();
                return;
            }
            ::usleep(20000);
        }
        why_ = substance_text::Busy();
    }
    // "" when held, else why not.
    const std::string& why() const { return why_; }

  private:
    Fd fd_;  // closing it lets the lock go
    std::string why_;
};

std::string headerLine(const std::vector<std::string>& header) {
    std::string line;
    for (size_t k = 0; k < header.size(); ++k) line += (k ? "," : "") + SubstanceCell(header[k]);
    return line;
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
    return (fs::path(UserSubstanceFolder()) / "user-substances.csv").string();
}

std::string EarlierUserSubstanceFile(const std::string& userFile) {
    const fs::path p(userFile);
    if (p.filename() != "user-substances.csv") return {};
    return (p.parent_path() / "substances.csv").string();
}

std::string SetAsideUserSubstanceFile(const std::string& userFile) {
    const fs::path p(userFile);
    if (p.filename() != "user-substances.csv") return {};
    return (p.parent_path() / "substances-before-install.csv").string();
}

// A file's rows as one change finds them: its header (with the library's columns it lacks
// added at the end, the rows it can read given empty cells for them) and its rows.
struct UserSubstances::Rows {
    std::vector<std::string> header;
    std::vector<SubstanceRow> rows;

    int find(const std::string& name) const {
        const std::string key = foldedName(name);
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].substance && foldedName(rows[i].substance->name()) == key)
                return static_cast<int>(i);
        return -1;
    }
};

namespace {

// The earlier file to carry over: the earlier name unless it is the library itself (an
// install into ~/.local), else the copy an install set aside before writing the library.
std::string earlierFile(const std::string& path, const std::string& shipped) {
    struct stat st;
    for (const std::string& f : {EarlierUserSubstanceFile(path), SetAsideUserSubstanceFile(path)})
        if (!f.empty() && ::stat(f.c_str(), &st) == 0 && !sameFile(f, shipped)) return f;
    return {};
}

// Carries the rows of the earlier file over to the user's file when that is missing: every
// row but the library's own (equal to a library row), the earlier file's columns kept. The
// earlier file stays as it was. Returns the faults.
std::vector<std::string> carryOver(const std::string& path, const std::string& shipped) {
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 || errno != ENOENT) return {};
    const std::string earlier = earlierFile(path, shipped);
    if (earlier.empty()) return {};
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    if (ec) return {};
    const ChangeLock lock(path);
    if (!lock.why().empty()) return {};
    if (::lstat(path.c_str(), &st) == 0) return {};  // another process carried them over
    std::string text, library, why;
    const Read read = readFile(earlier, text, why);
    if (read == Read::Refused) return {substance_text::ReadFault(shown(earlier), why)};
    if (read == Read::Missing) return {};
    if (readFile(shipped, library, why) == Read::Done && library == text) return {};
    const SubstanceFile file = ParseSubstances(text, true);
    if (!file.fault.empty()) return {substance_text::ReadFault(shown(earlier), file.fault)};
    std::vector<std::array<std::string, SubstanceColumnCount>> libraryRows;
    for (const SubstanceRow& row : ParseSubstances(library, false).rows)
        if (row.substance) libraryRows.push_back(row.substance->cells);
    std::string out = headerLine(file.header) + '\n';
    bool any = false;
    for (const SubstanceRow& row : file.rows) {
        if (row.substance && std::find(libraryRows.begin(), libraryRows.end(),
                                       row.substance->cells) != libraryRows.end())
            continue;
        out += row.raw;
        if (!unclosed(row)) out += '\n';
        any = true;
    }
    if (!any) return {};
    if (std::string reason = ReplaceFile(path, out).bytes(); !reason.empty())
        return {substance_text::WriteFault(shown(path), reason)};
    return {};
}

}  // namespace

std::vector<std::string> UserSubstances::load(const std::string& shipped) {
    rows_.clear();
    unreadable_.clear();
    if (!shipped.empty()) shipped_ = shipped;
    std::vector<std::string> faults;
    if (!shipped_.empty()) faults = carryOver(path_, shipped_);
    if (sameFile(path_, shipped_)) {
        // Never the user's to change: a change would change the installed library.
        unreadable_ = substance_text::IsTheLibrary();
        faults.push_back(substance_text::ReadFault(shown(path_), unreadable_));
        return faults;
    }
    std::string text, why;
    const Read read = readFile(path_, text, why);
    if (read == Read::Missing) return faults;  // nothing saved yet
    if (read == Read::Refused) {
        unreadable_ = why;
        faults.push_back(substance_text::ReadFault(shown(path_), unreadable_));
        return faults;
    }
    SubstanceFile file = ParseSubstances(text, true);
    if (!file.fault.empty()) {
        // A file without the columns is not the library's to rewrite: it stays as it is.
        unreadable_ = file.fault;
        faults.push_back(substance_text::ReadFault(shown(path_), file.fault));
        return faults;
    }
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

bool UserSubstances::has(const std::string& name) const {
    const std::string key = foldedName(name);
    for (const SubstanceRow& row : rows_)
        if (row.substance && foldedName(row.substance->name()) == key) return true;
    return false;
}

std::string UserSubstances::put(const Substance& s) {
    Substance mine = s;
    mine.user = true;
    return change([&](Rows& file) {
        const int at = file.find(s.name());
        if (at >= 0) {
            SubstanceRow& row = file.rows[at];
            row.raw = SubstanceLine(mine, file.header, row.cells);
            row.substance = mine;
            return;
        }
        // A row whose quote is never closed runs to the end of the file: a row written after
        // it would be read as part of it.
        auto where = file.rows.end();
        if (!file.rows.empty() && unclosed(file.rows.back())) --where;
        file.rows.insert(where, {0, SubstanceLine(mine, file.header, {}), {}, mine, {}});
    });
}

std::string UserSubstances::remove(const std::string& name) {
    return change([&](Rows& file) {
        if (const int at = file.find(name); at >= 0) file.rows.erase(file.rows.begin() + at);
    });
}

std::string UserSubstances::change(const std::function<void(Rows&)>& apply) {
    const auto fault = [&](const std::string& why) {
        return substance_text::WriteFault(shown(path_), why);
    };
    if (sameFile(path_, shipped_)) return fault(substance_text::IsTheLibrary());
    std::error_code ec;
    fs::create_directories(fs::path(path_).parent_path(), ec);
    if (ec) return fault(SystemErrorText(ec.value()).bytes());
    const ChangeLock lock(path_);
    if (!lock.why().empty()) return fault(lock.why());

    // The file as it is now, not as this process last read it.
    std::string text, why;
    const Read read = readFile(path_, text, why);
    if (read == Read::Refused) return fault(why + "; " + substance_text::NotRewritten());
    Rows file;
    if (read == Read::Done) {
        SubstanceFile parsed = ParseSubstances(text, true);
        if (!parsed.fault.empty()) return fault(substance_text::NotRewritten());
        file.header = std::move(parsed.header);
        file.rows = std::move(parsed.rows);
    }
    const size_t own = file.header.size();
    for (const SubstanceColumnInfo& c : SubstanceColumns)
        if (std::find(file.header.begin(), file.header.end(), c.name) == file.header.end())
            file.header.push_back(c.name);
    for (SubstanceRow& row : file.rows)
        if (row.substance && row.cells.size() == own)
            for (size_t k = own; k < file.header.size(); ++k) {
                row.raw += ',';
                row.cells.emplace_back();
            }
    apply(file);

    std::string out = headerLine(file.header) + '\n';
    for (const SubstanceRow& row : file.rows) {
        out += row.raw;
        // An unclosed row holds the rest of the file, its last line end included.
        if (!unclosed(row)) out += '\n';
    }
    if (std::string reason = ReplaceFile(path_, out).bytes(); !reason.empty()) return fault(reason);
    unreadable_.clear();
    rows_ = ParseSubstances(out, true).rows;
    return {};
}

SubstanceLibrary LoadSubstanceLibrary(const std::string& shipped, UserSubstances& user) {
    SubstanceLibrary lib;
    std::vector<Substance> all;
    std::string text, why;
    if (readFile(shipped, text, why) != Read::Done) {
        lib.faults.push_back(substance_text::ReadFault(
            shown(shipped), why.empty() ? SystemErrorText(ENOENT).bytes() : why));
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
    for (std::string& f : user.load(shipped)) lib.faults.push_back(std::move(f));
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
