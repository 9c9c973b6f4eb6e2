// The panel «Блоки папки» driven through the real window over a folder of its own: F8 lists
// the blocks of the document's folder, the filter and the headers work the rows, Enter opens a
// block after the question about unsaved edits, and a block saved again on the disk while the
// panel is open shows its new category.

#include <QElapsedTimer>
#include <QHeaderView>
#include <QTableView>
#include <filesystem>
#include <fstream>

#include "../TempFolder.h"
#include "WindowHarness.h"
#include "model/ParamTable.h"
#include "ui/PlantPanel.h"
#include "ui/PlantTable.h"

using gbui::PlantPanel;
namespace fs = std::filesystem;

namespace {
const fs::path Examples = GB_TEST_DATA "/../../examples";
}

class PlantPanelTest : public QObject, protected WindowHarness {
    Q_OBJECT

    std::unique_ptr<gb::test::TempFolder> dir;

    std::string file(const char* name) const { return (dir->path() / name).string(); }

    PlantPanel* pressF8() {
        QWidget* focus = field(gb::GeneralField(0));
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_F8);
        return w->plantPanel();
    }
    static QString cell(PlantPanel* p, int row, gb::PlantColumn column) {
        return p->model()->index(row, int(column)).data().toString();
    }
    static QStringList column(PlantPanel* p, gb::PlantColumn c) {
        QStringList out;
        for (int r = 0; r < p->model()->rowCount(); ++r) out << cell(p, r, c);
        return out;
    }
    static int rowOf(PlantPanel* p, const char* shown) {
        return column(p, gb::PlantColumn::File).indexOf(QString::fromUtf8(shown));
    }

  private slots:
    void init() {
        dir = std::make_unique<gb::test::TempFolder>("gb-plant-panel");
        fs::create_directories(dir->path() / "sub");
        fs::copy_file(Examples / "propane_vessel_cat1.zmt", file("e101.zmt"));
        fs::copy_file(Examples / "column_cat2.zmt", dir->path() / "sub" / "k201.zmt");
        fs::copy_file(Examples / "reactor_cat3.zmt", file("r301.zmt"));
        QVERIFY(startWindow());
        // The document's folder is the one listed.
        w->openBlockFile(file("e101.zmt"));
        QCOMPARE(w->document().filePath(), file("e101.zmt"));
    }
    void cleanup() {
        stopWindow();
        dir.reset();
        QVERIFY2(unexpectedDialogs.isEmpty(), qPrintable(unexpectedDialogs.join(", ")));
    }

    void f8ListsTheFolderAndFindsEachNearestChange() {
        PlantPanel* p = pressF8();
        QVERIFY(p);
        QCOMPARE(w->openPanel(), p);
        QVERIFY(p->isVisible());
        QCOMPARE(p->folder(), dir->path().string());
        QTRY_VERIFY_WITH_TIMEOUT(p->complete(), 20000);
        QCOMPARE(column(p, gb::PlantColumn::File),
                 (QStringList{"e101.zmt", "r301.zmt", "sub/k201.zmt"}));
        QCOMPARE(column(p, gb::PlantColumn::Category), (QStringList{"1", "3", "2"}));
        for (const QString& nearest : column(p, gb::PlantColumn::Nearest)) {
            QVERIFY(!nearest.isEmpty());
            QVERIFY(nearest != u("…"));
        }
        QVERIFY(reports.isEmpty() && faults.isEmpty());

        // Sorted by a header, once and again the other way.
        QHeaderView* header = p->table()->horizontalHeader();
        const int category = int(gb::PlantColumn::Category);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(category) + 5, 5));
        QStringList first = column(p, gb::PlantColumn::Category);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(category) + 5, 5));
        QStringList second = column(p, gb::PlantColumn::Category);
        if (first.front() == "3") std::swap(first, second);
        QCOMPARE(first, (QStringList{"1", "2", "3"}));
        QCOMPARE(second, (QStringList{"3", "2", "1"}));

        // Filtered by a text typed, any case.
        p->filter()->setFocus();
        QTest::keyClicks(p->filter(), "SUB");
        QCOMPARE(column(p, gb::PlantColumn::File), QStringList{"sub/k201.zmt"});
        p->filter()->clear();
        QCOMPARE(p->model()->rowCount(), 3);

        // Escape closes it, and its work stops.
        p->table()->setFocus();
        QTest::keyClick(p->table(), Qt::Key_Escape);
        QVERIFY(!p->isVisible());
        QVERIFY(w->openPanel() == nullptr);
    }

    // Enter on a row asks about the edits first: «Отмена» keeps the block and its edits, «Нет»
    // opens the chosen one.
    void enterOpensTheBlockAfterTheQuestion() {
        type(field(gb::GeneralField(0)), "7");
        QVERIFY(w->model().Modified || !w->text(gb::GeneralField(0)).empty());
        for (const gb::Answer answer : {gb::Answer::Cancel, gb::Answer::No}) {
            PlantPanel* p = pressF8();
            QVERIFY(p && p->isVisible());
            QTRY_VERIFY_WITH_TIMEOUT(p->model()->rowCount() == 3, 20000);
            const int r301 = rowOf(p, "r301.zmt");
            QVERIFY(r301 >= 0);
            p->table()->setFocus();
            p->table()->setCurrentIndex(p->model()->index(r301, 0));
            questions.clear();
            answers = {answer};
            QTest::keyClick(p->table(), Qt::Key_Return);
            QCOMPARE(questions.size(), 1);
            QVERIFY(!p->isVisible());
            if (answer == gb::Answer::Cancel) {
                QCOMPARE(w->document().filePath(), file("e101.zmt"));
                QCOMPARE(w->text(gb::GeneralField(0)), std::string("7"));
            } else {
                QCOMPARE(w->document().filePath(), file("r301.zmt"));
            }
        }
    }

    // A block saved again by another program while the panel is open shows its new category;
    // a file added shows up and one removed goes.
    void followsTheDisk() {
        PlantPanel* p = pressF8();
        QTRY_VERIFY_WITH_TIMEOUT(p->complete(), 20000);
        QCOMPARE(cell(p, rowOf(p, "e101.zmt"), gb::PlantColumn::Category), u("1"));
        fs::copy_file(Examples / "reactor_cat3.zmt", file("e101.zmt"),
                      fs::copy_options::overwrite_existing);
        fs::last_write_time(file("e101.zmt"),
                            fs::last_write_time(file("e101.zmt")) + std::chrono::seconds(5));
        fs::copy_file(Examples / "column_cat2.zmt", file("new.zmt"));
        fs::remove(dir->path() / "sub" / "k201.zmt");
        QTRY_COMPARE_WITH_TIMEOUT(cell(p, rowOf(p, "e101.zmt"), gb::PlantColumn::Category), u("3"),
                                  10000);
        QTRY_COMPARE_WITH_TIMEOUT(column(p, gb::PlantColumn::File),
                                  (QStringList{"e101.zmt", "new.zmt", "r301.zmt"}), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(p->complete(), 20000);
        QVERIFY(cell(p, rowOf(p, "new.zmt"), gb::PlantColumn::Nearest) != u("…"));
    }
};

QTEST_MAIN(PlantPanelTest)
#include "test_plant_panel.moc"
