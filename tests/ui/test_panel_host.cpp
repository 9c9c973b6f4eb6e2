// What covers the view is one state: a question answered "back" gives exactly the cover that
// was there (the panel under the quit panel stays covering the view, with its default button
// and focus), a command that replaces the block first closes the panels (a running search is
// cancelled), and the substance fill's undo never writes into a block it was not made on.

#include <QListWidget>
#include <QMimeData>
#include <QTabWidget>
#include <QTableWidget>
#include <memory>

#include "../TempFolder.h"
#include "WindowHarness.h"
#include "model/ParamTable.h"
#include "ui/MarginsPanel.h"
#include "ui/SubstancePanel.h"

class PanelHostTest : public QObject, protected WindowHarness {
    Q_OBJECT

    std::unique_ptr<gb::test::TempFolder> data;

    static QString file(const char* name) {
        return QString::fromUtf8(GB_TEST_DATA) + "/batch/" + QString::fromUtf8(name);
    }
    QWidget* pressKey(Qt::Key key, QWidget* from) {
        from->setFocus();
        QTest::keyClick(from, key);
        return w->openPanel();
    }
    // F3 from the first general field: the panel «Вещество» open.
    bool pressF3() {
        QWidget* open = pressKey(Qt::Key_F3, field(gb::GeneralField(0)));
        return open && open == substances() && open->isVisible();
    }
    gbui::SubstancePanel* substances() { return w->substancePanel(); }
    QPushButton* inSubstances(const char* name) {
        auto* b = substances()->findChild<QPushButton*>(name);
        if (!b) qFatal("no %s", name);
        return b;
    }
    // F3 from the first general field, Enter fills with the first substance listed.
    void fillFromTheLibrary() {
        c<QTabWidget>(Role::Notebook)->setCurrentIndex(0);
        QVERIFY(pressF3());
        QTest::keyClick(substances()->search(), Qt::Key_Return);
        QVERIFY(w->model().Modified);
    }
    QStringList fieldTexts() {
        QStringList texts;
        for (int i = 0; i < gb::GeneralParamCount; ++i) texts << field(gb::GeneralField(i))->text();
        return texts;
    }
    // The view is covered by the panel p alone, as right after it opened.
    void verifyCoveredBy(QWidget* p) {
        QCOMPARE(w->openPanel(), p);
        QVERIFY(p->isVisible() && p->isEnabled());
        for (Role r : {Role::Done, Role::NewDocument, Role::Load, Role::Quit, Role::Tables})
            QVERIFY2(!c(r)->isEnabled(), DesignName(r));
        QVERIFY(!w->viewFree());
        QWidget* focus = QApplication::focusWidget();
        QVERIFY2(focus && p->isAncestorOf(focus), focus ? qPrintable(focus->objectName()) : "none");
    }
    bool drop(const QString& path) {
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(path)});
        mime.setText(path);
        QWidget* target = field(gb::GeneralField(3));
        const QPoint at = target->mapTo(w.get(), target->rect().center());
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(target, &enter);
        QDropEvent dropped(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(target, &dropped);
        QTest::qWait(1);  // the drop opens its file once it is over
        QCoreApplication::processEvents();
        return enter.isAccepted() && dropped.isAccepted();
    }

  private slots:
    void init() {
        data = std::make_unique<gb::test::TempFolder>("panel-host");
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(data->path().string()));
        QVERIFY(startWindow());
        w->openBlockFile(file("two_components.zmt"));
        QVERIFY(faults.isEmpty() && reports.isEmpty());
    }
    void cleanup() {
        stopWindow();
        data.reset();
        QVERIFY2(unexpectedDialogs.isEmpty(), qPrintable(unexpectedDialogs.join(", ")));
    }

    // Closing the frame over an open panel asks on the quit panel; going back, through the
    // quit panel or through the file window it opened, gives the panel its cover again.
    void aReturnFromAQuestionRestoresTheCover_data() {
        QTest::addColumn<bool>("throughTheFileWindow");
        QTest::newRow("«Возврат в программу»") << false;
        QTest::newRow("saving on exit, the file window cancelled") << true;
    }
    void aReturnFromAQuestionRestoresTheCover() {
        QFETCH(bool, throughTheFileWindow);
        w->openBlockFile(file("two_components.zmt"));
        // No file of its own: saving on the way out asks for a name.
        w->document().setFilePath({});
        w->model().FileBound = false;
        QWidget* before = field(gb::GeneralField(0));
        fillFromTheLibrary();
        QPushButton* fill = inSubstances("substanceFill");
        QCOMPARE(w->defaultButton(), fill);

        w->close();
        QVERIFY(w->isVisible());
        QVERIFY(c(Role::QuitPanel)->isVisible());
        QVERIFY(!substances()->isEnabled() || !substances()->isVisible() ||
                !inSubstances("substanceFill")->isEnabled());
        if (throughTheFileWindow) {
            // Saving on the way out asks for a name; cancelling it returns to the program.
            click(Role::QuitSave);
            QVERIFY(c(Role::FileWindow)->isVisible());
            QVERIFY(!c(Role::QuitSave)->isEnabled());
            click(Role::Cancel);
            QVERIFY(!c(Role::FileWindow)->isVisible());
        } else {
            click(Role::QuitCancel);
        }
        QVERIFY(!c(Role::QuitPanel)->isVisible());
        verifyCoveredBy(substances());
        QCOMPARE(w->defaultButton(), fill);
        // Escape gives the view back, with the focus where it was before F3.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(w->viewFree());
        QVERIFY(c(Role::Done)->isEnabled());
        QCOMPARE(QApplication::focusWidget(), before);
        QCOMPARE(w->defaultButton(), c<QPushButton>(Role::Done));
    }

    // A block replaced under an open panel: the panel closes first. A stale row of the
    // margins of a twenty-component block would otherwise make component 12 in a block of two.
    void replacingTheBlockClosesThePanels_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("dropped");
        QTest::newRow("margins, a drop") << int(Qt::Key_F2) << true;
        QTest::newRow("margins, a file opened") << int(Qt::Key_F2) << false;
        QTest::newRow("substances, a drop") << int(Qt::Key_F3) << true;
    }
    void replacingTheBlockClosesThePanels() {
        QFETCH(int, key);
        QFETCH(bool, dropped);
        w->openBlockFile(file("twenty_components.zmt"));
        QWidget* p = pressKey(Qt::Key(key), field(gb::GeneralField(0)));
        QVERIFY(p);
        auto* margins = qobject_cast<gbui::MarginsPanel*>(p);
        if (margins) {
            QSignalSpy done(margins, &gbui::MarginsPanel::finished);
            QVERIFY(margins->searching() ? done.wait(30000) : true);
        }
        w->model().Modified = false;  // nothing to ask about
        if (dropped)
            QVERIFY(drop(file("two_components.zmt")));
        else
            w->openBlockFile(file("two_components.zmt"));
        QCOMPARE(w->model().UzelCount, 2);
        if (margins && margins->isVisible()) {
            // What the stale panel would do: its last row of component 12.
            for (int r = 0; r < margins->table()->rowCount(); ++r)
                if (margins->inputOfRow(r).slot == 12) {
                    emit margins->inputChosen(margins->inputOfRow(r));
                    break;
                }
            QCOMPARE(w->model().UzelCount, 2);
            QVERIFY(!w->model().UzelDefined[12]);
        }
        QVERIFY(!p->isVisible());
        QVERIFY(w->viewFree());
        QVERIFY(c(Role::Done)->isEnabled());
    }

    // A search still running when the block goes is cancelled at once.
    void aRunningSearchIsCancelledWithItsBlock() {
        w->openBlockFile(file("twenty_components.zmt"));
        auto* p =
            qobject_cast<gbui::MarginsPanel*>(pressKey(Qt::Key_F2, field(gb::GeneralField(0))));
        QVERIFY(p && p->searching());
        w->openBlockFile(file("two_components.zmt"));
        QVERIFY(!p->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!p->searching(), 1000);
        QCOMPARE(p->table()->rowCount(), 0);
        QCOMPARE(p->status()->text(), u("Поиск прерван."));
    }

    // The fill's undo goes with its block: after «Новый» or another file it writes nothing.
    void theUndoGoesWithTheBlock_data() {
        QTest::addColumn<bool>("newBlock");
        QTest::newRow("«Новый», «Не сохранять»") << true;
        QTest::newRow("another file") << false;
    }
    void theUndoGoesWithTheBlock() {
        QFETCH(bool, newBlock);
        fillFromTheLibrary();
        QTest::keyClick(substances()->search(), Qt::Key_Escape);
        QVERIFY(w->viewFree());
        if (newBlock) {
            answers << gb::Answer::No;
            click(Role::NewDocument);
            QCOMPARE(questions.size(), 1);
        } else {
            w->model().Modified = false;
            w->openBlockFile(file("two_components.zmt"));
        }
        const QStringList replaced = fieldTexts();
        QVERIFY(pressF3());
        QPushButton* undo = inSubstances("substanceUndo");
        QVERIFY(!undo->isEnabled());
        QMetaObject::invokeMethod(substances(), [this] { substances()->undo(); });
        QCOMPARE(fieldTexts(), replaced);
    }

    // An undo never writes over a field typed after the fill: refused, with the field named.
    void anUndoIsRefusedOnceAFieldItSetChanged() {
        fillFromTheLibrary();
        QTest::keyClick(substances()->search(), Qt::Key_Escape);
        type(field(gb::GeneralField(2)), "123");
        const QStringList typed = fieldTexts();
        QVERIFY(pressF3());
        QTest::mouseClick(inSubstances("substanceUndo"), Qt::LeftButton);
        QCOMPARE(fieldTexts(), typed);
        const QString status = substances()->status()->text();
        QVERIFY2(status.contains(Tgorbesil::fromCp1251(gb::GeneralCaption(2))), qPrintable(status));
    }
};

QTEST_MAIN(PanelHostTest)
#include "test_panel_host.moc"
