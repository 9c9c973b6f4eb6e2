#pragma once
// The program speaks Russian throughout: Qt's own texts (standard buttons, the line edits'
// context menus, the print dialog) come from Qt's Russian translation, and the application
// names itself so that the window manager shows the window's caption as it is.

class QApplication;

namespace gbui {

// Installs Qt's Russian translation from Qt's translations folder, with its "OK" written «ОК»;
// false when it is missing (the program then runs with Qt's English texts).
bool LoadQtTranslation(QApplication& app);

// The application's names: "gorbesil" for the system, the desktop entry for the desktop. No
// display name is set, since Qt would append it to every window's caption.
void NameApplication();

}  // namespace gbui
