// The window's keys: each presses its button only where that button could be pressed, Enter's
// button is drawn as the default one wherever it moves, and the focus can be seen.

#include <QGroupBox>

#include "WindowHarness.h"

namespace {

// The window's push buttons that a key may press.
const char* const KeyButtons[] = {"Button2",  "Button7",  "Button8",  "Button9", "Button14",
                                  "Button15", "Button12", "Button19", "Button16"};

}  // namespace

class KeyboardTest : public QObject, protected WindowHarness {
    Q_OBJECT

    // Brings the window into a state: "main", "bound" (a document with a file: "Сохранить"
    // shown), "file window", "quit panel", "quit panel, file window", "table".
    void enter(const QString& state) {
        if (state == "bound") {
            w->model().FileBound = true;
            type(field(gb::GeneralField(1)), "52");
            QVERIFY(c("Button7")->isVisible());
        } else if (state == "file window") {
            click("Button8");
        } else if (state.startsWith("quit panel")) {
            w->model().Modified = true;
            click("Button3");
            if (state.endsWith("file window")) click("Button17");  // no name yet: asks one
        } else if (state == "table") {
            click("Button13");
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
        QTest::newRow("F1: Помощь") << "main" << f1 << "Button2";
        QTest::newRow("Ctrl+S without a file: Новое имя") << "main" << ctrlS << "Button15";
        QTest::newRow("Ctrl+S with a file: Сохранить") << "bound" << ctrlS << "Button7";
        QTest::newRow("Ctrl+O: Восстановить") << "main" << ctrlO << "Button8";
        QTest::newRow("Ctrl+N: Новый") << "main" << ctrlN << "Button9";
        QTest::newRow("Ctrl+P: Протокол") << "main" << ctrlP << "Button14";
        QTest::newRow("Escape with nothing open") << "main" << esc << "";
        QTest::newRow("Escape in the file window") << "file window" << esc << "Button12";
        QTest::newRow("Escape on the quit panel") << "quit panel" << esc << "Button19";
        QTest::newRow("Escape in the file window over the quit panel")
            << "quit panel, file window" << esc << "Button12";
        QTest::newRow("Escape in the table") << "table" << esc << "Button16";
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
        QTest::newRow("file window") << "file window"
                                     << "GroupBox2";
        QTest::newRow("quit panel") << "quit panel"
                                    << "Panel1";
        QTest::newRow("table") << "table"
                               << "GroupBox3";
    }
    void escapeCloses() {
        QFETCH(QString, state);
        QFETCH(QString, panel);
        enter(state);
        QVERIFY(c(qPrintable(panel))->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!c(qPrintable(panel))->isVisible());
        QVERIFY(c("TabbedNotebook1")->isVisible());
        QTest::keyClick(field(gb::GeneralField(0)), Qt::Key_Return);  // the window works on
        QVERIFY(info() != u("Поле  для  информации"));
    }

    // Exactly one button is drawn as the default, and it is the one Enter presses.
    void defaultButtonIsDrawn_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("drawn");
        QTest::newRow("main") << "main"
                              << "Button1";
        QTest::newRow("file window") << "file window"
                                     << "Button11";
        QTest::newRow("quit panel") << "quit panel"
                                    << "Button17";
        QTest::newRow("quit panel, file window") << "quit panel, file window"
                                                 << "Button11";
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
            QCOMPARE(drawnButtons(), QStringList{u("Button1")});
        }
    }

    // A focused field looks different from an unfocused one: the information panel draws a
    // frame, the line edits their own.
    void focusIsVisible_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("information panel") << "Panel2";
        QTest::newRow("component field") << QString::fromUtf8(gb::FieldName(gb::ComponentField(1)));
        QTest::newRow("component number")
            << QString::fromUtf8(gb::FieldName(Field::ComponentNumber));
    }
    void focusIsVisible() {
        QFETCH(QString, name);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QWidget* target = c(qPrintable(name));
        c("Button1")->setFocus();
        const QImage before = target->grab().toImage();
        target->setFocus(Qt::TabFocusReason);
        QVERIFY(target->hasFocus());
        const QImage focused = target->grab().toImage();
        QVERIFY(before != focused);
        c("Button1")->setFocus();
        QCOMPARE(target->grab().toImage(), before);
    }
};

QTEST_MAIN(KeyboardTest)
#include "test_keyboard.moc"
