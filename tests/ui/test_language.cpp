// The window speaks Russian: the boxes it opens (captions and Qt's standard buttons), the
// line edits' context menus, and its caption.

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>

#include "WindowHarness.h"
#include "ui/Language.h"

namespace {

// A Qt text as a user reads it: no mnemonic mark, no shortcut after a tab.
QString plain(QString text) {
    text = text.section('\t', 0, 0);
    return text.remove('&');
}

bool hasLatinLetter(const QString& text) {
    return text.contains(QRegularExpression(QStringLiteral("[A-Za-z]")));
}

}  // namespace

class LanguageTest : public QObject, protected WindowHarness {
    Q_OBJECT

    // Each box opened: its caption and its buttons' texts; it is closed as Escape would.
    QList<QPair<QString, QStringList>> boxes;
    QTimer reader;

  private slots:
    void initTestCase() {
        gbui::NameApplication();
        QVERIFY(gbui::LoadQtTranslation(*qApp));
        reader.setInterval(5);
        connect(&reader, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            QStringList buttons;
            for (QAbstractButton* b : box->buttons()) buttons << plain(b->text());
            boxes.append({box->windowTitle(), buttons});
            box->reject();
        });
    }

    void init() {
        QVERIFY(startWindow());
        boxes.clear();
    }

    void cleanup() {
        reader.stop();
        stopWindow();
        QVERIFY2(unexpectedDialogs.isEmpty(), qPrintable(unexpectedDialogs.join(", ")));
    }

    void caption() {
        QCOMPARE(w->windowTitle(), u("gorbesil"));
        QCOMPARE(w->windowHandle()->title(), u("gorbesil"));
        // Qt appends a display name to every caption once one is set; none is.
        QCOMPARE(QGuiApplication::applicationDisplayName(), u("gorbesil"));
    }

    void boxesAreRussian_data() {
        QTest::addColumn<QString>("field");  // a field given a text, then Done, or "new"
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("buttons");
        const QString general0 = QString::fromUtf8(gbui::FieldDesignName(gb::GeneralField(0)));
        const QString general2 = QString::fromUtf8(gbui::FieldDesignName(gb::GeneralField(2)));
        QTest::newRow("malformed number")
            << general2 << "x" << u("Предупреждение") << QStringList{u("ОК")};
        QTest::newRow("fault") << general0 << "0" << u("Ошибка") << QStringList{u("ОК")};
        QTest::newRow("question before dropping edits")
            << "new" << QString() << u("Подтверждение")
            << QStringList{u("Сохранить"), u("Не сохранять"), u("Отмена")};
    }
    void boxesAreRussian() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(QStringList, buttons);
        watchdog.stop();  // the boxes are read and closed here
        w->setQuiet(false);
        reader.start();
        if (field == "new") {
            w->model().Modified = true;
            click(Role::NewDocument);
        } else {
            type(c<QLineEdit>(qPrintable(field)), text);
            click(Role::Done);
        }
        QVERIFY(!boxes.isEmpty());
        for (const auto& [shownTitle, shownButtons] : boxes) {
            QCOMPARE(shownTitle, title);
            QStringList sorted = shownButtons, expected = buttons;
            sorted.sort();
            expected.sort();
            QCOMPARE(sorted, expected);
        }
    }

    // Qt's own boxes and button boxes write "OK" in Cyrillic, like the window's own boxes.
    void qtsOwnOkIsCyrillic() {
        QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        QCOMPARE(plain(buttons.button(QDialogButtonBox::Ok)->text()), u("ОК"));
        QCOMPARE(plain(buttons.button(QDialogButtonBox::Cancel)->text()), u("Отмена"));
        watchdog.stop();
        reader.start();
        QMessageBox::information(w.get(), u("Сведения"), u("текст"));
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].second, QStringList{u("ОК")});
        // Other texts still come from Qt's translation.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), u("Отмена"));
    }

    // Every entry of a field's context menu is in Russian.
    void contextMenu() {
        std::unique_ptr<QMenu> menu(field(gb::GeneralField(0))->createStandardContextMenu());
        int entries = 0;
        for (QAction* a : menu->actions()) {
            if (a->isSeparator()) continue;
            ++entries;
            QVERIFY2(!hasLatinLetter(plain(a->text())), qPrintable(a->text()));
        }
        QVERIFY(entries >= 6);
    }
};

QTEST_MAIN(LanguageTest)
#include "test_language.moc"
