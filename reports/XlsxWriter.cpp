/*
 * Writes a report's Table blocks as an XLSX workbook through libxlsxwriter, which writes only to a
 * named file. XlsxBytes therefore creates a unique temporary file, has the library write there,
 * reads the bytes back, and a scope guard unlinks the file on every return. Each table becomes one
 * sheet, named by sheetName after the last heading seen before it (or the report's title) and
 * filled by writeSheet. Failures come back as UTF-8 message texts, and an empty string means the
 * bytes were made.
 */
#include "reports/XlsxWriter.h"

#include <unistd.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "messages/Messages.h"
#include "text/Cp1251.h"

namespace gb {

namespace {

// A sheet's name: at most 31 characters, none of []:*?/\, unique in the workbook.
std::string sheetName(const std::string& heading, int index, std::vector<std::string>& taken) {
    std::string name;
    std::size_t chars = 0;
    for (std::size_t i = 0; i < heading.size(); ++i) {
        const char c = heading[i];
        // Characters are counted by UTF-8 lead bytes, and the loop stops before the 29th, leaving
        // room for a " N" suffix within 31. Only ASCII bytes are replaced, so multi-byte letters
        // stay whole.
        const bool lead = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        if (lead && ++chars > 28) break;
        name += std::string("[]:*?/\\").find(c) == std::string::npos ? c : '_';
    }
    if (name.empty()) name = "Лист";
    // A repeated name gets the table's ordinal: a second table under the same heading as the first
    // is named "heading 2".
    if (std::find(taken.begin(), taken.end(), name) != taken.end())
        name += " " + std::to_string(index);
    taken.push_back(name);
    return name;
}

// A number's cell written as its text shows it where the table has no value for it.
void writeSheet(lxw_workbook* book, lxw_worksheet* sheet, const ReportTable& t) {
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    // Each column starts at 4 characters wide and grows to its longest text, counted in UTF-8
    // characters.
    std::vector<std::size_t> widths(t.header.size(), 4);
    for (std::size_t c = 0; c < t.header.size(); ++c) {
        worksheet_write_string(sheet, 0, lxw_col_t(c), t.header[c].c_str(), bold);
        widths[c] = std::max(widths[c], Utf8Length(t.header[c]));
    }
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
        const auto& row = t.rows[r];
        // A row's numbers are used only when its entry count equals its cell count; otherwise
        // every cell is written as a string.
        const bool numbers = r < t.numbers.size() && t.numbers[r].size() == row.size();
        for (std::size_t c = 0; c < row.size(); ++c) {
            const auto row1 = lxw_row_t(r + 1);
            if (numbers && t.numbers[r][c])
                worksheet_write_number(sheet, row1, lxw_col_t(c), *t.numbers[r][c], nullptr);
            else
                worksheet_write_string(sheet, row1, lxw_col_t(c), row[c].c_str(), nullptr);
            // A row wider than the header extends the widths with new columns starting at 4.
            if (c >= widths.size()) widths.resize(c + 1, 4);
            // A number shows at most about 12 characters in the General format.
            widths[c] = std::max(widths[c], numbers && t.numbers[r][c]
                                                ? std::min<std::size_t>(Utf8Length(row[c]), 12)
                                                : Utf8Length(row[c]));
        }
    }
    // A column is its longest text capped at 80, plus 2; a 100-character text gives 82.
    for (std::size_t c = 0; c < widths.size(); ++c)
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c),
                             double(std::min<std::size_t>(widths[c], 80) + 2), nullptr);
    worksheet_freeze_panes(sheet, 1, 0);
}

}  // namespace

std::string XlsxBytes(const ReportModel& report, std::string& bytes) {
    // The library writes a file by name: a file of its own in the temporary folder, read back
    // and removed.
    const char* tmp = std::getenv("TMPDIR");
    // TMPDIR is used unless it is unset or empty. mkstemp replaces the XXXXXX in place, and its
    // descriptor is closed because the library opens the file by name.
    std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/gorbesil-XXXXXX";
    const int fd = ::mkstemp(path.data());
    if (fd < 0) return SpreadsheetTempFileUtf8(ToUtf8(SystemErrorText(errno)));
    ::close(fd);
    // The guard is declared after path, so it is destroyed first and unlinks on every return
    // below, the error returns included.
    struct Remove {
        const std::string& path;
        ~Remove() { ::unlink(path.c_str()); }
    } remove{path};

    lxw_workbook* book = workbook_new(path.c_str());
    if (!book) return SpreadsheetNotMadeUtf8(lxw_strerror(LXW_ERROR_CREATING_XLSX_FILE));
    std::vector<std::string> taken;
    std::string heading;
    int index = 0;
    for (const ReportBlock& b : report.blocks) {
        // A heading with no texts leaves the previous heading in force.
        if (b.kind == ReportBlock::Kind::Heading && !b.texts.empty()) heading = b.texts.front();
        if (b.kind != ReportBlock::Kind::Table) continue;
        const std::string name =
            sheetName(heading.empty() ? report.title : heading, ++index, taken);
        lxw_worksheet* sheet = workbook_add_worksheet(book, name.c_str());
        // The workbook is closed before returning, and the guard then removes the file.
        if (!sheet) {
            workbook_close(book);
            return SpreadsheetNotMadeUtf8(lxw_strerror(LXW_ERROR_MEMORY_MALLOC_FAILED));
        }
        writeSheet(book, sheet, b.table);
    }
    if (const lxw_error e = workbook_close(book); e != LXW_NO_ERROR)
        return SpreadsheetNotMadeUtf8(lxw_strerror(e));
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    // bytes is assigned only after a successful read, so it is left unchanged on every failure.
    if (!in) return SpreadsheetNotReadBackUtf8();
    bytes = std::move(all).str();
    return {};
}

}  // namespace gb
