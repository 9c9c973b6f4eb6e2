#pragma once
// Windows-1251 is the code page of every text the system holds; UTF-8 is what the source
// files, the terminal and Qt speak. These convert at those edges.

#include <array>
#include <string>
#include <string_view>

namespace gb {

// Characters with no Windows-1251 code become '?'.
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

// Whether bytes are well-formed UTF-8.
bool IsUtf8(std::string_view bytes);

// A path or name in the file system's bytes as text. Each part between "/" that is UTF-8 is
// read as UTF-8; any other is read as Windows-1251, the code page of the machines block files
// were first written on, so that their names stay readable.
std::string DiskNameToCp1251(std::string_view bytes);
std::string DiskNameToUtf8(std::string_view bytes);

}  // namespace gb
