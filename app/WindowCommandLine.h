#pragma once
// What gorbesil's own options ask for before any window is made: --help and --version print
// and end the program, so that they work without a display (and help2man can read them).

#include <string>
#include <vector>

namespace gb::app {

enum class WindowAction { Run, Help, Version };

// The first of --help (-h) or --version among the arguments (after the program's name), up to
// a "--" that ends the options; Run when there is neither.
WindowAction WindowActionOf(const std::vector<std::string>& args);

// The text of gorbesil --help, in the form of zmtcalc --help.
std::string WindowHelpText();

}  // namespace gb::app
