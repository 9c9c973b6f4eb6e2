/*
 * Two converters between a list's block and the window's document. FillDocument types a ListBlock
 * in through the document's field texts, as a user would, selecting each component by its number
 * before typing its fields. BlockOfDocument reads a document back: general texts from the fields,
 * component values from the model's table. EquipmentListHeader and EquipmentListRow write the same
 * column order: identity keys, the file column, the general parameters, then every component
 * parameter suffixed by its number. The header and the rows must be given the same `components`
 * count so that their columns line up.
 */
#include "document/Document.h"
#include "document/Fields.h"
#include "files/Csv.h"
#include "files/EquipmentList.h"
#include "model/IdentityFields.h"
#include "model/ParamTable.h"
#include "text/Cp1251.h"
#include "text/NumberTexts.h"
#include "text/TextConv.h"

// The other way: a list's block typed into the window's document, and a block file's document
// written as a list's row, in the columns the reader knows.

namespace gb {

void FillDocument(Document& doc, const ListBlock& block) {
    doc.newDocument();
    Model& m = doc.model();
    m.Identity = block.identity;
    FieldTexts& fields = doc.fields();
    for (int i = 0; i < GeneralParamCount; ++i)
        if (const auto& t = block.general[std::size_t(i)]) fields.setText(GeneralField(i), *t);
    for (const auto& [n, values] : block.components) {
        fields.setText(Field::ComponentNumber, IntToStr(n));
        for (int j = 0; j < UzelParamCount; ++j) {
            const auto& t = values[std::size_t(j)];
            // A field the list leaves empty is typed with DesignText for that field, so every
            // field of a listed component is set.
            fields.setText(ComponentField(j), t ? *t : DesignText(ComponentField(j)));
        }
    }
    // With no components listed, the document keeps the component number that newDocument left.
    if (block.components.empty()) return;
    // The first component of the list is the one shown, as when its file is read.
    const int first = block.components.begin()->first;
    fields.setText(Field::ComponentNumber, IntToStr(first));
    // Component 1 is marked undefined when the list gives no texts for it.
    if (!block.components.count(1)) m.UzelDefined[1] = false;
}

std::string EquipmentListHeader(int components) {
    std::string line;
    const auto add = [&](std::string_view name) {
        // Commas go only between fields, so the line has none at its start or end.
        if (!line.empty()) line += ',';
        AppendCsvField(line, name);
    };
    for (const IdentityField& f : IdentityFields) add(f.key);
    add(FileColumnName);
    for (const auto& p : GeneralParams) add(p.name);
    // With components = 2, each UzelParams name appears twice, first with "_1" and then with "_2".
    for (int n = 1; n <= components; ++n)
        for (const auto& p : UzelParams) add(std::string(p.name) + "_" + std::to_string(n));
    return line + "\n";
}

ListBlock BlockOfDocument(Document& doc, const std::string& fileNameUtf8) {
    ListBlock b;
    b.fileName = fileNameUtf8;
    const Model& m = doc.model();
    b.identity = m.Identity;
    for (int i = 0; i < GeneralParamCount; ++i)
        b.general[std::size_t(i)] = doc.fields().text(GeneralField(i));
    for (int n = 1; n <= m.UzelCount; ++n) {
        // Undefined components get no map entry, so their cells are written empty.
        if (!m.UzelDefined[std::size_t(n)]) continue;
        auto& values = b.components[n];
        for (int j = 0; j < UzelParamCount; ++j)
            values[std::size_t(j)] =
                StrSD(m.UzelTable[std::size_t(n)].*UzelParams[std::size_t(j)].member);
    }
    return b;
}

std::string EquipmentListRow(const ListBlock& block, int components) {
    std::string line;
    bool first = true;
    const auto add = [&](std::string_view text) {
        if (!first) line += ',';
        first = false;
        AppendCsvField(line, text);
    };
    // Identity and general texts are converted from Windows-1251. The file name is already UTF-8.
    for (const IdentityField& f : IdentityFields) add(Cp1251ToUtf8(block.identity.*f.member));
    add(block.fileName);
    for (const auto& t : block.general) add(t ? Cp1251ToUtf8(*t) : std::string());
    // Components above `components` are dropped. Missing ones give empty cells, so every row has
    // as many columns as the header.
    for (int n = 1; n <= components; ++n) {
        const auto c = block.components.find(n);
        for (int j = 0; j < UzelParamCount; ++j)
            add(c != block.components.end() && c->second[std::size_t(j)]
                    ? *c->second[std::size_t(j)]
                    : std::string());
    }
    return line + "\n";
}

}  // namespace gb
