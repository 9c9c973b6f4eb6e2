#pragma once
// The look every panel over the main view shares: a raised frame of its own size, filled, with
// its title in bold at the top of a column of rows.

#include <QSize>
#include <QString>

class QFrame;
class QVBoxLayout;

namespace gbui {

// The panels' own texts are written in UTF-8.
inline QString Text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The button that closes a panel.
inline constexpr const char* CloseCaption = "Закрыть";

// Sets up `panel` (named `objectName`) and returns its column, the title already in it.
QVBoxLayout* SetUpPanel(QFrame& panel, const char* objectName, const QString& title, QSize size);

}  // namespace gbui
