#pragma once
// Windows-1251 is the code page of every text the system holds; UTF-8 is what the source
// files, the terminal and Qt speak. These convert at those edges.

#include <array>
#include <compare>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace gb {

// Text in Windows-1251, as a type of its own: a UTF-8 std::string handed where Windows-1251 is
// meant, or the reverse, does not compile. It holds the bytes and nothing else; they are made
// only explicitly (from bytes already in the code page, or by ToCp1251) and leave only through
// bytes(), at the edges that write files and printers, or through ToUtf8.
class Cp1251Text {
  public:
    Cp1251Text() = default;
    explicit Cp1251Text(std::string bytes) : bytes_(std::move(bytes)) {}

    const std::string& bytes() const& { return bytes_; }
    std::string bytes() && { return std::move(bytes_); }
    bool empty() const { return bytes_.empty(); }
    std::size_t size() const { return bytes_.size(); }

    Cp1251Text& operator+=(const Cp1251Text& more) {
        bytes_ += more.bytes_;
        return *this;
    }
    friend Cp1251Text operator+(Cp1251Text text, const Cp1251Text& more) {
        text += more;
        return text;
    }
    friend bool operator==(const Cp1251Text&, const Cp1251Text&) = default;
    friend std::strong_ordering operator<=>(const Cp1251Text&, const Cp1251Text&) = default;

  private:
    std::string bytes_;
};

// The conversions between the two, typed: characters with no Windows-1251 code become '?'.
Cp1251Text ToCp1251(std::string_view utf8);
std::string ToUtf8(const Cp1251Text& text);

// The same on untyped bytes, for the layers that still hold Windows-1251 in a std::string.
std::string Utf8ToCp1251(std::string_view utf8);
std::string Cp1251ToUtf8(std::string_view cp1251);

// A letter made small, for comparing names regardless of case: Latin A..Z and every Cyrillic
// capital of the code page (А..Я, Ё, Ђ, Ѓ, Є, Ѕ, І, Ї, Ј, Љ, Њ, Ћ, Ќ, Ў, Џ, Ґ). Every other byte
// stays as it is.
// Inline, as the file list's mask matching folds every byte of every name.
extern const std::array<char, 256> FoldedBytes;
inline char FoldCase(char cp1251) {
    return FoldedBytes[static_cast<unsigned char>(cp1251)];
}
std::string FoldCase(std::string_view cp1251);

// The same letters folded in UTF-8 text. Every other character, including those the code page
// lacks, and every byte that is not well-formed UTF-8 stays as it is, so that names differing
// there stay different.
std::string FoldCaseUtf8(std::string_view utf8);
// Whether a text already folded holds every word of the filter (words split by spaces, in any
// case and order).
bool HoldsWordsUtf8(std::string_view folded, std::string_view filter);

// Whether bytes are well-formed UTF-8.
bool IsUtf8(std::string_view bytes);

// The characters of a UTF-8 text (its bytes that start one), as a column of a terminal or of a
// spreadsheet counts them.
std::size_t Utf8Length(std::string_view utf8);

// A path or name in the file system's bytes as text. Each part between "/" that is UTF-8 is
// read as UTF-8; any other is read as Windows-1251, the code page of the machines block files
// were first written on, so that their names stay readable.
std::string DiskNameToCp1251(std::string_view bytes);
std::string DiskNameToUtf8(std::string_view bytes);

}  // namespace gb
