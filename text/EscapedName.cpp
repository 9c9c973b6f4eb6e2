/*
 * Escapes a name byte by byte: control bytes below 0x20, DEL and the backslash become backslash
 * sequences, and every other byte is copied unchanged.
 */
#include "text/EscapedName.h"

#include <algorithm>

namespace gb {

namespace {

bool NeedsEscape(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F || c == '\\';
}

}  // namespace

std::string EscapedName(std::string_view name) {
    // A name with nothing to escape is copied whole, skipping the byte-by-byte build.
    if (std::none_of(name.begin(), name.end(), NeedsEscape)) return std::string(name);
    std::string out;
    for (const char c : name) {
        if (!NeedsEscape(c)) {
            out += c;
            continue;
        }
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            // Other control bytes and DEL get two upper-case hex digits: 0x7F gives \x7F.
            default: {
                static constexpr char Hex[] = "0123456789ABCDEF";
                const auto u = static_cast<unsigned char>(c);
                out += "\\x";
                out += Hex[u >> 4];
                out += Hex[u & 15];
            }
        }
    }
    return out;
}

}  // namespace gb
