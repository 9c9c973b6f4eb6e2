#pragma once
// Every named field the document reads or writes: the 21 general fields (canonical order),
// the 15 component fields (canonical order), the component number, the component count,
// the information field and the document's file name.

#include <string>

#include "model/Model.h"

namespace gb {

enum class Field : int {
    FirstGeneral = 0,
    FirstComponent = GeneralParamCount,
    ComponentNumber = GeneralParamCount + UzelParamCount,  // a change jumps to that component
    ComponentCount,                                        // component count
    Info,                                                  // information field
    FileName,                                              // the document's file name
    Count
};
constexpr int FieldCount = static_cast<int>(Field::Count);

constexpr Field GeneralField(int i) {
    return static_cast<Field>(i);
}
constexpr Field ComponentField(int i) {
    return static_cast<Field>(GeneralParamCount + i);
}
constexpr int FieldIndex(Field f) {
    return static_cast<int>(f);
}
constexpr bool IsGeneralField(Field f) {
    return FieldIndex(f) < GeneralParamCount;
}
constexpr bool IsComponentField(Field f) {
    return FieldIndex(f) >= GeneralParamCount && FieldIndex(f) < FieldIndex(Field::ComponentNumber);
}
constexpr bool IsParamField(Field f) {
    return FieldIndex(f) < FieldIndex(Field::ComponentNumber);
}

// The text a field shows when the window is built (Windows-1251).
const std::string& DesignText(Field f);

// "Поле  для  информации"
const std::string& InfoCaption();
constexpr const char* NoFileName = "*.zmt";

}  // namespace gb
