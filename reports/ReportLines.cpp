// One builder for both reports. It produces the table's sequence of lines up to the category
// row; the table pads it to its fixed size, the protocol adds its printer control line and a
// closing empty line.
#include "reports/ReportLines.h"

#include "model/Cp1251.h"
#include "model/ListedComponents.h"
#include "model/ParamTable.h"
#include "model/TextConv.h"

namespace gb {

namespace {

constexpr int TableHeadingIndent = 25;
constexpr int ProtocolHeadingIndent = 18;
constexpr int SectionIndent = 5;
constexpr int HeaderIndent = 3;

// Result rows: the label and its filler always come to 47 characters.
constexpr int ReducedMassFiller = 29;
constexpr int RelPotentialFiller = 8;
constexpr int CategoryFiller = 21;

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

void addGeneralRows(std::vector<std::string>& out, const FieldTexts& fields, int page) {
    for (int i = 0; i < GeneralParamCount; ++i) {
        if (GeneralParams[i].page != page) continue;
        out.push_back(GeneralCaption(i) + FulSpc(GeneralParams[i].filler) +
                      fields.text(GeneralField(i)));
    }
}

// Lines 0 .. 38 + 17k of the table; headingIndent tells the reports apart.
std::vector<std::string> buildReport(Document& doc, int headingIndent) {
    doc.done();

    const Texts& t = texts();
    std::vector<std::string> out;
    out.reserve(TableLineCount);
    out.push_back(indent(headingIndent, t.heading));
    out.emplace_back();
    out.push_back(t.input);
    out.emplace_back();
    out.push_back(indent(SectionIndent, t.mainPage));
    addGeneralRows(out, doc.fields(), 0);
    out.emplace_back();
    out.push_back(indent(SectionIndent, t.extraPage));
    addGeneralRows(out, doc.fields(), 1);
    out.emplace_back();
    out.emplace_back();
    out.push_back(indent(SectionIndent, t.componentPage));
    out.emplace_back();

    Model& m = doc.model();
    for (const int slot : ListedComponents(m)) {
        doc.showComponent(slot);
        out.push_back(indent(HeaderIndent, t.component) + IntToStr(slot));
        for (int i = 0; i < UzelParamCount; ++i)
            out.push_back(UzelCaption(i) + FulSpc(UzelParams[i].filler) +
                          doc.fields().text(UzelField(i)));
        out.emplace_back();
    }
    doc.showCurrent();

    const char sep = doc.decimalSeparator();
    const TCalcResults& r = m.CalcResults;
    out.emplace_back();
    out.push_back(t.results);
    out.emplace_back();
    out.push_back(t.reducedMass + FulSpc(ReducedMassFiller) + FloatToStr(r.ReducedMass, sep));
    out.push_back(t.relPotential + FulSpc(RelPotentialFiller) + FloatToStr(r.RelPotential, sep));
    out.emplace_back();
    out.push_back(t.category + FulSpc(CategoryFiller) + IntToStr(r.Category));
    return out;
}

}  // namespace

std::vector<std::string> TableLines(Document& doc) {
    std::vector<std::string> lines = buildReport(doc, TableHeadingIndent);
    lines.resize(TableLineCount);
    return lines;
}

std::vector<std::string> ProtocolLines(Document& doc) {
    std::vector<std::string> lines = buildReport(doc, ProtocolHeadingIndent);
    lines.insert(lines.begin() + 2, "\x1bM");
    lines.emplace_back();
    return lines;
}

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
