// The window's keys: each presses its button only where that button could be pressed, Enter's
// button is drawn as the default one wherever it moves, and the focus can be seen.

#include <QGroupBox>

#include "WindowHarness.h"

namespace {

// The window's push buttons that a key may press.
const char* const KeyButtons[] = {
    DesignName(Role::Help),        DesignName(Role::Save),       DesignName(Role::Load),
    DesignName(Role::NewDocument), DesignName(Role::Protocol),   DesignName(Role::SaveAs),
    DesignName(Role::Cancel),      DesignName(Role::QuitCancel), DesignName(Role::TableQuit)};

}  // namespace

class KeyboardTest : public QObject, protected WindowHarness {
    Q_OBJECT

    // Brings the window into a state: "main", "bound" (a document with a file: "Сохранить"
    // shown), "file window", "quit panel", "quit panel, file window", "table".
    void enter(const QString& state) {
        if (state == "bound") {
            w->model().FileBound = true;
            type(field(gb::GeneralField(1)), "52");
            QVERIFY(c(Role::Save)->isVisible());
        } else if (state == "file window") {
            click(Role::Load);
        } else if (state.startsWith("quit panel")) {
            w->model().Modified = true;
            click(Role::Quit);
            if (state.endsWith("file window")) click(Role::QuitSave);  // no name yet: asks one
        } else if (state == "table") {
            click(Role::Tables);
        }
    }

  private slots:
    void initTestCase() {
        // "Протокол" writes to a device instead of opening the print dialog.
        qputenv("GORBESIL_PRINTER", "/dev/null");
    }
    void init() { QVERIFY(startWindow()); }
    void cleanup() {
        stopWindow();
        QVERIFY2(unexpectedDialogs.isEmpty(), qPrintable(unexpectedDialogs.join(", ")));
    }

    void keysPressTheirButtons_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QKeyCombination>("key");
        QTest::addColumn<QString>("pressed");  // "" when nothing is pressed
        const QKeyCombination f1(Qt::Key_F1), esc(Qt::Key_Escape), ctrlS(Qt::CTRL | Qt::Key_S),
            ctrlO(Qt::CTRL | Qt::Key_O), ctrlN(Qt::CTRL | Qt::Key_N), ctrlP(Qt::CTRL | Qt::Key_P);
        QTest::newRow("F1: Помощь") << "main" << f1 << DesignName(Role::Help);
        QTest::newRow("Ctrl+S without a file: Новое имя")
            << "main" << ctrlS << DesignName(Role::SaveAs);
        QTest::newRow("Ctrl+S with a file: Сохранить")
            << "bound" << ctrlS << DesignName(Role::Save);
        QTest::newRow("Ctrl+O: Восстановить") << "main" << ctrlO << DesignName(Role::Load);
        QTest::newRow("Ctrl+N: Новый") << "main" << ctrlN << DesignName(Role::NewDocument);
        QTest::newRow("Ctrl+P: Протокол") << "main" << ctrlP << DesignName(Role::Protocol);
        QTest::newRow("Escape with nothing open") << "main" << esc << "";
        QTest::newRow("Escape in the file window")
            << "file window" << esc << DesignName(Role::Cancel);
        QTest::newRow("Escape on the quit panel")
            << "quit panel" << esc << DesignName(Role::QuitCancel);
        QTest::newRow("Escape in the file window over the quit panel")
            << "quit panel, file window" << esc << DesignName(Role::Cancel);
        QTest::newRow("Escape in the table") << "table" << esc << DesignName(Role::TableQuit);
        QTest::newRow("F1 under the file window") << "file window" << f1 << "";
        QTest::newRow("Ctrl+O under the file window") << "file window" << ctrlO << "";
        QTest::newRow("Ctrl+S under the quit panel") << "quit panel" << ctrlS << "";
        QTest::newRow("Ctrl+N under the quit panel") << "quit panel" << ctrlN << "";
        QTest::newRow("Ctrl+P under the table") << "table" << ctrlP << "";
    }
    void keysPressTheirButtons() {
        QFETCH(QString, state);
        QFETCH(QKeyCombination, key);
        QFETCH(QString, pressed);
        enter(state);
        QStringList clicked;
        for (const char* name : KeyButtons)
            connect(c<QPushButton>(name), &QPushButton::clicked, this,
                    [&clicked, name] { clicked << QString::fromUtf8(name); });
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target ? target : w.get(), key.key(), key.keyboardModifiers());
        QCOMPARE(clicked, pressed.isEmpty() ? QStringList{} : QStringList{pressed});
        QVERIFY(faults.isEmpty());
    }

    // What the key's button does is done: Escape leaves the panel it closes.
    void escapeCloses_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("panel");
        QTest::newRow("file window") << "file window" << DesignName(Role::FileWindow);
        QTest::newRow("quit panel") << "quit panel" << DesignName(Role::QuitPanel);
        QTest::newRow("table") << "table" << DesignName(Role::Table);
    }
    void escapeCloses() {
        QFETCH(QString, state);
        QFETCH(QString, panel);
        enter(state);
        QVERIFY(c(qPrintable(panel))->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!c(qPrintable(panel))->isVisible());
        QVERIFY(c(Role::Notebook)->isVisible());
        QTest::keyClick(field(gb::GeneralField(0)), Qt::Key_Return);  // the window works on
        QVERIFY(info() != u("Поле  для  информации"));
    }

    // Exactly one button is drawn as the default, and it is the one Enter presses.
    void defaultButtonIsDrawn_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("drawn");
        QTest::newRow("main") << "main" << DesignName(Role::Done);
        QTest::newRow("file window") << "file window" << DesignName(Role::Accept);
        QTest::newRow("quit panel") << "quit panel" << DesignName(Role::QuitSave);
        QTest::newRow("quit panel, file window")
            << "quit panel, file window" << DesignName(Role::Accept);
    }
    void defaultButtonIsDrawn() {
        QFETCH(QString, state);
        QFETCH(QString, drawn);
        // A button of Qt's own default logic would also be marked: listed with a "*".
        auto drawnButtons = [this] {
            QStringList names;
            for (QPushButton* b : w->findChildren<QPushButton*>()) {
                if (b->isDefault()) names << b->objectName();
                if (b->autoDefault()) names << b->objectName() + '*';
            }
            return names;
        };
        enter(state);
        QCOMPARE(drawnButtons(), QStringList{drawn});
        QCOMPARE(w->defaultButton()->objectName(), drawn);
        // A focused push button does not take the mark from it.
        c<QPushButton>(qPrintable(drawn))->parentWidget()->setFocus();
        QCOMPARE(drawnButtons(), QStringList{drawn});
        if (state != "main") {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QCOMPARE(drawnButtons(), QStringList{QString(DesignName(Role::Done))});
        }
    }

    // A focused field looks different from an unfocused one: the information panel draws a
    // frame, the line edits their own.
    void focusIsVisible_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("information panel") << DesignName(Role::InfoPanel);
        QTest::newRow("component field")
            << QString::fromUtf8(gbui::FieldDesignName(gb::ComponentField(1)));
        QTest::newRow("component number")
            << QString::fromUtf8(gbui::FieldDesignName(Field::ComponentNumber));
    }
    void focusIsVisible() {
        QFETCH(QString, name);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QWidget* target = c(qPrintable(name));
        c(Role::Done)->setFocus();
        const QImage before = target->grab().toImage();
        target->setFocus(Qt::TabFocusReason);
        QVERIFY(target->hasFocus());
        const QImage focused = target->grab().toImage();
        QVERIFY(before != focused);
        c(Role::Done)->setFocus();
        QCOMPARE(target->grab().toImage(), before);
    }
};

QTEST_MAIN(KeyboardTest)
#include "test_keyboard.moc"
