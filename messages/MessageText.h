#pragma once
// What the message files share: texts written in UTF-8 in the source and read in Windows-1251,
// and quotations cut where they would flood a message.

#include <string>

#include "text/Cp1251.h"

namespace gb::message_text {

inline std::string T(const char* utf8) {
    return Utf8ToCp1251(utf8);
}

// A name or word quoted in « », the quotation marks of every Russian text.
inline std::string Quoted(const std::string& cp1251) {
    return T("«") + cp1251 + T("»");
}

inline std::string Shortened(const std::string& text) {
    constexpr std::size_t Shown = 24;
    return text.size() > Shown ? text.substr(0, Shown) + "..." : text;
}

}  // namespace gb::message_text
