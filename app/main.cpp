// Program start: the application with its title, the one window, the event loop.
//
// A block file given as an argument is restored at start (the desktop entry opens
// block files this way); its path is taken as the bytes the system passed.
//
// Options for checking the window from scripts: --screenshot PATH saves a picture of the
// window once it is shown and ends the program; --exit-when-shown just ends it then;
// --press STEPS works the window once it is shown, step by step: a control's name clicks
// that button or shows that page, NAME=TEXT sets the text of that field, a key ("F2") is
// pressed in the window (steps separated by ","), so that a panel can be pictured too.
//
// --help and --version print and end before anything of Qt is made: they need no display.
#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/WindowCommandLine.h"
#include "messages/Messages.h"
#include "ui/Language.h"
#include "ui/MarginsPanel.h"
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

// A key pressed and released where the user's key would go: the focused control, whose
// window's key handling sees it first.
void pressKey(Tgorbesil& window, QKeyCombination key) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
    QKeyEvent down(QEvent::KeyPress, key.key(), key.keyboardModifiers());
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key.key(), key.keyboardModifiers());
    QApplication::sendEvent(target, &up);
}

// One key ("F2", "Ctrl+S"), or nothing when the step is not one.
std::optional<QKeyCombination> keyOf(const QString& step) {
    const QKeySequence seq = QKeySequence::fromString(step, QKeySequence::PortableText);
    if (seq.count() != 1 || seq[0].key() == Qt::Key_unknown) return std::nullopt;
    return seq[0];
}

// Runs the steps of --press; false when a step names no control of its kind.
bool press(Tgorbesil& window, const QString& steps) {
    for (const QString& step : steps.split(',', Qt::SkipEmptyParts)) {
        const qsizetype eq = step.indexOf('=');
        if (eq > 0) {
            auto* field = window.control<QLineEdit>(step.left(eq));
            if (!field) return false;
            field->setText(step.mid(eq + 1));
        } else if (auto* button = window.control<QPushButton>(step)) {
            button->click();
        } else if (QWidget* page = window.control(step);
                   page && page->parentWidget() &&
                   qobject_cast<QTabWidget*>(page->parentWidget()->parentWidget())) {
            // a page sits in the notebook's stack, inside the notebook
            qobject_cast<QTabWidget*>(page->parentWidget()->parentWidget())->setCurrentWidget(page);
        } else if (const auto key = keyOf(step)) {
            pressKey(window, *key);
        } else {
            return false;
        }
    }
    return true;
}

// Saves the picture and ends the program once no panel is still at work (a margins search
// opened by --press shows its table, not its progress bar).
void screenshot(Tgorbesil& window, const QString& shot) {
    const auto* margins = window.findChild<gbui::MarginsPanel*>();
    if (margins && margins->searching()) {
        QTimer::singleShot(100, &window, [&window, shot] { screenshot(window, shot); });
        return;
    }
    if (window.grab().save(shot)) {
        QApplication::quit();
    } else {
        std::fprintf(stderr, "gorbesil: --screenshot: cannot write \"%s\"\n",
                     shot.toLocal8Bit().constData());
        QApplication::exit(1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    switch (gb::app::WindowActionOf(std::vector<std::string>(argv + 1, argv + argc))) {
        case gb::app::WindowAction::Help:
            std::fputs(gb::app::WindowHelpText().c_str(), stdout);
            return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
        case gb::app::WindowAction::Version:
            std::fputs("gorbesil (gorbesil) " GB_VERSION "\n", stdout);
            return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
        case gb::app::WindowAction::Run:
            break;
    }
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
    bool optionsEnded = false;  // after "--" every argument is a file
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (optionsEnded || a.rfind("--", 0) != 0) {
            if (!blockFile) blockFile = argv[i];
        } else if (a == "--") {
            optionsEnded = true;
        } else if (a == "--screenshot" && i + 1 < argc) {
            // taken whole now: a block file given moves the current folder
            shot = QFileInfo(QString::fromLocal8Bit(argv[++i])).absoluteFilePath();
        } else if (a == "--press" && i + 1 < argc) {
            steps = QString::fromLocal8Bit(argv[++i]);
        } else if (a == "--exit-when-shown") {
            exitWhenShown = true;
        }
    }
    if (blockFile) window.openBlockFile(std::string(blockFile));
    // The steps go first, so that --exit-when-shown and --screenshot come after them.
    // A step that names nothing ends the program with 2, whatever ends the event loop after.
    int stepsStatus = 0;
    if (!steps.isEmpty()) {
        QTimer::singleShot(0, &window, [&window, &stepsStatus, steps] {
            if (!press(window, steps)) {
                std::fprintf(stderr, "gorbesil: --press: no such control in \"%s\"\n",
                             steps.toLocal8Bit().constData());
                stepsStatus = 2;
                QApplication::exit(2);
            }
        });
    }
    if (!shot.isEmpty()) {
        QTimer::singleShot(300, &window, [&window, shot] { screenshot(window, shot); });
    } else if (exitWhenShown) {
        QTimer::singleShot(0, &app, &QApplication::quit);
    }
    const int status = app.exec();
    return stepsStatus ? stepsStatus : status;
}
