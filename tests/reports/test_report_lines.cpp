/*
 * Tests the text report built from a document. TableLines gives a fixed-size array of lines, and
 * ProtocolLines gives the printer protocol, which repeats the table's content under its own
 * heading. MakeTable splits the same lines into caption and value rows, which TableTabText and
 * TableHtml render. Each test builds a ReportDoc fixture, types into fields or defines components,
 * and then checks the lines against the model, the field texts or golden files. The tests also pin
 * side effects of listing: which component slot is current afterwards, what the form shows, the
 * Modified flag, and that a FloatFault leaves before any slot is loaded.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "model/ParamTable.h"
#include "reports/Printer.h"
#include "reports/ReportLines.h"
#include "tests/reports/ReportFixture.h"
#include "text/FloatFault.h"

namespace gb::test {
namespace {

// The heading is centred only by leading spaces. The table uses 25 spaces and a 57-byte line, and
// the protocol uses 18 spaces and a 50-byte line, so the caption is 32 bytes in both.
std::string Heading(int spaces) {
    return std::string(spaces, ' ') + U("РАСЧЁТ КАТЕГОРИИ ВЗРЫВООПАСНОСТИ");
}

// The value of a row begins where its run of underscores ends; that must be column `column`
// (counting from 1) whatever the caption.
void ExpectValueColumn(const std::string& row, int column, int line) {
    // The first underscore starts the filler between caption and value; a row without one fails
    // here and stops this helper.
    const auto fill = row.find('_');
    ASSERT_NE(fill, std::string::npos) << "line " << line << ": " << Cp1251ToUtf8(row);
    std::size_t end = fill;
    while (end < row.size() && row[end] == '_') ++end;
    // end ends up one past the last underscore, which is the 0-based index of the value. So column
    // 75 means underscores through index 73 and the value at index 74, the same offset the callers
    // pass to substr.
    EXPECT_EQ(end, static_cast<std::size_t>(column - 1))
        << "line " << line << ": " << Cp1251ToUtf8(row);
}

// The whole table for the listed slots: every line that must hold something holds it at its
// line number, values start in their column, and every other line is empty.
void ExpectTableLayout(const std::vector<std::string>& t, const std::vector<int>& slots,
                       const Model& model, const FieldTexts& fields) {
    // The size does not change with the component count: with 20 components the results start at
    // 33 + 17*20 = 373, and the category line at 378 is exactly the last of 379.
    ASSERT_EQ(t.size(), 379u);
    // Marks the lines the checks below look at; every unmarked line must be empty at the end.
    std::vector<bool> used(t.size(), false);
    // at() throws out_of_range for an index past the table, so a layout that runs off the end
    // fails loudly instead of reading garbage.
    auto at = [&](int line) -> const std::string& {
        used.at(line) = true;
        return t.at(line);
    };
    EXPECT_EQ(at(0), Heading(25));
    EXPECT_EQ(t[0].size(), 57u);
    EXPECT_EQ(at(2), U("Входные параметры"));
    EXPECT_EQ(at(4), U("     Вкладка \"Основные\""));
    EXPECT_EQ(at(15), U("     Вкладка \"Дополнительные\""));
    EXPECT_EQ(at(30), U("     Вкладка \"Компоненты\""));
    for (int i = 0; i < GeneralParamCount; ++i) {
        const int line = i < 9 ? 5 + i : 16 + (i - 9);
        const std::string& row = at(line);
        ExpectValueColumn(row, 75, line);
        // The min keeps substr from throwing on a row shorter than 74 bytes; such a row then
        // compares as an empty value. The expected value is the field text exactly as typed.
        EXPECT_EQ(row.substr(std::min<std::size_t>(74, row.size())), fields.text(GeneralField(i)))
            << "line " << line;
    }
    const int k = static_cast<int>(slots.size());
    for (int j = 0; j < k; ++j) {
        // Each component block is 17 lines, starting at 32: one header line, the parameter rows,
        // and the remaining lines, which stay empty and are caught by the final check.
        const int b = 32 + 17 * j;
        // The header carries the slot number, not the position in the list, so a list with a gap,
        // such as slots 1 and 3, shows 3 in its second header.
        EXPECT_EQ(at(b), U("   Компонент №") + std::to_string(slots[j])) << "line " << b;
        for (int i = 0; i < UzelParamCount; ++i) {
            const std::string& row = at(b + 1 + i);
            ExpectValueColumn(row, 75, b + 1 + i);
            // Component rows show StrSD of the committed model value, not the form's text, unlike
            // the general rows above.
            EXPECT_EQ(row.substr(std::min<std::size_t>(74, row.size())),
                      StrSD(model.UzelTable[slots[j]].*UzelParams[i].member))
                << "line " << b + 1 + i;
        }
    }
    // The results heading comes one line after the last block; with one component r = 50, so the
    // values sit on 52, 53 and 55.
    const int r = 33 + 17 * k;
    // The layout check assumes the point separator; the comma case is tested on its own below.
    const char sep = '.';
    EXPECT_EQ(at(r), U("Результаты"));
    // Each caption plus its underscore run is 47 bytes, so all three values start at column 48, as
    // the loop below checks.
    EXPECT_EQ(at(r + 2), U("Приведённая масса:") + std::string(29, '_') +
                             FloatToStr(model.CalcResults.ReducedMass, sep));
    EXPECT_EQ(at(r + 3), U("Относительный энергетический потенциал:") + std::string(8, '_') +
                             FloatToStr(model.CalcResults.RelPotential, sep));
    EXPECT_EQ(at(r + 5), U("Категория взрывоопасности:") + std::string(21, '_') +
                             std::to_string(model.CalcResults.Category));
    for (int line : {r + 2, r + 3, r + 5}) ExpectValueColumn(t[line], 48, line);
    // Any text on a line no check above asked for fails here, so shifted or duplicated output
    // cannot go unnoticed.
    for (std::size_t line = 0; line < t.size(); ++line)
        if (!used[line]) {
            EXPECT_EQ(t[line], "") << "line " << line;
        }
}

// The protocol is the table's content with its own heading, the control line after the first
// empty line and one more empty line at the end.
void ExpectProtocolFollowsTable(const std::vector<std::string>& p,
                                const std::vector<std::string>& t, int k) {
    ASSERT_EQ(p.size(), static_cast<std::size_t>(41 + 17 * k));
    EXPECT_EQ(p[0], Heading(18));
    EXPECT_EQ(p[0].size(), 50u);
    EXPECT_EQ(p[1], "");
    // The control line is compared as raw bytes: the escape byte followed by M.
    EXPECT_EQ(p[2], "\x1bM");
    for (int i = 2; i <= 38 + 17 * k; ++i) EXPECT_EQ(p[i + 1], t[i]) << "protocol line " << i + 2;
    EXPECT_EQ(p.back(), "");
}

// Each case shapes the component list differently and lists the slot numbers the table must show,
// in order.
TEST(ReportLines, ComponentListsOfEveryShape) {
    struct Case {
        const char* name;
        std::function<void(ReportDoc&)> setup;
        std::vector<int> slots;
    } cases[] = {
        {"start state", [](ReportDoc&) {}, {1}},
        {"slot 2 never filled", [](ReportDoc& f) { f.type(Field::ComponentNumber, "3"); }, {1, 3}},
        {"twenty components",
         [](ReportDoc& f) { f.defineComponents(20); },
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
        {"after deleting the middle one",
         [](ReportDoc& f) {
             // After the middle one of three slots is removed, the table expects slots 1 and 2, so
             // the remaining components are listed under consecutive numbers.
             f.defineComponents(3);
             f.type(Field::ComponentNumber, "2");
             f.doc.remove();
         },
         {1, 2}},
        {"current slot last of three",
         [](ReportDoc& f) {
             f.defineComponents(3);
             f.type(Field::ComponentNumber, "3");
         },
         {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportDoc f;
        c.setup(f);
        // Listing walks through every slot, so the current slot is saved here to check that it is
        // restored and its values are shown in the form again.
        const int current = f.model.CurUzel;
        const auto table = TableLines(f.doc);
        ExpectTableLayout(table, c.slots, f.model, f.fields);
        EXPECT_EQ(f.model.CurUzel, current);
        EXPECT_EQ(f.shownHeat(), f.model.UzelTable[current].Heat) << "current slot shown again";
        // The protocol is checked against this same table, so any table fault shows up in both
        // checks.
        ExpectProtocolFollowsTable(ProtocolLines(f.doc), table, static_cast<int>(c.slots.size()));
    }
}

// Each line is converted to UTF-8 and ended with a newline, so the golden table file is UTF-8 text
// with a newline after every line, the last included.
std::string JoinAsUtf8(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += Cp1251ToUtf8(line) + "\n";
    return out;
}

TEST(ReportLines, StartStateMatchesTheGoldenFiles) {
    ReportDoc f;
    EXPECT_EQ(JoinAsUtf8(TableLines(f.doc)), ReadFile(DataPath("table_start.txt")));
    std::string bytes;
    // No separator is added between lines, so any line endings in the .prn file come from PrnStr
    // itself.
    for (const std::string& line : ProtocolLines(f.doc)) bytes += PrnStr(line);
    EXPECT_EQ(bytes, ReadFile(DataPath("protocol_start.prn")));
}

TEST(ReportLines, CommaSeparatorChangesOnlyTheResultNumbers) {
    ReportDoc f;
    const auto point = TableLines(f.doc);
    f.doc.setDecimalSeparator(',');
    const auto comma = TableLines(f.doc);
    ASSERT_EQ(comma.size(), point.size());
    for (std::size_t line = 0; line < point.size(); ++line) {
        if (line == 52 || line == 53) {
            ASSERT_NE(comma[line].find(','), std::string::npos) << line;
            std::string back = comma[line];
            // Turning every comma back into a point must give the point version exactly, so the
            // separator is the only difference.
            std::replace(back.begin(), back.end(), ',', '.');
            EXPECT_EQ(back, point[line]);
        } else {
            EXPECT_EQ(comma[line], point[line]) << "line " << line;
        }
    }
}

TEST(ReportLines, GeneralRowsShowTheTextAsTyped) {
    // A 300-byte text: "3.5" followed by 297 zeros.
    const std::string longText = "3.5" + std::string(297, '0');
    struct Case {
        int field;
        std::string typed;
        int line;
    } cases[] = {
        {4, "", 9},          // a row that ends with its filler
        {20, longText, 27},  // longer than any printer line; nothing cut
        {1, "050.0", 6},     // not reformatted
        {9, " 20", 16},      // first row of the second page
    };
    for (const Case& c : cases) {
        ReportDoc f;
        f.type(GeneralField(c.field), c.typed);
        const auto t = TableLines(f.doc);
        const std::string& row = t.at(c.line);
        // A row is always the 74 bytes of caption and filler followed by the text untouched. An
        // empty text gives a 74-byte row that ends in '_', and the long text is not cut.
        EXPECT_EQ(row.size(), 74 + c.typed.size()) << c.line;
        EXPECT_EQ(row.substr(74), c.typed) << c.line;
        EXPECT_EQ(row[73], '_') << c.line;
    }
}

TEST(ReportLines, ComponentRowsShowTheLoadedTextsAndListingMarksModified) {
    ReportDoc f;
    // A new document starts with Modified false, so a later true can only come from listing.
    f.doc.newDocument();
    ASSERT_FALSE(f.model.Modified);
    TableLines(f.doc);
    EXPECT_FALSE(f.model.Modified) << "one component's texts load unchanged";

    f.defineComponents(2);  // slot 1 has heat 1, slot 2 heat 2; slot 1 is shown
    f.model.Modified = false;
    // Listing loads each slot into the form in turn; slot 2's texts differ from what was shown,
    // and loading them sets Modified.
    auto t = TableLines(f.doc);
    EXPECT_TRUE(f.model.Modified) << "listing two different components";
    EXPECT_EQ(t[33].substr(74), "1");
    EXPECT_EQ(t[50].substr(74), "2");

    f.type(ComponentField(1), "01200");
    t = TableLines(f.doc);
    // The typed "01200" is committed as 1200 before listing, the row shows StrSD of it, and
    // reloading the current slot replaces the form text too.
    EXPECT_EQ(t[34].substr(74), "1200") << "the committed value, not the typed text";
    EXPECT_EQ(f.text(ComponentField(1)), "1200") << "the current slot, loaded back";
}

// The table for a spreadsheet: one row per line built, the caption and the value the line is
// made of, each line's own text where it has no value; cells keep to their row.
TEST(ReportLines, TableRowsSplitEachLineIntoCaptionAndValue) {
    ReportDoc f;
    f.defineComponents(2);
    const Table table = MakeTable(f.doc);
    EXPECT_EQ(table.lines, TableLines(f.doc));
    // There may be fewer rows than lines; every line past the last row must be empty.
    ASSERT_LE(table.rows.size(), table.lines.size());
    int values = 0;
    for (std::size_t i = 0; i < table.lines.size(); ++i) {
        SCOPED_TRACE(i);
        const std::string& line = table.lines[i];
        if (i >= table.rows.size()) {
            EXPECT_EQ(line, "");
            continue;
        }
        const TableRow& row = table.rows[i];
        // Captions are stored without their indentation, so leading spaces are dropped before
        // comparing; an all-space line counts as empty.
        const auto start = line.find_first_not_of(' ');
        const std::string text = start == std::string::npos ? "" : line.substr(start);
        if (row.value.empty()) {
            EXPECT_EQ(text, row.caption);
            continue;
        }
        ++values;
        EXPECT_EQ(text.substr(0, row.caption.size()), row.caption);
        // The value is the tail of the line, after the caption and the underscore filler.
        EXPECT_EQ(line.substr(line.size() - row.value.size()), row.value);
        EXPECT_NE(row.caption.back(), ' ');
    }
    // Two components are defined, so the rows with values are every general row, both components'
    // rows and the three results; headings and empty lines have none.
    EXPECT_EQ(values, GeneralParamCount + 2 * UzelParamCount + 3);

    const std::string tab = TableTabText(table.rows);
    EXPECT_NE(tab.find("\t" + Cp1251ToUtf8(f.text(ComponentField(0)))), std::string::npos);
    // One newline per row and one tab per row with a value, so rows without a value carry no tab.
    EXPECT_EQ(std::count(tab.begin(), tab.end(), '\n'), static_cast<long>(table.rows.size()));
    EXPECT_EQ(std::count(tab.begin(), tab.end(), '\t'), values);
    EXPECT_NE(tab.find("Категория взрывоопасности:\t"), std::string::npos);

    const std::string html = TableHtml(table.rows);
    std::size_t rows = 0;
    // Searching from at + 1 finds each opening row tag once.
    for (auto at = html.find("<tr>"); at != std::string::npos; at = html.find("<tr>", at + 1))
        ++rows;
    EXPECT_EQ(rows, table.rows.size());

    // A cell keeps to its row and column whatever a field holds.
    const std::vector<TableRow> odd = {{"a\tb", "<c>&d\r\n"}, {"e", ""}};
    // A tab, CR or LF inside a cell each become one space, so "\r\n" turns into two spaces. In
    // HTML the characters <, > and & are escaped as well.
    EXPECT_EQ(TableTabText(odd), "a b\t<c>&d  \ne\n");
    EXPECT_NE(TableHtml(odd).find("<tr><td>a b</td><td>&lt;c&gt;&amp;d  </td></tr>"),
              std::string::npos);
}

TEST(ReportLines, FaultOfTheDoneCommandLeavesBeforeListing) {
    // The same check runs for both listings through plain function pointers.
    for (auto lines : {&TableLines, &ProtocolLines}) {
        ReportDoc f;
        f.defineComponents(2);
        f.type(GeneralField(0), "0");
        f.model.Modified = false;
        // With "0" typed into the first general field, both listings throw FloatFault; Modified
        // staying false shows the throw comes before any slot is loaded.
        EXPECT_THROW(lines(f.doc), FloatFault);
        EXPECT_FALSE(f.model.Modified) << "no slot was loaded";
    }
}

}  // namespace
}  // namespace gb::test
