#pragma once
// A floating-point fault ends the command that was running. The calculation and the number
// parse raise it at the operation where the trapped condition first occurs.

#include <stdexcept>
#include <string>

namespace gb {

enum class FaultKind { Invalid, DivByZero, Overflow };

// The fault's English sentence, ending with a period, as the error box shows it.
const char* FaultText(FaultKind kind);

class FloatFault : public std::runtime_error {
  public:
    // step: the calculation step (1..24) that faulted, or 0 for the number parse.
    FloatFault(FaultKind kind, int step)
        : std::runtime_error(FaultText(kind)), kind_(kind), step_(step) {}
    FaultKind kind() const { return kind_; }
    int step() const { return step_; }

    // The calculation's quantity being formed (its row in HazardSteps.h), -1 for the number
    // parse; and the component (1..20) whose share was being added, 0 outside such a sum.
    FloatFault& at(int quantity, int component) {
        quantity_ = quantity;
        component_ = component;
        return *this;
    }
    int quantity() const { return quantity_; }
    int component() const { return component_; }

  private:
    FaultKind kind_;
    int step_;
    int quantity_ = -1;
    int component_ = 0;
};

inline const char* FaultText(FaultKind kind) {
    switch (kind) {
        case FaultKind::Invalid:
            return "Invalid floating point operation.";
        case FaultKind::DivByZero:
            return "Floating point division by zero.";
        case FaultKind::Overflow:
            return "Floating point overflow.";
    }
    return "";
}

}  // namespace gb
