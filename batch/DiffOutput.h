#pragma once
// zmtcalc --diff: what changed between two block files, as a plain table or one JSON object.

#include <string>

#include "batch/Output.h"

namespace gb::batch {

// Compares the block files a and b and writes the comparison to out, what reading them said to
// err. Returns 0 when their inputs are the same, 1 when they differ, 2 when a file could not be
// read as a block file.
int RunDiff(const std::string& a, const std::string& b, bool json, Output& out, Output& err);

}  // namespace gb::batch
