// The physical domain of every input. A bound is open where the calculation divides by the
// input or takes its logarithm there, or where the quantity cannot be zero in a real block;
// closed where zero simply means "none of it".
#include "model/ParamDomain.h"

#include "text/NumberTexts.h"

namespace gb {

namespace {

// A zero lower bound that excludes zero itself. For example, Pressure rejects 0 but accepts any
// value above it.
constexpr DomainBound Positive{0, true};
// A zero lower bound that admits zero. Inputs such as GasVolume or ContactTime accept 0 as a valid
// value.
constexpr DomainBound NonNegative{0, false};
// No bound on that side. Among these rows only FlowCoef has an upper bound; every other upper
// bound is None.
constexpr std::optional<DomainBound> None = std::nullopt;

}  // namespace

// clang-format off
const std::array<ParamDomain, GeneralParamCount> GeneralDomains = {{
    {"Pressure", Positive, None, "абсолютное давление положительно", "Давление в блоке, МПа"},
    {"GasVolume", NonNegative, None, "объём не бывает отрицательным", "Объём ПГФ в блоке, м3"},
    {"GasHeat", NonNegative, None, "теплота сгорания не бывает отрицательной", "Теплота сгорания ПГФ, кДж/кг"},
    {"Adiabatic", DomainBound{1, true}, None, "показатель адиабаты газа больше 1; при 1 расчёт делит на ноль", "Показатель адиабаты"},
    {"GasDensity", Positive, None, "плотность положительна", "Плотность ПГФ, кг/м3"},
    {"FlowCoef", Positive, DomainBound{1, false}, "коэффициент расхода лежит в (0, 1]", "Коэф. гидродинамики потока"},
    {"Temperature", Positive, None, "абсолютная температура положительна", "Температура, K"},
    {"BoilTemp", Positive, None, "абсолютная температура положительна", "Температура кипения, K"},
    {"SurfConductivity", Positive, None, "теплопроводность положительна", "Теплопроводность поверхности"},
    {"LiqHeatCapacity", Positive, None, "теплоёмкость положительна", "Теплоёмкость ЖФ, кДж/(кг·К)"},
    {"LiqMass", NonNegative, None, "масса не бывает отрицательной", "Масса ЖФ в блоке, кг"},
    {"VaporHeat", Positive, None, "теплота парообразования положительна; расчёт делит на неё", "Теплота парообразования, кДж/кг"},
    {"LiqOutflowPressure", NonNegative, None, "избыточное давление истечения не бывает отрицательным", "Давление истечения ЖФ, МПа"},
    {"ContactTime", NonNegative, None, "время не бывает отрицательным", "Время контакта, с"},
    {"SurfDensity", Positive, None, "плотность положительна", "Плотность поверхности, кг/м3"},
    {"SurfHeatCapacity", Positive, None, "теплоёмкость положительна", "Теплоёмкость поверхности"},
    {"ContactArea", NonNegative, None, "площадь не бывает отрицательной", "Площадь контакта, м2"},
    {"MirrorArea", Positive, None, "площадь зеркала положительна; расчёт делит на неё", "Площадь зеркала ЖФ, м2"},
    {"MolarMass", Positive, None, "молекулярная масса положительна", "Молекулярная масса, г/моль"},
    {"GasConstant", Positive, None, "газовая постоянная положительна; расчёт делит на неё", "Газовая постоянная ПГФ"},
    {"Eta", Positive, None, "коэффициент «этта» положителен", "Коэффициент «этта»"},
}};

// Component rows are in the same order as the members of TUzelParams, Heat through TempExcess, so
// row i describes member i.
const std::array<ParamDomain, UzelParamCount> UzelDomains = {{
    {"Heat", NonNegative, None, "теплота сгорания не бывает отрицательной", "Теплота сгорания ПГФ, кДж/кг"},
    {"Density", Positive, None, "плотность положительна", "Плотность ПГФ, кг/м3"},
    {"ShutoffTime", NonNegative, None, "время не бывает отрицательным", "Время до отключения, с"},
    {"Pressure", Positive, None, "абсолютное давление положительно", "Давление в компоненте, МПа"},
    {"SpecVolume", NonNegative, None, "объём не бывает отрицательным", "Объём ПГФ, м3"},
    {"GasOutflowArea", NonNegative, None, "площадь не бывает отрицательной", "Сечение истечения ПГФ, м2"},
    {"LiqOutflowArea", NonNegative, None, "площадь не бывает отрицательной", "Сечение истечения ЖФ, м2"},
    {"LiqHeatCapacity", Positive, None, "теплоёмкость положительна", "Теплоёмкость ЖФ, кДж/(кг·К)"},
    {"LiqDensity", Positive, None, "плотность положительна; расчёт делит на неё", "Плотность ЖФ, кг/м3"},
    {"LiqHeatInflow", NonNegative, None, "теплоприток не бывает отрицательным", "Теплоприток к ЖФ"},
    {"GasHeatInflow", NonNegative, None, "теплоприток не бывает отрицательным", "Теплоприток ГФ"},
    {"ExoStopTime", NonNegative, None, "время не бывает отрицательным", "Время экзотермии, с"},
    {"ExchangeStopTime", NonNegative, None, "время не бывает отрицательным", "Время теплообмена, с"},
    {"VaporHeat", Positive, None, "теплота парообразования положительна; расчёт делит на неё", "Теплота парообразования, кДж/кг"},
    {"TempExcess", NonNegative, None, "перегрев не бывает отрицательным", "Перегрев ЖФ, K"},
}};
// clang-format on

bool InsideBound(const DomainBound& b, bool lower, double v) {
    // An open lower bound excludes its own value. With Positive, v = 0 gives false and v = 0.001
    // gives true; NonNegative accepts 0.
    if (lower) return b.open ? v > b.value : v >= b.value;
    // An upper bound works the other way round. FlowCoef's closed bound at 1 accepts 1 and rejects
    // 1.0001.
    return b.open ? v < b.value : v <= b.value;
}

// A missing bound never rejects a value. A NaN fails every comparison, so it is rejected by any
// domain that has at least one bound. Under FlowCoef's (0, 1], 0.6 passes both checks and 0 fails
// the lower one.
bool InsideDomain(const ParamDomain& d, double v) {
    return (!d.lower || InsideBound(*d.lower, true, v)) &&
           (!d.upper || InsideBound(*d.upper, false, v));
}

namespace {

// Gives the same relation as BoundText, but written in words for the "expected" message.
std::string Words(const DomainBound& b, bool lower) {
    if (lower) return (b.open ? "больше " : "не меньше ") + BoundNumber(b.value);
    return (b.open ? "меньше " : "не больше ") + BoundNumber(b.value);
}

}  // namespace

std::string BoundText(const DomainBound& b, bool lower) {
    if (lower) return (b.open ? "> " : "≥ ") + BoundNumber(b.value);
    return (b.open ? "< " : "≤ ") + BoundNumber(b.value);
}

// Without a lower bound the string stays empty, so the upper phrase is not preceded by " и ". A
// domain with no bounds at all gives an empty string.
std::string ExpectedText(const ParamDomain& d) {
    std::string s;
    if (d.lower) s = Words(*d.lower, true);
    // The joining word is added only when a lower phrase is already there, which gives "lower и
    // upper" for a domain bounded on both sides.
    if (d.upper) s += (s.empty() ? "" : " и ") + Words(*d.upper, false);
    return s;
}

}  // namespace gb
