// «Сравнить с файлом…» (F9) through the real window, offscreen: the file dialog is answered
// with a block file, and the panel shows the block as its fields now hold it (typed, not yet
// calculated) against that file. A cancelled dialog opens nothing; a file that is no block is
// said in the panel, naming it; Escape and «Закрыть» give the view back.

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "messages/CompareTexts.h"
#include "tests/ui/WindowHarness.h"
#include "ui/ComparePanel.h"

class ComparePanelTest : public QObject, private WindowHarness {
    Q_OBJECT

    QTemporaryDir dir;
    QTemporaryDir home;  // HOME and the XDG folders
    QString block;
    QStringList titles;

    // Answers the file dialog when it comes up, its title recorded.
    void whenDialogOpens(const std::function<void(QFileDialog*)>& answer) {
        whenFileDialogOpens(this, [this, answer](QFileDialog* dialog) {
            titles << dialog->windowTitle();
            answer(dialog);
        });
    }
    gbui::ComparePanel* panel() { return w->findChild<gbui::ComparePanel*>(); }
    // F9 where the focus is, the dialog answered by `answer`.
    void pressF9(const std::function<void(QFileDialog*)>& answer) {
        whenDialogOpens(answer);
        QLineEdit* first = field(gb::GeneralField(0));
        first->setFocus();
        QTest::keyClick(first, Qt::Key_F9);
    }
    static QStringList rows(const QTableWidget* t) {
        QStringList out;
        for (int r = 0; r < t->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < t->columnCount(); ++c) cells << t->item(r, c)->text();
            out << cells.join('|');
        }
        return out;
    }

  private slots:
    void initTestCase() {
        QVERIFY(dir.isValid() && home.isValid());
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath("config")));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(home.filePath("cache")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath("data")));
        for (const char* f : {"base.zmt", "component.zmt", "added.zmt", "identity_b.zmt"})
            QVERIFY(QFile::copy(QStringLiteral(GB_TEST_DATA "/diff/") + f, dir.filePath(f)));
        QFile text(dir.filePath("notes.txt"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not a block\n");
        block = dir.filePath(u("блок.zmt"));
        QVERIFY(QFile::copy(dir.filePath("base.zmt"), block));
    }
    void init() {
        titles.clear();
        QVERIFY(startWindow());
        w->openBlockFile(block);
        QVERIFY(reports.isEmpty());
    }
    void cleanup() {
        stopWindow();
        QVERIFY2(unexpectedDialogs.isEmpty(), qPrintable(unexpectedDialogs.join(", ")));
    }

    void theDocumentAgainstAFile_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("volume");  // typed into the block's volume, "" for nothing
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QString>("categories");  // A|B
        QTest::addColumn<QString>("verdict");
        QTest::newRow("the same") << "base.zmt"
                                  << "" << QStringList() << "3|3"
                                  << u("Категория не изменилась: 3.");
        QTest::newRow("a component's value")
            << "component.zmt"
            << "" << QStringList{u("Теплота сгорания ПГФ, кДж/кг|2|25|30|+20%")} << "3|3"
            << u("Категория не изменилась: 3.");
        QStringList added;
        for (int i = 0; i < gb::UzelParamCount; ++i) added << u("3|—||");
        QTest::newRow("a component added")
            << "added.zmt"
            << "" << added << "3|3" << u("Категория не изменилась: 3.");
        QTest::newRow("typed, not calculated")
            << "base.zmt"
            << "5000" << QStringList{u("Объём ПГФ в блоке, м3||5000|50|-99%")} << "2|3"
            << u("Категория изменилась: 2 → 3.");
    }
    void theDocumentAgainstAFile() {
        QFETCH(QString, file);
        QFETCH(QString, volume);
        QFETCH(QStringList, inputs);
        QFETCH(QString, categories);
        QFETCH(QString, verdict);
        if (!volume.isEmpty()) type(field(gb::GeneralField(1)), volume);
        const QString info = this->info();
        pressF9(typeName(dir.filePath(file)));
        QCOMPARE(titles, QStringList{u(gb::compare::DialogTitle)});
        gbui::ComparePanel* p = panel();
        QVERIFY(p);
        QCOMPARE(w->openPanel(), p);
        QVERIFY(p->heading()->text().contains(u("A — текущий документ блок.zmt")));
        QVERIFY(p->heading()->text().contains(QStringLiteral("B — ") + dir.filePath(file)));
        QStringList shown = rows(p->inputs());
        if (file == "added.zmt")  // every value of component 3, by its component and sides
            for (QString& r : shown) r = r.section('|', 1, 2) + "|" + r.section('|', 4, 4) + "|";
        QCOMPARE(shown, inputs);
        const QStringList results = rows(p->results());
        QCOMPARE(results.size(), 4);
        QCOMPARE(results.back(), u("Категория взрывоопасности|") + categories);
        QCOMPARE(p->verdict()->text(), verdict);
        QCOMPARE(p->identity()->isVisible(), false);
        // The window's own block is left as it was: not calculated, still as typed.
        QCOMPARE(this->info(), info);
        if (!volume.isEmpty()) QCOMPARE(field(gb::GeneralField(1))->text(), volume);
        QTest::keyClick(p, Qt::Key_Escape);
        QVERIFY(!p->isVisible());
        QVERIFY(w->viewFree());
    }

    // The identity is shown beside the inputs, which stay the same.
    void theIdentityBesideTheInputs() {
        pressF9(typeName(dir.filePath("identity_b.zmt")));
        gbui::ComparePanel* p = panel();
        QVERIFY(p && p->isVisible());
        QCOMPARE(p->inputsTitle()->text(), u(gb::compare::SameInputs));
        QVERIFY(p->identity()->isVisible());
        const QStringList shown = rows(p->identity());
        QCOMPARE(shown.size(), 6);
        QCOMPARE(shown.front(), u("Позиция||Е-101А"));
        QCOMPARE(shown.back(), u("Прочие строки реквизитов||later=1"));
        QTest::keyClick(p, Qt::Key_Escape);
        QVERIFY(w->viewFree());
    }

    void aCancelledDialogOpensNothing() {
        pressF9([](QFileDialog* d) { static_cast<QDialog*>(d)->reject(); });
        QCOMPARE(titles.size(), 1);
        QVERIFY(!panel() || !panel()->isVisible());
        QVERIFY(w->viewFree());
    }

    void aFileThatIsNoBlockIsSaid() {
        pressF9(typeName(dir.filePath("notes.txt")));
        gbui::ComparePanel* p = panel();
        QVERIFY(p && p->isVisible());
        QVERIFY2(p->inputsTitle()->text().contains(u("notes.txt»")),
                 qPrintable(p->inputsTitle()->text()));
        QCOMPARE(p->inputs()->rowCount(), 0);
        QCOMPARE(p->results()->rowCount(), 0);
        QTest::mouseClick(p->closeButton(), Qt::LeftButton);
        QVERIFY(!p->isVisible());
        QVERIFY(w->viewFree());
    }
};

QTEST_MAIN(ComparePanelTest)
#include "test_compare_panel.moc"
