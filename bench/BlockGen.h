#pragma once
// Generated block files for the batch benchmarks: written byte by byte in the block file's
// format (code page 866 lines with CR LF), so that the reader meets what a plant's folder
// holds: 1 to 20 components with gaps in their numbers, and now and then a malformed number
// ("1,0635", "15x00") or an empty line.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/Model.h"
#include "model/ParamTable.h"
#include "text/NumberTexts.h"

namespace gb::bench {

// A small fixed generator, so that every run writes the same files.
class Lcg {
  public:
    explicit Lcg(std::uint64_t seed) : s_(seed * 6364136223846793005ULL + 1442695040888963407ULL) {}
    std::uint32_t next() {
        s_ = s_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>(s_ >> 33);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }

  private:
    std::uint64_t s_;
};

// A value near the default, as a field shows it; unless wellFormed, sometimes a malformed text
// instead.
inline std::string valueText(Lcg& g, double defaultValue, bool wellFormed = false) {
    switch (wellFormed ? 59 : g.below(60)) {
        case 0:
            return "1,0635";  // a decimal comma: read as 1
        case 1:
            return "15x00";
        case 2:
            return "";
        default:
            break;
    }
    const double scale = 0.5 + g.below(1000) / 1000.0;
    return StrSD(defaultValue * scale);
}

// The bytes of block file number i; wellFormed: every value a number; of `components`
// components (0: 1 to 20 of them).
inline std::string blockBytes(int i, bool wellFormed = false, int components = 0) {
    Lcg g(static_cast<std::uint64_t>(i));
    std::string out = "ZMT\r\n";
    const auto line = [&](const std::string& s) { out += s + "\r\n"; };
    for (const auto& p : GeneralParams) line(valueText(g, p.defaultValue, wellFormed));
    const int count = components ? components : 1 + g.below(MaxUzel);
    // count components among 1..20, in order, leaving gaps
    int n = 0;
    for (int k = 0; k < count; ++k) {
        const int room = MaxUzel - n - (count - k);
        n += 1 + (room > 0 ? g.below(room / (count - k) + 1) : 0);
        line(IntToStr(n));
        for (const auto& p : UzelParams) line(valueText(g, p.defaultValue, wellFormed));
    }
    line("0");
    return out;
}

// Writes count block files into dir (made when missing) and returns their names in order.
inline std::vector<std::string> writeBlocks(const std::filesystem::path& dir, int count,
                                            int components = 0) {
    std::filesystem::create_directories(dir);
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const auto name = (dir / ("block" + std::to_string(i) + ".zmt")).string();
        std::ofstream(name, std::ios::binary) << blockBytes(i, false, components);
        names.push_back(name);
    }
    return names;
}

}  // namespace gb::bench
