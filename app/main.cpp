// Program start: the application with its title, the one window, the event loop.
//
// A block file given as an argument is restored at start (the desktop entry opens
// block files this way); its path is taken as the bytes the system passed.
//
// Options for checking the window from scripts: --screenshot PATH saves a picture of the
// window once it is shown and ends the program; --exit-when-shown just ends it then;
// --press STEPS works the window once it is shown, step by step: a control's name clicks
// that button, NAME=TEXT sets the text of that field (steps separated by ",").
#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "model/Messages.h"
#include "ui/Language.h"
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

// Runs the steps of --press; false when a step names no control of its kind.
bool press(Tgorbesil& window, const QString& steps) {
    for (const QString& step : steps.split(',', Qt::SkipEmptyParts)) {
        const qsizetype eq = step.indexOf('=');
        if (eq > 0) {
            auto* field = window.control<QLineEdit>(step.left(eq));
            if (!field) return false;
            field->setText(step.mid(eq + 1));
        } else {
            auto* button = window.control<QPushButton>(step);
            if (!button) return false;
            button->click();
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (!HasDisplay()) {
        std::fputs(("gorbesil: " + gb::NoDisplayUtf8() + "\n").c_str(), stderr);
        return 1;
    }
    QApplication app(argc, argv);
    gbui::NameApplication();
    gbui::LoadQtTranslation(app);
    Tgorbesil window;
    window.show();

    // Qt has taken its own options out of argv; the rest are ours.
    QString shot, steps;
    bool exitWhenShown = false;
    const char* blockFile = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--screenshot" && i + 1 < argc)  // a block file given moves the current folder
            shot = QFileInfo(QString::fromLocal8Bit(argv[++i])).absoluteFilePath();
        else if (a == "--press" && i + 1 < argc)
            steps = QString::fromLocal8Bit(argv[++i]);
        else if (a == "--exit-when-shown")
            exitWhenShown = true;
        else if (a.rfind("--", 0) != 0 && !blockFile)
            blockFile = argv[i];
    }
    if (blockFile) window.openBlockFile(std::string(blockFile));
    if (!shot.isEmpty()) {
        QTimer::singleShot(300, &window, [&window, shot] {
            if (window.grab().save(shot)) {
                QApplication::quit();
            } else {
                std::fprintf(stderr, "gorbesil: --screenshot: cannot write \"%s\"\n",
                             shot.toLocal8Bit().constData());
                QApplication::exit(1);
            }
        });
    } else if (exitWhenShown) {
        QTimer::singleShot(0, &app, &QApplication::quit);
    }
    if (!steps.isEmpty()) {
        QTimer::singleShot(0, &window, [&window, steps] {
            if (!press(window, steps)) {
                std::fprintf(stderr, "gorbesil: --press: no such control in \"%s\"\n",
                             steps.toLocal8Bit().constData());
                QApplication::exit(2);
            }
        });
    }
    return app.exec();
}
