// What the user reads quotes in one style: every name or word a message quotes stands in « »,
// never in straight quotes, whatever part of the system says it.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "messages/Messages.h"
#include "text/Cp1251.h"

namespace gb {
namespace {

TEST(Messages, QuoteInOneStyle) {
    const std::string name = "block.zmt";
    const struct {
        const char* what;
        std::function<Cp1251Text()> text;
    } cases[] = {
        {"not a block", [&] { return NotBlockText(name); }},
        {"save failed", [&] { return SaveFailedText(name, Cp1251Text("reason")); }},
        {"open failed", [&] { return OpenFailedText(name, Cp1251Text("reason")); }},
        {"read failed", [&] { return ReadFailedText(name, 3, Cp1251Text("reason")); }},
        {"cut", [&] { return CutText(name, 31, 0); }},
        {"cut in a component", [&] { return CutText(name, 31, 2); }},
        {"bad number", [&] { return BadNumberText(name, 39, "21"); }},
        {"long line", [&] { return LongLineText(name, 5, 32767); }},
        {"read fault", [&] { return ReadFaultText(name, 2, "Floating point overflow."); }},
        {"no component", [&] { return NoComponentText(name); }},
        {"out of order",
         [&] {
             return OutOfOrderText(name, {1, 2, 1}, 2);
         }},
        {"partly read", [&] { return PartlyReadText(name, Cp1251Text("fault")); }},
        {"replace existing", [&] { return QuestionText(Question::ReplaceExisting, name); }},
        {"replace changed", [&] { return QuestionText(Question::ReplaceChanged, name); }},
        {"save removed", [&] { return QuestionText(Question::SaveRemoved, name); }},
        {"partial restore", [] { return PartialRestoreNote(); }},
        {"refused name", [&] { return RefusedNameText(name, RefusedWhy::Star); }},
        {"folder", [] { return FolderUnavailableText("sub"); }},
        {"file's folder", [&] { return FileFolderUnavailableText(name); }},
        {"pdf file", [&] { return ToCp1251(PdfWriteFailedUtf8(name, "reason")); }},
    };
    for (const auto& c : cases) {
        const std::string text = ToUtf8(c.text());
        EXPECT_EQ(text.find('"'), std::string::npos) << c.what << ": " << text;
        EXPECT_NE(text.find("«"), std::string::npos) << c.what << ": " << text;
    }
    // A name is quoted whole, whatever it holds, so that the batch tool finds it again.
    EXPECT_EQ(ToUtf8(QuotedName(Utf8ToCp1251("а \"б\""))), "«а \"б\"»");
    EXPECT_EQ(QuotedUtf8("a/б.zmt"), "«a/б.zmt»");
}

}  // namespace
}  // namespace gb
