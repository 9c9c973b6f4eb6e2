#pragma once
// The one way CSV is written: zmtcalc --csv, the register's CSV and the user's substance file.
// A field is written as it is unless it holds a comma, a double quote or a line end, or begins
// or ends with a blank (which a spreadsheet would trim): then it is put in double quotes, its
// own quotes doubled.

#include <string>
#include <string_view>

namespace gb {

void AppendCsvField(std::string& out, std::string_view field);
std::string CsvField(std::string_view field);

}  // namespace gb
