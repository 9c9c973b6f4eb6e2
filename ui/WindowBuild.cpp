#include "ui/WindowBuild.h"

#include <QFont>
#include <QIcon>
#include <QString>
#include <QWidget>
#include <string>

#include "model/ParamTable.h"
#include "ui/Controls.h"
#include "ui/Design.h"

namespace gbui {

namespace {

// The metric-compatible faces that stand in for the design's Windows fonts.
void registerFontSubstitutes() {
    QFont::insertSubstitution("Arial", "Liberation Sans");
    QFont::insertSubstitution("Courier New", "Liberation Mono");
    QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
}

}  // namespace

void DrawWindow(QWidget& window) {
    registerFontSubstitutes();
    window.setObjectName("gorbesil");
    window.setWindowTitle("gorbesil");
    window.setWindowIcon(QIcon(":/gorbesil/gorbesil.png"));
    QFont base("Arial");
    base.setPixelSize(11);
    window.setFont(base);
    window.setCursor(Qt::ForbiddenCursor);
    window.setAcceptDrops(true);
    // Moved after it is sized and before it is made: its position is then the frame's, so a
    // window manager puts its frame, title bar included, at the design's place.
    window.resize(WindowWidth, WindowHeight);
    window.move(WindowLeft, WindowTop);
    for (const ControlDesign& d : WindowDesign()) {
        QWidget* parent = *d.parent ? window.findChild<QWidget*>(d.parent) : &window;
        Q_ASSERT(parent);
        MakeControl(d, parent);
    }
}

void TipUnits(QWidget& window) {
    const auto tip = [&window](const char* label, const char* caption, const char* unit) {
        std::string shown = gb::CaptionAndUnit(caption).second;
        if (shown == "K") shown = "К";  // the same kelvin, in the other alphabet
        if (shown.empty() || shown == unit) return;
        if (auto* l = window.findChild<QWidget*>(QString::fromLatin1(label)))
            l->setToolTip(QString::fromUtf8("Единица измерения: ") + QString::fromUtf8(unit));
    };
    for (int i = 0; i < gb::GeneralParamCount; ++i)
        tip(gb::GeneralParams[i].label, gb::GeneralParams[i].captionUtf8, gb::GeneralUnit(i));
    for (int i = 0; i < gb::UzelParamCount; ++i)
        tip(gb::UzelParams[i].label, gb::UzelParams[i].captionUtf8, gb::ComponentUnit(i));
}

void ApplyFocusOrder(QWidget& window) {
    QWidget* previous = nullptr;
    for (const FocusStop& stop : FocusOrder()) {
        QWidget* w = window.findChild<QWidget*>(QString::fromUtf8(stop.name()));
        Q_ASSERT(w);
        if (previous) QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

}  // namespace gbui
