#pragma once
// The values each input can take in a real block: its physical domain, one row per row of the
// parameter table and in the same order. The calculation does not consult it (a block outside
// it computes as it always did); the margins search stays inside it and the notes name every
// input that lies outside it.

#include <array>
#include <optional>
#include <string>

#include "model/Model.h"

namespace gb {

struct DomainBound {
    double value;
    bool open;  // the bound itself is outside
};

struct ParamDomain {
    const char* name;  // the member, as in the parameter table
    std::optional<DomainBound> lower, upper;
    const char* reasonUtf8;        // why: a few words for the field's tool tip
    const char* shortCaptionUtf8;  // caption and unit, short enough for a table column
};

extern const std::array<ParamDomain, GeneralParamCount> GeneralDomains;
extern const std::array<ParamDomain, UzelParamCount> UzelDomains;

bool InsideDomain(const ParamDomain& d, double v);
// True when v lies on the inner side of the bound (or on it, when it is closed).
bool InsideBound(const DomainBound& b, bool lower, double v);

// "больше 0 и не больше 1", in UTF-8.
std::string ExpectedText(const ParamDomain& d);
// One bound as a relation: "> 1", "≥ 0", "≤ 1", in UTF-8.
std::string BoundText(const DomainBound& b, bool lower);

}  // namespace gb
