#pragma once
// What the program finds to say about a block's inputs, as one list: a malformed number, a value
// outside its physical domain, an assumption the reader made, a fault that stopped the
// calculation. The block still computes where it can; each output (the window's frames, the
// batch tool's lines, the documents' remarks, the register's count) formats this list and never
// a list of its own.

#include <optional>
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

enum class FindingKind {
    Malformed,    // a text that is not a whole number: the digits read so far were used
    Implausible,  // a value outside its input's physical domain
    Assumption,   // the reader took something the file did not say
    Fault,        // the calculation stopped
};

struct Finding {
    FindingKind kind = FindingKind::Implausible;
    std::optional<InputRef> input;  // the parameter and its component; none for the block
    std::string typed;              // the text as typed (UTF-8), for a malformed number
    double used = 0;                // the value the calculation took from it
    std::string reason;             // why it is said, in Russian (UTF-8)
    int line = 0;                   // the block file's line, 0 when unknown
};

// The value of an input, when it lies outside its domain.
std::optional<Finding> ImplausibleFinding(InputRef in, double value);
// The findings of every input outside its domain, in the order of ListInputs.
std::vector<Finding> ImplausibleFindings(const Model& m);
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
