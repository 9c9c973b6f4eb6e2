// zmtcalc --protocol --pdf, the real program: started without a display, the PDF it leaves
// read back with pdftotext and compared with the protocol it prints as text.

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>

#include "tests/reports/PdfText.h"

namespace {

using gb::test::FooterPattern;
using gb::test::PdfPages;

const QString Zmtcalc = QStringLiteral(ZMTCALC_PATH);
const QString Data = QStringLiteral(GB_TEST_DATA);

struct Outcome {
    int status = -1;
    QString out, err;
};

// Runs zmtcalc with no display at all, and with a platform that would need one: the PDF path
// must not care.
Outcome zmtcalc(const QStringList& args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.insert("QT_QPA_PLATFORM", "xcb");
    p.setProcessEnvironment(env);
    p.start(Zmtcalc, args);
    p.waitForFinished(60000);
    Outcome r;
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

void ProtocolOfTwentyComponents(const QTemporaryDir& dir, const QString& block);

// The twenty components' block with every value as long as a component's field takes
// (12 characters: "1.50000000000"), the longest lines the protocol builds.
QString LongValuesBlock(const QTemporaryDir& dir) {
    QFile in(Data + "/batch/twenty_components.zmt");
    in.open(QIODevice::ReadOnly);
    QStringList lines = QString::fromLatin1(in.readAll()).split(QStringLiteral("\r\n"));
    for (int i = 1; i < lines.size(); ++i) {
        const bool groupNumber = i >= 22 && (i - 22) % 16 == 0;
        if (groupNumber || lines[i].isEmpty()) continue;
        if (!lines[i].contains('.')) lines[i] += '.';
        lines[i] = lines[i].leftJustified(12, '0');
    }
    const QString path = dir.filePath("twenty_components.zmt");
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    out.write(lines.join(QStringLiteral("\r\n")).toLatin1());
    return path;
}

// Six sheets: the first with the general parameters and component 1, then four components a
// sheet, none broken, the last with the results. Every line the protocol builds is one printed
// line, also with every value as long as a field takes.
TEST(ZmtcalcPdf, TheProtocolOfTwentyComponentsOnSixPages) {
    QTemporaryDir dir;
    for (const QString& block : {Data + "/batch/twenty_components.zmt", LongValuesBlock(dir)})
        ProtocolOfTwentyComponents(dir, block);
}

void ProtocolOfTwentyComponents(const QTemporaryDir& dir, const QString& block) {
    SCOPED_TRACE(block.toStdString());
    const QString pdf = dir.filePath("протокол.pdf");
    const QDate before = QDate::currentDate();
    const Outcome r = zmtcalc({"--protocol", "--pdf", pdf, block});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");

    const Outcome text = zmtcalc({"--protocol", block});
    ASSERT_EQ(text.status, 0);
    QStringList want;
    for (const QString& line : text.out.split('\n')) {
        QString words = line;
        words.remove(QStringLiteral("\x1bM"));  // the printer's pitch switch is not printed
        if (!words.simplified().isEmpty()) want << words.simplified();
    }
    ASSERT_EQ(text.out.count('\n'), 41 + 17 * 20);

    const auto pages = PdfPages(pdf.toStdString());
    ASSERT_EQ(pages.size(), 6u);
    QStringList got;
    for (size_t p = 0; p < pages.size(); ++p) {
        QStringList page = pages[p];
        const auto footer = FooterPattern().match(page.takeLast());
        ASSERT_TRUE(footer.hasMatch()) << pages[p].last().toStdString();
        EXPECT_EQ(footer.captured(1), "twenty_components.zmt");
        const QDate printed = QDate::fromString(footer.captured(2).left(10), "dd.MM.yyyy");
        EXPECT_TRUE(printed == before || printed == QDate::currentDate());
        EXPECT_EQ(footer.captured(3).toInt(), int(p) + 1);
        EXPECT_EQ(footer.captured(4).toInt(), 6);
        if (p > 0) {
            EXPECT_TRUE(page[0].startsWith("Компонент №")) << page[0].toStdString();
        }
        got << page;
    }
    EXPECT_EQ(got, want);

    // The window's page layout: the text starts at the left and top margins.
    const auto words = gb::test::PdfWords(pdf.toStdString());
    ASSERT_FALSE(words.empty());
    double left = 1e9;
    for (const auto& w : words) left = std::min(left, w.xMin);
    EXPECT_NEAR(left, gb::test::LeftMargin, 1.5);
    EXPECT_NEAR(words[0].yMin, gb::test::TopMargin, 1.5);
}

// The margins of twenty components as a PDF and an SVG document: the same pages, the chart and
// the table's heading on the first, every page with the protocol's footer; the table's first
// row is the input nearest to a change, as the text table says.
TEST(ZmtcalcPdf, TheMarginsAsPdfAndSvgReports) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("запас.pdf"), svg = dir.filePath("запас.svg");
    const QString block = Data + "/batch/twenty_components.zmt";
    const Outcome r = zmtcalc({"--margins", "-j", "1", "--svg", svg, "--pdf", pdf, block});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");

    const auto pages = PdfPages(pdf.toStdString());
    ASSERT_GT(pages.size(), 4u);
    EXPECT_EQ(pages[0][0], QString::fromUtf8("Запас до смены категории"));
    EXPECT_TRUE(pages[0].join(' ').contains(QString::fromUtf8("граница области")));
    for (size_t p = 0; p < pages.size(); ++p) {
        const auto footer = FooterPattern().match(pages[p].last());
        ASSERT_TRUE(footer.hasMatch()) << pages[p].last().toStdString();
        EXPECT_EQ(footer.captured(1), "twenty_components.zmt");
        EXPECT_EQ(footer.captured(3).toInt(), int(p) + 1);
        EXPECT_EQ(footer.captured(4).toInt(), int(pages.size()));
    }
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString svgText = QString::fromUtf8(file.readAll());
    EXPECT_EQ(svgText.count(QStringLiteral("<g class=\"page\"")), qsizetype(pages.size()));

    const Outcome text = zmtcalc({"--margins", block});
    ASSERT_EQ(text.status, 0);
    const QString firstRow = text.out.split('\n')[2].section(QStringLiteral("  "), 0, 0);
    EXPECT_TRUE(pages[0].join('\n').contains(firstRow.simplified())) << firstRow.toStdString();

    // Wrong uses are said before anything is computed.
    for (const QStringList& wrong :
         {QStringList{"--svg", svg, block}, QStringList{"--margins", "--json", "--svg", svg, block},
          QStringList{"--margins", "--svg", svg, block, block},
          QStringList{"--margins", "--svg", "-", "--pdf", "-", block}})
        EXPECT_EQ(zmtcalc(wrong).status, 2) << wrong.join(' ').toStdString();
}

// A file that cannot be written is said with its name and the reason in Russian.
TEST(ZmtcalcPdf, AWriteFailureSaysWhyInRussian) {
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("folder");
    QFile file(dir.filePath("file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const struct {
        QString out;
        QString reason;
    } cases[] = {
        {"missing/p.pdf", "нет такого файла или папки"},
        {"folder", "это папка, а не файл"},
        {"file/p.pdf", "часть пути не является папкой"},
    };
    for (const auto& c : cases) {
        const QString pdf = dir.filePath(c.out);
        const Outcome r = zmtcalc({"--protocol", "--pdf", pdf, Data + "/start.zmt"});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "zmtcalc: Не удалось записать файл «" + pdf + "»: " + c.reason + ".\n");
    }
    QProcess full;
    full.setStandardOutputFile("/dev/full");
    full.start(Zmtcalc, {"--protocol", "--pdf", "-", Data + "/start.zmt"});
    ASSERT_TRUE(full.waitForFinished(60000));
    EXPECT_EQ(full.exitCode(), 1);
    EXPECT_EQ(QString::fromUtf8(full.readAllStandardError()),
              "zmtcalc: Не удалось записать PDF в стандартный вывод: нет места на устройстве.\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList({"file", "folder"}));
}

// Nothing to print or nowhere to put it: status 1, the reason said, and no file left where
// there was none; a file already there stays as it was.
TEST(ZmtcalcPdf, FailuresWriteNothing) {
    const struct {
        const char* what;
        QString block;
        QString out;  // relative to a fresh folder
        bool existing;
        QString said;
    } cases[] = {
        {"a faulting block", "batch/fault_pressure0.zmt", "p.pdf", false, ""},
        {"a faulting block over an old PDF", "batch/fault_pressure0.zmt", "p.pdf", true, ""},
        {"not a block file", "batch/not_a_block.zmt", "p.pdf", true, "not_a_block.zmt"},
        {"a missing block file", "batch/no_such_file.zmt", "p.pdf", false, "no_such_file.zmt"},
        {"a missing folder", "start.zmt", "no_such_folder/p.pdf", false,
         "Не удалось записать файл"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(c.out);
        if (c.existing) {
            QFile old(pdf);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        const Outcome r = zmtcalc({"--protocol", "--pdf", pdf, Data + "/" + c.block});
        EXPECT_EQ(r.status, 1);
        EXPECT_FALSE(r.err.isEmpty());
        EXPECT_TRUE(r.err.contains(c.said)) << r.err.toStdString();
        if (c.said.startsWith("Не удалось")) {
            EXPECT_TRUE(r.err.contains(pdf)) << r.err.toStdString();
        }
        QFile left(pdf);
        EXPECT_EQ(left.exists(), c.existing);
        if (c.existing) {
            ASSERT_TRUE(left.open(QIODevice::ReadOnly));
            EXPECT_EQ(left.readAll(), "old");
        }
        // Nothing else appeared in the folder either (no temporary file left behind).
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).size(),
                  c.existing ? 1 : 0);
    }
}

// "--pdf -": the document on standard output, nothing named "-" on the disk; an output that
// cannot take it is said.
TEST(ZmtcalcPdf, ToStandardOutput) {
    QTemporaryDir dir;
    const QString block = Data + "/batch/twenty_components.zmt";
    const QString piped = dir.filePath("piped.pdf");
    QProcess p;
    p.setWorkingDirectory(dir.path());
    p.setStandardOutputFile(piped);
    p.start(Zmtcalc, {"--protocol", "--pdf", "-", block});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"piped.pdf"});
    const auto pages = PdfPages(piped.toStdString());
    ASSERT_EQ(pages.size(), 6u);
    const QString named = dir.filePath("named.pdf");
    ASSERT_EQ(zmtcalc({"--protocol", "--pdf", named, block}).status, 0);
    const auto want = PdfPages(named.toStdString());
    ASSERT_EQ(want.size(), 6u);
    for (std::size_t i = 0; i < pages.size(); ++i)  // the footers may differ in their time
        EXPECT_EQ(pages[i].mid(0, pages[i].size() - 1), want[i].mid(0, want[i].size() - 1));

    QProcess full;
    full.setStandardOutputFile("/dev/full");
    full.start(Zmtcalc, {"--protocol", "--pdf", "-", block});
    ASSERT_TRUE(full.waitForFinished(60000));
    EXPECT_EQ(full.exitCode(), 1);
    const QString err = QString::fromUtf8(full.readAllStandardError());
    EXPECT_TRUE(err.startsWith("zmtcalc: Не удалось записать PDF в стандартный вывод: "))
        << err.toStdString();
    EXPECT_EQ(err.count('\n'), 1) << err.toStdString();
}

TEST(ZmtcalcPdf, WrongUsage) {
    const QStringList cases[] = {
        {"--pdf", "p.pdf", "start.zmt"},  // without --protocol
        {"--protocol", "--cp866", "--pdf", "p.pdf", "start.zmt"},
        {"--protocol", "start.zmt", "--pdf"},  // no file name
        {"--protocol", "--pdf", "p.pdf", "start.zmt", "start.zmt"},
    };
    for (const QStringList& args : cases) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const Outcome r = zmtcalc(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.err.startsWith("zmtcalc: ")) << r.err.toStdString();
    }
}

}  // namespace
