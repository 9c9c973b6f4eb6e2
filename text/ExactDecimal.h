#pragma once
// Decimal numbers held as their digits, for converting a value typed in one unit into another
// without a binary rounding on the way: 1.5 bar is 0.15 MPa, not 0.15000000000000002. Only
// the operations a unit needs: a product with an exact factor and a sum with an exact offset.

#include <optional>
#include <string>
#include <string_view>

namespace gb {

class ExactDecimal {
  public:
    // A number as a list writes it: an optional sign, digits with at most one point (at least
    // one digit on either side of it or alone: "5", "5.", ".5"), an optional exponent ("e-3").
    // Anything else, or an exponent beyond +-400, gives nothing.
    static std::optional<ExactDecimal> Parse(std::string_view text);

    ExactDecimal operator*(const ExactDecimal& other) const;
    ExactDecimal operator+(const ExactDecimal& other) const;

    // Plain decimal digits with a point where needed, no exponent, no trailing zeros after the
    // point, no "-0": "0.15", "293.15", "-12".
    std::string Text() const;

  private:
    // value = (negative ? -1 : 1) * digits * 10^exponent; digits without leading zeros ("" is
    // zero).
    bool negative_ = false;
    std::string digits_;
    int exponent_ = 0;

    void Normalize();
};

}  // namespace gb
