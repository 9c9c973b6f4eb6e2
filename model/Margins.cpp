#include "model/Margins.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <queue>
#include <thread>

#include "model/Hazard.h"
#include "model/ListedComponents.h"
#include "model/ParamTable.h"
#include "model/Plausibility.h"
#include "text/FloatFault.h"

namespace gb {

std::vector<InputRef> ListInputs(const Model& m) {
    std::vector<InputRef> out;
    for (int i = 0; i < GeneralParamCount; ++i) out.push_back({0, i});
    for (const int s : ListedComponents(m))
        for (int i = 0; i < UzelParamCount; ++i) out.push_back({s, i});
    return out;
}

double& InputValue(Model& m, InputRef in) {
    if (in.general()) return m.BlockParams.*GeneralParams.at(in.index).member;
    return m.UzelTable.at(in.slot).*UzelParams.at(in.index).member;
}

double InputValue(const Model& m, InputRef in) {
    return InputValue(const_cast<Model&>(m), in);
}

namespace {

// Doubles as integers in the order of their values (-0 and +0 meet at 0), so that halving
// an interval of integers bisects down to neighbouring doubles in at most 64 steps, across
// zero and across any span of magnitudes.
std::int64_t Key(double x) {
    const auto bits = std::bit_cast<std::int64_t>(x);
    return bits < 0 ? -(bits & INT64_MAX) : bits;
}

double FromKey(std::int64_t k) {
    return k < 0 ? std::bit_cast<double>(-k | INT64_MIN) : std::bit_cast<double>(k);
}

std::int64_t Midpoint(std::int64_t a, std::int64_t b) {
    return (a & b) + ((a ^ b) >> 1);  // floor of the mean without overflow
}

struct Outcome {
    bool fault = false;
    std::string faultText;
    int category = 0;
    double relPotential = 0;
};

// The calculation over the scratch model with one input changed.
class Probe {
  public:
    Probe(Model& work, InputRef in, const MarginOptions& options)
        : work_(work), value_(InputValue(work, in)), saved_(value_), in_(in), options_(options) {}
    ~Probe() { value_ = saved_; }
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;

    // As the program would hold v after reading it back from a block file.
    Outcome stored(double v) {
        try {
            return direct(options_.stored ? options_.stored(in_, v) : v);
        } catch (const FloatFault& f) {
            return {true, f.what()};
        }
    }

    // Exactly v, for the difference quotient.
    Outcome direct(double v) {
        value_ = v;
        try {
            ComputeHazard(work_);
        } catch (const FloatFault& f) {
            return {true, f.what()};
        }
        return {false, {}, work_.CalcResults.Category, work_.CalcResults.RelPotential};
    }

    double storedValue(double v) const {
        try {
            return options_.stored ? options_.stored(in_, v) : v;
        } catch (const FloatFault&) {
            return v;
        }
    }

  private:
    Model& work_;
    double& value_;
    const double saved_;
    const InputRef in_;
    const MarginOptions& options_;
};

bool Same(const Outcome& a, const Outcome& b) {
    return a.fault == b.fault && (a.fault ? a.faultText == b.faultText : a.category == b.category);
}

class Search {
  public:
    Search(Probe& probe, int category) : probe_(probe), category_(category) {}

    bool keeps(const Outcome& o) const { return !o.fault && o.category == category_; }

    // lo keeps the category, hi (with outcome at) does not: halve down to neighbours.
    MarginEdge refine(double lo, double hi, Outcome at) {
        std::int64_t a = Key(lo), b = Key(hi);
        for (;;) {
            const std::int64_t mid = Midpoint(a, b);
            if (mid == a || mid == b) break;  // neighbours
            const Outcome o = probe_.stored(FromKey(mid));
            if (keeps(o)) {
                a = mid;
            } else {
                b = mid;
                at = o;
            }
        }
        lo = FromKey(a);
        hi = FromKey(b);
        MarginEdge e;
        if (at.fault) {
            e.kind = MarginEdge::Kind::Limit;
            e.limit = tidy(hi, at);
            e.fault = at.faultText;
        } else {
            e.kind = MarginEdge::Kind::Boundary;
            e.keep = tidy(lo, Outcome{false, {}, category_});
            e.change = tidy(hi, at);
            e.category = at.category;
        }
        return e;
    }

    // Walks the grid from `from` (which keeps the category) until the category changes or the
    // calculation faults.
    template <class Points>
    std::optional<MarginEdge> walk(double& from, const Points& points) {
        for (double g : points) {
            if (!std::isfinite(g)) return MarginEdge{};
            const Outcome o = probe_.stored(g);
            if (!keeps(o)) return refine(from, g, o);
            from = g;
        }
        return std::nullopt;
    }

  private:
    // A value found by halving may read back as a rounder one (the field of the current
    // component keeps ten decimals); that one is reported when it gives the same outcome.
    double tidy(double v, const Outcome& want) {
        const double s = probe_.storedValue(v);
        if (s == v || std::isnan(s)) return v;
        return Same(probe_.stored(s), want) ? s : v;
    }

    Probe& probe_;
    int category_;
};

// base * 10^(k / MarginStepsPerDecade) for k from k0 to k1, either way.
std::vector<double> Grid(double base, int k0, int k1) {
    std::vector<double> out;
    const int step = k1 >= k0 ? 1 : -1;
    for (int k = k0;; k += step) {
        out.push_back(base * std::pow(10.0, static_cast<double>(k) / MarginStepsPerDecade));
        if (k == k1) break;
    }
    return out;
}

constexpr int RangeSteps = 3 * MarginStepsPerDecade;  // MarginRange is three decades
static_assert(MarginRange == 1000);

// d ln RelPotential / d ln p by a central difference; none where it faults or the potential
// is 0 on either side, or where p is 0 (ln 0 does not exist).
std::optional<double> Elasticity(Probe& probe, double p) {
    if (p == 0) return std::nullopt;
    const double up = p * (1 + ElasticityStep), down = p * (1 - ElasticityStep);
    const Outcome a = probe.direct(up), b = probe.direct(down);
    if (a.fault || b.fault) return std::nullopt;
    if (a.relPotential == b.relPotential) return 0.0;
    if (!(a.relPotential > 0 && b.relPotential > 0)) return std::nullopt;
    const long double q = static_cast<long double>(a.relPotential) / b.relPotential;
    const long double r = static_cast<long double>(up) / down;
    return static_cast<double>(logl(q) / logl(r));
}

}  // namespace

namespace {

// One side's grid cut at the domain's bound: the points inside it, then the last value inside
// the bound when the grid would step across it, or the closed bound itself beyond the grid's
// end. The calculation faults at an open bound (k = 1, a zero divisor) and means nothing
// beyond it, so no step may cross it unprobed.
struct SidePoints {
    std::vector<double> points;
    bool endsAtEdge = false;
};

SidePoints CutAtBound(const std::vector<double>& grid, const std::optional<DomainBound>& bound,
                      bool lower, const Probe& probe) {
    SidePoints s;
    if (!bound) {
        s.points = grid;
        return s;
    }
    bool crossed = false;
    for (double g : grid) {
        if (!InsideBound(*bound, lower, g)) {
            crossed = true;
            break;
        }
        s.points.push_back(g);
    }
    if (!crossed && bound->open) return s;
    const double inward = lower ? INFINITY : -INFINITY;
    const double edge = bound->open ? std::nextafter(bound->value, inward) : bound->value;
    // A value the block file cannot hold inside the bound is no edge the user can reach.
    if (!InsideBound(*bound, lower, probe.storedValue(edge))) return s;
    if (s.points.empty() || s.points.back() != edge) s.points.push_back(edge);
    s.endsAtEdge = true;
    return s;
}

// The values one side of an input is walked through, nearest first.
SidePoints PointsOfSide(InputRef in, double c, int direction, const ParamDomain& domain,
                        const Probe& probe) {
    const bool lower = direction < 0;
    std::vector<double> grid;
    if (c == 0) {
        // No ratio steps away from 0: the input's default value gives the scale, and the
        // grid runs from 1/1000 to 1000 times it on this side of zero.
        grid = Grid(direction * std::fabs(ParamInfo(in).defaultValue), -RangeSteps, RangeSteps);
    } else if ((c > 0) == (direction > 0)) {
        grid = Grid(c, 1, RangeSteps);
    } else {
        grid = Grid(c, -1, -RangeSteps);
    }
    return CutAtBound(grid, lower ? domain.lower : domain.upper, lower, probe);
}

}  // namespace

InputMargin ComputeMargin(Model& work, InputRef in, const MarginOptions& options) {
    InputMargin r;
    r.input = in;
    r.value = InputValue(work, in);
    const ParamDomain& domain = DomainOf(in);
    r.below.bound = domain.lower;
    r.above.bound = domain.upper;
    Probe probe(work, in, options);
    const double c = r.value;
    const Outcome now = probe.direct(c);
    if (now.fault) {
        r.below.kind = r.above.kind = MarginEdge::Kind::Limit;
        r.below.limit = r.above.limit = c;
        r.below.fault = r.above.fault = now.faultText;
        return r;
    }
    r.elasticity = Elasticity(probe, c);
    if (!InsideDomain(domain, c)) {
        r.below.kind = r.above.kind = MarginEdge::Kind::Outside;
        r.below.limit = r.above.limit = c;
        return r;
    }
    Search search(probe, now.category);

    for (int direction : {-1, +1}) {
        const bool lower = direction < 0;
        MarginEdge& side = lower ? r.below : r.above;
        const SidePoints s = PointsOfSide(in, c, direction, domain, probe);
        double from = c;
        std::optional<MarginEdge> found = search.walk(from, s.points);
        if (!found && s.endsAtEdge) {
            found = MarginEdge{};
            found->kind = MarginEdge::Kind::Domain;
            found->limit = s.points.empty() ? c : s.points.back();
        }
        const std::optional<DomainBound> kept = side.bound;
        side = found.value_or(MarginEdge{});
        side.bound = kept;
    }
    return r;
}

std::vector<InputMargin> ComputeMargins(const Model& m, const MarginOptions& options) {
    const std::vector<InputRef> inputs = ListInputs(m);
    std::vector<InputMargin> out(inputs.size());
    unsigned threads = options.threads ? options.threads : std::thread::hardware_concurrency();
    threads = std::clamp<unsigned>(threads, 1, static_cast<unsigned>(inputs.size()));
    // Each worker takes the next input and fills its own place: the result does not depend
    // on the number of workers or their timing.
    std::atomic<std::size_t> next{0}, done{0};
    const auto work = [&] {
        Model scratch = m;
        for (std::size_t i; (i = next.fetch_add(1)) < inputs.size();) {
            if (options.cancel && options.cancel->load()) break;
            out[i] = ComputeMargin(scratch, inputs[i], options);
            const std::size_t n = done.fetch_add(1) + 1;
            if (options.progress) options.progress(n, inputs.size());
        }
    };
    if (threads == 1) {
        work();
        return out;
    }
    std::vector<std::jthread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work);
    pool.clear();  // joins
    return out;
}

std::optional<double> Relative(double to, double from) {
    if (from == 0) return std::nullopt;
    return (to - from) / std::fabs(from);
}

bool HasChange(const InputMargin& m) {
    return m.below.kind == MarginEdge::Kind::Boundary || m.above.kind == MarginEdge::Kind::Boundary;
}

double Nearness(const InputMargin& m) {
    double best = INFINITY;
    for (const MarginEdge* e : {&m.below, &m.above})
        if (e->kind == MarginEdge::Kind::Boundary)
            best = std::min(best, std::fabs(Relative(e->change, m.value).value_or(INFINITY)));
    return best;
}

namespace {

// One side of one input on its way out: the grid values still ahead of it, and how near the
// nearest change it can still give may lie.
struct OpenSide {
    double reach = 0;  // no change on this side lies nearer (a fraction of the value)
    std::size_t input = 0;
    int direction = 0;
    std::vector<double> points;
    std::size_t next = 0;
    double from = 0;  // the last value that kept the category
    // The side nearest to its value first, then the canonical order, below before above.
    bool operator>(const OpenSide& o) const {
        if (reach != o.reach) return reach > o.reach;
        if (input != o.input) return input > o.input;
        return direction > o.direction;
    }
};

// Whether a change at distance d of the input numbered i comes before the best so far.
bool Nearer(double d, std::size_t i, bool above, const std::optional<NearestChange>& best,
            double bestDistance, std::size_t bestInput) {
    if (!best) return true;
    if (d != bestDistance) return d < bestDistance;
    if (i != bestInput) return i < bestInput;
    return !above && best->above;
}

}  // namespace

std::optional<NearestChange> FindNearestChange(const Model& m, const MarginOptions& options) {
    const auto cancelled = [&] { return options.cancel && options.cancel->load(); };
    Model work = m;
    try {
        ComputeHazard(work);
    } catch (const FloatFault&) {
        return std::nullopt;  // every input faults where it stands: no margins
    }
    const int category = work.CalcResults.Category;
    const std::vector<InputRef> inputs = ListInputs(m);

    std::vector<OpenSide> open;
    std::vector<std::size_t> fromZero;  // inputs at 0: their distances are infinite
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const double c = InputValue(m, inputs[i]);
        const ParamDomain& domain = DomainOf(inputs[i]);
        if (!InsideDomain(domain, c)) continue;  // nothing is searched outside the domain
        if (c == 0) {
            fromZero.push_back(i);
            continue;
        }
        Probe probe(work, inputs[i], options);
        for (int direction : {-1, +1})
            open.push_back({0, i, direction,
                            PointsOfSide(inputs[i], c, direction, domain, probe).points, 0, c});
    }
    std::priority_queue<OpenSide, std::vector<OpenSide>, std::greater<>> queue(std::greater<>{},
                                                                               std::move(open));

    std::optional<NearestChange> best;
    double bestDistance = INFINITY;
    std::size_t bestInput = 0;
    while (!queue.empty()) {
        if (cancelled()) return std::nullopt;
        OpenSide side = queue.top();
        queue.pop();
        if (best && side.reach > bestDistance) break;   // every side left lies farther
        if (side.next >= side.points.size()) continue;  // the grid ends without a change
        const InputRef in = inputs[side.input];
        const double c = InputValue(m, in);
        const double g = side.points[side.next++];
        if (!std::isfinite(g)) continue;
        Probe probe(work, in, options);
        Search search(probe, category);
        const Outcome o = probe.stored(g);
        if (search.keeps(o)) {
            // A change beyond g lies farther than g, and farther than the value g reads back as.
            side.reach =
                std::min(std::fabs(*Relative(g, c)), std::fabs(*Relative(probe.storedValue(g), c)));
            side.from = g;
            queue.push(std::move(side));
            continue;
        }
        const MarginEdge edge = search.refine(side.from, g, o);
        if (edge.kind != MarginEdge::Kind::Boundary) continue;
        const double d = std::fabs(Relative(edge.change, c).value_or(INFINITY));
        const bool above = side.direction > 0;
        if (Nearer(d, side.input, above, best, bestDistance, bestInput)) {
            best = NearestChange{in, c, edge, above};
            bestDistance = d;
            bestInput = side.input;
        }
    }
    if (best) return best;

    // No change at a finite distance: the first input in the canonical order that changes at
    // all comes first, as the margins order it; those at 0 are searched whole.
    for (std::size_t i : fromZero) {
        if (cancelled()) return std::nullopt;
        const InputMargin margin = ComputeMargin(work, inputs[i], options);
        if (!HasChange(margin)) continue;
        const bool above = margin.below.kind != MarginEdge::Kind::Boundary;
        return NearestChange{inputs[i], margin.value, above ? margin.above : margin.below, above};
    }
    return std::nullopt;
}

}  // namespace gb
