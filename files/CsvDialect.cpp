/*
 * Decodes a spreadsheet's CSV bytes to UTF-8 and picks its separator by scoring each candidate
 * with a function the caller gives.
 */
#include "files/CsvDialect.h"

#include "text/Cp1251.h"

namespace gb {

namespace {

// Whether the first line holds the separator outside quotes.
bool firstLineHolds(std::string_view text, char separator) {
    bool quoted = false;
    for (char c : text) {
        // A doubled quote toggles twice and leaves the state as it was. A line end inside quotes
        // does not end the first line.
        if (c == '"') quoted = !quoted;
        if (!quoted && (c == '\n' || c == '\r')) return false;
        if (!quoted && c == separator) return true;
    }
    return false;
}

}  // namespace

bool DecodeList(std::string_view bytes, std::string& utf8) {
    if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF") return false;
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        utf8.assign(bytes.substr(3));
    else if (IsUtf8(bytes))
        utf8.assign(bytes);
    else
        utf8 = Cp1251ToUtf8(bytes);
    return true;
}

void DetectSeparator(std::string_view utf8, ListDialect& dialect,
                     const std::function<int(char separator)>& score) {
    struct Candidate {
        char separator;
        int score;
        bool held;
    };
    // Starting from a score of -1 lets the first candidate, ';', lead at first.
    Candidate best{0, -1, false};
    dialect.unclear = 0;
    for (char sep : {';', '\t', ','}) {
        const Candidate c{sep, score(sep), firstLineHolds(utf8, sep)};
        // A tie goes to the later candidate only when the line holds it and not the leader. A new
        // leader clears unclear.
        if (c.score > best.score || (c.score == best.score && c.held && !best.held)) {
            best = c;
            dialect.unclear = 0;
        } else if (c.score == best.score && c.held == best.held && c.held && c.score > 0) {
            if (!dialect.unclear) dialect.unclear = sep;
        }
    }
    dialect.separator = best.separator;
}

}  // namespace gb
