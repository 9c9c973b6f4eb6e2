#pragma once
// A DocModel as an OpenDocument text file, written whole: named styles a word processor shows
// (the title, headings, body text, table heading and contents), an A4 page style with the
// document's margins and a footer «Лист N из M» with the block's name and the date, and the
// content set in those styles. Plain C++; the bytes are a ZIP archive with stored entries.

#include <string>

#include "reports/DocModel.h"

namespace gb {

std::string OdtBytes(const DocModel& doc);

}  // namespace gb
