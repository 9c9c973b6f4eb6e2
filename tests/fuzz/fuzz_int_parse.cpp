// The component-number parse against a plain model of its rules, and the component-number
// field of a document fed with the same texts.
//
// The input is split at LF; the first piece is checked against the model, then every piece is
// typed into the number field of one document in turn.

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "document/MemoryDocument.h"
#include "text/FloatFault.h"
#include "text/IntParse.h"
#include "text/TextConv.h"

namespace {

[[noreturn]] void Finding(const char* what, std::string_view text, long long a = 0,
                          long long b = 0) {
    std::fprintf(stderr, "Edit17 finding: %s (%lld, %lld) for \"%.*s\"\n", what, a, b,
                 static_cast<int>(text.size()), text.data());
    std::abort();
}

// The rules written out plainly: blanks, one sign, "$" then hexadecimal digits or else decimal
// digits, at least one digit, the value within 32 bits, nothing after. The error position is
// the first character not taken: the first non-digit, or the digit that leaves the range.
struct Expected {
    std::optional<int> value;
    int code = 0;
};

Expected Model(std::string_view t) {
    std::size_t i = t.find_first_not_of(' ');
    if (i == std::string_view::npos) i = t.size();
    bool negative = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) negative = t[i++] == '-';
    const bool hex = i < t.size() && t[i] == '$';
    if (hex) ++i;
    const char* digitSet = hex ? "0123456789abcdefABCDEF" : "0123456789";
    std::size_t end = t.find_first_not_of(digitSet, i);
    if (end == std::string_view::npos) end = t.size();
    const auto fail = [](std::size_t at) {
        return Expected{std::nullopt, static_cast<int>(at) + 1};
    };
    if (end == i) return fail(i);

    const long long limit = negative ? 2147483648LL : 2147483647LL;
    // Leading zeros add nothing; past them at most eleven digits decide the range.
    std::size_t sig = t.find_first_not_of('0', i);
    if (sig == std::string_view::npos || sig > end) sig = end;
    long long magnitude = 0;
    for (std::size_t k = sig + 1; k <= end; ++k) {
        unsigned long long v = 0;
        const auto r = std::from_chars(t.data() + sig, t.data() + k, v, hex ? 16 : 10);
        if (r.ec != std::errc() || v > static_cast<unsigned long long>(limit)) return fail(k - 1);
        magnitude = static_cast<long long>(v);
    }
    if (end < t.size()) return fail(end);
    return {static_cast<int>(negative ? -magnitude : magnitude), 0};
}

void CheckPosition(const gb::Model& m, std::string_view text) {
    if (m.UzelCount < 1 || m.UzelCount > gb::MaxUzel) Finding("count", text, m.UzelCount);
    if (m.CurUzel < 1 || m.CurUzel > m.UzelCount) Finding("current", text, m.CurUzel, m.UzelCount);
    if (!m.UzelDefined[m.CurUzel]) Finding("current slot undefined", text, m.CurUzel);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string_view first = input.substr(0, input.find('\n'));

    int code = -1;
    const std::optional<int> got = gb::ParseInt32(first, code);
    const Expected want = Model(first);
    if (got.has_value() != want.value.has_value())
        Finding("accepted differs", first, got.has_value(), want.value.has_value());
    if (got && *got != *want.value) Finding("value differs", first, *got, *want.value);
    if (code != want.code) Finding("position differs", first, code, want.code);

    // Typing runs the document's change handler on the number field.
    gb::MemoryDocument<> d;
    gb::Model& model = d.model;
    gb::MemoryFields& fields = d.fields;
    std::size_t at = 0;
    for (int typed = 0; typed < 64 && at <= input.size(); ++typed) {
        std::size_t end = input.find('\n', at);
        if (end == std::string_view::npos) end = input.size();
        const std::string text(input.substr(at, end - at));
        at = end + 1;

        const int before = model.CurUzel;
        const bool same = fields.text(gb::Field::ComponentNumber) == text;
        int c = 0;
        const std::optional<int> n = gb::ParseInt32(text, c);
        try {
            fields.setText(gb::Field::ComponentNumber, text);
        } catch (const gb::FloatFault&) {
            // A component text the user typed may fault when committed; the move is then cut
            // short, but the position must still hold.
            CheckPosition(model, text);
            continue;
        }
        CheckPosition(model, text);
        if (same) {
            if (model.CurUzel != before) Finding("unchanged text moved", text, model.CurUzel);
        } else if (n && *n >= 1 && *n <= gb::MaxUzel) {
            if (model.CurUzel != *n) Finding("did not move", text, model.CurUzel, *n);
        } else {
            if (model.CurUzel != before) Finding("bad number moved", text, model.CurUzel, before);
            if (!fields.text(gb::Field::ComponentNumber).empty()) Finding("bad number kept", text);
        }
        // Now and then a component text, so that moves commit and show real values.
        if (typed % 3 == 2) {
            try {
                fields.setText(gb::ComponentField(typed % gb::UzelParamCount), text);
            } catch (const gb::FloatFault&) {
            }
        }
    }
    return 0;
}
