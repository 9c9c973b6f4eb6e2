#pragma once
// Documents over in-memory fields plus a private temporary folder for block files.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "../TempFolder.h"
#include "../document/DocFixture.h"
#include "files/BlockFile.h"
#include "messages/Messages.h"
#include "model/ParamTable.h"
#include "text/Cp1251.h"

namespace gb::test {

namespace fs = std::filesystem;

// A second document, to read back into.
using Session = TestDocument;

// Everything a block file can carry or a read can change: field texts, values, flags.
struct DocState {
    std::vector<std::string> texts;
    std::vector<double> values;
    std::vector<int> flags;
    bool operator==(const DocState&) const = default;
};

inline DocState Capture(const Model& m, const FieldTexts& f) {
    DocState s;
    for (int i = 0; i < FieldCount; ++i) s.texts.push_back(f.text(static_cast<Field>(i)));
    for (const auto& p : GeneralParams) s.values.push_back(m.BlockParams.*p.member);
    for (int n = 1; n <= MaxUzel; ++n) {
        for (const auto& p : UzelParams) s.values.push_back(m.UzelTable[n].*p.member);
        s.flags.push_back(m.UzelDefined[n]);
    }
    s.values.insert(s.values.end(), {m.CalcResults.EnergyPotential, m.CalcResults.ReducedMass,
                                     m.CalcResults.RelPotential});
    s.flags.insert(s.flags.end(), {m.CurUzel, m.UzelCount, m.Modified, m.FileBound, m.QuitPending,
                                   m.SaveMode, m.CalcResults.Category});
    return s;
}

// The reason a message gives for an errno, UTF-8; lives as long as the program.
inline const char* ReasonUtf8(int err) {
    static std::map<int, std::string> said;
    std::string& s = said[err];
    if (s.empty()) s = ToUtf8(SystemErrorText(err));
    return s.c_str();
}

inline std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

inline std::string Join(const std::vector<std::string>& lines, const std::string& end = "\r\n") {
    std::string s;
    for (const auto& l : lines) s += l + end;
    return s;
}

// The lines of a file written with CR LF; the file must end with CR LF.
inline std::vector<std::string> SplitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const auto end = bytes.find("\r\n", at);
        if (end == std::string::npos) {
            ADD_FAILURE() << "last line without CR LF";
            break;
        }
        lines.push_back(bytes.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

// "ZMT" and the 21 general texts of a new document.
inline std::vector<std::string> Head() {
    std::vector<std::string> l{"ZMT"};
    for (int i = 0; i < GeneralParamCount; ++i) l.push_back(DesignText(GeneralField(i)));
    return l;
}

// A component group: the number line and the default values with the given heat.
inline std::vector<std::string> Group(const std::string& number, const std::string& heat) {
    std::vector<std::string> l{number, heat};
    for (int i = 1; i < UzelParamCount; ++i) l.push_back(DesignText(ComponentField(i)));
    return l;
}

inline std::vector<std::string> Cat(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

class FileTest : public DocFixture {
  protected:
    fs::path dir;

    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "gb-files-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
    }
    void TearDown() override {
        TempFolder::Remove(dir);
        EXPECT_FALSE(fs::exists(dir)) << dir << " is left behind";
    }

    std::string path(const std::string& name) const { return (dir / name).string(); }

    FileOutcome saveAs(Document& d, const std::string& file) {
        d.fields().setText(Field::FileName, file);
        return SaveFileZMT(d, file);
    }
    FileOutcome loadFrom(Document& d, const std::string& file) {
        d.fields().setText(Field::FileName, file);
        return LoadFileZMT(d, file);
    }
    FileOutcome save(const std::string& name = "block.zmt") { return saveAs(doc, path(name)); }
    FileOutcome load(const std::string& name = "block.zmt") { return loadFrom(doc, path(name)); }

    // A computed, edited two-component document bound to a file, so that a refused read can be
    // seen to change nothing.
    void editedDocumentBoundTo(const std::string& file) {
        doc.done();
        type(GeneralField(0), "5");
        doc.next();
        mark(44);
        type(Field::FileName, file);
        model.FileBound = true;
    }

    // Names in the folder that are left-over temporary files of a save.
    std::vector<std::string> strayTemporaries() const {
        std::vector<std::string> found;
        for (const auto& e : fs::recursive_directory_iterator(dir))
            if (e.path().filename().string().starts_with(".gb-"))
                found.push_back(e.path().string());
        return found;
    }
};

}  // namespace gb::test
