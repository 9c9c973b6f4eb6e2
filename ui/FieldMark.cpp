/*
 * Marks a line edit with a dynamic property and a style sheet. The red malformed mark is cleared
 * by the first text change. The amber implausible mark is kept as a resting style, which the red
 * mark restores when it clears.
 */
#include "ui/FieldMark.h"

#include <QLineEdit>

namespace gbui {

namespace {

constexpr const char* MarkProperty = "malformed";
constexpr const char* MarkStyle = "QLineEdit { border: 2px solid #d00000; }";
// What the field shows when no malformed mark is on it.
constexpr const char* RestingStyleProperty = "restingStyle";
constexpr const char* ImplausibleStyle = "QLineEdit { border: 2px solid #e08a00; }";

}  // namespace

void MarkMalformed(QLineEdit* field) {
    // Returns at once when the field is already marked, so repeated marks never stack extra
    // textChanged connections.
    if (IsMarkedMalformed(field)) return;
    field->setProperty(MarkProperty, true);
    field->setStyleSheet(QString::fromLatin1(MarkStyle));
    QObject::connect(
        field, &QLineEdit::textChanged, field,
        [field] {
            field->setProperty(MarkProperty, false);
            field->setStyleSheet(field->property(RestingStyleProperty).toString());
        },
        Qt::SingleShotConnection);
}

bool IsMarkedMalformed(const QLineEdit* field) {
    return field->property(MarkProperty).toBool();
}

void MarkImplausible(QLineEdit* field, const QString& reason) {
    const QString style = reason.isEmpty() ? QString() : QString::fromLatin1(ImplausibleStyle);
    field->setProperty(RestingStyleProperty, style);
    field->setToolTip(reason);
    // While the red mark lasts, only the resting style changes; it shows when the text next
    // changes.
    if (!IsMarkedMalformed(field)) field->setStyleSheet(style);
}

bool IsMarkedImplausible(const QLineEdit* field) {
    return !field->property(RestingStyleProperty).toString().isEmpty();
}

}  // namespace gbui
