#pragma once
// A block's identity as the documents and panels show it (UTF-8): each value under its caption
// for a title block, or one line for a heading. An empty identity shows nothing, so a block
// without one reads as it did.

#include <string>
#include <vector>

#include "model/BlockIdentity.h"

namespace gb {

// "Позиция: Е-101", … for each value that is not empty, in the order of IdentityFields.
std::vector<std::string> IdentityLines(const BlockIdentity& identity);

// The position and the equipment and installation's names that are given, joined by ", ":
// "Е-101, ёмкость пропана, установка ГФУ"; empty when none is.
std::string IdentityHeading(const BlockIdentity& identity);

}  // namespace gb
