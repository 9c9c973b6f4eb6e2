#pragma once
// The five values of a block's identity, in the order the block file, the panel, the documents
// and the register take them: each one's key in the block file and its caption.

#include <array>
#include <string>

#include "model/BlockIdentity.h"

namespace gb {

struct IdentityField {
    const char* key;          // ASCII, the name before "=" on its line of the block file
    const char* captionUtf8;  // as the panel and the documents head it
    std::string BlockIdentity::*member;
};

inline constexpr int IdentityFieldCount = 5;

inline const std::array<IdentityField, IdentityFieldCount> IdentityFields = {{
    {"position", "Позиция", &BlockIdentity::Position},
    {"equipment", "Наименование оборудования", &BlockIdentity::Equipment},
    {"installation", "Объект, установка", &BlockIdentity::Installation},
    {"substance", "Основное вещество", &BlockIdentity::Substance},
    {"remark", "Примечание", &BlockIdentity::Remark},
}};

// The line that opens the identity after the block file's end line.
inline constexpr const char* IdentityMarker = "[identity]";

}  // namespace gb
