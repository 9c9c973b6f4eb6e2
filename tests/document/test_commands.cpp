/*
 * Drives the document's commands through in-memory fields and recorded events, then checks the
 * fields, the model and the file-button layout after each. At the start the fields show texts
 * while the model still holds zeros. done() parses every field into the model, computes, and
 * writes the result text into the information field, so most tests call it before they read the
 * model. Warnings, reports and layouts are read from the recording events in the order the
 * document sent them.
 */
#include "DocFixture.h"
#include "document/InfoTexts.h"
#include "text/FloatFault.h"

namespace gb::test {
namespace {

using Commands = DocFixture;

// The expected text comes from the same computation run on a freshly reset model, not from a fixed
// string. It matches only while the fields still show the default texts.
std::string defaultResultText() {
    Model m;
    ResetToDefaults(m);
    return ComputeHazard(m);
}

// Pressure is still zero although its field shows 2.1, because texts reach the model only through
// a command such as done().
TEST_F(Commands, StartStateShowsDesignTextsAndModelHoldsZeros) {
    EXPECT_EQ(text(Field::Info), InfoCaption());
    EXPECT_EQ(text(GeneralField(0)), "2.1");
    EXPECT_EQ(text(ComponentField(2)), "0.5");
    EXPECT_EQ(text(Field::FileName), "*.zmt");
    EXPECT_EQ(model.BlockParams.Pressure, 0.0);
    EXPECT_FALSE(model.Modified);
}

// done() commits the shown texts and computes category 3. Modified stays false and the layout
// keeps two buttons, because the committed values are the defaults the fields already showed.
TEST_F(Commands, DoneCommitsAndShowsTheDefaultResultWithoutMarking) {
    doc.done();
    EXPECT_EQ(text(Field::Info), defaultResultText());
    EXPECT_EQ(model.CalcResults.Category, 3);
    EXPECT_EQ(model.BlockParams.Pressure, 2.1);
    EXPECT_EQ(model.UzelTable[1].LiqDensity, 900.0);
    EXPECT_FALSE(model.Modified);
    EXPECT_EQ(doc.fileButtonLayout(), FileButtonLayout::TwoButtons);
}

// The separator set on the document appears in the result text (7,5065), but the input fields keep
// the point.
TEST_F(Commands, DecimalSeparatorReachesTheResultTextOnly) {
    doc.setDecimalSeparator(',');
    doc.done();
    EXPECT_NE(text(Field::Info).find("7,5065"), std::string::npos);
    EXPECT_EQ(text(GeneralField(0)), "2.1");
}

// Each bad field warns once per parse pass, and done() runs two passes, so two bad fields give
// four warnings. The emptied field commits 0, yet Eta still receives its default 3.5: one bad
// field does not stop the others from being committed.
TEST_F(Commands, EmptiedFieldWarnsTwicePerPressAndTheRestIsCommitted) {
    type(GeneralField(4), "");
    type(ComponentField(1), "x");
    doc.done();
    ASSERT_EQ(events.warnings.size(), 4u);
    // Pass 1 general, pass 1 component, then pass 2 the same.
    EXPECT_EQ(events.warnings[0].field, GeneralField(4));
    EXPECT_EQ(events.warnings[0].position, 1);
    EXPECT_EQ(events.warnings[1].field, ComponentField(1));
    EXPECT_EQ(events.warnings[2].field, GeneralField(4));
    EXPECT_EQ(events.warnings[3].field, ComponentField(1));
    EXPECT_EQ(model.BlockParams.GasDensity, 0.0);
    EXPECT_EQ(model.BlockParams.Eta, 3.5);
    EXPECT_EQ(text(GeneralField(4)), "");  // the text stays as typed
}

// Each press parses what the fields show now, even where a field's text was parsed before:
// its warning again, its position in ValCode, and a changed text's new value.
TEST_F(Commands, EveryPressReadsTheTextsAsTheyStandNow) {
    // "2x5" warns at position 2, the place of the x, and commits the 2 that comes before it. Two
    // presses give two warnings each.
    type(GeneralField(4), "2x5");
    doc.done();
    doc.done();
    ASSERT_EQ(events.warnings.size(), 4u);
    for (const auto& w : events.warnings) EXPECT_EQ(w.position, 2);
    EXPECT_EQ(model.BlockParams.GasDensity, 2.0);
    EXPECT_EQ(model.ValCode, 0);  // the last text parsed was well formed
    // Once the text is well formed the warnings stop and 2.5 is committed. Typing the bad text
    // again brings back two warnings and the value 2.
    type(GeneralField(4), "2.5");
    events.warnings.clear();
    doc.done();
    EXPECT_TRUE(events.warnings.empty());
    EXPECT_EQ(model.BlockParams.GasDensity, 2.5);
    type(GeneralField(4), "2x5");
    doc.done();
    EXPECT_EQ(events.warnings.size(), 2u);
    EXPECT_EQ(model.BlockParams.GasDensity, 2.0);
}

TEST_F(Commands, FaultEndsTheCommandAndClearsTheResult) {
    doc.done();
    const std::string shown = text(Field::Info);
    const TCalcResults before = model.CalcResults;
    // Pressure 0 makes the computation throw FloatFault out of done(), and the test catches it to
    // inspect what was left behind.
    type(GeneralField(0), "0");
    try {
        doc.done();
        FAIL() << "no fault";
    } catch (const FloatFault& e) {
        EXPECT_STREQ(e.what(), "Floating point division by zero.");
    }
    // The result shown before belongs to other inputs.
    EXPECT_NE(shown, NoResultText());
    EXPECT_EQ(text(Field::Info), NoResultText());
    // Only the shown text is cleared; the model's results keep the values of the earlier press.
    EXPECT_EQ(model.CalcResults.EnergyPotential, before.EnergyPotential);
    EXPECT_EQ(model.BlockParams.Pressure, 0.0);  // the commit had taken effect
}

TEST_F(Commands, NewResetsEverythingWithoutAsking) {
    // Moves off component 1, so the reset of CurUzel back to 1 is visible.
    for (int i = 0; i < 3; ++i) doc.next();
    type(GeneralField(0), "5");
    mark(77);
    type(Field::FileName, "block.zmt");
    doc.setFilePath("/plant/block.zmt");
    model.FileBound = true;
    doc.markModified();
    ASSERT_EQ(doc.fileButtonLayout(), FileButtonLayout::ThreeButtons);

    // The document is bound, modified and on three buttons, yet it resets without asking anything.
    // Counts, texts, name, path, defined slots and both flags return to the start state, and the
    // two-button layout is also sent to the window.
    doc.newDocument();
    EXPECT_EQ(model.CurUzel, 1);
    EXPECT_EQ(model.UzelCount, 1);
    EXPECT_EQ(text(Field::ComponentNumber), "1");
    EXPECT_EQ(text(Field::ComponentCount), "1");
    EXPECT_EQ(text(GeneralField(0)), "2.1");
    EXPECT_EQ(text(ComponentField(0)), "20");
    EXPECT_EQ(text(Field::FileName), "*.zmt");
    EXPECT_TRUE(doc.filePath().empty());
    EXPECT_EQ(text(Field::Info), defaultResultText());
    for (int s = 2; s <= MaxUzel; ++s) EXPECT_FALSE(model.UzelDefined[s]);
    EXPECT_FALSE(model.Modified);
    EXPECT_FALSE(model.FileBound);
    EXPECT_EQ(doc.fileButtonLayout(), FileButtonLayout::TwoButtons);
    EXPECT_EQ(events.layouts.back(), FileButtonLayout::TwoButtons);
}

TEST_F(Commands, ModificationMarkAndFileButtonLayouts) {
    // Any changed field text sets Modified. The layout event fires only for a file-bound document,
    // and only on the first change after it was unmodified.
    type(GeneralField(3), "4");  // never saved: marked, layout unchanged
    EXPECT_TRUE(model.Modified);
    EXPECT_TRUE(events.layouts.empty());

    model.FileBound = true;
    model.Modified = false;
    type(GeneralField(3), "5");
    EXPECT_TRUE(model.Modified);
    ASSERT_EQ(events.layouts.size(), 1u);
    EXPECT_EQ(events.layouts[0], FileButtonLayout::ThreeButtons);
    type(GeneralField(3), "6");  // already applied: nothing more to move
    EXPECT_EQ(events.layouts.size(), 1u);

    model.Modified = false;
    type(GeneralField(3), "6");  // the same text is no change
    EXPECT_FALSE(model.Modified);
}

TEST_F(Commands, ShowingGeneralDefaultsChangesNothingShown) {
    // The fields already hold the defaults, so showing them writes no field and marks nothing
    // modified. Each general field's change count stays at zero.
    ResetToDefaults(model);
    doc.showGeneral();
    EXPECT_FALSE(model.Modified);
    for (int i = 0; i < GeneralParamCount; ++i) EXPECT_EQ(fields.changeCount(GeneralField(i)), 0);
}

TEST_F(Commands, InformationTexts) {
    // Each help text is checked by its framing rather than by its whole content: leading spaces,
    // the trailing CRLF, the component help's closing " = 20.", and a paragraph break.
    doc.showHelp();
    const std::string general = text(Field::Info);
    EXPECT_EQ(general.substr(general.size() - 2), "\r\n");
    EXPECT_EQ(general.substr(0, 3), "   ");

    doc.showComponentHelp();
    const std::string component = text(Field::Info);
    EXPECT_EQ(component.substr(component.size() - 6), " = 20.");
    EXPECT_NE(component.find("\r\n\r\n     "), std::string::npos);

    doc.showAuthors();
    const std::string authors = text(Field::Info);
    EXPECT_EQ(authors.substr(0, 41), std::string(40, ' ') + "\xCE");  // "Об авторах."
    EXPECT_NE(authors.find("-\r\n"), std::string::npos);

    doc.done();  // a click on the information field replaces the help text
    EXPECT_EQ(text(Field::Info), defaultResultText());
}

}  // namespace
}  // namespace gb::test
