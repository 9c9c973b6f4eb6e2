#pragma once
// A report's tables as a spreadsheet (XLSX, through libxlsxwriter): one sheet per table, named
// by the heading before it, a header row in bold that stays in view, each column as wide as its
// longest text, numbers as numbers where the table has them.

#include <string>

#include "reports/ReportModel.h"

namespace gb {

// The bytes of the workbook in `bytes`; returns "" or why it could not be made (UTF-8).
std::string XlsxBytes(const ReportModel& report, std::string& bytes);

}  // namespace gb
