#include "document/FieldPlausibility.h"

#include "model/FloatFault.h"
#include "model/Messages.h"
#include "model/ParamDomain.h"
#include "model/TextConv.h"

namespace gb {

std::optional<std::string> ImplausibleReason(Field f, const std::string& text) {
    if (!IsParamField(f)) return std::nullopt;
    const int i = FieldIndex(f);
    const ParamDomain& d =
        IsGeneralField(f) ? GeneralDomains.at(i) : UzelDomains.at(i - GeneralParamCount);
    int code = 0;
    double v = 0;
    try {
        v = ValDS(text, code, {});
    } catch (const FloatFault&) {
        return std::nullopt;  // beyond a double: the Done command says so
    }
    if (code != 0 || InsideDomain(d, v)) return std::nullopt;
    return ImplausibleTipUtf8(ExpectedText(d), d.reasonUtf8);
}

std::vector<Implausible> DocumentFindings(const Document& doc) {
    return ImplausibleInputs(doc.model(), &doc.pass());
}

FieldFindings BlockFindingReasons(const Document& doc) {
    FieldFindings out;
    for (const Implausible& i : DocumentFindings(doc)) {
        if (i.kind == FindingKind::OutsideDomain) continue;  // the field's own text says it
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
        reason = reason ? *reason + "\n" + why : why;
    }
    return reason;
}

}  // namespace gb
