#pragma once
// A file name as plain lines and CSV show it.

#include <string>
#include <string_view>

namespace gb {

// Control characters as \n, \r, \t or \xHH and a backslash doubled, so that a name can neither
// break a line nor pass for another.
std::string EscapedName(std::string_view name);

}  // namespace gb
