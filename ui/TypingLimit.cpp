#include "ui/TypingLimit.h"

#include <algorithm>

namespace gbui {

TypingLimit::TypingLimit(int limit, QLineEdit* edit)
    : QValidator(edit), limit_(limit), shown_(edit->text()) {
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { shown_ = text; });
}

QValidator::State TypingLimit::validate(QString& input, int& pos) const {
    if (bypass_ || limit_ <= 0) return Acceptable;
    const qsizetype allowed = std::max<qsizetype>(limit_, shown_.size());
    const qsizetype excess = input.size() - allowed;
    if (excess <= 0) return Acceptable;
    // The inserted characters end at the cursor: the last of them give way.
    if (pos < excess) return Invalid;
    QString kept = input;
    kept.remove(pos - excess, excess);
    if (kept == shown_) return Invalid;  // nothing of the edit fits: as if refused
    input = kept;
    pos -= int(excess);
    return Acceptable;
}

}  // namespace gbui
