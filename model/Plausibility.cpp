#include "model/Plausibility.h"

#include "model/Cp1251.h"
#include "model/FloatFault.h"
#include "model/FormulaText.h"
#include "model/Messages.h"
#include "model/ParamTable.h"
#include "model/TextConv.h"

namespace gb {

const ParamDomain& DomainOf(InputRef in) {
    return in.general() ? GeneralDomains.at(in.index) : UzelDomains.at(in.index);
}

std::string InputCaption(InputRef in) {
    return DocCaption(in.general() ? GeneralParams.at(in.index).captionUtf8
                                   : UzelParams.at(in.index).captionUtf8);
}

std::vector<Implausible> ImplausibleInputs(const Model& m) {
    std::vector<Implausible> out;
    for (const InputRef in : ListInputs(m)) {
        const double v = InputValue(m, in);
        if (!InsideDomain(DomainOf(in), v)) out.push_back({in, v});
    }
    return out;
}

std::string ImplausibleText(const Implausible& i) {
    const InputRef in = i.input;
    return ImplausibleNoteUtf8(in.slot, InputCaption(in), NoteNumber(i.value, 0),
                               ExpectedText(DomainOf(in)));
}

std::optional<Finding> ImplausibleFinding(InputRef in, double value) {
    const ParamDomain& d = DomainOf(in);
    if (InsideDomain(d, value)) return std::nullopt;
    Finding f;
    f.kind = FindingKind::Implausible;
    f.input = in;
    f.used = value;
    f.reason = ImplausibleTipUtf8(ExpectedText(d), d.reasonUtf8);
    return f;
}

std::vector<Finding> ImplausibleFindings(const Model& m) {
    std::vector<Finding> out;
    for (const InputRef in : ListInputs(m))
        if (auto f = ImplausibleFinding(in, InputValue(m, in))) out.push_back(std::move(*f));
    return out;
}

Finding MalformedFinding(std::optional<InputRef> in, const std::string& typedUtf8, int position,
                         int line) {
    Finding f;
    f.kind = FindingKind::Malformed;
    f.input = in;
    f.typed = typedUtf8;
    f.line = line;
    int code = 0;
    try {
        f.used = ValDS(Utf8ToCp1251(typedUtf8), code, {});
    } catch (const FloatFault&) {
        f.used = 0;
    }
    f.reason = Cp1251ToUtf8(ValWarningText(position));
    return f;
}

Finding FaultFinding(const std::string& reasonUtf8) {
    Finding f;
    f.kind = FindingKind::Fault;
    f.reason = reasonUtf8;
    return f;
}

std::string FindingText(const Finding& f) {
    switch (f.kind) {
        case FindingKind::Implausible:
            if (f.input) return ImplausibleText({*f.input, f.used});
            return f.reason;
        case FindingKind::Malformed: {
            std::string whose =
                f.input ? InputCaption(*f.input) : MalformedComponentNumberUtf8();
            if (f.input && !f.input->general())
                whose = ComponentPrefixUtf8(f.input->slot) + whose;
            return MalformedNoteUtf8(whose, f.typed, f.reason, NoteNumber(f.used, 0));
        }
        case FindingKind::Assumption:
        case FindingKind::Fault:
            return f.reason;
    }
    return f.reason;
}

}  // namespace gb
