#pragma once
// The batch tool's output forms of a computed file: the result line, the diagnostics, JSON and
// CSV, and the words for a fault's place.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "plant/ComputeFile.h"
#include "text/NumberTexts.h"

namespace gb::batch {

// Output forms. HumanText is the result line of a computed file; Diagnostics are the lines
// for standard error: each report, each malformed number, and a fault with its place.
std::string HumanText(const FileResult& r);
std::string Diagnostics(const FileResult& r);
// Whether a file was read with malformed numbers or reports (a failure under --strict).
bool HasNotes(const FileResult& r);
std::string JsonLine(const FileResult& r);
// A JSON string of text (UTF-8); invalid UTF-8 is replaced rather than stopping the line.
std::string JsonString(const std::string& s);
// Members of a JSON object for other forms: "file" (and "fileBytes", the name's bytes in
// base64, when the name is not UTF-8), and the problems as JsonLine gives them: "warnings",
// "reports", "fault" (the reason of a file not read as well), "faultAt", "faultQuantity",
// "faultComponent", "faultInputs". Each starts with a comma but the first.
std::string FileJsonMembers(const std::string& file);
std::string ProblemJsonMembers(const FileResult& r);
std::string CsvHeader();
std::string CsvRow(const FileResult& r);

// The names and values of every intermediate quantity of the calculation, in the order of the
// steps.
std::vector<std::pair<const char*, double>> QuantityList(const HazardQuantities& q);

// Where the calculation faulted, in words: the quantity, its component, and the inputs its
// formula reads with their fields and captions (UTF-8); empty without a place.
std::string FaultPlaceText(const FileResult& r);

}  // namespace gb::batch
