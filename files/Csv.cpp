/*
 * Writes CSV fields, quoting them only when needed, and splits CSV text into records in one scan
 * that tracks whether it is inside double quotes.
 */
#include "files/Csv.h"

namespace gb {

namespace {

bool needsQuotes(std::string_view field) {
    // A leading or trailing blank also needs quotes, so that it survives a spreadsheet's trimming.
    return field.find_first_of(",\"\r\n") != std::string_view::npos ||
           (!field.empty() && (field.front() == ' ' || field.back() == ' '));
}

}  // namespace

void AppendCsvField(std::string& out, std::string_view field) {
    if (!needsQuotes(field)) {
        out += field;
        return;
    }
    out += '"';
    // Each pass copies through the next quote and adds one more, so a"b is written as "a""b".
    for (std::size_t quote; (quote = field.find('"')) != std::string_view::npos;) {
        out.append(field.data(), quote + 1);
        out += '"';
        field.remove_prefix(quote + 1);
    }
    out += field;
    out += '"';
}

std::string CsvField(std::string_view field) {
    std::string out;
    out.reserve(field.size() + 2);
    AppendCsvField(out, field);
    return out;
}

std::vector<CsvRecord> SplitCsvRecords(std::string_view text, char separator) {
    std::vector<CsvRecord> records;
    size_t i = 0;
    int line = 1;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") i = 3;
    while (i < text.size()) {
        CsvRecord r;
        r.line = line;
        const size_t start = i;
        std::string cell;
        bool quoted = false;
        bool end = false;
        while (i < text.size() && !end) {
            const char c = text[i];
            // Inside quotes every byte is kept, CR and LF included. A newline there still advances
            // line, so that the next record's line number stays right.
            if (quoted) {
                if (c == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        cell += '"';
                        ++i;
                    } else {
                        quoted = false;
                    }
                } else {
                    if (c == '\n') ++line;
                    cell += c;
                }
                ++i;
                continue;
            }
            if (c == separator) {
                r.cells.push_back(std::move(cell));
                cell.clear();
            } else if (c == '"') {
                // A quote outside quotes opens them anywhere, not only at a cell's start: ab"c,d"
                // reads as one cell, abc,d.
                quoted = true;
            } else if (c == '\n') {
                ++line;
                end = true;
            } else if (c != '\r') {
                cell += c;
            }
            ++i;
        }
        r.unclosed = quoted;
        size_t stop = i;
        // raw leaves out the newline and any CRs before it. A line of only CRs therefore has an
        // empty raw and, like an empty line, makes no record.
        if (end) --stop;
        while (stop > start && text[stop - 1] == '\r') --stop;
        r.raw = text.substr(start, stop - start);
        // The last cell is always pushed, so the text a, gives two cells, the second one empty.
        r.cells.push_back(std::move(cell));
        if (r.raw.empty()) continue;
        records.push_back(std::move(r));
    }
    return records;
}

}  // namespace gb
