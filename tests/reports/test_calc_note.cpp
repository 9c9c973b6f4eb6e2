// The calculation note's content: every quantity in the order the calculation forms it with the
// value the calculation gives, formulas whose numbers give that value, the rule of the category
// with its numbers, and a faulting block's note ending at the quantity that faulted.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/BlockGen.h"
#include "model/FormulaText.h"
#include "model/HazardSteps.h"
#include "model/ParamTable.h"
#include "plant/BlockNote.h"
#include "reports/CalcNote.h"
#include "reports/NoteTexts.h"
#include "tests/TempFolder.h"
#include "tests/model/FormulaEval.h"
#include "tests/reports/ReportFixture.h"
#include "text/FloatFault.h"

namespace gb {
namespace {

using test::ReportDoc;

NoteSource Of(const std::string& path) {
    NoteSource s;
    s.path = path;
    return s;
}

// A quantity's lines in the note: title, formula in symbols, formula with numbers and value.
struct Step {
    std::string title, symbols, substituted, value;
};

// The calculation section's steps, and the paragraph after the last when the pass stopped.
struct Calculation {
    std::vector<Step> steps;
    std::vector<std::string> stopped;
    std::vector<std::string> result;
};

Calculation ReadCalculation(const ReportModel& doc) {
    Calculation c;
    enum { Before, In, Result, After } where = Before;
    for (const ReportBlock& b : doc.blocks) {
        if (b.kind == ReportBlock::Kind::Heading) {
            const std::string& h = b.texts.front();
            where = h == note::CalcHeading ? In : h == note::ResultHeading ? Result : After;
            continue;
        }
        if (where == Result) c.result = b.texts;
        if (where != In || b.kind != ReportBlock::Kind::Paragraph) continue;
        if (b.texts.size() == 3 && b.texts[0].rfind("2.", 0) == 0) {
            const std::string& last = b.texts[2];
            const auto first = last.find(" = ");
            const auto final = last.rfind(" = ");
            Step s{b.texts[0], b.texts[1], last.substr(first + 3), ""};
            if (final != first) {
                s.substituted = last.substr(first + 3, final - first - 3);
                s.value = last.substr(final + 3);
            }
            c.steps.push_back(s);
        } else if (!c.steps.empty() && b.texts[0].rfind(note::Stopped, 0) == 0) {
            c.stopped = b.texts;
        }
    }
    return c;
}

// What the note should list: each quantity in the calculation's order, a quantity formed per
// component once for each, with the value the calculation gives and its unit.
struct Expected {
    std::string title;
    std::string value;
};

std::vector<Expected> ExpectedSteps(Model m) {
    HazardQuantities q;
    HazardTrace trace;
    ComputeHazard(m, '.', &q, &trace);
    std::vector<int> listed;
    for (int s = 1; s <= m.UzelCount; ++s)
        if (m.UzelDefined[s]) listed.push_back(s);
    const auto shown = [](double v, const QuantityInfo& row) {
        const std::string n = NoteNumber(v);
        return *row.unit ? n + " " + row.unit : n;
    };
    std::vector<Expected> out;
    int number = 0;
    const auto title = [&](const QuantityInfo& row, int s) {
        std::string t = "2." + std::to_string(++number) + ". " + row.title;
        if (s) t += note::ForComponent + std::to_string(s);
        return t;
    };
    for (int i = 0; i < QuantityCount;) {
        const QuantityInfo& row = Quantities[i];
        if (!OnePerComponent(row)) {
            out.push_back({title(row, 0), shown(QuantityValue(row, q, m.CalcResults), row)});
            ++i;
            continue;
        }
        const int end = i + 2;  // two quantities per component, formed one after the other
        for (const int s : listed)
            for (int k = i; k < end; ++k) {
                double v = 0;
                for (const StoredValue& sv : trace)
                    if (sv.quantity == k && sv.component == s) v = sv.value;
                out.push_back({title(Quantities[k], s), shown(v, Quantities[k])});
            }
        if (!listed.empty()) {  // the last component's value is the one the pass keeps
            EXPECT_EQ(out.back().value, shown(q.*Quantities[end - 1].member, Quantities[end - 1]));
        }
        i = end;
    }
    return out;
}

TEST(CalcNote, EveryQuantityInOrderWithTheCalculatedValue) {
    for (const int components : {0, 1, 3, 20}) {
        SCOPED_TRACE(components);
        ReportDoc d;
        d.doc.newDocument();
        if (components) d.defineComponents(components);
        d.doc.done();
        // A block file without component groups lists none; the Done command would commit the
        // component on show, so the calculation runs by itself here.
        if (components == 0) {
            d.model.UzelDefined[1] = false;
            ComputeHazard(d.model);
        }
        const ReportModel note = CalcNote(d.doc, Of("/blocks/плавильня.zmt"));
        const Calculation c = ReadCalculation(note);
        const std::vector<Expected> want = ExpectedSteps(d.model);
        ASSERT_EQ(c.steps.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) {
            SCOPED_TRACE(c.steps[i].title + ": " + c.steps[i].substituted);
            EXPECT_EQ(c.steps[i].title, want[i].title);
            EXPECT_EQ(c.steps[i].value, want[i].value);
            // The numbers of the formula give the value shown, to its digits.
            const std::string number = want[i].value.substr(0, want[i].value.find(' '));
            EXPECT_TRUE(test::FormulaEval(c.steps[i].substituted)
                            .evaluate()
                            .meets(test::ShownRange(number)));
        }
        EXPECT_TRUE(c.stopped.empty());
        ASSERT_EQ(c.result.size(), 4u);
        EXPECT_EQ(c.result[3],
                  note::CategoryLine + CategoryRuleText(d.model.CalcResults.RelPotential,
                                                        d.model.CalcResults.ReducedMass));
    }
}

TEST(CalcNote, InputsAsInTheFieldsWithTheirUnits) {
    ReportDoc d;
    d.doc.newDocument();
    d.type(GeneralField(1), "50.000");  // GasVolume, as typed
    d.defineComponents(2);
    d.doc.done();
    const ReportModel note = CalcNote(d.doc, Of("/blocks/b.zmt"));
    std::vector<const ReportTable*> tables;
    for (const ReportBlock& b : note.blocks)
        if (b.kind == ReportBlock::Kind::Table) tables.push_back(&b.table);
    ASSERT_EQ(tables.size(), 3u);  // the general parameters and two components
    EXPECT_EQ(tables[0]->rows.size(), std::size_t(GeneralParamCount));
    EXPECT_EQ(tables[0]->rows[1],
              (std::vector<std::string>{"V", "50,000", "м3", "Геометрические объёмы ПГФ в блоке"}));
    EXPECT_EQ(tables[2]->rows[0][0], "q_2");
    EXPECT_EQ(tables[2]->rows[0][1], "2");  // the heat that marks component 2
    EXPECT_EQ(note.fileName, "b.zmt");
}

TEST(CalcNote, AFaultingBlockEndsAtTheQuantityThatFaulted) {
    struct Case {
        const char* name;
        void (*shape)(ReportDoc&);
        Quantity quantity;
        int component;
        const char* inputs;  // the inputs it read, as the note lists them
    } cases[] = {
        {"pressure 0", [](ReportDoc& d) { d.type(GeneralField(0), "0"); }, Quantity::ExpansionWork,
         0, "P = 0; k = 3; V = 50"},
        {"liquid density 0 in component 2",
         [](ReportDoc& d) {
             d.defineComponents(2);
             d.type(Field::ComponentNumber, "2");
             d.type(ComponentField(8), "0");
         },
         Quantity::UzelLiqSpeed, 2, "ΔP = 2; ρж_2 = 0; μ = 0,6"},
        {"heat of vaporisation 0", [](ReportDoc& d) { d.type(GeneralField(11), "0"); },
         Quantity::FlashEnergy, 0, "c = 20; ΔTк = 40; r = 0; mж = 200; q = 20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportDoc d;
        d.doc.newDocument();
        c.shape(d);
        EXPECT_THROW(d.doc.done(), FloatFault);
        const Calculation calc = ReadCalculation(CalcNote(d.doc, Of("/b.zmt")));
        ASSERT_FALSE(calc.steps.empty());
        const QuantityInfo& row = QuantityRow(c.quantity);
        std::string title = row.title;
        if (OnePerComponent(row)) title += note::ForComponent + std::to_string(c.component);
        EXPECT_NE(calc.steps.back().title.find(title), std::string::npos)
            << calc.steps.back().title;
        EXPECT_EQ(calc.steps.back().value, "");  // no value for the quantity that faulted
        for (std::size_t i = 0; i + 1 < calc.steps.size(); ++i) EXPECT_NE(calc.steps[i].value, "");
        ASSERT_EQ(calc.stopped.size(), 2u);
        EXPECT_EQ(calc.stopped[0].rfind(note::Stopped, 0), 0u);
        EXPECT_EQ(calc.stopped[1], note::StoppedInputs + std::string(c.inputs));
        EXPECT_EQ(calc.result, std::vector<std::string>{note::NoCategory});
    }
}

TEST(CalcNote, TheRuleOfTheCategoryWithItsNumbers) {
    struct {
        double rel, mass;
        const char* text;
    } cases[] = {
        {36.71, 4860, "27 < Qв = 36,71 < 37 и 2000 < m = 4860 < 5000 → категория 2"},
        {7.5065, 41.5613, "Qв = 7,5065 ≤ 27 и m = 41,5613 ≤ 2000 → категория 3"},
        {37, 100, "Qв = 37 ≥ 37 и m = 100 ≤ 2000 → категория 1"},
        {10, 5000, "Qв = 10 ≤ 27 и m = 5000 ≥ 5000 → категория 1"},
        {27, 2000, "Qв = 27 ≤ 27 и m = 2000 ≤ 2000 → категория 3"},
        // Close to a bound, the number keeps the digits that tell it from the bound.
        {36.99999999, 100, "27 < Qв = 36,99999999 < 37 и m = 100 ≤ 2000 → категория 2"},
        {27.0000001, 100, "27 < Qв = 27,0000001 < 37 и m = 100 ≤ 2000 → категория 2"},
    };
    for (const auto& c : cases) EXPECT_EQ(CategoryRuleText(c.rel, c.mass), c.text);
}

// What a reviewer does with a note: work each formula out with the numbers as written. The
// result, to the digits shown, is the value beside it, in the notes of every example and of
// generated blocks (one in twenty of their values malformed, many of them faulting).
TEST(CalcNote, FormulasWorkedOutAsWrittenGiveTheShownValues) {
    const test::TempFolder dir("gb-note-digits");
    std::vector<std::string> files = bench::writeBlocks(dir.path(), 80);
    for (const auto& e : std::filesystem::directory_iterator(GB_TEST_DATA "/../../examples"))
        files.push_back(e.path().string());
    int formulas = 0, failures = 0;
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        ReportModel doc;
        FileResult r;
        ASSERT_TRUE(NoteOfFile(file, doc, r));
        for (const ReportBlock& b : doc.blocks)
            EXPECT_TRUE(b.texts.empty() || b.texts[0] != note::OperandsRounded);
        for (const Step& step : ReadCalculation(doc).steps) {
            EXPECT_EQ(step.substituted.find(" ≈ "), std::string::npos) << step.substituted;
            if (step.value.empty()) continue;  // the quantity that faulted
            ++formulas;
            const std::string shown = step.value.substr(0, step.value.find(' '));
            const test::Range v = test::FormulaEval(step.substituted, true).evaluate();
            if (NoteNumber(double(v.lo)) != shown) {
                ++failures;
                ADD_FAILURE() << step.title << ": " << step.substituted << " = " << double(v.lo)
                              << ", shown " << shown;
            }
        }
    }
    EXPECT_GT(formulas, 3000);
    EXPECT_EQ(failures, 0);
}

TEST(CalcNote, CaptionsLoseTheirUnit) {
    EXPECT_EQ(CaptionAndUnit("Плотность ПГФ (кг/м3)"),
              (std::pair<std::string, std::string>{"Плотность ПГФ", "кг/м3"}));
    EXPECT_EQ(CaptionAndUnit("Показатель адиабаты"),
              (std::pair<std::string, std::string>{"Показатель адиабаты", ""}));
    EXPECT_EQ(CaptionAndUnit("Коэффициент  [0.4, 0.8]"),
              (std::pair<std::string, std::string>{"Коэффициент  [0.4, 0.8]", ""}));
}

}  // namespace
}  // namespace gb
