#pragma once
// How far each input of a block may move, every other input held fixed, before the
// explosion-hazard category changes, and how strongly the relative energy potential answers
// to it. Every value is judged by ComputeHazard itself on a copy of the model.

#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/Model.h"
#include "model/ParamTable.h"

namespace gb {

// Every input of the model: the general parameters, then each defined component up to the
// count with its parameters, in the canonical order.
std::vector<InputRef> ListInputs(const Model& m);

double& InputValue(Model& m, InputRef in);
double InputValue(const Model& m, InputRef in);

// The search in one direction came to one of these.
struct MarginEdge {
    enum class Kind {
        None,      // no other category within the range searched
        Boundary,  // keep gives the current category, change the other one
        Limit,     // the calculation faults at `limit` (nearest value searched that faults)
        Domain,    // the category holds up to `limit`, the last value inside the input's domain
        Outside,   // the value itself lies outside the domain: nothing was searched
    };
    Kind kind = Kind::None;
    double keep = 0, change = 0;
    int category = 0;
    double limit = 0;
    std::string fault;
    std::optional<DomainBound> bound;  // the domain's bound on this side, where it has one
};

struct InputMargin {
    InputRef input;
    double value = 0;
    std::optional<double> elasticity;  // d ln RelPotential / d ln p; none where unavailable
    MarginEdge below, above;
};

struct MarginOptions {
    // The value the model holds when v is written into the block file and read back; the
    // search judges that value, so that the reported numbers survive the round trip. The
    // identity when empty. May throw FloatFault (a text beyond the range of a double).
    std::function<double(InputRef, double)> stored;
    // Worker threads; 0 takes every core.
    unsigned threads = 0;
    // Called on a worker after each input with the number of inputs done and their total.
    std::function<void(std::size_t, std::size_t)> progress;
    // Set from another thread, it stops the workers after their current input; the inputs
    // not reached are then left with their default margins.
    const std::atomic<bool>* cancel = nullptr;
};

// Grid of the outward search: this many steps per factor of ten, up to this factor.
constexpr int MarginStepsPerDecade = 8;
constexpr double MarginRange = 1000;
// Relative step of the central difference.
constexpr double ElasticityStep = 1e-6;

// The search stays inside each input's domain (ParamDomain.h): it probes the domain's edge
// before any grid step that would cross it, so that no value where the calculation faults is
// stepped over, and reports the edge when the category holds up to it.
// The margins of every input of m, in the order of ListInputs. m must compute without a
// fault; its CalcResults are taken as they come from ComputeHazard.
std::vector<InputMargin> ComputeMargins(const Model& m, const MarginOptions& options = {});

// The margins of one input; `work` is a scratch copy of the model, left as it was.
InputMargin ComputeMargin(Model& work, InputRef in, const MarginOptions& options = {});

}  // namespace gb
