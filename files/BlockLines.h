#pragma once
// Line operations of the block file. Lines are stored in code page 866 and end with CR LF.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "text/TextConv.h"

namespace gb {

// One code page 866 byte back to Windows-1251: the inverse of ChangeWinDos on the letters
// А..я, Ё, ё and №; every other byte is returned unchanged.
unsigned char ChangeDosWin(unsigned char b);
std::string ChangeDosWin(std::string_view text);
void ChangeDosWinInPlace(std::string& text);

// Collects the bytes of a block file in memory.
class LineWriter {
  public:
    // Appends one line: the text and CR LF, converted to code page 866. Any length.
    void SavStr(std::string_view text);
    // Appends one line as a file held it (code page 866 already) and CR LF.
    void SavRaw(std::string_view bytes);
    const std::string& bytes() const { return bytes_; }

  private:
    std::string bytes_;
};

// Reads lines from an open file descriptor (not owned) through a buffer.
//
// A line ends at CR LF, as the files are written, but also at a bare LF or a bare CR, so that
// a block file edited with a Linux or an old Mac editor reads the same. The end of the file
// ends the line being read: a last line without a line end is read whole.
class LineReader {
  public:
    explicit LineReader(int fd);

    // The next line converted to Windows-1251, or nothing at the end of the file (or after a
    // read error, see error(), or at a line longer than limit, see tooLong(); nothing is read
    // after either).
    std::optional<std::string> LodStr(std::size_t limit = MaxLineLength);
    // The same into line, whose storage is reused from line to line; false where the above
    // gives nothing (line is then empty).
    bool LodStr(std::string& line, std::size_t limit = MaxLineLength);
    // The same, the line's bytes as the file holds them (not converted).
    bool LodRaw(std::string& line, std::size_t limit = MaxLineLength);
    // Number of the line LodStr returned last, from 1.
    int lineNumber() const { return line_; }
    // errno of a failed read, 0 when the file ended normally.
    int error() const { return error_; }
    // The line after lineNumber() was longer than the limit: the reader stopped inside it,
    // having held at most the limit in memory.
    bool tooLong() const { return tooLong_; }

  private:
    int peek();  // the next byte without taking it, -1 at the end
    bool fill();
    bool read(std::string& line, std::size_t limit, bool convert);

    int fd_;
    const std::array<unsigned char, 256>* dosWin_;  // ChangeDosWin's table
    std::array<char, 65536> buf_;
    std::size_t pos_ = 0, end_ = 0;
    bool eof_ = false;
    bool tooLong_ = false;
    int error_ = 0;
    int line_ = 0;
};

}  // namespace gb
