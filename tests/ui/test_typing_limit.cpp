// The typing limit of the line edits: typing stops at the limit, a paste that does not fit is
// refused whole and said, and the program's own texts pass whole.

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "ui/TypingLimit.h"

class TestTypingLimit : public QObject {
    Q_OBJECT

  private slots:
    // A paste is never cut to what fits: it would leave a different number without a word.
    // (Keeping the leading characters that fit was the earlier rule.)
    void paste_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("selStart");  // -1: no selection, cursor at the end
        QTest::addColumn<int>("selLength");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("refused");

        QTest::newRow("fits") << "" << -1 << 0 << "12.5"
                              << "12.5" << false;
        QTest::newRow("fills the field") << "1" << -1 << 0 << "23456789012"
                                         << "123456789012" << false;
        QTest::newRow("longer than the field") << "" << -1 << 0 << "1.23456789012E5"
                                               << "" << true;
        QTest::newRow("onto a text, past the room") << "1000" << -1 << 0 << "0.25e-3abcd"
                                                    << "1000" << true;
        QTest::newRow("into the middle") << "1234" << 2 << 0 << "abcdefghijkl"
                                         << "1234" << true;
        QTest::newRow("over a selection, fits") << "123456789012" << 2 << 3 << "abc"
                                                << "12abc6789012" << false;
        QTest::newRow("over a selection, too long") << "123456789012" << 2 << 3 << "abcdefghij"
                                                    << "123456789012" << true;
    }
    void paste() {
        QFETCH(QString, before);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(QString, pasted);
        QFETCH(QString, after);
        QFETCH(bool, refused);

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
        QSignalSpy told(limit, &gbui::TypingLimit::pasteRefused);
        edit.paste();
        QCOMPARE(edit.text(), after);
        QCOMPARE(changed.count(), after == before ? 0 : 1);
        // Said once, after the edit, with the field's size.
        QCOMPARE(told.count(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(told.count(), refused ? 1 : 0);
        if (refused) QCOMPARE(told[0][0].toInt(), 12);
    }

    void refusalNamesTheSize() {
        QCOMPARE(gbui::TypingLimit::refusalText(12),
                 QString::fromUtf8("Текст не вставлен: в поле помещается не больше 12 символов."));
        QVERIFY(gbui::TypingLimit::refusalText(21).endsWith(QString::fromUtf8("21 символа.")));
    }

    // Typing stops at the limit; the program's text is not cut, and may be shortened by hand.
    void typing() {
        QLineEdit edit;
        auto* limit = new gbui::TypingLimit(2, &edit);
        edit.setValidator(limit);
        QSignalSpy told(limit, &gbui::TypingLimit::pasteRefused);
        QTest::keyClicks(&edit, "1234");
        QCOMPARE(edit.text(), QStringLiteral("12"));
        QCoreApplication::processEvents();
        QCOMPARE(told.count(), 0);  // a key past the limit stops without a word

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
