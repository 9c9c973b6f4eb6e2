#pragma once
// The texts of a block file as the file holds them, without a document: each general line and
// each component group's lines, before any of them is read as a number. What two versions of a
// block differ in is said in these texts, so that "2,1" and "2.1" show as typed.

#include <array>
#include <map>
#include <string>

#include "model/Model.h"

namespace gb {

struct BlockTexts {
    // Windows-1251, in the canonical order.
    std::array<std::string, GeneralParamCount> general;
    // The component groups by number; a number the file repeats keeps its last group, as the
    // reader does.
    std::map<int, std::array<std::string, UzelParamCount>> components;
};

// The texts of the block file at path, up to its end line or to where it breaks off (a group
// cut short is left out, as the reader leaves it out). A file that cannot be opened or is no
// block file gives nothing: empty texts and no groups; the reader says why.
BlockTexts ReadBlockTexts(const std::string& path);

}  // namespace gb
