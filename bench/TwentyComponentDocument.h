#pragma once
// A document in memory with all twenty components defined, their heats and specific volumes
// spread apart, left on the last component: the largest protocol and note a block gives.

#include "document/MemoryDocument.h"
#include "text/NumberTexts.h"

struct TwentyComponents : gb::MemoryDocument<> {
    TwentyComponents() {
        for (int s = 1; s <= gb::MaxUzel; ++s) {
            fields.setText(gb::ComponentField(0), gb::StrSD(20 + s));
            fields.setText(gb::ComponentField(4), gb::StrSD(25 + 0.5 * s));
            if (s < gb::MaxUzel) doc.next();
        }
    }
};
