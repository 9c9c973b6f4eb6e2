#pragma once
// The texts of the information field besides the results (Windows-1251, CR LF breaks).

#include <string>

namespace gb {

const std::string& GeneralHelpText();
const std::string& ComponentHelpText();
const std::string& AuthorsText();
// In place of a result when a calculation over the fields shown was cut short by a fault.
const std::string& NoResultText();

}  // namespace gb
