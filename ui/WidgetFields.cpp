#include "ui/WidgetFields.h"

#include <QLabel>
#include <QLineEdit>
#include <utility>

#include "text/Cp1251.h"
#include "ui/Controls.h"
#include "ui/Design.h"
#include "ui/TypingLimit.h"

using gb::Field;
using gbui::TypingLimit;

namespace {

TypingLimit* typingLimit(QLineEdit* e) {
    return e->findChild<TypingLimit*>(QString(), Qt::FindDirectChildrenOnly);
}

// Labels show CR LF line breaks as plain line breaks.
QString shownText(const QString& text) {
    QString s = text;
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return s;
}

// The information field's smallest font: below it a text is no longer read comfortably.
constexpr int SmallestInfoPx = 9;

// The information field holds its whole text inside its panel: a text too large for the panel
// at the design's size is shown a pixel smaller at a time until every line fits.
void fitInfo(QLabel* l) {
    QFont f = l->parentWidget()->font();
    l->setFont(f);
    l->adjustSize();
    const QRect room = l->parentWidget()->contentsRect();
    while (!room.contains(l->geometry()) && f.pixelSize() > SmallestInfoPx) {
        f.setPixelSize(f.pixelSize() - 1);
        l->setFont(f);
        l->adjustSize();
    }
}

}  // namespace

QString FromCp1251(const gb::Cp1251Text& text) {
    return QString::fromStdString(gb::ToUtf8(text));
}

QString FromCp1251(const std::string& bytes) {
    return QString::fromStdString(gb::Cp1251ToUtf8(bytes));
}

std::string ToCp1251(const QString& text) {
    return gb::Utf8ToCp1251(text.toStdString());
}

WidgetFields::WidgetFields(std::function<void(std::exception_ptr)> showFault)
    : showFault_(std::move(showFault)) {}

void WidgetFields::attach(const QWidget& window) {
    for (int i = 0; i < gb::FieldCount; ++i) {
        const Field f = static_cast<Field>(i);
        QWidget* w = window.findChild<QWidget*>(QString::fromUtf8(gbui::FieldDesignName(f)));
        if (!w) qFatal("the window's design has no field %s", gbui::FieldDesignName(f));
        fields_[size_t(i)] = w;
        const QString text = FromCp1251(gb::DesignText(f));
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            e->setText(text);
        } else {
            labelTexts_[size_t(i)] = gb::DesignText(f);
            static_cast<QLabel*>(w)->setText(shownText(text));
            gbui::FitLabel(static_cast<QLabel*>(w));
        }
    }
    for (int i = 0; i < gb::UzelParamCount; ++i)
        typingLimit(edit(gb::ComponentField(i)))->setLimit(gbui::ComponentTypingLimit);
    typingLimit(edit(Field::ComponentNumber))->setLimit(gbui::NumberTypingLimit);
    for (int i = 0; i < gb::FieldCount; ++i) {
        if (auto* e = qobject_cast<QLineEdit*>(fields_[size_t(i)])) {
            const Field f = static_cast<Field>(i);
            QObject::connect(e, &QLineEdit::textChanged, e, [this, f] { fieldChanged(f); });
        }
    }
}

QLineEdit* WidgetFields::edit(Field f) const {
    return qobject_cast<QLineEdit*>(fields_[gb::FieldIndex(f)]);
}

QLabel* WidgetFields::label(Field f) const {
    return qobject_cast<QLabel*>(fields_[gb::FieldIndex(f)]);
}

std::string WidgetFields::text(Field f) const {
    if (const QLineEdit* e = edit(f)) return ToCp1251(e->text());
    return labelTexts_[gb::FieldIndex(f)];
}

void WidgetFields::setText(Field f, const std::string& text) {
    if (QLabel* l = label(f)) {
        labelTexts_[gb::FieldIndex(f)] = text;
        l->setText(shownText(FromCp1251(text)));
        if (f == Field::Info) fitInfo(l);
        return;
    }
    QLineEdit* e = edit(f);
    const QString q = FromCp1251(text);
    if (e->text() == q) return;
    TypingLimit* limit = typingLimit(e);
    ++settingDepth_;
    limit->setBypass(true);
    e->setText(q);  // runs the change handler inside this call
    limit->setBypass(false);
    --settingDepth_;
    if (pending_) std::rethrow_exception(std::exchange(pending_, nullptr));
}

// Every real change of a field's text. A fault must not unwind through Qt's signal code: it is
// kept and raised again by the setText that caused the change, or shown when the user typed.
void WidgetFields::fieldChanged(Field f) {
    try {
        changed(f);
    } catch (...) {
        pending_ = std::current_exception();
    }
    if (pending_ && settingDepth_ == 0) showFault_(std::exchange(pending_, nullptr));
}
