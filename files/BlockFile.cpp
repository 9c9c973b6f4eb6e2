#include "files/BlockFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <optional>
#include <vector>

#include "document/FilePaths.h"
#include "document/InfoTexts.h"
#include "files/BlockIdentityLines.h"
#include "files/BlockLines.h"
#include "files/BlockTexts.h"
#include "files/FileReplace.h"
#include "files/NewFiles.h"
#include "messages/Messages.h"
#include "model/IdentityFields.h"
#include "model/ListedComponents.h"
#include "platform/SystemIo.h"
#include "text/Cp1251.h"
#include "text/FloatFault.h"
#include "text/NumberTexts.h"
#include "text/TextConv.h"

namespace gb {
namespace {

constexpr const char* Magic = "ZMT";
constexpr const char* Terminator = "0";

// A group's number as the reader takes it: the whole part of the line's value; 0 for a text
// beyond any number, which ends the list like the end line.
int GroupNumber(const std::string& line) {
    int code = 0;
    try {
        const double whole = std::trunc(ValDS(line, code, {}));
        return whole >= 1 && whole <= MaxUzel ? static_cast<int>(whole) : 0;
    } catch (const FloatFault&) {
        return 0;
    }
}

FileOutcome Fail(Document& doc, const Cp1251Text& message) {
    doc.events().report(message);
    return {false, message.bytes(), false, std::nullopt};
}

// A path as messages name it: Windows-1251 like every other text ("?" for what it lacks).
std::string MessageName(const std::string& path) {
    return DiskNameToCp1251(path);
}

// The same, converted when a message first needs it: most reads say nothing.
class LazyName {
  public:
    explicit LazyName(const std::string& path) : path_(path) {}
    operator const std::string&() const {
        if (!name_) name_ = MessageName(path_);
        return *name_;
    }

  private:
    const std::string& path_;
    mutable std::optional<std::string> name_;
};

// Writes the document as the fields show it. After a fault of the Done command the current
// component may not have reached its slot: its texts are written as they stand and left in the
// fields, rather than the slot's older values. The bytes go to batch when there is one.
FileOutcome WriteBlockFile(Document& doc, const std::string& path, bool faulted, NewFiles* batch) {
    Model& m = doc.model();
    FieldTexts& fields = doc.fields();
    const std::string name = MessageName(path);
    if (!NamesAFile(path)) return Fail(doc, NoNameText());

    std::vector<std::string> shown;
    if (faulted)
        for (int i = 0; i < UzelParamCount; ++i) shown.push_back(fields.text(ComponentField(i)));

    LineWriter out;
    out.SavStr(Magic);
    for (int i = 0; i < GeneralParamCount; ++i) out.SavStr(fields.text(GeneralField(i)));
    // Each listed component passes through the fields, so its values are written as StrSD
    // formats them.
    for (const int n : ListedComponents(m, faulted ? m.CurUzel : 0)) {
        if (faulted && n == m.CurUzel) {
            out.SavStr(IntToStr(n));
            for (const std::string& text : shown) out.SavStr(text);
            continue;
        }
        doc.showComponent(n);
        out.SavStr(IntToStr(n));
        for (int i = 0; i < UzelParamCount; ++i) out.SavStr(fields.text(ComponentField(i)));
    }
    out.SavStr(Terminator);
    WriteIdentityLines(out, m.Identity);

    const Cp1251Text failure =
        batch ? batch->add(path, out.bytes()) : ReplaceFile(path, out.bytes());
    if (faulted) {
        for (int i = 0; i < UzelParamCount; ++i) fields.setText(ComponentField(i), shown[i]);
    } else {
        doc.showCurrent();
    }
    if (!failure.empty()) return Fail(doc, SaveFailedText(name, failure));
    return {};
}

// What the reader does with a fault of a commit or of the Done command.
enum class Faults {
    Thrown,    // it leaves the reader once the position is settled
    Returned,  // a commit's fault cuts the file like any other problem; the Done command's
               // comes back in the outcome
    Kept,      // as Thrown, but the fault comes back in the outcome instead of being thrown
};

FileOutcome ReadBlockFile(Document& doc, int fd, const std::string& path, Faults faults);

FileOutcome OpenBlockFile(Document& doc, const std::string& path, Faults faults) {
    const LazyName name(path);
    if (!NamesAFile(path)) return Fail(doc, NoNameText());

    // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused below anyway.
    Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) return Fail(doc, OpenFailedText(name, SystemErrorText(errno)));
    struct stat st;
    if (::fstat(fd.get(), &st) != 0) return Fail(doc, OpenFailedText(name, SystemErrorText(errno)));
    if (S_ISDIR(st.st_mode)) return Fail(doc, OpenFailedText(name, SystemErrorText(EISDIR)));
    if (!S_ISREG(st.st_mode)) return Fail(doc, OpenFailedText(name, NotPlainFileReason()));
    return ReadBlockFile(doc, fd.get(), path, faults);
}

FileOutcome SaveBlockFile(Document& doc, const std::string& path, NewFiles* batch) {
    // A fault of the Done command does not keep the user's texts from the disk: the file is
    // written as the fields stand and the caller shows the fault.
    std::optional<FloatFault> fault;
    try {
        doc.done();
    } catch (const FloatFault& f) {
        fault = f;
    }
    FileOutcome outcome = WriteBlockFile(doc, path, fault.has_value(), batch);
    outcome.fault = fault;
    return outcome;
}

}  // namespace

FileOutcome SaveFileZMT(Document& doc, const std::string& path) {
    return SaveBlockFile(doc, path, nullptr);
}

FileOutcome SaveFileZMT(Document& doc, const std::string& path, NewFiles& batch) {
    return SaveBlockFile(doc, path, &batch);
}

FileOutcome LoadFileZMT(Document& doc, const std::string& path) {
    return OpenBlockFile(doc, path, Faults::Thrown);
}

FileOutcome LoadFileZMT(Document& doc, int fd, const std::string& path) {
    return ReadBlockFile(doc, fd, path, Faults::Thrown);
}

FileOutcome LoadFileZMTKeepingFault(Document& doc, const std::string& path) {
    return OpenBlockFile(doc, path, Faults::Kept);
}

FileOutcome LoadFileZMTKeepingFault(Document& doc, int fd, const std::string& path) {
    return ReadBlockFile(doc, fd, path, Faults::Kept);
}

FileOutcome RestoreFileZMT(Document& doc, const std::string& path) {
    return OpenBlockFile(doc, path, Faults::Returned);
}

namespace {

// The block is read whole; a problem of the lines after it is said, not failed.
void ReportIdentityTail(Document& doc, const IdentityTail& tail, const std::string& name) {
    switch (tail.problem) {
        case IdentityTail::Problem::None:
            return;
        case IdentityTail::Problem::NotIdentity:
            return doc.events().report(
                IdentityNotReadText(name, tail.line, Terminator, IdentityMarker));
        case IdentityTail::Problem::TooLong:
            return doc.events().report(
                IdentityLongLineText(name, tail.line, static_cast<int>(MaxLineLength)));
        case IdentityTail::Problem::ReadFailed:
            return doc.events().report(
                IdentityReadFailedText(name, tail.line, SystemErrorText(tail.error)));
    }
}

FileOutcome ReadBlockFile(Document& doc, int fd, const std::string& path, Faults faults) {
    Model& m = doc.model();
    FieldTexts& fields = doc.fields();
    const LazyName name(path);
    LineReader in(fd);
    // The magic line is checked before anything is touched: a foreign file changes nothing.
    // A first line longer than "ZMT" ends the read after the first buffer, however large the
    // file.
    const auto magic = in.LodStr(std::char_traits<char>::length(Magic));
    if (!magic && in.error())
        return Fail(doc, ReadFailedText(name, 0, SystemErrorText(in.error())));
    if (!magic || *magic != Magic) return Fail(doc, NotBlockText(name));
    // The identity is the file's alone: one that stops short of its end line has none.
    m.Identity = BlockIdentity{};

    FileOutcome outcome;
    const auto problem = [&](const Cp1251Text& message) {
        if (!outcome.ok) return;
        doc.events().report(message);
        outcome = {false, message.bytes(), true, std::nullopt};
    };
    // The next line; at the end of the file reports where the file was cut (group: the
    // component being read, 0 outside a group).
    // One line's storage serves every line.
    std::string line;
    const auto next = [&](int group) {
        const bool read = in.LodStr(line);
        if (!read)
            problem(in.error() ? ReadFailedText(name, in.lineNumber(), SystemErrorText(in.error()))
                    : in.tooLong()
                        ? LongLineText(name, in.lineNumber() + 1, static_cast<int>(MaxLineLength))
                        : CutText(name, in.lineNumber(), group));
        return read;
    };

    bool cut = false;
    for (int i = 0; i < GeneralParamCount && !cut; ++i) {
        if (next(0))
            fields.setText(GeneralField(i), line);
        else
            cut = true;
    }

    // The file alone says which components exist; values of other slots are left as they are.
    for (int n = 1; n <= MaxUzel; ++n) m.UzelDefined[n] = false;
    int first = 0, last = 0;
    bool ascending = true;
    std::vector<int> order;  // the group numbers as they stand in the file
    std::optional<FloatFault> fault;
    int reading = 0;                   // the component being read
    bool faultedRead = false;          // a commit faulted: what was read is not computed
    std::optional<IdentityTail> tail;  // read after the end line
    try {
        while (!cut) {
            if (!next(0)) break;
            const int numberAt = in.lineNumber();
            double value;
            try {
                value = doc.parse(Field::Count, line, numberAt);
            } catch (const FloatFault&) {
                value = NAN;  // beyond any double: certainly no component number
            }
            const double whole = std::trunc(value);  // 2.9 is component 2, -0.5 ends the list
            if (whole == 0) {
                tail = ReadIdentityLines(in, m.Identity);
                break;
            }
            if (!(whole >= 1 && whole <= MaxUzel)) {
                problem(BadNumberText(name, numberAt, line));
                break;
            }
            const int n = static_cast<int>(whole);
            reading = n;
            for (int i = 0; i < UzelParamCount && !cut; ++i) {
                if (next(n))
                    fields.setText(ComponentField(i), line);
                else
                    cut = true;  // a component cut short is dropped
            }
            if (cut) break;
            doc.commitComponent(n, numberAt + 1);
            ascending = ascending && n > last;
            order.push_back(n);
            if (first == 0) first = n;
            last = std::max(last, n);
        }
    } catch (const FloatFault& f) {
        // The component being committed is dropped; the rest is settled below.
        faultedRead = true;
        if (faults != Faults::Returned)
            fault = f;
        else
            problem(ReadFaultText(name, reading, f.what()));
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
    doc.showCurrent();
    if (!faultedRead) {
        try {
            doc.done();
        } catch (const FloatFault& f) {
            fault = f;
        }
    }
    // The information field shows no result but this file's: a result of the fields that
    // stood before would pass for it.
    if (fault || faultedRead) fields.setText(Field::Info, NoResultText());
    // Setting the number runs its jump when the text changes, which commits and shows the
    // current component once more.
    fields.setText(Field::ComponentNumber, IntToStr(m.CurUzel));
    fields.setText(Field::ComponentCount, IntToStr(m.UzelCount));
    if (fault && faults == Faults::Thrown) throw *fault;
    outcome.fault = fault;
    if (fault && faults == Faults::Kept) return outcome;
    // A whole file that the result rests on an assumption about is read, and the assumption
    // is said.
    if (outcome.ok && first == 0) doc.events().report(NoComponentText(name));
    if (outcome.ok && !ascending) doc.events().report(OutOfOrderText(name, order, m.UzelCount));
    if (outcome.ok && tail) ReportIdentityTail(doc, *tail, name);
    return outcome;
}

}  // namespace

BlockTexts ReadBlockTexts(const std::string& path) {
    BlockTexts out;
    Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) return out;
    LineReader in(fd.get());
    if (in.LodStr(std::char_traits<char>::length(Magic)) != std::optional<std::string>(Magic))
        return out;
    std::string line;
    for (std::string& text : out.general)
        if (!in.LodStr(line))
            return out;
        else
            text = line;
    while (in.LodStr(line)) {
        const int n = GroupNumber(line);
        if (n == 0) break;
        std::array<std::string, UzelParamCount> group;
        for (std::string& text : group)
            if (!in.LodStr(line))
                return out;
            else
                text = line;
        out.components[n] = std::move(group);
    }
    return out;
}

}  // namespace gb
