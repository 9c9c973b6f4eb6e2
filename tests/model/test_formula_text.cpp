// The formulas a document shows: the numbers put in a formula, evaluated, give the value shown
// beside it, for every quantity of blocks that reach each branch of the sums.

#include <gtest/gtest.h>

#include <string>

#include "model/FormulaText.h"
#include "model/Hazard.h"
#include "model/ListedComponents.h"
#include "tests/model/FormulaEval.h"
#include "text/FloatFault.h"

namespace gb {
namespace {

Model DefaultBlock() {
    Model m;
    ResetToDefaults(m);
    return m;
}

// Twenty components, each with values of its own, so that every term of a sum differs.
Model TwentyComponents() {
    Model m = DefaultBlock();
    m.UzelCount = MaxUzel;
    for (int s = 1; s <= MaxUzel; ++s) {
        m.UzelDefined[s] = true;
        TUzelParams& u = m.UzelTable[s];
        u.Heat = 20 + s;
        u.Pressure = 2 + 0.37 * s;
        u.ShutoffTime = 0.5 + 0.01 * s;
        u.LiqDensity = 900 - 7 * s;
        u.TempExcess = 200 - 3.3 * s;
        u.GasHeatInflow = 0.4 + 0.013 * s;
    }
    return m;
}

// A block near the bounds of the number form: tiny and large values, a negative one.
Model Extremes() {
    Model m = DefaultBlock();
    m.BlockParams.Pressure = 0.1234567;
    m.BlockParams.GasVolume = 12345678;
    m.BlockParams.Eta = 0.00000123;
    m.UzelTable[1].TempExcess = -15;  // a negative number in a term
    return m;
}

// Propane stored at 20 °C: the liquid is above its boiling point and boils below 293 K, so
// both differences taken by their size are negative.
Model LiquefiedGas() {
    Model m = DefaultBlock();
    m.BlockParams.Temperature = 293.15;
    m.BlockParams.BoilTemp = 231.1;
    m.BlockParams.LiqHeatCapacity = 2.23;
    m.BlockParams.VaporHeat = 426;
    return m;
}

Model NoComponent() {
    Model m = DefaultBlock();
    m.UzelDefined[1] = false;
    return m;
}

// Every quantity's substituted formula against its value, as a document shows them.
void ExpectFormulasAgree(Model m) {
    HazardTrace trace;
    HazardQuantities q;
    ComputeHazard(m, '.', &q, &trace);
    const PassValues stored(trace);
    FormulaValues values{&m, stored, {}};
    for (const int s : ListedComponents(m)) values.components.push_back(s);
    int checked = 0;
    for (const QuantityInfo& row : Quantities) {
        std::vector<int> of = {0};
        if (OnePerComponent(row)) of = values.components;
        for (const int s : of) {
            const std::string formula = FormulaSubstituted(row, s, values);
            const std::string shown = NoteNumber(*stored(row.id, s));
            SCOPED_TRACE(std::string(row.name) + " " + std::to_string(s) + ": " + formula + " = " +
                         shown);
            const test::Range evaluated = test::FormulaEval(formula).evaluate();
            EXPECT_TRUE(evaluated.meets(test::ShownRange(shown)))
                << "[" << double(evaluated.lo) << ", " << double(evaluated.hi) << "]";
            ++checked;
        }
    }
    EXPECT_GE(checked, QuantityCount - 4);
}

TEST(FormulaText, SubstitutedFormulasGiveTheShownValues) {
    struct Case {
        const char* name;
        Model model;
    } cases[] = {
        {"defaults", DefaultBlock()},      {"twenty components", TwentyComponents()},
        {"extremes", Extremes()},          {"no component", NoComponent()},
        {"liquefied gas", LiquefiedGas()},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectFormulasAgree(c.model);
    }
}

TEST(FormulaText, SymbolsNameEveryReference) {
    for (const QuantityInfo& row : Quantities) {
        SCOPED_TRACE(row.name);
        const std::string symbols = FormulaSymbols(row);
        EXPECT_EQ(symbols.find('?'), std::string::npos) << symbols;
        EXPECT_EQ(symbols.find('{'), std::string::npos) << symbols;
    }
    EXPECT_EQ(FormulaSymbols(QuantityRow(Quantity::BoilMargin)), "Tк − T");
    EXPECT_NE(FormulaSymbols(QuantityRow(Quantity::FlashEnergy)).find("× |ΔTк| /"),
              std::string::npos);
    EXPECT_NE(FormulaSymbols(QuantityRow(Quantity::SurfEvapMass)).find("(|Tк − T0| × 2"),
              std::string::npos);
    EXPECT_EQ(FormulaSymbols(QuantityRow(Quantity::InflowGasEnergy)), "Σ(Gг_i × q_i)");
    EXPECT_EQ(FormulaSymbols(QuantityRow(Quantity::UzelGasMass), 3), "ρг_3 × w_3 × Sг_3 × tз_3");
}

TEST(FormulaText, SumsShowEachComponentsTerm) {
    Model m = DefaultBlock();
    m.UzelCount = 3;
    m.UzelDefined = {false, true, false, true};
    m.UzelTable[3].GasHeatInflow = 2.5;
    HazardTrace trace;
    ComputeHazard(m, '.', nullptr, &trace);
    const FormulaValues values{&m, PassValues(trace), {1, 3}};
    EXPECT_EQ(FormulaSubstituted(QuantityRow(Quantity::ExoEnergy), 0, values),
              "(0,4 × 1,5 + 2,5 × 1,5) × 20 / 8000");
}

TEST(FormulaText, NumbersAsReportsShowThem) {
    struct {
        double v;
        const char* text;
    } cases[] = {
        {0, "0"},
        {40, "40"},
        {1500045.60269, "1500046"},
        {0.0015, "0,0015"},
        {-2.5, "−2,5"},
        {7.50650299209, "7,5065"},
        {1.5e-7, "1,5×10⁻⁷"},
        {-2.73135e-14, "−2,73135×10⁻¹⁴"},
        {123456789.4, "123456789"},
        {1e15, "1×10¹⁵"},
        {0.0001, "0,0001"},
        {36.7149, "36,7149"},
    };
    for (const auto& c : cases) EXPECT_EQ(NoteNumber(c.v), c.text) << c.v;
    EXPECT_EQ(NoteNumber(36.99999999, 6), "37");
    EXPECT_EQ(NoteNumber(36.99999999, 10), "36,99999999");
    EXPECT_EQ(NoteNumber(0.1000123, 0), "0,1000123");
    EXPECT_EQ(NoteNumber(1e-7, 0), "1×10⁻⁷");
}

// A faulting pass stores nothing from the faulting quantity on: its values stop there.
TEST(FormulaText, AFaultingPassStoresUpToTheFault) {
    Model m = DefaultBlock();
    m.UzelCount = 2;
    m.UzelDefined[2] = true;
    m.UzelTable[2].LiqDensity = 0;
    HazardTrace trace;
    EXPECT_THROW(ComputeHazard(m, '.', nullptr, &trace), FloatFault);
    ASSERT_FALSE(trace.empty());
    const PassValues stored(trace);
    EXPECT_TRUE(stored(Quantity::UzelLiqMass, 1));
    EXPECT_FALSE(stored(Quantity::UzelLiqSpeed, 2));
    EXPECT_FALSE(stored(Quantity::SatPressure, 0));
    EXPECT_EQ(trace.back().quantity, static_cast<int>(Quantity::FlashEnergy));
    EXPECT_EQ(trace.back().component, 1);
}

}  // namespace
}  // namespace gb
