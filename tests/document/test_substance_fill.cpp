// Filling a page from a substance goes through the field texts: the document is marked
// modified, fields without a value keep their texts, and one undo puts every text back.
#include <functional>

#include "DocFixture.h"
#include "document/SubstanceFill.h"
#include "model/ParamTable.h"
#include "model/Substances.h"
#include "tests/model/ShippedSubstances.h"
#include "text/Cp1251.h"

namespace gb::test {
namespace {

using C = SubstanceColumn;

const std::vector<Substance>& shipped() {
    return test::ShippedSubstances();
}

const Substance& byName(const char* en) {
    return test::ShippedSubstance(en);
}

Field general(const char* name) {
    for (int i = 0; i < GeneralParamCount; ++i)
        if (std::string(GeneralParams[i].name) == name) return GeneralField(i);
    throw std::runtime_error(name);
}

Field component(const char* name) {
    for (int i = 0; i < UzelParamCount; ++i)
        if (std::string(UzelParams[i].name) == name) return ComponentField(i);
    throw std::runtime_error(name);
}

// Every field text of the document, to compare before and after.
std::vector<std::string> allTexts(const TestDocument& d) {
    std::vector<std::string> out;
    for (int i = 0; i < FieldCount; ++i) out.push_back(d.text(static_cast<Field>(i)));
    return out;
}

using SubstanceFill = DocFixture;

TEST_F(SubstanceFill, BlockFromMethaneMarksModifiedAndUndoesInOneStep) {
    const auto before = allTexts(*this);
    const FillOutcome out = FillFields(byName("methane"), SubstancePage::Block, 0, fields);
    EXPECT_TRUE(model.Modified);
    EXPECT_TRUE(out.left.empty());
    const std::pair<const char*, const char*> want[] = {
        {"GasHeat", "50026"},    {"Adiabatic", "1.3036"},      {"GasDensity", "0.71576"},
        {"BoilTemp", "111.66"},  {"LiqHeatCapacity", "3.481"}, {"VaporHeat", "510.5"},
        {"MolarMass", "16.043"}, {"GasConstant", "0.51826"},
    };
    auto after = before;
    for (const auto& [name, text] : want) after[FieldIndex(general(name))] = text;
    EXPECT_EQ(allTexts(*this), after);
    // The texts are the fields' own: the commit takes them.
    doc.commitGeneral();
    EXPECT_EQ(model.BlockParams.GasHeat, 50026);
    EXPECT_EQ(model.BlockParams.MolarMass, 16.043);

    EXPECT_TRUE(UndoFill(out.undo, model.CurUzel, fields));
    after = allTexts(*this);
    after[FieldIndex(Field::Info)] = before[FieldIndex(Field::Info)];
    EXPECT_EQ(after, before);
}

TEST_F(SubstanceFill, ComponentGapsAreLeftAndNamed) {
    type(component("LiqDensity"), "123");
    model.Modified = false;
    const auto before = allTexts(*this);
    const FillOutcome out =
        FillFields(byName("isobutylene"), SubstancePage::Component, model.CurUzel, fields);
    EXPECT_TRUE(model.Modified);
    EXPECT_EQ(out.left, (std::vector<Field>{component("LiqHeatCapacity"), component("LiqDensity"),
                                            component("VaporHeat")}));
    EXPECT_EQ(out.filled, (std::vector<Field>{component("Heat"), component("Density")}));
    auto after = before;
    after[FieldIndex(component("Heat"))] = "44977";
    after[FieldIndex(component("Density"))] = "2.5033";
    EXPECT_EQ(allTexts(*this), after);
    // The general fields are not the component page's.
    for (int i = 0; i < GeneralParamCount; ++i) EXPECT_EQ(text(GeneralField(i)), before[i]);
    EXPECT_NE(FieldCaptions(out.left).find(ComponentCaption(8)), std::string::npos);

    // An undo made while another component is shown would put one component's texts into
    // another's fields.
    doc.next();
    EXPECT_FALSE(UndoFill(out.undo, model.CurUzel, fields));
    doc.previous();
    EXPECT_EQ(text(component("Heat")), "44977");
    EXPECT_TRUE(UndoFill(out.undo, model.CurUzel, fields));
    EXPECT_EQ(text(component("Heat")), before[FieldIndex(component("Heat"))]);
    EXPECT_EQ(text(component("LiqDensity")), "123");
}

// An undo never writes over what came after the fill: a field typed over, or a block that
// replaced the one filled, refuses it and names the field; nothing is written then.
TEST_F(SubstanceFill, UndoIsRefusedOnceAFieldItSetHasChanged) {
    const struct {
        const char* name;
        std::function<void()> after;
        Field changed;
    } cases[] = {
        {"typed over", [this] { type(general("VaporHeat"), "511"); }, general("VaporHeat")},
        {"cleared", [this] { type(general("GasHeat"), ""); }, general("GasHeat")},
        {"another block", [this] { doc.newDocument(); }, general("GasHeat")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        doc.newDocument();
        const FillOutcome out = FillFields(byName("methane"), SubstancePage::Block, 0, fields);
        c.after();
        const auto before = allTexts(*this);
        const auto refusal = UndoRefused(out.undo, model.CurUzel, fields);
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->kind, UndoRefusal::Kind::FieldChanged);
        EXPECT_EQ(refusal->field, c.changed);
        EXPECT_NE(UndoRefusalText(*refusal).find(GeneralCaption(FieldIndex(c.changed))),
                  std::string::npos);
        EXPECT_FALSE(UndoFill(out.undo, model.CurUzel, fields));
        EXPECT_EQ(allTexts(*this), before);
    }
    // The same text typed again is no change.
    doc.newDocument();
    const FillOutcome out = FillFields(byName("methane"), SubstancePage::Block, 0, fields);
    type(general("GasHeat"), "50026");
    EXPECT_FALSE(UndoRefused(out.undo, model.CurUzel, fields));
}

// Every shipped value lands in its field as the exact number of the file, in the field's own
// text of it, and a component field's text fits what may be typed into it.
TEST_F(SubstanceFill, EveryShippedValueLandsAtTheFieldsPrecision) {
    for (const Substance& s : shipped()) {
        SCOPED_TRACE(s.cell(C::NameEn));
        for (SubstancePage page : {SubstancePage::Block, SubstancePage::Component}) {
            for (const FillLine& line : PlanFill(s, page, fields)) {
                const SubstanceFillInfo* info = nullptr;
                for (const SubstanceFillInfo& f : SubstanceFills())
                    if ((page == SubstancePage::Block && f.generalIndex >= 0 &&
                         GeneralField(f.generalIndex) == line.field) ||
                        (page == SubstancePage::Component && f.componentIndex >= 0 &&
                         ComponentField(f.componentIndex) == line.field))
                        info = &f;
                ASSERT_NE(info, nullptr);
                const std::string& cell = s.cell(info->value);
                ASSERT_EQ(line.newText.has_value(), !cell.empty());
                if (cell.empty()) continue;
                EXPECT_EQ(SubstanceNumber(*line.newText), SubstanceNumber(cell));
                std::string plain = cell;  // "650.0" is shown as "650"
                if (plain.find('.') != std::string::npos) {
                    while (plain.back() == '0') plain.pop_back();
                    if (plain.back() == '.') plain.pop_back();
                }
                EXPECT_EQ(*line.newText, plain);
                if (page == SubstancePage::Component) {
                    EXPECT_LE(line.newText->size(), 12u);
                }
                EXPECT_EQ(line.source, s.cell(info->source));
                EXPECT_EQ(line.currentText, text(line.field));
            }
        }
    }
    const auto lines = PlanFill(byName("phenol"), SubstancePage::Component, fields);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[3].field, component("LiqDensity"));
    EXPECT_EQ(lines[3].temperature, "318.15 K");
    EXPECT_EQ(lines[3].caption, ComponentCaption(8));
}

TEST_F(SubstanceFill, OwnSubstanceTakesTheWellFormedValues) {
    type(general("GasHeat"), "4.4e4");
    type(general("BoilTemp"), "35O");  // a letter O for a zero
    type(general("MolarMass"), "");
    std::vector<Field> skipped;
    const Substance s = SubstanceFromFields(fields, SubstancePage::Block,
                                            Utf8ToCp1251("фракция 70-180"), "17.12.2026", skipped);
    EXPECT_TRUE(s.user);
    EXPECT_EQ(s.name(), Utf8ToCp1251("фракция 70-180"));
    EXPECT_EQ(skipped, (std::vector<Field>{general("BoilTemp"), general("MolarMass")}));
    EXPECT_EQ(s.cell(C::HeatCombustionLower), "44000");
    EXPECT_EQ(s.cell(C::SrcHeatCombustionLower), Utf8ToCp1251("введено пользователем 17.12.2026"));
    EXPECT_EQ(s.cell(C::BoilTemp), "");
    EXPECT_EQ(s.cell(C::SrcBoilTemp), "");
    EXPECT_EQ(s.cell(C::LiqDensity), "");  // no such field on the block's pages
    // Filling a page from it gives the page's texts back.
    const FillOutcome out = FillFields(s, SubstancePage::Block, 0, fields);
    EXPECT_EQ(text(general("GasHeat")), "44000");
    EXPECT_EQ(text(general("BoilTemp")), "35O");
    EXPECT_EQ(out.left.size(), 2u);
}

}  // namespace
}  // namespace gb::test
