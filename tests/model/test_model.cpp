/*
 * Checks the model's start state, what ResetToDefaults restores, and the caption widths of the
 * parameter registry. A new Model holds zero in every parameter and defines only slot 1. A reset
 * writes defaults into every slot but still defines only the first, and it keeps results and flags
 * as they were.
 */
#include <gtest/gtest.h>

#include "model/Model.h"
#include "model/ParamTable.h"

namespace gb {
namespace {

TEST(Model, StartStateHoldsZerosNotDefaults) {
    Model m;
    for (const auto& row : GeneralParams) EXPECT_EQ(m.BlockParams.*row.member, 0.0) << row.name;
    // Slots run from 1 to MaxUzel inclusive, so slot 0 is not checked.
    for (int s = 1; s <= MaxUzel; ++s)
        for (const auto& row : UzelParams) EXPECT_EQ(m.UzelTable[s].*row.member, 0.0);
    EXPECT_EQ(m.CurUzel, 1);
    EXPECT_EQ(m.UzelCount, 1);
    EXPECT_TRUE(m.UzelDefined[1]);
    for (int s = 2; s <= MaxUzel; ++s) EXPECT_FALSE(m.UzelDefined[s]);
    EXPECT_FALSE(m.Modified || m.FileBound || m.QuitPending || m.SaveMode);
    EXPECT_EQ(m.CalcResults.Category, 0);
}

TEST(Model, ResetFillsEverySlotButDefinesOnlyTheFirst) {
    Model m;
    // Every field that reset should restore is given a non-default value first.
    m.CurUzel = m.UzelCount = 7;
    m.UzelDefined.fill(true);
    m.UzelTable[3].Heat = 99;
    m.CalcResults.Category = 2;
    m.Modified = true;
    ResetToDefaults(m);
    EXPECT_EQ(m.CurUzel, 1);
    EXPECT_EQ(m.UzelCount, 1);
    EXPECT_TRUE(m.UzelDefined[1]);
    for (int s = 2; s <= MaxUzel; ++s) {
        EXPECT_FALSE(m.UzelDefined[s]);
        // Undefined slots also receive defaults.
        EXPECT_EQ(m.UzelTable[s].Heat, 20.0);
        EXPECT_EQ(m.UzelTable[s].LiqDensity, 900.0);
    }
    EXPECT_EQ(m.BlockParams.Pressure, 2.1);
    EXPECT_EQ(m.BlockParams.Eta, 3.5);
    // Reset leaves results and flags alone.
    EXPECT_EQ(m.CalcResults.Category, 2);
    EXPECT_TRUE(m.Modified);
}

TEST(ParamTable, EveryCaptionAndFillerReachesColumn75) {
    for (int i = 0; i < GeneralParamCount; ++i)
        EXPECT_EQ(GeneralCaption(i).size() + GeneralParams[i].filler, 74u) << GeneralParams[i].name;
    for (int i = 0; i < UzelParamCount; ++i)
        EXPECT_EQ(ComponentCaption(i).size() + UzelParams[i].filler, 74u) << UzelParams[i].name;
}

}  // namespace
}  // namespace gb
