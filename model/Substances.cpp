/*
 * Describes the substance library's columns, maps each library value to the general and component
 * parameter rows it fills, reads cells as numbers and searches substances by a case-folded key.
 * SubstanceFills is built once from Values and the fill of ParamTable's rows. SubstanceIndex folds
 * each substance's names, CAS and formula once when constructed, so a search only folds the query
 * and scans the keys by substring. Search text is Windows-1251 throughout.
 */
#include "model/Substances.h"

#include <algorithm>

#include "model/ParamTable.h"
#include "text/FloatFault.h"
#include "text/TextConv.h"

namespace gb {

// The flag is true for the columns holding numbers and false for the names, CAS, formula, hf_phase
// and every src_ column.
const std::array<SubstanceColumnInfo, SubstanceColumnCount> SubstanceColumns = {{
    {"name_ru", false},
    {"name_en", false},
    {"cas", false},
    {"formula", false},
    {"molar_mass", true},
    {"src_molar_mass", false},
    {"boil_temp", true},
    {"src_boil_temp", false},
    {"heat_combustion_lower", true},
    {"hf_kJ_per_mol", true},
    {"hf_phase", false},
    {"src_hf", false},
    {"src_heat_combustion_lower", false},
    {"vap_heat", true},
    {"src_vap_heat", false},
    {"liq_heat_capacity", true},
    {"liq_heat_capacity_T_K", true},
    {"src_liq_heat_capacity", false},
    {"liq_density", true},
    {"liq_density_T_K", true},
    {"src_liq_density", false},
    {"gas_density_normal", true},
    {"src_gas_density_normal", false},
    {"adiabatic_index", true},
    {"cp_ideal_gas_298_J_molK", true},
    {"src_adiabatic_index", false},
    {"gas_constant", true},
    {"src_gas_constant", false},
}};

namespace {

using C = SubstanceColumn;

// The values a substance gives the fields, each with the column of its source and, for a
// liquid's value, of the temperature it applies to; in the order the panel lists them. Which
// field each fills is said by the fields' rows in ParamTable.
struct SubstanceValue {
    C value, source;
    std::optional<C> temperature;
};
// Only the liquid's heat capacity and density carry the column of the temperature they apply to.
constexpr SubstanceValue Values[] = {
    {C::HeatCombustionLower, C::SrcHeatCombustionLower, {}},
    {C::AdiabaticIndex, C::SrcAdiabaticIndex, {}},
    {C::GasDensityNormal, C::SrcGasDensityNormal, {}},
    {C::BoilTemp, C::SrcBoilTemp, {}},
    {C::LiqHeatCapacity, C::SrcLiqHeatCapacity, C::LiqHeatCapacityT},
    {C::LiqDensity, C::SrcLiqDensity, C::LiqDensityT},
    {C::VapHeat, C::SrcVapHeat, {}},
    {C::MolarMass, C::SrcMolarMass, {}},
    {C::GasConstant, C::SrcGasConstant, {}},
};

// The row of the table that the value fills, or -1.
template <class Table>
int filledBy(const Table& rows, C value) {
    // The first matching row wins; a row whose fill is empty never equals a value, so it is never
    // chosen.
    for (int i = 0; i < int(rows.size()); ++i)
        if (rows[i].fill == value) return i;
    return -1;
}

// Each value is looked up in both tables independently: a value may fill a general row, a
// component row, both or neither, and a missing side gets a null name and index -1.
std::vector<SubstanceFillInfo> makeFills() {
    std::vector<SubstanceFillInfo> fills;
    for (const SubstanceValue& v : Values) {
        const int g = filledBy(GeneralParams, v.value);
        const int c = filledBy(UzelParams, v.value);
        fills.push_back({v.value, v.source, v.temperature, g >= 0 ? GeneralParams[g].name : nullptr,
                         c >= 0 ? UzelParams[c].name : nullptr, g, c});
    }
    return fills;
}

}  // namespace

const std::vector<SubstanceFillInfo>& SubstanceFills() {
    // Built on the first call rather than at load, so it reads GeneralParams and UzelParams only
    // when asked; later calls return the same vector.
    static const std::vector<SubstanceFillInfo> fills = makeFills();
    return fills;
}

std::optional<double> SubstanceNumber(std::string_view text) {
    // Empty text is no value and never reaches ValDS.
    if (text.empty()) return std::nullopt;
    int code = 0;
    try {
        const double v = ValDS(text, code, nullptr);
        // Any nonzero code, or a FloatFault, makes the cell count as having no number.
        if (code == 0) return v;
    } catch (const FloatFault&) {
    }
    return std::nullopt;
}

std::optional<double> Substance::value(SubstanceColumn c) const {
    return SubstanceNumber(cell(c));
}

const std::string& Substance::name() const {
    // The English name stands in when the Russian cell is empty.
    return cell(C::NameRu).empty() ? cell(C::NameEn) : cell(C::NameRu);
}

// Lower-cases ASCII A..Z and Windows-1251 А..Я by adding 32 (0xC0 А becomes 0xE0 а), and maps Ё
// and ё both to е, so "Ёж" and "еж" match; other bytes stay, and the length never changes.
std::string FoldForSearch(std::string_view cp1251) {
    std::string out(cp1251);
    for (char& ch : out) {
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 'A' && b <= 'Z')
            ch = static_cast<char>(b + 32);
        else if (b >= 0xC0 && b <= 0xDF)  // А..Я
            ch = static_cast<char>(b + 32);
        else if (b == 0xA8 || b == 0xB8)  // Ё, ё
            ch = static_cast<char>(0xE5);
    }
    return out;
}

SubstanceIndex::SubstanceIndex(std::vector<Substance> substances)
    : substances_(std::move(substances)) {
    keys_.reserve(substances_.size());
    // keys_[i] is built from substances_[i], so an index that search returns names the substance
    // at that position.
    for (const Substance& s : substances_) {
        // A byte no name holds between the parts, so that a query never matches across two.
        const char sep = '\x01';
        keys_.push_back(FoldForSearch(s.cell(C::NameRu) + sep + s.cell(C::NameEn) + sep +
                                      s.cell(C::Cas) + sep + s.cell(C::Formula)));
    }
}

// Only spaces at the ends are trimmed: "  ETHANOL " searches for "ethanol" anywhere in a key. An
// empty or all-space query matches every substance, and indices come back ascending.
std::vector<int> SubstanceIndex::search(std::string_view query) const {
    std::string_view q = query;
    while (!q.empty() && q.front() == ' ') q.remove_prefix(1);
    while (!q.empty() && q.back() == ' ') q.remove_suffix(1);
    const std::string folded = FoldForSearch(q);
    std::vector<int> found;
    found.reserve(keys_.size());
    for (size_t i = 0; i < keys_.size(); ++i)
        if (folded.empty() || keys_[i].find(folded) != std::string::npos)
            found.push_back(static_cast<int>(i));
    return found;
}

}  // namespace gb
