// The margins of real block files: each boundary, written back into the file as its shortest
// text and read by the program, gives the category it is reported to give.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>

#include "../TempFolder.h"
#include "batch/MarginsOutput.h"
#include "batch/ResultForms.h"
#include "document/MarginsTable.h"
#include "model/ParamTable.h"
#include "model/Plausibility.h"
#include "text/NumberTexts.h"

namespace gb::batch {
namespace {

// A block file as lines, with the line of every input.
struct Block {
    std::vector<std::string> lines;
    std::map<std::pair<int, int>, std::size_t> lineOf;  // (slot, index) -> line

    void write(const std::string& path) const {
        std::ofstream out(path, std::ios::binary);
        for (const auto& l : lines) out << l << "\r\n";
    }
};

// Values scattered around the defaults with full-length digits, the vessel spread over three
// categories, and one to three components in scattered slots, not in order.
Block Generate(std::mt19937& rng) {
    std::uniform_real_distribution<double> spread(-0.3, 0.3), vessel(0, 2.4);
    const auto around = [&](double v) { return v * std::pow(10.0, spread(rng)); };
    Block b;
    b.lines.push_back("ZMT");
    for (int i = 0; i < GeneralParamCount; ++i) {
        double v = around(GeneralParams[i].defaultValue);
        if (std::string(GeneralParams[i].name) == "GasVolume") v = 50 * std::pow(10.0, vessel(rng));
        if (std::string(GeneralParams[i].name) == "Pressure") v = 0.5 + 3 * std::fabs(spread(rng));
        b.lineOf[{0, i}] = b.lines.size();
        b.lines.push_back(ShortestText(v));
    }
    std::vector<int> slots{1, 2, 3, 4, 5, 6};
    std::shuffle(slots.begin(), slots.end(), rng);
    const int groups = 1 + static_cast<int>(rng() % 3);
    for (int g = 0; g < groups; ++g) {
        b.lines.push_back(std::to_string(slots[g]));
        for (int i = 0; i < UzelParamCount; ++i) {
            b.lineOf[{slots[g], i}] = b.lines.size();
            b.lines.push_back(ShortestText(around(UzelParams[i].defaultValue)));
        }
    }
    b.lines.push_back("0");
    return b;
}

std::string Describe(const InputMargin& m) {
    return InputName(m.input) + (m.input.general() ? "" : " of " + std::to_string(m.input.slot));
}

TEST(MarginsOfFiles, BoundariesWrittenBackGiveTheCategoriesTheyName) {
    const gb::test::TempFolder dir("margins");
    std::mt19937 rng(20261217);
    int boundaries = 0, limits = 0, edges = 0, categories[4] = {};
    for (int n = 0; n < 24; ++n) {
        const Block block = Generate(rng);
        const std::string path = dir.file("block" + std::to_string(n) + ".zmt");
        block.write(path);
        const FileMargins f = MarginsOfFile(path);
        ASSERT_TRUE(f.result.computed()) << path;
        const int category = f.result.results.Category;
        ++categories[category];
        Model read;
        ComputeFile(path, &read);

        // The file with one line changed, read and computed by the program.
        const auto withValue = [&](const InputMargin& m, double v) {
            Block changed = block;
            changed.lines[changed.lineOf.at({m.input.slot, m.input.index})] = ShortestText(v);
            const std::string p = dir.file("changed.zmt");
            changed.write(p);
            return ComputeFile(p);
        };
        for (const InputMargin& m : f.margins) {
            SCOPED_TRACE(path + ": " + Describe(m));
            EXPECT_EQ(m.value, InputValue(read, m.input));
            for (const MarginEdge* e : {&m.below, &m.above}) {
                const bool below = e == &m.below;
                // Nothing reported lies outside the input's domain.
                const ParamDomain& domain = DomainOf(m.input);
                if (e->kind == MarginEdge::Kind::Boundary) {
                    EXPECT_TRUE(InsideDomain(domain, e->keep)) << ShortestText(e->keep);
                    EXPECT_TRUE(InsideDomain(domain, e->change)) << ShortestText(e->change);
                } else if (e->kind == MarginEdge::Kind::Outside) {
                    EXPECT_FALSE(InsideDomain(domain, m.value)) << "only a value outside";
                } else if (e->kind != MarginEdge::Kind::None) {
                    EXPECT_TRUE(InsideDomain(domain, e->limit)) << ShortestText(e->limit);
                }
                if (e->kind == MarginEdge::Kind::Boundary) {
                    ++boundaries;
                    EXPECT_TRUE(below ? e->change < e->keep : e->keep < e->change);
                    EXPECT_TRUE(below ? e->keep <= m.value : m.value <= e->keep);
                    const FileResult keep = withValue(m, e->keep);
                    ASSERT_TRUE(keep.computed()) << ShortestText(e->keep);
                    EXPECT_EQ(keep.results.Category, category) << ShortestText(e->keep);
                    const FileResult change = withValue(m, e->change);
                    ASSERT_TRUE(change.computed()) << ShortestText(e->change);
                    EXPECT_EQ(change.results.Category, e->category) << ShortestText(e->change);
                    EXPECT_NE(e->category, category);
                    // Off the current component the pair are neighbours among the values the
                    // program holds after reading a shortest text: any double between them
                    // reads back as another (the parse rounds twice).
                    if (m.input.slot != read.CurUzel) {
                        int between = 0;
                        for (double x = std::nextafter(e->keep, e->change); x != e->change;
                             x = std::nextafter(x, e->change)) {
                            EXPECT_NE(StoredValue(read, m.input, x), x) << ShortestText(x);
                            ASSERT_LT(++between, 4) << "not neighbours";
                        }
                    }
                } else if (e->kind == MarginEdge::Kind::Limit) {
                    ++limits;
                    const FileResult limit = withValue(m, e->limit);
                    EXPECT_EQ(limit.fault, e->fault) << ShortestText(e->limit);
                } else if (e->kind == MarginEdge::Kind::Domain) {
                    // The category holds up to the domain's edge.
                    ++edges;
                    const FileResult edge = withValue(m, e->limit);
                    ASSERT_TRUE(edge.computed()) << ShortestText(e->limit);
                    EXPECT_EQ(edge.results.Category, category) << ShortestText(e->limit);
                }
            }
        }
    }
    // The generated set reaches every kind of answer.
    EXPECT_GT(boundaries, 100);
    EXPECT_GT(limits, 10);
    EXPECT_GT(edges, 100);
    for (int c = 1; c <= 3; ++c) EXPECT_GT(categories[c], 0) << "category " << c;
}

// The JSON object carries the same numbers as the search, each reading back exactly.
TEST(MarginsOfFiles, JsonCarriesEveryInputWithExactNumbers) {
    const FileMargins f = MarginsOfFile(std::string(GB_TEST_DATA) + "/start.zmt", 1);
    const auto j = nlohmann::json::parse(MarginsJson(f));
    EXPECT_EQ(j["Category"], f.result.results.Category);
    EXPECT_EQ(j["RelPotential"].get<double>(), f.result.results.RelPotential);
    ASSERT_EQ(j["margins"].size(), f.margins.size());
    for (std::size_t i = 0; i < f.margins.size(); ++i) {
        const InputMargin& m = f.margins[i];
        const auto& o = j["margins"][i];
        EXPECT_EQ(o["param"], InputName(m.input));
        EXPECT_EQ(o["component"].is_null(), m.input.general());
        EXPECT_EQ(o["value"].get<double>(), m.value);
        for (const auto& [key, e] : {std::pair{"below", &m.below}, std::pair{"above", &m.above}}) {
            const auto& side = o[key];
            switch (e->kind) {
                case MarginEdge::Kind::None:
                    EXPECT_TRUE(side.is_null());
                    break;
                case MarginEdge::Kind::Boundary:
                    EXPECT_EQ(side["keep"].get<double>(), e->keep);
                    EXPECT_EQ(side["change"].get<double>(), e->change);
                    EXPECT_EQ(side["category"], e->category);
                    break;
                case MarginEdge::Kind::Limit:
                    EXPECT_EQ(side["limit"].get<double>(), e->limit);
                    EXPECT_EQ(side["fault"], e->fault);
                    break;
                case MarginEdge::Kind::Domain:
                    EXPECT_EQ(side["edge"].get<double>(), e->limit);
                    break;
                case MarginEdge::Kind::Outside:
                    EXPECT_EQ(side["outside"], true);
                    break;
            }
            if (e->kind == MarginEdge::Kind::None) continue;
            ASSERT_EQ(side["bound"].is_null(), !e->bound);
            if (e->bound) {
                EXPECT_EQ(side["bound"].get<double>(), e->bound->value);
                EXPECT_EQ(side["open"], e->bound->open);
            }
            // The signed distance of the side's value from the current one, as a fraction.
            if (e->kind != MarginEdge::Kind::Outside && m.value != 0) {
                const double at = e->kind == MarginEdge::Kind::Boundary ? e->change : e->limit;
                EXPECT_DOUBLE_EQ(side["relative"].get<double>(),
                                 (at - m.value) / std::fabs(m.value));
                EXPECT_EQ(side["relative"].get<double>() < 0, e == &m.below);
            }
        }
    }
    const FileMargins missing =
        MarginsOfFile(std::string(GB_TEST_DATA) + "/batch/fault_pressure0.zmt");
    // A file that faults has no margins; its fault is carried as the other forms carry it.
    const std::string faulted = MarginsJson(missing);
    EXPECT_EQ(faulted.rfind("{\"file\":\"" + std::string(GB_TEST_DATA) +
                                "/batch/fault_pressure0.zmt\",\"Category\":null,"
                                "\"RelPotential\":null,\"margins\":[],\"warnings\":[],",
                            0),
              0u)
        << faulted;
    const auto fj = nlohmann::json::parse(faulted);
    EXPECT_EQ(fj["fault"], "Floating point division by zero.");
    EXPECT_EQ(fj["faultQuantity"], "ExpansionWork");
}

// The table reads from the input nearest to a change down, fits 160 columns, and names the
// domain's edge where the category holds up to it.
TEST(MarginsOfFiles, TableStartsWithTheNearestChangeAndFitsTheScreen) {
    const FileMargins f = MarginsOfFile(std::string(GB_TEST_DATA) + "/start.zmt", 1);
    const std::vector<const InputMargin*> rows = ByNearness(f.margins);
    ASSERT_EQ(rows.size(), f.margins.size());
    const auto nearness = [](const InputMargin* m) {
        double best = INFINITY;
        for (const MarginEdge* e : {&m->below, &m->above})
            if (e->kind == MarginEdge::Kind::Boundary && m->value != 0)
                best = std::min(best, std::fabs((e->change - m->value) / m->value));
        return best;
    };
    for (std::size_t i = 1; i < rows.size(); ++i)
        EXPECT_LE(nearness(rows[i - 1]), nearness(rows[i]));

    const std::string text = MarginsText(f);
    std::size_t lines = 0, start = text.find('\n') + 1;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        std::size_t columns = 0;
        for (std::size_t k = start; k < end; ++k) columns += (text[k] & 0xC0) != 0x80;
        EXPECT_LE(columns, 160u) << text.substr(start, end - start);
        ++lines;
    }
    EXPECT_EQ(lines, f.margins.size() + 1);  // a header, then one row per input
    // The second line is the first input's: the nearest.
    const std::size_t first = text.find('\n') + 1, second = text.find('\n', first) + 1;
    EXPECT_EQ(
        text.compare(second, ShortCaption(rows[0]->input).size(), ShortCaption(rows[0]->input)), 0);
    EXPECT_NE(text.find("> 1"), std::string::npos) << "the adiabatic index holds down to k > 1";
    EXPECT_NE(text.find("граница области"), std::string::npos);
}

}  // namespace
}  // namespace gb::batch
