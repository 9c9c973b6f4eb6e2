// The physical domain of the inputs (each row of the parameter registry holds its own; the
// registry's test checks every row has one that holds its default), the notes it gives for
// values outside it, and the margins search held inside it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "model/Hazard.h"
#include "model/Margins.h"
#include "model/ParamDomain.h"
#include "model/ParamTable.h"
#include "model/Plausibility.h"

namespace gb {
namespace {

const ParamDomain& General(const char* name) {
    const int i = GeneralParamIndex(name);
    if (i < 0) throw std::invalid_argument(name);
    return GeneralParams[i].domain;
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

// Findings about the block as a whole come after the inputs' own, each with the inputs it
// concerns; those that rest on quantities only with the pass that stored them.
TEST(Plausibility, TheBlocksLiquidIsSaidWhereItsTermsTakeAnotherRegime) {
    using K = FindingKind;
    struct Case {
        const char* name;
        std::function<void(TBlockParams&, Model&)> change;
        std::vector<K> kinds;
        std::string text;  // of the first finding
    };
    const auto none = [](TBlockParams&, Model&) {};
    const Case cases[] = {
        {"defaults", none, {}, ""},
        {"liquid above its boiling point",
         [](TBlockParams& b, Model&) { b.Temperature = 350.5; },
         {K::AboveBoiling},
         "Жидкость блока выше температуры кипения (сжиженный газ): доля мгновенного испарения — "
         "по перегреву T − Tк"},
        {"at its boiling point", [](TBlockParams& b, Model&) { b.Temperature = 350; }, {}, ""},
        {"no liquid to flash",
         [](TBlockParams& b, Model&) {
             b.Temperature = 400;
             b.LiqMass = 0;  // the component's 36 kg still hold the spill's 12 kg
         },
         {},
         ""},
        {"boils below the surface",
         [](TBlockParams& b, Model&) {
             b.Temperature = 280;
             b.BoilTemp = 292.9;
         },
         {K::BoilsBelowSurface},
         "Жидкость блока кипит ниже 293 K (сжиженный газ): испарение пролива теплом поверхности "
         "— по разности T0 − Tк"},
        {"boils at the surface's temperature",
         [](TBlockParams& b, Model&) {
             b.Temperature = 280;
             b.BoilTemp = 293;
         },
         {},
         ""},
        {"a boiling point outside its domain is said once",
         [](TBlockParams& b, Model&) { b.BoilTemp = -5; },
         {K::OutsideDomain},
         "Температура кипения горючей жидкости (K) −5: ожидается больше 0"},
        {"spill with no liquid held",
         [](TBlockParams& b, Model& m) {
             b.LiqMass = 0;
             m.UzelDefined[1] = false;
         },
         {K::SpillOverLiquid},
         "Масса, испарившаяся из пролива, 12,0782 кг больше массы ЖФ блока и компонентов 0 кг"},
        {"an hour of evaporation",
         [](TBlockParams& b, Model&) {
             b.ContactTime = 3600;
             b.LiqMass = 1e6;
         },
         {},
         ""},
        {"over an hour",
         [](TBlockParams& b, Model&) {
             b.ContactTime = 3600.5;
             b.LiqMass = 1e6;
         },
         {K::LongEvaporation},
         "Время испарения 3600,5 с больше 3600 с: методика учитывает испарение не дольше часа"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Model m;
        ResetToDefaults(m);
        c.change(m.BlockParams, m);
        HazardTrace pass;
        ComputeHazard(m, '.', nullptr, &pass);
        const auto found = ImplausibleInputs(m, &pass);
        std::vector<K> kinds;
        for (const Implausible& i : found) kinds.push_back(i.kind);
        EXPECT_EQ(kinds, c.kinds);
        if (!found.empty()) {
            EXPECT_EQ(ImplausibleText(found.front()), c.text);
        }
    }
}

TEST(Plausibility, ABlockFindingNamesTheInputsItConcerns) {
    Model m;
    ResetToDefaults(m);
    m.BlockParams.Temperature = 300;
    m.BlockParams.BoilTemp = 231.1;
    m.BlockParams.ContactTime = 7200;
    HazardTrace pass;
    ComputeHazard(m, '.', nullptr, &pass);
    const auto name = [](InputRef in) { return std::string(GeneralParams.at(in.index).name); };
    std::vector<std::vector<std::string>> concerned;
    for (const Implausible& i : ImplausibleInputs(m, &pass)) {
        concerned.emplace_back();
        for (const InputRef in : FindingInputs(i)) concerned.back().push_back(name(in));
    }
    const std::vector<std::vector<std::string>> expected = {
        {"Temperature", "BoilTemp"}, {"BoilTemp"}, {"LiqMass"}, {"ContactTime"}};
    EXPECT_EQ(concerned, expected);
    // Without a pass only what the inputs say by themselves.
    EXPECT_EQ(ImplausibleInputs(m).size(), 2u);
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
