#pragma once
// A document over in-memory fields that records what it tells the window.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/MemoryDocument.h"
#include "text/NumberTexts.h"
#include "text/TextConv.h"

namespace gb::test {

struct RecordingEvents : DocumentEvents {
    std::vector<NumberWarning> warnings;
    std::vector<std::string> reports;
    std::vector<FileButtonLayout> layouts;
    void warning(const NumberWarning& w) override { warnings.push_back(w); }
    void report(const Cp1251Text& m) override { reports.push_back(m.bytes()); }
    void fileButtonLayout(FileButtonLayout l) override { layouts.push_back(l); }
};

// A document over in-memory fields, with helpers to type and to tell components apart.
struct TestDocument : MemoryDocument<RecordingEvents> {
    std::string text(Field f) const { return fields.text(f); }
    void type(Field f, const std::string& t) { fields.setText(f, t); }
    // Types a text into the component number key by key, as a user would.
    void typeKeys(const std::string& keys) {
        for (char c : keys)
            fields.setText(Field::ComponentNumber, fields.text(Field::ComponentNumber) + c);
    }
    // Marks the shown component by its heat of combustion.
    void mark(double heat) { type(ComponentField(0), StrSD(heat)); }
    double shownHeat() {
        int code = 0;
        return ValDS(text(ComponentField(0)), code, nullptr);
    }
};

class DocFixture : public ::testing::Test, protected TestDocument {};

}  // namespace gb::test
