#pragma once
// Whether the text of a parameter field names a value its input can physically take. The
// window frames a field whose value cannot be, with this reason as its tool tip; the
// calculation takes the value as it is.

#include <optional>
#include <string>

#include "document/DocumentEvents.h"
#include "document/Fields.h"
#include "model/Plausibility.h"

namespace gb {

class FloatFault;

// For a general or component field holding a well-formed number outside its input's domain:
// what is expected and why, in UTF-8 ("Ожидается больше 1: …"). Nothing for a value inside
// the domain, a malformed text (the Done command warns about that) and any other field.
std::optional<std::string> ImplausibleReason(Field f, const std::string& text);

// The input a parameter field holds: a general parameter, or a component's (of `component`).
std::optional<InputRef> FieldInput(Field f, int component);

// A malformed number the document warned about, as a finding.
Finding MalformedFinding(const NumberWarning& w);

// A fault that stopped a command, as a finding in Russian: the quantity it stopped at (and its
// component), or for a number beyond any double the field and the text (parseFault).
Finding FaultFinding(const FloatFault& e, const std::optional<NumberWarning>& parseFault);

}  // namespace gb
