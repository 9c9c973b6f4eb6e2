#pragma once
// The units a list may give a parameter in, and how each reaches the unit the block file holds
// the parameter in (the registry's unit, or the unit its caption names). A pressure in any
// unit but the file's own must say whether it is gauge or absolute («бар изб.», «кПа абс.»):
// the two differ by the atmosphere, and a guess would move the block's pressure by it.

#include <optional>
#include <string>
#include <string_view>

#include "model/ParamTable.h"

namespace gb {

struct UnitReading {
    enum class Verdict {
        Own,                // the file's own unit: the value as it stands
        Converted,          // value × factor + offset, in decimal
        NoGaugeOrAbsolute,  // a pressure unit without «изб.» or «абс.»
        Unknown,            // no unit this parameter is known in
    } verdict = Verdict::Own;
    std::string factor = "1";  // exact decimal texts
    std::string offset = "0";
};

// The unit as a header writes it (UTF-8: "бар изб.", "°C", "м³", "МДж/кг"), for a parameter.
// Letters' case, blanks, dots and superscript digits do not matter; Latin spellings (MPa, bar,
// K) are taken too.
UnitReading ReadUnit(const ParamRow& param, std::string_view unitUtf8);

// A value given in the unit read (a decimal with a point), in the block file's unit: the exact
// decimal text of value × factor + offset, or the value as it stands in the file's own unit;
// nothing for a value that is no decimal.
std::optional<std::string> ConvertValue(const UnitReading& unit, const std::string& value);

}  // namespace gb
