#include "document/FieldTexts.h"

namespace gb {

MemoryFields::MemoryFields() {
    // Built once: a batch run makes fields for every file it reads.
    static const std::array<std::string, FieldCount> design = [] {
        std::array<std::string, FieldCount> t;
        for (int i = 0; i < FieldCount; ++i) t[i] = DesignText(static_cast<Field>(i));
        return t;
    }();
    texts_ = design;
}

void MemoryFields::setText(Field f, const std::string& text) {
    auto& current = texts_[FieldIndex(f)];
    if (current == text) return;
    current = text;
    ++changes_[FieldIndex(f)];
    changed(f);
}

}  // namespace gb
