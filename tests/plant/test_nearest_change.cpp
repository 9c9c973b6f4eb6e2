// The nearest change of category found without searching every input to its end is the first
// row of the margins, as the margins panel orders them, for every block tried.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "../TempFolder.h"
#include "bench/BlockGen.h"
#include "document/MarginsTable.h"
#include "model/Margins.h"
#include "plant/ComputeFile.h"

namespace gb {
namespace {

namespace fs = std::filesystem;

// Computes the block and compares FindNearestChange with the first row of ByNearness over
// ComputeMargins. A file that does not compute returns early without any failure, so faulting
// examples are skipped rather than failing.
void ExpectSameAsMargins(const std::string& path) {
    SCOPED_TRACE(path);
    Model m;
    const FileResult r = ComputeFile(path, &m);
    if (!r.computed()) return;
    const std::vector<InputMargin> margins = ComputeMargins(m);
    const std::vector<const InputMargin*> rows = ByNearness(margins);
    const std::optional<NearestChange> nearest = FindNearestChange(m);
    // With no rows, or a first row without a change, nothing may be found. The streamed message
    // runs only when the expectation fails, which is exactly when nearest holds a value.
    if (rows.empty() || !HasChange(*rows.front())) {
        EXPECT_FALSE(nearest) << ShortCaptionOf(nearest->input);
        return;
    }
    const InputMargin& first = *rows.front();
    ASSERT_TRUE(nearest);
    EXPECT_TRUE(nearest->input.slot == first.input.slot &&
                nearest->input.index == first.input.index)
        << ShortCaptionOf(nearest->input) << " instead of " << ShortCaptionOf(first.input);
    EXPECT_EQ(nearest->value, first.value);
    // The found change's direction picks which edge of the first row to check. That edge must be a
    // boundary, and its change, keep and category must match exactly.
    const MarginEdge& side = nearest->above ? first.above : first.below;
    EXPECT_EQ(side.kind, MarginEdge::Kind::Boundary);
    EXPECT_EQ(nearest->edge.change, side.change);
    EXPECT_EQ(nearest->edge.keep, side.keep);
    EXPECT_EQ(nearest->edge.category, side.category);
    // A missing relative distance counts as infinity. Its absolute value must equal Nearness
    // exactly, the key the margins are ordered by.
    EXPECT_EQ(std::fabs(nearest->relative().value_or(INFINITY)), Nearness(first));
}

TEST(NearestChange, TheExamplesAsTheMarginsOrderThem) {
    int blocks = 0;
    for (const auto& e : fs::directory_iterator(GB_TEST_DATA "/../../examples")) {
        ExpectSameAsMargins(e.path().string());
        ++blocks;
    }
    // At least five entries were visited, so an empty or misplaced examples folder cannot pass
    // trivially.
    EXPECT_GE(blocks, 5);
}

// Generated blocks: three components as a plant's list has them, and 1 to 20 with gaps.
TEST(NearestChange, GeneratedBlocksAsTheMarginsOrderThem) {
    test::TempFolder dir("gb-nearest");
    // Writes 24 blocks of three components, then 8 of any component count.
    for (const std::string& path : bench::writeBlocks(dir.path() / "three", 24, 3))
        ExpectSameAsMargins(path);
    for (const std::string& path : bench::writeBlocks(dir.path() / "any", 8))
        ExpectSameAsMargins(path);
}

TEST(NearestChange, CancelledFindsNothing) {
    Model m;
    ASSERT_TRUE(
        ComputeFile(GB_TEST_DATA "/../../examples/unit_three_components.zmt", &m).computed());
    // The flag is already set before the search starts, so even a block that computes yields no
    // change.
    std::atomic<bool> cancel{true};
    MarginOptions options;
    options.cancel = &cancel;
    EXPECT_FALSE(FindNearestChange(m, options));
}

}  // namespace
}  // namespace gb
