#pragma once
// One row per parameter field, in the canonical order (commit order, block file order, report
// order). Every layer takes names, defaults, field names, captions, fillers and the field
// layout from here.

#include <array>
#include <string>

#include "model/Model.h"

namespace gb {

struct GeneralParamInfo {
    const char* name;  // member of TBlockParams
    double TBlockParams::*member;
    double defaultValue;
    const char* field;  // MaskEditN
    int fieldLeft, fieldTop;
    const char* label;  // StaticTextN
    const char* captionUtf8;
    int labelLeft, labelTop, labelWidth;
    int filler;  // underscores between caption and value in the reports
    int page;    // 0 = "Общие", 1 = "Дополнительные"
};

struct ComponentParamInfo {
    const char* name;  // member of TUzelParams
    double TUzelParams::*member;
    double defaultValue;
    const char* field;  // EditN
    int fieldTop;
    const char* label;  // LabelN
    const char* captionUtf8;
    int labelLeft, labelTop, labelWidth;
    int filler;
};

extern const std::array<GeneralParamInfo, GeneralParamCount> GeneralParams;
extern const std::array<ComponentParamInfo, UzelParamCount> UzelParams;

// Captions in Windows-1251, as the reports print them.
const std::string& GeneralCaption(int i);
const std::string& ComponentCaption(int i);

}  // namespace gb
