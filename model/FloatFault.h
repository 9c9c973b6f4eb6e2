#pragma once
// A floating-point fault ends the command that was running. The calculation and the number
// parse raise it at the operation where the trapped condition first occurs.

#include <stdexcept>
#include <string>

namespace gb {

enum class FaultKind { Invalid, DivByZero, Overflow };

// The platform's text of the fault, followed by a period, as the error box shows it.
const char* FaultText(FaultKind kind);

class FloatFault : public std::runtime_error {
public:
    // step: the calculation step (1..24) that faulted, or 0 for the number parse.
    FloatFault(FaultKind kind, int step) : std::runtime_error(FaultText(kind)), kind_(kind), step_(step) {}
    FaultKind kind() const { return kind_; }
    int step() const { return step_; }

private:
    FaultKind kind_;
    int step_;
};

inline const char* FaultText(FaultKind kind) {
    switch (kind) {
        case FaultKind::Invalid: return "Invalid floating point operation.";
        case FaultKind::DivByZero: return "Floating point division by zero.";
        case FaultKind::Overflow: return "Floating point overflow.";
    }
    return "";
}

}  // namespace gb
