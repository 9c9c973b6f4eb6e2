#pragma once
// What the block's inputs make implausible or worth saying: an input outside its physical
// domain (most likely a slip of the hand), and findings about the block as a whole (a liquefied
// gas, a spill that evaporates more than the block holds). The block still computes as it is;
// the user is told. This is the one list of findings: the batch tool's notes, the documents'
// remarks and counts and the window's framed fields all read it.

#include <string>
#include <vector>

#include "model/Hazard.h"
#include "model/Margins.h"
#include "model/ParamDomain.h"

namespace gb {

const ParamDomain& DomainOf(InputRef in);

enum class FindingKind {
    OutsideDomain,      // an input outside its physical domain
    AboveBoiling,       // the block's liquid stands above its boiling point (a liquefied gas)
    BoilsBelowSurface,  // the liquid boils below the spill surface's temperature
    SpillOverLiquid,    // the spill evaporates more than the liquid the block and components hold
    LongEvaporation,    // the evaporation time is longer than the hour the method covers
};

struct Implausible {
    InputRef input;    // the input concerned (the first, when there are two)
    double value = 0;  // that input's value, or for SpillOverLiquid the mass evaporated
    FindingKind kind = FindingKind::OutsideDomain;
    // A block finding: the second input it concerns (as `input` when only one), and what the
    // value is set against (Tк, 293 K, the liquid held, 3600 s).
    InputRef other{};
    double against = 0;
};

// Every finding about the block, in one order: each input (as ListInputs lists them) outside
// its domain, then the block's findings. Those that rest on the calculation's quantities come
// only with `pass`, the values a completed pass of ComputeHazard stored.
std::vector<Implausible> ImplausibleInputs(const Model& m, const HazardTrace* pass = nullptr);

// The findings' texts, UTF-8: "Показатель адиабаты 0,9: ожидается больше 1" (with "компонент 2: "
// before a component's input), or the block finding's sentence.
std::string ImplausibleText(const Implausible& i);

// The inputs a finding concerns: one, or two for a block finding that sets one input against
// another.
std::vector<InputRef> FindingInputs(const Implausible& i);

// The evaporation time the method covers at most, s.
constexpr double MaxEvaporationTime = 3600;

}  // namespace gb
