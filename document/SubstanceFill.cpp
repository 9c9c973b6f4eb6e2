/*
 * Maps a substance's values onto the fields of the block or component page, and the page's fields
 * back onto a substance. PlanFill walks SubstanceFills and, for each entry with a field on the
 * page, pairs the field's current text with the value as StrSD formats it. FillFields writes those
 * texts through FieldTexts and records the texts before and after in a FillUndo. UndoRefused
 * checks that record against the shown component and the present texts, and UndoFill restores the
 * earlier texts only when nothing refuses.
 */
#include "document/SubstanceFill.h"

#include "messages/Messages.h"
#include "model/ParamTable.h"
#include "model/SubstanceTexts.h"
#include "text/NumberTexts.h"

namespace gb {

namespace {

// The field a value fills on the page, or nothing where the page has no such field.
std::optional<Field> fieldOf(const SubstanceFillInfo& f, SubstancePage page) {
    // A negative index marks a value the page has no field for, so such an entry yields nothing on
    // that page.
    if (page == SubstancePage::Block && f.generalIndex >= 0) return GeneralField(f.generalIndex);
    if (page == SubstancePage::Component && f.componentIndex >= 0)
        return ComponentField(f.componentIndex);
    return std::nullopt;
}

std::string captionOf(Field f) {
    // Component captions are numbered from 0 after the general fields, hence the subtraction of
    // GeneralParamCount from the field's index.
    return IsGeneralField(f) ? GeneralCaption(FieldIndex(f))
                             : ComponentCaption(FieldIndex(f) - GeneralParamCount);
}

}  // namespace

std::vector<FillLine> PlanFill(const Substance& s, SubstancePage page, const FieldTexts& fields) {
    std::vector<FillLine> lines;
    for (const SubstanceFillInfo& f : SubstanceFills()) {
        const auto field = fieldOf(f, page);
        if (!field) continue;
        // newText stays empty when the substance lacks the value; FillFields then lists that field
        // in left and leaves its text alone.
        FillLine line{*field, captionOf(*field), std::nullopt, fields.text(*field), {}, {}};
        // The field's own text of the value, as loading the model would show it.
        if (const auto v = s.value(f.value)) {
            line.newText = StrSD(*v);
            line.source = s.cell(f.source);
            // An empty temperature cell leaves temperature empty rather than giving a bare " K".
            if (f.temperature && !s.cell(*f.temperature).empty())
                line.temperature = s.cell(*f.temperature) + " K";
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

FillOutcome FillFields(const Substance& s, SubstancePage page, int component, FieldTexts& fields) {
    FillOutcome out;
    out.undo.page = page;
    // On the block's pages component is stored as 0, and UndoRefused compares it only for a
    // Component fill.
    out.undo.component = page == SubstancePage::Component ? component : 0;
    for (const FillLine& line : PlanFill(s, page, fields)) {
        if (!line.newText) {
            out.left.push_back(line.field);
            continue;
        }
        out.undo.previous.emplace_back(line.field, line.currentText);
        fields.setText(line.field, *line.newText);
        // As the field took it: what a later undo compares against.
        out.undo.set.emplace_back(line.field, fields.text(line.field));
        out.filled.push_back(line.field);
    }
    return out;
}

std::optional<UndoRefusal> UndoRefused(const FillUndo& undo, int component,
                                       const FieldTexts& fields) {
    if (undo.page == SubstancePage::Component && undo.component != component)
        return UndoRefusal{UndoRefusal::Kind::OtherComponent, undo.component};
    // Fields are checked in the order they were filled, so the refusal names the first one in that
    // order that differs.
    for (const auto& [field, text] : undo.set)
        if (fields.text(field) != text)
            return UndoRefusal{UndoRefusal::Kind::FieldChanged, 0, field};
    return std::nullopt;
}

std::string UndoRefusalText(const UndoRefusal& refusal) {
    if (refusal.kind == UndoRefusal::Kind::OtherComponent)
        return substance_text::UndoOtherComponent(refusal.component);
    return substance_text::UndoFieldChanged(captionOf(refusal.field));
}

bool UndoFill(const FillUndo& undo, int component, FieldTexts& fields) {
    if (UndoRefused(undo, component, fields)) return false;
    for (const auto& [field, text] : undo.previous) fields.setText(field, text);
    return true;
}

Substance SubstanceFromFields(const FieldTexts& fields, SubstancePage page, const std::string& name,
                              const std::string& date, std::vector<Field>& skipped) {
    Substance s;
    s.user = true;
    s.cell(SubstanceColumn::NameRu) = name;
    // Every value taken shares this one source text built from the date.
    const std::string source = substance_text::UserSource(date);
    for (const SubstanceFillInfo& f : SubstanceFills()) {
        const auto field = fieldOf(f, page);
        if (!field) continue;
        // A field whose text is not a number goes to skipped; entries with no field on this page
        // are not listed.
        const auto v = SubstanceNumber(fields.text(*field));
        if (!v) {
            skipped.push_back(*field);
            continue;
        }
        s.cell(f.value) = StrSD(*v);
        s.cell(f.source) = source;
    }
    return s;
}

std::string FieldCaptions(const std::vector<Field>& fields) {
    std::string out;
    for (Field f : fields) {
        // The separator goes before every caption but the first; an empty list gives an empty
        // string.
        if (!out.empty()) out += "; ";
        out += captionOf(f);
    }
    return out;
}

}  // namespace gb
