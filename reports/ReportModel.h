#pragma once
// A report for the safety file as content alone: headings, paragraphs and tables in UTF-8.
// The calculation note and the register of blocks are made as one of these; the writers
// (PdfWriter.h, OdtWriter.h) put it on PDF pages or into an editable ODT file, so that both
// formats say the same.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace gb {

struct ReportTable {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
    std::vector<bool> rightAligned;  // per column; a missing entry is left-aligned
    // Per row, per column: the value a number's text shows, for a writer that keeps numbers as
    // numbers (the spreadsheet); a row without as many entries as cells is taken as texts.
    std::vector<std::vector<std::optional<double>>> numbers;
};

struct ReportBlock {
    enum class Kind {
        Heading,    // texts[0]
        Paragraph,  // texts: lines kept together on one page where they fit
        Table,      // table
    } kind = Kind::Paragraph;
    std::vector<std::string> texts;
    ReportTable table;
    // Goes to the next page with the block after it when the two would be split and fit one
    // page (a heading always does).
    bool keepWithNext = false;
};

struct ReportModel {
    std::string title;     // the report's first line, and its title in the file
    std::string fileName;  // named in the page footer: the block file or the folder
    std::chrono::system_clock::time_point made;
    bool landscape = false;
    std::vector<ReportBlock> blocks;

    void heading(std::string text) {
        blocks.push_back({ReportBlock::Kind::Heading, {std::move(text)}, {}});
    }
    void paragraph(std::vector<std::string> texts, bool keepWithNext = false) {
        blocks.push_back({ReportBlock::Kind::Paragraph, std::move(texts), {}, keepWithNext});
    }
    void table(ReportTable table) {
        blocks.push_back({ReportBlock::Kind::Table, {}, std::move(table)});
    }
};

// The format a file's name asks for by its extension (any case): "pdf", "odt", "csv", "xlsx",
// or "".
inline std::string ReportFormatOf(const std::string& path) {
    const auto dot = path.find_last_of("./");
    if (dot == std::string::npos || path[dot] != '.') return {};
    std::string ext = path.substr(dot + 1);
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return ext == "pdf" || ext == "odt" || ext == "csv" || ext == "xlsx" ? ext : std::string();
}

}  // namespace gb
