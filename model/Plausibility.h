#pragma once
// What the program finds to say about a block, as one list: a malformed number, a value outside
// its physical domain or a finding about the block as a whole (a liquefied gas, a spill that
// evaporates more than the block holds), an assumption the reader made, a fault that stopped
// the calculation. The block still computes where it can, and the user is told; each output
// (the window's frames, the batch tool's lines, the documents' remarks, the register's count)
// formats this list and never a list of its own.

#include <optional>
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

struct Finding {
    enum class Kind {
        Malformed,    // a text that is not a whole number: the digits read so far were used
        Implausible,  // an input outside its domain, or a finding about the block (`implausible`)
        Assumption,   // the reader took something the file did not say
        Fault,        // the calculation stopped
    } kind = Kind::Implausible;
    std::optional<InputRef> input;  // the parameter and its component; none for the block
    std::string typed;              // the text as typed (UTF-8), for a malformed number
    double used = 0;                // the value the calculation took from it
    std::string reason;             // why it is said, in Russian (UTF-8)
    int line = 0;                   // the block file's line, 0 when unknown
    Implausible implausible;        // for Kind::Implausible: what ImplausibleInputs found
};

// The value of an input, when it lies outside its domain.
std::optional<Finding> ImplausibleFinding(InputRef in, double value);
// ImplausibleInputs as findings, in its order.
std::vector<Finding> ImplausibleFindings(const Model& m, const HazardTrace* pass = nullptr);
// A malformed text of an input: the value ValDS made of it and the position it stopped at.
Finding MalformedFinding(std::optional<InputRef> in, const std::string& typedUtf8, int position,
                         int line);
// A fault of the calculation, in Russian: what it was and the quantity it stopped at.
Finding FaultFinding(const std::string& reasonUtf8);

// The remark as documents and the batch tool's notes give it, in Russian, naming the parameter
// by its caption and its component: "Давление в блоке, МПа: текст «2.1x» — ошибка в позиции 4;
// в расчёте принято 2".
std::string FindingText(const Finding& f);

// The caption of an input's field as documents write it (UTF-8).
std::string InputCaption(InputRef in);

}  // namespace gb
