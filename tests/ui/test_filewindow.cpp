// Widget tests of the file window, the file buttons and the quit panel. Each test runs in its
// own temporary folder, which is the process's current folder when the window is built; block
// files are written and read there through the real buttons and lists.
//
// GORBESIL_SHOTS=<folder> also saves pictures of the file window and the quit panel there.

#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QDropEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QUrl>
#include <cstdio>
#include <memory>

#include "WindowHarness.h"
#include "document/InfoTexts.h"
#include "model/ParamTable.h"
#include "text/Cp1251.h"
#include "text/FloatFault.h"
#include "ui/FileListing.h"
#include "ui/Unit1.h"

namespace {

QByteArray startFile() {
    QFile f(QStringLiteral(GB_TEST_DATA "/start.zmt"));
    if (!f.open(QIODevice::ReadOnly)) qFatal("no start.zmt");
    return f.readAll();
}

}  // namespace

class FileWindowTest : public QObject, protected WindowHarness {
    Q_OBJECT

  private:
    std::unique_ptr<QTemporaryDir> dir;
    QString startFolder;

    QString fileName() { return field(Field::FileName)->text(); }
    QString path(const QString& name) const { return dir->filePath(name); }
    QByteArray bytes(const QString& name) const {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void write(const QString& name, const QByteArray& data) {
        QFile f(path(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    QStringList listed() {
        QStringList names;
        const QAbstractItemModel* model = c<QListView>(Role::FileList)->model();
        for (int i = 0; i < model->rowCount(); ++i) names << model->index(i, 0).data().toString();
        return names;
    }
    // Clicks a listed file as a user would.
    void choose(const QString& name) {
        auto* list = c<QListView>(Role::FileList);
        const QModelIndexList found = list->model()->match(
            list->model()->index(0, 0), Qt::DisplayRole, name, -1, Qt::MatchExactly);
        QVERIFY2(found.size() == 1, qPrintable(name));
        list->scrollTo(found[0]);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(found[0]).center());
    }
    // Every entry of the test's folder, its subfolders and hidden files included.
    QStringList everything() const {
        QStringList all;
        QDirIterator it(dir->path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) all << it.next();
        all.sort();
        return all;
    }
    // Writes a file whose name is given in the file system's bytes.
    void writeRaw(const QByteArray& name, const QByteArray& data) {
        // QFile cannot name bytes that are not UTF-8: the C library can.
        const QByteArray full = QFile::encodeName(dir->path()) + '/' + name;
        FILE* out = std::fopen(full.constData(), "wb");
        QVERIFY(out);
        QCOMPARE(std::fwrite(data.constData(), 1, size_t(data.size()), out), size_t(data.size()));
        std::fclose(out);
    }
    QByteArray readRaw(const QByteArray& name) const {
        const QByteArray full = QFile::encodeName(dir->path()) + '/' + name;
        QByteArray data;
        if (FILE* in = std::fopen(full.constData(), "rb")) {
            char buf[4096];
            for (size_t n; (n = std::fread(buf, 1, sizeof buf, in)) > 0;)
                data.append(buf, qsizetype(n));
            std::fclose(in);
        }
        return data;
    }
    // A double click as the system delivers it: press, release, press, double click, release.
    static void doubleClick(QWidget* target, QPoint at) {
        QTest::mouseClick(target, Qt::LeftButton, {}, at);
        QTest::mousePress(target, Qt::LeftButton, {}, at);
        QTest::mouseDClick(target, Qt::LeftButton, {}, at);
        QTest::mouseRelease(target, Qt::LeftButton, {}, at);
    }
    // "Новое имя", a typed name, "Принять".
    void saveAs(const QString& name) {
        click(Role::SaveAs);
        type(c<QLineEdit>(Role::NameEdit), name);
        click(Role::Accept);
    }
    // "Восстановить", a file chosen in the list, "Принять".
    void restore(const QString& name) {
        click(Role::Load);
        choose(name);
        click(Role::Accept);
    }
    void shot(const QString& name) {
        const QByteArray folder = qgetenv("GORBESIL_SHOTS");
        if (!folder.isEmpty()) w->grab().save(QDir(QString::fromLocal8Bit(folder)).filePath(name));
    }
    void verifyMainView() {
        QVERIFY(!c(Role::FileWindow)->isVisible());
        QVERIFY(!c(Role::Banner)->isVisible());
        QVERIFY(!c(Role::Progress)->isVisible());
        QVERIFY(c(Role::Notebook)->isVisible());
        QCOMPARE(w->defaultButton(), c<QPushButton>(Role::Done));
    }
    // The file window up, titled for saving ("Сохранение") or restoring ("Восстановление"), with
    // the banner beside it in place of the notebook.
    void verifyFileWindowOpen(const QString& title) {
        QVERIFY(c(Role::FileWindow)->isVisible());
        QCOMPARE(c<QGroupBox>(Role::FileWindow)->title(), title);
        QVERIFY(c(Role::Banner)->isVisible());
        QVERIFY(!c(Role::Notebook)->isVisible());
        QVERIFY(!c(Role::Progress)->isVisible());
    }
    // Hands the window over to Qt: it is deleted when a close goes through.
    QPointer<Tgorbesil> deleteOnClose() {
        w->setAttribute(Qt::WA_DeleteOnClose);
        return QPointer<Tgorbesil>(w.release());
    }
    static bool closedAndDeleted(const QPointer<Tgorbesil>& p) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return p.isNull();
    }

  private slots:
    void initTestCase() { startFolder = QDir::currentPath(); }
    void cleanupTestCase() { QDir::setCurrent(startFolder); }

    void init() {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        QVERIFY(QDir::setCurrent(dir->path()));
        QVERIFY(startWindow());
    }

    void cleanup() {
        stopWindow();
        // Names that are not UTF-8 are beyond QDir, and so beyond QTemporaryDir's removal.
        for (const std::string& name : gb::FolderEntryNames(dir->path()))
            if (!gb::IsUtf8(name))
                QVERIFY(
                    ::unlink((QFile::encodeName(dir->path()) + '/' + name.c_str()).constData()) ==
                    0);
        QDir::setCurrent(startFolder);
        dir.reset();
        QVERIFY2(unexpectedDialogs.isEmpty(), qPrintable(unexpectedDialogs.join(", ")));
    }

    // A first save under a typed name writes the start state and binds the document; Enter in
    // the name field presses "Принять" like a click.
    void saveUnderNewName_data() {
        QTest::addColumn<bool>("enter");
        QTest::newRow("click") << false;
        QTest::newRow("enter") << true;
    }
    void saveUnderNewName() {
        QFETCH(bool, enter);
        click(Role::SaveAs);
        verifyFileWindowOpen(u("Сохранение"));
        QCOMPARE(c(Role::FileWindow)->geometry(), QRect(32, 56, 448, 336));
        QCOMPARE(c(Role::Banner)->geometry(), QRect(0, 416, 785, 121));
        QCOMPARE(w->defaultButton(), c<QPushButton>(Role::Accept));
        QCOMPARE(c<QLineEdit>(Role::NameEdit)->text(), QString());
        QVERIFY(!c<QLineEdit>(Role::NameEdit)->isReadOnly());
        QVERIFY(!c(Role::Accept)->isVisible());
        QCOMPARE(fileName(), u("*.zmt"));
        QCOMPARE(c<QLabel>(Role::FolderCaption)->text(), QDir(dir->path()).canonicalPath());
        shot("file-window-save.png");

        QTest::keyClicks(c(Role::NameEdit), "block");
        QCOMPARE(fileName(), u("block.zmt"));
        QVERIFY(c(Role::Accept)->isVisible());
        shot("file-window-named.png");
        if (enter)
            QTest::keyClick(c(Role::NameEdit), Qt::Key_Return);
        else
            click(Role::Accept);
        QCOMPARE(bytes("block.zmt"), startFile());
        QCOMPARE(bytes("block.zmt").size(), 173);
        verifyMainView();
        QCOMPARE(fileName(), u("block.zmt"));
        QVERIFY(!w->model().Modified);
        QVERIFY(w->model().FileBound);
        QVERIFY(!c(Role::Save)->isVisible());  // a first save leaves "Сохранить" hidden
        QVERIFY(reports.isEmpty() && warnings.isEmpty() && faults.isEmpty());
    }

    // A block saved with changes and a second component comes back after "Новый".
    void restoreReadsBack() {
        type(field(gb::GeneralField(1)), "51");
        click(Role::Next);
        type(field(gb::ComponentField(0)), "33");
        click(Role::Done);
        const QString result = info();
        saveAs("two");
        write("a.b.zmt", startFile());
        write("other.dat", "x");
        QVERIFY(QDir(dir->path()).mkdir("sub.zmt"));
        click(Role::NewDocument);
        QCOMPARE(field(gb::GeneralField(1))->text(), u("50"));
        QCOMPARE(w->model().UzelCount, 1);

        click(Role::Load);
        verifyFileWindowOpen(u("Восстановление"));
        QVERIFY(c<QLineEdit>(Role::NameEdit)->isReadOnly());
        QCOMPARE(listed(), (QStringList{"a.b.zmt", "two.zmt"}));
        shot("file-window-restore.png");
        choose("a.b.zmt");
        QCOMPARE(c<QLineEdit>(Role::NameEdit)->text(), u("a.b"));
        QCOMPARE(fileName(), u("a.b.zmt"));
        choose("two.zmt");
        QCOMPARE(c<QLineEdit>(Role::NameEdit)->text(), u("two"));
        QCOMPARE(fileName(), u("two.zmt"));
        click(Role::Accept);
        verifyMainView();
        QVERIFY(!c<QLineEdit>(Role::NameEdit)->isReadOnly());
        QCOMPARE(field(gb::GeneralField(1))->text(), u("51"));
        QCOMPARE(w->model().UzelCount, 2);
        QCOMPARE(c<QLabel>(Role::ComponentCount)->text(), u("2"));
        QCOMPARE(field(Field::ComponentNumber)->text(), u("1"));
        QCOMPARE(w->model().UzelTable[2].Heat, 33.0);
        QCOMPARE(info(), result);
        QVERIFY(!w->model().Modified);
        QVERIFY(w->model().FileBound);
        QVERIFY(reports.isEmpty() && warnings.isEmpty());
    }

    // A block file named on the command line (as the desktop entry passes it) is restored like
    // an accepted choice: its folder becomes the current one and the document is bound to it.
    void openGivenBlockFile() {
        QVERIFY(QDir(dir->path()).mkdir("plant"));
        write("plant/given.zmt", startFile());
        type(field(gb::GeneralField(1)), "99");
        answers << gb::Answer::No;  // the edit may go
        w->openBlockFile(dir->path() + "/plant/given.zmt");
        QCOMPARE(questions.size(), 1);
        QCOMPARE(field(gb::GeneralField(1))->text(), u("50"));
        QCOMPARE(fileName(), u("given.zmt"));
        QCOMPARE(QDir::current().canonicalPath(), QDir(dir->path() + "/plant").canonicalPath());
        QVERIFY(!w->model().Modified);
        QVERIFY(w->model().FileBound);
        QVERIFY(reports.isEmpty());

        // Refused files change nothing, not even the folder the document's file lies in.
        const QString plant = QDir::current().canonicalPath();
        write("other.zmt", "not a block\r\n");
        w->openBlockFile(dir->path() + "/other.zmt");
        w->openBlockFile(dir->path() + "/plant/missing.zmt");
        w->openBlockFile(dir->path() + "/nowhere/missing.zmt");
        QCOMPARE(reports.size(), 3);
        QCOMPARE(fileName(), u("given.zmt"));
        QCOMPARE(QDir::current().canonicalPath(), plant);
        QVERIFY(w->model().FileBound);
        QVERIFY(!w->model().Modified);

        // Wherever the file window has been since, "Сохранить" writes the file that was opened.
        type(field(gb::GeneralField(1)), "51");
        answers << gb::Answer::No;  // the restore may drop the edit
        click(Role::Load);
        QVERIFY(w->setDirectory(dir->path()));
        choose("other.zmt");
        click(Role::Accept);
        QCOMPARE(reports.size(), 4);
        QCOMPARE(fileName(), u("given.zmt"));
        click(Role::Save);
        QVERIFY(bytes("plant/given.zmt").contains("\r\n51\r\n"));
        QCOMPARE(bytes("other.zmt"), QByteArray("not a block\r\n"));
        QVERIFY(!QFile::exists(path("given.zmt")));
        QVERIFY(!w->model().Modified);
        QCOMPARE(reports.size(), 4);
        QCOMPARE(questions.size(), 2);
    }

    void cancelLeavesNoFileName() {
        saveAs("block");
        click(Role::SaveAs);
        type(c<QLineEdit>(Role::NameEdit), "other");
        click(Role::Cancel);
        verifyMainView();
        QCOMPARE(fileName(), u("*.zmt"));
        QCOMPARE(c<QLineEdit>(Role::NameEdit)->text(), u("other"));
        QVERIFY(w->model().FileBound);
        QVERIFY(!w->model().Modified);
        QVERIFY(!QFile::exists(path("other.zmt")));
        QVERIFY(w->isVisible());
    }

    // The extension sets the mask; several patterns are joined by ";". Every new mask leaves
    // the list without a choice and so takes a typed name away.
    void extensionSetsMaskAndEmptiesName() {
        write("a.zmt", startFile());
        write("b.dat", "x");
        write("c.DAT", "x");
        click(Role::SaveAs);
        QCOMPARE(listed(), QStringList{"a.zmt"});
        type(c<QLineEdit>(Role::NameEdit), "typed");
        type(c<QLineEdit>(Role::ExtEdit), "dat");
        QCOMPARE(c<QLineEdit>(Role::MaskEdit)->text(), u("*.dat"));
        QCOMPARE(listed(), (QStringList{"b.dat", "c.DAT"}));
        QCOMPARE(c<QLineEdit>(Role::NameEdit)->text(), u("*"));
        QCOMPARE(fileName(), u("*.dat"));
        QVERIFY(!c(Role::Accept)->isVisible());
        type(c<QLineEdit>(Role::ExtEdit), "zmt;*.dat");
        QCOMPARE(listed(), (QStringList{"a.zmt", "b.dat", "c.DAT"}));
        QVERIFY(!c(Role::Accept)->isVisible());
        choose("b.dat");
        QCOMPARE(c<QLineEdit>(Role::NameEdit)->text(), u("b"));
        QVERIFY(c(Role::Accept)->isVisible());
        click(Role::Cancel);
    }

    // Only a name that is exactly "*" (what the mask leaves) or none hides "Принять"; any other
    // gets an answer when pressed.
    void acceptNeedsAName_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("star") << "*" << false << "*.zmt" << false;
        QTest::newRow("star and more") << "*b" << true << "*b.zmt" << false;
        QTest::newRow("emptied") << "" << false << "*.zmt" << false;
        QTest::newRow("name") << "b" << true << "b.zmt" << true;
        QTest::newRow("name with point") << "b.dat" << true << "b.dat.zmt" << true;
    }
    void acceptNeedsAName() {
        QFETCH(QString, typed);
        QFETCH(bool, shown);
        QFETCH(QString, file);
        QFETCH(bool, accepted);
        click(Role::SaveAs);
        type(c<QLineEdit>(Role::NameEdit), "x");
        type(c<QLineEdit>(Role::NameEdit), typed);
        QCOMPARE(c(Role::Accept)->isVisible(), shown);
        QCOMPARE(fileName(), file);
        QTest::keyClick(c(Role::NameEdit), Qt::Key_Return);  // presses only a visible "Принять"
        QCOMPARE(c(Role::FileWindow)->isVisible(), !accepted);
        QCOMPARE(reports.size(), shown && !accepted ? 1 : 0);
        QCOMPARE(QFile::exists(path(file)), accepted);
    }

    // A typed name is a file's name in the folder shown. A hidden or empty name is refused with
    // a word and nothing written; a name with a folder moves the file window there first, so
    // the user sees where the file will go, and a second "Принять" writes it.
    void typedNamesStayInTheFolderShown_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("movesTo");  // "" when refused
        QTest::newRow("slash") << "/"
                               << "";
        QTest::newRow("folder only") << "sub/"
                                     << "";
        QTest::newRow("blanks") << "   "
                                << "";
        QTest::newRow("hidden") << ".x"
                                << "";
        QTest::newRow("hidden in a folder") << "../.x"
                                            << "";
        QTest::newRow("no such folder") << "nowhere/x"
                                        << "";
        QTest::newRow("a file, not a folder") << "plain/x"
                                              << "";
        QTest::newRow("parent") << "../esc"
                                << ".";
        QTest::newRow("absolute") << "@/other/abs"
                                  << "other";
    }
    void typedNamesStayInTheFolderShown() {
        QFETCH(QString, typed);
        QFETCH(QString, movesTo);
        QVERIFY(QDir(dir->path()).mkdir("sub"));
        QVERIFY(QDir(dir->path()).mkdir("other"));
        write("sub/plain", "not a folder");
        QVERIFY(w->setDirectory(path("sub")));
        typed.replace('@', dir->path());
        const QStringList before = everything();
        click(Role::SaveAs);
        type(c<QLineEdit>(Role::NameEdit), typed);
        QVERIFY(c(Role::Accept)->isVisible());
        click(Role::Accept);
        // Nothing is written and the file window stays open, in the folder shown or the one
        // the name led to.
        QCOMPARE(everything(), before);
        QVERIFY(c(Role::FileWindow)->isVisible());
        QVERIFY(!w->model().FileBound);
        if (movesTo.isEmpty()) {
            QCOMPARE(reports.size(), 1);
            QVERIFY2(reports[0].contains(u("не принято")) || reports[0].contains(u("недоступна")),
                     qPrintable(reports[0]));
            QCOMPARE(w->directory(), QDir(path("sub")).canonicalPath());
            click(Role::Cancel);
            return;
        }
        QVERIFY2(reports.isEmpty(), qPrintable(reports.join('\n')));
        const QString folder = QDir(path(movesTo)).canonicalPath();
        QCOMPARE(w->directory(), folder);
        const QString name = typed.section('/', -1);
        QCOMPARE(c<QLineEdit>(Role::NameEdit)->text(), name);
        QCOMPARE(fileName(), name + ".zmt");
        click(Role::Accept);
        QVERIFY(!c(Role::FileWindow)->isVisible());
        QVERIFY(QFile::exists(folder + '/' + name + ".zmt"));
        QCOMPARE(everything().size(), before.size() + 1);
        QCOMPARE(fileName(), name + ".zmt");
        QVERIFY(w->model().FileBound);
    }

    // Block files from older machines have names in Windows-1251 bytes: shown so in the list,
    // the name field, the file-name field and messages, and opened and saved under their own
    // bytes.
    void windows1251Names() {
        const QByteArray block = "\xC1\xEB\xEE\xEA.zmt";           // Блок.zmt
        const QByteArray broken = "\xCF\xEB\xEE\xF5\xEE\xE9.zmt";  // Плохой.zmt
        writeRaw(block, startFile());
        writeRaw(broken, "not a block\r\n");
        click(Role::Load);
        QCOMPARE(listed(), (QStringList{u("Блок.zmt"), u("Плохой.zmt")}));
        choose(u("Блок.zmt"));
        QCOMPARE(c<QLineEdit>(Role::NameEdit)->text(), u("Блок"));
        click(Role::Accept);
        QVERIFY2(reports.isEmpty(), qPrintable(reports.join('\n')));
        QCOMPARE(fileName(), u("Блок.zmt"));
        QVERIFY(w->model().FileBound);

        type(field(gb::GeneralField(1)), "51");
        click(Role::Save);
        QVERIFY(readRaw(block).contains("\r\n51\r\n"));
        // Saved under its name typed again: the same file, not a UTF-8 twin beside it.
        type(field(gb::GeneralField(1)), "52");
        click(Role::SaveAs);
        c<QLineEdit>(Role::NameEdit)->setText(u("блок"));
        click(Role::Accept);
        QVERIFY(readRaw(block).contains("\r\n52\r\n"));
        QCOMPARE(gb::FolderEntryNames(dir->path()).size(), 2u + 2u);  // with "." and ".."

        answers << gb::Answer::No;
        click(Role::Load);
        choose(u("Плохой.zmt"));
        click(Role::Accept);
        QCOMPARE(reports.size(), 1);
        QVERIFY2(reports[0].contains(u("Плохой.zmt")), qPrintable(reports[0]));
        QCOMPARE(fileName(), u("Блок.zmt"));
    }

    // A block file dropped anywhere on the window, a field included, opens as a given file
    // does, after the question about unsaved edits.
    void droppedFileOpens() {
        QVERIFY(QDir(dir->path()).mkdir("plant"));
        write("plant/dropped.zmt", startFile());
        QLineEdit* target = field(gb::GeneralField(3));
        const QString before = target->text();
        type(field(gb::GeneralField(1)), "99");
        const auto drop = [&](const QList<QUrl>& urls) {
            QMimeData data;
            data.setUrls(urls);
            data.setText(urls.isEmpty() ? QString() : urls[0].toLocalFile());
            const QPoint at = target->mapTo(w.get(), target->rect().center());
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(target, &enter);
            QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(target, &dropped);
            return enter.isAccepted() && dropped.isAccepted();
        };
        // Several files, or a remote one, are not taken.
        const QUrl file = QUrl::fromLocalFile(path("plant/dropped.zmt"));
        QVERIFY(!drop({file, file}));
        QVERIFY(!drop({QUrl("https://example.com/a.zmt")}));

        answers << gb::Answer::Cancel;
        QVERIFY(drop({file}));
        QTRY_COMPARE(questions.size(), 1);
        QCOMPARE(field(gb::GeneralField(1))->text(), u("99"));

        answers << gb::Answer::No;
        QVERIFY(drop({file}));
        QTRY_COMPARE(fileName(), u("dropped.zmt"));
        QCOMPARE(questions.size(), 2);
        QCOMPARE(field(gb::GeneralField(1))->text(), u("50"));
        QCOMPARE(target->text(), before);  // the path never went into the field
        QCOMPARE(w->directory(), QDir(path("plant")).canonicalPath());
        QVERIFY(w->model().FileBound);
        QVERIFY(reports.isEmpty());

        // While the file window is open, a drop is not taken.
        click(Role::Load);
        QVERIFY(!drop({file}));
        click(Role::Cancel);
    }

    // A restore into a bound document that changes a field: saved, yet "Сохранить" is shown.
    void restoreIntoBoundDocumentShowsSave() {
        QByteArray other = startFile();
        other.replace("\r\n50\r\n", "\r\n60\r\n");
        write("other.zmt", other);
        saveAs("block");
        type(field(gb::GeneralField(1)), "55");
        QVERIFY(c(Role::Save)->isVisible());
        QCOMPARE(c(Role::Save)->geometry(), QRect(176, 416, 89, 33));
        click(Role::Save);  // "Сохранить" rewrites the bound file without a question
        QVERIFY(!c(Role::FileWindow)->isVisible());
        QVERIFY(bytes("block.zmt").contains("\r\n55\r\n"));
        QVERIFY(!c(Role::Save)->isVisible());
        QCOMPARE(c(Role::Load)->geometry(), QRect(176, 416, 89, 57));
        QVERIFY(!w->model().Modified);

        restore("other.zmt");
        QCOMPARE(field(gb::GeneralField(1))->text(), u("60"));
        QVERIFY(c(Role::Save)->isVisible());
        shot("save-button-shown.png");
        QVERIFY(!w->model().Modified);
        QVERIFY(w->model().FileBound);
        QCOMPARE(fileName(), u("other.zmt"));
    }

    // A block whose calculation faults is saved whole and restored whole: bound to its file,
    // unmodified, the fault shown once as the calculation's, and no other block's result left
    // in the information field.
    void restoreFileWhoseCalculationFaults() {
        type(field(gb::GeneralField(0)), "0");  // the pressure: the calculation divides by zero
        saveAs("faulty");
        QCOMPARE(faults.size(), 1);
        QVERIFY(bytes("faulty.zmt").startsWith("ZMT\r\n0\r\n"));
        QVERIFY(!w->model().Modified);
        click(Role::NewDocument);
        const QString otherResult = info();
        QVERIFY(!otherResult.isEmpty());
        faults.clear();
        questions.clear();

        restore("faulty.zmt");
        QCOMPARE(faults, QStringList{u(gb::FaultText(gb::FaultKind::DivByZero))});
        QVERIFY2(reports.isEmpty(), qPrintable(reports.join('\n')));
        QCOMPARE(field(gb::GeneralField(0))->text(), u("0"));
        QCOMPARE(fileName(), u("faulty.zmt"));
        QVERIFY(w->model().FileBound);
        QVERIFY(!w->model().Modified);
        QVERIFY(info() != otherResult);
        QCOMPARE(info(), Tgorbesil::fromCp1251(gb::NoResultText()));

        // Its next save goes to its file, without the file window or a question.
        type(field(gb::GeneralField(1)), "55");
        click(Role::Save);
        QVERIFY(!c(Role::FileWindow)->isVisible());
        QVERIFY(questions.isEmpty());
        QVERIFY(bytes("faulty.zmt").contains("\r\n55\r\n"));
        QVERIFY(!w->model().Modified);
    }

    // A 1 GiB file without a line break (sparse) is refused from its first bytes, and a block
    // with a line longer than any field is read up to it.
    void largeFileIsRefused() {
        saveAs("block");
        const QByteArray shown = field(gb::GeneralField(1))->text().toUtf8();
        for (const QByteArray& head : {QByteArray(), QByteArray("ZMT\r\n2.1\r\n")}) {
            reports.clear();
            write("large.zmt", head);
            QVERIFY(QFile::resize(path("large.zmt"), qint64(1) << 30));
            w->openBlockFile(path("large.zmt"));
            QCOMPARE(reports.size(), 1);
            QVERIFY2(reports[0].contains(head.isEmpty() ? u("не является файлом блока")
                                                        : u("строка 3: длиннее 32767 знаков")),
                     qPrintable(reports[0]));
            // The refused file leaves the document bound to its own; the cut one unbinds it.
            QCOMPARE(fileName(), head.isEmpty() ? u("block.zmt") : u("*.zmt"));
        }
        QVERIFY(w->model().Modified);
        QCOMPARE(field(gb::GeneralField(1))->text().toUtf8(), shown);
    }

    // "Новое имя" with the document's own name, after another program replaced the file, asks
    // as "Сохранить" does; "Нет" leaves the other program's file.
    void saveUnderOwnNameAsksWhenTheFileChanged() {
        saveAs("block");
        QVERIFY(questions.isEmpty());
        write("block.zmt", "theirs\r\n");
        type(field(gb::GeneralField(1)), "55");
        answers << gb::Answer::No;
        saveAs("block");
        QCOMPARE(questions.size(), 1);
        QVERIFY(questions[0].contains(u("изменён другой программой")));
        QCOMPARE(bytes("block.zmt"), QByteArray("theirs\r\n"));
        QVERIFY(w->model().Modified);
        QCOMPARE(fileName(), u("block.zmt"));

        answers << gb::Answer::Yes;
        saveAs("block");
        QCOMPARE(questions.size(), 2);
        QVERIFY(bytes("block.zmt").contains("\r\n55\r\n"));
        QVERIFY(!w->model().Modified);
        QVERIFY(reports.isEmpty() && faults.isEmpty());
    }

    // The grow and shrink of the file window: progress and bounds of the first and last frames.
    void animations() {
        QList<QRect> frames;
        QList<int> progress;
        // The progress bar is read while the box moves, so a receiver records each step.
        QObject::connect(w.get(), &Tgorbesil::animationStepped,
                         [&](QWidget* moved, const QRect& r) {
                             if (moved->objectName() != DesignName(Role::FileWindow)) return;
                             frames << r;
                             progress << c<QProgressBar>(Role::Progress)->value();
                             QVERIFY(c(Role::Progress)->isVisible());
                             QCOMPARE(c(Role::Progress)->geometry(), QRect(0, 0, 209, 17));
                         });
        click(Role::Load);
        QCOMPARE(frames.size(), 75);
        QCOMPARE(progress.mid(0, 6), (QList<int>{1, 2, 4, 5, 6, 8}));
        QCOMPARE(progress.mid(73), (QList<int>{98, 100}));
        QCOMPARE(frames.first(), QRect(180, 204, 152, 40));
        QCOMPARE(frames.last(), QRect(32, 56, 448, 336));
        for (const QRect& r : frames) QCOMPARE(r.center(), QRect(180, 204, 152, 40).center());
        QVERIFY(!c(Role::Progress)->isVisible());

        frames.clear();
        progress.clear();
        click(Role::Cancel);
        QCOMPARE(frames.size(), 75);
        QCOMPARE(progress.mid(0, 3), (QList<int>{100, 98, 97}));
        QCOMPARE(progress.mid(73), (QList<int>{2, 1}));
        QCOMPARE(frames.first(), QRect(32, 56, 448, 336));
        QCOMPARE(frames.last(), QRect(180, 204, 152, 40));
        verifyMainView();
    }

    // The folder list shows the path as a tree and opens folders, which become the current
    // folder; the file list and the caption follow.
    void folderList() {
        const QString root = QDir(dir->path()).canonicalPath();
        QVERIFY(QDir(root).mkpath("sub"));
        write("sub/in.zmt", startFile());
        write("top.zmt", startFile());
        click(Role::Load);
        auto* tree = c<QTreeView>(Role::DirList);
        auto* model = static_cast<QStandardItemModel*>(tree->model());
        QCOMPARE(model->item(0)->text(), u("/"));
        QCOMPARE(tree->currentIndex().data().toString(), QFileInfo(root).fileName());
        const QModelIndex sub = model->index(0, 0, tree->currentIndex());
        QCOMPARE(sub.data().toString(), u("sub"));
        QCOMPARE(listed(), QStringList{"top.zmt"});
        QVERIFY(c<QComboBox>(Role::Drives)->findText("/") >= 0);
        QVERIFY(!c<QComboBox>(Role::Drives)->currentText().isEmpty());

        tree->setCurrentIndex(sub);
        tree->scrollTo(sub);
        doubleClick(tree->viewport(), tree->visualRect(sub).center());
        QCOMPARE(QDir::currentPath(), root + "/sub");
        QCOMPARE(w->directory(), root + "/sub");
        QCOMPARE(c<QLabel>(Role::FolderCaption)->text(), root + "/sub");
        QCOMPARE(listed(), QStringList{"in.zmt"});
        QCOMPARE(c<QLineEdit>(Role::NameEdit)->text(), u("*"));
        QCOMPARE(tree->currentIndex().data().toString(), u("sub"));

        // Enter on the parent opens it; it does not press "Принять".
        tree->setFocus();
        tree->setCurrentIndex(tree->currentIndex().parent());
        QTest::keyClick(tree, Qt::Key_Return);
        QCOMPARE(QDir::currentPath(), root);
        QVERIFY(c(Role::FileWindow)->isVisible());

        // A folder too deep for the caption keeps its root and last folders.
        const QString deep = root + "/" + QString(40, 'a') + "/" + QString(40, 'b') + "/last";
        QVERIFY(QDir().mkpath(deep));
        QVERIFY(w->setDirectory(deep));
        const QString caption = c<QLabel>(Role::FolderCaption)->text();
        QVERIFY2(caption.startsWith(u("/…/")) && caption.endsWith("/last"), qPrintable(caption));
        QVERIFY(c(Role::FolderCaption)->width() <= tree->width());
        QVERIFY(!w->setDirectory(root + "/missing"));
        QCOMPARE(w->directory(), QDir(deep).canonicalPath());

        // A save goes into the folder opened last.
        w->setDirectory(root + "/sub");
        click(Role::Cancel);
        saveAs("here");
        QVERIFY(QFile::exists(root + "/sub/here.zmt"));
    }

    // ---- the quit panel ----

    void quitPanelWaysOut_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("ends");
        QTest::addColumn<QByteArray>("written");  // what block.zmt holds afterwards
        QTest::newRow("save") << DesignName(Role::QuitSave) << true << QByteArray("\r\n51\r\n");
        QTest::newRow("without saving")
            << DesignName(Role::QuitWithoutSaving) << true << QByteArray("\r\n50\r\n");
        QTest::newRow("back") << DesignName(Role::QuitCancel) << false << QByteArray("\r\n50\r\n");
    }
    void quitPanelWaysOut() {
        QFETCH(QString, button);
        QFETCH(bool, ends);
        QFETCH(QByteArray, written);
        saveAs("block");
        type(field(gb::GeneralField(1)), "51");
        click(Role::Quit);
        QVERIFY(c(Role::QuitPanel)->isVisible());
        QCOMPARE(c(Role::QuitPanel)->geometry(), QRect(0, 416, 785, 121));
        QCOMPARE(w->defaultButton(), c<QPushButton>(Role::QuitSave));
        shot("quit-panel.png");
        const QPointer<Tgorbesil> window = deleteOnClose();
        QTest::mouseClick(window->control<QPushButton>(button), Qt::LeftButton);
        QCOMPARE(closedAndDeleted(window), ends);
        QVERIFY(bytes("block.zmt").contains(written));
        if (!ends) {
            w.reset(window.data());
            QVERIFY(!c(Role::QuitPanel)->isVisible());
            verifyMainView();
            QVERIFY(w->model().Modified);
        }
        QVERIFY(reports.isEmpty());
    }

    // Saving on exit without a file name goes through the file window: an accepted name ends
    // the program, a cancel returns to it with the edits (the user had asked to save them).
    void saveOnExitWithoutName_data() {
        QTest::addColumn<bool>("accept");
        QTest::newRow("accept") << true;
        QTest::newRow("cancel") << false;
    }
    void saveOnExitWithoutName() {
        QFETCH(bool, accept);
        type(field(gb::GeneralField(1)), "51");
        click(Role::Quit);
        click(Role::QuitSave);
        verifyFileWindowOpen(u("Сохранение"));
        QVERIFY(w->model().QuitPending);
        type(c<QLineEdit>(Role::NameEdit), "exit");
        const QPointer<Tgorbesil> window = deleteOnClose();
        QTest::mouseClick(window->control<QPushButton>(accept ? DesignName(Role::Accept)
                                                              : DesignName(Role::Cancel)),
                          Qt::LeftButton);
        QCOMPARE(closedAndDeleted(window), accept);
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files),
                 accept ? QStringList{"exit.zmt"} : QStringList{});
        if (accept) {
            QVERIFY(bytes("exit.zmt").contains("\r\n51\r\n"));
            return;
        }
        w.reset(window.data());
        QVERIFY(w->isVisible());
        QVERIFY(!c(Role::QuitPanel)->isVisible());
        verifyMainView();
        QVERIFY(w->model().Modified);
        QVERIFY(!w->model().QuitPending);
        QCOMPARE(field(gb::GeneralField(1))->text(), u("51"));
        QCOMPARE(fileName(), u("*.zmt"));
    }

    // ---- mends ----

    // A save that cannot write says so once, naming the file, and changes no flag: the document
    // stays bound to the file it had.
    void failedSaveUnderNewName_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("target");
        QTest::newRow("folder in the way") << "taken"
                                           << "taken.zmt";
    }
    void failedSaveUnderNewName() {
        QFETCH(QString, typed);
        QFETCH(QString, target);
        QVERIFY(QDir(dir->path()).mkdir("taken.zmt"));
        write("plain", "not a folder");
        saveAs("old");
        type(field(gb::GeneralField(1)), "51");
        QVERIFY(c(Role::Save)->isVisible());
        saveAs(typed);
        QCOMPARE(reports.size(), 1);
        QVERIFY2(reports[0].contains(target), qPrintable(reports[0]));
        QVERIFY(faults.isEmpty());
        verifyMainView();
        QVERIFY(w->model().Modified);
        QVERIFY(w->model().FileBound);
        QCOMPARE(fileName(), u("old.zmt"));
        QVERIFY(c(Role::Save)->isVisible());
        QCOMPARE(bytes("old.zmt"), startFile());
        // "Сохранить" still writes the file the document is bound to.
        click(Role::Save);
        QVERIFY(bytes("old.zmt").contains("\r\n51\r\n"));
        QVERIFY(!w->model().Modified);
        QCOMPARE(reports.size(), 1);
    }

    void failedSaveButtonChangesNoFlag() {
        saveAs("old");
        type(field(gb::GeneralField(1)), "51");
        QVERIFY(QFile::remove(path("old.zmt")));
        QVERIFY(QDir(dir->path()).mkdir("old.zmt"));
        answers << gb::Answer::Yes;  // the file is gone: write it again
        click(Role::Save);
        QCOMPARE(questions.size(), 1);
        QCOMPARE(reports.size(), 1);
        QVERIFY(reports[0].contains("old.zmt"));
        QVERIFY(w->model().Modified);
        QVERIFY(w->model().FileBound);
        QVERIFY(c(Role::Save)->isVisible());
        QCOMPARE(fileName(), u("old.zmt"));
    }

    // A save on exit that fails returns to the program with the edits, whether the file window
    // asked for the name or the document had one.
    void failedSaveOnExitReturnsToProgram_data() {
        QTest::addColumn<bool>("named");
        QTest::newRow("through the file window") << false;
        QTest::newRow("under the document's name") << true;
    }
    void failedSaveOnExitReturnsToProgram() {
        QFETCH(bool, named);
        if (named) {
            saveAs("taken");
            QVERIFY(QFile::remove(path("taken.zmt")));
        }
        QVERIFY(QDir(dir->path()).mkdir("taken.zmt"));
        type(field(gb::GeneralField(1)), "51");
        click(Role::Quit);
        if (named) answers << gb::Answer::Yes;  // the file is gone: write it again
        const QPointer<Tgorbesil> window = deleteOnClose();
        QTest::mouseClick(window->control<QPushButton>(DesignName(Role::QuitSave)), Qt::LeftButton);
        QCOMPARE(questions.size(), named ? 1 : 0);
        if (!named) {
            QVERIFY(window->control(DesignName(Role::FileWindow))->isVisible());
            type(window->control<QLineEdit>(DesignName(Role::NameEdit)), "taken");
            QTest::mouseClick(window->control<QPushButton>(DesignName(Role::Accept)),
                              Qt::LeftButton);
        }
        QVERIFY(!closedAndDeleted(window));
        w.reset(window.data());
        QCOMPARE(reports.size(), 1);
        QVERIFY(reports[0].contains("taken.zmt"));
        QVERIFY(w->isVisible());
        QVERIFY(!c(Role::QuitPanel)->isVisible());
        verifyMainView();
        QVERIFY(w->model().Modified);
        QVERIFY(!w->model().QuitPending);
        QCOMPARE(field(gb::GeneralField(1))->text(), u("51"));
        // The file window closes normally again, and "Выход" asks again.
        saveAs("fine");
        QVERIFY(w->isVisible());
        QVERIFY(bytes("fine.zmt").contains("\r\n51\r\n"));
        type(field(gb::GeneralField(1)), "52");
        click(Role::Quit);
        QVERIFY(c(Role::QuitPanel)->isVisible());
        click(Role::QuitCancel);
    }

    // A restore that fails says so once. A refused file leaves the document as it was, bound to
    // its file. A file that broke off or faulted part way leaves what was read, bound to no
    // file and modified, so that no later save can put it over either file: saving on exit
    // asks for a name.
    void failedRestore_data() {
        QTest::addColumn<QByteArray>("content");  // empty: the file is gone when accepted
        QTest::addColumn<QString>("says");
        QTest::addColumn<bool>("partial");
        const QByteArray cut = startFile().left(40).replace("\r\n50\r\n", "\r\n70\r\n");
        QByteArray group21 = startFile().replace("\r\n50\r\n", "\r\n70\r\n");
        group21.replace(group21.indexOf("\r\n1\r\n", 60), 5, "\r\n21\r\n");
        QFile bad(QStringLiteral(GB_TEST_DATA "/bad/component_1e400.zmt"));
        QVERIFY(bad.open(QIODevice::ReadOnly));
        const QByteArray overflow = bad.readAll().replace("\r\n50\r\n", "\r\n70\r\n");
        QTest::newRow("not a block file") << QByteArray("hello\r\n50\r\n") << "ZMT" << false;
        QTest::newRow("cannot open") << QByteArray() << "foreign.zmt" << false;
        QTest::newRow("cut short") << cut << "foreign.zmt" << true;
        QTest::newRow("group 21") << group21 << "1..20" << true;
        QTest::newRow("overflow") << overflow << "foreign.zmt" << true;
    }
    void failedRestore() {
        QFETCH(QByteArray, content);
        QFETCH(QString, says);
        QFETCH(bool, partial);
        type(field(gb::GeneralField(1)), "55");
        click(Role::Next);  // a second component
        saveAs("old");
        const QByteArray old = bytes("old.zmt");
        write("foreign.zmt", content.isEmpty() ? startFile() : content);
        click(Role::Load);
        choose("foreign.zmt");
        if (content.isEmpty()) QVERIFY(QFile::remove(path("foreign.zmt")));
        click(Role::Accept);
        const QStringList said = reports + faults;
        QCOMPARE(said.size(), 1);
        QVERIFY2(said[0].contains("foreign.zmt") && said[0].contains(says), qPrintable(said[0]));
        QVERIFY2(!said[0].contains(u("сохранено")), qPrintable(said[0]));
        QCOMPARE(said[0].contains(u("не связан ни с каким файлом")), partial);
        verifyMainView();
        QCOMPARE(fileName(), partial ? u("*.zmt") : u("old.zmt"));
        QCOMPARE(w->model().FileBound, !partial);
        QCOMPARE(w->model().Modified, partial);
        QCOMPARE(field(gb::GeneralField(1))->text(), partial ? u("70") : u("55"));
        QVERIFY(questions.isEmpty());

        // "Выход", "Выход с сохранением изменений": a partial document needs a new name.
        type(field(gb::GeneralField(2)), "3");
        click(Role::Quit);
        click(Role::QuitSave);
        if (partial) {
            QVERIFY(c(Role::FileWindow)->isVisible());
            click(Role::Cancel);
            verifyMainView();
            QVERIFY(w->model().Modified);
        } else {
            QVERIFY(bytes("old.zmt").contains("\r\n3\r\n"));
            return;  // the program has ended
        }
        QCOMPARE(bytes("old.zmt"), old);
    }

    // "Сохранить" without a file name (after a cancelled file window) asks for one.
    void saveWithoutNameOpensTheFileWindow() {
        saveAs("block");
        click(Role::SaveAs);
        click(Role::Cancel);
        QCOMPARE(fileName(), u("*.zmt"));
        type(field(gb::GeneralField(1)), "51");
        QVERIFY(c(Role::Save)->isVisible());
        click(Role::Save);
        verifyFileWindowOpen(u("Сохранение"));
        QVERIFY(reports.isEmpty());
        type(c<QLineEdit>(Role::NameEdit), "named");
        click(Role::Accept);
        QVERIFY(bytes("named.zmt").contains("\r\n51\r\n"));
        QVERIFY(!w->model().Modified);
    }

    // Closing through the frame: at once without changes; with changes the quit panel asks,
    // also over an open file window or table.
    void frameClose_data() {
        QTest::addColumn<bool>("modified");
        QTest::addColumn<QString>("open");
        QTest::newRow("unmodified") << false << "";
        QTest::newRow("unmodified, file window") << false << DesignName(Role::Load);
        QTest::newRow("modified") << true << "";
        QTest::newRow("modified, file window") << true << DesignName(Role::SaveAs);
        QTest::newRow("modified, table") << true << DesignName(Role::Tables);
    }
    void frameClose() {
        QFETCH(bool, modified);
        QFETCH(QString, open);
        if (modified) type(field(gb::GeneralField(1)), "51");
        if (!open.isEmpty()) click(qPrintable(open));
        QSignalSpy moves(w.get(), &Tgorbesil::animationStepped);
        const Tgorbesil* raw = w.get();
        const QPointer<Tgorbesil> window = deleteOnClose();
        window->close();
        QCOMPARE(closedAndDeleted(window), !modified);
        if (!modified) return;
        w.reset(window.data());
        QVERIFY(stepsOf(moves, raw).isEmpty());
        QVERIFY(w->isVisible());
        QVERIFY(c(Role::QuitPanel)->isVisible());
        QVERIFY(!c(Role::Notebook)->isVisible());
        QVERIFY(!c(Role::FileWindow)->isVisible());
        QVERIFY(!c(Role::Table)->isVisible());
        QVERIFY(!c(Role::Banner)->isVisible());
        QCOMPARE(w->defaultButton(), c<QPushButton>(Role::QuitSave));
        QVERIFY(!w->model().QuitPending);
        click(Role::QuitCancel);
        verifyMainView();
    }

    // A close through the frame cancels the open file window first: the name picked there is
    // not the document's, and the next save asks for one instead of replacing that file.
    void frameCloseCancelsTheFileWindow() {
        write("picked.zmt", startFile());
        saveAs("block");
        type(field(gb::GeneralField(1)), "51");
        click(Role::SaveAs);
        choose("picked.zmt");
        QCOMPARE(fileName(), u("picked.zmt"));
        w->close();
        QVERIFY(c(Role::QuitPanel)->isVisible());
        click(Role::QuitCancel);
        QCOMPARE(fileName(), u("*.zmt"));
        click(Role::Save);
        QVERIFY(c(Role::FileWindow)->isVisible());
        click(Role::Cancel);
        QCOMPARE(bytes("picked.zmt"), startFile());
        QCOMPARE(bytes("block.zmt"), startFile());
        QVERIFY(w->model().Modified);
    }

    // Accepting the name of another existing file asks before replacing it; "Нет" returns to
    // the file window with nothing written. The document's own file is saved without a question.
    void savingOverAnExistingFileAsks_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("yes");
        QTest::newRow("no") << "other" << false;
        QTest::newRow("yes") << "other" << true;
        QTest::newRow("own file") << "block" << true;
    }
    void savingOverAnExistingFileAsks() {
        QFETCH(QString, typed);
        QFETCH(bool, yes);
        write("other.zmt", startFile());
        saveAs("block");
        type(field(gb::GeneralField(1)), "51");
        const bool own = typed == "block";
        answers << (yes ? gb::Answer::Yes : gb::Answer::No);
        saveAs(typed);
        QCOMPARE(questions, own ? QStringList{}
                                : QStringList{u("Файл «other.zmt» уже существует. Заменить его?")});
        QCOMPARE(c(Role::FileWindow)->isVisible(), !yes);
        QCOMPARE(bytes(typed + ".zmt").contains("\r\n51\r\n"), yes);
        QCOMPARE(w->model().Modified, !yes);
        QCOMPARE(fileName(), yes ? typed + ".zmt" : typed + ".zmt");  // the name still chosen
        if (!yes) {
            click(Role::Cancel);
            QCOMPARE(bytes("block.zmt"), startFile());
        }
    }

    // "Новый" and "Восстановить" with unsaved edits ask first: Отмена changes nothing, Не
    // сохранять goes on, Сохранить saves (asking for a name when there is none) and goes on.
    void newAndRestoreAskBeforeDroppingEdits_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("bound");
        QTest::addColumn<int>("answer");
        QTest::newRow("new, cancel")
            << DesignName(Role::NewDocument) << true << int(gb::Answer::Cancel);
        QTest::newRow("new, don't save")
            << DesignName(Role::NewDocument) << true << int(gb::Answer::No);
        QTest::newRow("new, save") << DesignName(Role::NewDocument) << true << int(gb::Answer::Yes);
        QTest::newRow("new, save under a name")
            << DesignName(Role::NewDocument) << false << int(gb::Answer::Yes);
        QTest::newRow("restore, cancel")
            << DesignName(Role::Load) << true << int(gb::Answer::Cancel);
        QTest::newRow("restore, save") << DesignName(Role::Load) << true << int(gb::Answer::Yes);
        QTest::newRow("restore, save under a name")
            << DesignName(Role::Load) << false << int(gb::Answer::Yes);
    }
    void newAndRestoreAskBeforeDroppingEdits() {
        QFETCH(QString, command);
        QFETCH(bool, bound);
        QFETCH(int, answer);
        const auto a = gb::Answer(answer);
        if (bound) saveAs("block");
        type(field(gb::GeneralField(1)), "51");
        answers << a;
        click(qPrintable(command));
        QCOMPARE(questions, QStringList{u("Сохранить изменения?")});
        if (a == gb::Answer::Yes && !bound) {
            QCOMPARE(c<QGroupBox>(Role::FileWindow)->title(), u("Сохранение"));
            type(c<QLineEdit>(Role::NameEdit), "named");
            click(Role::Accept);
            QVERIFY(bytes("named.zmt").contains("\r\n51\r\n"));
        }
        if (bound) {
            QCOMPARE(bytes("block.zmt").contains("\r\n51\r\n"), a == gb::Answer::Yes);
        }
        const bool goesOn = a != gb::Answer::Cancel;
        if (command == DesignName(Role::Load)) {
            QCOMPARE(c(Role::FileWindow)->isVisible(), goesOn);
            if (goesOn) {
                QCOMPARE(c<QGroupBox>(Role::FileWindow)->title(), u("Восстановление"));
                QVERIFY(c<QLineEdit>(Role::NameEdit)->isReadOnly());
                click(Role::Cancel);
            }
            QCOMPARE(field(gb::GeneralField(1))->text(), u("51"));
        } else {
            verifyMainView();
            QCOMPARE(field(gb::GeneralField(1))->text(), goesOn ? u("50") : u("51"));
            QCOMPARE(w->model().Modified, !goesOn);
        }
    }

    // While a panel covers the window, nothing under it takes a key or a click: Tab stays inside
    // the panel, and "Новый" under it cannot be pressed.
    void coveredControlsTakeNoInput_data() {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QStringList>("open");  // the panels that may hold the focus
        QTest::newRow("file window")
            << DesignName(Role::SaveAs)
            << QStringList{DesignName(Role::FileWindow), DesignName(Role::Banner)};
        QTest::newRow("quit panel")
            << DesignName(Role::Quit) << QStringList{DesignName(Role::QuitPanel)};
        QTest::newRow("table") << DesignName(Role::Tables) << QStringList{DesignName(Role::Table)};
    }
    void coveredControlsTakeNoInput() {
        QFETCH(QString, opener);
        QFETCH(QStringList, open);
        type(field(gb::GeneralField(1)), "51");
        click(qPrintable(opener));
        const auto inside = [&](QWidget* f) {
            for (const QString& name : open)
                if (f && (f == c(qPrintable(name)) || c(qPrintable(name))->isAncestorOf(f)))
                    return true;
            return false;
        };
        QSet<QWidget*> reached;
        for (int i = 0; i < 40; ++i) {
            QWidget* f = QApplication::focusWidget();
            QVERIFY2(inside(f), f ? qPrintable(f->objectName()) : "no focus");
            reached << f;
            QTest::keyClick(f, i % 2 ? Qt::Key_Tab : Qt::Key_Backtab);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        for (const char* under : {DesignName(Role::NewDocument), DesignName(Role::Done),
                                  DesignName(Role::Load), DesignName(Role::Protocol)}) {
            QVERIFY2(!c(under)->isEnabled(), under);
            QTest::mouseClick(c(under), Qt::LeftButton);
        }
        QCOMPARE(field(gb::GeneralField(1))->text(), u("51"));
        QVERIFY(w->model().Modified);
        QVERIFY(questions.isEmpty());
        // Closing the panel gives the controls back.
        click(opener == DesignName(Role::SaveAs) ? DesignName(Role::Cancel)
              : opener == DesignName(Role::Quit) ? DesignName(Role::QuitCancel)
                                                 : DesignName(Role::TableQuit));
        QVERIFY(c(Role::NewDocument)->isEnabled());
        QVERIFY(c(Role::Done)->isEnabled());
    }

    // Files keep their names as they are on disk: BIG.ZMT opens and is replaced as BIG.ZMT, and
    // names outside Windows-1251 open and save, their fields showing "?".
    void namesAsOnDisk_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("typed");  // the name typed to save onto it
        QTest::addColumn<QString>("shown");  // Edit9 once it is the document's
        QTest::newRow("capitals") << ""
                                  << "BIG.ZMT"
                                  << "big"
                                  << "BIG.ZMT";
        QTest::newRow("outside the code page")
            << u("日本") << u("Kühler.zmt") << u("Kühler") << "K?hler.zmt";
        QTest::newRow("Cyrillic capitals") << "" << u("БЛОК.ZMT") << u("блок") << u("БЛОК.ZMT");
    }
    void namesAsOnDisk() {
        QFETCH(QString, folder);
        QFETCH(QString, file);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        const QString rel = folder.isEmpty() ? file : folder + "/" + file;
        if (!folder.isEmpty()) QVERIFY(QDir(dir->path()).mkdir(folder));
        write(rel, startFile());
        QVERIFY(w->setDirectory(path(folder)));
        click(Role::Load);
        QCOMPARE(listed(), QStringList{file});
        choose(file);
        click(Role::Accept);
        QVERIFY2(reports.isEmpty(), qPrintable(reports.join('\n')));
        QCOMPARE(fileName(), shown);
        QVERIFY(w->model().FileBound);

        type(field(gb::GeneralField(1)), "51");
        click(Role::Save);
        QVERIFY(bytes(rel).contains("\r\n51\r\n"));
        // Saved again under the name typed in another case: the same file, without a question.
        type(field(gb::GeneralField(1)), "52");
        click(Role::SaveAs);
        c<QLineEdit>(Role::NameEdit)
            ->setText(typed);  // pasted: keys outside Latin-1 cannot be sent
        click(Role::Accept);
        QVERIFY(questions.isEmpty());
        QVERIFY(bytes(rel).contains("\r\n52\r\n"));
        QCOMPARE(QDir(path(folder)).entryList(QDir::Files), QStringList{file});
        QCOMPARE(fileName(), shown);

        // The same file given to the window as a path, in the file system's bytes.
        click(Role::NewDocument);
        w->openBlockFile(QFile::encodeName(path(rel)).toStdString());
        QVERIFY(reports.isEmpty());
        QCOMPARE(field(gb::GeneralField(1))->text(), u("52"));
        QCOMPARE(fileName(), shown);
    }

    // "Сохранить" asks before replacing a file that another program changed or removed since
    // the document read or wrote it.
    void fileChangedOnDiskAsks_data() {
        QTest::addColumn<QByteArray>("other");  // what another program leaves; empty: removed
        QTest::addColumn<bool>("yes");
        QTest::newRow("changed, no") << QByteArray("ZMT\r\n0\r\n") << false;
        QTest::newRow("changed, yes") << QByteArray("ZMT\r\n0\r\n") << true;
        QTest::newRow("removed, yes") << QByteArray() << true;
    }
    void fileChangedOnDiskAsks() {
        QFETCH(QByteArray, other);
        QFETCH(bool, yes);
        saveAs("block");
        type(field(gb::GeneralField(1)), "51");
        if (other.isEmpty())
            QVERIFY(QFile::remove(path("block.zmt")));
        else
            write("block.zmt", other);
        answers << (yes ? gb::Answer::Yes : gb::Answer::No);
        click(Role::Save);
        QCOMPARE(questions.size(), 1);
        QVERIFY2(questions[0].contains("block.zmt"), qPrintable(questions[0]));
        QCOMPARE(bytes("block.zmt").contains("\r\n51\r\n"), yes);
        if (!yes) QCOMPARE(bytes("block.zmt"), other);
        QCOMPARE(w->model().Modified, !yes);
        // Once written, the file is this document's again: no question.
        type(field(gb::GeneralField(1)), "52");
        answers.clear();
        click(Role::Save);
        QCOMPARE(questions.size(), yes ? 1 : 2);
    }
};

QTEST_MAIN(FileWindowTest)
#include "test_filewindow.moc"
