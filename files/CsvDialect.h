#pragma once
// How a spreadsheet saved a CSV file: its encoding and its separator. The decimal mark is read
// cell by cell (a number has at most one mark, the point or the comma), so a list may use
// either; the reader says when it finds both.

#include <functional>
#include <string>
#include <string_view>

namespace gb {

struct ListDialect {
    char separator = ',';
    // Another separator that read the first line as well, or 0.
    char unclear = 0;
};

// The text of the bytes in UTF-8, as their encoding gives it: a UTF-8 byte order mark, else
// bytes that are well-formed UTF-8, else Windows-1251. False for UTF-16 (a byte order mark of
// its own), which is not read.
bool DecodeList(std::string_view bytes, std::string& utf8);

// The separator among ';', tab and ',' under which `score` (the known columns of the first
// line split so) is highest; of equal scores the one the line holds, then in that order. A
// second separator as good is kept in dialect.unclear.
void DetectSeparator(std::string_view utf8, ListDialect& dialect,
                     const std::function<int(char separator)>& score);

}  // namespace gb
