#pragma once
// The quantities of the hazard calculation, one row each in the order the steps store them:
// the name, where the value is kept, the step, and which inputs the formula reads. The
// calculation says with this table where a fault stood; the batch tool names and lists the
// quantities from it.

#include <array>
#include <string>

#include "model/Hazard.h"
#include "model/Model.h"
#include "model/ParamTable.h"

namespace gb {

enum class Quantity : int {
    EvapTime,
    BoilMargin,
    ExpansionWork,
    ExpandedTemp,
    ExpandedVolume,
    ExpandedDensity,
    BlockGasMass,
    BlockGasEnergy,
    UzelGasSpeed,
    UzelGasMass,
    InflowGasEnergy,
    UzelLiqSpeed,
    UzelLiqMass,
    FlashEnergy,
    ExoEnergy,
    ExchangeEnergy,
    SatPressure,
    EvapIntensity,
    AirEvapMass,
    ThermalActivity,
    SurfEvapMass,
    SpillEvapMass,
    SpillEnergy,
    EnergyPotential,
    ReducedMass,
    RelPotential,
};
constexpr int QuantityCount = 26;

// An input of a formula: a general parameter, a parameter of the component being summed, or
// an earlier quantity, each by its name in ParamTable or in this table. For a sum over the
// components with a share of the block's own (FlashEnergy, ExoEnergy, ExchangeEnergy), `share`
// marks the inputs of one component's share.
struct QuantityInput {
    enum class Kind { None, General, Component, Quantity } kind = Kind::None;
    const char* name = nullptr;
    bool share = false;
};

struct QuantityInfo {
    Quantity id;
    const char* name;
    double HazardQuantities::*member;      // where the step keeps it, or null for a result
    double TCalcResults::*result;          // the result it is, or null
    int step;                              // the step that stores it (1..22)
    bool perComponent;                     // formed once per listed component, from its inputs
    std::array<QuantityInput, 10> inputs;  // the ones in use first, then Kind::None
    // For the calculation note (UTF-8): what the quantity is, its symbol (a component's with
    // "_i"), its unit ("" for none), and its formula as FormulaText.h reads it.
    const char* title;
    const char* symbol;
    const char* unit;
    const char* formula;
};

extern const std::array<QuantityInfo, QuantityCount> Quantities;

inline const QuantityInfo& QuantityRow(Quantity q) {
    return Quantities[static_cast<int>(q)];
}

// The value of a row in a finished pass.
double QuantityValue(const QuantityInfo& row, const HazardQuantities& q, const TCalcResults& r);

// Where a fault of the calculation stood: the quantity being formed, and the component
// (1..20) when the formula was summing over them, else 0.
struct FaultPlace {
    Quantity quantity;
    int component = 0;
};

}  // namespace gb
