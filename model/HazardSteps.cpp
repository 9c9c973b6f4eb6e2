#include "model/HazardSteps.h"

#include <cstring>

#include "model/ParamTable.h"

namespace gb {

namespace {

using K = QuantityInput::Kind;
constexpr QuantityInput G(const char* n) {
    return {K::General, n};
}
constexpr QuantityInput C(const char* n) {
    return {K::Component, n, true};
}
constexpr QuantityInput Q(const char* n) {
    return {K::Quantity, n};
}
constexpr QuantityInput S(const char* n) {
    return {K::Quantity, n, true};
}  // in a share

using HQ = HazardQuantities;
using CR = TCalcResults;

}  // namespace

// The inputs follow the formulas in Hazard.cpp; the expansion ratio formed in step 3 reads
// Pressure and Adiabatic wherever it is used.
// clang-format off
const std::array<QuantityInfo, QuantityCount> Quantities = {{
    {Quantity::EvapTime, "EvapTime", &HQ::EvapTime, nullptr, 1, false, {G("ContactTime")}},
    {Quantity::BoilMargin, "BoilMargin", &HQ::BoilMargin, nullptr, 2, false,
     {G("BoilTemp"), G("Temperature")}},
    {Quantity::ExpansionWork, "ExpansionWork", &HQ::ExpansionWork, nullptr, 3, false,
     {G("Pressure"), G("Adiabatic"), G("GasVolume")}},
    {Quantity::ExpandedTemp, "ExpandedTemp", &HQ::ExpandedTemp, nullptr, 4, false,
     {G("Pressure"), G("Temperature"), G("Adiabatic")}},
    {Quantity::ExpandedVolume, "ExpandedVolume", &HQ::ExpandedVolume, nullptr, 5, false,
     {Q("ExpandedTemp"), G("Pressure"), G("GasVolume"), G("Temperature")}},
    {Quantity::ExpandedDensity, "ExpandedDensity", &HQ::ExpandedDensity, nullptr, 6, false,
     {G("Pressure"), G("Adiabatic"), G("GasDensity")}},
    {Quantity::BlockGasMass, "BlockGasMass", &HQ::BlockGasMass, nullptr, 7, false,
     {Q("ExpandedVolume"), Q("ExpandedDensity")}},
    {Quantity::BlockGasEnergy, "BlockGasEnergy", &HQ::BlockGasEnergy, nullptr, 8, false,
     {Q("BlockGasMass"), G("GasHeat"), Q("ExpansionWork")}},
    {Quantity::UzelGasSpeed, "UzelGasSpeed", &HQ::UzelGasSpeed, nullptr, 9, true,
     {G("Pressure"), G("Adiabatic"), C("Pressure"), C("SpecVolume")}},
    {Quantity::UzelGasMass, "UzelGasMass", &HQ::UzelGasMass, nullptr, 9, true,
     {C("Density"), Q("UzelGasSpeed"), C("GasOutflowArea"), C("ShutoffTime")}},
    {Quantity::InflowGasEnergy, "InflowGasEnergy", &HQ::InflowGasEnergy, nullptr, 9, true,
     {Q("UzelGasMass"), C("Heat")}},
    {Quantity::UzelLiqSpeed, "UzelLiqSpeed", &HQ::UzelLiqSpeed, nullptr, 10, true,
     {G("LiqOutflowPressure"), C("LiqDensity"), G("FlowCoef")}},
    {Quantity::UzelLiqMass, "UzelLiqMass", &HQ::UzelLiqMass, nullptr, 10, true,
     {C("LiqDensity"), Q("UzelLiqSpeed"), C("LiqOutflowArea"), C("ShutoffTime")}},
    // The block's own share first (component 0), then one share per component.
    {Quantity::FlashEnergy, "FlashEnergy", &HQ::FlashEnergy, nullptr, 10, false,
     {G("LiqHeatCapacity"), Q("BoilMargin"), G("VaporHeat"), G("LiqMass"), G("GasHeat"),
      C("LiqHeatCapacity"), C("TempExcess"), C("VaporHeat"), S("UzelLiqMass"), C("Heat")}},
    {Quantity::ExoEnergy, "ExoEnergy", &HQ::ExoEnergy, nullptr, 11, false,
     {C("GasHeatInflow"), C("ExoStopTime"), G("GasHeat"), G("VaporHeat")}},
    {Quantity::ExchangeEnergy, "ExchangeEnergy", &HQ::ExchangeEnergy, nullptr, 12, false,
     {C("LiqHeatInflow"), C("ExchangeStopTime"), G("GasHeat"), G("VaporHeat")}},
    {Quantity::SatPressure, "SatPressure", &HQ::SatPressure, nullptr, 13, false,
     {G("BoilTemp"), Q("ExpandedTemp"), G("VaporHeat"), G("GasConstant")}},
    {Quantity::EvapIntensity, "EvapIntensity", &HQ::EvapIntensity, nullptr, 14, false,
     {G("MolarMass"), Q("SatPressure"), G("Eta")}},
    {Quantity::AirEvapMass, "AirEvapMass", &HQ::AirEvapMass, nullptr, 15, false,
     {Q("EvapIntensity"), G("MirrorArea"), Q("EvapTime")}},
    {Quantity::ThermalActivity, "ThermalActivity", &HQ::ThermalActivity, nullptr, 16, false,
     {G("SurfConductivity"), G("SurfDensity"), G("SurfHeatCapacity")}},
    {Quantity::SurfEvapMass, "SurfEvapMass", &HQ::SurfEvapMass, nullptr, 17, false,
     {G("ContactTime"), G("BoilTemp"), Q("ThermalActivity"), G("ContactArea"), G("VaporHeat"),
      G("MirrorArea")}},
    {Quantity::SpillEvapMass, "SpillEvapMass", &HQ::SpillEvapMass, nullptr, 18, false,
     {Q("SurfEvapMass"), Q("AirEvapMass")}},
    {Quantity::SpillEnergy, "SpillEnergy", &HQ::SpillEnergy, nullptr, 19, false,
     {Q("SpillEvapMass"), G("GasHeat")}},
    {Quantity::EnergyPotential, "EnergyPotential", nullptr, &CR::EnergyPotential, 20, false,
     {Q("BlockGasEnergy"), Q("InflowGasEnergy"), Q("FlashEnergy"), Q("ExoEnergy"),
      Q("ExchangeEnergy"), Q("SpillEnergy")}},
    {Quantity::ReducedMass, "ReducedMass", nullptr, &CR::ReducedMass, 21, false,
     {Q("EnergyPotential")}},
    {Quantity::RelPotential, "RelPotential", nullptr, &CR::RelPotential, 22, false,
     {Q("EnergyPotential")}},
}};
// clang-format on

double QuantityValue(const QuantityInfo& row, const HazardQuantities& q, const TCalcResults& r) {
    return row.member ? q.*row.member : r.*row.result;
}

int GeneralParamIndex(const char* name) {
    for (int i = 0; i < GeneralParamCount; ++i)
        if (std::strcmp(GeneralParams[i].name, name) == 0) return i;
    return -1;
}

int ComponentParamIndex(const char* name) {
    for (int i = 0; i < UzelParamCount; ++i)
        if (std::strcmp(UzelParams[i].name, name) == 0) return i;
    return -1;
}

}  // namespace gb
