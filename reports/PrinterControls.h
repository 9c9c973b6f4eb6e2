#pragma once
// The printer's control sequences belong to its bytes only: on a page, on a terminal or in a
// text file a protocol line is read without them. Inline, so that both the raw printer's side
// and the typesetting side (a module of its own) take the one rule without linking each other.

#include <string>
#include <string_view>

namespace gb {

constexpr char PrinterEscape = '\x1b';

// A line (Windows-1251) without the printer's control bytes: ESC with the byte after it, and
// any other C0 control. A line that only switched the printer's pitch becomes empty.
inline std::string WithoutPrinterControls(std::string_view line) {
    std::string text;
    text.reserve(line.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        if (c == static_cast<unsigned char>(PrinterEscape)) {
            ++i;
            continue;
        }
        if (c >= 0x20) text += line[i];
    }
    return text;
}

}  // namespace gb
