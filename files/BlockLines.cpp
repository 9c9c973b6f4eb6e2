/*
 * Converts between the block file's code page 866 and Windows-1251 with a table built once, and
 * reads lines through a 65536-byte buffer. LineWriter appends whole lines to memory.
 * LineReader::read scans the buffer for CR or LF, refilling it through fill and peek, and converts
 * a line only when one of its bytes has the high bit set. End of file, a read error and a too-long
 * line each latch the reader, so every later call gives nothing.
 */
#include "files/BlockLines.h"

#include <unistd.h>

#include <cerrno>

#include "text/TextConv.h"

namespace gb {
namespace {

constexpr char CR = 13, LF = 10;

const std::array<unsigned char, 256>& DosWinTable() {
    // The table starts as the identity, so every byte outside the listed letters maps to itself.
    // Each letter's 866 byte is then pointed back at its Windows byte. The static is built once,
    // on first use.
    static const std::array<unsigned char, 256> table = [] {
        std::array<unsigned char, 256> t{};
        for (int b = 0; b < 256; ++b) t[b] = static_cast<unsigned char>(b);
        const auto letter = [&](int win) {
            t[ChangeWinDos(static_cast<unsigned char>(win))] = static_cast<unsigned char>(win);
        };
        for (int win = 0xC0; win <= 0xFF; ++win) letter(win);  // А..я
        letter(0xA8);                                          // Ё
        letter(0xB8);                                          // ё
        letter(0xB9);                                          // №
        return t;
    }();
    return table;
}

}  // namespace

unsigned char ChangeDosWin(unsigned char b) {
    return DosWinTable()[b];
}

std::string ChangeDosWin(std::string_view text) {
    std::string out(text);
    ChangeDosWinInPlace(out);
    return out;
}

void ChangeDosWinInPlace(std::string& text) {
    const auto& t = DosWinTable();
    for (char& c : text) c = static_cast<char>(t[static_cast<unsigned char>(c)]);
}

void LineWriter::SavStr(std::string_view text) {
    bytes_ += DosLine(text);
}

void LineWriter::SavRaw(std::string_view bytes) {
    bytes_ += bytes;
    bytes_ += "\r\n";
}

bool LineReader::fill() {
    if (eof_) return false;
    for (;;) {
        // EINTR retries the read. Zero bytes, or any other error, sets eof_ for good, and an error
        // also keeps its errno.
        const ssize_t n = ::read(fd_, buf_.data(), buf_.size());
        if (n > 0) {
            pos_ = 0;
            end_ = static_cast<std::size_t>(n);
            return true;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error_ = errno;
        eof_ = true;
        return false;
    }
}

int LineReader::peek() {
    if (pos_ == end_ && !fill()) return -1;
    return static_cast<unsigned char>(buf_[pos_]);
}

LineReader::LineReader(int fd) : fd_(fd), dosWin_(&DosWinTable()) {}

std::optional<std::string> LineReader::LodStr(std::size_t limit) {
    std::string line;
    if (!LodStr(line, limit)) return std::nullopt;
    return line;
}

bool LineReader::LodStr(std::string& line, std::size_t limit) {
    return read(line, limit, true);
}

bool LineReader::LodRaw(std::string& line, std::size_t limit) {
    return read(line, limit, false);
}

bool LineReader::read(std::string& line, std::size_t limit, bool convert) {
    line.clear();
    // An empty file, or a file after its last line end, gives no line, so a file ending in CR LF
    // does not read an extra empty line.
    if (tooLong_ || peek() < 0) return false;
    unsigned char high = 0;  // any byte of a letter, which the code pages differ in
    for (;;) {
        // Take the run of plain bytes in the buffer at once.
        const char* const start = buf_.data() + pos_;
        const char* const end = buf_.data() + end_;
        const char* p = start;
        for (; p != end; ++p) {
            const auto c = static_cast<unsigned char>(*p);
            if (c == CR || c == LF) break;
            high |= c;
        }
        const auto run = static_cast<std::size_t>(p - start);
        // line never holds more than limit, so the subtraction cannot wrap. With limit 3 and the
        // line ZMTX, run is 4 > 3, so the reader stops for good with line empty and line_
        // unchanged.
        if (run > limit - line.size()) {
            tooLong_ = true;
            line.clear();
            return false;
        }
        line.append(start, run);
        pos_ += run;
        if (pos_ == end_) {
            if (!fill()) break;  // the end of the file ends the line
            continue;
        }
        // When a CR is the buffer's last byte, peek refills the buffer, so a CR LF split between
        // two reads is still one line end.
        if (buf_[pos_++] == CR && peek() == LF) ++pos_;
        break;
    }
    ++line_;
    // high is the OR of every byte of the line, so a line of only ASCII bytes skips the table
    // pass.
    if (convert && (high & 0x80)) {
        const auto& table = *dosWin_;
        for (char& c : line) c = static_cast<char>(table[static_cast<unsigned char>(c)]);
    }
    return true;
}

}  // namespace gb
