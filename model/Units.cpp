// The units a list's header may name, by the unit the block file holds (the registry's). A row:
// the file's unit, another unit of the same quantity, and the exact factor that takes a value
// in the other unit to the file's (a temperature in °C also an offset).
#include "model/Units.h"

#include <cstring>

#include "text/Cp1251.h"
#include "text/ExactDecimal.h"
#include "text/NumberTexts.h"

namespace gb {

namespace {

struct UnitRow {
    const char* fileUnit;
    const char* unit;
    const char* factor;
    const char* offset;
};

// Written as Normalized() leaves them: small letters, no blanks or dots, "3" and "2" for the
// superscripts, "*" for a product's dot, no parentheses.
constexpr UnitRow Rows[] = {
    {"мпа", "мпа", "1", "0"},
    {"мпа", "mpa", "1", "0"},
    {"мпа", "кпа", "0.001", "0"},
    {"мпа", "kpa", "0.001", "0"},
    {"мпа", "па", "0.000001", "0"},
    {"мпа", "pa", "0.000001", "0"},
    {"мпа", "бар", "0.1", "0"},
    {"мпа", "bar", "0.1", "0"},
    {"мпа", "кгс/см2", "0.0980665", "0"},
    {"мпа", "ат", "0.0980665", "0"},
    {"к", "k", "1", "0"},
    {"к", "°c", "1", "273.15"},
    {"к", "°с", "1", "273.15"},
    {"м3", "m3", "1", "0"},
    {"м3", "л", "0.001", "0"},
    {"м3", "дм3", "0.001", "0"},
    {"м3/кг", "m3/kg", "1", "0"},
    {"м3/кг", "л/кг", "0.001", "0"},
    {"м3/кг", "дм3/кг", "0.001", "0"},
    {"кдж/кг", "kj/kg", "1", "0"},
    {"кдж/кг", "мдж/кг", "1000", "0"},
    {"кдж/кг", "mj/kg", "1000", "0"},
    {"кдж/кг", "дж/кг", "0.001", "0"},
    {"кдж/кг", "ккал/кг", "4.1868", "0"},
    {"кг/м3", "kg/m3", "1", "0"},
    {"кг/м3", "г/л", "1", "0"},
    {"кг/м3", "г/см3", "1000", "0"},
    {"кг/м3", "кг/л", "1000", "0"},
    {"кг/м3", "т/м3", "1000", "0"},
    {"с", "c", "1", "0"},
    {"с", "s", "1", "0"},
    {"с", "сек", "1", "0"},
    {"с", "мс", "0.001", "0"},
    {"с", "мин", "60", "0"},
    {"с", "min", "60", "0"},
    {"с", "ч", "3600", "0"},
    {"с", "h", "3600", "0"},
    {"м2", "m2", "1", "0"},
    {"м2", "см2", "0.0001", "0"},
    {"м2", "мм2", "0.000001", "0"},
    {"кг", "kg", "1", "0"},
    {"кг", "т", "1000", "0"},
    {"кг", "t", "1000", "0"},
    {"кг", "г", "0.001", "0"},
    {"г/моль", "g/mol", "1", "0"},
    {"г/моль", "кг/кмоль", "1", "0"},
    {"кдж/кг*к", "kj/kg*k", "1", "0"},
    {"кдж/кг*к", "кдж/кг*°c", "1", "0"},
    {"кдж/кг*к", "кдж/кг*°с", "1", "0"},
    {"кдж/кг*к", "кдж/кг*с", "1", "0"},
    {"кдж/кг*к", "дж/кг*к", "0.001", "0"},
    {"квт", "kw", "1", "0"},
    {"квт", "вт", "0.001", "0"},
    {"квт", "w", "0.001", "0"},
    {"квт", "мвт", "1000", "0"},
    {"вт/м*к", "w/m*k", "1", "0"},
};

// The parameters held as a gauge pressure; every other pressure is absolute.
constexpr const char* GaugePressures[] = {"LiqOutflowPressure"};
// The parameters that are a difference of temperatures: a degree Celsius is a kelvin there.
constexpr const char* TemperatureDifferences[] = {"TempExcess"};

template <std::size_t N>
bool named(const char* const (&names)[N], const char* name) {
    for (const char* n : names)
        if (std::strcmp(n, name) == 0) return true;
    return false;
}

std::string normalized(std::string_view unitUtf8) {
    std::string s = FoldCaseUtf8(unitUtf8);
    const std::pair<std::string_view, std::string_view> replace[] = {
        {"³", "3"}, {"²", "2"}, {"·", "*"}, {"⋅", "*"}, {"∙", "*"}, {"×", "*"}, {"º", "°"}};
    for (const auto& [from, to] : replace)
        for (std::size_t at; (at = s.find(from)) != std::string::npos;)
            s.replace(at, from.size(), to);
    std::string out;
    for (char c : s)
        if (c != ' ' && c != '.' && c != '(' && c != ')' && c != '\t') out += c;
    return out;
}

bool endsWith(const std::string& s, std::string_view tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

std::optional<std::string> ConvertValue(const UnitReading& unit, const std::string& value) {
    const auto exact = ExactDecimal::Parse(value);
    if (!exact) return std::nullopt;
    if (unit.verdict != UnitReading::Verdict::Converted) return value;
    return (*exact * *ExactDecimal::Parse(unit.factor) + *ExactDecimal::Parse(unit.offset)).Text();
}

UnitReading ReadUnit(const ParamRow& param, std::string_view unitUtf8) {
    using V = UnitReading::Verdict;
    std::string unit = normalized(unitUtf8);
    const std::string fileUnit = normalized(param.unitUtf8);
    const std::string captionUnit = normalized(CaptionAndUnit(param.captionUtf8).second);
    if (!unit.empty() && (unit == fileUnit || unit == captionUnit)) return {};

    const bool pressure = fileUnit == "мпа";
    enum class Kind { None, Gauge, Absolute } said = Kind::None;
    if (pressure && endsWith(unit, "изб")) said = Kind::Gauge;
    if (pressure && endsWith(unit, "абс")) said = Kind::Absolute;
    if (said != Kind::None) unit.resize(unit.size() - std::strlen("изб"));

    const UnitRow* row = nullptr;
    for (const UnitRow& r : Rows)
        if (fileUnit == r.fileUnit && unit == r.unit) row = &r;
    if (!row) return {V::Unknown};
    UnitReading reading{V::Converted, row->factor, row->offset};
    if (pressure) {
        const Kind held = named(GaugePressures, param.name) ? Kind::Gauge : Kind::Absolute;
        // "МПа" alone is the file's own; any other unit must say which pressure it is.
        if (said == Kind::None)
            return std::string_view(row->factor) == "1" ? UnitReading{}
                                                        : UnitReading{V::NoGaugeOrAbsolute};
        const std::string atmosphere = StrSD(AtmPressure);
        if (said != held) reading.offset = said == Kind::Gauge ? atmosphere : "-" + atmosphere;
    } else if (named(TemperatureDifferences, param.name)) {
        reading.offset = "0";
    }
    if (reading.factor == "1" && reading.offset == "0") reading.verdict = V::Own;
    return reading;
}

}  // namespace gb
