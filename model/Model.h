#pragma once
// The one document's state: general parameters, the component table, position, flags,
// results, constants and defaults. Plain public members; whoever owns the application owns
// one Model and hands it around by reference.

#include <array>

#include "model/BlockIdentity.h"

namespace gb {

constexpr int MaxUzel = 20;  // component slots are numbered 1..MaxUzel
constexpr int GeneralParamCount = 21;
constexpr int UzelParamCount = 15;

// General parameters of the block, in the canonical (commit and file) order.
struct TBlockParams {
    double Pressure = 0;
    double GasVolume = 0;
    double GasHeat = 0;
    double Adiabatic = 0;
    double GasDensity = 0;
    double FlowCoef = 0;
    double Temperature = 0;
    double BoilTemp = 0;
    double SurfConductivity = 0;
    double LiqHeatCapacity = 0;
    double LiqMass = 0;
    double VaporHeat = 0;
    double LiqOutflowPressure = 0;
    double ContactTime = 0;
    double SurfDensity = 0;
    double SurfHeatCapacity = 0;
    double ContactArea = 0;
    double MirrorArea = 0;
    double MolarMass = 0;
    double GasConstant = 0;
    double Eta = 0;
};

// Parameters of one component, in the canonical (commit and file) order.
struct TUzelParams {
    double Heat = 0;
    double Density = 0;
    double ShutoffTime = 0;
    double Pressure = 0;
    double SpecVolume = 0;
    double GasOutflowArea = 0;
    double LiqOutflowArea = 0;
    double LiqHeatCapacity = 0;
    double LiqDensity = 0;
    double LiqHeatInflow = 0;
    double GasHeatInflow = 0;
    double ExoStopTime = 0;
    double ExchangeStopTime = 0;
    double VaporHeat = 0;
    double TempExcess = 0;
};

struct TCalcResults {
    double EnergyPotential = 0;
    double ReducedMass = 0;
    double RelPotential = 0;
    int Category = 0;
};

constexpr double AtmPressure = 0.1;
constexpr double BaseTemperature = 293.0;

struct Model {
    TBlockParams BlockParams{};
    // Index 0 is unused so that slot numbers read as they do on screen (1..20).
    std::array<TUzelParams, MaxUzel + 1> UzelTable{};
    std::array<bool, MaxUzel + 1> UzelDefined{false, true};
    int CurUzel = 1;
    int UzelCount = 1;

    bool Modified = false;
    bool FileBound = false;
    bool QuitPending = false;
    bool SaveMode = false;

    TCalcResults CalcResults{};
    int ValCode = 0;

    // Not an input of the calculation; the New command clears it.
    BlockIdentity Identity{};
};

const TBlockParams& DefaultBlockParams();
const TUzelParams& DefaultUzelParams();

// The model part of the New command: defaults everywhere, slot 1 the only defined one, no
// identity.
void ResetToDefaults(Model& m);

}  // namespace gb
