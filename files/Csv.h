#pragma once
// The one way CSV is written: zmtcalc --csv, the register's CSV, the user's substance file and
// the equipment list. A field is written as it is unless it holds a comma, a double quote or a
// line end, or begins or ends with a blank (which a spreadsheet would trim): then it is put in
// double quotes, its own quotes doubled.
//
// And the one way it is read: records of cells between separators, a cell in double quotes
// holding separators, line ends and doubled quotes.

#include <string>
#include <string_view>
#include <vector>

namespace gb {

void AppendCsvField(std::string& out, std::string_view field);
std::string CsvField(std::string_view field);

// One record read: its cells, the line it starts on (1-based), its bytes without the line end,
// and whether a quote was left open at the end of the text.
struct CsvRecord {
    std::vector<std::string> cells;
    int line = 0;
    std::string_view raw;
    bool unclosed = false;
};

// The records of a text, cells separated by `separator`; a UTF-8 byte order mark at the start
// is skipped, blank lines are not records.
std::vector<CsvRecord> SplitCsvRecords(std::string_view text, char separator = ',');

}  // namespace gb
