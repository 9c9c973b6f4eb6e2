#pragma once
// The margins mode of the batch tool: a block file read as the other modes read it, the
// margins of every input, and their plain and JSON forms.

#include <string>
#include <vector>

#include "model/Margins.h"
#include "plant/ComputeFile.h"

namespace gb::batch {

struct FileMargins {
    FileResult result;
    std::vector<InputMargin> margins;  // empty unless the file was computed
};

// The value the program holds after `value` is written as its shortest text into the line of
// `in` and the file is read back: the reader's parse, and for the current component the
// texts its fields show, which keep ten decimals.
double StoredValue(const Model& m, InputRef in, double value);

// threads: 0 takes every core.
FileMargins MarginsOfFile(const std::string& path, unsigned threads = 0);

// The input's member name and its caption in UTF-8.
std::string InputName(InputRef in);
std::string InputCaption(InputRef in);

// Plain: the file's usual lines, then the table, nearest change first: each side's nearest
// change at 6 significant digits, its distance in per cent and the category it gives.
std::string MarginsText(const FileMargins& f);
// One JSON object, inputs in the canonical order, with the exact neighbouring pair, the
// signed relative distance and the domain's bound of each side.
std::string MarginsJson(const FileMargins& f);

class Output;

// The whole mode over a list of files: results on out, what the reading said on err; returns
// the exit status (strict: a malformed number or a report fails its file). threads: 0 takes
// every core.
int RunMargins(const std::vector<std::string>& files, bool json, bool strict, unsigned threads,
               Output& out, Output& err);

}  // namespace gb::batch
