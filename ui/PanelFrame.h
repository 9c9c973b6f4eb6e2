#pragma once
// The look every panel over the main view shares: a raised frame of its own size, filled, with
// its title in bold at the top of a column of rows.

#include <QSize>

class QFrame;
class QString;
class QVBoxLayout;

namespace gbui {

// Sets up `panel` (named `objectName`) and returns its column, the title already in it.
QVBoxLayout* SetUpPanel(QFrame& panel, const char* objectName, const QString& title, QSize size);

}  // namespace gbui
