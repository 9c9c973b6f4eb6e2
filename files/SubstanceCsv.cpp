/*
 * Turns substance CSV text into rows and substances, and writes substances back as CSV lines.
 * ParseSubstances splits the text with SplitCsvRecords and maps each header cell to a library
 * column by exact name. It checks every later record and keeps its line and raw text even when the
 * record fails, so a rewrite can pass unreadable rows through. Cells read into a substance are
 * held in the code page through Utf8ToCp1251, and written ones go back through Cp1251ToUtf8 and
 * CsvField. One SubstanceLine writes every library column in library order; the other follows a
 * file's own header and keeps the cells of unknown columns.
 */
#include "files/SubstanceCsv.h"

#include "files/Csv.h"
#include "messages/Messages.h"
#include "text/Cp1251.h"

namespace gb {

namespace {

using C = SubstanceColumn;

}  // namespace

SubstanceFile ParseSubstances(std::string_view utf8, bool user) {
    SubstanceFile file;
    std::vector<CsvRecord> records = SplitCsvRecords(utf8);
    // Text with no records gets the same fault as a header without a name column, and no rows.
    if (records.empty()) {
        file.fault = substance_text::NoColumn(SubstanceColumns[0].name);
        return file;
    }
    // Where each column of the file goes; -1 for a column the library does not know.
    const CsvRecord& header = records.front();
    std::vector<int> target(header.cells.size(), -1);
    bool hasName = false;
    // A header that names the same column twice maps both positions to it; when a row is read the
    // later cell wins, because cells are stored in header order.
    for (size_t k = 0; k < header.cells.size(); ++k)
        for (int c = 0; c < SubstanceColumnCount; ++c)
            if (header.cells[k] == SubstanceColumns[c].name) {
                target[k] = c;
                hasName |= c == static_cast<int>(C::NameRu) || c == static_cast<int>(C::NameEn);
            }
    // At least one of NameRu or NameEn must be present, otherwise the whole file is refused and no
    // row is read.
    if (!hasName) {
        file.fault = substance_text::NoColumn(SubstanceColumns[0].name);
        return file;
    }
    file.header = header.cells;
    for (size_t r = 1; r < records.size(); ++r) {
        const CsvRecord& rec = records[r];
        SubstanceRow row;
        row.line = rec.line;
        row.raw = std::string(rec.raw);
        // An unclosed record keeps only its raw text, since its cells run to the end of the file.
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
            // Reading stops at the first refused number; an empty cell in a numeric column is
            // accepted and stays empty.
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
            // Only a row with no fault gets a substance, so a missing substance marks a row that
            // could not be read.
            if (row.fault.empty()) row.substance = std::move(s);
        }
        file.rows.push_back(std::move(row));
    }
    return file;
}

// Names are joined by commas as they are, without CsvField.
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
        line += CsvField(Cp1251ToUtf8(s.cells[c]));
    }
    return line;
}

std::string SubstanceCell(const std::string& utf8) {
    return CsvField(utf8);
}

std::string SubstanceLine(const Substance& s, const std::vector<std::string>& header,
                          const std::vector<std::string>& keep) {
    std::string line;
    for (size_t k = 0; k < header.size(); ++k) {
        // A keep shorter than the header, such as the empty one for a new row, gives empty cells
        // for the columns it lacks.
        const std::string kept = k < keep.size() ? keep[k] : std::string();
        std::string cell = kept;
        for (int c = 0; c < SubstanceColumnCount; ++c)
            if (header[k] == SubstanceColumns[c].name) {
                // The kept text is written when it converts to exactly the substance's code-page
                // cell, so its own characters survive; otherwise the cell is converted back from
                // the code page.
                cell = Utf8ToCp1251(kept) == s.cells[c] ? kept : Cp1251ToUtf8(s.cells[c]);
                break;
            }
        if (k) line += ',';
        line += CsvField(cell);
    }
    return line;
}

}  // namespace gb
