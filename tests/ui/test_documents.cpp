// "Расчётная записка…" and "Реестр блоков папки…" from the panels' menu, offscreen: each asks
// where to save with the file dialog, starting in the block's folder with a name made from the
// block's; a cancel writes nothing; an accepted name gets the document in its format.

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "reports/NoteTexts.h"
#include "tests/reports/PdfText.h"
#include "tests/ui/WindowHarness.h"

class DocumentsTest : public QObject, private WindowHarness {
    Q_OBJECT

    QTemporaryDir dir;
    QString block;  // a block file of the test's own, open in the window
    QStringList titles;
    QString startFolder, startName;

    // What to do with the save dialog when it comes up: its title and where it starts are
    // recorded, then it is given to `answer`. The watchdog rests meanwhile.
    void whenDialogOpens(const std::function<void(QFileDialog*)>& answer) {
        watchdog.stop();
        auto* poll = new QTimer(this);
        poll->setInterval(20);
        connect(poll, &QTimer::timeout, this, [this, poll, answer] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            poll->stop();
            poll->deleteLater();
            titles << dialog->windowTitle();
            startFolder = dialog->directory().absolutePath();
            const QStringList chosen = dialog->selectedFiles();
            startName = chosen.isEmpty() ? QString() : QFileInfo(chosen.front()).fileName();
            answer(dialog);
            watchdog.start();
        });
        poll->start();
    }
    static std::function<void(QFileDialog*)> saveAs(const QString& path) {
        return [path](QFileDialog* d) {
            // Typed into the name field, as a user would; the dialog's own loading of the
            // folder may select its first name again after selectFile.
            auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setText(path);
            static_cast<QDialog*>(d)->accept();
        };
    }
    QStringList entries() const {
        return QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    }

  private slots:
    void init() {
        titles.clear();
        QVERIFY(dir.isValid());
        for (const QString& f : entries()) QFile::remove(dir.filePath(f));
        block = dir.filePath(u("цех 1.zmt"));
        QFile::remove(block);
        QVERIFY(QFile::copy(QStringLiteral(GB_TEST_DATA "/batch/two_components.zmt"), block));
        QVERIFY(QFile::copy(QStringLiteral(GB_TEST_DATA "/start.zmt"), dir.filePath("b.zmt")));
        QVERIFY(startWindow());
        w->openBlockFile(block);
        QVERIFY(reports.isEmpty());
    }
    void cleanup() {
        stopWindow();
        QVERIFY2(unexpectedDialogs.isEmpty(), qPrintable(unexpectedDialogs.join(", ")));
    }

    void bothEntriesAreInTheMenu() {
        QStringList texts;
        for (const auto& e : w->panels().entries()) texts << e.text;
        QVERIFY(texts.contains(u(gb::note::NoteEntry)));
        QVERIFY(texts.contains(u(gb::note::RegisterEntry)));
    }

    // The note starts beside the block under a name made from it, and is written where the
    // user says, in the format of the name: PDF or ODT.
    void theNoteIsSavedWhereTheUserSays_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reader");
        QTest::newRow("pdf") << u("записка.pdf") << "pdftotext -enc UTF-8 %1 -";
        QTest::newRow("odt") << u("записка.odt") << "odt2txt --encoding=UTF-8 %1";
    }
    void theNoteIsSavedWhereTheUserSays() {
        QFETCH(QString, name);
        QFETCH(QString, reader);
        const QString out = dir.filePath(name);
        whenDialogOpens(saveAs(out));
        QVERIFY(w->panels().open(u(gb::note::NoteEntry)));
        QCOMPARE(titles, QStringList{u(gb::note::NoteDialogTitle)});
        QCOMPARE(startFolder, QDir(dir.path()).absolutePath());
        QCOMPARE(startName, u("Расчётная записка цех 1.pdf"));
        QVERIFY2(reports.isEmpty(), qPrintable(reports.join("\n")));
        QVERIFY2(QFile::exists(out), qPrintable(entries().join(",")));
        const QString text = QString::fromStdString(
            gb::test::CommandOutput(reader.arg("'" + out + "'").toStdString() + " 2>&1"));
        QVERIFY2(text.contains(u(gb::note::NoteTitle)),
                 qPrintable(text.left(300) + entries().join(",")));
        QVERIFY(text.contains(u("цех 1.zmt")));
        QVERIFY(text.contains(u("Относительный энергетический потенциал")));
    }

    void aCancelWritesNothing_data() {
        QTest::addColumn<QString>("entry");
        QTest::newRow("note") << u(gb::note::NoteEntry);
        QTest::newRow("register") << u(gb::note::RegisterEntry);
    }
    void aCancelWritesNothing() {
        QFETCH(QString, entry);
        const QStringList before = entries();
        whenDialogOpens([](QFileDialog* d) { static_cast<QDialog*>(d)->reject(); });
        QVERIFY(w->panels().open(entry));
        QCOMPARE(titles.size(), 1);
        QCOMPARE(entries(), before);
        QVERIFY(reports.isEmpty());
        QVERIFY(faults.isEmpty());
    }

    // The register of the block's folder: its blocks, by category and then Qв falling.
    void theRegisterOfTheBlocksFolder() {
        const QString out = dir.filePath(u("реестр.csv"));
        whenDialogOpens(saveAs(out));
        QVERIFY(w->panels().open(u(gb::note::RegisterEntry)));
        QCOMPARE(titles, QStringList{u(gb::note::RegisterDialogTitle)});
        QCOMPARE(startFolder, QDir(dir.path()).absolutePath());
        QCOMPARE(startName, u("Реестр блоков ") + QDir(dir.path()).dirName() + ".pdf");
        QVERIFY2(reports.isEmpty(), qPrintable(reports.join("\n")));
        QFile f(out);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3);
        QVERIFY2(lines[1].startsWith(u("1,цех 1.zmt,")), qPrintable(lines[1]));  // Qв 9.0
        QVERIFY2(lines[2].startsWith(u("2,b.zmt,")), qPrintable(lines[2]));      // Qв 7.5
    }

    // A block that faults: its note ends at the quantity that faulted, and the fault is said
    // once, as the Done command says it.
    void aFaultingBlockGetsItsNoteAndTheFaultIsSaid() {
        w->setText(gb::GeneralField(0), "0");  // Pressure
        const QString out = dir.filePath(u("записка.pdf"));
        whenDialogOpens(saveAs(out));
        QVERIFY(w->panels().open(u(gb::note::NoteEntry)));
        QCOMPARE(faults.size(), 1);
        QVERIFY(QFile::exists(out));
        const QString text = QString::fromStdString(gb::test::CommandOutput(
            "pdftotext -enc UTF-8 '" + QFile::encodeName(out).toStdString() + "' - 2>&1"));
        QVERIFY(text.contains(u(gb::note::Stopped)));
        QVERIFY(text.contains(u(gb::note::NoCategory)));
    }
};

QTEST_MAIN(DocumentsTest)
#include "test_documents.moc"
