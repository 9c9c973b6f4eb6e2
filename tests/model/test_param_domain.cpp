// The physical domain of the inputs: one row per row of the parameter table, the notes it
// gives for values outside it, and the margins search held inside it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/Hazard.h"
#include "model/Margins.h"
#include "model/ParamDomain.h"
#include "model/ParamTable.h"
#include "model/Plausibility.h"

namespace gb {
namespace {

TEST(ParamDomain, OneRowPerParameterInTheTablesOrderHoldingItsDefault) {
    for (int i = 0; i < GeneralParamCount; ++i) {
        EXPECT_STREQ(GeneralDomains[i].name, GeneralParams[i].name);
        EXPECT_TRUE(InsideDomain(GeneralDomains[i], GeneralParams[i].defaultValue))
            << GeneralParams[i].name;
        EXPECT_TRUE(GeneralDomains[i].lower) << GeneralParams[i].name;
    }
    for (int i = 0; i < UzelParamCount; ++i) {
        EXPECT_STREQ(UzelDomains[i].name, UzelParams[i].name);
        EXPECT_TRUE(InsideDomain(UzelDomains[i], UzelParams[i].defaultValue)) << UzelParams[i].name;
        EXPECT_TRUE(UzelDomains[i].lower) << UzelParams[i].name;
    }
}

const ParamDomain& General(const char* name) {
    for (const auto& d : GeneralDomains)
        if (std::string(d.name) == name) return d;
    throw std::invalid_argument(name);
}

// The bounds that matter most to the calculation: open where it divides or takes a root of
// a ratio, closed where zero means "none".
TEST(ParamDomain, BoundsOpenOrClosedAsTheyMatter) {
    struct Case {
        const char* name;
        double value;
        bool inside;
    };
    const Case cases[] = {
        {"Adiabatic", 1, false},     {"Adiabatic", std::nextafter(1.0, 2.0), true},
        {"Adiabatic", 0.9, false},   {"Pressure", 0, false},
        {"Pressure", 1e-9, true},    {"FlowCoef", 1, true},
        {"FlowCoef", 1.0001, false}, {"FlowCoef", 0, false},
        {"GasVolume", 0, true},      {"GasVolume", -1e-300, false},
        {"MirrorArea", 0, false},    {"LiqOutflowPressure", 0, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InsideDomain(General(c.name), c.value), c.inside) << c.name << " " << c.value;
    EXPECT_EQ(ExpectedText(General("Adiabatic")), "больше 1");
    EXPECT_EQ(ExpectedText(General("FlowCoef")), "больше 0 и не больше 1");
    EXPECT_EQ(ExpectedText(General("GasVolume")), "не меньше 0");
}

TEST(Plausibility, EveryInputOutsideItsDomainIsNamedOnceWithWhatIsExpected) {
    Model m;
    ResetToDefaults(m);
    EXPECT_TRUE(ImplausibleInputs(m).empty());
    m.BlockParams.Adiabatic = 0.9;
    m.UzelTable[2] = DefaultUzelParams();
    m.UzelTable[2].LiqDensity = 0;
    m.UzelDefined[2] = true;
    m.UzelCount = 2;
    m.UzelTable[3].TempExcess = -5;  // a slot above the count takes no part
    const auto found = ImplausibleInputs(m);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(ImplausibleText(found[0]), "Показатель адиабаты 0,9: ожидается больше 1");
    EXPECT_EQ(ImplausibleText(found[1]),
              "компонент 2: Плотность ЖФ при нормальных условиях (кг/м3) 0: ожидается больше 0");
}

// The default block keeps its category for every k above 1; below 1 lie only values where
// the calculation faults (k = 1) or means nothing. The search says it reached the edge.
TEST(MarginsInTheDomain, TheAdiabaticIndexStopsAtOneWithoutSteppingOverIt) {
    Model m;
    ResetToDefaults(m);
    ComputeHazard(m);
    const InputMargin r = ComputeMargin(m, {0, 3});
    ASSERT_STREQ(GeneralParams[3].name, "Adiabatic");
    ASSERT_EQ(r.below.kind, MarginEdge::Kind::Domain);
    EXPECT_EQ(r.below.limit, std::nextafter(1.0, 2.0));
    ASSERT_TRUE(r.below.bound);
    EXPECT_TRUE(r.below.bound->open);
    EXPECT_EQ(r.below.bound->value, 1.0);
}

// A value outside its domain is not searched from: there is no meaningful way back to report.
TEST(MarginsInTheDomain, AValueOutsideTheDomainIsSaidNotSearched) {
    Model m;
    ResetToDefaults(m);
    m.BlockParams.Adiabatic = 0.5;
    ComputeHazard(m);
    const InputMargin r = ComputeMargin(m, {0, 3});
    EXPECT_EQ(r.below.kind, MarginEdge::Kind::Outside);
    EXPECT_EQ(r.above.kind, MarginEdge::Kind::Outside);
}

}  // namespace
}  // namespace gb
