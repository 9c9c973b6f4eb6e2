// The menu of the panels beside the design's own: a right-click on the background shows it, one
// on a field or button does not; an entry's key and the menu open the panel only while the main
// view is free; a panel covers the view until it is closed.

#include <QContextMenuEvent>
#include <QGroupBox>
#include <QMenu>
#include <QTabWidget>

#include "WindowHarness.h"

class PanelMenuTest : public QObject, protected WindowHarness {
    Q_OBJECT

    QFrame* panel = nullptr;
    int opened = 0;

    void addPanel() {
        panel = new QFrame(w.get());  // the window owns it, shown or not
        panel->resize(300, 200);
        w->panels().add({u("Пробная панель"), QKeyCombination(Qt::Key_F12), [this] {
                             ++opened;
                             w->showPanel(panel);
                         }});
    }
    // A right-click on a widget as the window system sends it; the menu shown, if any.
    QMenu* rightClick(QWidget* on) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, on->rect().center(),
                                on->mapToGlobal(on->rect().center()));
        QApplication::sendEvent(on, &event);
        QMenu* menu = w->panels().shownMenu();
        return menu && menu->isVisible() ? menu : nullptr;
    }

  private slots:
    void init() {
        QVERIFY(startWindow());
        opened = 0;
        addPanel();
    }
    void cleanup() {
        if (QMenu* m = w->panels().shownMenu()) m->close();
        stopWindow();
        QVERIFY2(unexpectedDialogs.isEmpty(), qPrintable(unexpectedDialogs.join(", ")));
    }

    // The window's own panels, in the menu's order, with their keys.
    void theWindowsPanels() {
        const struct {
            const char* text;
            QKeyCombination key;
        } expected[] = {
            {"Запас до смены категории", Qt::Key_F2},
            {"Вещество", Qt::Key_F3},
            {"Расчётная записка…", Qt::Key_F4},
            {"Реестр блоков папки…", Qt::Key_F5},
            {"Реквизиты документов", Qt::Key_F6},
            {"Позиция и наименование…", Qt::Key_F7},
            {"Блоки папки", Qt::Key_F8},
            {"Сравнить с файлом…", Qt::Key_F9},
        };
        const auto& entries = w->panels().entries();
        QCOMPARE(entries.size(), std::size(expected) + 1);  // and the one added here
        for (std::size_t i = 0; i < std::size(expected); ++i) {
            QCOMPARE(entries[i].text, u(expected[i].text));
            QCOMPARE(entries[i].key, expected[i].key);
        }
    }

    void backgroundShowsTheMenuControlsDoNot() {
        QVERIFY(!rightClick(field(gb::GeneralField(0))));
        QVERIFY(!rightClick(c<QPushButton>(Role::Done)));
        QMenu* menu = rightClick(c<QLabel>(Role::Picture));
        QVERIFY(menu);
        // One action per entry, the window's own panels' and this test's (added last).
        QCOMPARE(menu->actions().size(), qsizetype(w->panels().entries().size()));
        QAction* trial = menu->actions().back();
        QCOMPARE(trial->text(), u("Пробная панель"));
        QCOMPARE(trial->shortcut(), QKeySequence(Qt::Key_F12));
        trial->trigger();
        QCOMPARE(opened, 1);
        QCOMPARE(w->openPanel(), panel);
    }

    // The panel covers the view: the controls under it are disabled, neither the key nor the
    // menu opens a second one, and closing it gives the view back.
    void aPanelCoversTheViewUntilClosed() {
        field(gb::GeneralField(0))->setFocus();
        QTest::keyClick(field(gb::GeneralField(0)), Qt::Key_F12);
        QCOMPARE(opened, 1);
        QVERIFY(panel->isVisible());
        QVERIFY(!c<QPushButton>(Role::Done)->isEnabled());
        QVERIFY(!w->viewFree());
        QTest::keyClick(panel, Qt::Key_F12);
        QCOMPARE(opened, 1);
        QVERIFY(!w->panels().open(u("Пробная панель")));
        w->closePanel();
        QVERIFY(!panel->isVisible());
        QVERIFY(c<QPushButton>(Role::Done)->isEnabled());
        QVERIFY(w->viewFree());
    }

    // An entry without a key takes no key: text typed without a key code (as an input method
    // sends it) still reaches the field.
    void anEntryWithoutAKeyTakesNoKeys() {
        int keyless = 0;
        w->panels().add({u("Без клавиши"), QKeyCombination(), [&keyless] { ++keyless; }});
        QLineEdit* e = field(gb::GeneralField(0));
        e->setFocus();
        e->clear();
        QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(u("ж")), Qt::NoModifier);
        QCOMPARE(e->text(), u("ж"));
        QCOMPARE(keyless, 0);
        QVERIFY(w->panels().open(u("Без клавиши")));
        QCOMPARE(keyless, 1);
    }

    // Shift+F10 and the menu key open the menu under the focused control; the arrows and Enter
    // open each entry, every one of which shows its key; a panel closed gives the focus back.
    void everyEntryByKeysAlone_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
        QTest::newRow("menu key") << int(Qt::Key_Menu) << int(Qt::NoModifier);
    }
    void everyEntryByKeysAlone() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        c<QTabWidget>(Role::Notebook)->setCurrentIndex(0);
        QLineEdit* from = field(gb::GeneralField(1));
        const auto& entries = w->panels().entries();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            from->setFocus();
            QCOMPARE(QApplication::focusWidget(), from);
            const qsizetype asked = questions.size();
            QTest::keyClick(from, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            QMenu* menu = w->panels().shownMenu();
            QVERIFY(menu && menu->isVisible());
            // Under the field (moved sideways only where the screen ends).
            const QRect at(from->mapToGlobal(QPoint()), from->size());
            QCOMPARE(menu->pos().y(), at.bottom() + 1);
            QVERIFY(menu->geometry().left() <= at.left() && menu->geometry().right() >= at.left());
            for (std::size_t k = 0; k <= i; ++k) QTest::keyClick(menu, Qt::Key_Down);
            QAction* active = menu->activeAction();
            QVERIFY(active);
            QCOMPARE(active->text(), entries[i].text);
            QVERIFY2(!active->shortcut().isEmpty(), qPrintable(active->text()));
            QTest::keyClick(menu, Qt::Key_Return);
            QTRY_VERIFY(!menu->isVisible());
            // The window manager gives the window back its activation once the menu is gone.
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w.get()));
            if (QWidget* open = w->openPanel()) {
                if (open == panel) {
                    w->closePanel();  // this test's own panel takes no keys
                } else {
                    // Escape where the focus is, once a search it may run has ended.
                    if (auto* m = w->marginsPanel(); m && open == m)
                        QTRY_VERIFY_WITH_TIMEOUT(!m->searching(), 20000);
                    QWidget* focus = QApplication::focusWidget();
                    QVERIFY2(open->isAncestorOf(focus),
                             qPrintable(entries[i].text + ": " +
                                        (focus ? focus->objectName() : QString("none"))));
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                }
                QVERIFY(w->viewFree());
                QCOMPARE(QApplication::focusWidget(), from);
            } else {
                // The documents ask where to save: their dialog came up, and was closed; a note
                // of a block with no file asks first about its data (answered "cancel").
                QTRY_VERIFY(unexpectedDialogs.size() + (questions.size() - asked) == 1);
                unexpectedDialogs.clear();
            }
        }
        QCOMPARE(opened, 1);  // this test's own entry, by keys
    }

    // While the table or the quit panel is open, neither opens a panel.
    void busyViewTakesNoPanel() {
        click(Role::Tables);
        QVERIFY(!w->viewFree());
        QTest::keyClick(c<QWidget>(Role::TableList), Qt::Key_F12);
        QVERIFY(!rightClick(c<QGroupBox>(Role::Table)));
        QCOMPARE(opened, 0);
        click(Role::TableQuit);
        click(Role::Quit);
        QVERIFY(!w->viewFree());
        QVERIFY(!rightClick(c<QLabel>(Role::Picture)));
        QCOMPARE(opened, 0);
    }
};

QTEST_MAIN(PanelMenuTest)
#include "test_panel_menu.moc"
