#pragma once
// Exact decimal digits of a double. Every finite double is m * 2^e, so its decimal expansion
// is finite; this engine computes the leading digits of that expansion exactly and rounds
// them half away from zero, which is what the number texts of the program call for (the C
// library formatting rounds halves to even and cannot be used).

#include <array>
#include <cstdint>

namespace gb {

// A non-negative decimal number 0.d0 d1 ... d(n-1) * 10^point, n <= MaxDigits, held without
// trailing zero digits; n == 0 is zero.
class DecimalDigits {
  public:
    static constexpr int MaxDigits = 24;

    // The first `count` (1..MaxDigits) significant digits of |value|'s exact expansion, cut
    // off, not rounded. value must be finite; zero gives zero. Because rounding half away
    // from zero looks at the first dropped digit only, these digits round exactly to any
    // shorter length: fetch n + 1 digits to round to n.
    static DecimalDigits Leading(double value, int count);

    // Keeps at most n significant digits, halves away from zero. n <= 0 leaves zero or, when
    // the first digit rounds up, a 1 at the next power of ten.
    void RoundToSignificant(int n);
    // Keeps at most `decimals` digits after the point, halves away from zero.
    void RoundToDecimals(int decimals) { RoundToSignificant(point_ + decimals); }

    bool IsZero() const { return count_ == 0; }
    int Count() const { return count_; }
    // Position of the decimal point: the number of digits before it (> Count for numbers with
    // zeros before the point, <= 0 for numbers below 0.1).
    int Point() const { return point_; }
    // The i-th significant digit, 0 at and beyond Count.
    int Digit(int i) const { return i >= 0 && i < count_ ? digits_[i] : 0; }

  private:
    std::array<std::uint8_t, MaxDigits> digits_{};
    int count_ = 0;
    int point_ = 0;

    void TrimZeros();
};

}  // namespace gb
