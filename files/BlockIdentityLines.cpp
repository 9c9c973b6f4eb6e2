#include "files/BlockIdentityLines.h"

#include <array>
#include <cstring>
#include <string>
#include <string_view>

#include "document/IdentityEdit.h"
#include "model/IdentityFields.h"
#include "text/TextConv.h"

namespace gb {

void WriteIdentityLines(LineWriter& out, const BlockIdentity& identity) {
    if (identity.empty()) return;
    out.SavStr(IdentityMarker);
    // Every key is written, an empty value too: the file then shows what it can hold, and a
    // file read and saved again is written the same.
    std::string line;
    for (const IdentityField& field : IdentityFields) {
        line = field.key;
        line += '=';
        line += FittedIdentityText(field, identity.*field.member);
        out.SavStr(line);
    }
    for (const std::string& raw : identity.Unknown) out.SavRaw(raw);
}

namespace {

// The field whose key starts the line (followed by "="), or nullptr.
const IdentityField* KnownKey(std::string_view line) {
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return nullptr;
    const std::string_view key = line.substr(0, eq);
    for (const IdentityField& field : IdentityFields)
        if (key == field.key) return &field;
    return nullptr;
}

}  // namespace

IdentityTail ReadIdentityLines(LineReader& in, BlockIdentity& identity) {
    identity = BlockIdentity{};
    IdentityTail tail;
    std::array<bool, IdentityFieldCount> given{};
    bool started = false, marked = false;
    std::string raw;
    while (in.LodRaw(raw)) {
        if (!started) {
            if (raw.empty()) continue;
            started = true;
            if (raw == IdentityMarker) {
                marked = true;
                continue;
            }
            tail.problem = IdentityTail::Problem::NotIdentity;
            tail.line = in.lineNumber();
        }
        const IdentityField* field = marked ? KnownKey(raw) : nullptr;
        if (field) {
            const auto index = static_cast<std::size_t>(field - IdentityFields.data());
            const std::string_view stored =
                std::string_view(raw).substr(std::strlen(field->key) + 1);
            std::string value = ChangeDosWin(stored);
            // Written back, the value must give the same bytes; one that would not stays a line
            // of its own.
            if (!given[index] && ChangeWinDos(value) == stored) {
                given[index] = true;
                identity.*field->member = std::move(value);
                continue;
            }
        }
        identity.Unknown.push_back(raw);
    }
    // Lines lost weigh more than lines kept unread: that is what is said.
    if (in.error())
        tail = {IdentityTail::Problem::ReadFailed, in.lineNumber(), in.error()};
    else if (in.tooLong())
        tail = {IdentityTail::Problem::TooLong, in.lineNumber() + 1, 0};
    return tail;
}

}  // namespace gb
