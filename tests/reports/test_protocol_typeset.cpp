// The protocol typeset into a PDF document, read back with pdftotext.

#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <memory>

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

QStringList protocolOf(int components) {
    ReportDoc d;
    d.defineComponents(components);
    return ProtocolTexts(ProtocolLines(d.doc));
}

// Every line of the protocol is on the pages, whole and in order; each page ends with its footer;
// no page holds more lines than the layout gives it.
TEST(ProtocolTypeset, PagesHoldTheProtocolLinesAndTheFooter) {
    const struct {
        int components;
        QString fileName, footerName;
        int pages;  // 0: whatever the layout says
    } cases[] = {
        {1, "blok.zmt", "blok.zmt", 0},
        {4, "", "без имени", 0},
        {20, "Установка 3.zmt", "Установка 3.zmt", 6},  // A4 at 10 points: 64 lines a page
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.components);
        const QStringList lines = protocolOf(c.components);
        ASSERT_EQ(lines.size(), 41 + 17 * c.components);
        const Typeset t = typeset(lines, c.fileName);
        ASSERT_TRUE(t.layout) << t.error.toStdString();
        const int perPage = t.layout->linesPerPage;
        EXPECT_EQ(t.layout->pages, (lines.size() + perPage - 1) / perPage);
        if (c.pages) {
            EXPECT_EQ(t.layout->pages, c.pages) << perPage;
        }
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
            EXPECT_LE(page.size(), perPage);
            body << page;
        }
        EXPECT_EQ(body, Words(lines));
    }
}

// A page break falls between lines: the lines of the first page are exactly the first
// linesPerPage protocol lines, blank ones included.
TEST(ProtocolTypeset, APageBreakFallsBetweenLines) {
    const QStringList lines = protocolOf(20);
    const Typeset t = typeset(lines, "b.zmt");
    ASSERT_TRUE(t.layout);
    ASSERT_GE(t.pages.size(), 2u);
    QStringList first = t.pages[0];
    first.removeLast();
    EXPECT_EQ(first, Words(lines.mid(0, t.layout->linesPerPage)));
    QStringList second = t.pages[1];
    second.removeLast();
    EXPECT_EQ(second, Words(lines.mid(t.layout->linesPerPage, t.layout->linesPerPage)));
}

// A line wider than the page is not cut: the face gets smaller instead.
TEST(ProtocolTypeset, AWideLineIsNotCut) {
    const QString wide = QString("Ширина").repeated(20) + "_конец";
    const Typeset t = typeset({"начало", wide}, "w.zmt");
    ASSERT_TRUE(t.layout);
    ASSERT_EQ(t.pages.size(), 1u);
    ASSERT_EQ(t.pages[0].size(), 3);
    EXPECT_EQ(t.pages[0][1], wide);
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

// A device that cannot be written gives a reason, not pages.
TEST(ProtocolTypeset, AClosedDeviceGivesAReason) {
    QFile unreachable(QStringLiteral("/nonexistent-folder/p.pdf"));
    QString error;
    EXPECT_FALSE(WriteProtocolPdf(unreachable, {"a"}, {"a.zmt", PrintedAt}, error));
    EXPECT_FALSE(error.isEmpty());
}

}  // namespace
}  // namespace gb::test
