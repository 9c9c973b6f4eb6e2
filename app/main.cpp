// Program start: the application with its title, the one window, the event loop.
//
// A block file given as an argument is restored at start (the desktop entry opens
// block files this way).
//
// One option exists for checking the window from scripts: --screenshot PATH saves a picture
// of the window once it is shown and ends the program; --exit-when-shown just ends it then.
#include <QApplication>
#include <QPixmap>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "ui/Unit1.h"

namespace {

// Qt aborts with a page of text when it finds no display; say it in one line instead. A
// platform named in QT_QPA_PLATFORM (offscreen, for instance) needs none.
bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* v = std::getenv(name);
        if (v && *v) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (!HasDisplay()) {
        std::fputs(
            "gorbesil: нет графического дисплея (DISPLAY не задан) / no graphical display "
            "(DISPLAY is not set)\n",
            stderr);
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QString::fromUtf8("Расчёт категории взрывоопасности"));
    Tgorbesil window;
    window.show();

    const QStringList args = QApplication::arguments();
    const qsizetype shot = args.indexOf(QStringLiteral("--screenshot"));
    // A block file: the one argument that is neither an option nor the screenshot's path.
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args[i].startsWith(QLatin1String("--")) || (shot > 0 && i == shot + 1)) continue;
        window.openBlockFile(args[i]);
        break;
    }
    if (shot > 0 && shot + 1 < args.size()) {
        const QString path = args[shot + 1];
        QTimer::singleShot(300, &window, [&window, path] {
            window.grab().save(path);
            QApplication::quit();
        });
    } else if (args.contains(QStringLiteral("--exit-when-shown"))) {
        QTimer::singleShot(0, &app, &QApplication::quit);
    }
    return app.exec();
}
