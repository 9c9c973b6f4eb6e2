#pragma once
// The lines of the data-and-results table and of the printed protocol. Both list the same
// things in the same layout: the heading, the general parameters page by page, each defined
// component, and the results. Lines are Windows-1251 texts.
//
// Building the lines is a command of its own: it runs the Done command first (a FloatFault
// leaves by exception before anything is listed), then shows each defined component slot in
// the component fields in turn to read its texts, and finally shows the current slot again.
// Loading a slot whose texts differ from those on screen marks the document modified.

#include <string>
#include <vector>

#include "document/Document.h"

namespace gb {

// Lines in the table window: always exactly TableLineCount, unused ones empty.
constexpr int TableLineCount = 379;
std::vector<std::string> TableLines(Document& doc);

// The table as one UTF-8 text for the clipboard: its lines up to the last one that holds
// anything, joined with "\n".
std::string TableClipboardText(const std::vector<std::string>& lines);

// A line of the table in the two columns a spreadsheet takes: a parameter's or result's caption
// and its value; a heading or a blank line has no value.
struct TableRow {
    std::string caption, value;
};

// The table's lines (as TableLines) and, one for each line built, its rows.
struct Table {
    std::vector<std::string> lines;
    std::vector<TableRow> rows;
};
Table MakeTable(Document& doc);

// The rows as UTF-8 text a spreadsheet pastes into two columns: caption, a tab and the value,
// one row a line; tabs and line breaks inside a cell become blanks.
std::string TableTabText(const std::vector<TableRow>& rows);
// The same rows as a two-column HTML table (UTF-8), the form spreadsheets prefer to paste.
std::string TableHtml(const std::vector<TableRow>& rows);

// Lines of the printed protocol: 41 + 17 per listed component. The third is the printer
// control line ESC "M".
std::vector<std::string> ProtocolLines(Document& doc);

}  // namespace gb
