/*
 * Lists the substances of the shipped and user libraries that match a query, either as a table
 * with aligned columns or as one JSON object per line. ListSubstances loads both files, reports
 * their faults, searches with the query converted to Windows-1251, and passes the found indexes to
 * one of the two formatters. The table shows a fixed set of columns, and the JSON shows every
 * column.
 */
#include "batch/SubstanceList.h"

#include <nlohmann/json.hpp>

#include "batch/ResultForms.h"
#include "files/SubstanceFiles.h"
#include "messages/Messages.h"
#include "model/SubstanceTexts.h"
#include "text/Cp1251.h"
#include "text/EscapedName.h"

namespace gb::batch {

namespace {

using C = SubstanceColumn;

// The table's columns: what it is called, and the column of the file it shows.
struct TableColumn {
    const char* title;
    C column;
};
// The order here is the order of the table's columns and of its header.
const TableColumn TableColumns[] = {
    {"name_ru", C::NameRu},
    {"name_en", C::NameEn},
    {"cas", C::Cas},
    {"formula", C::Formula},
    {"molar_mass", C::MolarMass},
    {"boil_temp", C::BoilTemp},
    {"heat_combustion_lower", C::HeatCombustionLower},
    {"vap_heat", C::VapHeat},
    {"liq_heat_capacity", C::LiqHeatCapacity},
    {"liq_density", C::LiqDensity},
    {"gas_density_normal", C::GasDensityNormal},
    {"adiabatic_index", C::AdiabaticIndex},
    {"gas_constant", C::GasConstant},
};

}  // namespace

std::string SubstanceTable(const SubstanceIndex& index, const std::vector<int>& found) {
    std::vector<std::vector<std::string>> rows;
    // The header row goes in first, so the column widths also cover the titles.
    rows.emplace_back();
    for (const TableColumn& c : TableColumns) rows.back().push_back(c.title);
    for (int i : found) {
        const Substance& s = index.substances()[i];
        rows.emplace_back();
        for (const TableColumn& c : TableColumns) {
            std::string cell =
                s.cell(c.column).empty() ? "-" : EscapedName(Cp1251ToUtf8(s.cell(c.column)));
            // The user mark is appended before the widths are measured, so it counts toward the
            // width.
            if (c.column == C::NameRu && s.user)
                cell += " " + Cp1251ToUtf8(substance_text::UserMark());
            rows.back().push_back(std::move(cell));
        }
    }
    // Widths are counted in UTF-8 characters rather than bytes, so Cyrillic names align.
    std::vector<std::size_t> widths(std::size(TableColumns), 0);
    for (const auto& row : rows)
        for (std::size_t k = 0; k < row.size(); ++k)
            widths[k] = std::max(widths[k], Utf8Length(row[k]));
    std::string out;
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t k = 0; k < row.size(); ++k) {
            line += row[k];
            // Pads to the column's width plus two spaces. With width 7 and cell "cas" that is 6
            // spaces. The last column gets no padding, so lines have no trailing spaces.
            if (k + 1 < row.size()) line += std::string(widths[k] - Utf8Length(row[k]) + 2, ' ');
        }
        out += line + "\n";
    }
    return out;
}

std::string SubstanceJson(const SubstanceIndex& index, const std::vector<int>& found) {
    std::string out;
    for (int i : found) {
        const Substance& s = index.substances()[i];
        nlohmann::ordered_json j;
        for (int c = 0; c < SubstanceColumnCount; ++c) {
            const std::string& cell = s.cells[c];
            if (cell.empty())
                j[SubstanceColumns[c].name] = nullptr;
            else if (SubstanceColumns[c].number)
                j[SubstanceColumns[c].name] = *SubstanceNumber(cell);
            else
                j[SubstanceColumns[c].name] = Cp1251ToUtf8(cell);
        }
        j["user"] = s.user;
        // The replace handler keeps invalid UTF-8 from stopping the line.
        out += j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    }
    return out;
}

int ListSubstances(const std::string& query, bool json, Output& out, Output& err) {
    UserSubstances user(UserSubstanceFile());
    const std::string shipped = ShippedSubstanceFile();
    const SubstanceLibrary lib = LoadSubstanceLibrary(shipped, user);
    bool shippedRead = true;
    for (const std::string& fault : lib.faults) {
        err.write("zmtcalc: " + Cp1251ToUtf8(fault) + "\n");
        // The shipped file counts as unread when any fault text names it in Windows-1251.
        shippedRead &= fault.find(DiskNameToCp1251(shipped)) == std::string::npos;
    }
    const std::vector<int> found = lib.index.search(Utf8ToCp1251(query));
    out.write(json ? SubstanceJson(lib.index, found) : SubstanceTable(lib.index, found));
    // With an empty query, an empty result gets no message but still gives status 1.
    if (found.empty() && !query.empty())
        err.write("zmtcalc: " + Cp1251ToUtf8(substance_text::NoneFound(Utf8ToCp1251(query))) +
                  "\n");
    return found.empty() || !shippedRead ? 1 : 0;
}

}  // namespace gb::batch
