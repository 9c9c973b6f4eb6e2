// A value in a list's unit reaches the block file's unit exactly, in decimal: the unit table
// with its gauge and absolute pressures, and the decimal arithmetic under it.

#include <gtest/gtest.h>

#include <string>

#include "model/ParamTable.h"
#include "model/Units.h"
#include "text/ExactDecimal.h"

namespace gb {
namespace {

std::string converted(const ParamRow& p, const std::string& unit, const std::string& value) {
    return ConvertValue(ReadUnit(p, unit), value).value_or("no number");
}

const ParamRow& general(const char* name) {
    return GeneralParams[std::size_t(GeneralParamIndex(name))];
}
const ParamRow& component(const char* name) {
    return UzelParams[std::size_t(ComponentParamIndex(name))];
}

TEST(Units, ConvertExactlyIntoTheBlockFilesUnits) {
    struct Case {
        const ParamRow& param;
        const char* unit;
        const char* value;
        const char* expected;
    } cases[] = {
        {general("Pressure"), "бар абс.", "1.5", "0.15"},
        {general("Pressure"), "бар изб.", "1.5", "0.25"},  // the atmosphere the method takes
        {general("Pressure"), "кПа абс", "101.325", "0.101325"},
        {general("Pressure"), "кгс/см² изб.", "10", "1.080665"},
        {general("Pressure"), "MPa (изб)", "0.5", "0.6"},
        {general("LiqOutflowPressure"), "кПа абс.", "250", "0.15"},  // held as gauge
        {general("LiqOutflowPressure"), "МПа изб.", "2", "2"},
        {component("Pressure"), "bar абс", "16", "1.6"},
        {general("Temperature"), "°C", "-40.5", "232.65"},
        {general("Temperature"), "°С", "20", "293.15"},  // a Cyrillic С
        {general("BoilTemp"), "K", "350", "350"},
        {component("TempExcess"), "°C", "15", "15"},  // a difference of temperatures
        {general("GasVolume"), "л", "1500", "1.5"},
        {general("GasVolume"), "м³", "2", "2"},
        {general("GasHeat"), "МДж/кг", "46.3", "46300"},
        {component("VaporHeat"), "ккал/кг", "100", "418.68"},
        {general("LiqMass"), "т", "0.001", "1"},
        {component("ShutoffTime"), "мин", "1e-1", "6"},
        {general("LiqHeatCapacity"), "кДж/(кг·К)", "2.1", "2.1"},
        {general("LiqHeatCapacity"), "Дж/(кг*К)", "2100", "2.1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(converted(c.param, c.unit, c.value), c.expected)
            << c.param.name << " in " << c.unit << ": " << c.value;
}

TEST(Units, APressureMustSayGaugeOrAbsoluteUnlessInTheFilesOwnUnit) {
    using V = UnitReading::Verdict;
    EXPECT_EQ(ReadUnit(general("Pressure"), "МПа").verdict, V::Own);
    EXPECT_EQ(ReadUnit(general("LiqOutflowPressure"), "мпа").verdict, V::Own);
    for (const char* unit : {"бар", "кПа", "кгс/см2", "bar"})
        EXPECT_EQ(ReadUnit(general("Pressure"), unit).verdict, V::NoGaugeOrAbsolute) << unit;
    // Units of another quantity, and a gauge said of what is no pressure.
    EXPECT_EQ(ReadUnit(general("Pressure"), "°C").verdict, V::Unknown);
    EXPECT_EQ(ReadUnit(general("GasVolume"), "кг").verdict, V::Unknown);
    EXPECT_EQ(ReadUnit(general("GasVolume"), "м3 изб.").verdict, V::Unknown);
    EXPECT_EQ(ReadUnit(general("Adiabatic"), "кг").verdict, V::Unknown);
    // The unit the caption names is the file's own too (the caption's "c" is a Latin letter).
    EXPECT_EQ(ReadUnit(general("ContactTime"), "c").verdict, V::Own);
}

TEST(ExactDecimal, ReadsAListsNumbersAndWritesPlainDigits) {
    struct Case {
        const char* text;
        const char* expected;  // null: not a number
    } cases[] = {
        {"0", "0"},       {"-0.0", "0"},      {"5.", "5"},          {".5", "0.5"},
        {"+1.50", "1.5"}, {"1e3", "1000"},    {"2.5E-3", "0.0025"}, {"-12.340", "-12.34"},
        {"", nullptr},    {".", nullptr},     {"1e", nullptr},      {"1.2.3", nullptr},
        {"1,5", nullptr}, {"1e999", nullptr}, {" 1", nullptr},      {"0x10", nullptr},
    };
    for (const Case& c : cases) {
        const auto d = ExactDecimal::Parse(c.text);
        if (!c.expected) {
            EXPECT_FALSE(d) << c.text;
            continue;
        }
        ASSERT_TRUE(d) << c.text;
        EXPECT_EQ(d->Text(), c.expected) << c.text;
    }
    const auto n = [](const char* t) { return *ExactDecimal::Parse(t); };
    EXPECT_EQ((n("0.1") + n("0.2")).Text(), "0.3");
    EXPECT_EQ((n("0.15") + n("-0.25")).Text(), "-0.1");
    EXPECT_EQ((n("-40.5") + n("273.15")).Text(), "232.65");
    EXPECT_EQ((n("123456789.123456789") * n("0.0980665")).Text(), "12106975.2105754751984685");
    EXPECT_EQ((n("-2") * n("-0.5")).Text(), "1");
}

}  // namespace
}  // namespace gb
