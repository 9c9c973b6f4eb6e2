// The typing limit of the line edits: what the user types or pastes beyond the limit is held
// back, keeping the leading characters of a paste; the program's own texts pass whole.

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "ui/TypingLimit.h"

class TestTypingLimit : public QObject {
    Q_OBJECT

  private slots:
    void paste_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("selStart");  // -1: no selection, cursor at the end
        QTest::addColumn<int>("selLength");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("changes");

        QTest::newRow("fits") << "" << -1 << 0 << "12.5"
                              << "12.5" << 1;
        QTest::newRow("longer than the field") << "" << -1 << 0 << "123456789012345"
                                               << "123456789012" << 1;
        QTest::newRow("onto a text, the rest of the room") << "1000" << -1 << 0 << "0.25e-3abcd"
                                                           << "10000.25e-3a" << 1;
        QTest::newRow("into the middle") << "1234" << 2 << 0 << "abcdefghijkl"
                                         << "12abcdefgh34" << 1;
        QTest::newRow("over a selection") << "123456789012" << 2 << 3 << "abcdefghij"
                                          << "12abc6789012" << 1;
        QTest::newRow("a full field takes nothing") << "123456789012" << -1 << 0 << "7"
                                                    << "123456789012" << 0;
    }
    void paste() {
        QFETCH(QString, before);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(QString, pasted);
        QFETCH(QString, after);
        QFETCH(int, changes);

        QLineEdit edit;
        auto* limit = new gbui::TypingLimit(12, &edit);
        edit.setValidator(limit);
        limit->setBypass(true);
        edit.setText(before);
        limit->setBypass(false);
        if (selStart >= 0) {
            edit.setSelection(selStart, selLength);
            if (selLength == 0) edit.setCursorPosition(selStart);
        }
        QApplication::clipboard()->setText(pasted);
        QSignalSpy changed(&edit, &QLineEdit::textChanged);
        edit.paste();
        QCOMPARE(edit.text(), after);
        QCOMPARE(changed.count(), changes);
    }

    // Typing stops at the limit; the program's text is not cut, and may be shortened by hand.
    void typing() {
        QLineEdit edit;
        auto* limit = new gbui::TypingLimit(2, &edit);
        edit.setValidator(limit);
        QTest::keyClicks(&edit, "1234");
        QCOMPARE(edit.text(), QStringLiteral("12"));

        limit->setBypass(true);
        edit.setText(QStringLiteral("123456.1234567"));
        limit->setBypass(false);
        QCOMPARE(edit.text(), QStringLiteral("123456.1234567"));
        edit.end(false);
        QTest::keyClick(&edit, Qt::Key_5);
        QCOMPARE(edit.text(), QStringLiteral("123456.1234567"));
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QCOMPARE(edit.text(), QStringLiteral("123456.123456"));
    }
};

QTEST_MAIN(TestTypingLimit)
#include "test_typing_limit.moc"
