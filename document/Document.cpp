#include "document/Document.h"

#include <bit>
#include <cstdint>
#include <exception>

#include "document/InfoTexts.h"
#include "model/ParamTable.h"
#include "text/FloatFault.h"
#include "text/IntParse.h"
#include "text/NumberTexts.h"
#include "text/TextConv.h"

namespace gb {

Document::Document(Model& model, FieldTexts& fields, DocumentEvents& events)
    : model_(model), fields_(fields), events_(events) {
    fields_.setChangeHandler([this](Field f) { fieldChanged(f); });
}

void Document::fieldChanged(Field f) {
    if (IsParamField(f))
        markModified();
    else if (f == Field::ComponentNumber)
        jumpToNumber();
}

double Document::parse(Field f, const std::string& text, int line) {
    // The Done command parses the same texts in each of its passes, and again after a file
    // read: the text a field's commit parsed last gives its value and its warning again
    // without the parse. A text read from a file line is parsed once and not kept.
    Parsed& last = parsed_[FieldIndex(f)];
    if (last.valid && last.text == text) {
        model_.ValCode = last.code;
        if (last.code) events_.warning(NumberWarning{f, text, last.code, line, componentOf(f)});
        return last.value;
    }
    double value;
    try {
        value = ValDS(text, model_.ValCode, [&](int position) {
            events_.warning(NumberWarning{f, text, position, line, componentOf(f)});
        });
    } catch (const FloatFault&) {
        parseFault_ = NumberWarning{f, text, 0, line, componentOf(f)};
        throw;
    }
    if (line == 0) {
        last.text = text;
        last.value = value;
        last.code = model_.ValCode;
        last.valid = true;
    }
    return value;
}

void Document::commitGeneral() {
    for (int i = 0; i < GeneralParamCount; ++i) {
        const Field f = GeneralField(i);
        model_.BlockParams.*GeneralParams[i].member = parse(f, fields_.text(f));
    }
}

void Document::showGeneral() {
    for (int i = 0; i < GeneralParamCount; ++i)
        fields_.setText(GeneralField(i), StrSD(model_.BlockParams.*GeneralParams[i].member));
}

int Document::componentOf(Field f) const {
    return IsComponentField(f) ? committing_ : 0;
}

void Document::commitComponent(int n, int firstLine) {
    committing_ = n;
    for (int i = 0; i < UzelParamCount; ++i) {
        const Field f = ComponentField(i);
        model_.UzelTable.at(n).*UzelParams[i].member =
            parse(f, fields_.text(f), firstLine ? firstLine + i : 0);
    }
    model_.UzelDefined.at(n) = true;
}

void Document::showComponent(int n) {
    for (int i = 0; i < UzelParamCount; ++i) {
        // A file read shows the current component, and the number field's jump shows it once
        // more with the values the Done command read back from those texts: mostly the same.
        const double value = model_.UzelTable.at(n).*UzelParams[i].member;
        Formatted& last = formatted_[i];
        const auto bits = std::bit_cast<std::uint64_t>(value);
        if (!last.valid || last.bits != bits) {
            last.text = StrSD(value);
            last.bits = bits;
            last.valid = true;
        }
        fields_.setText(ComponentField(i), last.text);
    }
}

// Shows the slot after a move; a slot never filled takes the texts on screen.
void Document::settle() {
    if (model_.UzelDefined[model_.CurUzel])
        showCurrent();
    else
        commitCurrent();
}

void Document::showCount() {
    fields_.setText(Field::ComponentCount, IntToStr(model_.UzelCount));
}

// A move past the last component makes the slot moved to the last one.
void Document::countCurrent() {
    if (model_.CurUzel <= model_.UzelCount) return;
    model_.UzelCount = model_.CurUzel;
    showCount();
}

void Document::previous() {
    if (model_.CurUzel <= 1) return;
    commitCurrent();
    --model_.CurUzel;
    settle();
    fields_.setText(Field::ComponentNumber, IntToStr(model_.CurUzel));
}

void Document::next() {
    if (model_.CurUzel >= MaxUzel) return;
    commitCurrent();
    ++model_.CurUzel;
    settle();
    fields_.setText(Field::ComponentNumber, IntToStr(model_.CurUzel));
    // The jump run by the number field has normally raised the count already.
    countCurrent();
}

void Document::jumpToNumber() {
    const auto number = ParseInt32(fields_.text(Field::ComponentNumber), model_.ValCode);
    if (!number || *number < 1 || *number > MaxUzel) {
        // Emptying the field runs this handler once more; it then finds nothing to change.
        fields_.setText(Field::ComponentNumber, "");
        return;
    }
    commitCurrent();
    model_.CurUzel = *number;
    settle();
    countCurrent();
}

void Document::remove() {
    if (model_.UzelCount == 1) return;
    --model_.UzelCount;
    markModified();
    // The texts on screen belong to the deleted component and are not committed.
    if (model_.CurUzel == MaxUzel) {
        model_.UzelDefined[MaxUzel] = false;
        model_.CurUzel = MaxUzel - 1;
    } else {
        for (int s = model_.CurUzel + 1; s <= MaxUzel; ++s) {
            model_.UzelTable[s - 1] = model_.UzelTable[s];
            model_.UzelDefined[s - 1] = model_.UzelDefined[s];
        }
        model_.UzelDefined[MaxUzel] = false;
        if (model_.CurUzel != 1) --model_.CurUzel;
    }
    settle();
    fields_.setText(Field::ComponentNumber, IntToStr(model_.CurUzel));
    showCount();
}

void Document::calculate() {
    HazardQuantities q;
    // A fault leaves the information field saying that there is no result: the result on show
    // belongs to other inputs, and left there it would pass for theirs. Said on the way out
    // rather than caught and thrown again, which would unwind a second time.
    struct NoResultOnFault {
        FieldTexts& fields;
        const int exceptions = std::uncaught_exceptions();
        ~NoResultOnFault() {
            if (std::uncaught_exceptions() > exceptions)
                fields.setText(Field::Info, NoResultText());
        }
    } guard{fields_};
    commitGeneral();
    commitCurrent();
    pass_.clear();
    const std::string text = ComputeHazard(model_, decimalSeparator_, &q, &pass_);
    quantities_ = q;
    fields_.setText(Field::Info, text);
}

void Document::done() {
    calculate();
    calculate();
}

void Document::newDocument() {
    ResetToDefaults(model_);
    showGeneral();
    showCurrent();
    fields_.setText(Field::ComponentNumber, "1");
    fields_.setText(Field::ComponentCount, "1");
    done();
    fields_.setText(Field::FileName, NoFileName);
    filePath_.clear();
    model_.Modified = false;
    model_.FileBound = false;
    setFileButtonLayout(FileButtonLayout::TwoButtons);
}

void Document::markModified() {
    model_.Modified = true;
    if (model_.FileBound) setFileButtonLayout(FileButtonLayout::ThreeButtons);
}

void Document::setFileButtonLayout(FileButtonLayout layout) {
    if (layout_ == layout) return;
    layout_ = layout;
    events_.fileButtonLayout(layout);
}

void Document::showHelp() {
    fields_.setText(Field::Info, GeneralHelpText());
}
void Document::showComponentHelp() {
    fields_.setText(Field::Info, ComponentHelpText());
}
void Document::showAuthors() {
    fields_.setText(Field::Info, AuthorsText());
}

}  // namespace gb
