#include <gtest/gtest.h>

#include <vector>

#include "model/ListedComponents.h"

namespace gb {
namespace {

// The defined slots up to the count, never past the last slot; a slot given besides is listed
// once, in its place, and raises the count to itself.
TEST(ListedComponents, DefinedSlotsUpToTheCount) {
    struct Case {
        const char* what;
        int count;
        std::vector<int> defined;
        int also;
        std::vector<int> listed;
    };
    std::vector<int> all;
    for (int s = 1; s <= MaxUzel; ++s) all.push_back(s);
    const Case cases[] = {
        {"new document", 1, {1}, 0, {1}},
        {"gap", 4, {1, 3, 4}, 0, {1, 3, 4}},
        {"defined above the count", 2, {1, 2, 5}, 0, {1, 2}},
        {"none defined", 3, {}, 0, {}},
        {"count of every slot", MaxUzel, all, 0, all},
        {"count past the last slot", MaxUzel + 5, all, 0, all},
        {"count below one", 0, {1}, 0, {}},
        {"also, above the count", 2, {1, 2}, 4, {1, 2, 4}},
        {"also, in a gap", 3, {1, 3}, 2, {1, 2, 3}},
        {"also, defined", 3, {1, 2, 3}, 2, {1, 2, 3}},
        {"also, the last slot", 1, {1}, MaxUzel, {1, MaxUzel}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Model m;
        m.UzelDefined.fill(false);
        for (int s : c.defined) m.UzelDefined[s] = true;
        m.UzelCount = c.count;
        std::vector<int> listed;
        for (int s : ListedComponents(m, c.also)) listed.push_back(s);
        EXPECT_EQ(listed, c.listed);
    }
}

}  // namespace
}  // namespace gb
