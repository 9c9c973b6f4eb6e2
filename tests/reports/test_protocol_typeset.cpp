// The protocol typeset into a PDF document, read back with pdftotext.

#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QPageRanges>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>

#include "reports/PdfWriter.h"
#include "reports/ProtocolGroups.h"
#include "reports/ProtocolTypeset.h"
#include "reports/ReportLines.h"
#include "tests/reports/PdfText.h"
#include "tests/reports/ReportFixture.h"

namespace gb::test {
namespace {

// Fonts need an application; no display is needed.
class GuiEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        static int argc = 3;
        static char name[] = "test_print", option[] = "-platform", platform[] = "offscreen";
        static char* argv[] = {name, option, platform, nullptr};
        app_ = std::make_unique<QGuiApplication>(argc, argv);
    }
    void TearDown() override { app_.reset(); }

  private:
    std::unique_ptr<QGuiApplication> app_;
};
const auto* const gui = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

const QDateTime PrintedAt(QDate(2026, 3, 7), QTime(9, 5));

struct Typeset {
    std::optional<ProtocolPages> layout;
    QString error;
    std::vector<QStringList> pages;  // as pdftotext reads them
};

Typeset typeset(const QStringList& lines, const QString& fileName) {
    QTemporaryDir dir;
    const QString path = dir.filePath("p.pdf");
    Typeset t;
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly)) {
        ADD_FAILURE() << "cannot write " << path.toStdString();
    }
    t.layout = WriteProtocolPdf(out, lines, {fileName, PrintedAt}, t.error);
    out.close();
    t.pages = PdfPages(path.toStdString());
    return t;
}

QStringList protocolOf(int components, const std::string& firstValue = "") {
    ReportDoc d;
    d.defineComponents(components);
    if (!firstValue.empty()) d.type(GeneralField(0), firstValue);
    return ProtocolTexts(ProtocolLines(d.doc));
}

// Every line of the protocol is on the pages, whole and in order; each page ends with its footer;
// no page holds more lines than the layout gives it.
TEST(ProtocolTypeset, PagesHoldTheProtocolLinesAndTheFooter) {
    const struct {
        int components;
        QString fileName, footerName;
        int pages;
    } cases[] = {
        {1, "blok.zmt", "blok.zmt", 1},
        {4, "", "без имени", 2},
        // A4 at 9 points: 71 lines a page, four components on each after the first
        {20, "Установка 3.zmt", "Установка 3.zmt", 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.components);
        const QStringList lines = protocolOf(c.components);
        ASSERT_EQ(lines.size(), 41 + 17 * c.components);
        const Typeset t = typeset(lines, c.fileName);
        ASSERT_TRUE(t.layout) << t.error.toStdString();
        EXPECT_EQ(t.layout->linesPerPage, 71);
        EXPECT_EQ(t.layout->pages, c.pages);
        EXPECT_EQ(t.layout->painted, c.pages);
        ASSERT_EQ(int(t.pages.size()), t.layout->pages);

        QStringList body;
        for (int p = 0; p < int(t.pages.size()); ++p) {
            QStringList page = t.pages[size_t(p)];
            ASSERT_FALSE(page.isEmpty());
            const auto footer = FooterPattern().match(page.takeLast());
            ASSERT_TRUE(footer.hasMatch()) << t.pages[size_t(p)].last().toStdString();
            EXPECT_EQ(footer.captured(1), c.footerName);
            EXPECT_EQ(footer.captured(2), "07.03.2026 09:05");
            EXPECT_EQ(footer.captured(3).toInt(), p + 1);
            EXPECT_EQ(footer.captured(4).toInt(), t.layout->pages);
            EXPECT_LE(page.size(), t.layout->linesPerPage);
            body << page;
        }
        EXPECT_EQ(body, Words(lines));
    }
}

// The runs a page break keeps whole are where the protocol's parts are.
TEST(ProtocolTypeset, GroupsAreTheProtocolsParts) {
    for (const int components : {1, 2, 20}) {
        SCOPED_TRACE(components);
        const QStringList lines = protocolOf(components);
        const std::vector<LineRun> runs = ProtocolGroups(int(lines.size()));
        ASSERT_EQ(int(runs.size()), 2 + components + 1);
        const auto lineAt = [&](int i) { return lines[i].trimmed(); };
        EXPECT_EQ(lineAt(runs[0].first), "Вкладка \"Основные\"");
        EXPECT_TRUE(lineAt(runs[0].first + runs[0].count).isEmpty());
        EXPECT_EQ(lineAt(runs[1].first), "Вкладка \"Дополнительные\"");
        EXPECT_TRUE(lineAt(runs[1].first + runs[1].count).isEmpty());
        EXPECT_EQ(lineAt(runs[2].first), "Вкладка \"Компоненты\"");
        for (int c = 0; c < components; ++c) {
            const LineRun& run = runs[size_t(2 + c)];
            const int header = c == 0 ? run.first + 2 : run.first;
            EXPECT_EQ(lineAt(header), QString("Компонент №%1").arg(c + 1));
            EXPECT_EQ(header + 16, run.first + run.count) << "the header and 15 rows";
            EXPECT_TRUE(lineAt(run.first + run.count).isEmpty());
        }
        const LineRun& results = runs.back();
        EXPECT_EQ(lineAt(results.first), "Результаты");
        EXPECT_TRUE(lineAt(results.first + results.count - 1).startsWith("Категория"));
    }
    EXPECT_TRUE(ProtocolGroups(3).empty());
    EXPECT_TRUE(ProtocolGroups(41 + 17 + 1).empty());
}

// Whatever the page's length, a part that fits a page is never broken, a part longer than a
// page is broken between lines, and no printed line is lost or changed.
TEST(ProtocolTypeset, APageBreakKeepsEachPartWholeWhenItFits) {
    const QStringList lines = protocolOf(20, "2." + std::string(200, '1'));
    const int columns = 82;
    QStringList printed;
    for (const QString& line : lines) printed << WrapLine(line, columns);
    const std::vector<LineRun> runs = ProtocolGroups(int(lines.size()));
    for (const int perPage : {64, 40, 25, 19, 18, 17, 10, 3}) {
        SCOPED_TRACE(perPage);
        const std::vector<QStringList> pages = PaginateProtocol(lines, columns, perPage);
        QStringList all;
        std::vector<int> pageOf;  // the page of each printed line
        for (size_t p = 0; p < pages.size(); ++p) {
            EXPECT_FALSE(pages[p].isEmpty());
            EXPECT_LE(pages[p].size(), perPage);
            all << pages[p];
            pageOf.insert(pageOf.end(), size_t(pages[p].size()), int(p));
        }
        ASSERT_EQ(all, printed);
        // The printed line where each protocol line starts.
        std::vector<int> start;
        for (int i = 0, at = 0; i < lines.size();
             at += int(WrapLine(lines[i], columns).size()), ++i)
            start.push_back(at);
        start.push_back(int(printed.size()));
        for (const LineRun& run : runs) {
            const int first = start[size_t(run.first)];
            const int last = start[size_t(run.first + run.count)] - 1;
            if (last - first + 1 <= perPage) {
                EXPECT_EQ(pageOf[size_t(first)], pageOf[size_t(last)])
                    << lines[run.first].toStdString();
            }
        }
        // A page is never opened for nothing: each break was needed, the next part not fitting.
        for (size_t p = 0; p + 1 < pages.size(); ++p)
            EXPECT_GT(pages[p].size() + pages[p + 1].size(), perPage) << p;
    }
}

// A page break keeps a component's header with its rows, read back from the PDF: every page
// after the first opens with a component's header or the results, and a header's 15 rows are
// on its page.
TEST(ProtocolTypeset, NoPageOfThePdfOpensWithUnlabelledRows) {
    const Typeset t = typeset(protocolOf(20), "b.zmt");
    ASSERT_TRUE(t.layout);
    ASSERT_EQ(t.pages.size(), 6u);
    int headers = 0;
    for (size_t p = 0; p < t.pages.size(); ++p) {
        const QStringList& page = t.pages[p];
        if (p > 0) {
            EXPECT_TRUE(page[0].startsWith("Компонент №")) << page[0].toStdString();
        }
        for (qsizetype i = 0; i < page.size(); ++i) {
            if (!page[i].startsWith("Компонент №")) continue;
            ++headers;
            ASSERT_LT(i + 15, page.size() - 1) << "rows past the footer";
            for (qsizetype r = i + 1; r <= i + 15; ++r) EXPECT_TRUE(page[r].contains('_'));
        }
    }
    EXPECT_EQ(headers, 20);
    EXPECT_TRUE(t.pages.back().contains("Результаты"));
}

// A printed line is cut where a filler or a blank ends when it can be, otherwise at the edge;
// nothing is lost and continuations are indented.
TEST(ProtocolTypeset, WrapLine) {
    const QString row = QString("Плотность") + QString(60, '_') + QString("1.2345678901");
    const struct {
        const char* name;
        QString line;
        int columns;
        QStringList printed;
    } cases[] = {
        {"fits", "abc", 3, {"abc"}},
        {"empty", "", 10, {""}},
        {"a row breaks before its value",
         row,
         75,
         {row.left(69), QString(8, ' ') + "1.2345678901"}},
        {"no break in the second half",
         QString(30, 'x'),
         20,
         {QString(20, 'x'), QString(8, ' ') + QString(10, 'x')}},
        {"words",
         "one two three four five six",
         20,
         {"one two three four ", QString(8, ' ') + "five six"}},
        {"too narrow for an indent", "abcdefgh", 3, {"abc", "def", "gh"}},
    };
    for (const auto& c : cases) {
        const QStringList printed = WrapLine(c.line, c.columns);
        EXPECT_EQ(printed, c.printed) << c.name;
        QString whole;
        for (const QString& piece : printed) {
            EXPECT_LE(piece.size(), c.columns) << c.name;
            whole += whole.isEmpty() ? piece : piece.mid(c.columns > 16 ? 8 : 0);
        }
        EXPECT_EQ(whole, c.line) << c.name;
    }
}

// A value longer than the page leaves the face at 9 points and the margins as they are; its row
// goes on over the next printed lines, indented, and every character of it is on the page.
TEST(ProtocolTypeset, ALongValueContinuesAtTheSameSize) {
    const std::string value = "2." + std::string(300, '1');
    QTemporaryDir dir;
    const auto writeOut = [&](const QString& name, const QStringList& lines) {
        QFile out(dir.filePath(name));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        QString error;
        const auto layout = WriteProtocolPdf(out, lines, {"w.zmt", PrintedAt}, error);
        EXPECT_TRUE(layout) << error.toStdString();
        return dir.filePath(name).toStdString();
    };
    const std::vector<PdfWord> plain = PdfWords(writeOut("plain.pdf", protocolOf(1)));
    const std::vector<PdfWord> wide = PdfWords(writeOut("wide.pdf", protocolOf(1, value)));
    ASSERT_FALSE(plain.empty());
    ASSERT_FALSE(wide.empty());

    const double height = plain[0].yMax - plain[0].yMin;
    for (const PdfWord& w : wide) {
        EXPECT_NEAR(w.yMax - w.yMin, height, 0.01) << w.text.toStdString();
        EXPECT_GE(w.xMin, LeftMargin) << w.text.toStdString();
        EXPECT_LE(w.xMax, RightEdge + 2) << w.text.toStdString();
    }
    EXPECT_NEAR(wide[0].yMin, plain[0].yMin, 0.01);

    // The row: its caption's words, then the value over indented printed lines.
    const auto caption = std::find_if(
        wide.begin(), wide.end(), [](const PdfWord& w) { return w.text == "Регламентированное"; });
    ASSERT_NE(caption, wide.end());
    QString row;
    std::vector<double> lineStarts;
    for (auto w = caption; w != wide.end() && !w->text.startsWith("Геометрические"); ++w) {
        if (w == caption || w->yMin > (w - 1)->yMin + 1) lineStarts.push_back(w->xMin);
        row += w->text;
    }
    EXPECT_TRUE(row.endsWith("_" + QString::fromStdString(value))) << row.toStdString();
    ASSERT_GE(lineStarts.size(), 5u);
    const double advance = (plain[0].xMax - plain[0].xMin) / 6;  // "РАСЧЁТ"
    for (size_t i = 1; i < lineStarts.size(); ++i)
        EXPECT_NEAR(lineStarts[i], lineStarts[0] + ContinuationIndent * advance, 1.0);
}

// The device's page ranges (the print dialog's "pages from … to …") choose the sheets painted;
// their footers keep their numbers in the whole protocol.
TEST(ProtocolTypeset, OnlyTheChosenSheetsArePainted) {
    const QStringList lines = protocolOf(20);  // 6 sheets
    const struct {
        const char* name;
        QList<QPair<int, int>> ranges;
        QList<int> sheets;  // empty: nothing painted, a reason given
    } cases[] = {
        {"all", {}, {1, 2, 3, 4, 5, 6}},
        {"the first", {{1, 1}}, {1}},
        {"two ranges", {{2, 3}, {6, 6}}, {2, 3, 6}},
        {"past the end", {{5, 12}}, {5, 6}},
        {"none of the protocol", {{7, 10}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath("r.pdf");
        QString error;
        std::optional<ProtocolPages> layout;
        {
            QPdfWriter pdf(path);
            pdf.setPageLayout(ProtocolPageLayout());
            QPageRanges ranges;
            for (const auto& [from, to] : c.ranges) ranges.addRange(from, to);
            pdf.setPageRanges(ranges);
            layout = TypesetProtocol(pdf, lines, {"r.zmt", PrintedAt}, error);
        }
        if (c.sheets.isEmpty()) {
            EXPECT_FALSE(layout);
            EXPECT_TRUE(error.contains("6")) << error.toStdString();
            continue;
        }
        ASSERT_TRUE(layout) << error.toStdString();
        EXPECT_EQ(layout->pages, 6);
        EXPECT_EQ(layout->painted, c.sheets.size());
        const auto pages = PdfPages(path.toStdString());
        QList<int> sheets;
        for (const QStringList& page : pages) {
            const auto footer = FooterPattern().match(page.last());
            EXPECT_TRUE(footer.hasMatch());
            EXPECT_EQ(footer.captured(4).toInt(), 6);
            sheets << footer.captured(3).toInt();
        }
        EXPECT_EQ(sheets, c.sheets);
    }
}

// A file name too long for the footer is shortened in the middle; the sheet's number stays.
TEST(ProtocolTypeset, ALongFileNameLeavesTheSheetNumber) {
    const QString name = QString("очень_длинное_имя_").repeated(12) + ".zmt";
    const Typeset t = typeset(protocolOf(1), name);
    ASSERT_TRUE(t.layout);
    const auto footer = FooterPattern().match(t.pages[0].last());
    ASSERT_TRUE(footer.hasMatch()) << t.pages[0].last().toStdString();
    EXPECT_EQ(footer.captured(3), "1");
    EXPECT_TRUE(footer.captured(1).startsWith("очень_длинное"));
    EXPECT_TRUE(footer.captured(1).endsWith(".zmt"));
    EXPECT_TRUE(footer.captured(1).contains("…"));
}

// The lines the printer gets (Windows-1251, with its control bytes) become Unicode texts
// without the control bytes.
TEST(ProtocolTypeset, ProtocolTextsDropPrinterControls) {
    const struct {
        std::string line;
        QString text;
    } cases[] = {
        {"\x1bM", ""},  // the pitch switch leaves an empty line
        {U("РАСЧЁТ №1 (м3)"), "РАСЧЁТ №1 (м3)"},
        {"  a\tb\r", "  ab"},
        {"x\x1b", "x"},  // an ESC at the end swallows nothing more
        {"", ""},
    };
    for (const auto& c : cases) {
        const QStringList texts = ProtocolTexts({c.line});
        ASSERT_EQ(texts.size(), 1);
        EXPECT_EQ(texts[0], c.text) << c.line;
    }
}

// A document's sheets: every paragraph whole on one sheet and every line once, a heading never
// last on a sheet, a table's rows once each with its heading row again atop each sheet it runs
// on to, and every sheet numbered out of the sheets written.
TEST(DocumentPdf, BlocksAreNeverSplitAndSheetsNumbered) {
    ReportModel doc;
    doc.title = "Проверка листов";
    doc.fileName = "листы.zmt";
    const auto line = [](int block, int k) {
        return "Абзац " + std::to_string(block) + ", строка " + std::to_string(k) + ";";
    };
    const auto cell = [](int r) { return "Ряд " + std::to_string(r) + ";"; };
    int block = 0;
    for (int part = 0; part < 3; ++part) {
        doc.heading("Раздел " + std::to_string(part + 1));
        for (int i = 0; i < 40; ++i, ++block) {
            std::vector<std::string> texts;
            for (int k = 0; k < 1 + block % 7; ++k) texts.push_back(line(block, k));
            doc.paragraph(texts, i % 5 == 4);
        }
        doc.heading("Таблица " + std::to_string(part + 1));
        ReportTable t;
        t.header = {"Шапка", "Значение"};
        for (int r = 0; r < 70; ++r) t.rows.push_back({cell(part * 100 + r), "1,5"});
        doc.table(t);
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("d.pdf");
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    QString error;
    const std::optional<int> written = WriteReportPdf(out, doc, error);
    out.close();
    ASSERT_TRUE(written) << error.toStdString();
    const std::vector<QStringList> pages = PdfPages(path.toStdString());
    ASSERT_EQ(int(pages.size()), *written);
    ASSERT_GT(pages.size(), 5u);

    const auto where = [&](const std::string& text, int& count) {
        int page = -1;
        count = 0;
        for (std::size_t p = 0; p < pages.size(); ++p)
            for (const QString& l : pages[p])
                if (l.contains(QString::fromStdString(text))) page = int(p), ++count;
        return page;
    };
    for (int b = 0; b < block; ++b) {
        int count = 0;
        const int page = where(line(b, 0), count);
        EXPECT_EQ(count, 1) << line(b, 0);
        for (int k = 1; k < 1 + b % 7; ++k) {
            EXPECT_EQ(where(line(b, k), count), page) << line(b, k);
            EXPECT_EQ(count, 1) << line(b, k);
        }
    }
    for (int part = 0; part < 3; ++part)
        for (int r = 0; r < 70; ++r) {
            int count = 0;
            where(cell(part * 100 + r), count);
            EXPECT_EQ(count, 1) << cell(part * 100 + r);
        }
    int continued = 0;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p + 1);
        const QStringList& lines = pages[p];
        ASSERT_GE(lines.size(), 2);
        EXPECT_TRUE(
            lines.back().contains(QStringLiteral("Лист %1 из %2").arg(p + 1).arg(pages.size())))
            << lines.back().toStdString();
        const QString last = lines[lines.size() - 2];
        EXPECT_FALSE(last.startsWith("Раздел") || last.startsWith("Таблица")) << last.toStdString();
        // A sheet that opens inside a table opens with the table's heading row.
        if (lines.front().startsWith(QStringLiteral("Ряд "))) ADD_FAILURE() << "no heading row";
        continued += lines.front().startsWith(QStringLiteral("Шапка"));
    }
    EXPECT_GT(continued, 0);
}

// A device that cannot be written gives a reason, not pages.
TEST(ProtocolTypeset, AClosedDeviceGivesAReason) {
    QFile unreachable(QStringLiteral("/nonexistent-folder/p.pdf"));
    QString error;
    EXPECT_FALSE(WriteProtocolPdf(unreachable, {"a"}, {"a.zmt", PrintedAt}, error));
    EXPECT_FALSE(error.isEmpty());
}

}  // namespace
}  // namespace gb::test
