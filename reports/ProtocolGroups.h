#pragma once
// Where the parts of a protocol lie among its lines, for a page printer that should not break a
// page inside one: a component's header and its rows, a page's parameters, the results. Only
// the count of lines is needed, since every protocol has the same shape: 33 lines of heading
// and general parameters, 17 per listed component, 8 of results (see ProtocolLines).

#include <vector>

namespace gb {

constexpr int ProtocolHeadLines = 33;
constexpr int ProtocolComponentLines = 17;
constexpr int ProtocolTailLines = 8;

// A run of lines: the first one's index and how many.
struct LineRun {
    int first = 0;
    int count = 0;
    friend bool operator==(const LineRun&, const LineRun&) = default;
};

// The runs a page break keeps whole when they fit a page, in order. A count of lines that is
// no protocol's has none.
inline std::vector<LineRun> ProtocolGroups(int lineCount) {
    const int body = lineCount - ProtocolHeadLines - ProtocolTailLines;
    if (body < 0 || body % ProtocolComponentLines != 0) return {};
    const int components = body / ProtocolComponentLines;
    std::vector<LineRun> runs;
    runs.push_back({5, 10});   // "Основные": its caption and 9 rows
    runs.push_back({16, 13});  // "Дополнительные": its caption and 12 rows
    for (int c = 0; c < components; ++c) {
        const int header = ProtocolHeadLines + c * ProtocolComponentLines;
        // The header and its 15 rows; the first one takes the page's caption along. The empty
        // line after the rows only separates, and may begin the next page.
        if (c == 0)
            runs.push_back({header - 2, 2 + ProtocolComponentLines - 1});
        else
            runs.push_back({header, ProtocolComponentLines - 1});
    }
    // "Результаты" down to the category row.
    runs.push_back({lineCount - ProtocolTailLines + 1, ProtocolTailLines - 2});
    return runs;
}

}  // namespace gb
