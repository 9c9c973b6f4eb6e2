#pragma once
// The table window's list shows its lines whole: nothing elided or wrapped, every row as wide
// as the widest line, so that a line wider than the list scrolls sideways, by the scroll bar or
// by Left, Right, Home and End.

#include <string>
#include <vector>

#include "reports/ReportLines.h"

class QListWidget;

namespace gbui {

// A list made for the table's lines.
void PrepareTableList(QListWidget* list);

// Shows the lines (Windows-1251), or empties the rows when lines is empty; the list is left
// at its first line and column.
void ShowTableLines(QListWidget* list, const std::vector<std::string>& lines);

// Puts the table on the clipboard: as plain text its lines as shown; for a spreadsheet the
// rows' captions and values in two columns, as tab-separated text and as an HTML table.
void CopyTable(const std::vector<std::string>& lines, const std::vector<gb::TableRow>& rows);

// The clipboard's format of the tab-separated rows.
inline constexpr char TabSeparatedMime[] = "text/tab-separated-values";

}  // namespace gbui
