/*
 * Builds the one list of findings about a block: inputs whose value lies outside their row's
 * domain, then checks on the block's liquid that rest on its temperatures and, when a stored pass
 * is given, on the spill mass and evaporation time. ImplausibleInputs gathers Implausible records,
 * and ImplausibleFindings wraps them as Finding values carrying their sentence. MalformedFinding
 * and FaultFinding make the other kinds directly. FindingText and ImplausibleText pick the Russian
 * note by kind, taking domains and captions only through ParamInfo.
 */
#include "model/Plausibility.h"

#include "messages/Messages.h"
#include "model/FormulaText.h"
#include "model/HazardSteps.h"
#include "model/ParamTable.h"
#include "text/Cp1251.h"
#include "text/FloatFault.h"
#include "text/TextConv.h"

namespace gb {

const ParamDomain& DomainOf(InputRef in) {
    return ParamInfo(in).domain;
}

std::string InputCaption(InputRef in) {
    return ReportCaption(ParamInfo(in).captionUtf8);
}

namespace {

// Linear scan for the general row holding this member pointer; when no row holds it, the default
// InputRef, slot 0 index 0, comes back.
InputRef General(double TBlockParams::*member) {
    for (int i = 0; i < GeneralParamCount; ++i)
        if (GeneralParams[i].member == member) return {0, i};
    return {};
}

// The block findings compare only values that are inside their own domains, so an out-of-domain
// temperature is reported as OutsideDomain and not again as AboveBoiling.
bool Plausible(const Model& m, InputRef in) {
    return InsideDomain(DomainOf(in), InputValue(m, in));
}

// The block's findings about its liquid. The temperatures alone say which regime the flash and
// spill terms are in; the spill and the evaporation time are read from the pass.
void BlockFindings(const Model& m, const HazardTrace* pass, std::vector<Implausible>& out) {
    const TBlockParams& b = m.BlockParams;
    const InputRef t = General(&TBlockParams::Temperature);
    const InputRef boil = General(&TBlockParams::BoilTemp);
    // Fields go in Implausible's order: input, value, kind, other, against.
    const auto add = [&](FindingKind kind, InputRef in, double value, InputRef other,
                         double against) {
        out.push_back({in, value, kind, other, against});
    };
    // Without liquid in the block there is nothing to flash.
    if (Plausible(m, t) && Plausible(m, boil) && b.LiqMass > 0 && b.Temperature > b.BoilTemp)
        add(FindingKind::AboveBoiling, t, b.Temperature, boil, b.BoilTemp);
    // Both input and other are the boiling point here, so FindingInputs gives this finding a
    // single input.
    if (Plausible(m, boil) && b.BoilTemp < BaseTemperature)
        add(FindingKind::BoilsBelowSurface, boil, b.BoilTemp, boil, BaseTemperature);
    // Without a pass only the temperature checks are made; the rest read stored quantities.
    if (!pass) return;

    const PassValues stored(*pass);
    const std::optional<double> spill = stored(Quantity::SpillEvapMass, 0);
    if (!spill) return;  // the pass did not come so far
    // The liquid the block holds is its own and what flows in from its components before they
    // are shut off: the masses the flash term reads.
    double held = b.LiqMass;
    // Each UzelLiqMass the pass stored adds to the block's own mass: a block of 100 kg with
    // components storing 20 and 30 holds 150, and a spill of 160 is reported as 160 against 150.
    for (const StoredValue& v : *pass)
        if (v.quantity == static_cast<int>(Quantity::UzelLiqMass)) held += v.value;
    const InputRef liquid = General(&TBlockParams::LiqMass);
    if (*spill > held) add(FindingKind::SpillOverLiquid, liquid, *spill, liquid, held);
    const InputRef contact = General(&TBlockParams::ContactTime);
    // Strictly greater: exactly 3600 s is not reported. The finding is put on ContactTime as the
    // input it concerns.
    if (const auto time = stored(Quantity::EvapTime, 0); time && *time > MaxEvaporationTime)
        add(FindingKind::LongEvaporation, contact, *time, contact, MaxEvaporationTime);
}

}  // namespace

// Domain checks follow ListInputs' order and set only input and value, leaving kind OutsideDomain
// and other and against at their defaults; block findings are appended after them.
std::vector<Implausible> ImplausibleInputs(const Model& m, const HazardTrace* pass) {
    std::vector<Implausible> out;
    for (const InputRef in : ListInputs(m)) {
        const double v = InputValue(m, in);
        if (!InsideDomain(DomainOf(in), v)) out.push_back({in, v});
    }
    BlockFindings(m, pass, out);
    return out;
}

// OutsideDomain leaves the switch to reach the general sentence built below; every other kind
// returns its own note.
std::string ImplausibleText(const Implausible& i) {
    switch (i.kind) {
        case FindingKind::OutsideDomain:
            break;
        case FindingKind::AboveBoiling:
            return AboveBoilingNoteUtf8();
        case FindingKind::BoilsBelowSurface:
            return BoilsBelowSurfaceNoteUtf8();
        case FindingKind::SpillOverLiquid:
            return SpillOverLiquidNoteUtf8(NoteNumber(i.value), NoteNumber(i.against));
        case FindingKind::LongEvaporation:
            return LongEvaporationNoteUtf8(NoteNumber(i.value, 0), NoteNumber(i.against, 0));
    }
    const InputRef in = i.input;
    return ImplausibleNoteUtf8(in.slot, InputCaption(in), NoteNumber(i.value, 0),
                               ExpectedText(DomainOf(in)));
}

// Checks one value on its own; its reason is the short tip built from the domain's expected text
// and reason, not ImplausibleText's sentence. Inside the domain it gives nothing.
std::optional<Finding> ImplausibleFinding(InputRef in, double value) {
    const ParamDomain& d = DomainOf(in);
    if (InsideDomain(d, value)) return std::nullopt;
    Finding f;
    f.kind = Finding::Kind::Implausible;
    f.input = in;
    f.used = value;
    f.implausible = {in, value};
    f.reason = ImplausibleTipUtf8(ExpectedText(d), d.reasonUtf8);
    return f;
}

std::vector<Finding> ImplausibleFindings(const Model& m, const HazardTrace* pass) {
    std::vector<Finding> out;
    // The Implausible is kept with its full sentence so that FindingText and FindingInputs can use
    // it later.
    for (const Implausible& i : ImplausibleInputs(m, pass)) {
        Finding f;
        f.kind = Finding::Kind::Implausible;
        f.input = i.input;
        f.used = i.value;
        f.reason = ImplausibleText(i);
        f.implausible = i;
        out.push_back(std::move(f));
    }
    return out;
}

Finding MalformedFinding(std::optional<InputRef> in, const std::string& typedUtf8, int position,
                         int line) {
    Finding f;
    f.kind = Finding::Kind::Malformed;
    f.input = in;
    f.typed = typedUtf8;
    f.line = line;
    int code = 0;
    try {
        // The typed text is read again, in Windows-1251, to give the value taken from it; the code
        // ValDS sets is not used, and a FloatFault leaves 0.
        f.used = ValDS(Utf8ToCp1251(typedUtf8), code, {});
    } catch (const FloatFault&) {
        f.used = 0;
    }
    f.reason = ToUtf8(ValWarningText(position));
    return f;
}

Finding FaultFinding(const std::string& reasonUtf8) {
    Finding f;
    f.kind = Finding::Kind::Fault;
    f.reason = reasonUtf8;
    return f;
}

std::string FindingText(const Finding& f) {
    switch (f.kind) {
        case Finding::Kind::Implausible:
            return ImplausibleText(f.implausible);
        case Finding::Kind::Malformed: {
            // Without an input the note names the component number instead; a component's input
            // gets its component prefix before the caption.
            std::string whose = f.input ? InputCaption(*f.input) : MalformedComponentNumberUtf8();
            if (f.input && !f.input->general()) whose = ComponentPrefixUtf8(f.input->slot) + whose;
            return MalformedNoteUtf8(whose, f.typed, f.reason, NoteNumber(f.used, 0));
        }
        case Finding::Kind::Assumption:
        case Finding::Kind::Fault:
            return f.reason;
    }
    // Reached only by a kind value outside the listed ones.
    return f.reason;
}

// AboveBoiling sets the temperature against the boiling point and so yields two inputs; the other
// block findings made here set other to the same input and yield one.
std::vector<InputRef> FindingInputs(const Implausible& i) {
    if (i.kind == FindingKind::OutsideDomain ||
        (i.other.slot == i.input.slot && i.other.index == i.input.index))
        return {i.input};
    return {i.input, i.other};
}

}  // namespace gb
