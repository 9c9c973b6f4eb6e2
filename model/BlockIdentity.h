#pragma once
// Who a block is on the plant: its position (tag) and names, as the safety file's equipment list
// gives them. The calculation never reads it; the block file keeps it after its end line, the
// documents, the register and the panels show it.

#include <string>
#include <vector>

namespace gb {

struct BlockIdentity {
    // Windows-1251, one line each (no CR or LF).
    std::string Position;      // the tag on the drawings, e.g. «Е-101»
    std::string Equipment;     // the name of the equipment, e.g. «ёмкость пропана»
    std::string Installation;  // the object or installation, e.g. «установка ГФУ»
    std::string Substance;     // the main substance
    std::string Remark;        // a free remark
    // Lines of the identity this program does not know (a later version's keys), exactly as the
    // file holds them, without the line end, in their order; written back unchanged.
    std::vector<std::string> Unknown;

    bool empty() const {
        return Position.empty() && Equipment.empty() && Installation.empty() && Substance.empty() &&
               Remark.empty() && Unknown.empty();
    }
    bool operator==(const BlockIdentity&) const = default;
};

}  // namespace gb
