#pragma once
// The rules of a block's identity values and their edits: what a value may hold (one line of
// the block file), a foreign text made to fit, and an edit that marks the document modified.

#include <cstddef>
#include <string>
#include <string_view>

#include "document/Document.h"
#include "model/IdentityFields.h"

namespace gb {

// The longest value of the field: its line of the block file, "key=" included, within the
// file's line limit.
std::size_t IdentityValueLimit(const IdentityField& field);

// Whether a Windows-1251 character can stand in a value: the block file's code page keeps it
// and it ends no line. The signs it lacks («», dashes, °…) and CR and LF cannot.
bool IdentityCharFits(char c);
// Whether the whole text can be the field's value (every character fits, within the limit).
bool IdentityTextFits(const IdentityField& field, std::string_view text);

// A text from elsewhere (a list, a clipboard) made a value: each line end becomes one space, quotes
// become ", dashes -, a no-break space a space, any other sign the block file cannot hold "?", and
// the text is cut at the limit. A text that fits comes back unchanged.
std::string FittedIdentityText(const IdentityField& field, std::string_view text);

// Sets value `index` (of IdentityFields) of the document's identity to text. A text that does
// not fit changes nothing and gives false; a text that differs from the value marks the
// document modified.
bool SetIdentityValue(Document& doc, int index, std::string_view text);

}  // namespace gb
