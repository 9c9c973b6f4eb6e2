/*
 * Lays out the 26 rows of the hazard calculation in the order of the Quantity enum, which is also
 * the order the steps store them, so QuantityRow can index the array by enum value; moving a row
 * out of that order would make a fault name the wrong step. A fault raised while a quantity is
 * being formed takes its step number from that quantity's row, so one step number can appear on
 * several rows: steps 9 and 10 each have three. Each row says where its value is kept: the first
 * 23 rows in a HazardQuantities member, the last three in a TCalcResults field. Each row also
 * lists the inputs its formula reads, built by the helpers below, and holds the UTF-8 texts for
 * the calculation note.
 */
#include "model/HazardSteps.h"

namespace gb {

namespace {

using K = QuantityInput::Kind;
// A general parameter of the block, named as in ParamTable; share stays false because the brace
// form leaves it at its default.
constexpr QuantityInput G(const char* n) {
    return {K::General, n};
}
// A parameter of the component being summed, named as in ParamTable. Every C input is marked as
// part of a share, even in per-component rows such as UzelGasSpeed, which have no block share to
// set it apart from.
constexpr QuantityInput C(const char* n) {
    return {K::Component, n, true};
}
// An earlier quantity of this table, read as the whole value that its step stored, outside any one
// component's share.
constexpr QuantityInput Q(const char* n) {
    return {K::Quantity, n};
}
// An earlier quantity read inside one component's share. FlashEnergy reads UzelLiqMass this way,
// because each component's share uses the UzelLiqMass stored for that component.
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
    {Quantity::EvapTime, "EvapTime", &HQ::EvapTime, nullptr, 1, false, {G("ContactTime")},
     "Время испарения", "τи", "с",
     "{ContactTime}"},
    {Quantity::BoilMargin, "BoilMargin", &HQ::BoilMargin, nullptr, 2, false,
     {G("BoilTemp"), G("Temperature")},
     "Разность температуры кипения и регламентированной температуры", "ΔTк", "К",
     "{BoilTemp} − {Temperature}"},
    {Quantity::ExpansionWork, "ExpansionWork", &HQ::ExpansionWork, nullptr, 3, false,
     {G("Pressure"), G("Adiabatic"), G("GasVolume")},
     "Работа адиабатического расширения ПГФ блока", "A", "МДж",
     "(1 − ({P0} / {Pressure})^(({Adiabatic} − 1) / {Adiabatic})) × ({Pressure} × {GasVolume}) / ({Adiabatic} − 1)"},
    {Quantity::ExpandedTemp, "ExpandedTemp", &HQ::ExpandedTemp, nullptr, 4, false,
     {G("Pressure"), G("Temperature"), G("Adiabatic")},
     "Температура ПГФ после расширения до атмосферного давления", "T1", "К",
     "({P0} / {Pressure})^(({Adiabatic} − 1) / {Adiabatic}) × {Temperature}"},
    {Quantity::ExpandedVolume, "ExpandedVolume", &HQ::ExpandedVolume, nullptr, 5, false,
     {Q("ExpandedTemp"), G("Pressure"), G("GasVolume"), G("Temperature")},
     "Объём ПГФ после расширения", "V1", "м3",
     "{q.ExpandedTemp} × {Pressure} × {GasVolume} / {P0} / {Temperature}"},
    {Quantity::ExpandedDensity, "ExpandedDensity", &HQ::ExpandedDensity, nullptr, 6, false,
     {G("Pressure"), G("Adiabatic"), G("GasDensity")},
     "Плотность ПГФ после расширения", "ρ1", "кг/м3",
     "({P0} / {Pressure})^(1 / {Adiabatic}) × {GasDensity}"},
    {Quantity::BlockGasMass, "BlockGasMass", &HQ::BlockGasMass, nullptr, 7, false,
     {Q("ExpandedVolume"), Q("ExpandedDensity")},
     "Масса ПГФ блока", "G1", "кг",
     "{q.ExpandedVolume} × {q.ExpandedDensity}"},
    {Quantity::BlockGasEnergy, "BlockGasEnergy", &HQ::BlockGasEnergy, nullptr, 8, false,
     {Q("BlockGasMass"), G("GasHeat"), Q("ExpansionWork")},
     "Энергия сгорания ПГФ блока и работы расширения", "E1", "кДж",
     "{q.BlockGasMass} × {GasHeat} + {q.ExpansionWork}"},
    {Quantity::UzelGasSpeed, "UzelGasSpeed", &HQ::UzelGasSpeed, nullptr, 9, true,
     {G("Pressure"), G("Adiabatic"), C("Pressure"), C("SpecVolume")},
     "Скорость истечения ПГФ компонента", "w_i", "10³ м/с",
     "√((1 − ({P0} / {Pressure})^(({Adiabatic} − 1) / {Adiabatic})) × ({c.Pressure} × {c.SpecVolume}) × 2 × {Adiabatic} / ({Adiabatic} − 1))"},
    {Quantity::UzelGasMass, "UzelGasMass", &HQ::UzelGasMass, nullptr, 9, true,
     {C("Density"), Q("UzelGasSpeed"), C("GasOutflowArea"), C("ShutoffTime")},
     "Масса ПГФ, поступившей из компонента", "Gг_i", "т",
     "{c.Density} × {q.UzelGasSpeed} × {c.GasOutflowArea} × {c.ShutoffTime}"},
    {Quantity::InflowGasEnergy, "InflowGasEnergy", &HQ::InflowGasEnergy, nullptr, 9, true,
     {Q("UzelGasMass"), C("Heat")},
     "Энергия сгорания ПГФ, поступившей из компонентов", "E2", "МДж",
     "Σ[{q.UzelGasMass} × {c.Heat}]"},
    {Quantity::UzelLiqSpeed, "UzelLiqSpeed", &HQ::UzelLiqSpeed, nullptr, 10, true,
     {G("LiqOutflowPressure"), C("LiqDensity"), G("FlowCoef")},
     "Скорость истечения ЖФ компонента", "u_i", "10³ м/с",
     "√(2 × {LiqOutflowPressure} / {c.LiqDensity}) × {FlowCoef}"},
    {Quantity::UzelLiqMass, "UzelLiqMass", &HQ::UzelLiqMass, nullptr, 10, true,
     {C("LiqDensity"), Q("UzelLiqSpeed"), C("LiqOutflowArea"), C("ShutoffTime")},
     "Масса ЖФ, поступившей из компонента", "Gж_i", "т",
     "{c.LiqDensity} × {q.UzelLiqSpeed} × {c.LiqOutflowArea} × {c.ShutoffTime}"},
    // The block's own share first (component 0), then one share per component.
    {Quantity::FlashEnergy, "FlashEnergy", &HQ::FlashEnergy, nullptr, 10, false,
     {G("LiqHeatCapacity"), Q("BoilMargin"), G("VaporHeat"), G("LiqMass"), G("GasHeat"),
      C("LiqHeatCapacity"), C("TempExcess"), C("VaporHeat"), S("UzelLiqMass"), C("Heat")},
     "Энергия сгорания паров, испарившихся из ЖФ блока и компонентов", "E3", "кДж",
     "(1 − exp(−{LiqHeatCapacity} × |{q.BoilMargin}| / {VaporHeat})) × ({LiqMass} × {GasHeat}) + Σ[(1 − exp(−{c.LiqHeatCapacity} × {c.TempExcess} / {c.VaporHeat})) × ({q.UzelLiqMass} × {c.Heat})]"},
    {Quantity::ExoEnergy, "ExoEnergy", &HQ::ExoEnergy, nullptr, 11, false,
     {C("GasHeatInflow"), C("ExoStopTime"), G("GasHeat"), G("VaporHeat")},
     "Энергия сгорания паров от теплоты экзотермических процессов", "E4", "кДж",
     "Σ[{c.GasHeatInflow} × {c.ExoStopTime}] × {GasHeat} / {VaporHeat}"},
    {Quantity::ExchangeEnergy, "ExchangeEnergy", &HQ::ExchangeEnergy, nullptr, 12, false,
     {C("LiqHeatInflow"), C("ExchangeStopTime"), G("GasHeat"), G("VaporHeat")},
     "Энергия сгорания паров от теплопритока внешних теплоносителей", "E5", "кДж",
     "Σ[{c.LiqHeatInflow} × {c.ExchangeStopTime}] × {GasHeat} / {VaporHeat}"},
    {Quantity::SatPressure, "SatPressure", &HQ::SatPressure, nullptr, 13, false,
     {G("BoilTemp"), Q("ExpandedTemp"), G("VaporHeat"), G("GasConstant")},
     "Давление насыщенного пара", "Pн", "МПа",
     "exp((1 / {BoilTemp} − 1 / {q.ExpandedTemp}) × {VaporHeat} / {GasConstant}) × {P0}"},
    {Quantity::EvapIntensity, "EvapIntensity", &HQ::EvapIntensity, nullptr, 14, false,
     {G("MolarMass"), Q("SatPressure"), G("Eta")},
     "Интенсивность испарения", "W", "кг/(м2·с)",
     "√({MolarMass}) × {q.SatPressure} × {Eta} × 10^(−6)"},
    {Quantity::AirEvapMass, "AirEvapMass", &HQ::AirEvapMass, nullptr, 15, false,
     {Q("EvapIntensity"), G("MirrorArea"), Q("EvapTime")},
     "Масса, испарившаяся с зеркала жидкости", "mи", "кг",
     "{q.EvapIntensity} × {MirrorArea} × {q.EvapTime}"},
    {Quantity::ThermalActivity, "ThermalActivity", &HQ::ThermalActivity, nullptr, 16, false,
     {G("SurfConductivity"), G("SurfDensity"), G("SurfHeatCapacity")},
     "Тепловая активность твёрдой поверхности", "ε", "√(Вт·кДж)/(м2·К)",
     "√({SurfConductivity} × {SurfDensity} × {SurfHeatCapacity})"},
    {Quantity::SurfEvapMass, "SurfEvapMass", &HQ::SurfEvapMass, nullptr, 17, false,
     {G("ContactTime"), G("BoilTemp"), Q("ThermalActivity"), G("ContactArea"), G("VaporHeat"),
      G("MirrorArea")},
     "Масса, испарившаяся за счёт теплоты поверхности пролива", "mп", "кг",
     "√({ContactTime}) × (|{BoilTemp} − {T0}| × 2 × {q.ThermalActivity} × {ContactArea} × {ContactArea}) / {VaporHeat} / √(3,1416) / {MirrorArea}"},
    {Quantity::SpillEvapMass, "SpillEvapMass", &HQ::SpillEvapMass, nullptr, 18, false,
     {Q("SurfEvapMass"), Q("AirEvapMass")},
     "Масса, испарившаяся из пролива", "mΣ", "кг",
     "{q.SurfEvapMass} + {q.AirEvapMass}"},
    {Quantity::SpillEnergy, "SpillEnergy", &HQ::SpillEnergy, nullptr, 19, false,
     {Q("SpillEvapMass"), G("GasHeat")},
     "Энергия сгорания паров, испарившихся из пролива", "E6", "кДж",
     "{q.SpillEvapMass} × {GasHeat}"},
    {Quantity::EnergyPotential, "EnergyPotential", nullptr, &CR::EnergyPotential, 20, false,
     {Q("BlockGasEnergy"), Q("InflowGasEnergy"), Q("FlashEnergy"), Q("ExoEnergy"),
      Q("ExchangeEnergy"), Q("SpillEnergy")},
     "Полный энергетический потенциал блока", "E", "кДж",
     "{q.BlockGasEnergy} + {q.InflowGasEnergy} + {q.FlashEnergy} + {q.ExoEnergy} + {q.ExchangeEnergy} + {q.SpillEnergy}"},
    {Quantity::ReducedMass, "ReducedMass", nullptr, &CR::ReducedMass, 21, false,
     {Q("EnergyPotential")},
     "Приведённая масса паров", "m", "кг",
     "{q.EnergyPotential} / 46000"},
    {Quantity::RelPotential, "RelPotential", nullptr, &CR::RelPotential, 22, false,
     {Q("EnergyPotential")},
     "Относительный энергетический потенциал", "Qв", "",
     "{q.EnergyPotential}^(1 / 3) / 16,534"},
}};
// clang-format on

double QuantityValue(const QuantityInfo& row, const HazardQuantities& q, const TCalcResults& r) {
    // Every row has exactly one of member and result set, so the choice is never empty. The
    // EvapTime row has a member and reads q.EvapTime. The RelPotential row has a null member and
    // reads r.RelPotential. For a per-component or summed quantity, this gives the value left
    // after the last listed component.
    return row.member ? q.*row.member : r.*row.result;
}

}  // namespace gb
