/*
 * Gives a frame the panels' shared look: a raised 2-pixel frame, a filled background, the given
 * size and a vertical layout. The layout's first row is the title in a bold 15-pixel font.
 */
#include "ui/PanelFrame.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace gbui {

QVBoxLayout* SetUpPanel(QFrame& panel, const char* objectName, const QString& title, QSize size) {
    panel.setObjectName(QString::fromLatin1(objectName));
    panel.setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel.setLineWidth(2);
    panel.setAutoFillBackground(true);
    panel.resize(size);
    auto* layout = new QVBoxLayout(&panel);
    auto* label = new QLabel(title, &panel);
    QFont bold = label->font();
    bold.setBold(true);
    bold.setPixelSize(15);
    label->setFont(bold);
    layout->addWidget(label);
    return layout;
}

}  // namespace gbui
