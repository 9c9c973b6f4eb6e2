// "Протокол" through the desktop's print dialog, offscreen: cancelling prints and says nothing,
// printing to a PDF file gives the protocol's lines on the protocol's page layout, a range of
// sheets prints only those, and Qt Print Support is loaded only then. "Протокол" onto a printer
// device (GORBESIL_PRINTER) leaves the window answering while the device takes its time.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <functional>

#include "reports/ProtocolTypeset.h"
#include "reports/ReportLines.h"
#include "tests/reports/PdfText.h"
#include "tests/ui/WindowHarness.h"
#include "ui/Language.h"

namespace {

// Whether Qt Print Support is mapped into this process.
bool printSupportLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return false;
    return maps.readAll().contains("libQt6PrintSupport");
}

}  // namespace

class PrintTest : public QObject, private WindowHarness {
    Q_OBJECT

    // What to do with the print dialog when it comes up: it is recorded, then given to `answer`.
    // The harness's watchdog rests meanwhile, so that it does not take the expected dialog for
    // an unexpected one.
    QStringList dialogs;
    void whenDialogOpens(const std::function<void(QDialog*)>& answer) {
        watchdog.stop();
        auto* poll = new QTimer(this);
        poll->setInterval(20);
        connect(poll, &QTimer::timeout, this, [this, poll, answer] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            poll->stop();
            poll->deleteLater();
            dialogs << dialog->windowTitle();
            answer(dialog);
            watchdog.start();
        });
        poll->start();
    }

    // "Протокол" to a device that nobody reads: a FIFO in dir.
    bool printToUnreadFifo(const QTemporaryDir& dir) {
        const QByteArray fifo = QFile::encodeName(dir.filePath("lp0"));
        if (::mkfifo(fifo.constData(), 0600) != 0) return false;
        qputenv("GORBESIL_PRINTER", fifo);
        click(Role::Protocol);
        qunsetenv("GORBESIL_PRINTER");
        return true;
    }

  private slots:
    void init() {
        qunsetenv("GORBESIL_PRINTER");
        dialogs.clear();
        QVERIFY(startWindow());
    }
    void cleanup() {
        stopWindow();
        QVERIFY2(unexpectedDialogs.isEmpty(), qPrintable(unexpectedDialogs.join(", ")));
    }

    // Qt Print Support comes with the dialog, not with the window; cancelling the dialog prints
    // nothing and says nothing, after the Done command has run as for any protocol.
    void cancelPrintsNothingAndSaysNothing() {
        QVERIFY(!printSupportLoaded());
        whenDialogOpens([](QDialog* d) { d->reject(); });
        click(Role::Protocol);
        QCOMPARE(dialogs, QStringList{u("Печать протокола")});
        QVERIFY(printSupportLoaded());
        QVERIFY(reports.isEmpty() && faults.isEmpty() && warnings.isEmpty());
        QVERIFY(!info().isEmpty());
    }

    // The page set-up that the print dialog opens speaks Russian down to its "OK".
    void thePageSetUpSaysOk() {
        QVERIFY(gbui::LoadQtTranslation(*qApp));
        QStringList setUpButtons;
        whenDialogOpens([&](QDialog* d) {
            auto* properties = d->findChild<QPushButton*>(QStringLiteral("properties"));
            if (!properties) return d->reject();
            QTimer poll;
            poll.setInterval(20);
            connect(&poll, &QTimer::timeout, [&] {
                auto* setUp = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                if (!setUp || setUp == d) return;
                poll.stop();
                for (auto* box : setUp->findChildren<QDialogButtonBox*>())
                    for (QAbstractButton* b : box->buttons()) setUpButtons << b->text().remove('&');
                setUp->reject();
            });
            poll.start();
            properties->click();
            d->reject();
        });
        click(Role::Protocol);
        QVERIFY2(setUpButtons.contains(u("ОК")), qPrintable(setUpButtons.join(", ")));
        QVERIFY2(!setUpButtons.contains("OK"), qPrintable(setUpButtons.join(", ")));
    }

    // Printing to a PDF file: the protocol's lines on pages with the footer.
    void printingToPdf_data() {
        QTest::addColumn<QString>("block");
        QTest::addColumn<QString>("footerName");
        QTest::addColumn<int>("pages");
        QTest::newRow("new document") << QString() << u("без имени") << 1;
        QTest::newRow("20 components")
            << u("twenty_components.zmt") << u("twenty_components.zmt") << 6;
    }
    void printingToPdf() {
        QFETCH(QString, block);
        QFETCH(QString, footerName);
        QFETCH(int, pages);
        if (!block.isEmpty()) w->openBlockFile(QStringLiteral(GB_TEST_DATA "/batch/") + block);
        QVERIFY(reports.isEmpty());
        QTemporaryDir dir;
        const QString pdf = dir.filePath(u("протокол.pdf"));
        whenDialogOpens([pdf](QDialog* d) {
            auto* printers = d->findChild<QComboBox*>(QStringLiteral("printers"));
            auto* file = d->findChild<QLineEdit*>(QStringLiteral("filename"));
            if (!printers || !file) return d->reject();
            printers->setCurrentIndex(printers->count() - 1);  // the PDF file comes last
            file->setText(pdf);
            d->accept();
        });
        const QDateTime before = QDateTime::currentDateTime();
        click(Role::Protocol);
        const QDateTime after = QDateTime::currentDateTime();
        QCOMPARE(dialogs.size(), 1);
        QVERIFY2(reports.isEmpty(), qPrintable(reports.join("\n")));
        QVERIFY(faults.isEmpty());

        const auto read = gb::test::PdfPages(pdf.toStdString());
        QCOMPARE(int(read.size()), pages);
        QStringList body;
        for (int p = 0; p < pages; ++p) {
            QStringList page = read[size_t(p)];
            const auto footer = gb::test::FooterPattern().match(page.takeLast());
            QVERIFY2(footer.hasMatch(), qPrintable(read[size_t(p)].last()));
            QCOMPARE(footer.captured(1), footerName);
            QVERIFY2(gb::test::PrintedBetween(footer.captured(2), before, after),
                     qPrintable(footer.captured(2)));
            QCOMPARE(footer.captured(3).toInt(), p + 1);
            QCOMPARE(footer.captured(4).toInt(), pages);
            body << page;
        }
        const QStringList lines = gb::ProtocolTexts(gb::ProtocolLines(w->document()));
        QCOMPARE(body, gb::test::Words(lines));

        // The page layout zmtcalc --pdf has: the text starts at the margins of 20 and 15 mm.
        const auto words = gb::test::PdfWords(pdf.toStdString());
        QVERIFY(!words.empty());
        double left = 1e9;
        for (const auto& word : words) left = std::min(left, word.xMin);
        QVERIFY2(qAbs(left - gb::test::LeftMargin) < 1.5, qPrintable(QString::number(left)));
        QVERIFY2(qAbs(words[0].yMin - gb::test::TopMargin) < 1.5,
                 qPrintable(QString::number(words[0].yMin)));
    }

    // Printing to a file offers the block's folder and a name made from the block's; accepted
    // as offered, the PDF is there, with the sheets of the range chosen.
    void printingToAFileStartsBesideTheBlock_data() {
        QTest::addColumn<bool>("bound");
        QTest::addColumn<int>("from");  // 0: all sheets
        QTest::addColumn<int>("to");
        QTest::addColumn<QList<int>>("sheets");
        QTest::newRow("block file, all sheets") << true << 0 << 0 << QList<int>{1, 2, 3, 4, 5, 6};
        QTest::newRow("block file, sheet 1") << true << 1 << 1 << QList<int>{1};
        QTest::newRow("block file, sheets 5 to 6") << true << 5 << 6 << QList<int>{5, 6};
        QTest::newRow("new document") << false << 0 << 0 << QList<int>{1};
    }
    void printingToAFileStartsBesideTheBlock() {
        QFETCH(bool, bound);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QList<int>, sheets);
        QTemporaryDir dir;
        const QString home = QDir::currentPath();
        QString expected;
        if (bound) {
            const QString block = dir.filePath(u("Установка 20.zmt"));
            QVERIFY(
                QFile::copy(QStringLiteral(GB_TEST_DATA "/batch/twenty_components.zmt"), block));
            w->openBlockFile(block);
            QVERIFY2(reports.isEmpty(), qPrintable(reports.join("\n")));
            expected = dir.filePath(u("Протокол Установка 20.pdf"));
        } else {
            // A new document's protocol goes to the folder the file window shows.
            QVERIFY(w->setDirectory(dir.path()));
            expected = dir.filePath(u("Протокол.pdf"));
        }
        QString offered;
        whenDialogOpens([&](QDialog* d) {
            auto* printers = d->findChild<QComboBox*>(QStringLiteral("printers"));
            auto* file = d->findChild<QLineEdit*>(QStringLiteral("filename"));
            if (!printers || !file) return d->reject();
            printers->setCurrentIndex(printers->count() - 1);  // the PDF file comes last
            offered = file->text();
            if (from) {
                auto* range = d->findChild<QRadioButton*>(QStringLiteral("printRange"));
                auto* first = d->findChild<QSpinBox*>(QStringLiteral("from"));
                auto* last = d->findChild<QSpinBox*>(QStringLiteral("to"));
                if (!range || !first || !last || !range->isEnabled()) return d->reject();
                range->setChecked(true);
                first->setValue(from);
                last->setValue(to);
            }
            d->accept();
        });
        click(Role::Protocol);
        QVERIFY(w->setDirectory(home));
        QCOMPARE(dialogs.size(), 1);
        QCOMPARE(offered, expected);
        QVERIFY2(reports.isEmpty(), qPrintable(reports.join("\n")));
        const auto read = gb::test::PdfPages(expected.toStdString());
        QList<int> printed;
        for (const QStringList& page : read) {
            const auto footer = gb::test::FooterPattern().match(page.last());
            QVERIFY2(footer.hasMatch(), qPrintable(page.last()));
            printed << footer.captured(3).toInt();
        }
        QCOMPARE(printed, sheets);
    }

    // The device is written off the window's thread: with a FIFO nobody reads yet, the window
    // answers (its timers fire, a click does its work) and a second "Протокол" says that one is
    // being printed; once read, the device has the protocol whole and nothing else is said.
    void theWindowAnswersWhileTheDeviceTakesItsTime() {
        QTemporaryDir dir;
        const QByteArray fifo = QFile::encodeName(dir.filePath("lp0"));
        QVERIFY(::mkfifo(fifo.constData(), 0600) == 0);
        qputenv("GORBESIL_PRINTER", fifo);

        int ticks = 0;
        QTimer timer;
        connect(&timer, &QTimer::timeout, this, [&] { ++ticks; });
        timer.start(10);
        click(Role::Protocol);
        QTRY_VERIFY(ticks >= 5);
        QVERIFY2(reports.isEmpty(), qPrintable(reports.join("\n")));
        const QString result = info();
        click(Role::Help);  // "Помощь" shows its text
        QVERIFY(info() != result);
        click(Role::Protocol);
        QCOMPARE(reports, QStringList{u("Предыдущий протокол ещё отправляется на принтер, этот "
                                        "протокол не напечатан. Повторите команду, когда печать "
                                        "закончится.")});
        QVERIFY(warnings.isEmpty() && faults.isEmpty());

        // The reader, and a writer of ours so that the reader sees no end between the lines.
        const int reader = ::open(fifo.constData(), O_RDONLY | O_NONBLOCK);
        QVERIFY(reader >= 0);
        const int hold = ::open(fifo.constData(), O_WRONLY);
        QByteArray got;
        const auto readSome = [&] {
            char buf[4096];
            ssize_t n;
            while ((n = ::read(reader, buf, sizeof buf)) > 0) got.append(buf, n);
            return got.count('\n');
        };
        QTRY_COMPARE(readSome(), 58);
        ::close(hold);
        ::close(reader);
        qunsetenv("GORBESIL_PRINTER");
        QVERIFY(got.startsWith(QByteArray(18, ' ') + "\x90\x80\x91\x97\xf0\x92"));
        QVERIFY(got.contains("\r\n\x1bM\r\n"));
        // The job's end is said only when it failed; the next "Протокол" is taken again.
        QTest::qWait(100);
        QCOMPARE(reports.size(), 1);
    }

    // A device that takes nothing is said once when its time is up, and the window answered
    // meanwhile.
    void aStalledDeviceIsSaidWhenItsTimeIsUp() {
        QTemporaryDir dir;
        QVERIFY(printToUnreadFifo(dir));
        QVERIFY(reports.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(reports.size(), 1, 10000);
        QVERIFY2(reports[0].startsWith(u("Принтер не отвечает")), qPrintable(reports[0]));
        // Done again: the device is free.
        qputenv("GORBESIL_PRINTER", "/dev/null");
        click(Role::Protocol);
        qunsetenv("GORBESIL_PRINTER");
        QTest::qWait(200);
        QCOMPARE(reports.size(), 1);
    }

    // A window that ends while its device stalls waits for the job's end, which the device's
    // timeout brings; the job's outcome goes nowhere.
    void aWindowEndingMidJobWaitsForTheDevice() {
        QTemporaryDir dir;
        QVERIFY(printToUnreadFifo(dir));
        stopWindow();
        QCoreApplication::processEvents();
        QVERIFY(reports.isEmpty());
    }
};

QTEST_MAIN(PrintTest)
#include "test_print.moc"
