// The real program ends: gorbesil is started as a process (offscreen), worked through its
// --press steps, and must end with status 0 once its closing animation is over, having written
// only what the way out asked for.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "document/Fields.h"
#include "model/ParamTable.h"
#include "ui/Design.h"

namespace {

QByteArray startFile() {
    QFile f(QStringLiteral(GB_TEST_DATA "/start.zmt"));
    if (!f.open(QIODevice::ReadOnly)) qFatal("no start.zmt");
    return f.readAll();
}

QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The width and height of a PNG file, from its header; (-1, -1) when it is none.
QSize pngSize(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {-1, -1};
    const QByteArray head = f.read(24);
    if (head.size() < 24 || !head.startsWith("\x89PNG\r\n\x1a\n")) return {-1, -1};
    const auto be32 = [&](int at) {
        int v = 0;
        for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(head[at + i]);
        return v;
    };
    return {be32(16), be32(20)};
}

// Starts the real program offscreen in folder.
void startProgram(QProcess& p, const QString& folder, const QStringList& args) {
    p.setWorkingDirectory(folder);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(GORBESIL_EXE), args);
}

}  // namespace

class ProcessTest : public QObject {
    Q_OBJECT

  private slots:
    void waysOutEndTheProcess_data() {
        const QString edit = QString::fromUtf8(gbui::FieldDesignName(gb::GeneralField(1))) + "=51,";
        // --press steps name controls by their design names.
        const auto press = [](std::initializer_list<gbui::Role> roles) {
            QStringList names;
            for (gbui::Role r : roles) names << QString::fromUtf8(gbui::DesignName(r));
            return names.join(',');
        };
        const QString quit = press({gbui::Role::Quit});
        const QString saveAndQuit = press({gbui::Role::Quit, gbui::Role::QuitSave});
        QTest::addColumn<QString>("given");  // a block file given on the command line
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("written");  // the file that holds the edit afterwards
        QTest::newRow("Выход") << "block.zmt" << quit << QString();
        QTest::newRow("Выход без сохранения")
            << "block.zmt" << edit + press({gbui::Role::Quit, gbui::Role::QuitWithoutSaving})
            << QString();
        QTest::newRow("save and quit") << "block.zmt" << edit + saveAndQuit << "block.zmt";
        QTest::newRow("save and quit under a new name")
            << QString()
            << edit + saveAndQuit + "," + gbui::DesignName(gbui::Role::NameEdit) + "=exit," +
                   gbui::DesignName(gbui::Role::Accept)
            << "exit.zmt";
        QTest::newRow("save and quit, path outside the code page")
            << u("日本/Kühler.zmt") << edit + saveAndQuit << u("日本/Kühler.zmt");
    }
    void waysOutEndTheProcess() {
        QFETCH(QString, given);
        QFETCH(QString, steps);
        QFETCH(QString, written);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkdir(u("日本")));
        const QStringList blocks{"block.zmt", u("日本/Kühler.zmt")};
        for (const QString& name : blocks) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(startFile());
        }

        QProcess p;
        QStringList args;
        if (!given.isEmpty()) args << given;
        startProgram(p, dir.path(), args << "--press" << steps);
        QVERIFY(p.waitForStarted());
        if (!p.waitForFinished(30000)) {
            p.kill();
            p.waitForFinished();
            QFAIL("the program did not end");
        }
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());

        QStringList files = QDir(dir.path()).entryList(QDir::Files);
        files += QDir(dir.filePath(u("日本"))).entryList(QDir::Files);
        QCOMPARE(files.size(), written == "exit.zmt" ? 3 : 2);
        for (const QString& name : blocks + QStringList{"exit.zmt"}) {
            QFile f(dir.filePath(name));
            if (!f.open(QIODevice::ReadOnly)) continue;
            const QByteArray bytes = f.readAll();
            QVERIFY2(bytes.contains("\r\n51\r\n") == (name == written), qPrintable(name));
        }
    }

    // --screenshot PATH names a file of the folder the program was started in, although a
    // block file given moves the program into the block's folder; a picture that cannot be
    // written is said, with status 1.
    void screenshotIsWrittenWhereAsked_data() {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("shot");
        QTest::addColumn<int>("status");
        QTest::newRow("no block") << QString() << "shot.png" << 0;
        QTest::newRow("a block in another folder") << u("日本/Kühler.zmt") << "shot.png" << 0;
        QTest::newRow("no such folder") << QString() << "missing/shot.png" << 1;
    }
    void screenshotIsWrittenWhereAsked() {
        QFETCH(QString, given);
        QFETCH(QString, shot);
        QFETCH(int, status);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkdir(u("日本")));
        QFile block(dir.filePath(u("日本/Kühler.zmt")));
        QVERIFY(block.open(QIODevice::WriteOnly));
        block.write(startFile());
        block.close();

        QProcess p;
        QStringList args;
        if (!given.isEmpty()) args << given;
        startProgram(p, dir.path(), args << "--screenshot" << shot);
        QVERIFY(p.waitForFinished(30000));
        const QByteArray err = p.readAllStandardError();
        QVERIFY2(p.exitCode() == status, err.constData());
        if (status == 0) {
            const QSize size = pngSize(dir.filePath(shot));  // the window's client area
            QVERIFY2(size.width() > 700 && size.height() > 500, qPrintable(dir.filePath(shot)));
        } else {
            QVERIFY2(err.contains("--screenshot") && err.contains(shot.toUtf8()), err.constData());
        }
        QCOMPARE(QDir(dir.filePath(u("日本"))).entryList(QDir::Files),
                 QStringList{u("Kühler.zmt")});
    }

    // The caption the window manager gets is the window's own, with nothing appended: the
    // program runs on a virtual X display and the X server's list of windows is read (until the
    // window has its name: under a slow build it is mapped before the name arrives).
    void captionOnTheDisplay() {
        for (const char* tool : {"xvfb-run", "xwininfo"})
            if (QStandardPaths::findExecutable(QString::fromUtf8(tool)).isEmpty())
                QSKIP("no virtual X display here");
        const QString script = QStringLiteral(
            "\"$1\" & pid=$!; "
            "for i in $(seq 150); do "
            "  out=$(xwininfo -root -tree 2>/dev/null | grep '797x569' | grep -v 'has no name'); "
            "  [ -n \"$out\" ] && break; sleep 0.1; "
            "done; kill $pid; wait $pid; echo \"$out\"");
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "xcb");
        p.setProcessEnvironment(env);
        p.start("xvfb-run", {"-a", "sh", "-c", script, "sh", QStringLiteral(GORBESIL_EXE)});
        QVERIFY(p.waitForFinished(60000));
        const QString listed = QString::fromUtf8(p.readAllStandardOutput());
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("\"([^\"]*)\": \\(\"gorbesil\"")).match(listed);
        QVERIFY2(m.hasMatch(), qPrintable(listed));
        QCOMPARE(m.captured(1), u("gorbesil"));
    }
};

QTEST_GUILESS_MAIN(ProcessTest)
#include "test_process.moc"
