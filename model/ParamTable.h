#pragma once
// The parameter registry: one row per input of the block, in the canonical order (commit order,
// block file order, report order). A row holds everything the program knows of its parameter:
// its names, its texts, its default, its physical domain, the substance value that fills it and
// the design's field and caption. Every layer takes these from here; no other table is keyed by
// a parameter's position.

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "model/Model.h"
#include "model/ParamDomain.h"

namespace gb {

// A column of the substance library (model/Substances.h).
enum class SubstanceColumn : int;

// What a parameter is, whichever of the two tables holds it.
struct ParamRow {
    const char* name;              // the member of TBlockParams or TUzelParams; the batch name
    const char* captionUtf8;       // the field's caption as the design has it
    const char* unitUtf8;          // the unit as documents write it; "" for a number without one
    const char* shortCaptionUtf8;  // caption and unit, short enough for a table column
    const char* symbol;            // in the note's formulas; a component's ends in "_i"
    double defaultValue;
    ParamDomain domain;                   // the values it takes in a real block
    std::optional<SubstanceColumn> fill;  // the substance value that fills its field
    // The design: the field (MaskEditN, EditN) and its caption (StaticTextN, LabelN), where
    // they stand, and the underscores between caption and value in the reports.
    const char* field;
    int fieldTop;
    const char* label;
    int labelLeft, labelTop, labelWidth;
    int filler;
};

struct GeneralParamInfo : ParamRow {
    double TBlockParams::*member;
    int fieldLeft;
    int page;  // 0 = "Общие", 1 = "Дополнительные"
};

// A component's fields stand in one column on the page "Компоненты".
struct ComponentParamInfo : ParamRow {
    double TUzelParams::*member;
};

extern const std::array<GeneralParamInfo, GeneralParamCount> GeneralParams;
extern const std::array<ComponentParamInfo, UzelParamCount> UzelParams;

// One input: a general parameter (slot 0, index into GeneralParams) or a parameter of the
// component in slot 1..MaxUzel (index into UzelParams).
struct InputRef {
    int slot = 0;
    int index = 0;
    bool general() const { return slot == 0; }
};

// The row of an input, whichever of the two tables holds it.
const ParamRow& ParamInfo(InputRef in);

// The index of a parameter by its name in the general or the component rows, or -1.
int GeneralParamIndex(const char* name);
int ComponentParamIndex(const char* name);

// Captions in Windows-1251, as the reports print them.
const std::string& GeneralCaption(int i);
const std::string& ComponentCaption(int i);

// A caption of the table (UTF-8) without the unit in parentheses it ends with, and that unit
// ("" when none).
std::pair<std::string, std::string> CaptionAndUnit(const std::string& captionUtf8);

// The note's symbols and the documents' units, by row.
const char* GeneralSymbol(int i);
const char* ComponentSymbol(int i);
const char* GeneralUnit(int i);
const char* ComponentUnit(int i);

}  // namespace gb
