// Liquefied gases and liquids boiling below the spill surface's temperature: the flash and spill
// terms count their temperature differences by size, every energy term stays at 0 or above,
// and blocks whose differences are both at 0 or above compute bit for bit as they always did.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <set>
#include <string>

#include "model/Hazard.h"
#include "model/HazardSteps.h"
#include "model/ParamTable.h"
#include "model/Plausibility.h"
#include "model/Substances.h"
#include "tests/model/ShippedSubstances.h"
#include "text/Cp1251.h"
#include "text/FloatFault.h"

namespace gb {
namespace {

// A 50 m3 vessel 80 % full of the substance's liquid over a concrete bund of 20 m2, the spill
// evaporating for 10 minutes; no component. The substance fills the block's fields as the
// substance panel does; the liquid's mass is the liquid volume at the library's density.
Model Vessel(const Substance& s, double temperature, double pressure) {
    Model m;
    ResetToDefaults(m);
    m.UzelDefined[1] = false;
    TBlockParams& b = m.BlockParams;
    for (const SubstanceFillInfo& fill : SubstanceFills())
        if (fill.generalIndex >= 0)
            if (const auto v = s.value(fill.value)) b.*GeneralParams[fill.generalIndex].member = *v;
    const double volume = 50, liquidShare = 0.8;
    b.Temperature = temperature;
    b.Pressure = pressure;
    b.GasVolume = volume * (1 - liquidShare);
    b.LiqMass = volume * liquidShare * *s.value(SubstanceColumn::LiqDensity);
    b.LiqOutflowPressure = pressure - AtmPressure;
    b.FlowCoef = 0.6;
    b.SurfConductivity = 1.28;
    b.SurfDensity = 2200;
    b.SurfHeatCapacity = 0.84;
    b.ContactTime = 600;
    b.ContactArea = 20;
    b.MirrorArea = 20;
    b.Eta = 1;
    return m;
}

// Expected from a hand calculation of the same formulas in double precision: the flash
// fraction 1 − exp(−c·|Tк − T|/r), E and the category (Qв ≥ 37 or m ≥ 5000 kg: 1; Qв > 27 or
// m > 2000 kg: 2). The spill (mп = √τ·|Tк − T0|·2ε·F²/r/√3,1416/Fз, ε = √(1,28·2200·0,84) =
// 48,6) takes most of the rest; the block's ПГФ adds about 10^6 kJ.
//
//   substance   T, K    P, МПа  mж, кг   flash   spill, кг  E, кДж     m, кг   Qв     cat.
//   propane     293,15  1,6     23236    0,2758  3854       4,764E8    10357   47,24  1
//   n-butane    293,15  0,6     24052    0,1154  1417       1,929E8    4193    34,95  2
//   isobutane   293,15  0,6     23752    0,1750  2316       2,960E8    6435    40,31  1
//   ammonia     293,15  1,6     27284    0,1598  1046       1,008E8    2192    28,15  2
//   ethylene    243,15  2,0     22708    0,3089  6886       6,562E8    14264   52,56  1
//   methane     120     0,3     16896    0,0553  9550       5,248E8    11410   48,79  1
//   hydrogen    22      0,3     2834     0,0346  16417      1,981E9    43068   75,96  1
//   benzene     293,15  0,2     35060    0,2336  4118       5,008E8    10887   48,03  1
//   toluene     293,15  0,2     34492    0,3492  6778       7,723E8    16789   55,49  1
//
// Before, the first seven faulted (E < 0) or, for n-butane, lost most of E to two negative
// terms. Benzene and toluene lie below their boiling points and compute as they always did.
// Hydrogen's spill evaporates more than the tank holds: said, not changed.
TEST(LiquefiedGas, VesselsFromTheLibraryComputeWithEveryTermAtZeroOrAbove) {
    using K = FindingKind;
    const std::set<K> liquefied = {K::AboveBoiling, K::BoilsBelowSurface};
    struct Case {
        const char* substance;
        double temperature, pressure;
        double flash, energy;
        int category;
        std::set<K> findings;
    } cases[] = {
        {"propane", 293.15, 1.6, 0.2758, 4.764e8, 1, liquefied},
        {"n-butane", 293.15, 0.6, 0.1154, 1.929e8, 2, liquefied},
        {"isobutane", 293.15, 0.6, 0.1750, 2.960e8, 1, liquefied},
        {"ammonia", 293.15, 1.6, 0.1598, 1.008e8, 2, liquefied},
        {"ethylene", 243.15, 2.0, 0.3089, 6.562e8, 1, liquefied},
        {"methane", 120, 0.3, 0.0553, 5.248e8, 1, liquefied},
        {"hydrogen",
         22,
         0.3,
         0.0346,
         1.981e9,
         1,
         {K::AboveBoiling, K::BoilsBelowSurface, K::SpillOverLiquid}},
        {"benzene", 293.15, 0.2, 0.2336, 5.008e8, 1, {}},
        {"toluene", 293.15, 0.2, 0.3492, 7.723e8, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.substance);
        Model m = Vessel(test::ShippedSubstance(c.substance), c.temperature, c.pressure);
        HazardQuantities q;
        HazardTrace pass;
        ASSERT_NO_THROW(ComputeHazard(m, '.', &q, &pass));
        for (const double term : {q.BlockGasEnergy, q.InflowGasEnergy, q.FlashEnergy, q.ExoEnergy,
                                  q.ExchangeEnergy, q.SurfEvapMass, q.SpillEnergy})
            EXPECT_GE(term, 0);
        const TBlockParams& b = m.BlockParams;
        EXPECT_NEAR(q.FlashEnergy / (b.LiqMass * b.GasHeat), c.flash, 5e-5);
        EXPECT_NEAR(m.CalcResults.EnergyPotential / c.energy, 1, 1e-3);
        EXPECT_EQ(m.CalcResults.Category, c.category);
        // The margin keeps its sign: the note shows it as the calculation stored it.
        EXPECT_EQ(q.BoilMargin, b.BoilTemp - b.Temperature);

        std::set<K> found;
        for (const Implausible& i : ImplausibleInputs(m, &pass)) found.insert(i.kind);
        EXPECT_EQ(found, c.findings);
    }
}

// Inputs and results of blocks whose margins Tк − T and Tк − T0 are both at 0 or above, as the
// calculation gave them before the liquefied gases were mended: the same bits now.
TEST(LiquefiedGas, BlocksWithBothDifferencesAtZeroOrAboveComputeBitForBitAsBefore) {
    std::ifstream in(GB_TEST_DATA "/hazard_nonnegative_margins.txt");
    ASSERT_TRUE(in) << "hazard_nonnegative_margins.txt";
    const auto read = [&in] {
        std::string hex;
        in >> hex;
        const std::uint64_t bits = std::stoull(hex, nullptr, 16);
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    };
    const auto bits = [](double v) {
        std::uint64_t b;
        std::memcpy(&b, &v, sizeof b);
        return b;
    };
    int blocks = 0;
    std::string line;
    while (in >> std::ws && in.peek() != EOF) {
        if (in.peek() == '#') {
            std::getline(in, line);
            continue;
        }
        Model m;
        for (const auto& g : GeneralParams) m.BlockParams.*g.member = read();
        int defined = 0;
        in >> m.UzelCount >> defined;
        m.UzelDefined.fill(false);
        for (int d = 0; d < defined; ++d) {
            int slot = 0;
            in >> slot;
            m.UzelDefined.at(slot) = true;
            for (const auto& c : UzelParams) m.UzelTable.at(slot).*c.member = read();
        }
        ASSERT_GE(m.BlockParams.BoilTemp, m.BlockParams.Temperature);
        ASSERT_GE(m.BlockParams.BoilTemp, BaseTemperature);
        HazardQuantities q;
        ComputeHazard(m, '.', &q);
        for (const QuantityInfo& row : Quantities) {
            const double recorded = read();
            const double now = QuantityValue(row, q, m.CalcResults);
            EXPECT_EQ(bits(now), bits(recorded)) << "block " << blocks + 1 << " " << row.name;
        }
        int category = 0;
        in >> category;
        EXPECT_EQ(m.CalcResults.Category, category) << "block " << blocks + 1;
        ASSERT_TRUE(in) << "block " << blocks + 1;
        ++blocks;
    }
    EXPECT_EQ(blocks, 400);
}

}  // namespace
}  // namespace gb
