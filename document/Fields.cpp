/*
 * Builds the texts every field shows when the window is built: StrSD of each default, "1" for the
 * component number and count, the information caption and the no-file name. Function-local statics
 * build them once; later calls return the same strings.
 */
#include "document/Fields.h"

#include <array>

#include "model/ParamTable.h"
#include "text/Cp1251.h"
#include "text/NumberTexts.h"

namespace gb {

const std::string& InfoCaption() {
    static const std::string caption = Utf8ToCp1251("Поле  для  информации");
    return caption;
}

const std::string& DesignText(Field f) {
    static const auto texts = [] {
        std::array<std::string, FieldCount> t;
        for (int i = 0; i < GeneralParamCount; ++i)
            t[FieldIndex(GeneralField(i))] = StrSD(GeneralParams[i].defaultValue);
        for (int i = 0; i < UzelParamCount; ++i)
            t[FieldIndex(ComponentField(i))] = StrSD(UzelParams[i].defaultValue);
        t[FieldIndex(Field::ComponentNumber)] = "1";
        t[FieldIndex(Field::ComponentCount)] = "1";
        t[FieldIndex(Field::Info)] = InfoCaption();
        t[FieldIndex(Field::FileName)] = NoFileName;
        return t;
    }();
    // at() throws for Field::Count, which lies past the array and has no text.
    return texts.at(FieldIndex(f));
}

}  // namespace gb
