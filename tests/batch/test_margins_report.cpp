// The margins report: the chart's bars read back from the SVG's geometry against the
// margins themselves, the table continued over pages, each page with the protocol's footer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <set>

#include "batch/MarginsOutput.h"
#include "model/ParamTable.h"
#include "reports/MarginsReport.h"
#include "reports/SvgWriter.h"

namespace gb::batch {
namespace {

// The attributes of every element of one kind and class, in document order.
std::vector<std::map<std::string, std::string>> Elements(const std::string& svg,
                                                         const std::string& tag,
                                                         const std::string& cls) {
    std::vector<std::map<std::string, std::string>> out;
    const std::regex element("<" + tag + " class=\"" + cls + "\"([^>]*)/?>");
    const std::regex attribute("([a-z0-9-]+)=\"([^\"]*)\"");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), element);
         it != std::sregex_iterator(); ++it) {
        std::map<std::string, std::string> a;
        const std::string body = (*it)[1];
        for (auto at = std::sregex_iterator(body.begin(), body.end(), attribute);
             at != std::sregex_iterator(); ++at)
            a[(*at)[1]] = (*at)[2];
        out.push_back(a);
    }
    return out;
}

double Num(const std::map<std::string, std::string>& a, const char* key) {
    return std::stod(a.at(key));
}

// The percentage of a side's nearest value, worked out here from the margin itself.
std::optional<double> PercentOf(const MarginEdge& e, double value) {
    double at = 0;
    if (e.kind == MarginEdge::Kind::Boundary)
        at = e.change;
    else if (e.kind == MarginEdge::Kind::Limit || e.kind == MarginEdge::Kind::Domain)
        at = e.limit;
    else
        return std::nullopt;
    return (at - value) / std::fabs(value) * 100;
}

TEST(MarginsReport, TheBarsInTheSvgSpanTheNearestChangesOnTheAxis) {
    const FileMargins f =
        MarginsOfFile(std::string(GB_TEST_DATA) + "/../../examples/margins-demo.zmt", 1);
    ASSERT_TRUE(f.result.computed());
    const MarginsReport d = MakeMarginsReport(f.margins, {"margins-demo.zmt", "", "now", ""});
    const std::string svg = MarginsReportSvg(d);

    // The axis from the SVG: the zero line, the ends of the axis; the log scale beyond 1 %
    // as the chart lays it out.
    const auto zero = Elements(svg, "line", "zero");
    ASSERT_EQ(zero.size(), 1u);
    const double zeroX = Num(zero[0], "x1");
    const auto axis = Elements(svg, "line", "axis");
    ASSERT_EQ(axis.size(), 1u);
    const double left = Num(axis[0], "x1"), right = Num(axis[0], "x2");
    const ChartGeometry& g = d.chart;
    EXPECT_NEAR(zeroX, d.chartLeft + g.zeroX, 0.01);
    const auto x = [&](double percent) {
        const double p = std::clamp(percent, -g.spanLow, g.spanHigh);
        const double scaled = std::log10(1 + std::fabs(p));
        return p >= 0 ? zeroX + scaled / std::log10(1 + g.spanHigh) * (right - zeroX)
                      : zeroX - scaled / std::log10(1 + g.spanLow) * (zeroX - left);
    };
    const double lowSpan = g.spanLow, highSpan = g.spanHigh;

    const auto bars = Elements(svg, "rect", "bar");
    const std::vector<const InputMargin*> nearest = ByNearness(f.margins);
    ASSERT_EQ(bars.size(), std::min<std::size_t>(nearest.size(), ChartInputs));
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const InputMargin& m = *nearest[i];
        SCOPED_TRACE(InputName(m.input) + " " + std::to_string(m.input.slot));
        const auto low = PercentOf(m.below, m.value), high = PercentOf(m.above, m.value);
        const double x0 = Num(bars[i], "x"), x1 = x0 + Num(bars[i], "width");
        EXPECT_NEAR(x0, low ? x(*low) : x(-lowSpan), 0.01);
        EXPECT_NEAR(x1, high ? x(*high) : x(highSpan), 0.01);
        EXPECT_LT(x0, zeroX + 0.01);
        EXPECT_GT(x1, zeroX - 0.01);
    }
    // The first input changes the category 4.5 % above its value, to category 1: its bar
    // ends there, in that category's colour.
    const InputMargin& first = *nearest[0];
    ASSERT_EQ(first.above.kind, MarginEdge::Kind::Boundary);
    EXPECT_EQ(first.above.category, 1);
    const auto ends = Elements(svg, "rect", "high-1");
    ASSERT_FALSE(ends.empty());
    EXPECT_EQ(ends[0].at("fill"), CategoryColour(1));
    EXPECT_NEAR(Num(ends[0], "x") + Num(ends[0], "width"), x(*PercentOf(first.above, first.value)),
                0.01);
    // Every colour of a bar or an end has its mark in the legend.
    std::set<std::string> legend;
    for (const auto& e : Elements(svg, "rect", "legend")) legend.insert(e.at("fill"));
    for (const auto& e : Elements(svg, "polygon", "legend")) legend.insert(e.at("fill"));
    const std::regex coloured(
        "<(rect|polygon) class=\"(bar|low-[a-z0-9-]+|high-[a-z0-9-]+)\"[^>]*fill=\"([^\"]+)\"");
    int marks = 0;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), coloured);
         it != std::sregex_iterator(); ++it, ++marks)
        EXPECT_TRUE(legend.count((*it)[3])) << (*it)[2] << " " << (*it)[3];
    EXPECT_GT(marks, 12);
}

// Twenty components make 321 rows: the table goes on over pages, each with its footer; a
// block's identity under the title moves the rest down and still leaves every text on its page.
TEST(MarginsReport, TheTableContinuesOverPagesEachWithTheProtocolsFooter) {
    const FileMargins f =
        MarginsOfFile(std::string(GB_TEST_DATA) + "/batch/twenty_components.zmt", 1);
    ASSERT_EQ(f.margins.size(), 321u);
    for (const std::string identity : {"", "Е-101, ёмкость пропана"}) {
        SCOPED_TRACE(identity);
        const MarginsHeading heading{"twenty.zmt", "категория 3", "17.12.2026 12:00", identity};
        const MarginsReport d = MakeMarginsReport(f.margins, heading);
        ASSERT_GT(d.pages.size(), 4u);
        const int pages = static_cast<int>(d.pages.size());
        std::size_t rows = 0, identities = 0;
        for (int i = 0; i < pages; ++i) {
            const DrawnPage& p = d.pages[i];
            EXPECT_EQ(p.texts.back().text, "twenty.zmt    17.12.2026 12:00    Лист " +
                                               std::to_string(i + 1) + " из " +
                                               std::to_string(pages));
            for (const PageText& t : p.texts) {
                EXPECT_GE(t.y, d.top) << t.text;
                EXPECT_LE(t.y, d.bottom) << t.text;
                // The caption column's texts: one per row, the header's first cell aside.
                if (t.x == d.left && t.size < 2.5 && t.text != MarginHeader()[0] &&
                    t.text.find("из") == std::string::npos)
                    ++rows;
                if (i == 0 && !identity.empty() && t.text == identity) ++identities;
            }
        }
        EXPECT_EQ(rows, f.margins.size());
        EXPECT_EQ(identities, identity.empty() ? 0u : 1u);
        const std::string svg = MarginsReportSvg(d);
        EXPECT_EQ(Elements(svg, "g", "page").size(), d.pages.size());
        EXPECT_NE(svg.find("height=\"" + std::to_string(297 * pages) + "mm\""), std::string::npos);
    }
}

}  // namespace
}  // namespace gb::batch
