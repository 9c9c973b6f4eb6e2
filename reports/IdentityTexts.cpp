/*
 * Turns a BlockIdentity's CP1251 values into UTF-8 texts. IdentityLines walks the IdentityFields
 * table and reads each value through its member pointer. IdentityHeading joins three of the
 * values.
 */
#include "reports/IdentityTexts.h"

#include "model/IdentityFields.h"
#include "text/Cp1251.h"

namespace gb {

std::vector<std::string> IdentityLines(const BlockIdentity& identity) {
    std::vector<std::string> lines;
    for (const IdentityField& f : IdentityFields) {
        const std::string& value = identity.*f.member;
        if (!value.empty())
            lines.push_back(std::string(f.captionUtf8) + ": " + Cp1251ToUtf8(value));
    }
    return lines;
}

std::string IdentityHeading(const BlockIdentity& identity) {
    std::string line;
    for (const std::string* value :
         {&identity.Position, &identity.Equipment, &identity.Installation}) {
        // Empty values are skipped before any separator, so no leading or doubled ", " appears.
        if (value->empty()) continue;
        if (!line.empty()) line += ", ";
        line += Cp1251ToUtf8(*value);
    }
    return line;
}

}  // namespace gb
