// ValDS over arbitrary bytes. A text may be malformed or out of range, but the only exception
// allowed is the overflow fault, and the outcome must be consistent: a finite value, a valid
// error position, and the warning called exactly when there is an error.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "text/FloatFault.h"
#include "text/NumberTexts.h"
#include "text/TextConv.h"

namespace {

[[noreturn]] void Finding(const char* what, int a = 0, int b = 0) {
    std::fprintf(stderr, "ValDS finding: %s (%d, %d)\n", what, a, b);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    int valCode = -1;
    int warnings = 0, warnedAt = 0;
    const auto warn = [&](int position) {
        ++warnings;
        warnedAt = position;
    };
    double value = 0;
    try {
        value = gb::ValDS(text, valCode, warn);
    } catch (const gb::FloatFault& f) {
        if (f.kind() != gb::FaultKind::Overflow) Finding("fault other than overflow");
        if (warnings != 0) Finding("warning before an overflow fault", warnings);
        return 0;
    } catch (...) {
        Finding("unexpected exception");
    }
    if (!std::isfinite(value)) Finding("value not finite");
    if (valCode < 0 || valCode > static_cast<int>(size) + 1) Finding("error position", valCode);
    if (valCode == 0 && warnings != 0) Finding("warning without error", warnings);
    if (valCode != 0 && (warnings != 1 || warnedAt != valCode))
        Finding("error without its one warning", warnings, warnedAt);

    // Without a warning callback the result is the same.
    int quietCode = -1;
    const double quiet = gb::ValDS(text, quietCode, nullptr);
    if (quietCode != valCode) Finding("code differs without callback", quietCode, valCode);
    if (!(quiet == value || (std::isnan(quiet) && std::isnan(value))))
        Finding("value differs without callback");

    // A value that read cleanly is shown by StrSD as a text that reads cleanly again.
    if (valCode == 0) {
        int again = -1;
        try {
            gb::ValDS(gb::StrSD(value), again, nullptr);
        } catch (const gb::FloatFault&) {
            Finding("StrSD text of a finite value overflows");
        }
        if (again != 0) Finding("StrSD text does not read back", again);
    }
    return 0;
}
