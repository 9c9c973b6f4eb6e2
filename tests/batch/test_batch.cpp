/*
 * These tests check the batch calculation of block files. ComputeFile reads a file and computes
 * it, and its result carries the results, the quantities, warnings about malformed texts, reports
 * about unreadable files, and any floating-point fault with its place. JsonLine and CsvRow turn
 * that result into a line of output. The expected results come from a model reset to defaults and
 * computed directly, or from the window's document after it loads the same file and its done()
 * runs. The doubles are compared exactly.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "../TempFolder.h"
#include "batch/ResultForms.h"
#include "document/MemoryDocument.h"
#include "files/BlockFile.h"
#include "model/ParamTable.h"
#include "plant/ComputeFile.h"
#include "text/TextConv.h"

namespace gb::batch {
namespace {

// Every data path below is appended to this folder, which is given to the build as GB_TEST_DATA.
const std::string kData = GB_TEST_DATA;

// These are the results of the defaults computed without any file. start.zmt must reproduce them
// bit for bit, because the test compares the doubles with EXPECT_EQ.
TCalcResults defaultResults() {
    Model m;
    ResetToDefaults(m);
    ComputeHazard(m);
    return m.CalcResults;
}

TEST(Batch, StartBlockGivesTheDefaultResults) {
    const auto r = ComputeFile(kData + "/start.zmt");
    ASSERT_TRUE(r.computed());
    const auto want = defaultResults();
    EXPECT_EQ(r.results.Category, 3);
    EXPECT_EQ(r.results.RelPotential, want.RelPotential);
    EXPECT_EQ(r.results.ReducedMass, want.ReducedMass);
    EXPECT_EQ(r.results.EnergyPotential, want.EnergyPotential);
    EXPECT_EQ(r.quantities.BlockGasMass, 75000.0);
    EXPECT_TRUE(r.warnings.empty());
    EXPECT_TRUE(r.reports.empty());
}

TEST(Batch, JsonNumbersReadBackToTheSameDoubles) {
    const auto r = ComputeFile(kData + "/start.zmt");
    // The results are parsed back from the JSON text, so the test holds only if each double is
    // written with enough digits to round-trip exactly.
    const auto j = nlohmann::json::parse(JsonLine(r));
    EXPECT_EQ(j["Category"], 3);
    EXPECT_EQ(j["RelPotential"].get<double>(), r.results.RelPotential);
    EXPECT_EQ(j["ReducedMass"].get<double>(), r.results.ReducedMass);
    EXPECT_EQ(j["EnergyPotential"].get<double>(), r.results.EnergyPotential);
    // The quantities object must hold exactly 23 members, so adding or dropping a quantity changes
    // this count.
    EXPECT_EQ(j["quantities"].size(), 23u);
    EXPECT_EQ(j["quantities"]["SpillEnergy"].get<double>(), r.quantities.SpillEnergy);
    EXPECT_TRUE(j["fault"].is_null());
    EXPECT_TRUE(j["warnings"].empty());
}

TEST(Batch, FaultIsReportedWithItsText) {
    const auto r = ComputeFile(kData + "/batch/fault_pressure0.zmt");
    // The file was read but the calculation faulted, so computed() is false even though read is
    // true.
    EXPECT_TRUE(r.read);
    ASSERT_TRUE(r.fault);
    EXPECT_EQ(*r.fault, "Floating point division by zero.");
    EXPECT_FALSE(r.computed());
    EXPECT_EQ(nlohmann::json::parse(JsonLine(r))["fault"], "Floating point division by zero.");
}

TEST(Batch, OutOfRangeNumberFaultsWithItsPlace) {
    struct Case {
        const char* file;
        const char* field;  // the control name of the value at fault
        int line;
    } cases[] = {{"/bad/general_1e400.zmt", GeneralParams[1].field, 3},         // GasVolume
                 {"/bad/component_minus_1e400.zmt", UzelParams[1].field, 25}};  // Density
    // Each file has a value beyond the range of a double, one general and one in a component.
    // Reading it overflows, and the fault names that value's field and its file line.
    for (const auto& c : cases) {
        const auto r = ComputeFile(kData + c.file);
        ASSERT_TRUE(r.fault) << c.file;
        EXPECT_EQ(*r.fault, "Floating point overflow.");
        ASSERT_TRUE(r.faultAt) << c.file;
        EXPECT_EQ(r.faultAt->field, c.field);
        EXPECT_EQ(r.faultAt->line, c.line);
    }
    // A fault of the calculation itself has no text to point at.
    EXPECT_FALSE(ComputeFile(kData + "/batch/fault_pressure0.zmt").faultAt);
}

TEST(Batch, MalformedTextIsReportedOnceWithLineFieldAndPosition) {
    const auto r = ComputeFile(kData + "/batch/malformed_density.zmt");
    ASSERT_TRUE(r.computed());
    ASSERT_EQ(r.warnings.size(), 1u);
    EXPECT_EQ(r.warnings[0].field, GeneralParams[4].field);
    EXPECT_EQ(r.warnings[0].param, "GasDensity");
    EXPECT_STREQ(GeneralParams[4].name, "GasDensity");
    EXPECT_EQ(r.warnings[0].text, "15x00");
    // The position is 3 for "15x00", whose first unreadable character, x, is the third.
    EXPECT_EQ(r.warnings[0].position, 3);
    EXPECT_EQ(r.warnings[0].line, 6);
}

TEST(Batch, UnreadableFilesAreNotComputed) {
    // These are a file that is not a block, a missing file and a folder. Each of them gives read
    // false, at least one report and a null Category in the JSON.
    for (const char* name : {"/batch/not_a_block.zmt", "/batch/no_such_file.zmt", "/batch"}) {
        const auto r = ComputeFile(kData + name);
        EXPECT_FALSE(r.read) << name;
        EXPECT_FALSE(r.reports.empty()) << name;
        EXPECT_TRUE(nlohmann::json::parse(JsonLine(r))["Category"].is_null());
    }
}

// The result is the one the window shows when "Готово" is pressed after the file is restored,
// also when the component shown after reading keeps fewer decimals than the file has or drops
// a malformed text.
TEST(Batch, ResultIsThatOfDoneAfterRestoring) {
    std::ifstream in(kData + "/batch/two_components.zmt", std::ios::binary);
    std::stringstream whole;
    whole << in.rdbuf();
    std::vector<std::string> lines;
    // The file is split at each CRLF, so the lines hold no terminators. The loop at 137 writes
    // them back with CRLF.
    for (std::string text = whole.str(); !text.empty();) {
        const auto end = text.find("\r\n");
        lines.push_back(text.substr(0, end));
        text.erase(0, end + 2);
    }
    ASSERT_EQ(lines[22], "1");  // the first group's number, then its heat
    struct Case {
        const char* what;
        std::vector<std::pair<int, const char*>> edits;  // line index, new text
    } cases[] = {
        {"as written", {}},
        {"more decimals than shown", {{23, "20.123456789012345"}}},
        {"first group 3, more decimals", {{22, "3"}, {40, "4"}, {23, "20.123456789012345"}}},
        {"first group 3, malformed text", {{22, "3"}, {40, "4"}, {24, "12x00"}}},
        {"second group with more decimals", {{41, "15.000000000049999"}}},
    };
    const gb::test::TempFolder tmp("gb-batch");
    const std::string folder = tmp.path().string();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts again from the unedited lines, so edits from earlier cases never carry
        // over.
        auto edited = lines;
        for (const auto& [at, text] : c.edits) edited[at] = text;
        const std::string file = folder + "/block.zmt";
        // trunc makes each case overwrite the same block.zmt.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        for (const auto& line : edited) out << line << "\r\n";
        out.close();

        MemoryDocument<> d;
        ASSERT_TRUE(LoadFileZMT(d.doc, file).ok);
        // done() stands for pressing "Готово" after loading. The batch result must match the
        // document's values exactly, including after the reader rounds or drops texts.
        d.doc.done();
        const auto r = ComputeFile(file);
        ASSERT_TRUE(r.computed());
        EXPECT_EQ(r.results.RelPotential, d.model.CalcResults.RelPotential);
        EXPECT_EQ(r.results.ReducedMass, d.model.CalcResults.ReducedMass);
        EXPECT_EQ(r.results.EnergyPotential, d.model.CalcResults.EnergyPotential);
        EXPECT_EQ(r.quantities.SpillEnergy, d.doc.quantities().SpillEnergy);
        EXPECT_EQ(r.quantities.UzelGasMass, d.doc.quantities().UzelGasMass);
    }
}

TEST(Batch, CsvQuotesAwkwardFileNames) {
    FileResult r;
    r.file = "a,\"b\".zmt";
    r.reports = {"cannot open"};
    // The name is quoted because it holds a comma, and each quote inside it is doubled. Then come
    // the four empty result columns and the report.
    EXPECT_EQ(CsvRow(r), "\"a,\"\"b\"\".zmt\",,,,,cannot open,0,");
}

}  // namespace
}  // namespace gb::batch
