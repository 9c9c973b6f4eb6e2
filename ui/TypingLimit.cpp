#include "ui/TypingLimit.h"

namespace gbui {

TypingLimit::TypingLimit(int limit, QLineEdit* edit)
    : QValidator(edit), limit_(limit), shownLength_(edit->text().size()) {
    connect(edit, &QLineEdit::textChanged, this,
            [this](const QString& text) { shownLength_ = text.size(); });
}

QValidator::State TypingLimit::validate(QString& input, int&) const {
    if (bypass_ || limit_ <= 0) return Acceptable;
    // A text already over the limit (set by the program) may still be shortened.
    if (input.size() > limit_ && input.size() > shownLength_) return Invalid;
    return Acceptable;
}

}  // namespace gbui
