#pragma once
// The substance library: rows of handbook values with their sources, read from files of
// comma-separated cells (UTF-8 on disk, Windows-1251 in memory), the fields each value fills,
// and the search the window and the batch tool share.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gb {

// The columns of a substance file, in the order the shipped file and the user's file have them.
enum class SubstanceColumn : int {
    NameRu,
    NameEn,
    Cas,
    Formula,
    MolarMass,
    SrcMolarMass,
    BoilTemp,
    SrcBoilTemp,
    HeatCombustionLower,
    HfKJPerMol,
    HfPhase,
    SrcHf,
    SrcHeatCombustionLower,
    VapHeat,
    SrcVapHeat,
    LiqHeatCapacity,
    LiqHeatCapacityT,
    SrcLiqHeatCapacity,
    LiqDensity,
    LiqDensityT,
    SrcLiqDensity,
    GasDensityNormal,
    SrcGasDensityNormal,
    AdiabaticIndex,
    CpIdealGas298,
    SrcAdiabaticIndex,
    GasConstant,
    SrcGasConstant,
    Count
};
constexpr int SubstanceColumnCount = static_cast<int>(SubstanceColumn::Count);

struct SubstanceColumnInfo {
    const char* name;  // the header of the column
    bool number;       // cells are numbers with a '.' decimal point, or empty
};
extern const std::array<SubstanceColumnInfo, SubstanceColumnCount> SubstanceColumns;

// Which field each value fills, as the rows of ParamTable say it: the parameter's name in the
// block (general pages) or in a component, nullptr where the page has no such field.
struct SubstanceFillInfo {
    SubstanceColumn value;
    SubstanceColumn source;
    std::optional<SubstanceColumn> temperature;  // the temperature a liquid value applies to
    const char* general;                         // member of TBlockParams
    const char* component;                       // member of TUzelParams
    int generalIndex;                            // index in GeneralParams, -1 for none
    int componentIndex;                          // index in UzelParams, -1 for none
};
const std::vector<SubstanceFillInfo>& SubstanceFills();

struct Substance {
    std::array<std::string, SubstanceColumnCount> cells;  // Windows-1251
    bool user = false;                                    // the user's own, not the handbook's
    int line = 0;                                         // first line of its row in its file

    const std::string& cell(SubstanceColumn c) const { return cells[static_cast<int>(c)]; }
    std::string& cell(SubstanceColumn c) { return cells[static_cast<int>(c)]; }
    // The number in a column; nothing for an empty cell (a gap, never a guess).
    std::optional<double> value(SubstanceColumn c) const;
    // The name to show: the Russian one, else the English one.
    const std::string& name() const;
};

// One row of a file as read: the substance, or why it could not be read. raw is the row's
// own bytes (without its line end), kept so that a row that cannot be read is written back
// untouched.
struct SubstanceRow {
    int line = 0;
    std::string raw;
    std::vector<std::string> cells;  // UTF-8, as split; empty for a row whose quote never closes
    std::optional<Substance> substance;
    std::string fault;  // Windows-1251, empty when read
};

struct SubstanceFile {
    std::string fault;  // the file as a whole cannot be read (no header, no name column)
    std::vector<std::string> header;  // the columns as the file names them, its own included
    std::vector<SubstanceRow> rows;
};

// A number as the fields take it ('.' decimals); nothing for a text that is not one or that
// exceeds the range of a double.
std::optional<double> SubstanceNumber(std::string_view text);

// Lower case in Windows-1251 with "ё" read as "е", so that a search ignores both.
std::string FoldForSearch(std::string_view cp1251);

// Substances with a search key prepared once, so that each key the user types costs one pass.
class SubstanceIndex {
  public:
    SubstanceIndex() = default;
    explicit SubstanceIndex(std::vector<Substance> substances);

    const std::vector<Substance>& substances() const { return substances_; }
    // The substances whose Russian or English name, CAS number or formula holds the query
    // (Windows-1251) anywhere, case and "ё" ignored; all of them for a blank query. Indices
    // in the library's order.
    std::vector<int> search(std::string_view query) const;

  private:
    std::vector<Substance> substances_;
    std::vector<std::string> keys_;
};

}  // namespace gb
