#pragma once
// Filling a page's fields from a substance, and back: what a substance would set in each
// field, the fill itself through the field texts (so that the change handlers run as if the
// user typed), its one-step undo, and a substance made of the page's own values.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "document/FieldTexts.h"
#include "model/Substances.h"

namespace gb {

// The page the panel is opened from: the block's general pages or the component shown.
enum class SubstancePage { Block, Component };

// One field the substance fills, as the panel shows it (Windows-1251).
struct FillLine {
    Field field;
    std::string caption;                 // the field's caption, with its units
    std::optional<std::string> newText;  // the text it would set; nothing for a gap
    std::string currentText;             // what the field holds now
    std::string temperature;             // "111.67 K" where the value applies to one
    std::string source;
};
std::vector<FillLine> PlanFill(const Substance& s, SubstancePage page, const FieldTexts& fields);

// What a fill changed, for its undo: the page, the component shown (0 on the block's pages),
// the texts the fields held before and the texts the fill set.
struct FillUndo {
    SubstancePage page = SubstancePage::Block;
    int component = 0;
    std::vector<std::pair<Field, std::string>> previous;
    std::vector<std::pair<Field, std::string>> set;
};

struct FillOutcome {
    FillUndo undo;
    std::vector<Field> filled;  // set to the substance's value (perhaps the text it held)
    std::vector<Field> left;    // the substance has no value for them: left as they were
};

// Sets every field of the page that the substance has a value for. component: the
// component shown, kept for the undo.
FillOutcome FillFields(const Substance& s, SubstancePage page, int component, FieldTexts& fields);
// Why an undo would write texts the user did not ask for: the fill was made on another
// component than the one shown (its texts belong to that one), or a field it set holds
// another text since (typed over, or another block's).
struct UndoRefusal {
    enum class Kind { OtherComponent, FieldChanged } kind;
    int component = 0;           // OtherComponent: the one the fill was made on
    Field field = Field::Count;  // FieldChanged: the first field that changed
};
std::optional<UndoRefusal> UndoRefused(const FillUndo& undo, int component,
                                       const FieldTexts& fields);
// The refusal as the panel says it (Windows-1251).
std::string UndoRefusalText(const UndoRefusal& refusal);
// Puts the previous texts back, unless UndoRefused; false then, and nothing is written.
bool UndoFill(const FillUndo& undo, int component, FieldTexts& fields);

// A substance of the user's own from the page's fields: name_ru is the name, each value whose
// field holds a well-formed number is taken with the source «введено пользователем» and the
// date; fields whose text is not a number are left out and listed in skipped.
Substance SubstanceFromFields(const FieldTexts& fields, SubstancePage page, const std::string& name,
                              const std::string& date, std::vector<Field>& skipped);

// The fields' captions joined for a message: "caption1; caption2".
std::string FieldCaptions(const std::vector<Field>& fields);

}  // namespace gb
