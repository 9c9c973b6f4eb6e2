#pragma once
// A document over in-memory fields, with helpers to shape its component list, and access to
// the golden files.

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/document/DocFixture.h"
#include "text/Cp1251.h"

namespace gb::test {

// A document of its own per case, so that table-driven cases start from the same state.
struct ReportDoc : TestDocument {  // Defines slots 1..count, slot s with heat s so that every block
                                   // differs, then goes back
    // to slot 1.
    void defineComponents(int count) {
        mark(1);
        for (int s = 2; s <= count; ++s) {
            doc.next();
            mark(s);
        }
        type(Field::ComponentNumber, "1");
    }
};

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string DataPath(const std::string& name) {
    return std::string(GB_TEST_DATA) + "/" + name;
}

inline std::string U(const std::string& utf8) {
    return Utf8ToCp1251(utf8);
}

}  // namespace gb::test
