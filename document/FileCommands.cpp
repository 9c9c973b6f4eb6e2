#include "document/FileCommands.h"

#include <utility>

namespace gb {

namespace {

// Windows-1251 letters folded to small ones: Latin, Cyrillic А..Я and Ё.
unsigned char Fold(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + ('a' - 'A'));
    if (c >= 0xC0 && c <= 0xDF) return static_cast<unsigned char>(c + 0x20);
    if (c == 0xA8) return 0xB8;
    return c;
}

bool Matches(const std::string& name, const std::string& pattern) {
    // Greedy matching with one back-up point: the last "*" seen.
    std::size_t n = 0, p = 0, starP = std::string::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || Fold(static_cast<unsigned char>(pattern[p])) ==
                                             Fold(static_cast<unsigned char>(name[n])))) {
            ++p;
            ++n;
        } else if (starP != std::string::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

std::string Trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::string FileNameFor(const std::string& name, const std::string& extension) {
    return (name.empty() ? std::string("*") : name) + "." + extension;
}

bool AcceptShown(const std::string& name) {
    return !name.empty() && name[0] != '*';
}

std::string MaskFor(const std::string& extension) {
    return "*." + extension;
}

std::string WithoutExtension(const std::string& text) {
    const auto point = text.rfind('.');
    return point == std::string::npos ? text : text.substr(0, point);
}

std::vector<std::string> MaskPatterns(const std::string& mask) {
    std::vector<std::string> patterns;
    std::size_t from = 0;
    while (from <= mask.size()) {
        auto to = mask.find(';', from);
        if (to == std::string::npos) to = mask.size();
        std::string p = Trimmed(mask.substr(from, to - from));
        if (!p.empty()) patterns.push_back(std::move(p));
        from = to + 1;
    }
    return patterns;
}

bool MatchesMask(const std::string& fileName, const std::string& mask) {
    for (const std::string& p : MaskPatterns(mask))
        if (Matches(fileName, p)) return true;
    return false;
}

std::string ShortenPath(const std::string& path,
                        const std::function<int(const std::string&)>& width, int maxWidth) {
    if (width(path) <= maxWidth) return path;
    // The folders after the root; the root is "/" (and empty before it).
    std::vector<std::string> parts;
    std::size_t from = 1;
    while (from < path.size()) {
        auto to = path.find('/', from);
        if (to == std::string::npos) to = path.size();
        if (to > from) parts.push_back(path.substr(from, to - from));
        from = to + 1;
    }
    if (parts.size() < 2) return path;
    const std::string head = "/\xE2\x80\xA6";  // "/…"
    std::string tail = "/" + parts.back();
    for (std::size_t i = parts.size() - 1; i-- > 0;) {
        const std::string longer = "/" + parts[i] + tail;
        if (width(head + longer) > maxWidth) break;
        tail = longer;
    }
    return head + tail;
}

// ---------------------------------------------------------------------------------------------

FileCommands::FileCommands(Document& doc, Operation save, Operation load)
    : doc_(doc), save_(std::move(save)), load_(std::move(load)), nameBeforeOpening_(NoFileName) {}

bool FileCommands::hasFileName() const {
    const std::string name = doc_.fields().text(Field::FileName);
    return !name.empty() && name[0] != '*';
}

NextStep FileCommands::bmSave() {
    Model& m = doc_.model();
    if (!hasFileName()) return bmSaveAs();
    const bool modifiedBefore = m.Modified;
    if (!save_()) {
        m.Modified = modifiedBefore;  // nothing was written: the edits are still unsaved
        return NextStep::Stay;
    }
    m.FileBound = true;
    m.Modified = false;
    doc_.setFileButtonLayout(FileButtonLayout::TwoButtons);
    return NextStep::Stay;
}

NextStep FileCommands::bmLoadAs() {
    doc_.model().SaveMode = false;
    return NextStep::OpenFileWindow;
}

NextStep FileCommands::bmSaveAs() {
    doc_.model().SaveMode = true;
    return NextStep::OpenFileWindow;
}

void FileCommands::windowOpening() {
    nameBeforeOpening_ = doc_.fields().text(Field::FileName);
}

bool FileCommands::nameChanged(const std::string& name, const std::string& extension) {
    doc_.fields().setText(Field::FileName, FileNameFor(name, extension));
    return AcceptShown(name);
}

NextStep FileCommands::bfPrinat() {
    Model& m = doc_.model();
    const bool modifiedBefore = m.Modified;
    const bool boundBefore = m.FileBound;
    const bool saving = m.SaveMode;
    acceptSucceeded_ = saving ? save_() : load_();
    if (!acceptSucceeded_) {
        // The document stays bound to the file it had. A read that stopped part way has changed
        // fields, and they have marked the document modified.
        doc_.fields().setText(Field::FileName, nameBeforeOpening_);
        m.FileBound = boundBefore;
        if (saving) m.Modified = modifiedBefore;
        if (m.QuitPending) {
            // Ending now would lose the edits: back to the program instead.
            m.QuitPending = false;
            return NextStep::ReturnToProgram;
        }
        return NextStep::Stay;
    }
    m.Modified = false;
    m.FileBound = true;
    return m.QuitPending ? NextStep::Quit : NextStep::Stay;
}

NextStep FileCommands::bfOtmen() {
    // A name typed and then cancelled is no file of the document's.
    doc_.fields().setText(Field::FileName, NoFileName);
    return doc_.model().QuitPending ? NextStep::Quit : NextStep::Stay;
}

NextStep FileCommands::bmQuit() {
    return doc_.model().Modified ? NextStep::ShowQuitPanel : NextStep::Quit;
}

NextStep FileCommands::QuitSave() {
    Model& m = doc_.model();
    if (!hasFileName()) {
        m.QuitPending = true;
        m.SaveMode = true;
        return NextStep::OpenFileWindow;
    }
    const bool modifiedBefore = m.Modified;
    if (!save_()) {
        m.Modified = modifiedBefore;
        return NextStep::ReturnToProgram;
    }
    return NextStep::Quit;
}

NextStep FileCommands::closeRequested() {
    doc_.model().QuitPending = false;
    return bmQuit();
}

}  // namespace gb
