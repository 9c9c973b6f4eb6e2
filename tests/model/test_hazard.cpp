/*
 * Tests of ComputeHazard, HazardCategory and Power. Each test starts from a fresh default block
 * and changes a few block or slot values. It runs ComputeHazard, which fills an optional
 * HazardQuantities with the intermediate quantities and stores the results in m.CalcResults. It
 * then checks those quantities, the results, the category and the Windows-1251 result text. The
 * fault tests also check the order of the calculation: a FloatFault carries the step it happened
 * in, quantities from earlier steps stay stored, later steps never run, and results from before
 * the pass stay unchanged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "model/Hazard.h"
#include "model/Model.h"
#include "text/Cp1251.h"
#include "text/FloatFault.h"
#include "text/NumberTexts.h"

namespace gb {
namespace {

// Returned by value, so each test changes only its own copy and no setting leaks into the next
// case.
Model DefaultBlock() {
    Model m;
    ResetToDefaults(m);
    return m;
}

// The tolerance is relative to the expected value: 1e-11 of 1911819.05556 is about 1.9e-5. An
// expected value of 0 leaves no tolerance at all, so such a check needs exact equality.
void ExpectClose(double actual, double expected, const std::string& what) {
    EXPECT_NEAR(actual, expected, std::fabs(expected) * 1e-11) << what;
}

// A component-sum term of the default block with one slot: acc := a * b + 0 stored, then
// acc * GasHeat / VaporHeat (20 / 8000) stored. For 0.4 * 1.5 the product lies exactly
// halfway between two doubles and is stored as the upper one, so the exothermic term ends up
// just above 0.0015.
double ComponentHeatTerm(double a, double b) {
    double acc = static_cast<double>(static_cast<long double>(a) * b + 0.0L);
    // The stored double is widened again, multiplied and divided in long double, then rounded once
    // more. This matches the double the calculation keeps, which the exact EXPECT_EQ checks below
    // rely on.
    return static_cast<double>(static_cast<long double>(acc) * 20.0 / 8000.0);
}

std::string ExpectedText(const TCalcResults& r, char sep) {
    // Builds the exact bytes ComputeHazard returns: CRLF line breaks, labels converted to
    // Windows-1251, two results formatted by FloatToStr with the given separator and the category
    // formatted by IntToStr. The comparison is byte for byte, so any spacing in a label matters.
    return "\r\n" + Utf8ToCp1251("      Энергетический   потенциал = ") +
           FloatToStr(r.RelPotential, sep) + "\r\n" +
           Utf8ToCp1251("      Приведённая   масса  паров = ") + FloatToStr(r.ReducedMass, sep) +
           "\r\n\r\n" + Utf8ToCp1251("      Категория взрывоопасности = ") + IntToStr(r.Category);
}

TEST(Hazard, DefaultBlock) {
    Model m = DefaultBlock();
    HazardQuantities q;
    std::string text = ComputeHazard(m, '.', &q);

    // These two quantities are compared exactly, not within a tolerance, because the defaults
    // yield them without rounding error.
    EXPECT_EQ(q.EvapTime, 0.6);
    EXPECT_EQ(q.BoilMargin, 40.0);
    EXPECT_NEAR(q.BlockGasMass, 75000.0, 1e-9);
    // EXPECT_GT shows that the halfway product was rounded up. The exact equality then ties
    // ExoEnergy to that rounding order.
    const double exo = ComponentHeatTerm(0.4, 1.5);
    EXPECT_GT(exo, 0.0015);
    EXPECT_EQ(q.ExoEnergy, exo);
    EXPECT_EQ(q.ExchangeEnergy, ComponentHeatTerm(0.5, 2.3));
    EXPECT_NEAR(q.ExchangeEnergy, 0.002875, 1e-17);

    struct {
        const char* name;
        double actual, expected;
    } rows[] = {
        {"BlockGasEnergy", q.BlockGasEnergy, 1500045.60269},
        {"InflowGasEnergy", q.InflowGasEnergy, 410926.081878},
        {"FlashEnergy", q.FlashEnergy, 605.802047127},
        {"SpillEnergy", q.SpillEnergy, 241.564567098},
        {"EnergyPotential", m.CalcResults.EnergyPotential, 1911819.05556},
        {"ReducedMass", m.CalcResults.ReducedMass, 41.5612838164},
        {"RelPotential", m.CalcResults.RelPotential, 7.50650299209},
    };
    // The remaining energies and results come from pow, exp and log chains, so they are only
    // expected within ExpectClose's relative tolerance.
    for (const auto& r : rows) ExpectClose(r.actual, r.expected, r.name);
    EXPECT_EQ(m.CalcResults.Category, 3);
    EXPECT_EQ(text, ExpectedText(m.CalcResults, '.'));
}

TEST(Hazard, ResultTextUsesTheGivenSeparator) {
    Model m = DefaultBlock();
    std::string text = ComputeHazard(m, ',');
    EXPECT_EQ(text, ExpectedText(m.CalcResults, ','));
    // With ',' as the separator, RelPotential 7.50650299209 appears as "7,5065". The text is
    // converted to UTF-8 only for the failure message.
    EXPECT_NE(text.find("7,5065"), std::string::npos) << Cp1251ToUtf8(text);
}

TEST(Hazard, BlockWithoutComponents) {
    Model m = DefaultBlock();
    // Clearing slot 1 leaves no defined component, so each component sum is exactly 0.
    // EnergyPotential falls from 1911819.06 to 1500667.82.
    m.UzelDefined[1] = false;
    HazardQuantities q;
    ComputeHazard(m, '.', &q);
    EXPECT_EQ(q.InflowGasEnergy, 0.0);
    EXPECT_EQ(q.ExoEnergy, 0.0);
    EXPECT_EQ(q.ExchangeEnergy, 0.0);
    ExpectClose(m.CalcResults.EnergyPotential, 1500667.81758, "EnergyPotential");
    ExpectClose(m.CalcResults.ReducedMass, 32.6232134258, "ReducedMass");
    ExpectClose(m.CalcResults.RelPotential, 6.92442299151, "RelPotential");
    EXPECT_EQ(m.CalcResults.Category, 3);
}

// Values that would fault if they were read.
void Poison(TUzelParams& u) {
    // Each value here would raise a FloatFault or change the sums if the slot were read. For
    // example, a negative component pressure faults as Invalid at step 9, and LiqDensity 0 faults
    // as DivByZero at step 10.
    u.Pressure = -5;
    u.LiqDensity = 0;
    u.VaporHeat = 0;
    u.Heat = 1e300;
}

// Every case must reproduce the reference text and EnergyPotential exactly. Between them, the
// cases require a slot to be both defined and at or below UzelCount before it is read.
TEST(Hazard, SlotsOutsideTheCalculationAreNotRead) {
    Model reference = DefaultBlock();
    const std::string referenceText = ComputeHazard(reference);

    struct Case {
        const char* name;
        std::function<void(Model&)> setup;
    } cases[] = {
        {"undefined slots inside the count",
         [](Model& m) {
             m.UzelCount = MaxUzel;
             for (int s = 2; s <= MaxUzel; ++s) Poison(m.UzelTable[s]);
         }},
        {"defined slots above the count",
         [](Model& m) {
             for (int s = 2; s <= MaxUzel; ++s) {
                 m.UzelDefined[s] = true;
                 Poison(m.UzelTable[s]);
             }
         }},
        {"an undefined slot inside and a defined one above a count of 4",
         [](Model& m) {
             m.UzelCount = 4;
             Poison(m.UzelTable[3]);
             m.UzelDefined[5] = true;
             Poison(m.UzelTable[5]);
         }},
    };
    for (const auto& c : cases) {
        Model m = DefaultBlock();
        c.setup(m);
        EXPECT_EQ(ComputeHazard(m), referenceText) << c.name;
        EXPECT_EQ(m.CalcResults.EnergyPotential, reference.CalcResults.EnergyPotential) << c.name;
    }
}

// The test expects slot 3's default parameters to equal slot 1's, so two defined slots give
// exactly twice one slot's sums. FlashEnergy also has a part from the block itself, so only its
// increase per slot is compared, with q[0] having no defined slot.
TEST(Hazard, EveryDefinedSlotAddsItsTerms) {
    HazardQuantities q[3];
    for (int slots = 0; slots < 3; ++slots) {
        Model m = DefaultBlock();
        m.UzelCount = 3;
        m.UzelDefined[1] = slots >= 1;
        m.UzelDefined[3] = slots >= 2;  // slot 2 stays undefined
        ComputeHazard(m, '.', &q[slots]);
    }
    EXPECT_EQ(q[2].InflowGasEnergy, 2 * q[1].InflowGasEnergy);
    EXPECT_EQ(q[2].ExoEnergy, 2 * q[1].ExoEnergy);
    EXPECT_EQ(q[2].ExchangeEnergy, 2 * q[1].ExchangeEnergy);
    const double slotFlash = q[1].FlashEnergy - q[0].FlashEnergy;
    EXPECT_GT(slotFlash, 0);
    EXPECT_NEAR(q[2].FlashEnergy - q[1].FlashEnergy, slotFlash, 1e-9);
}

TEST(Hazard, CategoryBounds) {
    struct {
        double rel, mass;
        int category;
    } cases[] = {
        {27, 2000, 3}, {27, 100, 3},  {10, 2000, 3},     {0, 0, 3},
        {37, 100, 1},  {37, 2000, 1}, {10, 5000, 1},     {10, 6000, 1},
        {30, 100, 2},  {10, 3000, 2}, {27.000001, 0, 2}, {36.9999, 4999.9, 2},
        {30, 6000, 1}, {40, 3000, 1}, {26, 2000.5, 2},   {1e300, 1e300, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HazardCategory(c.rel, c.mass), c.category) << c.rel << " " << c.mass;
}

TEST(Hazard, CategoryFollowsTheResults) {
    // The energy grows with the gas volume: 4600 m3 gives about 31 and 3000, 50000 m3 about 69
    // and 33000.
    struct {
        double gasVolume;
        int category;
    } cases[] = {{50, 3}, {4600, 2}, {50000, 1}};
    for (const auto& c : cases) {
        Model m = DefaultBlock();
        m.BlockParams.GasVolume = c.gasVolume;
        ComputeHazard(m);
        EXPECT_EQ(m.CalcResults.Category, c.category) << c.gasVolume;
    }
}

// A zero energy potential must give zero results and category 3, not a fault from a power or
// division of 0.
TEST(Hazard, ZeroEnergyPotential) {
    Model m = DefaultBlock();
    m.BlockParams.GasHeat = 0;
    m.BlockParams.GasVolume = 0;
    m.UzelDefined[1] = false;
    ComputeHazard(m);
    EXPECT_EQ(m.CalcResults.EnergyPotential, 0.0);
    EXPECT_EQ(m.CalcResults.ReducedMass, 0.0);
    EXPECT_EQ(m.CalcResults.RelPotential, 0.0);
    EXPECT_EQ(m.CalcResults.Category, 3);
}

TEST(Hazard, PressureAtAtmosphereMeansNoExpansion) {
    Model m = DefaultBlock();
    // At atmospheric pressure there is no expansion: the work is 0, the temperature is unchanged,
    // and a second defined slot still adds no gas speed or inflow energy.
    m.BlockParams.Pressure = AtmPressure;
    m.UzelCount = 2;
    m.UzelDefined[2] = true;
    HazardQuantities q;
    ComputeHazard(m, '.', &q);
    EXPECT_EQ(q.ExpansionWork, 0.0);
    EXPECT_EQ(q.ExpandedTemp, m.BlockParams.Temperature);
    EXPECT_EQ(q.UzelGasSpeed, 0.0);
    EXPECT_EQ(q.InflowGasEnergy, 0.0);
}

// Each setup drives a value to an underflow, a subnormal, an exponential of 0 or a root of -0.
// None of these may raise a FloatFault, and check then confirms the quiet outcome.
TEST(Hazard, QuietEdgesAreNoFault) {
    struct Case {
        const char* name;
        std::function<void(Model&)> setup;
        std::function<void(const HazardQuantities&)> check;
    } cases[] = {
        {"saturated pressure to 0", [](Model& m) { m.BlockParams.GasConstant = 1e-3; },
         [](const HazardQuantities& q) { EXPECT_EQ(q.SatPressure, 0.0); }},
        {"saturated pressure to a subnormal", [](Model& m) { m.BlockParams.GasConstant = 0.2345; },
         [](const HazardQuantities& q) {
             EXPECT_GT(q.SatPressure, 0.0);
             EXPECT_LT(q.SatPressure, std::numeric_limits<double>::min());
         }},
        {"flash exponent to 0",
         [](Model& m) {
             m.BlockParams.LiqHeatCapacity = 1e300;
             m.UzelDefined[1] = false;
         },
         [](const HazardQuantities& q) { EXPECT_EQ(q.FlashEnergy, 200.0 * 20.0); }},
        {"component flash exponent to 0", [](Model& m) { m.UzelTable[1].TempExcess = 1e300; },
         [](const HazardQuantities& q) { EXPECT_GT(q.FlashEnergy, 0.0); }},
        {"square root of -0", [](Model& m) { m.UzelTable[1].Pressure = -0.0; },
         [](const HazardQuantities& q) {
             EXPECT_EQ(q.UzelGasSpeed, 0.0);
             EXPECT_EQ(q.InflowGasEnergy, 0.0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Model m = DefaultBlock();
        c.setup(m);
        HazardQuantities q;
        ASSERT_NO_THROW(ComputeHazard(m, '.', &q));
        c.check(q);
    }
}

// The quantities in the order the steps store them, with their step numbers.
struct QuantityStep {
    // A pointer to a member lets one loop preset and later inspect every quantity.
    double HazardQuantities::*member;
    int step;
};
// Steps 9 and 10 each store three quantities. The fault check below therefore leaves the faulting
// step's own quantities unchecked.
constexpr QuantityStep kQuantitySteps[] = {
    {&HazardQuantities::EvapTime, 1},        {&HazardQuantities::BoilMargin, 2},
    {&HazardQuantities::ExpansionWork, 3},   {&HazardQuantities::ExpandedTemp, 4},
    {&HazardQuantities::ExpandedVolume, 5},  {&HazardQuantities::ExpandedDensity, 6},
    {&HazardQuantities::BlockGasMass, 7},    {&HazardQuantities::BlockGasEnergy, 8},
    {&HazardQuantities::UzelGasSpeed, 9},    {&HazardQuantities::UzelGasMass, 9},
    {&HazardQuantities::InflowGasEnergy, 9}, {&HazardQuantities::UzelLiqSpeed, 10},
    {&HazardQuantities::UzelLiqMass, 10},    {&HazardQuantities::FlashEnergy, 10},
    {&HazardQuantities::ExoEnergy, 11},      {&HazardQuantities::ExchangeEnergy, 12},
    {&HazardQuantities::SatPressure, 13},    {&HazardQuantities::EvapIntensity, 14},
    {&HazardQuantities::AirEvapMass, 15},    {&HazardQuantities::ThermalActivity, 16},
    {&HazardQuantities::SurfEvapMass, 17},   {&HazardQuantities::SpillEvapMass, 18},
    {&HazardQuantities::SpillEnergy, 19},
};

// Gives the what() text expected for each fault kind. The empty string after the switch covers
// values outside the enumerators.
const char* KindText(FaultKind kind) {
    switch (kind) {
        case FaultKind::Invalid:
            return "Invalid floating point operation.";
        case FaultKind::DivByZero:
            return "Floating point division by zero.";
        case FaultKind::Overflow:
            return "Floating point overflow.";
    }
    return "";
}

TEST(Hazard, FaultsEndThePassAtTheirStep) {
    using K = FaultKind;
    struct Case {
        const char* name;
        std::function<void(TBlockParams&, TUzelParams&)> setup;
        FaultKind kind;
        int step;
    } cases[] = {
        {"Pressure 0", [](auto& b, auto&) { b.Pressure = 0; }, K::DivByZero, 3},
        {"Adiabatic 0", [](auto& b, auto&) { b.Adiabatic = 0; }, K::DivByZero, 3},
        {"Adiabatic 1", [](auto& b, auto&) { b.Adiabatic = 1; }, K::Invalid, 3},
        {"Pressure 0 with Adiabatic 1: the division by zero comes before 0/0",
         [](auto& b, auto&) {
             b.Pressure = 0;
             b.Adiabatic = 1;
         },
         K::DivByZero, 3},
        {"Pressure negative", [](auto& b, auto&) { b.Pressure = -2.1; }, K::Invalid, 3},
        {"Temperature 0", [](auto& b, auto&) { b.Temperature = 0; }, K::Invalid, 5},
        {"gas mass beyond a double", [](auto& b, auto&) { b.GasVolume = b.GasDensity = 1e300; },
         K::Overflow, 7},
        {"component pressure negative", [](auto&, auto& u) { u.Pressure = -2; }, K::Invalid, 9},
        {"component LiqDensity 0", [](auto&, auto& u) { u.LiqDensity = 0; }, K::DivByZero, 10},
        {"component LiqDensity 0 without outflow pressure",
         [](auto& b, auto& u) {
             u.LiqDensity = 0;
             b.LiqOutflowPressure = 0;
         },
         K::Invalid, 10},
        {"VaporHeat 0", [](auto& b, auto&) { b.VaporHeat = 0; }, K::DivByZero, 10},
        {"VaporHeat 0 over a zero product",
         [](auto& b, auto&) { b.VaporHeat = b.LiqHeatCapacity = 0; }, K::Invalid, 10},
        {"component VaporHeat 0", [](auto&, auto& u) { u.VaporHeat = 0; }, K::DivByZero, 10},
        {"BoilTemp 0", [](auto& b, auto&) { b.BoilTemp = 0; }, K::DivByZero, 13},
        {"GasConstant 0", [](auto& b, auto&) { b.GasConstant = 0; }, K::DivByZero, 13},
        {"exponential beyond extended range", [](auto& b, auto&) { b.GasConstant = -1e-3; },
         K::Overflow, 13},
        {"saturated pressure beyond a double", [](auto& b, auto&) { b.GasConstant = -0.1; },
         K::Overflow, 13},
        {"MolarMass negative", [](auto& b, auto&) { b.MolarMass = -79; }, K::Invalid, 14},
        {"surface product negative", [](auto& b, auto&) { b.SurfConductivity = -1.25; }, K::Invalid,
         16},
        {"ContactTime negative", [](auto& b, auto&) { b.ContactTime = -0.6; }, K::Invalid, 17},
        {"MirrorArea 0", [](auto& b, auto&) { b.MirrorArea = 0; }, K::DivByZero, 17},
        {"energy potential beyond a double",
         [](auto& b, auto& u) {
             b.GasHeat = 2e303;
             u.Heat = 5e303;
         },
         K::Overflow, 20},
        {"energy potential negative", [](auto& b, auto&) { b.GasHeat = -20; }, K::Invalid, 22},
    };

    // Distinct sentinel values, so any result the pass overwrites shows up in the comparison.
    const TCalcResults previous{-1, -2, -3, 99};
    const double unset = std::numeric_limits<double>::quiet_NaN();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Model m = DefaultBlock();
        c.setup(m.BlockParams, m.UzelTable[1]);
        m.CalcResults = previous;
        HazardQuantities q;
        // NaN marks a quantity the pass has not yet stored, so any non-NaN value afterwards counts
        // as stored.
        for (const auto& qs : kQuantitySteps) q.*qs.member = unset;

        try {
            ComputeHazard(m, '.', &q);
            ADD_FAILURE() << "no fault";
            continue;
        } catch (const FloatFault& f) {
            EXPECT_EQ(f.kind(), c.kind);
            EXPECT_EQ(f.step(), c.step);
            EXPECT_STREQ(f.what(), KindText(c.kind));
        }

        // Earlier steps stored their quantities, later steps did not run.
        for (const auto& qs : kQuantitySteps) {
            const bool stored = !std::isnan(q.*qs.member);
            // A faulting step may store some of its quantities before the fault, so only steps
            // before and after it are checked.
            if (qs.step != c.step) {
                EXPECT_EQ(stored, qs.step < c.step) << "step " << qs.step;
            }
        }
        const TCalcResults& r = m.CalcResults;
        // The results are written after step 20 for EnergyPotential and after step 21 for
        // ReducedMass. For example, "energy potential negative" faults at step 22, so both of
        // those values change while RelPotential stays -3. No case faults after step 22, so
        // RelPotential and Category keep their sentinels in every case.
        EXPECT_EQ(r.EnergyPotential != previous.EnergyPotential, c.step > 20);
        EXPECT_EQ(r.ReducedMass != previous.ReducedMass, c.step > 21);
        EXPECT_EQ(r.RelPotential, previous.RelPotential);
        EXPECT_EQ(r.Category, previous.Category);
    }
}

TEST(Power, Cases) {
    // 1.1 has no exact binary form. The integral cases are expected to equal the same
    // multiplications in the same order, x * ((x * x) * (x * x)), so Power must square in this
    // order. Non-integral exponents and exponents beyond the integer range are expected as expl(e
    // * logl(b)).
    const long double x = 1.1L;
    struct {
        long double base, exponent, expected;
    } cases[] = {
        {0, 0, 1},
        {-5, 0, 1},
        {0, 2.5L, 0},
        {0, 3, 0},
        {-0.0L, 1.0L / 3.0L, 0},
        {3, 40, 12157665459056928801.0L},  // exact: the integral case multiplies
        {-2, 3, -8},
        {2, -2, 0.25L},
        {-2, -3, -0.125L},
        {x, 5, x * ((x * x) * (x * x))},
        {x, -5, 1 / (x * ((x * x) * (x * x)))},
        {1, 2147483647.0L, 1},
        {1e-3L, 3000, 0},  // underflow is quiet
        {2, 0.5L, expl(0.5L * logl(2.0L))},
        {1911819.0L, 1.0L / 3.0L, expl(1.0L / 3.0L * logl(1911819.0L))},
        {1, 2147483648.0L, 1},  // beyond the integer range: exp(e * ln 1)
    };
    // The step number 22 does not matter here because none of these cases faults. The comparison
    // is exact equality of long doubles.
    for (const auto& c : cases)
        EXPECT_EQ(Power(c.base, c.exponent, 22), c.expected) << c.base << " ^ " << c.exponent;
}

TEST(Power, Faults) {
    using K = FaultKind;
    struct {
        long double base, exponent;
        FaultKind kind;
    } cases[] = {
        {0, -1, K::DivByZero},
        {0, -0.5L, K::DivByZero},
        {-8, 1.0L / 3.0L, K::Invalid},
        {-2, 1e10L, K::Invalid},  // integral but beyond the integer range
        {10, 5000, K::Overflow},
        {2, 2147483648.0L, K::Overflow},
        {10, 5000.5L, K::Overflow},
        {1e-3L, -3000, K::DivByZero},  // the positive power underflows to 0
    };
    // Beyond the integer range a negative base cannot take the logarithm route, hence Invalid for
    // -2 ^ 1e10. For 1e-3 ^ -3000, the positive power underflows to 0 and its reciprocal then
    // divides by zero.
    for (const auto& c : cases) {
        try {
            Power(c.base, c.exponent, 6);
            ADD_FAILURE() << c.base << " ^ " << c.exponent << ": no fault";
        } catch (const FloatFault& f) {
            EXPECT_EQ(f.kind(), c.kind) << c.base << " ^ " << c.exponent;
            // The fault carries the step number passed to Power, not a step of its own.
            EXPECT_EQ(f.step(), 6);
        }
    }
}

}  // namespace
}  // namespace gb
