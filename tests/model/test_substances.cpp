// The substance library: the shipped file read whole, rows that cannot be read named by line,
// rows written back as they were read, and the search by every kind of key.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "files/SubstanceCsv.h"
#include "model/ParamTable.h"
#include "model/Substances.h"
#include "text/Cp1251.h"

namespace gb {
namespace {

using C = SubstanceColumn;

std::string W(const char* utf8) {
    return Utf8ToCp1251(utf8);
}

std::string shippedText() {
    std::ifstream in(GB_SOURCE_DATA "/substances.csv", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

SubstanceIndex shippedIndex() {
    std::vector<Substance> all;
    for (auto& row : ParseSubstances(shippedText(), false).rows) all.push_back(*row.substance);
    return SubstanceIndex(std::move(all));
}

TEST(Substances, ShippedFileReadsWhole) {
    const std::string text = shippedText();
    const SubstanceFile file = ParseSubstances(text, false);
    ASSERT_EQ(file.fault, "");
    ASSERT_EQ(file.rows.size(), 58u);
    // Every column of the shipped header is one the library knows, in the same order.
    EXPECT_EQ(text.substr(0, text.find_first_of("\r\n")), SubstanceHeaderLine());
    std::set<std::string> cas;
    for (const SubstanceRow& row : file.rows) {
        ASSERT_TRUE(row.substance) << row.line << ": " << Cp1251ToUtf8(row.fault);
        const Substance& s = *row.substance;
        EXPECT_FALSE(s.user);
        EXPECT_FALSE(s.cell(C::NameRu).empty());
        EXPECT_FALSE(s.cell(C::NameEn).empty());
        cas.insert(s.cell(C::Cas));
        // Every value that is there has its source; the gaps stay gaps.
        for (const SubstanceFillInfo& f : SubstanceFills())
            EXPECT_EQ(s.value(f.value).has_value(), !s.cell(f.source).empty())
                << s.cell(C::NameEn) << " " << SubstanceColumns[int(f.value)].name;
        // Each row written back reads as the same substance.
        const SubstanceFile again =
            ParseSubstances(SubstanceHeaderLine() + "\n" + SubstanceLine(s) + "\n", false);
        ASSERT_EQ(again.rows.size(), 1u);
        ASSERT_TRUE(again.rows[0].substance);
        EXPECT_EQ(again.rows[0].substance->cells, s.cells);
    }
    EXPECT_EQ(cas.size(), 58u);
    // A row with commas inside quotes, and one with gaps.
    const Substance& methane = *file.rows[0].substance;
    EXPECT_EQ(methane.cell(C::NameRu), W("метан"));
    EXPECT_EQ(methane.value(C::HeatCombustionLower), 50026);
    EXPECT_EQ(methane.value(C::AdiabaticIndex), 1.3036);
    EXPECT_EQ(methane.value(C::LiqHeatCapacityT), 111.67);
    EXPECT_EQ(methane.cell(C::SrcHeatCombustionLower),
              "computed: stoichiometric combustion at 298.15 K to CO2(g), H2O(g) from hf (gas "
              "phase)");
    const SubstanceIndex index(shippedIndex());
    const auto isooctane = index.search("540-84-1");
    ASSERT_EQ(isooctane.size(), 1u);
    EXPECT_EQ(index.substances()[isooctane[0]].cell(C::NameRu),
              W("изооктан (2,2,4-триметилпентан)"));
}

TEST(Substances, EveryValueHasItsField) {
    std::set<int> general, component;
    for (const SubstanceFillInfo& f : SubstanceFills()) {
        EXPECT_EQ(f.generalIndex >= 0, f.general != nullptr);
        EXPECT_EQ(f.componentIndex >= 0, f.component != nullptr);
        if (f.general) {
            EXPECT_STREQ(GeneralParams[f.generalIndex].name, f.general);
            EXPECT_TRUE(general.insert(f.generalIndex).second);
        }
        if (f.component) {
            EXPECT_STREQ(UzelParams[f.componentIndex].name, f.component);
            EXPECT_TRUE(component.insert(f.componentIndex).second);
        }
    }
    EXPECT_EQ(general.size(), 8u);
    EXPECT_EQ(component.size(), 5u);
}

TEST(Substances, RowsThatCannotBeReadAreNamedAndKept) {
    const std::string header = "name_ru,name_en,molar_mass,src_molar_mass,unknown\n";
    const std::string text = header +
                             "\"смесь\n"                      // line 2: a name over two lines
                             "вторая строка\",mix,12.5,,x\n"  //
                             "фракция,fraction,12,5\n"        // line 4: a cell short
                             "\n"                             // blank lines are skipped
                             "бензин,petrol,1.2.3,,\n"        // line 6: not a number
                             ",,1,,\n"                        // line 7: no name
                             "мазут,fuel oil,\"350\",,\n"     // line 8: good
                             "нефть,crude,1e999,,\n"          // line 9: beyond a double
                             "битум,\"bitumen,1,,\n";         // line 10: quote left open
    const SubstanceFile file = ParseSubstances(text, true);
    ASSERT_EQ(file.fault, "");
    ASSERT_EQ(file.rows.size(), 7u);
    struct Want {
        int line;
        bool read;
        const char* raw;
    };
    const Want want[] = {
        {2, true, "\"смесь\nвторая строка\",mix,12.5,,x"},
        {4, false, "фракция,fraction,12,5"},
        {6, false, "бензин,petrol,1.2.3,,"},
        {7, false, ",,1,,"},
        {8, true, "мазут,fuel oil,\"350\",,"},
        {9, false, "нефть,crude,1e999,,"},
        {10, false, "битум,\"bitumen,1,,\n"},
    };
    for (size_t i = 0; i < file.rows.size(); ++i) {
        SCOPED_TRACE(want[i].line);
        EXPECT_EQ(file.rows[i].line, want[i].line);
        EXPECT_EQ(file.rows[i].substance.has_value(), want[i].read);
        EXPECT_EQ(file.rows[i].fault.empty(), want[i].read);
        EXPECT_EQ(file.rows[i].raw, want[i].raw);
    }
    EXPECT_EQ(file.rows[0].substance->cell(C::NameRu), W("смесь\nвторая строка"));
    EXPECT_TRUE(file.rows[0].substance->user);
    EXPECT_EQ(file.rows[4].substance->value(C::MolarMass), 350);
    EXPECT_NE(Cp1251ToUtf8(file.rows[2].fault).find("molar_mass"), std::string::npos);

    EXPECT_NE(ParseSubstances("cas,formula\n1,2\n", true).fault, "");
    EXPECT_NE(ParseSubstances("", true).fault, "");
}

TEST(Substances, SearchByEveryKindOfKey) {
    const SubstanceIndex index = shippedIndex();
    struct Case {
        const char* query;
        std::vector<const char*> cas;  // all that must be found, no more
    };
    const Case cases[] = {
        {"метан", {"74-82-8", "67-56-1"}},                // метан and метанол
        {"МЕТАНОЛ", {"67-56-1"}},                         // case of Cyrillic
        {"Methanol", {"67-56-1"}},                        // English name
        {"  acetone ", {"67-64-1"}},                      // blanks around
        {"ацетилён", {"74-86-2"}},                        // ё read as е
        {"АЦЕТИЛЁН", {"74-86-2"}},                        // Ё read as е
        {"7664-41-7", {"7664-41-7"}},                     // whole CAS number
        {"-41-", {"7664-41-7", "100-41-4"}},              // part of one
        {"h2s", {"7783-06-4"}},                           // formula, any case
        {"CS2", {"75-15-0"}},                             //
        {"ксилол", {"95-47-6", "108-38-3", "106-42-3"}},  // part of a name
        {"nothing like it", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        std::set<std::string> found, want(c.cas.begin(), c.cas.end());
        for (int i : index.search(W(c.query))) found.insert(index.substances()[i].cell(C::Cas));
        EXPECT_EQ(found, want);
    }
    EXPECT_EQ(index.search("").size(), 58u);
    EXPECT_EQ(index.search("   ").size(), 58u);
}

}  // namespace
}  // namespace gb
