#pragma once
// The block's identity in its block file: the lines after the end line "0", where a reader of
// the file's older layout stops. A marker line, then one line "key=value" for each of the five
// values (in the order of IdentityFields, ASCII keys), then the lines this program does not
// know, as the file held them. A block without identity writes nothing there.

#include "files/BlockLines.h"
#include "model/BlockIdentity.h"

namespace gb {

// Appends the identity's lines; nothing for an empty identity. A value is written as
// FittedIdentityText makes it, so that no line end or over-long line breaks the file.
void WriteIdentityLines(LineWriter& out, const BlockIdentity& identity);

// What reading the lines after the end line came to.
struct IdentityTail {
    enum class Problem {
        None,
        NotIdentity,  // the first of them is no marker: all are kept in Unknown as they are
        TooLong,      // a line longer than the limit: it and the rest are not read
        ReadFailed,   // a failed read: the rest is not read (error: its errno)
    };
    Problem problem = Problem::None;
    int line = 0;  // the line the problem is at
    int error = 0;
};

// Reads the rest of the file into identity (emptied first). Blank lines before the marker are
// no identity's and are skipped. After the marker a known key's first line gives its value; any
// other line (a later version's key, a key repeated, a value the code page does not bring back
// as it was) goes to Unknown byte for byte, so that a save writes it back.
IdentityTail ReadIdentityLines(LineReader& in, BlockIdentity& identity);

}  // namespace gb
