#pragma once
// Everything the window does that needs no pixels: committing and loading fields, component
// navigation, the Done and New commands, the modification mark and the information texts.
// A floating-point fault (FloatFault) ends the running command and leaves this object by
// exception; the caller shows it.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "document/DocumentEvents.h"
#include "document/FieldTexts.h"
#include "model/Hazard.h"
#include "model/Model.h"

namespace gb {

class Document {
  public:
    // Registers itself as the change handler of the fields.
    Document(Model& model, FieldTexts& fields, DocumentEvents& events);
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    Model& model() { return model_; }
    const Model& model() const { return model_; }
    FieldTexts& fields() { return fields_; }
    DocumentEvents& events() { return events_; }

    // Change handler of every field: the 36 parameter fields mark the document modified,
    // the component number jumps.
    void fieldChanged(Field f);

    // General fields ↔ BlockParams.
    void commitGeneral();
    void showGeneral();

    // Component fields ↔ UzelTable. firstLine: block-file line of the first value, for
    // warnings (0 when the texts do not come from a file).
    void commitComponent(int n, int firstLine = 0);
    void showComponent(int n);
    void commitCurrent() { commitComponent(model_.CurUzel); }
    void showCurrent() { showComponent(model_.CurUzel); }

    // Navigation column.
    void previous();
    void next();
    // The number field changed: shows the component it names; a text that names none of
    // 1..20 empties the field.
    void jumpToNumber();
    void remove();

    // Commands.
    void calculate();    // one calculation pass
    void done();         // the Done command: two passes
    void newDocument();  // the New command
    // Unsaved edits: a document bound to a file shows the three file buttons.
    void markModified();
    void setFileButtonLayout(FileButtonLayout layout);
    FileButtonLayout fileButtonLayout() const { return layout_; }

    // The file the document is bound to: a full path in the file system's bytes, empty for
    // none. The file-name field shows its name; the file commands set both.
    const std::string& filePath() const { return filePath_; }
    void setFilePath(std::string path) { filePath_ = std::move(path); }

    // Information texts.
    void showHelp();
    void showComponentHelp();
    void showAuthors();

    // Decimal separator of the results (the user's locale); field texts always use '.'.
    char decimalSeparator() const { return decimalSeparator_; }
    void setDecimalSeparator(char sep) { decimalSeparator_ = sep; }

    // The quantities of the last completed calculation pass.
    const HazardQuantities& quantities() const { return quantities_; }
    // Every value the last pass stored, in order (each component's share too); after a pass
    // that faulted, those stored before the fault.
    const HazardTrace& pass() const { return pass_; }

    // Parses a text with ValDS, reporting a malformed one as a warning about the field.
    double parse(Field f, const std::string& text, int line = 0);
    // The text whose parse ended in a fault (a number beyond the range of a double), so that
    // the fault can be said with its place; empty while no parse faulted.
    const std::optional<NumberWarning>& parseFault() const { return parseFault_; }

  private:
    void settle();
    void showCount();
    void countCurrent();
    // The component a component field's text is committed to, 0 for any other field.
    int componentOf(Field f) const;

    Model& model_;
    FieldTexts& fields_;
    DocumentEvents& events_;
    char decimalSeparator_ = '.';
    FileButtonLayout layout_ = FileButtonLayout::TwoButtons;
    HazardQuantities quantities_{};
    HazardTrace pass_;
    std::optional<NumberWarning> parseFault_;
    // The last text parsed for each field (and for a component number, Field::Count), with
    // what ValDS made of it.
    struct Parsed {
        std::string text;
        double value = 0;
        int code = 0;
        bool valid = false;
    };
    std::array<Parsed, FieldCount + 1> parsed_;
    // The last text each component field was shown, with the value StrSD made it of.
    struct Formatted {
        std::uint64_t bits = 0;
        std::string text;
        bool valid = false;
    };
    std::array<Formatted, UzelParamCount> formatted_;
    std::string filePath_;
    int committing_ = 0;  // the component commitComponent commits
};

}  // namespace gb
