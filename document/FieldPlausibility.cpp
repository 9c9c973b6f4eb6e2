/*
 * Maps parameter fields to model inputs and turns number warnings, floating-point faults and
 * domain checks into findings and reasons in UTF-8. FieldInput is the bridge each of them uses.
 * ImplausibleReason judges one field's text alone, BlockFindingReasons pairs the last pass's block
 * findings with the general fields they concern, and FieldReason joins both into one tool tip.
 */
#include "document/FieldPlausibility.h"

#include "messages/Messages.h"
#include "model/HazardSteps.h"
#include "model/ParamDomain.h"
#include "text/Cp1251.h"
#include "text/FloatFault.h"
#include "text/TextConv.h"

namespace gb {

std::optional<InputRef> FieldInput(Field f, int component) {
    if (IsGeneralField(f)) return InputRef{0, FieldIndex(f)};
    // Component inputs count from 0 past the general ones: the first component field gives index
    // 0.
    if (IsComponentField(f)) return InputRef{component, FieldIndex(f) - GeneralParamCount};
    return std::nullopt;
}

Finding MalformedFinding(const NumberWarning& w) {
    return gb::MalformedFinding(FieldInput(w.field, w.component), Cp1251ToUtf8(w.text), w.position,
                                w.line);
}

Finding FaultFinding(const FloatFault& e, const std::optional<NumberWarning>& parseFault) {
    const std::string fault = FaultInRussianUtf8(e.what());
    // A fault tied to a quantity names that quantity and its component; any other fault is told in
    // general words, and a parse fault adds the field and its text.
    if (e.quantity() >= 0)
        return gb::FaultFinding(
            FaultNoteUtf8(fault, Quantities.at(std::size_t(e.quantity())).title, e.component()));
    Finding f = gb::FaultFinding(FaultNoteUtf8(fault, {}, 0));
    if (parseFault) {
        f.input = FieldInput(parseFault->field, parseFault->component);
        f.typed = Cp1251ToUtf8(parseFault->text);
        // Only a component input passes its slot on; a general input or none passes 0.
        f.reason = FaultNoteUtf8(fault + "; " +
                                     (f.input ? std::string(InputCaption(*f.input)) + ", " : "") +
                                     "текст " + QuotedUtf8(f.typed),
                                 {}, f.input && !f.input->general() ? f.input->slot : 0);
    }
    return f;
}

std::optional<std::string> ImplausibleReason(Field f, const std::string& text) {
    // The slot does not matter for the domain: a component's inputs share theirs.
    const std::optional<InputRef> in = FieldInput(f, 1);
    if (!in) return std::nullopt;
    int code = 0;
    double v = 0;
    try {
        v = ValDS(text, code, {});
    } catch (const FloatFault&) {
        return std::nullopt;  // beyond a double: the Done command says so
    }
    // A malformed text gets no reason here; the Done command warns about it instead.
    if (code != 0) return std::nullopt;
    if (auto found = ImplausibleFinding(*in, v)) return found->reason;
    return std::nullopt;
}

std::vector<Implausible> DocumentFindings(const Document& doc) {
    return ImplausibleInputs(doc.model(), &doc.pass());
}

FieldFindings BlockFindingReasons(const Document& doc) {
    FieldFindings out;
    for (const Implausible& i : DocumentFindings(doc)) {
        if (i.kind == FindingKind::OutsideDomain) continue;  // the field's own text says it
        // Only general inputs are kept, so a finding about component inputs alone adds nothing.
        for (const InputRef in : FindingInputs(i))
            if (in.general()) out.emplace_back(GeneralField(in.index), ImplausibleText(i));
    }
    return out;
}

std::optional<std::string> FieldReason(Field f, const std::string& text,
                                       const FieldFindings& block) {
    std::optional<std::string> reason = ImplausibleReason(f, text);
    for (const auto& [field, why] : block) {
        if (field != f) continue;
        // The text's own reason comes first, then each block finding on a line of its own.
        reason = reason ? *reason + "\n" + why : why;
    }
    return reason;
}

}  // namespace gb
