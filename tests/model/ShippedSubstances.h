#pragma once
// The substance library as shipped (data/substances.csv), read once; for tests of targets that
// define GB_SOURCE_DATA.

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "files/SubstanceCsv.h"
#include "model/Substances.h"

namespace gb::test {

inline const std::vector<Substance>& ShippedSubstances() {
    static const std::vector<Substance> all = [] {
        std::ifstream in(GB_SOURCE_DATA "/substances.csv", std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        std::vector<Substance> out;
        for (auto& row : ParseSubstances(s.str(), false).rows) out.push_back(*row.substance);
        return out;
    }();
    return all;
}

// The shipped substance with this English name.
inline const Substance& ShippedSubstance(const char* english) {
    for (const Substance& s : ShippedSubstances())
        if (s.cell(SubstanceColumn::NameEn) == english) return s;
    throw std::runtime_error(english);
}

}  // namespace gb::test
