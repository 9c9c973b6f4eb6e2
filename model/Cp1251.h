#pragma once
// Windows-1251 is the code page of every text the system holds; UTF-8 is what the source
// files, the terminal and Qt speak. These convert at those edges.

#include <string>
#include <string_view>

namespace gb {

// Characters with no Windows-1251 code become '?'.
std::string Utf8ToCp1251(std::string_view utf8);
std::string Cp1251ToUtf8(std::string_view cp1251);

}  // namespace gb
