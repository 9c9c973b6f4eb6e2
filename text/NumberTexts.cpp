#include "text/NumberTexts.h"

#include <charconv>

namespace gb {

std::string ShortestText(double v) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

}  // namespace gb
