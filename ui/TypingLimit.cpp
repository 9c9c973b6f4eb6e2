#include "ui/TypingLimit.h"

#include <QMetaObject>
#include <algorithm>

#include "messages/Messages.h"
#include "text/Cp1251.h"

namespace gbui {

namespace {

// How many characters an edit put in: what differs between the texts once their common start
// and end are set aside. A key adds one; more than one is a paste (or a drop).
qsizetype inserted(const QString& before, const QString& after) {
    qsizetype head = 0;
    const qsizetype shorter = std::min(before.size(), after.size());
    while (head < shorter && before[head] == after[head]) ++head;
    qsizetype tail = 0;
    while (tail < shorter - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    return after.size() - head - tail;
}

}  // namespace

TypingLimit::TypingLimit(int limit, QLineEdit* edit)
    : QValidator(edit), limit_(limit), shown_(edit->text()) {
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { shown_ = text; });
}

QValidator::State TypingLimit::validate(QString& input, int& /*pos*/) const {
    if (bypass_ || limit_ <= 0) return Acceptable;
    const qsizetype allowed = std::max<qsizetype>(limit_, shown_.size());
    if (input.size() <= allowed) return Acceptable;
    if (inserted(shown_, input) > 1) {
        // Told after the edit has refused it, so that a box never opens inside the edit.
        QMetaObject::invokeMethod(
            const_cast<TypingLimit*>(this), [this] { emit pasteRefused(limit_); },
            Qt::QueuedConnection);
    }
    return Invalid;
}

QString TypingLimit::refusalText(int limit) {
    return QString::fromStdString(gb::ToUtf8(gb::NotPastedText(limit)));
}

}  // namespace gbui
