// The panel «Вещество» through the real window, offscreen: F3 and the background menu open it
// for the page shown, the keys choose and fill, the fill marks the document modified and keeps
// the fields it has no value for, one undo restores the texts, and the user's own substances
// are saved, asked about and deleted.

#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QTableWidget>
#include <filesystem>
#include <fstream>
#include <memory>

#include "../TempFolder.h"
#include "WindowHarness.h"
#include "files/SubstanceCsv.h"
#include "files/SubstanceFiles.h"
#include "model/ParamTable.h"
#include "ui/SubstancePanel.h"

class SubstancePanelTest : public QObject, protected WindowHarness {
    Q_OBJECT

    std::unique_ptr<gb::test::TempFolder> data;

    gbui::SubstancePanel* panel() { return w->substancePanel(); }
    QLineEdit* search() { return panel()->search(); }
    template <class T = QWidget>
    T* in(const char* name) {
        T* found = panel()->findChild<T*>(name);
        if (!found) qFatal("no %s in the panel", name);
        return found;
    }
    void showPage(int page) { c<QTabWidget>(Role::Notebook)->setCurrentIndex(page); }
    // Opens the panel with F3 from a field of the page shown.
    void pressF3(QWidget* from) {
        from->setFocus();
        QTest::keyClick(from, Qt::Key_F3);
        QVERIFY(panel());
        QCOMPARE(w->openPanel(), panel());
        QVERIFY(panel()->isVisible());
    }
    // Types text key by key; QTest::keyClicks takes Latin letters only.
    static void typeKeys(QWidget* into, const QString& text) {
        for (QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, into, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
    QStringList fieldTexts() {
        QStringList texts;
        for (int i = 0; i < gb::FieldCount; ++i)
            texts << Tgorbesil::fromCp1251(w->text(static_cast<gb::Field>(i)));
        return texts;
    }
    QString detailCell(int row, int column) { return panel()->detail()->item(row, column)->text(); }

  private slots:
    void init() {
        // The user's own substances go to a folder of the test's.
        data = std::make_unique<gb::test::TempFolder>("substance-panel");
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(data->path().string()));
        QVERIFY(startWindow());
    }
    void cleanup() {
        if (QMenu* m = w->panels().shownMenu()) m->close();
        stopWindow();
        data.reset();
        QVERIFY2(unexpectedDialogs.isEmpty(), qPrintable(unexpectedDialogs.join(", ")));
    }

    void blockPageFillsByKeysAndUndoes() {
        showPage(0);
        const QStringList before = fieldTexts();
        QVERIFY(!w->model().Modified);
        pressF3(field(gb::GeneralField(0)));
        QVERIFY(in<QLabel>("substanceStatus")->text().isEmpty());
        typeKeys(search(), u("МЕТАН"));
        QCOMPARE(panel()->shownCount(), 2);  // метан, метанол
        const auto chosenName = [this] {
            return panel()->chosen()->cell(gb::SubstanceColumn::NameEn);
        };
        QCOMPARE(chosenName(), std::string("methane"));
        QTest::keyClick(search(), Qt::Key_Down);
        QCOMPARE(chosenName(), std::string("methanol"));
        QTest::keyClick(search(), Qt::Key_Down);
        QCOMPARE(chosenName(), std::string("methanol"));
        QTest::keyClick(search(), Qt::Key_Up);
        QCOMPARE(chosenName(), std::string("methane"));
        // The detail: caption, new value, current value, temperature, source.
        QCOMPARE(panel()->detail()->rowCount(), 8);
        QCOMPARE(detailCell(0, 0), Tgorbesil::fromCp1251(gb::GeneralCaption(2)));
        QCOMPARE(detailCell(0, 1), u("50026"));
        QCOMPARE(detailCell(0, 2), u("20"));
        QCOMPARE(detailCell(4, 3), u("111.67 K"));
        QVERIFY(detailCell(0, 4).startsWith(u("computed: stoichiometric")));

        QTest::keyClick(search(), Qt::Key_Return);
        QVERIFY(w->model().Modified);
        QStringList after = before;
        const std::pair<int, const char*> filled[] = {
            {2, "50026"}, {3, "1.3036"}, {4, "0.71576"}, {7, "111.66"},
            {9, "3.481"}, {11, "510.5"}, {18, "16.043"}, {19, "0.51826"}};
        for (const auto& [i, text] : filled) after[i] = u(text);
        QCOMPARE(fieldTexts(), after);
        QCOMPARE(field(gb::GeneralField(2))->text(), u("50026"));
        QVERIFY(in<QLabel>("substanceStatus")->text().contains(u("8")));
        QCOMPARE(detailCell(0, 2), u("50026"));  // the current value follows

        QVERIFY(in<QPushButton>("substanceUndo")->isEnabled());
        QTest::mouseClick(in<QPushButton>("substanceUndo"), Qt::LeftButton);
        QCOMPARE(fieldTexts(), before);
        QVERIFY(!in<QPushButton>("substanceUndo")->isEnabled());

        QTest::keyClick(search(), Qt::Key_Escape);
        QVERIFY(!panel()->isVisible());
        QVERIFY(w->viewFree());
        QCOMPARE(w->defaultButton(), c<QPushButton>(Role::Done));
    }

    void componentPageKeepsWhatTheSubstanceLacks() {
        showPage(2);
        w->setText(gb::ComponentField(8), "123");  // LiqDensity
        pressF3(field(gb::ComponentField(0)));
        QVERIFY(panel()->findChild<QLabel*>()->text().contains(u("компонент 1")));
        QTest::keyClicks(search(), u("115-11-7"));  // isobutylene, by its CAS number
        QCOMPARE(panel()->shownCount(), 1);
        QCOMPARE(panel()->detail()->rowCount(), 5);
        QTest::mouseClick(in<QPushButton>("substanceFill"), Qt::LeftButton);
        QCOMPARE(field(gb::ComponentField(0))->text(), u("44977"));
        QCOMPARE(field(gb::ComponentField(1))->text(), u("2.5033"));
        QCOMPARE(field(gb::ComponentField(8))->text(), u("123"));
        const QString status = in<QLabel>("substanceStatus")->text();
        QVERIFY2(status.contains(Tgorbesil::fromCp1251(gb::ComponentCaption(8))),
                 qPrintable(status));
        QVERIFY(w->model().Modified);
        // The general fields are no part of the component page.
        QCOMPARE(field(gb::GeneralField(2))->text(), u("20"));
    }

    void backgroundMenuOpensIt() {
        showPage(1);
        QVERIFY(w->panels().open(u("Вещество")));
        QVERIFY(panel()->isVisible());
        QCOMPARE(panel()->page(), gb::SubstancePage::Block);
        QCOMPARE(QApplication::focusWidget(), search());
        QTest::mouseClick(in<QPushButton>("substanceClose"), Qt::LeftButton);
        QVERIFY(w->viewFree());
    }

    // Saving the page's values under a name, replacing and deleting the user's own: each
    // replacement and deletion asks first, in the panel.
    void ownSubstanceIsSavedAskedAboutAndDeleted() {
        showPage(0);
        w->setText(gb::GeneralField(2), "43000");
        pressF3(field(gb::GeneralField(0)));
        QTest::mouseClick(in<QPushButton>("substanceSaveAs"), Qt::LeftButton);
        QLineEdit* name = in<QLineEdit>("substanceName");
        QVERIFY(name->isVisible());
        typeKeys(name, u("Фракция 70-180"));
        QTest::keyClick(name, Qt::Key_Return);
        const std::string file = gb::UserSubstanceFile();
        QVERIFY(QFileInfo::exists(QString::fromStdString(file)));
        QVERIFY(!name->isVisible());
        QCOMPARE(panel()->shownCount(), 1);
        QVERIFY(panel()->list()->currentItem()->text().contains(u("(своё)")));
        QCOMPARE(detailCell(0, 1), u("43000"));
        QVERIFY(detailCell(0, 4).startsWith(u("введено пользователем ")));

        // The same name again: asked, and "Нет" keeps the old values.
        w->setText(gb::GeneralField(2), "1");
        QTest::mouseClick(in<QPushButton>("substanceSaveAs"), Qt::LeftButton);
        QCOMPARE(name->text(), u("Фракция 70-180"));
        QTest::keyClick(name, Qt::Key_Return);
        QVERIFY(in<QLabel>("substanceQuestion")->isVisible());
        QTest::mouseClick(in<QPushButton>("substanceNo"), Qt::LeftButton);
        gb::UserSubstances user(file);
        user.load();
        QCOMPARE(user.substances().at(0).cell(gb::SubstanceColumn::HeatCombustionLower),
                 std::string("43000"));

        // Delete asks; Escape leaves the question, "Да" deletes.
        QTest::mouseClick(in<QPushButton>("substanceDelete"), Qt::LeftButton);
        QVERIFY(in<QLabel>("substanceQuestion")->isVisible());
        QTest::keyClick(in<QPushButton>("substanceYes"), Qt::Key_Escape);
        QVERIFY(!in<QLabel>("substanceQuestion")->isVisible());
        QVERIFY(panel()->isVisible());
        QCOMPARE(panel()->shownCount(), 1);
        QTest::mouseClick(in<QPushButton>("substanceDelete"), Qt::LeftButton);
        QTest::mouseClick(in<QPushButton>("substanceYes"), Qt::LeftButton);
        QCOMPARE(panel()->shownCount(), 0);
        user.load();
        QVERIFY(user.substances().empty());
    }

    // Another window's save since this panel read the file stays; a name the code page lacks
    // is refused with the reason, nothing written.
    void changesKeepAnotherWindowsAndRefuseForeignNames() {
        showPage(0);
        pressF3(field(gb::GeneralField(0)));  // the panel reads the file: none saved yet
        const std::string file = gb::UserSubstanceFile();
        gb::UserSubstances other(file);
        other.load();
        gb::Substance b1;
        b1.cell(gb::SubstanceColumn::NameRu) = "B1";
        QCOMPARE(other.put(b1), std::string());

        QLineEdit* name = in<QLineEdit>("substanceName");
        QTest::mouseClick(in<QPushButton>("substanceSaveAs"), Qt::LeftButton);
        typeKeys(name, u("A1"));
        QTest::keyClick(name, Qt::Key_Return);
        other.load();
        QCOMPARE(other.substances().size(), size_t(2));
        QTest::mouseClick(in<QPushButton>("substanceDelete"), Qt::LeftButton);
        QTest::mouseClick(in<QPushButton>("substanceYes"), Qt::LeftButton);
        other.load();
        QCOMPARE(other.substances().size(), size_t(1));
        QCOMPARE(other.substances()[0].name(), std::string("B1"));

        std::ifstream saved(file, std::ios::binary);
        const std::string before{std::istreambuf_iterator<char>(saved), {}};
        QTest::mouseClick(in<QPushButton>("substanceSaveAs"), Qt::LeftButton);
        name->clear();
        name->insert(u("CO₂ смесь ☢"));
        QTest::keyClick(name, Qt::Key_Return);
        const QString status = in<QLabel>("substanceStatus")->text();
        QVERIFY2(status.contains(u("Windows-1251")), qPrintable(status));
        QVERIFY(name->isVisible());
        std::ifstream again(file, std::ios::binary);
        QCOMPARE(std::string(std::istreambuf_iterator<char>(again), {}), before);
    }

    // What a user notices: a search that finds nothing says so; a source's tool tip says in
    // Russian what kind of source it is; a library substance's name is not taken for one's
    // own; Enter on the question whether to delete answers «Нет».
    void itSaysWhatItDoes() {
        showPage(0);
        pressF3(field(gb::GeneralField(0)));
        typeKeys(search(), u("нетакого"));
        QCOMPARE(panel()->shownCount(), 0);
        QVERIFY2(panel()->status()->text().contains(u("не найдено")),
                 qPrintable(panel()->status()->text()));
        search()->clear();
        typeKeys(search(), u("метан"));
        QVERIFY(panel()->status()->text().isEmpty());
        const QString tip = panel()->detail()->item(0, 4)->toolTip();
        QVERIFY2(tip.startsWith(u("Источник: вычислено — stoichiometric")), qPrintable(tip));

        QTest::mouseClick(in<QPushButton>("substanceSaveAs"), Qt::LeftButton);
        QLineEdit* name = in<QLineEdit>("substanceName");
        typeKeys(name, u("МЕТАН"));
        QTest::keyClick(name, Qt::Key_Return);
        QVERIFY(name->isVisible());
        QVERIFY2(panel()->status()->text().contains(u("В библиотеке уже есть")),
                 qPrintable(panel()->status()->text()));
        QVERIFY(!QFileInfo::exists(QString::fromStdString(gb::UserSubstanceFile())));

        name->clear();
        typeKeys(name, u("Моя смесь"));
        QTest::keyClick(name, Qt::Key_Return);
        QVERIFY(QFileInfo::exists(QString::fromStdString(gb::UserSubstanceFile())));
        QTest::mouseClick(in<QPushButton>("substanceDelete"), Qt::LeftButton);
        QCOMPARE(w->defaultButton(), in<QPushButton>("substanceNo"));
        QCOMPARE(QApplication::focusWidget(), in<QPushButton>("substanceNo"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!in<QLabel>("substanceQuestion")->isVisible());
        QCOMPARE(panel()->shownCount(), 1);
        gb::UserSubstances user(gb::UserSubstanceFile());
        user.load();
        QCOMPARE(user.substances().size(), std::size_t(1));
    }

    // A row of the user's file that cannot be read is said when the panel first opens.
    void badRowOfTheUsersFileIsSaid() {
        const std::string file = gb::UserSubstanceFile();
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        std::ofstream(file) << gb::SubstanceHeaderLine() << "\nbroken,row\n";
        pressF3(field(gb::GeneralField(0)));
        const QString status = in<QLabel>("substanceStatus")->text();
        QVERIFY2(status.contains(QString::fromStdString(file)) && status.contains(u("строка 2")),
                 qPrintable(status));
        QCOMPARE(panel()->shownCount(), 58);
    }
};

QTEST_MAIN(SubstancePanelTest)
#include "test_substance_panel.moc"
