#pragma once
// The formulas of the calculation as a reader checks them: in symbols, and with the block's
// numbers in place of the symbols. Both are made from the formula text of each quantity's row
// in HazardSteps.h, so that what a document shows is the formula the row names; the values put
// in come from the calculation's own stored values, never from a second evaluation. All texts
// are UTF-8.
//
// A formula text is literal text with references in braces: "{Pressure}" a general parameter,
// "{c.Heat}" a parameter of the component, "{q.ExpandedTemp}" a quantity stored earlier (of the
// same component when that quantity is one per component), "{P0}" and "{T0}" the atmospheric
// pressure and the base temperature. "Σ[...]" is a sum over the listed components of its term.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Hazard.h"
#include "model/HazardSteps.h"
#include "model/Model.h"
#include "text/NumberTexts.h"

namespace gb {

// The symbol of a general parameter and of a component's ("_i" for the component's number),
// by their rows in ParamTable.
const char* GeneralSymbol(int i);
const char* ComponentSymbol(int i);
// Their units as documents write them ("" for a number without a unit).
const char* GeneralUnit(int i);
const char* ComponentUnit(int i);

// A caption as documents write it: its numbers with the decimal comma (the items of a range
// parted by a semicolon, "[0,4; 0,8]") and single spaces.
std::string DocCaption(std::string_view caption);

// The values a formula reads. `stored` gives a quantity's value as the calculation stored it
// (for a quantity formed once per component, that component's), or nothing when it was not
// formed. `components` are the components the sums run over, in order.
struct FormulaValues {
    const Model* model = nullptr;
    std::function<std::optional<double>(Quantity, int component)> stored;
    std::vector<int> components;
};

// The values a pass stored, as FormulaValues::stored reads them: a quantity's last value (for
// one formed per component, that component's last). A sum over no component stores nothing and
// is 0 once a later quantity was stored.
class PassValues {
  public:
    explicit PassValues(const HazardTrace& trace) : trace_(trace) {}
    std::optional<double> operator()(Quantity q, int component) const;

  private:
    const HazardTrace& trace_;
};

// The formula in symbols; `component` (1..20) puts its number in a component's symbols in a
// formula formed once per component, 0 keeps "i".
std::string FormulaSymbols(const QuantityInfo& row, int component = 0);

// The formula with the numbers in place of the symbols: parameters as exactly as they are held,
// earlier quantities as NoteNumber shows them; negative numbers in parentheses, a sum
// as its terms in parentheses ("0" over no component). `component` as above. A value that was
// not formed shows as "?".
std::string FormulaSubstituted(const QuantityInfo& row, int component, const FormulaValues& v);

// Whether a quantity has a value of its own for each component (its symbol ends in "_i"), rather
// than being a sum over them.
bool OnePerComponent(const QuantityInfo& row);

// The symbol of a quantity, with a component's number in place of "i" when given.
std::string QuantitySymbol(const QuantityInfo& row, int component = 0);

}  // namespace gb
