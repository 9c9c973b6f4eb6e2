#pragma once
// The files a zmtcalc run writes never stand where its inputs are: before anything is read or
// written, every output named is checked against the run's inputs and against the block files
// already on disk.

#include <string>

#include "batch/CommandLine.h"

namespace gb::batch {

// Why an output of the run may not be written (UTF-8, the output named), or "" when none is in
// the way: an output that is one of the inputs (the same file, whatever names or links lead to
// it), an existing block file, or the same file as another output.
std::string OutputOverInput(const Options& o);

}  // namespace gb::batch
