#pragma once
// Inputs that lie outside their physical domain: the block still computes, but such a value
// is most likely a slip of the hand, and the user is told so.

#include <string>
#include <vector>

#include "model/Margins.h"
#include "model/ParamDomain.h"

namespace gb {

const ParamDomain& DomainOf(InputRef in);

struct Implausible {
    InputRef input;
    double value = 0;
};

// Every input of the block (as ListInputs lists them) whose value lies outside its domain.
std::vector<Implausible> ImplausibleInputs(const Model& m);

// "Показатель адиабаты 0,9: ожидается больше 1", with "компонент 2: " before a component's
// input; UTF-8.
std::string ImplausibleText(const Implausible& i);

}  // namespace gb
