/*
 * Checks and makes identity values fit a line of the block file. Both the length and the character
 * tests work on single Windows-1251 bytes through DosLineHolds. SetIdentityValue applies the same
 * check before it writes, and the fitting function substitutes characters so that a foreign text
 * then passes that check.
 */
#include "document/IdentityEdit.h"

#include <cstring>

#include "text/TextConv.h"

namespace gb {

std::size_t IdentityValueLimit(const IdentityField& field) {
    // One byte is kept for the "=" after the key, so a 4-character key leaves MaxLineLength minus
    // 5.
    return MaxLineLength - std::strlen(field.key) - 1;
}

bool IdentityCharFits(char c) {
    return DosLineHolds(static_cast<unsigned char>(c));
}

bool IdentityTextFits(const IdentityField& field, std::string_view text) {
    if (text.size() > IdentityValueLimit(field)) return false;
    for (const char c : text)
        if (!IdentityCharFits(c)) return false;
    return true;
}

std::string FittedIdentityText(const IdentityField& field, std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        // A CR right before an LF is dropped, so the LF alone turns the pair into one space.
        if (b == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;  // CR LF: one end
        if (DosLineHolds(b)) {
            out += text[i];
            continue;
        }
        switch (b) {
            case '\r':
            case '\n':
            case 0xA0:  // no-break space
                out += ' ';
                break;
            case 0xAB:  // «
            case 0xBB:  // »
            case 0x84:  // „
            case 0x93:  // “
            case 0x94:  // ”
                out += '"';
                break;
            case 0x91:  // ‘
            case 0x92:  // ’
                out += '\'';
                break;
            case 0x96:  // –
            case 0x97:  // —
                out += '-';
                break;
            default:
                out += '?';
        }
    }
    // The cut is made after substitution and counts bytes, which are characters in this
    // single-byte code page.
    if (out.size() > IdentityValueLimit(field)) out.resize(IdentityValueLimit(field));
    return out;
}

bool SetIdentityValue(Document& doc, int index, std::string_view text) {
    // The index is not checked here, so it must be a position within IdentityFields.
    const IdentityField& field = IdentityFields[static_cast<std::size_t>(index)];
    if (!IdentityTextFits(field, text)) return false;
    std::string& value = doc.model().Identity.*field.member;
    // An equal text leaves the modified flag untouched, so retyping the same value does not mark
    // the document.
    if (value != text) {
        value = text;
        doc.markModified();
    }
    return true;
}

}  // namespace gb
