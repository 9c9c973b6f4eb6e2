#pragma once
// The integer conversion of the component-number field: leading blanks, one optional sign,
// "$" for hexadecimal digits, otherwise decimal; nothing may follow.

#include <optional>
#include <string_view>

namespace gb {

// The value, or nothing when the text is no whole 32-bit integer. valCode gets 0 or the
// 1-based position of the first character that could not be taken.
std::optional<int> ParseInt32(std::string_view text, int& valCode);

}  // namespace gb
