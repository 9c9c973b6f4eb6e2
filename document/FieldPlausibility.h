#pragma once
// Whether the text of a parameter field names a value its input can physically take, and what
// the last calculation found about the block. The window frames a field whose value cannot be,
// or that a finding about the block concerns, with the reasons as its tool tip; the calculation
// takes the values as they are.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "document/Document.h"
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

// Every finding about the document's block as its last calculation pass left it: the inputs
// outside their domains, then the block's findings.
std::vector<Implausible> DocumentFindings(const Document& doc);

// The block's findings of the last pass, each with a general field it concerns (a finding
// about two inputs comes once for each); UTF-8.
using FieldFindings = std::vector<std::pair<Field, std::string>>;
FieldFindings BlockFindingReasons(const Document& doc);

// Everything a field's tool tip says: ImplausibleReason of its text, then the block's findings
// that concern it, one a line; nothing when there is none.
std::optional<std::string> FieldReason(Field f, const std::string& text,
                                       const FieldFindings& block);

}  // namespace gb
