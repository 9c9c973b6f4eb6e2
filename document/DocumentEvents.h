#pragma once
// What the document tells whoever shows it: number warnings, reports about files and
// printers, and the layout of the file buttons.

#include <string>

#include "document/Fields.h"
#include "text/Cp1251.h"

namespace gb {

enum class FileButtonLayout {
    TwoButtons,  // "Сохранить" hidden; "Восстановить" 416/57, "Новое имя" 488/49
    ThreeButtons,  // "Сохранить" 416/33; "Восстановить" 464/33, "Новое имя" 504/33
};

struct NumberWarning {
    Field field = Field::Count;  // Field::Count for a component-number line of a block file
    std::string text;            // the malformed text (Windows-1251)
    int position = 0;            // ValDS's error position
    int line = 0;                // line of a block file the text came from, 0 when unknown
    int component = 0;           // the component a component field's text was committed to
};

class DocumentEvents {
  public:
    virtual ~DocumentEvents() = default;
    // A malformed number; the window shows "Ошибка в позиции: N" modally.
    virtual void warning(const NumberWarning& w) = 0;
    // A file or printer problem, as a complete message.
    virtual void report(const Cp1251Text& message) = 0;
    virtual void fileButtonLayout(FileButtonLayout layout) = 0;
};

// Ignores everything; a base for listeners that care about a part.
class QuietEvents : public DocumentEvents {
  public:
    void warning(const NumberWarning&) override {}
    void report(const Cp1251Text&) override {}
    void fileButtonLayout(FileButtonLayout) override {}
};

}  // namespace gb
