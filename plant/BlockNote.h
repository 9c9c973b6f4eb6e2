#pragma once
// The calculation note of a block file as saved, with the remarks a file's result states for
// it: zmtcalc --note and the window's note of a saved block make it alike.

#include <chrono>
#include <string>

#include "model/ReportSettings.h"
#include "plant/ComputeFile.h"
#include "reports/ReportModel.h"

namespace gb {

// The note's document of a block file, with the malformed numbers, assumptions and reports the
// batch tool states for it; false when the file could not be read (r says why).
// The note describes the file as saved: its modification time is stated.
bool NoteOfFile(const std::string& blockFile, ReportModel& doc, FileResult& r,
                const ReportSettings& settings = {},
                std::chrono::system_clock::time_point made = std::chrono::system_clock::now());

}  // namespace gb
