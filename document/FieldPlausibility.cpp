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

}  // namespace gb
