// Widget tests of the main window: they click the real buttons and type into the real fields.
// Message boxes are recorded instead of shown; a watchdog fails the test when a modal dialog
// appears anyway.

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "WindowHarness.h"
#include "document/Document.h"
#include "document/FieldTexts.h"
#include "document/InfoTexts.h"
#include "model/ParamTable.h"
#include "text/Cp1251.h"
#include "text/FloatFault.h"
#include "text/TextConv.h"
#include "ui/Design.h"
#include "ui/FieldMark.h"
#include "ui/TypingLimit.h"
#include "ui/Unit1.h"

namespace {

// The result text the document layer gives without any window, for the default block or with
// one field changed.
QString defaultResult(Field changed = Field::Count, const std::string& text = {}) {
    // A model, in-memory fields and quiet events build a Document with no window, so the expected
    // text comes from the same document layer the window runs.
    gb::Model model;
    gb::MemoryFields fields;
    gb::QuietEvents events;
    gb::Document doc(model, fields, events);
    // Field::Count is the default that means no field is changed; otherwise that one field gets
    // the given Windows-1251 text before done() runs.
    if (changed != Field::Count) fields.setText(changed, text);
    doc.done();
    // The information text is Windows-1251 with CR LF line ends; it is turned into a QString and
    // CR LF becomes LF, so it can be compared with the text the window shows.
    return Tgorbesil::fromCp1251(fields.text(Field::Info)).replace("\r\n", "\n");
}

}  // namespace

// Each slot gets a fresh window from WindowHarness, and reads what the harness recorded in
// warnings, faults, reports and questions; answers holds the replies given to questions.
class WindowTest : public QObject, protected WindowHarness {
    Q_OBJECT

  private slots:
    // QVERIFY inside init fails the slot when the window does not start, so no test body runs
    // without a window.
    void init() { QVERIFY(startWindow()); }

    void cleanup() {
        // The window is stopped before the check, so a dialog raised while closing is also in
        // unexpectedDialogs.
        stopWindow();
        QVERIFY2(unexpectedDialogs.isEmpty(), qPrintable(unexpectedDialogs.join(", ")));
    }

    void startState() {
        QCOMPARE(w->windowTitle(), u("gorbesil"));
        // 797×569 at (1, 1) is also the "just large enough" screen in fitsTheScreen, where the
        // window does not scroll.
        QCOMPARE(w->frameGeometry(), QRect(1, 1, 797, 569));
        // The window starts on the third tab, index 2, the component page.
        QCOMPARE(c<QTabWidget>(Role::Notebook)->currentIndex(), 2);
        QCOMPARE(c<QTabWidget>(Role::Notebook)->tabText(2), u("Компоненты"));
        QVERIFY(!c(Role::Save)->isVisible());
        QCOMPARE(info(), u("Поле  для  информации"));
        QCOMPARE(field(Field::ComponentNumber)->text(), u("1"));
        QCOMPARE(c<QLabel>(Role::ComponentCount)->text(), u("1"));
        QCOMPARE(w->defaultButton(), c<QPushButton>(Role::Done));
        // Every field starts with its design text, and none of it counts as a change: Modified is
        // still false below.
        for (int i = 0; i < gb::FieldCount; ++i) {
            const Field f = static_cast<Field>(i);
            QCOMPARE(w->text(f), gb::DesignText(f));
        }
        QVERIFY(!w->model().Modified);
        QVERIFY(c(Role::FileName)->isHidden());
        QVERIFY(!w->windowIcon().isNull());
        QCOMPARE(c<QLabel>(Role::Picture)->pixmap().size(), QSize(94, 121));
        // These panels exist from the start but stay hidden until a command shows them.
        for (const char* hidden :
             {DesignName(Role::FileWindow), DesignName(Role::Table), DesignName(Role::QuitPanel),
              DesignName(Role::Banner), DesignName(Role::Progress)})
            QVERIFY2(c(hidden)->isHidden(), hidden);
    }

    // Every row of the design table and of the parameter table is where the tables put it.
    void controlsInPlace() {
        // Rows of kind Page and rows with an empty name are skipped; every other row is looked up
        // by its name.
        for (const gbui::ControlDesign& d : gbui::WindowDesign()) {
            if (d.kind == gbui::Kind::Page || !*d.name) continue;
            QWidget* ctl = c(d.name);
            const QString where = QString::fromUtf8(d.name);
            QCOMPARE(ctl->pos(), QPoint(d.left, d.top));
            // A label need only be as wide as the smaller of its design width and its size hint,
            // so a shorter text may leave it narrower; other controls must have the design size
            // exactly.
            if (d.kind == gbui::Kind::Label) {
                QVERIFY2(ctl->width() >= std::min(d.width, ctl->sizeHint().width()),
                         qPrintable(where));
            } else {
                QVERIFY2(ctl->size() == QSize(d.width, d.height), qPrintable(where));
            }
            QVERIFY2(ctl->isHidden() == !d.visible, qPrintable(where));
            // An empty parent or a zero font size in the row means the design sets none, so that
            // check is skipped.
            if (*d.parent) QCOMPARE(ctl->parentWidget()->objectName(), QString::fromUtf8(d.parent));
            if (d.fontPx) QCOMPARE(ctl->font().pixelSize(), d.fontPx);
        }
        for (const gb::GeneralParamInfo& p : gb::GeneralParams) {
            QCOMPARE(c(p.field)->pos(), QPoint(p.fieldLeft, p.fieldTop));
            QCOMPARE(c(p.label)->pos(), QPoint(p.labelLeft, p.labelTop));
            QCOMPARE(c<QLabel>(p.label)->text(), QString::fromUtf8(p.captionUtf8));
        }
        for (const gb::ComponentParamInfo& p : gb::UzelParams) {
            // Every component field shares one left edge and a 97×23 size; only its top comes from
            // the table.
            QCOMPARE(c(p.field)->geometry(), QRect(gbui::ComponentFieldLeft, p.fieldTop, 97, 23));
            QCOMPARE(c(p.label)->pos(), QPoint(p.labelLeft, p.labelTop));
            QCOMPARE(c(p.field)->font().pixelSize(), 12);
        }
        // The table list holds its fixed number of lines even before the table is opened.
        QCOMPARE(c<QListWidget>(Role::TableList)->count(), gbui::TableLineCount);
        QCOMPARE(QFontInfo(c(Role::TableList)->font()).family(), u("Liberation Mono"));
        QCOMPARE(QFontInfo(c(Role::Done)->font()).family(), u("Liberation Sans"));
        QVERIFY(c(Role::Done)->font().bold());
        QVERIFY(c(Role::QuitSave)->font().bold());
        QCOMPARE(c(Role::QuitSave)->font().pixelSize(), 16);
    }

    // Tab walks the component page and the buttons below in the order of the design.
    void focusOrderOnComponentPage() {
        // The component fields in the table's order, but the design moves the tenth to the end.
        QStringList expected;
        // Index 9 is listed last because the design puts the tenth component field after the
        // fifteenth in the tab order.
        for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 9})
            expected << QString::fromUtf8(gb::UzelParams[i].field);
        for (Role r : {Role::Previous, Role::Next, Role::ComponentHelp, Role::ComponentNumber,
                       Role::Remove, Role::Save, Role::Load, Role::NewDocument, Role::Tables,
                       Role::Protocol, Role::SaveAs})
            expected << QString::fromUtf8(DesignName(r));
        // The walk follows nextInFocusChain from the first field until it comes back, keeping only
        // expected names and each name once, so other widgets in the chain and repeats do not
        // disturb the comparison.
        QWidget* const first = c(gb::UzelParams[0].field);
        QStringList seen;
        QWidget* x = first;
        do {
            if (expected.contains(x->objectName()) && !seen.contains(x->objectName()))
                seen << x->objectName();
            x = x->nextInFocusChain();
        } while (x != first);
        QCOMPARE(seen, expected);
    }

    void doneShowsDefaultResult_data() {
        QTest::addColumn<QString>("how");
        // Each row is one way to run Done: the button, Enter in a field, keypad Enter on the
        // information panel, a click on the information label, or a click at (400, 100) on the
        // panel.
        for (const char* how : {"button", "enter-in-field", "enter-on-panel", "label", "panel"})
            QTest::newRow(how) << how;
    }
    void doneShowsDefaultResult() {
        QFETCH(QString, how);
        if (how == "button")
            click(Role::Done);
        else if (how == "enter-in-field")
            QTest::keyClick(field(gb::GeneralField(0)), Qt::Key_Return);
        else if (how == "enter-on-panel")
            QTest::keyClick(c(Role::InfoPanel), Qt::Key_Enter, Qt::KeypadModifier);
        else if (how == "label")
            QTest::mouseClick(c(Role::Info), Qt::LeftButton);
        else
            QTest::mouseClick(c(Role::InfoPanel), Qt::LeftButton, {}, QPoint(400, 100));
        // Whichever way runs it, the shown result equals the windowless document's default, and
        // Done neither marks the document modified nor shows the Save button.
        QCOMPARE(info(), defaultResult());
        QVERIFY(!w->model().Modified);
        QVERIFY(!c(Role::Save)->isVisible());
        QVERIFY(warnings.isEmpty() && faults.isEmpty());
    }

    // Enter on a focused push button presses that button; a hidden default button is not pressed.
    void enterRules() {
        // Enter on the focused Help button shows the general help, whose text begins with three
        // spaces and «Программа».
        QTest::keyClick(c(Role::Help), Qt::Key_Return);
        QVERIFY(info().startsWith(u("   Программа")));
        QTest::keyClick(c(Role::ComponentHelp), Qt::Key_Return);
        QVERIFY(info().endsWith(u("= 20.")));
        // QuitSave lives on the quit panel, hidden here, so Enter in a field must not press it:
        // the information text stays the component help and the window stays open.
        w->setDefaultButton(c<QPushButton>(Role::QuitSave));  // on the hidden quit panel
        QTest::keyClick(field(Field::ComponentNumber), Qt::Key_Return);
        QVERIFY(info().endsWith(u("= 20.")));
        QVERIFY(w->isVisible());
    }

    // Each text of the information field is shown whole inside its panel.
    void infoTexts() {
        QLabel* label = c<QLabel>(Role::Info);
        // The label fits when it is at least its size hint both ways and its geometry lies inside
        // the panel's contents rectangle.
        auto fits = [&] {
            return label->width() >= label->sizeHint().width() &&
                   label->height() >= label->sizeHint().height() &&
                   c(Role::InfoPanel)->contentsRect().contains(label->geometry());
        };
        click(Role::Help);
        // The text is compared in its Windows-1251 form, and the shown text must hold no carriage
        // return.
        QCOMPARE(w->text(Field::Info), gb::GeneralHelpText());
        QVERIFY(!info().contains('\r'));
        QVERIFY(fits());
        click(Role::ComponentHelp);
        QVERIFY(fits());
        click(Role::Done);
        QVERIFY(fits());
        // A double click on the picture shows the text about the authors, the longest of these
        // texts.
        QTest::mouseDClick(c(Role::Picture), Qt::LeftButton);
        QVERIFY(info().contains(u("Об авторах.")));
        QVERIFY(label->height() > 17 * 4);  // the label grows with its text
        QVERIFY(fits());
        QVERIFY(label->font().pixelSize() >= 9);
    }

    void emptiedFieldWarnsTwicePerPress() {
        // General field 2 is emptied; each press of Done gives two equal warnings, so two presses
        // give four.
        const Field heat = gb::GeneralField(2);
        type(field(heat), "");
        QCOMPARE(field(heat)->text(), QString());
        click(Role::Done);
        QCOMPARE(warnings.size(), 2);
        QVERIFY(warnings[0].startsWith(u("Ошибка в позиции: ")));
        QCOMPARE(warnings[0], warnings[1]);
        // Despite the warning, Done still computes and shows what the windowless document gives
        // for the same empty field.
        QCOMPARE(info(), defaultResult(heat, ""));
        QCOMPARE(field(heat)->text(), QString());  // left as typed
        click(Role::Done);
        QCOMPARE(warnings.size(), 4);
        QVERIFY(faults.isEmpty());
    }

    // The field of a malformed number is framed until its text changes, without changing what
    // Done does; the other fields stay as they were.
    void malformedFieldIsMarked_data() {
        // The index is kept as an int for the data row and cast back to Field in the test.
        QTest::addColumn<int>("index");  // index of the field given the text
        QTest::addColumn<QString>("text");
        QTest::newRow("letter") << gb::FieldIndex(gb::GeneralField(2)) << "x";
        QTest::newRow("empty") << gb::FieldIndex(gb::GeneralField(2)) << "";
        QTest::newRow("two points") << gb::FieldIndex(gb::GeneralField(3)) << "1.2.3";
        QTest::newRow("component") << gb::FieldIndex(gb::ComponentField(1)) << "2x";
    }
    void malformedFieldIsMarked() {
        QFETCH(int, index);
        QFETCH(QString, text);
        const Field f = static_cast<Field>(index);
        // Collects the names of every line edit in the window that carries the malformed mark, so
        // a mark on any other field shows up too.
        auto marked = [this] {
            QStringList names;
            for (QLineEdit* e : w->findChildren<QLineEdit*>())
                if (gbui::IsMarkedMalformed(e)) names << e->objectName();
            return names;
        };
        QLineEdit* edit = field(f);
        // A picture of the field before any mark, to show below that the mark changes how the
        // field is drawn.
        const QImage plain = edit->grab().toImage();
        type(edit, text);
        // Typing alone marks nothing; the mark comes only with Done.
        QVERIFY(marked().isEmpty());
        click(Role::Done);
        // perDone is how many warnings one Done gives for this text; a second Done must add the
        // same number again.
        const qsizetype perDone = warnings.size();
        QVERIFY(perDone > 0);
        QCOMPARE(marked(), QStringList{edit->objectName()});
        QVERIFY(edit->grab().toImage() != plain);
        // The typed text goes through Windows-1251 like the window's own texts, so the expected
        // result uses the same conversion.
        QCOMPARE(info(), defaultResult(f, Tgorbesil::toCp1251(text)));
        click(Role::Done);  // Done again: the same warnings, the mark stays
        QCOMPARE(warnings.size(), 2 * perDone);
        QCOMPARE(marked(), QStringList{edit->objectName()});
        QTest::keyClick(edit, Qt::Key_End);  // moving the cursor changes nothing
        QCOMPARE(marked(), QStringList{edit->objectName()});
        // Only a change of the text clears the mark, and the style sheet returns to empty, so the
        // mark leaves nothing behind.
        type(edit, "5");
        QVERIFY(marked().isEmpty());
        QCOMPARE(edit->styleSheet(), QString());
    }

    // A value its input cannot physically take frames the field in amber, not the malformed
    // red, with the reason as its tool tip, while the text says so; the result is computed as
    // before. A malformed number's red takes precedence and gives way to the amber again.
    void implausibleFieldIsFramed_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("adiabatic index")
            << gb::FieldIndex(gb::GeneralField(3)) << "0.9" << u("Ожидается больше 1");
        QTest::newRow("negative volume")
            << gb::FieldIndex(gb::GeneralField(1)) << "-5" << u("Ожидается не меньше 0");
        QTest::newRow("component overheating")
            << gb::FieldIndex(gb::ComponentField(14)) << "-5" << u("Ожидается не меньше 0");
    }
    void implausibleFieldIsFramed() {
        QFETCH(int, index);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const Field f = static_cast<Field>(index);
        QLineEdit* edit = field(f);
        // Pixels of the frame's colour in the field as drawn.
        const auto pixels = [edit](QRgb colour) {
            // The grab is converted to RGB32 and alpha is masked off with 0xFFFFFF, so a pixel
            // matches only on its red, green and blue.
            const QImage image = edit->grab().toImage().convertToFormat(QImage::Format_RGB32);
            int n = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    n += (image.pixel(x, y) & 0xFFFFFF) == colour;
            return n;
        };
        // The two frame colours counted; the field starts without amber, so any amber found later
        // comes from the frame.
        constexpr QRgb red = 0xD00000, amber = 0xE08A00;
        QCOMPARE(pixels(amber), 0);

        type(edit, text);
        // Unlike the malformed mark, the amber frame comes as the text is typed, without Done.
        QVERIFY(gbui::IsMarkedImplausible(edit));
        QVERIFY(!gbui::IsMarkedMalformed(edit));
        QVERIFY2(edit->toolTip().startsWith(expected), qPrintable(edit->toolTip()));
        QVERIFY(pixels(amber) > 0);
        QCOMPARE(pixels(red), 0);
        click(Role::Done);
        QVERIFY(faults.isEmpty());
        // The implausible value changes nothing in the calculation: no fault, and the same result
        // as the windowless document.
        QCOMPARE(info(), defaultResult(f, Tgorbesil::toCp1251(text)));
        QVERIFY(gbui::IsMarkedImplausible(edit));

        // Appending x makes the text malformed: the amber goes at once, while the red comes only
        // with Done.
        type(edit, text + "x");  // malformed: the Done command's warning says it
        QVERIFY(!gbui::IsMarkedImplausible(edit));
        click(Role::Done);
        QVERIFY(gbui::IsMarkedMalformed(edit));
        QVERIFY(pixels(red) > 0);
        QCOMPARE(pixels(amber), 0);
        // Back to the implausible text, the red gives way to the amber without another Done.
        type(edit, text);
        QVERIFY(!gbui::IsMarkedMalformed(edit));
        QVERIFY(gbui::IsMarkedImplausible(edit));
        QVERIFY(pixels(amber) > 0);

        // 1.5 suits each of the three rows (above 1 and not below 0), so frame, tool tip and style
        // all go.
        type(edit, "1.5");
        QVERIFY(!gbui::IsMarkedImplausible(edit));
        QCOMPARE(edit->toolTip(), QString());
        QCOMPARE(edit->styleSheet(), QString());
    }

    // A finding about the block (a liquid above its boiling point) frames the fields it concerns
    // once the calculation finds it, with the finding as their tool tip, below a field's own
    // reason; the calculation that no longer finds it takes the frames away.
    void blockFindingFramesItsFields() {
        QLineEdit* t = field(gb::GeneralField(6));
        QLineEdit* boil = field(gb::GeneralField(7));
        type(t, "400");
        // Typing 400 alone frames nothing; the finding's frames come only from the calculation
        // Done runs.
        QVERIFY(!gbui::IsMarkedImplausible(t));
        click(Role::Done);
        QVERIFY(faults.isEmpty());
        const QString finding = u("Жидкость блока выше температуры кипения (сжиженный газ)");
        for (QLineEdit* e : {t, boil}) {
            QVERIFY(gbui::IsMarkedImplausible(e));
            QVERIFY2(e->toolTip().startsWith(finding), qPrintable(e->toolTip()));
        }
        // With its own reason, -1 not being above 0, the tool tip gives that reason first and the
        // finding on the next line.
        type(boil, "-1");
        QVERIFY2(boil->toolTip().startsWith(u("Ожидается больше 0")), qPrintable(boil->toolTip()));
        QVERIFY2(boil->toolTip().contains("\n" + finding), qPrintable(boil->toolTip()));

        type(boil, "350");
        type(t, "310");
        // The old frame stays after the texts no longer give the finding; only the next Done takes
        // it away.
        QVERIFY(gbui::IsMarkedImplausible(t));  // until the next calculation
        click(Role::Done);
        for (QLineEdit* e : {t, boil}) {
            QVERIFY(!gbui::IsMarkedImplausible(e));
            QCOMPARE(e->toolTip(), QString());
        }
    }

    // A fault ends the command with one error box; the previous result, which belongs to other
    // inputs, gives way to the no-result text, and the window goes on working.
    void faultShowsOneBox() {
        // A first Done leaves a real result, so the no-result text below shows the fault replaced
        // it.
        click(Role::Done);
        QVERIFY(info() != Tgorbesil::fromCp1251(gb::NoResultText()));
        // A 0 in general field 0 makes Done fault with division by zero, and exactly one fault box
        // is recorded.
        type(field(gb::GeneralField(0)), "0");
        click(Role::Done);
        QCOMPARE(faults.size(), 1);
        QCOMPARE(faults[0], u(gb::FaultText(gb::FaultKind::DivByZero)));
        QCOMPARE(info(), Tgorbesil::fromCp1251(gb::NoResultText()));
        // After the fault the window still answers commands, here Help.
        click(Role::Help);
        QVERIFY(info().startsWith(u("   Программа")));
    }

    // A fault raised by a change handler inside the program's setText leaves setText; raised
    // while the user types, it is shown once.
    void faultInChangeHandler() {
        // The handler throws on every change, to see how its fault leaves the program's setText
        // and the user's typing.
        w->fields().setChangeHandler(
            [](Field) { throw gb::FloatFault(gb::FaultKind::Overflow, 0); });
        // From setText the fault reaches the caller, yet the text is already in the field and no
        // fault box is recorded.
        QVERIFY_THROWS_EXCEPTION(gb::FloatFault, w->setText(gb::ComponentField(0), "7"));
        QCOMPARE(field(gb::ComponentField(0))->text(), u("7"));
        QVERIFY(faults.isEmpty());
        // From typing, the same fault is caught by the window and recorded once.
        QTest::keyClicks(field(gb::ComponentField(1)), "1");
        QCOMPARE(faults, QStringList{u(gb::FaultText(gb::FaultKind::Overflow))});
        // Setting the same text again is no change, so the handler is not called and the fault
        // count stays 1.
        w->setText(gb::ComponentField(0), "7");  // no change, no handler
        QCOMPARE(faults.size(), 1);
    }

    void fieldTextsAreWindows1251() {
        // setText takes Windows-1251 bytes, shows them as Unicode and text() gives the same bytes
        // back; the program's change marks the document modified.
        const std::string cyr = gb::Utf8ToCp1251("ёЖ №5");
        w->setText(gb::GeneralField(3), cyr);
        QCOMPARE(field(gb::GeneralField(3))->text(), u("ёЖ №5"));
        QCOMPARE(w->text(gb::GeneralField(3)), cyr);
        QVERIFY(w->model().Modified);
        // A character with no Windows-1251 code, here 中, comes back from text() as a question
        // mark.
        field(gb::GeneralField(3))->setText(u("1中2"));
        QCOMPARE(w->text(gb::GeneralField(3)), std::string("1?2"));
    }

    void typingLimits() {
        QLineEdit* e1 = field(gb::ComponentField(0));
        // A component field stops typing at 12 characters, so 16 keys leave the first 12.
        type(e1, "1234567890123456");
        QCOMPARE(e1->text(), u("123456789012"));
        // The program's own longer text is set whole; a key at its end is refused, but Backspace
        // can shorten it.
        w->setText(gb::ComponentField(0), "123456.1234567");  // the program's text stays whole
        QCOMPARE(e1->text(), u("123456.1234567"));
        e1->setFocus();
        e1->end(false);
        QTest::keyClick(e1, Qt::Key_5);
        QCOMPARE(e1->text(), u("123456.1234567"));
        QTest::keyClick(e1, Qt::Key_Backspace);
        QCOMPARE(e1->text(), u("123456.123456"));
        // A general field takes 20 typed characters whole.
        QLineEdit* general = field(gb::GeneralField(0));
        type(general, "12345678901234567890");
        QCOMPARE(general->text(), u("12345678901234567890"));
    }

    void navigationButtons() {
        // Five presses from component 1 reach component 6, and the count follows to 6.
        for (int i = 0; i < 5; ++i) click(Role::Next);
        QCOMPARE(field(Field::ComponentNumber)->text(), u("6"));
        QCOMPARE(c<QLabel>(Role::ComponentCount)->text(), u("6"));
        type(field(gb::ComponentField(0)), "66");
        click(Role::Previous);
        QCOMPARE(field(Field::ComponentNumber)->text(), u("5"));
        // Component 5 shows its default 20, and Next shows component 6 kept the 66 typed into it.
        QCOMPARE(field(gb::ComponentField(0))->text(), u("20"));
        click(Role::Next);
        QCOMPARE(field(gb::ComponentField(0))->text(), u("66"));
        // Removing the shown component 6 leaves five, shows component 5 and marks the document
        // modified.
        click(Role::Remove);  // delete component 6
        QCOMPARE(field(Field::ComponentNumber)->text(), u("5"));
        QCOMPARE(c<QLabel>(Role::ComponentCount)->text(), u("5"));
        QCOMPARE(field(gb::ComponentField(0))->text(), u("20"));
        QCOMPARE(w->model().UzelCount, 5);
        QVERIFY(w->model().Modified);
        QVERIFY(faults.isEmpty() && warnings.isEmpty());
    }

    void typingComponentNumber_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("count");
        // Typing 1 then 2 selects component 1 and then 12, and the count grows to 12.
        QTest::newRow("12 passes through 1") << "12"
                                             << "12" << 12 << 12;
        // Typing 2 then 1: 2 is taken, 21 is not, so the field ends empty while component 2 stays
        // current with a count of 2.
        QTest::newRow("21 ends empty after 2") << "21"
                                               << "" << 2 << 2;
        // A letter is not taken: the field stays empty and component 1, with a count of 1,
        // remains.
        QTest::newRow("letter") << "a"
                                << "" << 1 << 1;
        // The field takes two characters, so the 3 of 123 is dropped and 12 stays.
        QTest::newRow("limit of two") << "123"
                                      << "12" << 12 << 12;
    }
    void typingComponentNumber() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, current);
        QFETCH(int, count);
        QLineEdit* e = field(Field::ComponentNumber);
        type(e, "");
        QCOMPARE(e->text(), QString());
        QTest::keyClicks(e, typed);
        QCOMPARE(e->text(), shown);
        QCOMPARE(w->model().CurUzel, current);
        QCOMPARE(w->model().UzelCount, count);
        QCOMPARE(c<QLabel>(Role::ComponentCount)->text(), QString::number(count));
    }

    void fileButtonLayouts() {
        auto geometry = [this](const char* name) { return c(name)->geometry(); };
        // The document is bound to no file, so a change neither shows Save nor moves the buttons.
        type(field(gb::GeneralField(1)), "51");  // not bound: layout stays
        QVERIFY(!c(Role::Save)->isVisible());
        // Once FileBound is set, the next change shows Save at top 416; Load moves to 464 and
        // SaveAs to 504, all 33 high.
        w->model().FileBound = true;
        type(field(gb::GeneralField(1)), "52");
        QVERIFY(c(Role::Save)->isVisible());
        QCOMPARE(geometry(DesignName(Role::Save)), QRect(176, 416, 89, 33));
        QCOMPARE(geometry(DesignName(Role::Load)), QRect(176, 464, 89, 33));
        QCOMPARE(geometry(DesignName(Role::SaveAs)), QRect(176, 504, 89, 33));
        // The queued No answers the question NewDocument asks, so the changes are dropped.
        answers << gb::Answer::No;  // "Не сохранять"
        click(Role::NewDocument);
        QCOMPARE(questions, QStringList{u("Сохранить изменения?")});
        QVERIFY(!c(Role::Save)->isVisible());
        // With Save hidden again, Load spans 416 to 473 and SaveAs 488 to 537, so the column still
        // ends at 537 as with Save shown (504 + 33).
        QCOMPARE(geometry(DesignName(Role::Load)), QRect(176, 416, 89, 57));
        QCOMPARE(geometry(DesignName(Role::SaveAs)), QRect(176, 488, 89, 49));
        QVERIFY(!w->model().Modified && !w->model().FileBound);
        // A new document brings back the defaults: 50 in general field 1 and the default result.
        QCOMPARE(field(gb::GeneralField(1))->text(), u("50"));
        QCOMPARE(info(), defaultResult());
    }

    void tableOpensAndCloses() {
        // The spy records every animationStepped emission; stepsOf reads the box's steps from it.
        QSignalSpy moves(w.get(), &Tgorbesil::animationStepped);
        auto* box = c<QGroupBox>(Role::Table);
        click(Role::Tables);
        QVERIFY(box->isVisible());
        QList<QRect> steps = stepsOf(moves, box);
        // Opening grows the box in 65 steps from (384, 256, 18, 28) to the full 786×540; closing
        // takes 32.
        QCOMPARE(steps.size(), 65);
        QCOMPARE(steps.first(), QRect(384, 256, 18, 28));
        QCOMPARE(box->geometry(), QRect(0, 0, 786, 540));
        QCOMPARE(info(), defaultResult());
        auto* list = c<QListWidget>(Role::TableList);
        QCOMPARE(list->count(), 379);
        QCOMPARE(list->item(0)->text(), QString(25, ' ') + u("РАСЧЁТ КАТЕГОРИИ ВЗРЫВООПАСНОСТИ"));
        QCOMPARE(list->item(32)->text(), u("   Компонент №1"));
        QVERIFY(list->item(5)->text().startsWith(u("Регламентированное абсолютное давление")));
        QVERIFY(list->item(5)->text().endsWith(u("_2.1")));
        QCOMPARE(list->item(50)->text(), u("Результаты"));
        QVERIFY(list->item(56)->text().isEmpty());
        // The spy is cleared, so only the closing steps are read.
        moves.clear();
        click(Role::TableQuit);
        steps = stepsOf(moves, box);
        QCOMPARE(steps.size(), 32);
        // Closing runs through the same first and last rectangles as the main window's shrink in
        // mainQuitShrinks.
        QCOMPARE(steps.first(), QRect(6, 4, 774, 532));
        QCOMPARE(steps.last(), QRect(378, 252, 30, 36));
        QVERIFY(!box->isVisible());
        // After closing, Done is the default button again.
        QCOMPARE(w->defaultButton(), c<QPushButton>(Role::Done));
    }

    void protocolBytesReachThePrinter() {
        QTemporaryDir dir;
        const QString path = dir.filePath("prn");
        // The file named by GORBESIL_PRINTER is created empty, so what is read back is only the
        // protocol.
        QFile(path).open(QIODevice::WriteOnly);
        qputenv("GORBESIL_PRINTER", path.toLocal8Bit());
        click(Role::Protocol);
        // Unset right after the click so that nothing later writes there.
        qunsetenv("GORBESIL_PRINTER");
        // Written on a thread of its own: the whole protocol comes in a moment.
        QFile out(path);
        QVERIFY(out.open(QIODevice::ReadOnly));
        QByteArray bytes;
        // Each retry appends what has arrived since the last read, until 58 newlines are in.
        QTRY_COMPARE((bytes += out.readAll()).count('\n'), 58);
        const QList<QByteArray> lines = bytes.split('\n');
        // Every line ends in CR LF, so splitting on \n gives 59 parts, each keeping its CR, the
        // last one empty.
        QCOMPARE(lines.size(), 58 + 1);  // the last CR LF leaves an empty tail
        // The first line begins with 18 spaces and a fixed run of bytes.
        QVERIFY(lines[0].startsWith(QByteArray(18, ' ') + "\x90\x80\x91\x97\xf0\x92"));
        QCOMPARE(lines[2], QByteArray("\x1bM\r"));
        QCOMPARE(lines[1], QByteArray("\r"));
        // Printing reports nothing and leaves the result as it was.
        QVERIFY(reports.isEmpty() && faults.isEmpty());
        QCOMPARE(info(), defaultResult());
    }

    // The table runs the Done command once: one malformed field, two warnings.
    void tableWarnsLikeDone() {
        // One malformed field; the table runs Done once, so two warnings, not four.
        type(field(gb::GeneralField(2)), "x");
        click(Role::Tables);
        QCOMPARE(warnings.size(), 2);
        QVERIFY(c<QListWidget>(Role::TableList)->item(7)->text().endsWith(u("_x")));
    }

    void protocolWithoutPrinterIsReportedOnce() {
        QTemporaryDir dir;
        // The path names a file that is not in the temporary folder, so the protocol cannot reach
        // it and a report follows.
        qputenv("GORBESIL_PRINTER", dir.filePath("missing").toLocal8Bit());
        click(Role::Protocol);
        qunsetenv("GORBESIL_PRINTER");
        QTRY_COMPARE(reports.size(), 1);
        // After the first report, a 50 ms wait gives any second report time to come; none may.
        QTest::qWait(50);
        QCOMPARE(reports.size(), 1);
        QVERIFY(faults.isEmpty());
        QCOMPARE(info(), defaultResult());
    }

    void quitPanelAndBack() {
        // Modified makes Quit ask through the quit panel instead of ending the program.
        w->model().Modified = true;
        click(Role::Quit);
        QVERIFY(w->isVisible());
        QVERIFY(!c(Role::Notebook)->isVisible());
        QCOMPARE(c(Role::QuitPanel)->geometry(), QRect(0, 416, 785, 121));
        QVERIFY(c(Role::QuitPanel)->isVisible());
        // While the quit panel is shown, QuitSave is the default button; QuitCancel brings the
        // notebook back.
        QCOMPARE(w->defaultButton(), c<QPushButton>(Role::QuitSave));
        click(Role::QuitCancel);
        QVERIFY(c(Role::Notebook)->isVisible());
        QVERIFY(!c(Role::QuitPanel)->isVisible());
        // Enter in a field runs Done again, showing Done is the default button once more.
        QTest::keyClick(field(gb::ComponentField(2)), Qt::Key_Return);
        QCOMPARE(info(), defaultResult());
    }

    void mainQuitShrinks() {
        // Bounds are set before the click; the steps checked below are the same rectangles the
        // table box closes through.
        w->setOuterBounds(QRect(100, 50, 700, 500));
        QSignalSpy moves(w.get(), &Tgorbesil::animationStepped);
        click(Role::Quit);  // not modified: the program ends at once
        const QList<QRect> steps = stepsOf(moves, w.get());
        // Each step moves the left edge by 12 and the top by 8 and shrinks width by 24 and height
        // by 16: step 16 is (6+192, 4+128, 774−384, 532−256) = (198, 132, 390, 276), step 31 is
        // (378, 252, 30, 36).
        QCOMPARE(steps.size(), 32);
        QCOMPARE(steps[0], QRect(6, 4, 774, 532));
        QCOMPARE(steps[1], QRect(18, 12, 750, 516));
        QCOMPARE(steps[16], QRect(198, 132, 390, 276));
        QCOMPARE(steps.last(), QRect(378, 252, 30, 36));
        // Not modified, so Quit ends at once and the window is hidden after the last step.
        QVERIFY(!w->isVisible());
    }

    // A screen smaller than the window: the window takes the screen's area and its content
    // scrolls, every control at its design place on the canvas; a large screen changes nothing.
    void fitsTheScreen_data() {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("large screen") << QRect(0, 0, 1920, 1080) << false;
        // The same rectangle as the window's frame at start, so it just fits and no scroll area is
        // made.
        QTest::newRow("just large enough") << QRect(1, 1, 797, 569) << false;
        // 683×384 is smaller than the 797×569 frame both ways.
        QTest::newRow("laptop at 200 %") << QRect(0, 0, 683, 384) << true;
        // 700 wide is narrower than the 797-pixel frame even with height to spare, so the window
        // scrolls.
        QTest::newRow("too narrow") << QRect(0, 0, 700, 1000) << true;
    }
    void fitsTheScreen() {
        QFETCH(QRect, available);
        QFETCH(bool, scrolls);
        const QRect before = w->frameGeometry();
        w->fitScreen(available);
        auto* area = w->findChild<QScrollArea*>();
        // A QScrollArea child exists only when the screen is too small; otherwise the frame
        // geometry must stay as before.
        QCOMPARE(area != nullptr, scrolls);
        if (!scrolls) {
            QCOMPARE(w->frameGeometry(), before);
            return;
        }
        // When it scrolls, the whole frame lies within the available area.
        QVERIFY(available.contains(w->frameGeometry()));
        QTRY_VERIFY(area->horizontalScrollBar()->maximum() > 0 ||
                    area->verticalScrollBar()->maximum() > 0);
        // Quit keeps its design place (104, 504) on the canvas; after ensureWidgetVisible its
        // geometry, shifted by the canvas offset, must lie in the viewport.
        QCOMPARE(c(Role::Quit)->pos(), QPoint(104, 504));
        // The lowest button can be scrolled to and pressed; panels still cover the window.
        area->ensureWidgetVisible(c(Role::Quit));
        QVERIFY(area->viewport()->rect().contains(
            c(Role::Quit)->geometry().translated(area->widget()->pos())));
        w->model().Modified = true;
        click(Role::Quit);
        QVERIFY(c(Role::QuitPanel)->isVisible());
        // While the quit panel is up Done is disabled, so the panel still covers the scrolled
        // window.
        QVERIFY(!c(Role::Done)->isEnabled());
        click(Role::QuitCancel);
        QVERIFY(c(Role::Done)->isEnabled());
        // Enter in a field after Cancel runs Done as at start.
        QTest::keyClick(field(gb::ComponentField(2)), Qt::Key_Return);
        QCOMPARE(info(), defaultResult());
    }

    // A paste that does not fit a component field is refused whole, never cut to a different
    // number, and the user is told how many characters the field holds.
    void pasteThatDoesNotFitIsRefused() {
        QLineEdit* e = field(gb::ComponentField(0));
        const QString before = e->text();
        // 1.23456789012E5 has 15 characters, more than the component field's 12, so the paste over
        // the selection is refused and the text stays.
        QApplication::clipboard()->setText(u("1.23456789012E5"));
        e->setFocus();
        e->selectAll();
        e->paste();
        QCOMPARE(e->text(), before);
        // The refusal is told later, so QTRY waits for it; its text names the field's limit.
        QTRY_COMPARE(reports.size(), 1);
        QCOMPARE(reports[0], gbui::TypingLimit::refusalText(gbui::ComponentTypingLimit));
        // 1.2345678E5 has 11 characters and replaces the selection; after the event queue is run
        // no second report appears.
        QApplication::clipboard()->setText(u("1.2345678E5"));
        e->selectAll();
        e->paste();
        QCOMPARE(e->text(), u("1.2345678E5"));
        QCoreApplication::processEvents();
        QCOMPARE(reports.size(), 1);
    }

    void localeDecimalSeparator() {
        // A Russian locale makes the document's decimal separator a comma, which Done's result
        // then shows.
        w->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
        QCOMPARE(w->document().decimalSeparator(), ',');
        click(Role::Done);
        QVERIFY(info().contains(','));
        // The C locale gives back the point.
        w->setLocale(QLocale::c());
        QCOMPARE(w->document().decimalSeparator(), '.');
    }
};

QTEST_MAIN(WindowTest)
#include "test_window.moc"
