#include "text/DecimalDigits.h"

#include <bit>
#include <cstring>

namespace gb {
namespace {

constexpr std::uint32_t LimbBase = 1000000000;  // nine decimal digits per limb
constexpr int LimbDigits = 9;

// A natural number in base 10^9, least significant limb first. Large enough for the biggest
// product the engine forms, m * 5^1074 with m < 2^53 (767 digits); m * 2^971 has 309.
struct BigDecimal {
    std::array<std::uint32_t, 88> limb;
    int size = 0;

    explicit BigDecimal(std::uint64_t v) {
        while (v != 0) {
            limb[size++] = static_cast<std::uint32_t>(v % LimbBase);
            v /= LimbBase;
        }
    }

    // factor < 2^32 keeps every partial product below 2^63.
    void MulSmall(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (int i = 0; i < size; ++i) {
            const std::uint64_t t = std::uint64_t{limb[i]} * factor + carry;
            limb[i] = static_cast<std::uint32_t>(t % LimbBase);
            carry = t / LimbBase;
        }
        while (carry != 0) {
            limb[size++] = static_cast<std::uint32_t>(carry % LimbBase);
            carry /= LimbBase;
        }
    }

    void MulPow5(int k) {
        constexpr std::uint32_t Pow5_13 = 1220703125;
        for (; k >= 13; k -= 13) MulSmall(Pow5_13);
        std::uint32_t f = 1;
        for (; k > 0; --k) f *= 5;
        if (f != 1) MulSmall(f);
    }

    void MulPow2(int k) {
        for (; k >= 31; k -= 31) MulSmall(std::uint32_t{1} << 31);
        if (k > 0) MulSmall(std::uint32_t{1} << k);
    }
};

constexpr std::array<std::uint64_t, 28> Pow5Table = [] {
    std::array<std::uint64_t, 28> t{};
    t[0] = 1;
    for (std::size_t i = 1; i < t.size(); ++i) t[i] = t[i - 1] * 5;
    return t;
}();

// Writes the decimal digits of v > 0 to the end of buf (20 bytes); returns how many.
int WriteUint(std::uint64_t v, std::uint8_t* bufEnd) {
    int n = 0;
    while (v != 0) {
        *--bufEnd = static_cast<std::uint8_t>(v % 10);
        v /= 10;
        ++n;
    }
    return n;
}

}  // namespace

DecimalDigits DecimalDigits::Leading(double value, int count) {
    DecimalDigits r;
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
    int e;
    if (biased == 0) {
        if (m == 0) return r;
        e = -1074;
    } else {
        m |= std::uint64_t{1} << 52;
        e = biased - 1075;
    }
    const int tz = std::countr_zero(m);
    m >>= tz;
    e += tz;

    // The value is m * 2^e = N * 10^shift with N a natural number; the fast paths keep N in
    // 64 bits, the general one in base 10^9 limbs.
    std::uint64_t small = 0;
    int shift = 0;
    if (e >= 0) {
        if (e < 64 - static_cast<int>(std::bit_width(m))) small = m << e;
    } else if (-e < static_cast<int>(Pow5Table.size())) {
        if (__builtin_mul_overflow(m, Pow5Table[-e], &small)) small = 0;
        shift = e;
    }

    const int want = count < 1 ? 1 : (count > MaxDigits ? MaxDigits : count);
    if (small != 0) {
        std::uint8_t buf[20];
        const int n = WriteUint(small, buf + 20);
        const int take = n < want ? n : want;
        std::memcpy(r.digits_.data(), buf + 20 - n, take);
        r.count_ = take;
        r.point_ = n + shift;
    } else {
        BigDecimal big(m);
        if (e >= 0) {
            big.MulPow2(e);
        } else {
            big.MulPow5(-e);
            shift = e;
        }
        std::uint8_t top[LimbDigits];
        const int topDigits = WriteUint(big.limb[big.size - 1], top + LimbDigits);
        const int total = topDigits + LimbDigits * (big.size - 1);
        int n = topDigits < want ? topDigits : want;
        std::memcpy(r.digits_.data(), top + LimbDigits - topDigits, n);
        for (int i = big.size - 2; i >= 0 && n < want; --i) {
            std::uint32_t limb = big.limb[i];
            std::uint8_t part[LimbDigits];
            for (int j = LimbDigits - 1; j >= 0; --j) {
                part[j] = static_cast<std::uint8_t>(limb % 10);
                limb /= 10;
            }
            const int take = want - n < LimbDigits ? want - n : LimbDigits;
            std::memcpy(r.digits_.data() + n, part, take);
            n += take;
        }
        r.count_ = n;
        r.point_ = total + shift;
    }
    r.TrimZeros();
    return r;
}

void DecimalDigits::RoundToSignificant(int n) {
    if (n >= count_) return;
    if (n < 0) {
        count_ = 0;
        point_ = 0;
        return;
    }
    const bool up = digits_[n] >= 5;
    count_ = n;
    if (up) {
        int i = n - 1;
        while (i >= 0 && digits_[i] == 9) --i;
        if (i < 0) {
            // All kept digits were nines (or none was kept): the carry makes a new leading 1.
            digits_[0] = 1;
            count_ = 1;
            ++point_;
            return;
        }
        ++digits_[i];
        count_ = i + 1;  // the nines after it became zeros
        return;
    }
    TrimZeros();
}

void DecimalDigits::TrimZeros() {
    while (count_ > 0 && digits_[count_ - 1] == 0) --count_;
    if (count_ == 0) point_ = 0;
}

}  // namespace gb
