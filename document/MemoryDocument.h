#pragma once
// A document with everything it works on held in memory: its model, fields over plain strings
// and a listener of its events. The batch tool, the tests, the fuzz targets and the benchmarks
// each use one where the window would supply its own fields.

#include <utility>

#include "document/Document.h"
#include "document/DocumentEvents.h"
#include "document/FieldTexts.h"
#include "model/Model.h"

namespace gb {

// Events: the listener, built from the constructor's arguments (QuietEvents hears nothing).
template <class Events = QuietEvents>
struct MemoryDocument {
    template <class... Args>
    explicit MemoryDocument(Args&&... args) : events(std::forward<Args>(args)...) {}
    MemoryDocument(const MemoryDocument&) = delete;
    MemoryDocument& operator=(const MemoryDocument&) = delete;

    Model model;
    MemoryFields fields;
    Events events;
    Document doc{model, fields, events};
};

}  // namespace gb
