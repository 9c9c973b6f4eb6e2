// The block file reader over arbitrary file contents. Whatever the bytes, the read ends with
// a valid component position; the Done command may fault but must not crash; a document that
// computes is saved and that file reads back cleanly, with the same identity.

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "document/MemoryDocument.h"
#include "files/BlockFile.h"
#include "text/FloatFault.h"
#include "text/NumberTexts.h"

namespace {

[[noreturn]] void Finding(const char* what, long long a = 0, long long b = 0) {
    std::fprintf(stderr, "block file finding: %s (%lld, %lld)\n", what, a, b);
    std::abort();
}

// A save flushes the file to disk; in memory (/dev/shm) that costs nothing, which keeps the
// run fast. run.sh gives a folder of its own in GB_FUZZ_TMP and removes it afterwards.
const std::string& Folder() {
    static const std::string folder = [] {
        const char* base = std::getenv("GB_FUZZ_TMP");
        if (!base) base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::string tmpl = std::string(base) + "/gb-fuzz-XXXXXX";
        if (!::mkdtemp(tmpl.data())) Finding("no temporary folder");
        return tmpl;
    }();
    return folder;
}

void WriteFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
    std::FILE* f = std::fopen(name.c_str(), "wb");
    if (!f) Finding("cannot write the input file");
    if (size && std::fwrite(data, 1, size, f) != size) Finding("short write");
    std::fclose(f);
}

void CheckPosition(const gb::Model& m, const gb::FieldTexts& f) {
    if (m.UzelCount < 1 || m.UzelCount > gb::MaxUzel) Finding("count", m.UzelCount);
    if (m.CurUzel < 1 || m.CurUzel > m.UzelCount) Finding("current", m.CurUzel, m.UzelCount);
    if (!m.UzelDefined[m.CurUzel]) Finding("current slot undefined", m.CurUzel);
    if (f.text(gb::Field::ComponentNumber) != gb::IntToStr(m.CurUzel)) Finding("number not shown");
}

using Session = gb::MemoryDocument<>;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = Folder() + "/input.zmt";
    const std::string saved = Folder() + "/saved.zmt";
    WriteFile(input, data, size);

    Session s;
    s.fields.setText(gb::Field::FileName, input);
    bool faulted = false;
    gb::FileOutcome read;
    try {
        read = gb::LoadFileZMT(s.doc, input);
    } catch (const gb::FloatFault&) {
        faulted = true;
    }
    CheckPosition(s.model, s.fields);
    if (!read.ok && read.message.empty()) Finding("refusal without a message");
    if (read.ok && !read.message.empty()) Finding("message without a problem");

    try {
        s.doc.done();
    } catch (const gb::FloatFault&) {
        faulted = true;
    }
    CheckPosition(s.model, s.fields);
    if (faulted) return 0;

    s.fields.setText(gb::Field::FileName, saved);
    // A fault of the save's Done command comes back in the outcome; the file is written all the
    // same and must read back.
    const gb::FileOutcome written = gb::SaveFileZMT(s.doc, saved);
    if (!written.ok) Finding("save failed");
    CheckPosition(s.model, s.fields);

    Session back;
    back.fields.setText(gb::Field::FileName, saved);
    try {
        const gb::FileOutcome again = gb::LoadFileZMT(back.doc, saved);
        if (!again.ok) Finding("saved file does not read back");
    } catch (const gb::FloatFault&) {
        // Component values are saved as the fields show them, rounded to ten decimals; a
        // value that small may be zero when read back and fault the calculation.
    }
    CheckPosition(back.model, back.fields);
    if (!(back.model.Identity == s.model.Identity)) Finding("identity not read back");
    ::unlink(saved.c_str());
    return 0;
}
