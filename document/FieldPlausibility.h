#pragma once
// Whether the text of a parameter field names a value its input can physically take. The
// window frames a field whose value cannot be, with this reason as its tool tip; the
// calculation takes the value as it is.

#include <optional>
#include <string>

#include "document/Fields.h"

namespace gb {

// For a general or component field holding a well-formed number outside its input's domain:
// what is expected and why, in UTF-8 ("Ожидается больше 1: …"). Nothing for a value inside
// the domain, a malformed text (the Done command warns about that) and any other field.
std::optional<std::string> ImplausibleReason(Field f, const std::string& text);

}  // namespace gb
