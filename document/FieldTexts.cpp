#include "document/FieldTexts.h"

namespace gb {

MemoryFields::MemoryFields() {
    for (int i = 0; i < FieldCount; ++i) texts_[i] = DesignText(static_cast<Field>(i));
}

void MemoryFields::setText(Field f, const std::string& text) {
    auto& current = texts_[FieldIndex(f)];
    if (current == text) return;
    current = text;
    ++changes_[FieldIndex(f)];
    changed(f);
}

}  // namespace gb
