/*
 * Holds a decimal as a sign, a digit string and a power of ten, and works on the digit strings
 * with schoolbook arithmetic. Parse and both operators end in Normalize, which strips leading and
 * trailing zeros, so zero has one unsigned form and Text can place the point from the exponent
 * alone.
 */
#include "text/ExactDecimal.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace gb {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Magnitudes as digit strings of equal exponent.
int compareDigits(const std::string& a, const std::string& b) {
    // The strings have no leading zeros, so a longer one is larger and equal lengths compare as
    // text.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a.compare(b) < 0 ? -1 : a.compare(b) > 0 ? 1 : 0;
}

std::string addDigits(const std::string& a, const std::string& b) {
    std::string out;
    int carry = 0;
    // Adds from the last digit and runs on while a carry is left, so 95 + 7 gives 102.
    for (std::size_t i = 0; i < std::max(a.size(), b.size()) || carry; ++i) {
        int d = carry;
        if (i < a.size()) d += a[a.size() - 1 - i] - '0';
        if (i < b.size()) d += b[b.size() - 1 - i] - '0';
        out += char('0' + d % 10);
        carry = d / 10;
    }
    std::reverse(out.begin(), out.end());
    return out;
}

// a - b for a >= b.
std::string subtractDigits(const std::string& a, const std::string& b) {
    std::string out;
    int borrow = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        int d = (a[a.size() - 1 - i] - '0') - borrow;
        if (i < b.size()) d -= b[b.size() - 1 - i] - '0';
        // A negative digit borrows one from the next: 100 - 1 gives 099, and the leading zero is
        // left for Normalize.
        borrow = d < 0;
        out += char('0' + (d + 10) % 10);
    }
    std::reverse(out.begin(), out.end());
    return out;
}

}  // namespace

std::optional<ExactDecimal> ExactDecimal::Parse(std::string_view text) {
    ExactDecimal d;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) d.negative_ = text[i++] == '-';
    int fraction = 0;
    bool point = false, any = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            d.digits_ += c;
            // fraction counts the digits after the point, so "1.50e2" keeps digits 150 and
            // exponent 2 - 2 = 0.
            fraction += point;
            any = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!any) return std::nullopt;
    long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool minus = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) minus = text[i++] == '-';
        if (i == text.size()) return std::nullopt;
        for (; i < text.size() && isDigit(text[i]); ++i) {
            exponent = exponent * 10 + (text[i] - '0');
            if (exponent > 400) return std::nullopt;
        }
        if (minus) exponent = -exponent;
    }
    if (i != text.size()) return std::nullopt;
    d.exponent_ = int(exponent) - fraction;
    d.Normalize();
    return d;
}

void ExactDecimal::Normalize() {
    const auto first = digits_.find_first_not_of('0');
    // All zeros or no digits become the one unsigned zero, so Text never writes "-0".
    if (first == std::string::npos) {
        digits_.clear();
        exponent_ = 0;
        negative_ = false;
        return;
    }
    digits_.erase(0, first);
    // Trailing zeros move into the exponent: digits 1500 at exponent -3 become 15 at exponent -1,
    // that is 1.5.
    while (digits_.back() == '0') {
        digits_.pop_back();
        ++exponent_;
    }
}

ExactDecimal ExactDecimal::operator*(const ExactDecimal& other) const {
    ExactDecimal r;
    if (digits_.empty() || other.digits_.empty()) return r;
    // Digit i times digit j adds to column i + j + 1; column 0 is left for the final carry.
    std::vector<int> acc(digits_.size() + other.digits_.size(), 0);
    for (std::size_t i = digits_.size(); i-- > 0;)
        for (std::size_t j = other.digits_.size(); j-- > 0;)
            acc[i + j + 1] += (digits_[i] - '0') * (other.digits_[j] - '0');
    for (std::size_t k = acc.size(); k-- > 1;) {
        acc[k - 1] += acc[k] / 10;
        acc[k] %= 10;
    }
    for (int v : acc) r.digits_ += char('0' + v);
    r.exponent_ = exponent_ + other.exponent_;
    r.negative_ = negative_ != other.negative_;
    r.Normalize();
    return r;
}

ExactDecimal ExactDecimal::operator+(const ExactDecimal& other) const {
    if (digits_.empty()) return other;
    if (other.digits_.empty()) return *this;
    // Both to the smaller exponent.
    const int e = std::min(exponent_, other.exponent_);
    // Padding with zeros gives both the same exponent: 12e1 + 5e-1 becomes 1200 + 5 at exponent
    // -1, that is 120.5.
    const std::string a = digits_ + std::string(std::size_t(exponent_ - e), '0');
    const std::string b = other.digits_ + std::string(std::size_t(other.exponent_ - e), '0');
    ExactDecimal r;
    r.exponent_ = e;
    if (negative_ == other.negative_) {
        r.digits_ = addDigits(a, b);
        r.negative_ = negative_;
    } else if (compareDigits(a, b) >= 0) {
        r.digits_ = subtractDigits(a, b);
        r.negative_ = negative_;
    } else {
        r.digits_ = subtractDigits(b, a);
        r.negative_ = other.negative_;
    }
    r.Normalize();
    return r;
}

std::string ExactDecimal::Text() const {
    if (digits_.empty()) return "0";
    std::string out = negative_ ? "-" : "";
    const int n = int(digits_.size());
    if (exponent_ >= 0) {
        out += digits_ + std::string(std::size_t(exponent_), '0');
    } else if (-exponent_ >= n) {
        out += "0." + std::string(std::size_t(-exponent_ - n), '0') + digits_;
    } else {
        out += digits_.substr(0, std::size_t(n + exponent_)) + "." +
               digits_.substr(std::size_t(n + exponent_));
    }
    return out;
}

}  // namespace gb
