#include "files/BlockTexts.h"

#include <fcntl.h>

#include <cmath>

#include "files/BlockLines.h"
#include "platform/SystemIo.h"
#include "text/FloatFault.h"
#include "text/TextConv.h"

namespace gb {

namespace {

// A group's number as the reader takes it: the whole part of the line's value; 0 for a text
// beyond any number, which ends the list like the end line.
int GroupNumber(const std::string& line) {
    int code = 0;
    try {
        const double whole = std::trunc(ValDS(line, code, {}));
        return whole >= 1 && whole <= MaxUzel ? static_cast<int>(whole) : 0;
    } catch (const FloatFault&) {
        return 0;
    }
}

}  // namespace

BlockTexts ReadBlockTexts(const std::string& path) {
    BlockTexts out;
    Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) return out;
    LineReader in(fd.get());
    if (in.LodStr(3) != std::optional<std::string>("ZMT")) return out;
    std::string line;
    for (std::string& text : out.general)
        if (!in.LodStr(line))
            return out;
        else
            text = line;
    while (in.LodStr(line)) {
        const int n = GroupNumber(line);
        if (n == 0) break;
        std::array<std::string, UzelParamCount> group;
        for (std::string& text : group)
            if (!in.LodStr(line))
                return out;
            else
                text = line;
        out.components[n] = std::move(group);
    }
    return out;
}

}  // namespace gb
