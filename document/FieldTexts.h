#pragma once
// The document's view of the window: the text of each named field. Setting a field to a
// different text runs that field's change handler at once, inside the call; setting the text
// it already holds runs nothing. The window implements this over its controls; MemoryFields
// over plain strings.

#include <array>
#include <functional>
#include <string>

#include "document/Fields.h"

namespace gb {

class FieldTexts {
  public:
    using ChangeHandler = std::function<void(Field)>;
    virtual ~FieldTexts() = default;

    virtual std::string text(Field f) const = 0;
    virtual void setText(Field f, const std::string& text) = 0;

    void setChangeHandler(ChangeHandler handler) { handler_ = std::move(handler); }

  protected:
    // Implementations call this after a field's text really changed.
    void changed(Field f) {
        if (handler_) handler_(f);
    }

  private:
    ChangeHandler handler_;
};

// Fields held as strings, starting with the design-time texts.
class MemoryFields : public FieldTexts {
  public:
    MemoryFields();
    std::string text(Field f) const override { return texts_[FieldIndex(f)]; }
    void setText(Field f, const std::string& text) override;

    // How many times each field's text changed, for tests of the change rules.
    int changeCount(Field f) const { return changes_[FieldIndex(f)]; }

  private:
    std::array<std::string, FieldCount> texts_;
    std::array<int, FieldCount> changes_{};
};

}  // namespace gb
