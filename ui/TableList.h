#pragma once
// The table window's list shows its lines whole: nothing elided or wrapped, every row as wide
// as the widest line, so that a line wider than the list scrolls sideways.

#include <string>
#include <vector>

class QListWidget;

namespace gbui {

// A list made for the table's lines.
void PrepareTableList(QListWidget* list);

// Shows the lines (Windows-1251), or empties the rows when lines is empty; the list is left
// at its first line and column.
void ShowTableLines(QListWidget* list, const std::vector<std::string>& lines);

// Puts the table on the clipboard as UTF-8 text.
void CopyTable(const std::vector<std::string>& lines);

}  // namespace gbui
