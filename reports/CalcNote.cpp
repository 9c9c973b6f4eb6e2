/*
 * Builds the calculation note of one block document: the title and identity, the file's data, the
 * inputs as typed, a rerun of the hazard calculation written out formula by formula, the result
 * with its category rule, then the remarks and signatures. CalcNote drives these steps in that
 * order. run works on a copy of the model and keeps the trace that addCalculation reads values
 * from. A fault stops the steps at the quantity that faulted and lists the inputs it read.
 * TitleBlock and SignatureBlock are shared with the register report.
 */
#include "reports/CalcNote.h"

#include <cctype>
#include <filesystem>
#include <optional>

#include "messages/Messages.h"
#include "model/FormulaText.h"
#include "model/Hazard.h"
#include "model/ListedComponents.h"
#include "model/ParamTable.h"
#include "reports/IdentityTexts.h"
#include "reports/NoteTexts.h"
#include "reports/Page.h"
#include "text/Cp1251.h"
#include "text/FloatFault.h"
#include "text/TextConv.h"

namespace gb {

// The point becomes a comma and the hyphen a minus sign: "-1.5" becomes "−1,5"; the reserve allows
// for the minus sign taking more bytes than the hyphen.
std::string ReportTypedNumber(const std::string& typed) {
    std::string out;
    out.reserve(typed.size() + 2);
    for (const char c : typed) {
        if (c == '.')
            out += ',';
        else if (c == '-')
            out += "−";
        else
            out += c;
    }
    return out;
}

namespace {

using namespace note;

std::string orBlank(const std::string& value) {
    return value.empty() ? std::string(BlankLine) : value;
}

// The text of a field as the note shows it: a number with the decimal comma; a malformed
// text quoted as typed, with the value the calculation took from it.
std::string shownInput(const std::string& typedUtf8) {
    // The text is parsed as the calculation parses it; code 0 shows it as a number, any other code
    // quotes it and adds the value taken, and a parse fault shows the quoted text alone.
    int code = 0;
    double used = 0;
    try {
        used = ValDS(Utf8ToCp1251(typedUtf8), code, {});
    } catch (const FloatFault&) {
        return QuotedUtf8(typedUtf8);
    }
    if (code == 0) return ReportTypedNumber(typedUtf8);
    return QuotedUtf8(typedUtf8) + UsedValue + NoteNumber(used, 0);
}

// A result compared with its bounds; the number shows as many digits as keep it apart from a
// bound it does not reach.
std::string rated(const char* symbol, double v, double low, double high) {
    auto shown = [&](double bound) {
        // Digits grow from NoteDigits until the value's text differs from the bound's, so a value
        // just under 37 that rounds to "37" is shown with enough digits to read as less than 37;
        // after 17 digits it falls back to NoteNumber(v, 0).
        for (int digits = NoteDigits; digits <= 17; ++digits) {
            const std::string text = NoteNumber(v, digits);
            if (v == bound || text != NoteNumber(bound, digits)) return text;
        }
        return NoteNumber(v, 0);
    };
    const std::string s = symbol;
    // Three bands: at or above high, strictly between, at or below low. In between, the value is
    // set apart from the nearer bound: with 27 and 37, a Qв of 30 is checked against 27.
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

// The copy leaves the document's model untouched; on a FloatFault the fault is kept and results
// are still read from the copy as far as it got.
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
    // An empty unit leaves the number alone.
    return *unit ? number + " " + unit : number;
}

// The inputs of the faulting formula with their values: those of the share that faulted in a
// sum with a share of the block's own.
std::string faultInputs(const QuantityInfo& row, int component, const Model& m,
                        const PassValues& stored) {
    std::string out;
    for (const auto& in : row.inputs) {
        using K = QuantityInput::Kind;
        // The inputs list ends at the first None entry.
        if (in.kind == K::None) break;
        // For a sum over shares, component 0 takes the block's own inputs and a nonzero component
        // takes the share inputs.
        if (!row.perComponent && in.share != (component != 0)) continue;
        std::string item;
        if (in.kind == K::General) {
            const int i = GeneralParamIndex(in.name);
            item = std::string(GeneralSymbol(i)) + " = " +
                   NoteNumber(m.BlockParams.*GeneralParams[i].member, 0);
        } else if (in.kind == K::Component) {
            const int i = ComponentParamIndex(in.name);
            std::string symbol = ComponentSymbol(i);
            // The symbol's last character is replaced by the component number.
            symbol.replace(symbol.size() - 1, 1, std::to_string(component));
            item = symbol + " = " + NoteNumber(m.UzelTable[component].*UzelParams[i].member, 0);
        } else {
            for (const QuantityInfo& q : Quantities) {
                if (std::string_view(q.name) != in.name) continue;
                // A quantity input is found by name; its stored value is taken at the component
                // when formed once per component, at 0 otherwise, and NotFormed is shown when the
                // pass never formed it.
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

void addInputs(ReportModel& doc, Document& d) {
    doc.heading(InputsHeading);
    doc.paragraph({GeneralInputs}, true);
    const auto inputsTable = [] {
        ReportTable t;
        // The caption last: it is the long one, and wraps where it stands.
        t.header = {SymbolColumn, ValueColumn, UnitColumn, ParamColumn};
        t.rightAligned = {false, true, false, false};
        return t;
    };
    ReportTable general = inputsTable();
    for (int i = 0; i < GeneralParamCount; ++i)
        general.rows.push_back(
            {GeneralSymbol(i), shownInput(Cp1251ToUtf8(d.fields().text(GeneralField(i)))),
             GeneralUnit(i), ReportCaption(CaptionAndUnit(GeneralParams[i].captionUtf8).first)});
    doc.table(std::move(general));

    Model& m = d.model();
    bool any = false;
    for (const int s : ListedComponents(m)) {
        any = true;
        // The fields are read after showComponent(s), so each table holds that component's texts;
        // showCurrent follows the loop.
        d.showComponent(s);
        doc.paragraph({ComponentInputs + std::to_string(s)}, true);
        ReportTable t = inputsTable();
        for (int i = 0; i < UzelParamCount; ++i) {
            std::string symbol = ComponentSymbol(i);
            symbol.replace(symbol.size() - 1, 1, std::to_string(s));
            t.rows.push_back({symbol, shownInput(Cp1251ToUtf8(d.fields().text(ComponentField(i)))),
                              ComponentUnit(i),
                              ReportCaption(CaptionAndUnit(UzelParams[i].captionUtf8).first)});
        }
        doc.table(std::move(t));
    }
    d.showCurrent();
    // Without listed components the general table is followed by a single NoComponents line.
    if (!any) doc.paragraph({NoComponents});
    doc.paragraph({NoUnitRule});
}

// One quantity's lines: its title, the formula in symbols, with the numbers and its value.
// The numbers are written with the digits that give the value shown; where no digits do, the
// value follows "≈" and `rounded` is set.
void addStep(ReportModel& doc, int number, const QuantityInfo& row, int component,
             const FormulaValues& values, const std::optional<double>& value, bool& rounded) {
    // Steps are numbered 2.1, 2.2 and so on, with the component named when there is one.
    std::string title = "2." + std::to_string(number) + ". " + row.title;
    if (component) title += ForComponent + std::to_string(component);
    const std::string symbol = QuantitySymbol(row, component);
    bool reproduced = true;
    std::string formula = FormulaSubstituted(row, component, values, value, &reproduced);
    // rounded collects over all steps, so one formula that does not reproduce its value is enough
    // for the closing note.
    rounded |= !reproduced;
    std::vector<std::string> lines = {
        title,
        symbol + " = " + FormulaSymbols(row, component),
        symbol + " = " + std::move(formula) +
            (value ? (reproduced ? " = " : " ≈ ") + withUnit(NoteNumber(*value), row.unit) : ""),
    };
    doc.paragraph(std::move(lines));
    // Where the method adds terms of different units, the line after the value says so.
    const char* mixed = row.id == Quantity::BlockGasEnergy ? MixedUnitsE1
                        : row.id == Quantity::FlashEnergy && !values.components.empty()
                            ? MixedUnitsE3
                        : row.id == Quantity::EnergyPotential ? MixedUnitsE
                                                              : nullptr;
    if (mixed && value) doc.paragraph({mixed});
}

void addCalculation(ReportModel& doc, const Model& m, const Pass& pass,
                    const std::string& inputFault) {
    doc.heading(CalcHeading);
    // A fault in the typed inputs, or a fault with no quantity (index below 0), replaces the whole
    // calculation with one paragraph.
    if (!inputFault.empty() || (pass.fault && pass.fault->quantity() < 0)) {
        doc.paragraph({ParseFault +
                       (inputFault.empty() ? FaultInRussianUtf8(pass.fault->what()) : inputFault)});
        return;
    }
    doc.paragraph({Constants, DigitsRule});
    const PassValues stored(pass.trace);
    FormulaValues values{&m, stored, {}};
    for (const int s : ListedComponents(m)) values.components.push_back(s);
    const int faultRow = pass.fault ? pass.fault->quantity() : -1;
    const int faultComponent = pass.fault ? pass.fault->component() : 0;

    int number = 0;
    bool rounded = false;
    // Said once, after the steps, when some formula's numbers do not give its value.
    struct RoundedNote {
        ReportModel& doc;
        const bool& rounded;
        ~RoundedNote() {
            if (rounded) doc.paragraph({OperandsRounded});
        }
    } roundedNote{doc, rounded};
    // The step that faulted: its formula with what it had, the fault and the inputs it read.
    const auto addFault = [&](const QuantityInfo& row, int component) {
        FormulaValues had = values;
        // Components after the faulted one are dropped, since the pass stopped before them: with
        // 1, 2 and 3 and a fault in 2, the sums show 1 and 2.
        if (component) std::erase_if(had.components, [&](int s) { return s > component; });
        addStep(doc, ++number, row, OnePerComponent(row) ? component : 0, had, std::nullopt,
                rounded);
        doc.paragraph({Stopped + FaultInRussianUtf8(pass.fault->what()) +
                           (component && !OnePerComponent(row)
                                ? std::string(" (") + ForComponent + std::to_string(component) + ")"
                                : std::string()),
                       StoppedInputs + faultInputs(row, component, m, stored)});
    };
    for (int i = 0; i < QuantityCount;) {
        const QuantityInfo& row = Quantities[i];
        if (!OnePerComponent(row)) {
            // A faulted quantity formed once for the block is shown with faultComponent, naming
            // the share that was being added.
            if (i == faultRow) return addFault(row, faultComponent);
            addStep(doc, ++number, row, 0, values, stored(row.id, 0), rounded);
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
                // A per-component quantity the trace lacks for that component is skipped and takes
                // no number.
                if (const auto value = stored(Quantities[k].id, s))
                    addStep(doc, ++number, Quantities[k], s, values, value, rounded);
            }
        i = end;
    }
}

void addResult(ReportModel& doc, const Pass& pass, bool inputFault) {
    doc.heading(ResultHeading);
    // With any fault, from the pass or in the inputs, no category is given.
    if (pass.fault || inputFault) {
        doc.paragraph({NoCategory}, true);
        return;
    }
    const TCalcResults& r = pass.results;
    // The result closes the note with the remarks and the signatures.
    doc.paragraph(
        {
            EnergyLine + withUnit(NoteNumber(r.EnergyPotential), "кДж"),
            MassLine + withUnit(NoteNumber(r.ReducedMass), "кг"),
            RelLine + NoteNumber(r.RelPotential) + " (безразмерный)",
            CategoryLine + CategoryRuleText(r.RelPotential, r.ReducedMass),
        },
        true);
}

}  // namespace

std::string CategoryRuleText(double relPotential, double reducedMass) {
    // Qв is rated against 27 and 37, the mass against 2000 and 5000, and the category itself comes
    // from HazardCategory.
    return rated("Qв", relPotential, 27, 37) + And + rated("m", reducedMass, 2000, 5000) + " → " +
           Category + std::to_string(HazardCategory(relPotential, reducedMass));
}

std::vector<std::string> TitleBlock(const ReportSettings& s, const std::string& fallbackName) {
    const auto line = [&](ReportKey k, const std::string& value) {
        // An empty setting prints as the blank line, to be filled by hand.
        return std::string(ReportKeys[std::size_t(k)].caption) + ": " + orBlank(value);
    };
    return {
        line(ReportKey::Organisation, s[ReportKey::Organisation]),
        line(ReportKey::Object, s[ReportKey::Object]),
        line(ReportKey::Block, s[ReportKey::Block].empty() ? fallbackName : s[ReportKey::Block]),
        line(ReportKey::Basis, s[ReportKey::Basis]),
    };
}

std::vector<std::string> SignatureBlock(const ReportSettings& s,
                                        std::chrono::system_clock::time_point made) {
    // Shorter blanks than the title block's: the line holds four of them.
    const auto blank = [&](ReportKey k) { return s[k].empty() ? std::string(ShortBlank) : s[k]; };
    const auto line = [&](const char* who, ReportKey position, ReportKey name,
                          const std::string& date) {
        return who + blank(position) + "   " + SignLine + "   " + blank(name) + "   " + date;
    };
    return {line(Author, ReportKey::AuthorPosition, ReportKey::AuthorName,
                 page::DateText(made).substr(0, 10)),
            line(Checker, ReportKey::CheckerPosition, ReportKey::CheckerName, BlankDate)};
}

ReportModel CalcNote(Document& d, const NoteSource& source) {
    ReportModel doc;
    doc.title = NoteTitle;
    doc.made = source.made;
    // Without a path the note is named NoName, in the file name, title and path lines alike.
    const std::string name =
        source.path.empty() ? page::NoName : std::filesystem::path(source.path).filename().string();
    doc.fileName = name;
    std::vector<std::string> title = TitleBlock(source.settings, name);
    for (std::string& line : IdentityLines(d.model().Identity)) title.push_back(std::move(line));
    doc.paragraph(std::move(title));
    std::vector<std::string> head = {
        NoteSubject, FileLabel + name,
        PathLabel + (source.path.empty() ? std::string(page::NoName) : source.path)};
    // The file's time is shown only for a saved file whose time is known.
    if (source.fileTime && !source.unsaved)
        head.push_back(FileTimeLabel + page::DateTextSeconds(*source.fileTime));
    head.push_back(DateLabel + page::DateText(source.made));
    doc.paragraph(std::move(head));
    if (source.unsaved)
        doc.paragraph(
            {source.path.empty() ? std::string(UnsavedNoFile) : Unsaved + QuotedUtf8(name) + "."});
    addInputs(doc, d);
    // The rerun comes after the inputs are written, from the document's model as it now stands.
    const Pass pass = run(d.model());
    addCalculation(doc, d.model(), pass, source.inputFault);
    addResult(doc, pass, !source.inputFault.empty());
    doc.heading(NotesHeading);
    std::vector<std::string> remarks;
    for (const Finding& f : source.findings) remarks.push_back(FindingText(f));
    if (remarks.empty()) remarks.push_back(NoNotes);
    // The remarks and the signatures close the note together: a page never holds them alone
    // when the calculation before them leaves room.
    for (std::size_t i = 0; i + 1 < remarks.size(); ++i) doc.paragraph({remarks[i]}, true);
    std::vector<std::string> closing = {remarks.back(), std::string()};
    for (std::string& line : SignatureBlock(source.settings, source.made))
        closing.push_back(std::move(line));
    doc.paragraph(std::move(closing));
    return doc;
}

}  // namespace gb
