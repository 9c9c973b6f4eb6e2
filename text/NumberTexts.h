#pragma once
// Every text the program makes of a number, one function per form, each named for where the
// form is read.

#include <string>

namespace gb {

// For machines (JSON, CSV, a block file written by a test): the shortest decimal text that
// reads back to the same double, point and "e" exponent.
std::string ShortestText(double v);

}  // namespace gb
