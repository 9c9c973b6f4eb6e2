#include "reports/CalcNote.h"

#include <ctime>
#include <filesystem>
#include <optional>

#include "model/Cp1251.h"
#include "model/FloatFault.h"
#include "model/FormulaText.h"
#include "model/Hazard.h"
#include "model/ListedComponents.h"
#include "model/ParamTable.h"
#include "reports/NoteTexts.h"

namespace gb {

std::string DocDateText(std::chrono::system_clock::time_point t) {
    const std::time_t time = std::chrono::system_clock::to_time_t(t);
    std::tm local{};
    ::localtime_r(&time, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%d.%m.%Y %H:%M", &local);
    return buf;
}

std::pair<std::string, std::string> CaptionAndUnit(const std::string& caption) {
    std::string text = caption;
    while (!text.empty() && (text.back() == ' ' || text.back() == '.')) text.pop_back();
    if (text.empty() || text.back() != ')') return {text, {}};
    const auto open = text.rfind('(');
    if (open == std::string::npos) return {text, {}};
    std::string unit = text.substr(open + 1, text.size() - open - 2);
    text.erase(open);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return {text, unit};
}

namespace {

using namespace note;

// A result compared with its bounds; the number shows as many digits as keep it apart from a
// bound it does not reach.
std::string rated(const char* symbol, double v, double low, double high) {
    auto shown = [&](double bound) {
        for (int digits = NoteDigits; digits <= 17; ++digits) {
            const std::string text = NoteNumber(v, digits);
            if (v == bound || text != NoteNumber(bound, digits)) return text;
        }
        return NoteNumber(v, 0);
    };
    const std::string s = symbol;
    if (v >= high) return s + " = " + shown(high) + " ≥ " + NoteNumber(high);
    if (v > low)
        return NoteNumber(low) + " < " + s + " = " + shown(v < (low + high) / 2 ? low : high) +
               " < " + NoteNumber(high);
    return s + " = " + shown(low) + " ≤ " + NoteNumber(low);
}

// What the note needs of the pass it reruns on the committed inputs.
struct Pass {
    HazardTrace trace;
    HazardQuantities quantities;
    TCalcResults results;
    std::optional<FloatFault> fault;
};

Pass run(const Model& committed) {
    Pass p;
    Model m = committed;
    try {
        ComputeHazard(m, '.', &p.quantities, &p.trace);
    } catch (const FloatFault& e) {
        p.fault = e;
    }
    p.results = m.CalcResults;
    return p;
}

std::string withUnit(const std::string& number, const char* unit) {
    return *unit ? number + " " + unit : number;
}

// The inputs of the faulting formula with their values: those of the share that faulted in a
// sum with a share of the block's own.
std::string faultInputs(const QuantityInfo& row, int component, const Model& m,
                        const PassValues& stored) {
    std::string out;
    for (const auto& in : row.inputs) {
        using K = QuantityInput::Kind;
        if (in.kind == K::None) break;
        if (!row.perComponent && in.share != (component != 0)) continue;
        std::string item;
        if (in.kind == K::General) {
            const int i = GeneralParamIndex(in.name);
            item = std::string(GeneralSymbol(i)) + " = " +
                   NoteNumber(m.BlockParams.*GeneralParams[i].member, 0);
        } else if (in.kind == K::Component) {
            const int i = ComponentParamIndex(in.name);
            std::string symbol = ComponentSymbol(i);
            symbol.replace(symbol.size() - 1, 1, std::to_string(component));
            item = symbol + " = " + NoteNumber(m.UzelTable[component].*UzelParams[i].member, 0);
        } else {
            for (const QuantityInfo& q : Quantities) {
                if (std::string_view(q.name) != in.name) continue;
                const int of = OnePerComponent(q) ? component : 0;
                const auto value = stored(q.id, of);
                item = QuantitySymbol(q, of) + " = " + (value ? NoteNumber(*value) : NotFormed);
            }
        }
        if (!out.empty()) out += "; ";
        out += item;
    }
    return out;
}

void addInputs(DocModel& doc, Document& d) {
    doc.heading(InputsHeading);
    doc.paragraph({GeneralInputs});
    const auto inputsTable = [] {
        DocTable t;
        // The caption last: it is the long one, and wraps where it stands.
        t.header = {SymbolColumn, ValueColumn, UnitColumn, ParamColumn};
        t.rightAligned = {false, true, false, false};
        return t;
    };
    DocTable general = inputsTable();
    for (int i = 0; i < GeneralParamCount; ++i) {
        auto [caption, unit] = CaptionAndUnit(GeneralParams[i].captionUtf8);
        general.rows.push_back(
            {GeneralSymbol(i), Cp1251ToUtf8(d.fields().text(GeneralField(i))), unit, caption});
    }
    doc.table(std::move(general));

    Model& m = d.model();
    bool any = false;
    for (const int s : ListedComponents(m)) {
        any = true;
        d.showComponent(s);
        doc.paragraph({ComponentInputs + std::to_string(s)});
        DocTable t = inputsTable();
        for (int i = 0; i < UzelParamCount; ++i) {
            auto [caption, unit] = CaptionAndUnit(UzelParams[i].captionUtf8);
            std::string symbol = ComponentSymbol(i);
            symbol.replace(symbol.size() - 1, 1, std::to_string(s));
            t.rows.push_back(
                {symbol, Cp1251ToUtf8(d.fields().text(ComponentField(i))), unit, caption});
        }
        doc.table(std::move(t));
    }
    d.showCurrent();
    if (!any) doc.paragraph({NoComponents});
}

// One quantity's lines: its title, the formula in symbols, with the numbers and its value.
void addStep(DocModel& doc, int number, const QuantityInfo& row, int component,
             const FormulaValues& values, const std::optional<double>& value) {
    std::string title = "2." + std::to_string(number) + ". " + row.title;
    if (component) title += ForComponent + std::to_string(component);
    const std::string symbol = QuantitySymbol(row, component);
    std::vector<std::string> lines = {
        title,
        symbol + " = " + FormulaSymbols(row, component),
        symbol + " = " + FormulaSubstituted(row, component, values) +
            (value ? " = " + withUnit(NoteNumber(*value), row.unit) : ""),
    };
    doc.paragraph(std::move(lines));
}

void addCalculation(DocModel& doc, const Model& m, const Pass& pass,
                    const std::string& inputFault) {
    doc.heading(CalcHeading);
    if (!inputFault.empty() || (pass.fault && pass.fault->quantity() < 0)) {
        doc.paragraph(
            {ParseFault + (inputFault.empty() ? std::string(pass.fault->what()) : inputFault)});
        return;
    }
    doc.paragraph({Constants});
    const PassValues stored(pass.trace);
    FormulaValues values{&m, stored, {}};
    for (const int s : ListedComponents(m)) values.components.push_back(s);
    const int faultRow = pass.fault ? pass.fault->quantity() : -1;
    const int faultComponent = pass.fault ? pass.fault->component() : 0;

    int number = 0;
    // The step that faulted: its formula with what it had, the fault and the inputs it read.
    const auto addFault = [&](const QuantityInfo& row, int component) {
        FormulaValues had = values;
        if (component) std::erase_if(had.components, [&](int s) { return s > component; });
        addStep(doc, ++number, row, OnePerComponent(row) ? component : 0, had, std::nullopt);
        doc.paragraph({Stopped + std::string(pass.fault->what()) +
                           (component && !OnePerComponent(row)
                                ? std::string(" (") + ForComponent + std::to_string(component) + ")"
                                : std::string()),
                       StoppedInputs + faultInputs(row, component, m, stored)});
    };
    for (int i = 0; i < QuantityCount;) {
        const QuantityInfo& row = Quantities[i];
        if (!OnePerComponent(row)) {
            if (i == faultRow) return addFault(row, faultComponent);
            addStep(doc, ++number, row, 0, values, stored(row.id, 0));
            ++i;
            continue;
        }
        // Quantities formed once per component are formed component by component.
        int end = i;
        while (end < QuantityCount && OnePerComponent(Quantities[end])) ++end;
        for (const int s : values.components)
            for (int k = i; k < end; ++k) {
                if (k == faultRow && s == faultComponent)
                    return addFault(Quantities[k], faultComponent);
                if (const auto value = stored(Quantities[k].id, s))
                    addStep(doc, ++number, Quantities[k], s, values, value);
            }
        i = end;
    }
}

void addResult(DocModel& doc, const Pass& pass, bool inputFault) {
    doc.heading(ResultHeading);
    if (pass.fault || inputFault) {
        doc.paragraph({NoCategory});
        return;
    }
    const TCalcResults& r = pass.results;
    doc.paragraph({
        EnergyLine + withUnit(NoteNumber(r.EnergyPotential), "кДж"),
        MassLine + withUnit(NoteNumber(r.ReducedMass), "кг"),
        RelLine + NoteNumber(r.RelPotential),
        CategoryLine + CategoryRuleText(r.RelPotential, r.ReducedMass),
    });
}

}  // namespace

std::string CategoryRuleText(double relPotential, double reducedMass) {
    return rated("Qв", relPotential, 27, 37) + And + rated("m", reducedMass, 2000, 5000) + " → " +
           Category + std::to_string(HazardCategory(relPotential, reducedMass));
}

DocModel CalcNote(Document& d, const NoteSource& source) {
    DocModel doc;
    doc.title = NoteTitle;
    doc.made = source.made;
    const std::string name =
        source.path.empty() ? NoFile : std::filesystem::path(source.path).filename().string();
    doc.fileName = name;
    doc.paragraph({NoteSubject, FileLabel + name,
                   PathLabel + (source.path.empty() ? std::string(NoFile) : source.path),
                   DateLabel + DocDateText(source.made)});
    addInputs(doc, d);
    const Pass pass = run(d.model());
    addCalculation(doc, d.model(), pass, source.inputFault);
    addResult(doc, pass, !source.inputFault.empty());
    doc.heading(NotesHeading);
    if (source.notes.empty())
        doc.paragraph({NoNotes});
    else
        for (const std::string& n : source.notes) doc.paragraph({n});
    return doc;
}

}  // namespace gb
