// A domain's bounds and their texts; each input's domain is in its row of ParamTable.cpp.
#include "model/ParamDomain.h"

#include "text/NumberTexts.h"

namespace gb {

bool InsideBound(const DomainBound& b, bool lower, double v) {
    if (lower) return b.open ? v > b.value : v >= b.value;
    return b.open ? v < b.value : v <= b.value;
}

bool InsideDomain(const ParamDomain& d, double v) {
    return (!d.lower || InsideBound(*d.lower, true, v)) &&
           (!d.upper || InsideBound(*d.upper, false, v));
}

namespace {

std::string Words(const DomainBound& b, bool lower) {
    if (lower) return (b.open ? "больше " : "не меньше ") + BoundNumber(b.value);
    return (b.open ? "меньше " : "не больше ") + BoundNumber(b.value);
}

}  // namespace

std::string BoundText(const DomainBound& b, bool lower) {
    if (lower) return (b.open ? "> " : "≥ ") + BoundNumber(b.value);
    return (b.open ? "< " : "≤ ") + BoundNumber(b.value);
}

std::string ExpectedText(const ParamDomain& d) {
    std::string s;
    if (d.lower) s = Words(*d.lower, true);
    if (d.upper) s += (s.empty() ? "" : " и ") + Words(*d.upper, false);
    return s;
}

}  // namespace gb
