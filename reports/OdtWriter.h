#pragma once
// The ODT writer: a ReportModel as an OpenDocument text file, written whole: named styles a word
// processor shows (the title, headings, body text, table heading and contents), the page of
// every report (Page.h) with its footer «Лист N из M», the name and the date, and the content
// set in those styles. Plain C++; the bytes are a ZIP archive with stored entries.

#include <string>

#include "reports/ReportModel.h"

namespace gb {

std::string OdtBytes(const ReportModel& doc);

}  // namespace gb
