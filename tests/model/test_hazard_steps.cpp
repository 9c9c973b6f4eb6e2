// The table of the calculation's quantities: it agrees with the parameter table and with the
// steps, and a fault names the quantity it stopped at, its component and an input it reads.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <string>

#include "model/HazardSteps.h"
#include "model/ParamTable.h"
#include "text/FloatFault.h"

namespace gb {
namespace {

TEST(HazardSteps, EveryInputNamesAParameterOrAnEarlierQuantity) {
    std::set<std::string> earlier;
    int step = 0;
    for (int i = 0; i < QuantityCount; ++i) {
        const QuantityInfo& row = Quantities[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(static_cast<int>(row.id), i);
        EXPECT_NE(row.member == nullptr, row.result == nullptr);  // exactly one home
        EXPECT_GE(row.step, step);
        step = row.step;
        for (const auto& in : row.inputs) {
            using K = QuantityInput::Kind;
            if (in.kind == K::None) break;
            const bool known = in.kind == K::General     ? GeneralParamIndex(in.name) >= 0
                               : in.kind == K::Component ? ComponentParamIndex(in.name) >= 0
                                                         : earlier.count(in.name) > 0;
            EXPECT_TRUE(known) << in.name;
        }
        earlier.insert(row.name);
    }
}

// Moving one input at a time, every quantity whose value moves must list that input, itself or
// through an earlier quantity: a formula that comes to read an input its row does not name fails
// here, and so does one that reads the block's parameter where its row names the component's.
TEST(HazardSteps, EveryQuantityAnInputMovesListsIt) {
    using K = QuantityInput::Kind;
    auto reads = [](K kind, const char* name) {
        std::set<std::string> reached;  // the quantities that read the input, in table order
        for (const QuantityInfo& row : Quantities)
            for (const auto& in : row.inputs) {
                if (in.kind == K::None) break;
                if ((in.kind == kind && std::strcmp(in.name, name) == 0) ||
                    (in.kind == K::Quantity && reached.count(in.name))) {
                    reached.insert(row.name);
                    break;
                }
            }
        return reached;
    };
    auto values = [](const Model& m) {
        Model c = m;
        HazardQuantities q;
        ComputeHazard(c, '.', &q);
        std::array<double, QuantityCount> v{};
        for (int i = 0; i < QuantityCount; ++i)
            v[i] = QuantityValue(Quantities[i], q, c.CalcResults);
        return v;
    };
    auto check = [&](const Model& moved, const std::array<double, QuantityCount>& before,
                     const std::set<std::string>& listed) {
        const auto after = values(moved);
        for (int i = 0; i < QuantityCount; ++i)
            if (after[i] != before[i]) {
                EXPECT_TRUE(listed.count(Quantities[i].name)) << Quantities[i].name;
            }
    };
    Model base;
    ResetToDefaults(base);
    base.UzelCount = 1;
    base.UzelDefined[1] = true;
    const auto before = values(base);
    int moves = 0;
    for (const auto& p : GeneralParams) {
        SCOPED_TRACE(std::string("general ") + p.name);
        Model m = base;
        double& v = m.BlockParams.*p.member;
        v = v == 0 ? 0.5 : v * 1.1;
        check(m, before, reads(K::General, p.name));
        ++moves;
    }
    for (const auto& p : UzelParams) {
        SCOPED_TRACE(std::string("component ") + p.name);
        Model m = base;
        double& v = m.UzelTable[1].*p.member;
        v = v == 0 ? 0.5 : v * 1.1;
        check(m, before, reads(K::Component, p.name));
        ++moves;
    }
    EXPECT_EQ(moves, GeneralParamCount + UzelParamCount);
}

TEST(HazardSteps, AFaultSaysWhereItStood) {
    struct Case {
        std::function<void(TBlockParams&, TUzelParams&)> setup;
        Quantity quantity;
        int component;
        const char* input;  // a parameter the formula reads (general or of the component)
    } cases[] = {
        {[](auto& b, auto&) { b.Pressure = 0; }, Quantity::ExpansionWork, 0, "Pressure"},
        {[](auto& b, auto&) { b.Temperature = 0; }, Quantity::ExpandedVolume, 0, "Temperature"},
        {[](auto& b, auto&) { b.GasVolume = b.GasDensity = 1e300; }, Quantity::BlockGasMass, 0,
         nullptr},
        {[](auto&, auto& u) { u.Pressure = -2; }, Quantity::UzelGasSpeed, 3, "Pressure"},
        {[](auto&, auto& u) { u.LiqDensity = 0; }, Quantity::UzelLiqSpeed, 3, "LiqDensity"},
        {[](auto& b, auto&) { b.VaporHeat = 0; }, Quantity::FlashEnergy, 0, "VaporHeat"},
        {[](auto&, auto& u) { u.VaporHeat = 0; }, Quantity::FlashEnergy, 3, "VaporHeat"},
        {[](auto& b, auto&) { b.GasConstant = 0; }, Quantity::SatPressure, 0, "GasConstant"},
        {[](auto& b, auto&) { b.MirrorArea = 0; }, Quantity::SurfEvapMass, 0, "MirrorArea"},
        {[](auto& b, auto&) { b.GasHeat = -20; }, Quantity::RelPotential, 0, nullptr},
    };
    for (const auto& c : cases) {
        const QuantityInfo& want = QuantityRow(c.quantity);
        SCOPED_TRACE(want.name);
        Model m;
        ResetToDefaults(m);
        // The faulty component is number 3 of 1..3, so that the place is not the first slot.
        m.UzelCount = 3;
        for (int s = 1; s <= 3; ++s) m.UzelTable[s] = m.UzelTable[1], m.UzelDefined[s] = true;
        c.setup(m.BlockParams, m.UzelTable[3]);
        try {
            ComputeHazard(m);
            ADD_FAILURE() << "no fault";
        } catch (const FloatFault& f) {
            EXPECT_EQ(f.quantity(), static_cast<int>(c.quantity));
            EXPECT_EQ(f.component(), c.component);
            EXPECT_EQ(f.step(), want.step);
            if (!c.input) continue;
            bool named = false;
            for (const auto& in : want.inputs)
                named |=
                    in.name && std::strcmp(in.name, c.input) == 0 &&
                    (in.kind == QuantityInput::Kind::Component) == (c.component != 0 && in.share);
            EXPECT_TRUE(named) << c.input;
        }
    }
}

}  // namespace
}  // namespace gb
