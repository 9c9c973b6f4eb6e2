#include "files/BlockFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>

#include "files/BlockLines.h"
#include "model/Cp1251.h"
#include "model/FloatFault.h"
#include "model/TextConv.h"

namespace gb {
namespace {

constexpr const char* Magic = "ZMT";
constexpr const char* Terminator = "0";

// ---- messages (Windows-1251) ----

std::string W(const char* utf8) {
    return Utf8ToCp1251(utf8);
}
std::string Quoted(const std::string& name) {
    return "\"" + name + "\"";
}
// strerror speaks the locale's code, UTF-8 on the systems we run on.
std::string Reason(int err) {
    return Utf8ToCp1251(std::strerror(err));
}

std::string NoNameText() {
    return W("У документа нет имени файла.");
}
std::string SaveFailedText(const std::string& name, int err) {
    return W("Не удалось сохранить файл ") + Quoted(name) + ": " + Reason(err) + ".";
}
std::string OpenFailedText(const std::string& name, const std::string& reason) {
    return W("Не удалось открыть файл ") + Quoted(name) + ": " + reason + ".";
}
std::string NotBlockText(const std::string& name) {
    return W("Файл ") + Quoted(name) +
           W(" не является файлом блока: его первая строка не \"ZMT\".");
}
std::string ReadFailedText(const std::string& name, int line, int err) {
    return W("Ошибка чтения файла ") + Quoted(name) + W(" после строки ") + IntToStr(line) + ": " +
           Reason(err) + W("; прочитанное сохранено.");
}
std::string CutText(const std::string& name, int line, int group) {
    std::string s = W("Файл ") + Quoted(name) + W(" кончается на строке ") + IntToStr(line);
    if (group == 0) return s + W(", не дойдя до завершающей строки \"0\"; прочитанное сохранено.");
    return s + W(", внутри компонента ") + IntToStr(group) +
           W(", не дойдя до завершающей строки \"0\"; этот компонент не прочитан, прочитанное до "
             "него сохранено.");
}
std::string BadNumberText(const std::string& name, int line, const std::string& text) {
    constexpr std::size_t Shown = 24;
    const std::string shown = text.size() > Shown ? text.substr(0, Shown) + "..." : text;
    return W("Файл ") + Quoted(name) + W(", строка ") + IntToStr(line) + W(": номер компонента ") +
           Quoted(shown) + W(" вне пределов 1..20; компоненты с этой строки не прочитаны.");
}

FileOutcome Fail(Document& doc, std::string message) {
    doc.events().report(message);
    return {false, std::move(message)};
}

// A name beginning with "*" (the "*.zmt" of a new document) means none.
bool HasName(const std::string& name) {
    return !name.empty() && name[0] != '*';
}

class Fd {
  public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Closes now and returns errno of a failed close, 0 otherwise.
    int close() {
        const int r = ::close(fd_);
        fd_ = -1;
        return r == 0 ? 0 : errno;
    }

  private:
    int fd_;
};

// ---- writing ----

int WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

// The file's new permissions: those of the regular file it replaces, else what a plain
// create would give under the process's umask.
mode_t NewFileMode(const std::string& target) {
    struct stat st;
    if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Flushes the folder entry of a renamed file; a failure here loses nothing already written.
void SyncFolder(const std::string& target) {
    std::string folder = std::filesystem::path(target).parent_path().string();
    if (folder.empty()) folder = ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Replaces the file `name` by `bytes` as a whole: a temporary file next to it is written,
// flushed and renamed over it. Returns 0 or the errno of the step that failed; on failure
// the temporary file is removed and the target is untouched.
int ReplaceFile(const std::string& name, const std::string& bytes) {
    // Through a link the file it points to is replaced, not the link.
    std::string target = name;
    struct stat lst;
    if (::lstat(name.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode)) {
        std::error_code ec;
        const auto real = std::filesystem::canonical(name, ec);
        if (!ec) target = real.string();
    }
    // A file its owner made read-only is not replaced, though its folder would allow that.
    if (::access(target.c_str(), W_OK) != 0 && errno != ENOENT) return errno;
    const mode_t mode = NewFileMode(target);

    std::string temp = target + ".tmp-XXXXXX";
    Fd fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (fd.get() < 0) return errno;
    int err = ::fchmod(fd.get(), mode) == 0 ? 0 : errno;
    if (!err) err = WriteAll(fd.get(), bytes);
    if (!err && ::fsync(fd.get()) != 0) err = errno;
    const int closeErr = fd.close();
    if (!err) err = closeErr;
    if (!err && ::rename(temp.c_str(), target.c_str()) != 0) err = errno;
    if (err) {
        ::unlink(temp.c_str());
        return err;
    }
    SyncFolder(target);
    return 0;
}

// The document's file name is Windows-1251 text like every other; file names on disk are
// UTF-8.
std::string FileSystemName(const std::string& name) {
    return Cp1251ToUtf8(name);
}

}  // namespace

FileOutcome SaveFileZMT(Document& doc) {
    doc.done();
    Model& m = doc.model();
    FieldTexts& fields = doc.fields();
    const std::string name = fields.text(Field::FileName);
    if (!HasName(name)) return Fail(doc, NoNameText());

    LineWriter out;
    out.SavStr(Magic);
    for (int i = 0; i < GeneralParamCount; ++i) out.SavStr(fields.text(GeneralField(i)));
    // Each listed component passes through the fields, so its values are written as StrSD
    // formats them. Slots above the count are not listed, whatever their flag.
    const int count = std::clamp(m.UzelCount, 1, MaxUzel);
    for (int n = 1; n <= count; ++n) {
        if (!m.UzelDefined[n]) continue;
        doc.Load_i_Uzel(n);
        out.SavStr(IntToStr(n));
        for (int i = 0; i < UzelParamCount; ++i) out.SavStr(fields.text(UzelField(i)));
    }
    out.SavStr(Terminator);

    const int err = ReplaceFile(FileSystemName(name), out.bytes());
    doc.LoadUzel();
    if (err) return Fail(doc, SaveFailedText(name, err));
    return {};
}

FileOutcome LoadFileZMT(Document& doc) {
    Model& m = doc.model();
    FieldTexts& fields = doc.fields();
    const std::string name = fields.text(Field::FileName);
    if (!HasName(name)) return Fail(doc, NoNameText());

    // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused below anyway.
    Fd fd(::open(FileSystemName(name).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) return Fail(doc, OpenFailedText(name, Reason(errno)));
    struct stat st;
    if (::fstat(fd.get(), &st) != 0) return Fail(doc, OpenFailedText(name, Reason(errno)));
    if (S_ISDIR(st.st_mode)) return Fail(doc, OpenFailedText(name, Reason(EISDIR)));
    if (!S_ISREG(st.st_mode)) return Fail(doc, OpenFailedText(name, W("это не обычный файл")));

    LineReader in(fd.get());
    // The magic line is checked before anything is touched: a foreign file changes nothing.
    const auto magic = in.LodStr();
    if (!magic && in.error()) return Fail(doc, ReadFailedText(name, 0, in.error()));
    if (!magic || *magic != Magic) return Fail(doc, NotBlockText(name));

    FileOutcome outcome;
    const auto problem = [&](std::string message) {
        if (!outcome.ok) return;
        doc.events().report(message);
        outcome = {false, std::move(message)};
    };
    // The next line; at the end of the file reports where the file was cut (group: the
    // component being read, 0 outside a group).
    const auto next = [&](int group) {
        auto line = in.LodStr();
        if (!line)
            problem(in.error() ? ReadFailedText(name, in.lineNumber(), in.error())
                               : CutText(name, in.lineNumber(), group));
        return line;
    };

    bool cut = false;
    for (int i = 0; i < GeneralParamCount && !cut; ++i) {
        const auto line = next(0);
        if (line)
            fields.setText(GeneralField(i), *line);
        else
            cut = true;
    }

    // The file alone says which components exist; values of other slots are left as they are.
    for (int n = 1; n <= MaxUzel; ++n) m.UzelDefined[n] = false;
    int first = 0, last = 0;
    std::optional<FloatFault> fault;
    try {
        while (!cut) {
            const auto numberLine = next(0);
            if (!numberLine) break;
            const int numberAt = in.lineNumber();
            double value;
            try {
                value = doc.parse(Field::Count, *numberLine, numberAt);
            } catch (const FloatFault&) {
                value = NAN;  // beyond any double: certainly no component number
            }
            const double whole = std::trunc(value);  // 2.9 is component 2, -0.5 ends the list
            if (whole == 0) break;
            if (!(whole >= 1 && whole <= MaxUzel)) {
                problem(BadNumberText(name, numberAt, *numberLine));
                break;
            }
            const int n = static_cast<int>(whole);
            for (int i = 0; i < UzelParamCount && !cut; ++i) {
                const auto line = next(n);
                if (line)
                    fields.setText(UzelField(i), *line);
                else
                    cut = true;  // a component cut short is dropped
            }
            if (cut) break;
            doc.Save_i_Uzel(n, numberAt + 1);
            if (first == 0) first = n;
            last = std::max(last, n);
        }
    } catch (const FloatFault& f) {
        fault = f;  // the component being committed is dropped; the rest is settled below
    }

    // The first component read becomes the current one, the highest number read gives the
    // count: groups out of order or repeated in a hand-edited file never leave a component they
    // brought above the count, where it would silently drop out of the result and of the next
    // save. The count is raised to the current number here, before the Done command, so that the
    // result covers the current component (the number field below raises it only afterwards, and
    // not at all when it already shows that number). A file without components gives component 1
    // with the default values: the slot's old values may belong to another document or never
    // have been set.
    if (first == 0) {
        m.CurUzel = 1;
        m.UzelCount = 1;
        m.UzelTable[1] = DefaultUzelParams();
        m.UzelDefined[1] = true;
    } else {
        m.CurUzel = first;
        m.UzelCount = std::max(last, first);
    }
    doc.LoadUzel();
    if (!fault) {
        try {
            doc.done();
        } catch (const FloatFault& f) {
            fault = f;
        }
    }
    // Setting the number runs its jump when the text changes, which commits and shows the
    // current component once more.
    fields.setText(Field::ComponentNumber, IntToStr(m.CurUzel));
    fields.setText(Field::ComponentCount, IntToStr(m.UzelCount));
    if (fault) throw *fault;
    return outcome;
}

}  // namespace gb
