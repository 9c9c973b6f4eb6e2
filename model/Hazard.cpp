#include "model/Hazard.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "model/HazardSteps.h"
#include "model/ListedComponents.h"
#include "text/Cp1251.h"
#include "text/FloatFault.h"
#include "text/NumberTexts.h"

namespace gb {

namespace {

// The calculation runs as if invalid operation, division by zero and overflow were trapped:
// the first operation that would raise one of them ends the pass. Because a trapped
// operation never hands on an infinity or a NaN, every operand seen here is finite, and one
// cheap test per operation finds the fault. Underflow is not a fault: such a result quietly
// becomes 0 or subnormal.
//
// The arithmetic below raises the FloatFault of the place its caller stands at: a pass (or
// Power) names its place for as long as it runs, so that a fault is thrown once, with its
// step, quantity and component, rather than caught and thrown again with them.
struct Place {
    int step = 0;  // while quantity is none
    std::optional<Quantity> quantity;
    int component = 0;
    HazardTrace* trace = nullptr;  // where stored values are kept, when asked
};
thread_local const Place* currentPlace = nullptr;

// Names the place for as long as it lives.
class PlaceScope {
  public:
    explicit PlaceScope(const Place& place) : outer_(currentPlace) { currentPlace = &place; }
    ~PlaceScope() { currentPlace = outer_; }
    PlaceScope(const PlaceScope&) = delete;
    PlaceScope& operator=(const PlaceScope&) = delete;

  private:
    const Place* outer_;
};

[[noreturn]] void Raise(FaultKind kind) {
    const Place& p = *currentPlace;
    if (!p.quantity) throw FloatFault(kind, p.step);
    throw FloatFault(kind, QuantityRow(*p.quantity).step)
        .at(static_cast<int>(*p.quantity), p.component);
}

// A long double whose operators check as the trapping hardware would.
class Ext {
  public:
    constexpr Ext(long double v) : v_(v) {}  // implicit: keeps the formulas short
    constexpr long double value() const { return v_; }

    friend Ext operator+(Ext a, Ext b) { return Finite(a.v_ + b.v_); }
    friend Ext operator-(Ext a, Ext b) { return Finite(a.v_ - b.v_); }
    friend Ext operator*(Ext a, Ext b) { return Finite(a.v_ * b.v_); }
    friend Ext operator/(Ext a, Ext b) {
        if (b.v_ == 0) Raise(a.v_ == 0 ? FaultKind::Invalid : FaultKind::DivByZero);
        return Finite(a.v_ / b.v_);
    }
    friend Ext operator-(Ext a) { return Ext(-a.v_); }

  private:
    // Finite operands give an infinite result only by overflowing.
    static Ext Finite(long double r) {
        if (std::isinf(r)) Raise(FaultKind::Overflow);
        return Ext(r);
    }

    long double v_;
};

Ext Sqrt(Ext x) {
    if (x.value() < 0) Raise(FaultKind::Invalid);  // -0 is fine and gives -0
    return Ext(sqrtl(x.value()));
}

Ext Ln(Ext x) {
    if (x.value() == 0) Raise(FaultKind::DivByZero);
    if (x.value() < 0) Raise(FaultKind::Invalid);
    return Ext(logl(x.value()));
}

// Exact: only the sign changes.
Ext Abs(Ext x) {
    return Ext(fabsl(x.value()));
}

Ext Exp(Ext x) {
    long double r = expl(x.value());
    if (std::isinf(r)) Raise(FaultKind::Overflow);
    return Ext(r);
}

// Rounds a step's value to the double it is stored as.
double Store(Ext x) {
    double d = static_cast<double>(x.value());
    if (std::isinf(d)) Raise(FaultKind::Overflow);
    if (const Place* p = currentPlace; p && p->trace && p->quantity)
        p->trace->push_back({static_cast<int>(*p->quantity), p->component, d});
    return d;
}

Ext Pow(Ext base, Ext exponent) {
    const long double e = exponent.value();
    if (e == 0) return 1;
    if (base.value() == 0 && e > 0) return 0;
    // rintl and llrintl round in the current mode and so need no switch of the x87 control
    // word, which costs more than the rest of the test; for an integral value both are exact.
    if (e == rintl(e) && fabsl(e) <= 2147483647.0L) {
        // Repeated squaring, the reciprocal of the positive power for a negative exponent.
        auto n = static_cast<unsigned long>(llrintl(fabsl(e)));
        Ext r = 1, x = base;
        for (;;) {
            bool bit = n & 1;
            n >>= 1;
            if (bit) {
                r = r * x;
                if (n == 0) break;
            }
            x = x * x;
        }
        return e < 0 ? Ext(1) / r : r;
    }
    return Exp(exponent * Ln(base));
}

constexpr const char* kCrLf = "\r\n";

const std::string& Label(int i) {
    static const std::string labels[] = {
        Utf8ToCp1251("      Энергетический   потенциал = "),
        Utf8ToCp1251("      Приведённая   масса  паров = "),
        Utf8ToCp1251("      Категория взрывоопасности = "),
    };
    return labels[i];
}

}  // namespace

long double Power(long double base, long double exponent, int step) {
    const Place place{step, std::nullopt, 0};
    const PlaceScope scope(place);
    return Pow(base, exponent).value();
}

int HazardCategory(double relPotential, double reducedMass) {
    int category = 3;
    if ((relPotential > 27 && relPotential < 37) || (reducedMass > 2000 && reducedMass < 5000))
        category = 2;
    if (relPotential >= 37 || reducedMass >= 5000) category = 1;
    return category;
}

std::string ComputeHazard(Model& m, char decimalSeparator, HazardQuantities* q,
                          HazardTrace* trace) {
    HazardQuantities local;
    HazardQuantities& h = q ? *q : local;
    const TBlockParams& b = m.BlockParams;
    TCalcResults& res = m.CalcResults;

    // Every step is evaluated in extended precision, left to right with parenthesised groups
    // first, and rounded to double when stored; later steps read the stored double.
    const Ext p0 = AtmPressure;
    const Ext k = b.Adiabatic;
    // The expansion ratio X = Power(P0 / Pressure, (k - 1) / k), with the block's pressure and
    // adiabatic index and its arguments in extended precision. Steps 3, 4 and 9 each open
    // with it; it is the same extended value every time, and once step 3 has formed it
    // without a fault it cannot fault later, so it is formed once there and reused.
    Ext x = 0;
    const ListedComponents listed(m);

    // The quantity being formed and the component being added, for the fault's place.
    Place place{0, Quantity::EvapTime, 0, trace};
    const PlaceScope scope(place);
    auto at = [&](Quantity q, int s = 0) {
        place.quantity = q;
        place.component = s;
    };
    {
        at(Quantity::EvapTime);
        h.EvapTime = Store(b.ContactTime);

        at(Quantity::BoilMargin);
        h.BoilMargin = Store(Ext(b.BoilTemp) - b.Temperature);

        at(Quantity::ExpansionWork);
        x = Pow(p0 / b.Pressure, (k - 1) / k);
        h.ExpansionWork = Store((1 - x) * (Ext(b.Pressure) * b.GasVolume) / (k - 1));

        at(Quantity::ExpandedTemp);
        h.ExpandedTemp = Store(x * b.Temperature);

        at(Quantity::ExpandedVolume);
        h.ExpandedVolume =
            Store(Ext(h.ExpandedTemp) * b.Pressure * b.GasVolume / p0 / b.Temperature);

        at(Quantity::ExpandedDensity);
        h.ExpandedDensity = Store(Pow(p0 / b.Pressure, 1 / k) * b.GasDensity);

        at(Quantity::BlockGasMass);
        h.BlockGasMass = Store(Ext(h.ExpandedVolume) * h.ExpandedDensity);

        at(Quantity::BlockGasEnergy);
        h.BlockGasEnergy = Store(Ext(h.BlockGasMass) * b.GasHeat + h.ExpansionWork);

        at(Quantity::InflowGasEnergy);
        h.InflowGasEnergy = 0;
        for (const int s : listed) {
            const TUzelParams& u = m.UzelTable[s];
            at(Quantity::UzelGasSpeed, s);
            h.UzelGasSpeed =
                Store(Sqrt((1 - x) * (Ext(u.Pressure) * u.SpecVolume) * 2 * k / (k - 1)));
            at(Quantity::UzelGasMass, s);
            h.UzelGasMass =
                Store(Ext(u.Density) * h.UzelGasSpeed * u.GasOutflowArea * u.ShutoffTime);
            at(Quantity::InflowGasEnergy, s);
            h.InflowGasEnergy = Store(Ext(h.UzelGasMass) * u.Heat + h.InflowGasEnergy);
        }

        at(Quantity::FlashEnergy);
        // A liquid above its boiling point (a liquefied gas under pressure) flashes by its
        // superheat T - Tк, as a component's liquid does by its TempExcess; the signed margin
        // would make the block's share negative.
        h.FlashEnergy = Store((1 - Exp(-Ext(b.LiqHeatCapacity) * Abs(h.BoilMargin) / b.VaporHeat)) *
                              (Ext(b.LiqMass) * b.GasHeat));
        for (const int s : listed) {
            const TUzelParams& u = m.UzelTable[s];
            at(Quantity::UzelLiqSpeed, s);
            h.UzelLiqSpeed = Store(Sqrt(2 * Ext(b.LiqOutflowPressure) / u.LiqDensity) * b.FlowCoef);
            at(Quantity::UzelLiqMass, s);
            h.UzelLiqMass =
                Store(Ext(u.LiqDensity) * h.UzelLiqSpeed * u.LiqOutflowArea * u.ShutoffTime);
            at(Quantity::FlashEnergy, s);
            h.FlashEnergy = Store((1 - Exp(-Ext(u.LiqHeatCapacity) * u.TempExcess / u.VaporHeat)) *
                                      (Ext(h.UzelLiqMass) * u.Heat) +
                                  h.FlashEnergy);
        }

        at(Quantity::ExoEnergy);
        h.ExoEnergy = 0;
        for (const int s : listed) {
            const TUzelParams& u = m.UzelTable[s];
            at(Quantity::ExoEnergy, s);
            h.ExoEnergy = Store(Ext(u.GasHeatInflow) * u.ExoStopTime + h.ExoEnergy);
        }
        at(Quantity::ExoEnergy);
        h.ExoEnergy = Store(Ext(h.ExoEnergy) * b.GasHeat / b.VaporHeat);

        at(Quantity::ExchangeEnergy);
        h.ExchangeEnergy = 0;
        for (const int s : listed) {
            const TUzelParams& u = m.UzelTable[s];
            at(Quantity::ExchangeEnergy, s);
            h.ExchangeEnergy = Store(Ext(u.LiqHeatInflow) * u.ExchangeStopTime + h.ExchangeEnergy);
        }
        at(Quantity::ExchangeEnergy);
        h.ExchangeEnergy = Store(Ext(h.ExchangeEnergy) * b.GasHeat / b.VaporHeat);

        at(Quantity::SatPressure);
        h.SatPressure = Store(
            Exp((1 / Ext(b.BoilTemp) - 1 / Ext(h.ExpandedTemp)) * b.VaporHeat / b.GasConstant) *
            p0);

        at(Quantity::EvapIntensity);
        h.EvapIntensity = Store(Sqrt(b.MolarMass) * h.SatPressure * b.Eta * 1e-6L);

        at(Quantity::AirEvapMass);
        h.AirEvapMass = Store(Ext(h.EvapIntensity) * b.MirrorArea * h.EvapTime);

        at(Quantity::ThermalActivity);
        h.ThermalActivity =
            Store(Sqrt(Ext(b.SurfConductivity) * b.SurfDensity * b.SurfHeatCapacity));

        at(Quantity::SurfEvapMass);
        {
            // The numerator stays in extended precision; 3.1416 is the constant, not pi. A
            // liquid boiling below the surface's temperature is boiled off by the warmer
            // surface: the difference counts by its size.
            const Ext numerator = Sqrt(b.ContactTime) *
                                  (Abs(Ext(b.BoilTemp) - BaseTemperature) * 2 * h.ThermalActivity *
                                   b.ContactArea * b.ContactArea) /
                                  b.VaporHeat;
            h.SurfEvapMass = Store(numerator / Sqrt(3.1416L) / b.MirrorArea);
        }

        at(Quantity::SpillEvapMass);
        h.SpillEvapMass = Store(Ext(h.SurfEvapMass) + h.AirEvapMass);

        at(Quantity::SpillEnergy);
        h.SpillEnergy = Store(Ext(h.SpillEvapMass) * b.GasHeat);

        at(Quantity::EnergyPotential);
        res.EnergyPotential = Store(Ext(h.BlockGasEnergy) + h.InflowGasEnergy + h.FlashEnergy +
                                    h.ExoEnergy + h.ExchangeEnergy + h.SpillEnergy);

        at(Quantity::ReducedMass);
        res.ReducedMass = Store(Ext(1.0L / 46000.0L) * res.EnergyPotential);

        at(Quantity::RelPotential);
        // 500/8267 is 1/16.534 exactly, so the quotient is the nearest extended value.
        res.RelPotential = Store(Pow(res.EnergyPotential, 1.0L / 3.0L) * Ext(500.0L / 8267.0L));
    }

    res.Category = HazardCategory(res.RelPotential, res.ReducedMass);

    std::string text;
    text.reserve(128);
    text += kCrLf;
    text += Label(0);
    text += FloatToStr(res.RelPotential, decimalSeparator);
    text += kCrLf;
    text += Label(1);
    text += FloatToStr(res.ReducedMass, decimalSeparator);
    text += kCrLf;
    text += kCrLf;
    text += Label(2);
    text += IntToStr(res.Category);
    return text;
}

}  // namespace gb
