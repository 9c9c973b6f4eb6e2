// The margins search against boundaries worked out by hand from the formulas: inputs on
// which the energy potential depends linearly, EP = A + p * B, cross a category bound where
// EP reaches it, and the relative potential, a cube root of EP, has elasticity p * B / 3EP.
#include <gtest/gtest.h>

#include <cmath>

#include "model/Hazard.h"
#include "model/Margins.h"
#include "model/ParamTable.h"

namespace gb {
namespace {

// The energy potential at which the relative potential reaches q: Qв = EP^(1/3) / 16.534.
double PotentialAt(double q) {
    return std::pow(q * 16.534, 3);
}
const double ToCategory3 = PotentialAt(27);  // below it the reduced mass is under 2000 too
const double ToCategory1 = PotentialAt(37);  // reached before the reduced mass reaches 5000

InputRef General(const char* name) {
    for (int i = 0; i < GeneralParamCount; ++i)
        if (std::string(GeneralParams[i].name) == name) return {0, i};
    ADD_FAILURE() << name;
    return {};
}
InputRef Component(int slot, const char* name) {
    for (int i = 0; i < UzelParamCount; ++i)
        if (std::string(UzelParams[i].name) == name) return {slot, i};
    ADD_FAILURE() << name;
    return {};
}

// The default block with a larger vessel and a second, heavier component: category 2.
Model CategoryTwo() {
    Model m;
    ResetToDefaults(m);
    m.BlockParams.GasVolume = 4000;
    TUzelParams& u = m.UzelTable[2];
    u = {46000, 800, 0.5, 1.6, 30, 0.5, 1, 20, 850, 0.5, 150000, 12, 0, 9000, 150};
    m.UzelDefined[2] = true;
    m.UzelCount = 2;
    ComputeHazard(m);
    return m;
}

Model Defaults() {
    Model m;
    ResetToDefaults(m);
    ComputeHazard(m);
    return m;
}

// B of EP = A + p * B, from the quantities of one pass.
using Slope = double (*)(const Model&, const HazardQuantities&);

struct LinearCase {
    const char* what;
    Model (*model)();
    InputRef input;
    Slope slope;
};

double VolumeSlope(const Model& m, const HazardQuantities& q) {
    return q.BlockGasEnergy / m.BlockParams.GasVolume;  // both terms carry the volume
}
double DensitySlope(const Model& m, const HazardQuantities& q) {
    return q.BlockGasMass * m.BlockParams.GasHeat / m.BlockParams.GasDensity;
}
// The heat of a component burns its gas outflow and the flashing part of its liquid outflow;
// the quantities hold the masses of the last component, slot 2.
double LastHeatSlope(const Model& m, const HazardQuantities& q) {
    const TUzelParams& u = m.UzelTable[2];
    return q.UzelGasMass +
           (1 - std::exp(-u.LiqHeatCapacity * u.TempExcess / u.VaporHeat)) * q.UzelLiqMass;
}

void ExpectNear(double got, double want, const char* what) {
    EXPECT_NEAR(got, want, 1e-9 * std::fabs(want)) << what;
}

TEST(Margins, LinearInputsCrossTheCategoryBoundsWhereTheFormulaSays) {
    const LinearCase cases[] = {
        {"block volume", CategoryTwo, General("GasVolume"), VolumeSlope},
        {"block gas density", CategoryTwo, General("GasDensity"), DensitySlope},
        {"heat of component 2", CategoryTwo, Component(2, "Heat"), LastHeatSlope},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Model m = c.model();
        HazardQuantities q;
        ComputeHazard(m, '.', &q);
        ASSERT_EQ(m.CalcResults.Category, 2);
        const double p = InputValue(m, c.input), ep = m.CalcResults.EnergyPotential;
        const double b = c.slope(m, q), a = ep - p * b;

        const InputMargin r = ComputeMargin(m, c.input);
        EXPECT_EQ(InputValue(m, c.input), p) << "the scratch model is left as it was";
        // A bound the formula puts at a negative value lies outside the domain: the search
        // reports the domain's closed edge at 0 instead, and comes to no edge of an open one
        // (no value next to 0 means anything).
        for (const MarginEdge* e : {&r.below, &r.above}) {
            const bool below = e == &r.below;
            const double want = ((below ? ToCategory3 : ToCategory1) - a) / b;
            if (want < 0) {
                ASSERT_TRUE(e->bound);
                EXPECT_EQ(e->kind,
                          e->bound->open ? MarginEdge::Kind::None : MarginEdge::Kind::Domain)
                    << want;
                EXPECT_EQ(e->limit, 0.0);
                continue;
            }
            ASSERT_EQ(e->kind, MarginEdge::Kind::Boundary) << want;
            EXPECT_EQ(e->category, below ? 3 : 1);
            ExpectNear(e->keep, want, "keep");
            ExpectNear(e->change, want, "change");
            EXPECT_EQ(std::nextafter(e->keep, e->change), e->change) << "neighbouring doubles";
        }
        ASSERT_TRUE(r.elasticity);
        EXPECT_NEAR(*r.elasticity, p * b / (3 * ep), 1e-7);
    }
}

// Inside the domain a fault ends the search as a limit; the domain's own edge ends it as such.
TEST(Margins, AFaultOrTheDomainsEdgeEndsTheSearch) {
    Model m = Defaults();
    HazardQuantities q;
    ComputeHazard(m, '.', &q);
    ASSERT_EQ(m.CalcResults.Category, 3);
    const double b = VolumeSlope(m, q), a = m.CalcResults.EnergyPotential - q.BlockGasEnergy;

    // Where the category holds down to an empty vessel, the search stops at the domain's
    // edge and does not walk on to the fault of a negative volume.
    const InputMargin r = ComputeMargin(m, General("GasVolume"));
    ASSERT_GT(a, 0);
    ASSERT_EQ(r.below.kind, MarginEdge::Kind::Domain);
    EXPECT_EQ(r.below.limit, 0.0);
    ASSERT_TRUE(r.below.bound);
    EXPECT_FALSE(r.below.bound->open);
    ASSERT_EQ(r.above.kind, MarginEdge::Kind::Boundary);
    ExpectNear(r.above.change, (ToCategory3 - a) / b, "change");
    EXPECT_EQ(r.above.category, 2);

    // The block pressure is not taken through zero: below 0.1 MPa the expansion faults.
    const InputMargin pressure = ComputeMargin(m, General("Pressure"));
    ASSERT_EQ(pressure.below.kind, MarginEdge::Kind::Limit);
    EXPECT_EQ(pressure.below.limit, std::nextafter(0.1, 0.0));
    EXPECT_EQ(pressure.above.kind, MarginEdge::Kind::None);
}

// An input at 0 has no ratio to step by: the search runs on the scale of its default value,
// and below it lies only the domain's edge; no logarithmic derivative exists there.
TEST(Margins, AZeroInputIsSearchedOnTheScaleOfItsDefault) {
    Model m = Defaults();
    m.BlockParams.GasVolume = 1;
    HazardQuantities q;
    ComputeHazard(m, '.', &q);
    const double b = VolumeSlope(m, q), a = m.CalcResults.EnergyPotential - q.BlockGasEnergy;
    m.BlockParams.GasVolume = 0;
    ComputeHazard(m);

    const InputMargin r = ComputeMargin(m, General("GasVolume"));
    EXPECT_FALSE(r.elasticity);
    ASSERT_EQ(r.above.kind, MarginEdge::Kind::Boundary);
    ExpectNear(r.above.change, (ToCategory3 - a) / b, "change");
    EXPECT_EQ(r.below.kind, MarginEdge::Kind::Domain) << "no negative volume is searched";
    EXPECT_EQ(r.below.limit, 0.0);
}

TEST(Margins, AnInputThatDoesNotEnterHasNoBoundsAndElasticityZero) {
    Model m = CategoryTwo();  // component 2 stops its heat exchange at once
    for (const char* name : {"LiqHeatInflow"}) {
        const InputMargin r = ComputeMargin(m, Component(2, name));
        EXPECT_EQ(r.elasticity, 0.0);
        EXPECT_EQ(r.below.kind, MarginEdge::Kind::Domain);  // holds down to none at all
        EXPECT_EQ(r.below.limit, 0.0);
        EXPECT_EQ(r.above.kind, MarginEdge::Kind::None);
    }
}

bool SameEdge(const MarginEdge& a, const MarginEdge& b) {
    return a.kind == b.kind && a.keep == b.keep && a.change == b.change &&
           a.category == b.category && a.limit == b.limit && a.fault == b.fault;
}

// The inputs are the general parameters and those of each defined slot up to the count; the
// result is the same however many workers share them.
TEST(Margins, EveryInputOnceWhateverTheNumberOfWorkers) {
    Model m = CategoryTwo();
    m.UzelTable[4] = DefaultUzelParams();
    m.UzelDefined[4] = true;  // above the count: takes no part
    MarginOptions one, three;
    one.threads = 1;
    three.threads = 3;
    const auto serial = ComputeMargins(m, one);
    const auto parallel = ComputeMargins(m, three);
    ASSERT_EQ(serial.size(), std::size_t(GeneralParamCount + 2 * UzelParamCount));
    ASSERT_EQ(parallel.size(), serial.size());
    for (std::size_t i = 0; i < serial.size(); ++i) {
        const InputRef in = serial[i].input;
        EXPECT_EQ(in.slot, i < GeneralParamCount ? 0 : 1 + int(i - GeneralParamCount) / 15);
        EXPECT_EQ(parallel[i].input.slot, in.slot);
        EXPECT_EQ(parallel[i].input.index, in.index);
        EXPECT_EQ(parallel[i].value, serial[i].value);
        EXPECT_EQ(parallel[i].elasticity, serial[i].elasticity);
        EXPECT_TRUE(SameEdge(parallel[i].below, serial[i].below));
        EXPECT_TRUE(SameEdge(parallel[i].above, serial[i].above));
    }
}

}  // namespace
}  // namespace gb
