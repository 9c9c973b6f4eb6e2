#include "model/Substances.h"

#include <algorithm>

#include "messages/Messages.h"
#include "model/ParamTable.h"
#include "text/Cp1251.h"
#include "text/FloatFault.h"
#include "text/TextConv.h"

namespace gb {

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
    for (int i = 0; i < int(rows.size()); ++i)
        if (rows[i].fill == value) return i;
    return -1;
}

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

// One record of the file: its cells (UTF-8), where it starts, and its bytes.
struct Record {
    std::vector<std::string> cells;
    int line = 0;
    std::string_view raw;
    bool unclosed = false;
};

// Splits the text into records: cells separated by ',', a cell in double quotes may hold
// commas, line ends and doubled quotes. Blank lines are skipped.
std::vector<Record> splitRecords(std::string_view text) {
    std::vector<Record> records;
    size_t i = 0;
    int line = 1;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") i = 3;
    while (i < text.size()) {
        Record r;
        r.line = line;
        const size_t start = i;
        std::string cell;
        bool quoted = false;
        bool end = false;
        while (i < text.size() && !end) {
            const char c = text[i];
            if (quoted) {
                if (c == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        cell += '"';
                        ++i;
                    } else {
                        quoted = false;
                    }
                } else {
                    if (c == '\n') ++line;
                    cell += c;
                }
                ++i;
                continue;
            }
            switch (c) {
                case '"':
                    quoted = true;
                    break;
                case ',':
                    r.cells.push_back(std::move(cell));
                    cell.clear();
                    break;
                case '\n':
                    ++line;
                    end = true;
                    break;
                case '\r':
                    break;
                default:
                    cell += c;
            }
            ++i;
        }
        r.unclosed = quoted;
        size_t stop = i;
        if (end) --stop;
        while (stop > start && text[stop - 1] == '\r') --stop;
        r.raw = text.substr(start, stop - start);
        r.cells.push_back(std::move(cell));
        if (r.raw.empty()) continue;
        records.push_back(std::move(r));
    }
    return records;
}

bool needsQuotes(const std::string& cell) {
    return cell.find_first_of(",\"\r\n") != std::string::npos ||
           (!cell.empty() && (cell.front() == ' ' || cell.back() == ' '));
}

std::string quoted(const std::string& cell) {
    if (!needsQuotes(cell)) return cell;
    std::string out = "\"";
    for (char c : cell) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

}  // namespace

const std::vector<SubstanceFillInfo>& SubstanceFills() {
    static const std::vector<SubstanceFillInfo> fills = makeFills();
    return fills;
}

std::optional<double> SubstanceNumber(std::string_view text) {
    if (text.empty()) return std::nullopt;
    int code = 0;
    try {
        const double v = ValDS(text, code, nullptr);
        if (code == 0) return v;
    } catch (const FloatFault&) {
    }
    return std::nullopt;
}

std::optional<double> Substance::value(SubstanceColumn c) const {
    return SubstanceNumber(cell(c));
}

const std::string& Substance::name() const {
    return cell(C::NameRu).empty() ? cell(C::NameEn) : cell(C::NameRu);
}

SubstanceFile ParseSubstances(std::string_view utf8, bool user) {
    SubstanceFile file;
    std::vector<Record> records = splitRecords(utf8);
    if (records.empty()) {
        file.fault = substance_text::NoColumn(SubstanceColumns[0].name);
        return file;
    }
    // Where each column of the file goes; -1 for a column the library does not know.
    const Record& header = records.front();
    std::vector<int> target(header.cells.size(), -1);
    bool hasName = false;
    for (size_t k = 0; k < header.cells.size(); ++k)
        for (int c = 0; c < SubstanceColumnCount; ++c)
            if (header.cells[k] == SubstanceColumns[c].name) {
                target[k] = c;
                hasName |= c == static_cast<int>(C::NameRu) || c == static_cast<int>(C::NameEn);
            }
    if (!hasName) {
        file.fault = substance_text::NoColumn(SubstanceColumns[0].name);
        return file;
    }
    file.header = header.cells;
    for (size_t r = 1; r < records.size(); ++r) {
        const Record& rec = records[r];
        SubstanceRow row;
        row.line = rec.line;
        row.raw = std::string(rec.raw);
        if (!rec.unclosed) row.cells = rec.cells;
        if (rec.unclosed) {
            row.fault = substance_text::UnclosedQuote();
        } else if (rec.cells.size() != header.cells.size()) {
            row.fault = substance_text::WrongCellCount(static_cast<int>(header.cells.size()),
                                                       static_cast<int>(rec.cells.size()));
        } else {
            Substance s;
            s.user = user;
            s.line = rec.line;
            for (size_t k = 0; k < rec.cells.size() && row.fault.empty(); ++k) {
                if (target[k] < 0) continue;
                std::string cell = Utf8ToCp1251(rec.cells[k]);
                if (SubstanceColumns[target[k]].number && !cell.empty()) {
                    if (!SubstanceNumber(cell))
                        row.fault =
                            substance_text::NotANumber(SubstanceColumns[target[k]].name, cell);
                }
                s.cells[target[k]] = std::move(cell);
            }
            if (row.fault.empty() && s.name().empty()) row.fault = substance_text::NoName();
            if (row.fault.empty()) row.substance = std::move(s);
        }
        file.rows.push_back(std::move(row));
    }
    return file;
}

std::string SubstanceHeaderLine() {
    std::string line;
    for (const auto& c : SubstanceColumns) {
        if (!line.empty()) line += ',';
        line += c.name;
    }
    return line;
}

std::string SubstanceLine(const Substance& s) {
    std::string line;
    for (int c = 0; c < SubstanceColumnCount; ++c) {
        if (c) line += ',';
        line += quoted(Cp1251ToUtf8(s.cells[c]));
    }
    return line;
}

std::string SubstanceCell(const std::string& utf8) {
    return quoted(utf8);
}

std::string SubstanceLine(const Substance& s, const std::vector<std::string>& header,
                          const std::vector<std::string>& keep) {
    std::string line;
    for (size_t k = 0; k < header.size(); ++k) {
        const std::string kept = k < keep.size() ? keep[k] : std::string();
        std::string cell = kept;
        for (int c = 0; c < SubstanceColumnCount; ++c)
            if (header[k] == SubstanceColumns[c].name) {
                cell = Utf8ToCp1251(kept) == s.cells[c] ? kept : Cp1251ToUtf8(s.cells[c]);
                break;
            }
        if (k) line += ',';
        line += quoted(cell);
    }
    return line;
}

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
    for (const Substance& s : substances_) {
        // A byte no name holds between the parts, so that a query never matches across two.
        const char sep = '\x01';
        keys_.push_back(FoldForSearch(s.cell(C::NameRu) + sep + s.cell(C::NameEn) + sep +
                                      s.cell(C::Cas) + sep + s.cell(C::Formula)));
    }
}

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
