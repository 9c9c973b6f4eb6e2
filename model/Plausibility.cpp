#include "model/Plausibility.h"

#include "model/Messages.h"
#include "model/ParamTable.h"
#include "model/TextConv.h"

namespace gb {

const ParamDomain& DomainOf(InputRef in) {
    return in.general() ? GeneralDomains.at(in.index) : UzelDomains.at(in.index);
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
    const char* caption =
        in.general() ? GeneralParams.at(in.index).captionUtf8 : UzelParams.at(in.index).captionUtf8;
    return ImplausibleNoteUtf8(in.slot, caption, FloatToStr(i.value, ','),
                               ExpectedText(DomainOf(in)));
}

}  // namespace gb
