#pragma once
// The window under test: quiet, its message boxes are recorded from its signals instead of shown,
// and a watchdog closes and records any modal dialog that appears anyway, so that the test fails
// instead of hanging. Test classes derive from it beside QObject.

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "ui/Design.h"
#include "ui/Unit1.h"

using gb::Field;
using gbui::DesignName;
using gbui::Role;

inline QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

class WindowHarness {
  protected:
    std::unique_ptr<Tgorbesil> w;
    QStringList warnings, faults, reports, unexpectedDialogs;
    // Questions asked, and the answers given in turn (Cancel when none is left).
    QStringList questions;
    QList<gb::Answer> answers;
    QTimer watchdog;

    // Builds and shows a new window; false when it never became visible.
    bool startWindow() {
        warnings.clear();
        faults.clear();
        reports.clear();
        unexpectedDialogs.clear();
        questions.clear();
        answers.clear();
        w = std::make_unique<Tgorbesil>();
        w->setQuiet(true);
        QObject::connect(w.get(), &Tgorbesil::warningShown,
                         [this](const QString& t) { warnings << t; });
        QObject::connect(w.get(), &Tgorbesil::faultShown,
                         [this](const QString& t) { faults << t; });
        QObject::connect(w.get(), &Tgorbesil::reportShown,
                         [this](const QString& t) { reports << t; });
        QObject::connect(w.get(), &Tgorbesil::questionAsked,
                         [this](gb::Question, const QString& t, gb::Answer* answer) {
                             questions << t;
                             if (!answers.isEmpty()) *answer = answers.takeFirst();
                         });
        w->show();
        if (!QTest::qWaitForWindowExposed(w.get())) return false;
        watchdog.setInterval(50);
        QObject::connect(&watchdog, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                unexpectedDialogs << modal->windowTitle();
                modal->close();
            }
        });
        watchdog.start();
        return true;
    }

    // Ends the window; the test then checks unexpectedDialogs.
    void stopWindow() {
        watchdog.stop();
        watchdog.disconnect();
        w.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    template <class T = QWidget>
    T* c(const char* name) {
        T* found = w->control<T>(QString::fromUtf8(name));
        if (!found) qFatal("no control %s", name);
        return found;
    }
    template <class T = QWidget>
    T* c(Role role) {
        return c<T>(DesignName(role));
    }
    QLineEdit* field(Field f) { return c<QLineEdit>(gbui::FieldDesignName(f)); }
    QString info() { return c<QLabel>(Role::Info)->text(); }
    void click(const char* name) {
        QPushButton* b = c<QPushButton>(name);
        QVERIFY2(b->isVisible(), name);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    void click(Role role) { click(DesignName(role)); }
    // The bounds of each animation step of one widget that a spy on animationStepped saw.
    static QList<QRect> stepsOf(const QSignalSpy& spy, const QWidget* moved) {
        QList<QRect> steps;
        for (const QList<QVariant>& args : spy)
            if (args[0].value<QWidget*>() == moved) steps << args[1].toRect();
        return steps;
    }
    // What to do with the next file dialog when it comes up: it is given to `answer`. The
    // watchdog rests meanwhile. `owner` keeps the poll.
    void whenFileDialogOpens(QObject* owner, const std::function<void(QFileDialog*)>& answer) {
        watchdog.stop();
        auto* poll = new QTimer(owner);
        poll->setInterval(20);
        QObject::connect(poll, &QTimer::timeout, owner, [this, poll, answer] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            poll->stop();
            poll->deleteLater();
            answer(dialog);
            watchdog.start();
        });
        poll->start();
    }
    // An answer to a file dialog: the name typed into its name field, as a user would (the
    // dialog's own loading of the folder may select its first name again after selectFile),
    // then accepted.
    static std::function<void(QFileDialog*)> typeName(const QString& path) {
        return [path](QFileDialog* d) {
            auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setText(path);
            static_cast<QDialog*>(d)->accept();
        };
    }
    // Replaces a field's text as a user would: select all, then type.
    void type(QLineEdit* e, const QString& text) {
        e->setFocus();
        e->selectAll();
        if (text.isEmpty())
            QTest::keyClick(e, Qt::Key_Backspace);
        else
            QTest::keyClicks(e, text);
    }
};
