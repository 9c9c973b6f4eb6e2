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

// The signed distance from the current value as a fraction of it; none from 0.
std::optional<double> Relative(double to, double from);
// Whether either side of an input reaches another category.
bool HasChange(const InputMargin& m);
// How near an input's change of category lies: the smaller distance of its sides that reach
// another category, as a fraction of the value; infinite without one (or from 0).
double Nearness(const InputMargin& m);

// The change of category nearest to a block: the input that comes first among those with a
// change when the margins are ordered by Nearness (ties in the canonical order), and its side.
struct NearestChange {
    InputRef input;
    double value = 0;  // the input's value now
    MarginEdge edge;   // Kind::Boundary: the first value of the other category, and that category
    bool above = false;
    // The signed distance as a fraction of the value; none from 0.
    std::optional<double> relative() const { return Relative(edge.change, value); }
};

// The same answer as the first row of the margins of m, found without searching every input
// to its end: the sides are walked together, nearest grid step first, and a side is given up
// once nothing on it can lie nearer than a change already found; only the sides that reach a
// change before that are halved down to it. None when no input changes the category (or m
// faults). Stops early, with none, once options.cancel is set; threads and progress are unused.
std::optional<NearestChange> FindNearestChange(const Model& m, const MarginOptions& options = {});

}  // namespace gb
