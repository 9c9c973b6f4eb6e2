// A domain's bounds and their texts; each input's domain is in its row of ParamTable.cpp.
#include "model/ParamDomain.h"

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

std::string Number(double v) {
    // Bounds are small round numbers; the decimal comma is the Russian one.
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    for (char& c : s)
        if (c == '.') c = ',';
    return s;
}

std::string Words(const DomainBound& b, bool lower) {
    if (lower) return (b.open ? "больше " : "не меньше ") + Number(b.value);
    return (b.open ? "меньше " : "не больше ") + Number(b.value);
}

}  // namespace

std::string BoundText(const DomainBound& b, bool lower) {
    if (lower) return (b.open ? "> " : "≥ ") + Number(b.value);
    return (b.open ? "< " : "≤ ") + Number(b.value);
}

std::string ExpectedText(const ParamDomain& d) {
    std::string s;
    if (d.lower) s = Words(*d.lower, true);
    if (d.upper) s += (s.empty() ? "" : " и ") + Words(*d.upper, false);
    return s;
}

}  // namespace gb
