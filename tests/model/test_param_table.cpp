// The parameter registry: every row holds what a row of its kind must, the names the documents
// and the design look parameters up by are unique, and each fill names a substance value that
// fills exactly that field.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "model/HazardSteps.h"
#include "model/ParamTable.h"
#include "model/Substances.h"

namespace gb {
namespace {

// The rows of one kind, as ParamInfo gives them, with what the design names that kind's
// controls.
struct Kind {
    const char* what;
    int slot;  // for ParamInfo: 0 general, 1 a component
    int count;
    const char* field;  // the prefix of the field's design name
    const char* label;
    const char* symbolEnd;  // a component's symbols end in "_i", the block's never do
};
constexpr Kind Kinds[] = {
    {"general", 0, GeneralParamCount, "MaskEdit", "StaticText", ""},
    {"component", 1, UzelParamCount, "Edit", "Label", "_i"},
};

bool Numbered(const std::string& name, const std::string& prefix) {
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
    for (std::size_t i = prefix.size(); i < name.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

int IndexByName(const Kind& k, const char* name) {
    return k.slot == 0 ? GeneralParamIndex(name) : ComponentParamIndex(name);
}

TEST(ParamRegistry, EveryRowHoldsWhatARowOfItsKindMust) {
    for (const Kind& k : Kinds) {
        for (int i = 0; i < k.count; ++i) {
            const ParamRow& p = ParamInfo({k.slot, i});
            SCOPED_TRACE(std::string(k.what) + " row " + std::to_string(i));
            ASSERT_TRUE(p.name && *p.name);
            EXPECT_EQ(IndexByName(k, p.name), i) << p.name;  // found by its name, and only it
            EXPECT_TRUE(p.captionUtf8 && *p.captionUtf8);
            EXPECT_TRUE(p.shortCaptionUtf8 && *p.shortCaptionUtf8);
            EXPECT_NE(p.unitUtf8, nullptr);  // "" for a number without a unit
            ASSERT_TRUE(p.symbol && *p.symbol);
            EXPECT_EQ(EndsWith(p.symbol, "_i"), *k.symbolEnd != 0) << p.symbol;
            // Every input has a lower bound with its reason, and its default lies inside.
            EXPECT_TRUE(p.domain.lower);
            EXPECT_TRUE(p.domain.reasonUtf8 && *p.domain.reasonUtf8);
            EXPECT_TRUE(InsideDomain(p.domain, p.defaultValue)) << p.defaultValue;
            ASSERT_TRUE(p.field && p.label);
            EXPECT_TRUE(Numbered(p.field, k.field)) << p.field;
            EXPECT_TRUE(Numbered(p.label, k.label)) << p.label;
            EXPECT_GT(p.fieldTop, 0);
            EXPECT_GT(p.labelWidth, 0);
            EXPECT_GE(p.filler, 0);
        }
    }
    for (const GeneralParamInfo& p : GeneralParams) {
        EXPECT_GT(p.fieldLeft, 0) << p.name;
        EXPECT_TRUE(p.page == 0 || p.page == 1) << p.name;
    }
}

// Each row is its own member of the model, and every member has its row: a value written
// through one row is read back through that row alone.
TEST(ParamRegistry, EachRowIsOneMemberOfTheModel) {
    TBlockParams b;
    for (int i = 0; i < GeneralParamCount; ++i) b.*GeneralParams[i].member = i + 1;
    for (int i = 0; i < GeneralParamCount; ++i)
        EXPECT_EQ(b.*GeneralParams[i].member, i + 1) << GeneralParams[i].name;
    TUzelParams u;
    for (int i = 0; i < UzelParamCount; ++i) u.*UzelParams[i].member = i + 1;
    for (int i = 0; i < UzelParamCount; ++i)
        EXPECT_EQ(u.*UzelParams[i].member, i + 1) << UzelParams[i].name;
    static_assert(sizeof(TBlockParams) == GeneralParamCount * sizeof(double));
    static_assert(sizeof(TUzelParams) == UzelParamCount * sizeof(double));
}

// A symbol names one thing in the note, whether a parameter or a quantity; a design name names
// one control.
TEST(ParamRegistry, SymbolsAndDesignNamesAreUnique) {
    std::map<std::string, std::string> symbols, controls;
    const auto add = [](std::map<std::string, std::string>& seen, const std::string& key,
                        const std::string& whose) {
        const auto [at, fresh] = seen.emplace(key, whose);
        EXPECT_TRUE(fresh) << key << ": " << whose << " and " << at->second;
    };
    for (const Kind& k : Kinds)
        for (int i = 0; i < k.count; ++i) {
            const ParamRow& p = ParamInfo({k.slot, i});
            const std::string whose = std::string(k.what) + " " + p.name;
            add(symbols, p.symbol, whose);
            add(controls, p.field, whose);
            add(controls, p.label, whose);
        }
    for (const QuantityInfo& q : Quantities) add(symbols, q.symbol, q.name);
    EXPECT_EQ(controls.size(), 2u * (GeneralParamCount + UzelParamCount));
}

// A fill names a value of the substance library, one that has its source; it fills one field of
// each kind at most, and the same value goes into fields of the same unit.
TEST(ParamRegistry, FillKeysNameSubstanceValuesOfTheFieldsUnit) {
    std::map<int, std::string> unitOfValue;
    int filled = 0;
    for (const Kind& k : Kinds)
        for (int i = 0; i < k.count; ++i) {
            const ParamRow& p = ParamInfo({k.slot, i});
            if (!p.fill) continue;
            SCOPED_TRACE(std::string(k.what) + " " + p.name);
            ++filled;
            const int column = static_cast<int>(*p.fill);
            ASSERT_TRUE(column >= 0 && column < SubstanceColumnCount);
            EXPECT_TRUE(SubstanceColumns[column].number) << SubstanceColumns[column].name;
            int entries = 0;
            for (const SubstanceFillInfo& f : SubstanceFills()) {
                if (f.value != *p.fill) continue;
                ++entries;
                EXPECT_EQ(k.slot == 0 ? f.generalIndex : f.componentIndex, i);
            }
            EXPECT_EQ(entries, 1);
            const auto [at, fresh] = unitOfValue.emplace(column, p.unitUtf8);
            if (!fresh) {
                EXPECT_EQ(at->second, p.unitUtf8) << SubstanceColumns[column].name;
            }
        }
    EXPECT_EQ(filled, 13);
    for (const SubstanceFillInfo& f : SubstanceFills())
        EXPECT_TRUE(f.generalIndex >= 0 || f.componentIndex >= 0)
            << SubstanceColumns[static_cast<int>(f.value)].name << " fills no field";
}

}  // namespace
}  // namespace gb
