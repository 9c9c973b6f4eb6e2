#include <cmath>

#include "DocFixture.h"

namespace gb::test {
namespace {

using Navigation = DocFixture;

TEST_F(Navigation, NextFiveTimesCopiesTheFirstComponent) {
    for (int i = 0; i < 5; ++i) doc.next();
    EXPECT_EQ(model.CurUzel, 6);
    EXPECT_EQ(model.UzelCount, 6);
    EXPECT_EQ(text(Field::ComponentNumber), "6");
    EXPECT_EQ(text(Field::ComponentCount), "6");
    for (int s = 1; s <= 6; ++s) {
        EXPECT_TRUE(model.UzelDefined[s]);
        EXPECT_EQ(model.UzelTable[s].Heat, 20.0);
        EXPECT_EQ(model.UzelTable[s].TempExcess, 200.0);
    }
    EXPECT_FALSE(model.UzelDefined[7]);
    EXPECT_FALSE(model.Modified);  // the texts never changed
}

// A slot is shown from its values as they stand, whatever the same field showed before:
// values that differ only in the sign of zero or in the last bit show differently.
TEST_F(Navigation, ShowingASlotFormatsItsOwnValues) {
    const double values[] = {0.0, -0.0, 0.1, std::nextafter(0.1, 1.0), 0.1, 20};
    for (const double v : values) {
        model.UzelTable[2].Heat = v;
        doc.showComponent(2);
        EXPECT_EQ(text(ComponentField(0)), StrSD(v)) << v;
    }
    EXPECT_EQ(text(ComponentField(0)), "20");
    model.UzelTable[2].Heat = -0.0;
    doc.showComponent(2);
    EXPECT_EQ(text(ComponentField(0)), "-0");
}

TEST_F(Navigation, PrevAndNextAtTheEndsDoNothingAndCommitNothing) {
    type(ComponentField(0), "bad");
    doc.previous();
    EXPECT_TRUE(events.warnings.empty());
    EXPECT_EQ(model.CurUzel, 1);

    type(Field::ComponentNumber, "20");
    events.warnings.clear();
    type(ComponentField(0), "worse");
    doc.next();
    EXPECT_TRUE(events.warnings.empty());
    EXPECT_EQ(model.CurUzel, 20);
}

TEST_F(Navigation, TypingTwelvePassesThroughComponentOne) {
    mark(100);
    doc.next();
    mark(200);
    doc.next();
    mark(300);  // component 3 shown, edited
    type(Field::ComponentNumber, "");
    EXPECT_EQ(model.CurUzel, 3);
    typeKeys("12");
    EXPECT_EQ(model.CurUzel, 12);
    EXPECT_EQ(model.UzelCount, 12);
    EXPECT_EQ(model.UzelTable[12].Heat, 100.0);  // a copy of component 1
    EXPECT_EQ(model.UzelTable[3].Heat, 300.0);   // committed before the jump
    for (int s = 4; s <= 11; ++s) EXPECT_FALSE(model.UzelDefined[s]) << s;
    EXPECT_EQ(text(Field::ComponentCount), "12");
}

TEST_F(Navigation, NumberTextIsJudgedAsAWhole) {
    struct Case {
        const char* text;
        int expected;  // 0: rejected, the field is emptied
    } cases[] = {{" 7", 7}, {"+7", 7}, {"07", 7}, {"$7", 7}, {"$A", 10}, {"0", 0},
                 {"21", 0}, {"a", 0},  {"7 ", 0}, {"$", 0},  {"-1", 0}};
    for (const auto& c : cases) {
        TestDocument fresh;
        const Model& m = fresh.model;
        MemoryFields& f = fresh.fields;
        f.setText(Field::ComponentNumber, c.text);
        if (c.expected) {
            EXPECT_EQ(m.CurUzel, c.expected) << c.text;
            EXPECT_EQ(f.text(Field::ComponentNumber), c.text) << "left as typed";
            EXPECT_EQ(m.UzelCount, c.expected);
        } else {
            EXPECT_EQ(m.CurUzel, 1) << c.text;
            EXPECT_EQ(f.text(Field::ComponentNumber), "") << c.text;
            EXPECT_EQ(m.UzelCount, 1);
        }
    }
}

TEST_F(Navigation, KeyByKeyEveryIntermediateTextCounts) {
    type(Field::ComponentNumber, "");
    typeKeys("21");  // "2" selects 2, "21" empties
    EXPECT_EQ(model.CurUzel, 2);
    EXPECT_EQ(text(Field::ComponentNumber), "");
    typeKeys("+7");  // "+" empties, then "7" selects 7
    EXPECT_EQ(model.CurUzel, 7);
    EXPECT_EQ(text(Field::ComponentNumber), "7");
}

TEST_F(Navigation, DeletingInTheMiddleShiftsTheRestDown) {
    mark(100);
    doc.next();
    mark(200);
    doc.next();
    mark(300);
    doc.previous();  // component 2 shown
    doc.remove();
    EXPECT_EQ(model.CurUzel, 1);
    EXPECT_EQ(shownHeat(), 100.0);
    EXPECT_EQ(model.UzelTable[2].Heat, 300.0);
    EXPECT_EQ(text(Field::ComponentCount), "2");
    EXPECT_EQ(text(Field::ComponentNumber), "1");
    EXPECT_TRUE(model.Modified);

    doc.remove();  // deleting the first shows the former second as number 1
    EXPECT_EQ(model.CurUzel, 1);
    EXPECT_EQ(shownHeat(), 300.0);
    EXPECT_EQ(model.UzelCount, 1);
}

TEST_F(Navigation, DeletingAtTwentyAndInTheMiddleOfTwenty) {
    for (int s = 1; s < 20; ++s) {
        mark(s);
        doc.next();
    }
    mark(20);
    doc.remove();
    EXPECT_EQ(model.CurUzel, 19);
    EXPECT_EQ(text(Field::ComponentCount), "19");
    EXPECT_EQ(shownHeat(), 19.0);
    doc.next();  // slot 20 comes back as a copy of 19
    EXPECT_EQ(model.UzelTable[20].Heat, 19.0);

    type(Field::ComponentNumber, "5");
    doc.remove();
    EXPECT_EQ(model.CurUzel, 4);
    EXPECT_EQ(model.UzelCount, 19);
    for (int s = 5; s <= 18; ++s) EXPECT_EQ(model.UzelTable[s].Heat, s + 1.0) << s;
    EXPECT_EQ(model.UzelTable[19].Heat, 19.0);
    EXPECT_FALSE(model.UzelDefined[20]);
}

TEST_F(Navigation, DeletingTheOnlyComponentDoesNothing) {
    doc.remove();
    EXPECT_EQ(model.UzelCount, 1);
    EXPECT_FALSE(model.Modified);
}

TEST_F(Navigation, MalformedFieldIsCommittedOnceOrThreeTimes) {
    doc.next();
    doc.previous();  // slot 2 holds data
    events.warnings.clear();
    type(ComponentField(3), "2,5");
    doc.next();  // to a filled slot: committed once, then replaced by the slot's texts
    EXPECT_EQ(events.warnings.size(), 1u);
    EXPECT_EQ(text(ComponentField(3)), "2");

    type(ComponentField(3), "2,5");
    events.warnings.clear();
    doc.next();  // to a slot never filled: step, settle and the number field's jump
    ASSERT_EQ(events.warnings.size(), 3u);
    for (const auto& w : events.warnings) {
        EXPECT_EQ(w.field, ComponentField(3));
        EXPECT_EQ(w.position, 2);
    }
    EXPECT_EQ(text(ComponentField(3)), "2");  // ValDS's value, shown by StrSD
}

TEST_F(Navigation, BrowsingDifferentComponentsMarksModified) {
    doc.next();
    mark(5);
    model.Modified = false;
    model.FileBound = true;
    doc.previous();
    EXPECT_TRUE(model.Modified);
    EXPECT_EQ(doc.fileButtonLayout(), FileButtonLayout::ThreeButtons);
}

}  // namespace
}  // namespace gb::test
