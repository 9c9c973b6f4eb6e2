#pragma once
// The values an input can take in a real block: its physical domain, held in its row of the
// parameter registry (ParamTable.h). The calculation does not consult it (a block outside it
// computes as it always did); the margins search stays inside it and the notes name every
// input that lies outside it.

#include <optional>
#include <string>

namespace gb {

struct DomainBound {
    double value;
    bool open;  // the bound itself is outside
};

struct ParamDomain {
    std::optional<DomainBound> lower, upper;
    const char* reasonUtf8;  // why: a few words for the field's tool tip
};

bool InsideDomain(const ParamDomain& d, double v);
// True when v lies on the inner side of the bound (or on it, when it is closed).
bool InsideBound(const DomainBound& b, bool lower, double v);

// "больше 0 и не больше 1", in UTF-8.
std::string ExpectedText(const ParamDomain& d);
// One bound as a relation: "> 1", "≥ 0", "≤ 1", in UTF-8.
std::string BoundText(const DomainBound& b, bool lower);

}  // namespace gb
