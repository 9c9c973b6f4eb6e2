#pragma once
// The explosion-hazard calculation: energy potential, reduced mass, relative energy potential
// and category of a technological block.

#include <string>
#include <vector>

#include "model/Model.h"

namespace gb {

// Every intermediate quantity of one pass, for inspection and the batch tool's report.
struct HazardQuantities {
    double EvapTime = 0, BoilMargin = 0, ExpansionWork = 0, ExpandedTemp = 0, ExpandedVolume = 0,
           ExpandedDensity = 0, BlockGasMass = 0, BlockGasEnergy = 0, UzelGasSpeed = 0,
           UzelGasMass = 0, InflowGasEnergy = 0, UzelLiqSpeed = 0, UzelLiqMass = 0, FlashEnergy = 0,
           ExoEnergy = 0, ExchangeEnergy = 0, SatPressure = 0, EvapIntensity = 0, AirEvapMass = 0,
           ThermalActivity = 0, SurfEvapMass = 0, SpillEvapMass = 0, SpillEnergy = 0;
};

// A value as a step stored it: the quantity (its row in HazardSteps.h), the component whose
// share was being formed (1..20, or 0 outside a sum over them) and the double stored. A sum
// stores once per component; its last value is the quantity's.
struct StoredValue {
    int quantity;
    int component;
    double value;
};
using HazardTrace = std::vector<StoredValue>;

// Computes m.CalcResults from the model and returns the result text (Windows-1251, CR LF
// line breaks, numbers with the given decimal separator). A floating-point fault throws
// FloatFault at the step where it occurs; results stored by earlier steps keep their new
// values. When q is given, the quantities are written there as the steps store them; when trace
// is given, every stored value is added to it in the order stored, so that a document can show
// each component's share and how far a faulting pass came.
std::string ComputeHazard(Model& m, char decimalSeparator = '.', HazardQuantities* q = nullptr,
                          HazardTrace* trace = nullptr);

// The explosion-hazard category 1, 2 or 3 of a pair of results. Each rates the block by itself
// (RelPotential: 1 from 37 up, 2 above 27, 3 at 27 and below; ReducedMass: 1 from 5000 up,
// 2 above 2000, 3 at 2000 and below) and the more severe rating, the smaller number, wins.
int HazardCategory(double relPotential, double reducedMass);

// base raised to exponent in extended precision, by four cases in this order: a zero exponent
// gives 1; a zero base with a positive exponent gives 0; an integral exponent up to 2^31 - 1 in
// size multiplies by repeated squaring (the reciprocal of that for a negative one); any other
// exponent gives exp(exponent * ln(base)), so that a zero or negative base faults there.
// Throws FloatFault (with the given step) on a fault.
long double Power(long double base, long double exponent, int step);

}  // namespace gb
