// The panel «Позиция и наименование» in the real window, offscreen: the identity of a block
// file opened shows in it, an edit marks the document and reaches the file with "Сохранить",
// a file saved without the panel ever opened keeps its identity and the lines it does not know,
// typing stops at what a line of the block file holds, and "Новый" clears it.

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "WindowHarness.h"
#include "model/IdentityFields.h"
#include "text/Cp1251.h"
#include "text/TextConv.h"
#include "ui/IdentityPanel.h"
#include "ui/Unit1.h"

namespace {

QByteArray StartFile() {
    QFile f(QStringLiteral(GB_TEST_DATA "/start.zmt"));
    if (!f.open(QIODevice::ReadOnly)) qFatal("no start.zmt");
    return f.readAll();
}

// A UTF-8 text as a block file's line holds it.
QByteArray Dos(const char* utf8) {
    return QByteArray::fromStdString(gb::ChangeWinDos(gb::Utf8ToCp1251(utf8)));
}

// The reference block with an identity whose remark is empty, and a later version's line.
QByteArray TankFile() {
    return StartFile() + "[identity]\r\nposition=" + Dos("Е-101") +
           "\r\nequipment=" + Dos("Ёмкость пропана") + "\r\ninstallation=" + Dos("ГФУ") +
           "\r\nsubstance=" + Dos("пропан") + "\r\nremark=\r\nzone=\xB0\xB1 B-1\r\n";
}

}  // namespace

class IdentityPanelTest : public QObject, protected WindowHarness {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    QString startFolder;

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
    // F7 from the focused field, as a user opens it.
    gbui::IdentityPanel* openByKey(QWidget* from) {
        c<QTabWidget>(Role::Notebook)->setCurrentIndex(0);  // the general fields' page
        from->setFocus();
        QTest::keyClick(from, Qt::Key_F7);
        auto* panel = w->findChild<gbui::IdentityPanel*>();
        return panel && panel->isVisible() ? panel : nullptr;
    }
    // Keys typed one by one, each with its text, as a keyboard of any layout sends them.
    static void typeKeys(QWidget* into, const QString& text) {
        for (const QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, into, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
    QStringList shown(const gbui::IdentityPanel& panel) {
        QStringList texts;
        for (int i = 0; i < gb::IdentityFieldCount; ++i) texts << panel.field(i)->text();
        return texts;
    }

  private slots:
    void initTestCase() { startFolder = QDir::currentPath(); }
    void cleanupTestCase() { QDir::setCurrent(startFolder); }
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        QVERIFY(QDir::setCurrent(dir->path()));
        QVERIFY(startWindow());
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }
    void cleanup() {
        stopWindow();
        QDir::setCurrent(startFolder);
        dir.reset();
        QVERIFY2(unexpectedDialogs.isEmpty(), qPrintable(unexpectedDialogs.join(", ")));
    }

    // Opened on a block file, edited, closed by Escape and saved: the file gets the edit, the
    // block's bytes and the line the program does not know stay as they were.
    void anEditReachesTheFileAndLeavesTheRestAsItWas() {
        write("tank.zmt", TankFile());
        w->openBlockFile(path("tank.zmt"));
        QVERIFY(reports.isEmpty());
        QLineEdit* from = field(gb::GeneralField(2));
        gbui::IdentityPanel* panel = openByKey(from);
        QVERIFY(panel);
        QCOMPARE(w->openPanel(), panel);
        QCOMPARE(shown(*panel),
                 (QStringList{u("Е-101"), u("Ёмкость пропана"), u("ГФУ"), u("пропан"), QString()}));
        QVERIFY(!w->model().Modified);

        QLineEdit* remark = panel->field(4);
        remark->setFocus();
        typeKeys(remark, u("осмотр 2026"));
        QVERIFY(w->model().Modified);
        QVERIFY(c(Role::Save)->isVisible());
        QTest::keyClick(remark, Qt::Key_Escape);
        QVERIFY(!panel->isVisible());
        QCOMPARE(QApplication::focusWidget(), from);

        click(Role::Save);
        QVERIFY(reports.isEmpty() && faults.isEmpty());
        QByteArray expected = TankFile();
        expected.replace("remark=\r\n", "remark=" + Dos("осмотр 2026") + "\r\n");
        QCOMPARE(bytes("tank.zmt"), expected);
        QVERIFY(!w->model().Modified);
    }

    // Saved without the panel ever opened, a file keeps its identity and its unknown line byte
    // for byte; a file without identity stays without.
    void aSaveWithoutThePanelKeepsTheFile_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("with identity") << TankFile();
        QTest::newRow("without identity") << StartFile();
    }
    void aSaveWithoutThePanelKeepsTheFile() {
        QFETCH(QByteArray, file);
        write("block.zmt", file);
        w->openBlockFile(path("block.zmt"));
        // An edit typed and taken back leaves the same block to save.
        QLineEdit* volume = field(gb::GeneralField(1));
        type(volume, "51");
        type(volume, "50");
        QVERIFY(w->model().Modified);
        click(Role::Save);
        QVERIFY(reports.isEmpty() && faults.isEmpty());
        QCOMPARE(bytes("block.zmt"), file);
    }

    // What a line of the block file cannot hold is not typed: quotes «», a dash, a character
    // Windows-1251 lacks; what it holds is.
    void typingStopsAtWhatALineHolds() {
        gbui::IdentityPanel* panel = openByKey(field(gb::GeneralField(0)));
        QVERIFY(panel);
        QLineEdit* position = panel->field(0);
        position->setFocus();
        typeKeys(position, u("Е-1«»—°€"));
        QCOMPARE(position->text(), u("Е-1"));
        QCOMPARE(w->model().Identity.Position, gb::Utf8ToCp1251("Е-1"));
        typeKeys(position, u(" №2 \"А\""));
        QCOMPARE(w->model().Identity.Position, gb::Utf8ToCp1251("Е-1 №2 \"А\""));
        QTest::mouseClick(panel->closeButton(), Qt::LeftButton);
        QVERIFY(!panel->isVisible());
    }

    // "Новый" starts a block without identity; the panel shows it empty.
    void newClearsTheIdentity() {
        write("tank.zmt", TankFile());
        w->openBlockFile(path("tank.zmt"));
        QVERIFY(!w->model().Identity.empty());
        click(Role::NewDocument);
        QVERIFY(w->model().Identity.empty());
        gbui::IdentityPanel* panel = openByKey(field(gb::GeneralField(0)));
        QVERIFY(panel);
        QCOMPARE(shown(*panel), QStringList(gb::IdentityFieldCount, QString()));
    }
};

QTEST_MAIN(IdentityPanelTest)
#include "test_identity_panel.moc"
