// "Протокол" through the desktop's print dialog, offscreen: cancelling prints and says nothing,
// printing to a PDF file gives the protocol's lines, and Qt Print Support is loaded only then.

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "reports/ProtocolTypeset.h"
#include "reports/ReportLines.h"
#include "tests/reports/PdfText.h"
#include "tests/ui/WindowHarness.h"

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
        click("Button14");
        QCOMPARE(dialogs, QStringList{u("Печать протокола")});
        QVERIFY(printSupportLoaded());
        QVERIFY(reports.isEmpty() && faults.isEmpty() && warnings.isEmpty());
        QVERIFY(!info().isEmpty());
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
        click("Button14");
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
            QCOMPARE(footer.captured(3).toInt(), p + 1);
            QCOMPARE(footer.captured(4).toInt(), pages);
            body << page;
        }
        const QStringList lines = gb::ProtocolTexts(gb::ProtocolLines(w->document()));
        QCOMPARE(body, gb::test::Words(lines));
    }
};

QTEST_MAIN(PrintTest)
#include "test_print.moc"
