#pragma once
// The margins document as one SVG file: its A4 pages one under the other.

#include <string>

#include "document/MarginsDocument.h"

namespace gb::batch {

std::string MarginsSvg(const MarginsDocument& d);

}  // namespace gb::batch
