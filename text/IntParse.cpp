/*
 * Parses a 32-bit integer digit by digit in 64 bits, stopping at the first character that is no
 * digit of the base or that pushes the magnitude past the sign's limit.
 */
#include "text/IntParse.h"

#include <cstdint>

namespace gb {

std::optional<int> ParseInt32(std::string_view text, int& valCode) {
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && text[i] == ' ') ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    bool hex = false;
    if (i < n && text[i] == '$') {
        hex = true;
        ++i;
    }
    const int base = hex ? 16 : 10;
    // The magnitude may reach 2^31 for a negative number.
    const std::uint64_t limit = negative ? 0x80000000ULL : 0x7FFFFFFFULL;
    std::uint64_t value = 0;
    size_t digits = 0;
    for (; i < n; ++i, ++digits) {
        char c = text[i];
        int d = c >= '0' && c <= '9'          ? c - '0'
                : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                              : -1;
        if (d < 0) break;
        value = value * base + d;
        // The break leaves i on the digit that overflowed, so "2147483648" reports position 10.
        if (value > limit) break;
    }
    // No digit at all, as in "-" or "$", fails at the position just after the sign or "$".
    if (digits == 0 || i < n) {
        valCode = static_cast<int>(i) + 1;
        return std::nullopt;
    }
    valCode = 0;
    return static_cast<int>(negative ? -static_cast<std::int64_t>(value)
                                     : static_cast<std::int64_t>(value));
}

}  // namespace gb
