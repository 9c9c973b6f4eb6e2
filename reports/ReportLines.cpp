// One builder for both reports. It produces the table's sequence of lines up to the category
// row; the table pads it to its fixed size, the protocol adds its printer control line and a
// closing empty line.
#include "reports/ReportLines.h"

#include "model/ListedComponents.h"
#include "model/ParamTable.h"
#include "text/Cp1251.h"
#include "text/NumberTexts.h"
#include "text/TextConv.h"

namespace gb {

namespace {

// The heading's indent is the only thing that differs between the lines the table and the protocol
// build; buildReport takes one of these two as headingIndent.
constexpr int TableHeadingIndent = 25;
constexpr int ProtocolHeadingIndent = 18;
constexpr int SectionIndent = 5;
constexpr int HeaderIndent = 3;

// Result rows: the label and its filler always come to 47 characters.
constexpr int ReducedMassFiller = 29;
// The fillers are counted in characters of the Windows-1251 label, one byte per letter: 18 + 29,
// 39 + 8 and 26 + 21 each give 47.
constexpr int RelPotentialFiller = 8;
constexpr int CategoryFiller = 21;

// The captions are converted to Windows-1251 once, because texts() keeps a single function-local
// static that is built on its first call.
struct Texts {
    std::string heading = Utf8ToCp1251("РАСЧЁТ КАТЕГОРИИ ВЗРЫВООПАСНОСТИ");
    std::string input = Utf8ToCp1251("Входные параметры");
    std::string mainPage = Utf8ToCp1251("Вкладка \"Основные\"");
    std::string extraPage = Utf8ToCp1251("Вкладка \"Дополнительные\"");
    std::string componentPage = Utf8ToCp1251("Вкладка \"Компоненты\"");
    std::string component = Utf8ToCp1251("Компонент №");
    std::string results = Utf8ToCp1251("Результаты");
    std::string reducedMass = Utf8ToCp1251("Приведённая масса:");
    std::string relPotential = Utf8ToCp1251("Относительный энергетический потенциал:");
    std::string category = Utf8ToCp1251("Категория взрывоопасности:");
};

const Texts& texts() {
    static const Texts t;
    return t;
}

std::string indent(int n, const std::string& text) {
    return std::string(n, ' ') + text;
}

// Only blanks are stripped, at both ends. An empty or all-blank line gives "", and "   Компонент
// №3" gives "Компонент №3".
std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The report's lines as they are built, and beside them, when asked for, the same lines as
// caption and value.
class Builder {
  public:
    // Each call to text or value appends exactly one line and, when rows_ is set, exactly one row,
    // so rows stay index-aligned with lines. lines_ is a reference, so the Builder must not
    // outlive the vector it fills.
    Builder(std::vector<std::string>& lines, std::vector<TableRow>* rows)
        : lines_(lines), rows_(rows) {}

    void text(std::string line = {}) {
        if (rows_) rows_->push_back({trimmed(line), {}});
        lines_.push_back(std::move(line));
    }
    // The printed line keeps the caption as given, padded by the filler. The row keeps the trimmed
    // caption and the value untouched, so a spreadsheet gets no padding.
    void value(const std::string& caption, int filler, const std::string& value) {
        if (rows_) rows_->push_back({trimmed(caption), value});
        lines_.push_back(caption + FulSpc(filler) + value);
    }

  private:
    std::vector<std::string>& lines_;
    std::vector<TableRow>* rows_;
};

// This walks every general parameter in table order and keeps only those of the given page;
// buildReport passes 0 for the main page and 1 for the extra page.
void addGeneralRows(Builder& out, const FieldTexts& fields, int page) {
    for (int i = 0; i < GeneralParamCount; ++i) {
        if (GeneralParams[i].page != page) continue;
        out.value(GeneralCaption(i), GeneralParams[i].filler, fields.text(GeneralField(i)));
    }
}

// Lines 0 .. 38 + 17k of the table; headingIndent tells the reports apart.
std::vector<std::string> buildReport(Document& doc, int headingIndent,
                                     std::vector<TableRow>* rows = nullptr) {
    // Done runs before the first line is built, so an exception it throws leaves with nothing
    // listed.
    doc.done();

    const Texts& t = texts();
    std::vector<std::string> lines;
    lines.reserve(TableLineCount);
    Builder out(lines, rows);
    out.text(indent(headingIndent, t.heading));
    out.text();
    out.text(t.input);
    out.text();
    out.text(indent(SectionIndent, t.mainPage));
    addGeneralRows(out, doc.fields(), 0);
    out.text();
    out.text(indent(SectionIndent, t.extraPage));
    addGeneralRows(out, doc.fields(), 1);
    out.text();
    out.text();
    out.text(indent(SectionIndent, t.componentPage));
    out.text();

    Model& m = doc.model();
    // A slot is loaded into the component fields before its texts are read; reading fields()
    // without showComponent would repeat the slot on screen.
    for (const int slot : ListedComponents(m)) {
        doc.showComponent(slot);
        out.text(indent(HeaderIndent, t.component) + IntToStr(slot));
        for (int i = 0; i < UzelParamCount; ++i)
            out.value(ComponentCaption(i), UzelParams[i].filler,
                      doc.fields().text(ComponentField(i)));
        out.text();
    }
    // This must follow the loop, or the last listed slot would stay shown in place of the current
    // one.
    doc.showCurrent();

    const char sep = doc.decimalSeparator();
    const TCalcResults& r = m.CalcResults;
    out.text();
    out.text(t.results);
    out.text();
    out.value(t.reducedMass, ReducedMassFiller, FloatToStr(r.ReducedMass, sep));
    out.value(t.relPotential, RelPotentialFiller, FloatToStr(r.RelPotential, sep));
    out.text();
    out.value(t.category, CategoryFiller, IntToStr(r.Category));
    return lines;
}

// A cell's text on one line: a tab or line break inside it would split the row.
std::string cellText(const std::string& cp1251) {
    // The replacement runs byte by byte after the conversion. Tab, CR and LF never occur inside a
    // UTF-8 multi-byte sequence, so letters are not touched.
    std::string s = Cp1251ToUtf8(cp1251);
    for (char& c : s)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return s;
}

std::string htmlText(const std::string& cp1251) {
    return MarkupText(cellText(cp1251));
}

}  // namespace

// resize pads only lines, with empty strings, to TableLineCount. rows keeps one entry per line
// that was actually built.
Table MakeTable(Document& doc) {
    Table table;
    table.lines = buildReport(doc, TableHeadingIndent, &table.rows);
    table.lines.resize(TableLineCount);
    return table;
}

// A row without a value gets no tab, so a heading fills a single cell. Every row, the last
// included, ends with "\n".
std::string TableTabText(const std::vector<TableRow>& rows) {
    std::string text;
    for (const TableRow& row : rows) {
        text += cellText(row.caption);
        if (!row.value.empty()) text += '\t' + cellText(row.value);
        text += '\n';
    }
    return text;
}

// Every row gets two cells, the second empty for headings. Each cell is flattened by cellText and
// then escaped by MarkupText.
std::string TableHtml(const std::vector<TableRow>& rows) {
    std::string html = "<meta charset=\"utf-8\"><table>\n";
    for (const TableRow& row : rows)
        html +=
            "<tr><td>" + htmlText(row.caption) + "</td><td>" + htmlText(row.value) + "</td></tr>\n";
    return html + "</table>\n";
}

std::vector<std::string> TableLines(Document& doc) {
    std::vector<std::string> lines = buildReport(doc, TableHeadingIndent);
    lines.resize(TableLineCount);
    return lines;
}

// The insert at index 2 puts the control line after the heading and its blank line, so it is the
// third line. Together with the closing empty line, the protocol is two lines longer than the
// built lines.
std::vector<std::string> ProtocolLines(Document& doc) {
    std::vector<std::string> lines = buildReport(doc, ProtocolHeadingIndent);
    lines.insert(lines.begin() + 2, "\x1bM");
    lines.emplace_back();
    return lines;
}

// Trailing empty lines are dropped and the rest are joined without a final newline. For example,
// 79 used lines out of 379 give 78 "\n", and all-empty input gives "".
std::string TableClipboardText(const std::vector<std::string>& lines) {
    std::size_t used = lines.size();
    while (used > 0 && lines[used - 1].empty()) --used;
    std::string text;
    for (std::size_t i = 0; i < used; ++i) {
        if (i) text += '\n';
        text += Cp1251ToUtf8(lines[i]);
    }
    return text;
}

}  // namespace gb
