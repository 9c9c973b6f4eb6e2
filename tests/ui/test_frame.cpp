// The window under a window manager that frames it (openbox on its own virtual X display,
// both started here): the frame, title bar and close box included, stands at the design's
// place and within the screen, whatever the screen's size.
//
// --screen WxH sets the virtual screen's size (1024x768 unless given).

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTest>
#include <cstdio>
#include <memory>

#include "WindowHarness.h"
#include "ui/Design.h"

namespace {

QSize screenSize{1024, 768};

}  // namespace

class FrameTest : public QObject, protected WindowHarness {
    Q_OBJECT

  private slots:
    void init() { QVERIFY(startWindow()); }
    void cleanup() {
        stopWindow();
        QVERIFY2(unexpectedDialogs.isEmpty(), qPrintable(unexpectedDialogs.join(", ")));
    }

    void frameStandsOnTheScreen() {
        // The window manager frames the window shortly after it is shown.
        QTRY_VERIFY_WITH_TIMEOUT(w->outerBounds() != w->geometry(), 10000);
        const QRect available = w->screen()->availableGeometry();
        QCOMPARE(available.size(), screenSize);
        const bool roomy =
            available.width() >= gbui::WindowWidth && available.height() >= gbui::WindowHeight;
        const QRect wanted =
            roomy ? QRect(gbui::WindowLeft, gbui::WindowTop, gbui::WindowWidth, gbui::WindowHeight)
                  : QRect(available.topLeft(),
                          QSize(gbui::WindowWidth, gbui::WindowHeight).boundedTo(available.size()));
        // Framed, with a title bar above the client area, where it belongs.
        const auto placed = [&] {
            return w->outerBounds() == wanted && w->geometry().top() > w->outerBounds().top();
        };
        QTRY_VERIFY_WITH_TIMEOUT(placed(), 5000);
        QVERIFY(available.contains(w->outerBounds()));
        QCOMPARE(w->findChild<QScrollArea*>() != nullptr, !roomy);
        // It stays there: nothing moves it again once placed.
        QTest::qWait(500);
        QVERIFY2(placed(), qPrintable(QStringLiteral("frame %1,%2 %3x%4")
                                          .arg(w->outerBounds().x())
                                          .arg(w->outerBounds().y())
                                          .arg(w->outerBounds().width())
                                          .arg(w->outerBounds().height())));
    }

    // The panels' animations keep the frame where it is.
    void fileWindowLeavesTheFrameInPlace() {
        QTRY_VERIFY_WITH_TIMEOUT(w->outerBounds() != w->geometry(), 10000);
        QTest::qWait(200);
        const QRect placed = w->outerBounds();
        click(Role::SaveAs);
        QTRY_VERIFY(c(Role::FileWindow)->isVisible());
        click(Role::Cancel);
        QCOMPARE(w->outerBounds(), placed);
    }
};

// A program the test starts, ended with it.
class Helper {
  public:
    bool start(const QString& program, const QStringList& args, const QString& display = {}) {
        const QString path = QStandardPaths::findExecutable(program);
        if (path.isEmpty()) {
            std::fprintf(stderr, "%s is not installed (scripts/deps.sh test installs it)\n",
                         qPrintable(program));
            return false;
        }
        if (!display.isEmpty()) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("DISPLAY", display);
            process_.setProcessEnvironment(env);
        }
        process_.setProgram(path);
        process_.setArguments(args);
        process_.start();
        return process_.waitForStarted(10000);
    }
    QProcess& process() { return process_; }
    ~Helper() {
        if (process_.state() == QProcess::NotRunning) return;
        process_.terminate();
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }

  private:
    QProcess process_;
};

// Whether a window manager has announced itself on the display.
bool managerRuns(const QString& display) {
    QProcess xprop;
    xprop.start("xprop", {"-display", display, "-root", "_NET_SUPPORTING_WM_CHECK"});
    if (!xprop.waitForFinished(5000)) return false;
    return xprop.exitCode() == 0 && xprop.readAllStandardOutput().contains("window id");
}

int main(int argc, char** argv) {
    QStringList testArgs;
    for (int i = 0; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--screen" && i + 1 < argc) {
            const QList<QByteArray> wh = QByteArray(argv[++i]).split('x');
            if (wh.size() == 2) screenSize = QSize(wh[0].toInt(), wh[1].toInt());
            continue;
        }
        testArgs << QString::fromLocal8Bit(argv[i]);
    }

    // The display number Xvfb picks is written to the pipe it is given (its output).
    Helper xvfb;
    const QString screen =
        QStringLiteral("%1x%2x24").arg(screenSize.width()).arg(screenSize.height());
    if (!xvfb.start("Xvfb", {"-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp"}))
        return 1;
    QElapsedTimer waited;
    waited.start();
    QByteArray number;
    while (!number.contains('\n') && waited.elapsed() < 10000 &&
           xvfb.process().state() == QProcess::Running) {
        xvfb.process().waitForReadyRead(200);
        number += xvfb.process().readAllStandardOutput();
    }
    if (!number.contains('\n')) {
        std::fprintf(stderr, "Xvfb gave no display\n");
        return 1;
    }
    const QString display = ':' + QString::fromLatin1(number.trimmed());

    Helper openbox;
    if (!openbox.start("openbox", {"--sm-disable"}, display)) return 1;
    waited.restart();
    while (!managerRuns(display)) {
        if (waited.elapsed() > 10000 || openbox.process().state() != QProcess::Running) {
            std::fprintf(stderr, "openbox did not start on %s\n", qPrintable(display));
            return 1;
        }
        QTest::qSleep(100);
    }

    qputenv("DISPLAY", display.toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
    int result = 0;
    {
        QApplication app(argc, argv);
        FrameTest test;
        result = QTest::qExec(&test, testArgs);
    }
    return result;
}

#include "test_frame.moc"
