// "Расчётная записка…", "Реестр блоков папки…" and «Реквизиты документов» from the panels' menu,
// offscreen: each asks where to save with the file dialog, starting in the block's folder with a
// name made from the block's; a cancel writes nothing; an accepted name gets the document in its
// format; a note of data no file holds asks first and says so. The user's folders are the
// test's own, and the dialogs leave nothing in them.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "messages/Messages.h"
#include "model/ParamTable.h"
#include "model/ReportSettings.h"
#include "reports/NoteTexts.h"
#include "tests/reports/PdfText.h"
#include "tests/ui/WindowHarness.h"
#include "ui/PlantPanel.h"
#include "ui/RegisterPanel.h"
#include "ui/ReportSettingsPanel.h"

class ReportsTest : public QObject, private WindowHarness {
    Q_OBJECT

    QTemporaryDir dir;
    QTemporaryDir home;    // HOME and XDG_CONFIG_HOME
    QTemporaryDir caches;  // XDG_CACHE_HOME and XDG_DATA_HOME: what Qt and fonts may keep
    QString block;         // a block file of the test's own, open in the window
    QStringList titles;
    QString startFolder, startName;

    // What to do with the save dialog when it comes up: its title and where it starts are
    // recorded, then it is given to `answer`.
    void whenDialogOpens(const std::function<void(QFileDialog*)>& answer) {
        whenFileDialogOpens(this, [this, answer](QFileDialog* dialog) {
            titles << dialog->windowTitle();
            startFolder = dialog->directory().absolutePath();
            const QStringList chosen = dialog->selectedFiles();
            startName = chosen.isEmpty() ? QString() : QFileInfo(chosen.front()).fileName();
            answer(dialog);
        });
    }
    static std::function<void(QFileDialog*)> saveAs(const QString& path) { return typeName(path); }
    static std::function<void(QFileDialog*)> acceptFolder() {
        return [](QFileDialog* d) { static_cast<QDialog*>(d)->accept(); };
    }
    QStringList entries() const {
        return QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    }
    static QString pdfText(const QString& path) {
        return QString::fromStdString(gb::test::CommandOutput(
            "pdftotext -enc UTF-8 '" + QFile::encodeName(path).toStdString() + "' - 2>&1"));
    }
    static QString odtText(const QString& path) {
        return QString::fromStdString(
            gb::test::CommandOutput("odt2txt --encoding=UTF-8 --width=-1 '" +
                                    QFile::encodeName(path).toStdString() + "' 2>&1"));
    }
    // The remarks of a note's text: its last section up to the signatures, line by line.
    static QStringList remarks(const QString& text) {
        QString rest = text.mid(text.indexOf(u(gb::note::NotesHeading)));
        rest = rest.left(rest.indexOf(u(gb::note::Author)));
        QStringList lines;
        // odt2txt underlines a heading with "=".
        for (const QString& l : rest.split('\n', Qt::SkipEmptyParts))
            if (!l.trimmed().isEmpty() && !l.startsWith(QLatin1Char('='))) lines << l.trimmed();
        return lines;
    }
    // Writes the note of the window's block to `out`, answering the unsaved-data question (if
    // asked) with `answer`.
    void writeNote(const QString& out, gb::Answer answer = gb::Answer::Cancel) {
        answers << answer;
        whenDialogOpens(saveAs(out));
        QVERIFY(w->panels().open(u(gb::note::NoteEntry)));
    }

  private slots:
    void initTestCase() {
        QVERIFY(home.isValid() && caches.isValid());
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath("config")));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(caches.filePath("cache")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(caches.filePath("data")));
    }
    // Qt's file dialog keeps a history in QtProject.conf; the program keeps none: after every
    // dialog of these tests, the user's folders hold nothing.
    void cleanupTestCase() {
        QStringList found;
        QDirIterator it(home.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) found << it.next();
        QVERIFY2(found.isEmpty(), qPrintable(found.join(", ")));
    }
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

    // The heat capacities' captions keep the design's «кДж/кг*с»; the tip gives the real unit.
    void theHeatCapacitysUnitIsItsCaptionsTip() {
        auto* label = c<QLabel>(gb::GeneralParams[9].label);  // LiqHeatCapacity
        QVERIFY(label->text().contains(u("кДж/кг*с")));
        QCOMPARE(label->toolTip(), u("Единица измерения: кДж/(кг·К)"));
        QVERIFY(c<QLabel>(gb::GeneralParams[0].label)->toolTip().isEmpty());  // МПа, as captioned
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
        QSignalSpy written(w.get(), &Tgorbesil::registerWritten);
        whenDialogOpens([&](QFileDialog* d) {
            QCOMPARE(startFolder, QDir(dir.path()).absolutePath());
            acceptFolder()(d);
            whenDialogOpens(saveAs(out));
        });
        QVERIFY(w->panels().open(u(gb::note::RegisterEntry)));
        QCOMPARE(titles,
                 (QStringList{u(gb::note::FolderDialogTitle), u(gb::note::RegisterDialogTitle)}));
        QCOMPARE(startFolder, QDir(dir.path()).absolutePath());
        QCOMPARE(startName, u("Реестр блоков ") + QDir(dir.path()).dirName() + ".pdf");
        // The register is made off the window's thread, in its panel.
        QCOMPARE(w->openPanel(), w->registerPanel());
        QVERIFY(written.wait(20000));
        QVERIFY(!w->openPanel());
        QVERIFY2(reports.isEmpty(), qPrintable(reports.join("\n")));
        QFile f(out);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3);
        QVERIFY2(lines[1].startsWith(u("1,цех 1.zmt,")), qPrintable(lines[1]));  // Qв 9.0
        QVERIFY2(lines[2].startsWith(u("2,b.zmt,")), qPrintable(lines[2]));      // Qв 7.5
    }

    // The save dialog offers the register as a spreadsheet too: its results are numbers.
    void theRegisterAsASpreadsheet() {
        const QString out = dir.filePath(u("реестр.xlsx"));
        QSignalSpy written(w.get(), &Tgorbesil::registerWritten);
        whenDialogOpens([&](QFileDialog* d) {
            acceptFolder()(d);
            whenDialogOpens([&](QFileDialog* save) {
                QVERIFY(save->nameFilters().contains(u(gb::note::XlsxFilter)));
                saveAs(out)(save);
            });
        });
        QVERIFY(w->panels().open(u(gb::note::RegisterEntry)));
        QVERIFY(written.wait(20000));
        QVERIFY2(reports.isEmpty(), qPrintable(reports.join("\n")));
        QProcess unzip;
        unzip.start("unzip", {"-p", out, "xl/worksheets/sheet1.xml"});
        QVERIFY(unzip.waitForFinished(20000));
        const QString sheet = QString::fromUtf8(unzip.readAllStandardOutput());
        // Two blocks: their categories in column F are numbers, not shared texts.
        QVERIFY2(QRegularExpression(u("<c r=\"F2\"><v>[123]</v></c>")).match(sheet).hasMatch() &&
                     QRegularExpression(u("<c r=\"F3\"><v>[123]</v></c>")).match(sheet).hasMatch(),
                 qPrintable(sheet));
        QVERIFY(sheet.contains(u("state=\"frozen\"")));
    }

    // The register written from the list of the folder's blocks (F8, «Реестр…») goes through the
    // same save dialog and writer as F5's: the same file; filtered, it holds the rows shown.
    void theRegisterFromTheBlockList() {
        const QString viaF5 = dir.filePath("f5.csv"), viaList = dir.filePath("f8.csv"),
                      filtered = dir.filePath("f8b.csv");
        QSignalSpy written(w.get(), &Tgorbesil::registerWritten);
        whenDialogOpens([&](QFileDialog* d) {
            acceptFolder()(d);
            whenDialogOpens(saveAs(viaF5));
        });
        QVERIFY(w->panels().open(u(gb::note::RegisterEntry)));
        QVERIFY(written.wait(20000));
        QVERIFY(w->panels().open(QString::fromUtf8(gb::plant_text::MenuEntry)));
        gbui::PlantPanel* p = w->plantPanel();
        QTRY_VERIFY_WITH_TIMEOUT(p->registerButton()->isEnabled(), 20000);
        for (const QString& out : {viaList, filtered}) {
            if (out == filtered) QTest::keyClicks(p->filter(), "b.zmt");
            titles.clear();
            whenDialogOpens(saveAs(out));
            QTest::mouseClick(p->registerButton(), Qt::LeftButton);
            QCOMPARE(titles, QStringList{u(gb::note::RegisterDialogTitle)});
            QCOMPARE(startFolder, QDir(dir.path()).absolutePath());
        }
        QCOMPARE(written.size(), 3);
        QVERIFY2(reports.isEmpty(), qPrintable(reports.join("\n")));
        const auto read = [](const QString& path) {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
        };
        QVERIFY(!read(viaF5).isEmpty());
        QCOMPARE(read(viaList), read(viaF5));
        const QStringList lines = read(filtered).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[1].startsWith(u("1,b.zmt,")), qPrintable(lines[1]));
    }

    // The register lists the folder chosen, not the block's; a file larger than any block file
    // is set apart at once with its reason; a cancel writes nothing.
    void theRegisterOfAChosenFolderAndItsCancel() {
        const QString other = dir.filePath(u("другая"));
        QVERIFY(QDir().mkpath(other));
        for (int i = 0; i < 2000; ++i)
            QVERIFY(QFile::copy(block,
                                QStringLiteral("%1/%2.zmt").arg(other).arg(i, 4, 10, QChar('0'))));
        QFile big(other + "/big.zmt");
        QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(qint64(1) << 30));
        big.close();
        const QString out = dir.filePath(u("реестр.csv"));
        const auto chooseOther = [&](const QString& target) {
            whenDialogOpens([&, target](QFileDialog* d) {
                saveAs(other)(d);  // the folder typed, as a user would
                whenDialogOpens(saveAs(target));
            });
        };
        // Cancelled as soon as it runs: nothing is written.
        chooseOther(out);
        QVERIFY(w->panels().open(u(gb::note::RegisterEntry)));
        QVERIFY(w->registerPanel() && w->registerPanel()->running());
        QTest::mouseClick(w->registerPanel()->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!w->registerPanel()->running(), 20000);
        QVERIFY(!w->openPanel());
        QVERIFY(!QFile::exists(out));
        // Let run: the chosen folder is listed, and named in the document.
        QSignalSpy written(w.get(), &Tgorbesil::registerWritten);
        chooseOther(out);
        QVERIFY(w->panels().open(u(gb::note::RegisterEntry)));
        QVERIFY(written.wait(60000));
        QFile f(out);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
        QVERIFY2(lines.size() == 2002, qPrintable(lines.mid(2000).join('\n')));
        QVERIFY2(lines.last().startsWith(u(",big.zmt,,,,,,")), qPrintable(lines.last()));
        QVERIFY2(lines.last().contains(u("не прочитан")), qPrintable(lines.last()));
        QVERIFY(!lines.join('\n').contains(u("цех 1.zmt")));
    }

    // A note names the file it describes: data the file does not hold are asked about first.
    // Save: the block is saved, the note is the file's, with its time. On screen: the note
    // says in its heading that no file holds its data. Cancel: nothing is asked or written.
    void theUnsavedDataAreAskedAbout_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("save") << int(gb::Answer::Yes);
        QTest::newRow("screen") << int(gb::Answer::No);
        QTest::newRow("cancel") << int(gb::Answer::Cancel);
    }
    void theUnsavedDataAreAskedAbout() {
        QFETCH(int, answer);
        type(field(gb::GeneralField(2)), "2000");  // the heat of combustion, unsaved
        QVERIFY(w->model().Modified);
        const QString out = dir.filePath(u("записка.pdf"));
        if (answer == int(gb::Answer::Cancel)) {
            answers << gb::Answer::Cancel;
            QVERIFY(w->panels().open(u(gb::note::NoteEntry)));
            QVERIFY(titles.isEmpty());
        } else {
            writeNote(out, gb::Answer(answer));
        }
        QCOMPARE(questions.size(), 1);
        QVERIFY2(questions.front().contains(u("цех 1.zmt")), qPrintable(questions.front()));
        QCOMPARE(QFile::exists(out), answer != int(gb::Answer::Cancel));
        QCOMPARE(w->model().Modified, answer != int(gb::Answer::Yes));
        QFile saved(block);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll().contains("\r\n2000\r\n"), answer == int(gb::Answer::Yes));
        if (answer == int(gb::Answer::Cancel)) return;
        const QString text = pdfText(out).simplified();
        QCOMPARE(text.contains(u("исходные данные не сохранены в файл блока")),
                 answer == int(gb::Answer::No));
        QCOMPARE(text.contains(u(gb::note::FileTimeLabel)), answer == int(gb::Answer::Yes));
        QVERIFY(text.contains(u("q 2000 кДж/кг")));
    }

    // The window's note of a saved block and zmtcalc's of the same file have the same remarks:
    // a malformed number, a value outside its domain and an assumption of the reader.
    void theWindowsRemarksAreZmtcalcs() {
        QFile in(QStringLiteral(GB_TEST_DATA "/start.zmt"));
        QVERIFY(in.open(QIODevice::ReadOnly));
        QList<QByteArray> lines = in.readAll().split('\n');
        lines[5] = "15x00\r";                              // density, malformed
        lines[6] = "1.5\r";                                // flow coefficient above 1
        lines.erase(lines.begin() + 22, lines.end() - 2);  // no component group
        const QString file = dir.filePath(u("все замечания.zmt"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(lines.join('\n'));
        f.close();
        w->openBlockFile(file);
        reports.clear();
        warnings.clear();
        QVERIFY(!w->model().Modified);
        const QString windowNote = dir.filePath(u("окно.odt"));
        writeNote(windowNote);
        QVERIFY(questions.isEmpty());
        const QString batchNote = dir.filePath(u("zmtcalc.odt"));
        QProcess p;
        p.start(QStringLiteral(ZMTCALC_EXE), {"--note", batchNote, file});
        QVERIFY(p.waitForFinished(60000));
        const QStringList fromWindow = remarks(odtText(windowNote));
        QCOMPARE(fromWindow.size(), 4);  // the heading and three remarks
        QCOMPARE(fromWindow, remarks(odtText(batchNote)));
        QVERIFY2(fromWindow.join(' ').contains(u("в расчёте принято 15")),
                 qPrintable(fromWindow.join('\n')));
    }

    // A note is PDF or ODT: any other name is refused as zmtcalc refuses it, a name with "*" as
    // the file window refuses it, and the dialog stays open; an existing file keeps its bytes.
    void aNameOutsideTheNotesFormatsIsRefused() {
        QFile plant(dir.filePath(u("plant.csv")));
        QVERIFY(plant.open(QIODevice::WriteOnly));
        plant.write("number,file\n1,a.zmt\n");
        plant.close();
        bool stayed = true;
        whenDialogOpens([&](QFileDialog* d) {
            auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            for (const QString& typed : {u("plant.csv"), u("записка.txt"), u("з*.pdf")}) {
                name->setText(typed);
                static_cast<QDialog*>(d)->accept();
                stayed = stayed && d->isVisible() && d->result() != QDialog::Accepted;
            }
            d->reject();
        });
        QVERIFY(w->panels().open(u(gb::note::NoteEntry)));
        QVERIFY(stayed);
        QCOMPARE(reports.size(), 3);
        QVERIFY2(reports[0].contains(u("plant.csv")) && reports[0].contains(u(".pdf или .odt")),
                 qPrintable(reports[0]));
        QVERIFY2(reports[2].contains(QLatin1Char('*')), qPrintable(reports[2]));
        QVERIFY(plant.open(QIODevice::ReadOnly));
        QCOMPARE(plant.readAll(), QByteArray("number,file\n1,a.zmt\n"));
        QCOMPARE(entries(), (QStringList{"b.zmt", "plant.csv", u("цех 1.zmt")}));
    }

    // «Реквизиты документов» (F6) keeps the title and signature blocks in the user's settings
    // file when saved, and the next note has them.
    void theSettingsPanelFillsTheTitleBlock() {
        QTest::keyClick(w.get(), Qt::Key_F6);
        gbui::ReportSettingsPanel* panel = w->settingsPanel();
        QVERIFY(panel);
        QCOMPARE(w->openPanel(), panel);
        const QString file = home.filePath("config/gorbesil/documents.conf");
        QVERIFY(!QFile::exists(file));
        panel->field(gb::ReportKey::Organisation)->setText(u("ООО «Химзавод»"));
        panel->field(gb::ReportKey::CheckerName)->setText(u("Петров П. П."));
        QVERIFY(!QFile::exists(file));  // nothing is written until it is saved
        QTest::mouseClick(panel->saveButton(), Qt::LeftButton);
        QVERIFY(QFile::exists(file));
        QTest::keyClick(panel->field(gb::ReportKey::Object), Qt::Key_Escape);
        QVERIFY(!w->openPanel());
        const QString out = dir.filePath(u("записка.pdf"));
        writeNote(out);
        const QString text = pdfText(out).simplified();
        QVERIFY(text.contains(u("Организация: ООО «Химзавод»")));
        QVERIFY(text.contains(u("Петров П. П.")));
        QVERIFY(text.contains(u("Технологический блок: цех 1.zmt")));
        QVERIFY(QDir(home.filePath("config")).removeRecursively());
    }

    // A block that faults: its note ends at the quantity that faulted, and the fault is said
    // once, as the Done command says it.
    void aFaultingBlockGetsItsNoteAndTheFaultIsSaid() {
        w->setText(gb::GeneralField(0), "0");  // Pressure
        const QString out = dir.filePath(u("записка.pdf"));
        writeNote(out, gb::Answer::No);
        QCOMPARE(faults.size(), 1);
        QVERIFY(QFile::exists(out));
        const QString text = pdfText(out);
        QVERIFY(text.contains(u(gb::note::Stopped)));
        QVERIFY(text.contains(u(gb::note::NoCategory)));
    }
};

QTEST_MAIN(ReportsTest)
#include "test_reports.moc"
