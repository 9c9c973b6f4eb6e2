// The one CSV form: every writer of CSV (zmtcalc --csv, the register, the substance file) quotes
// a field by it, and the substance file's reader takes every such field back as it was.
#include <gtest/gtest.h>

#include "files/Csv.h"
#include "files/SubstanceCsv.h"

namespace gb {
namespace {

TEST(Csv, AFieldIsQuotedOnlyWhenAReaderWouldTakeItOtherwise) {
    const struct {
        std::string field, written;
    } cases[] = {
        {"", ""},
        {"a.zmt", "a.zmt"},
        {"цех 1.zmt", "цех 1.zmt"},  // a blank inside is kept as it is
        {"a,b", "\"a,b\""},
        {"say \"x\"", "\"say \"\"x\"\"\""},
        {"\"", "\"\"\"\""},
        {"line\nnext", "\"line\nnext\""},
        {"cr\r", "\"cr\r\""},
        {" lead", "\" lead\""},
        {"trail ", "\"trail \""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CsvField(c.field), c.written) << c.field;
        std::string row = "x,";
        AppendCsvField(row, c.field);
        EXPECT_EQ(row, "x," + c.written) << c.field;
    }
}

TEST(Csv, TheSubstanceReaderTakesEveryWrittenFieldBack) {
    for (const std::string name : {"метан", "a,b", "say \"x\"", " lead", "trail ", "two\nlines"}) {
        const std::string text = "name_ru,cas\n" + CsvField(name) + "," + CsvField("1-2") + "\n";
        const SubstanceFile file = ParseSubstances(text, true);
        ASSERT_EQ(file.rows.size(), 1u) << name;
        EXPECT_EQ(file.rows[0].cells, (std::vector<std::string>{name, "1-2"})) << name;
    }
}

}  // namespace
}  // namespace gb
