#include "ui/FieldMark.h"

#include <QLineEdit>

namespace gbui {

namespace {

constexpr const char* MarkProperty = "malformed";
constexpr const char* MarkStyle = "QLineEdit { border: 2px solid #d00000; }";

}  // namespace

void MarkMalformed(QLineEdit* field) {
    if (IsMarkedMalformed(field)) return;
    field->setProperty(MarkProperty, true);
    field->setStyleSheet(QString::fromLatin1(MarkStyle));
    QObject::connect(
        field, &QLineEdit::textChanged, field,
        [field] {
            field->setProperty(MarkProperty, false);
            field->setStyleSheet(QString());
        },
        Qt::SingleShotConnection);
}

bool IsMarkedMalformed(const QLineEdit* field) {
    return field->property(MarkProperty).toBool();
}

}  // namespace gbui
