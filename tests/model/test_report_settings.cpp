// The user's document settings as a KEY=VALUE file, and the findings about a block's inputs
// as the documents word them.

#include <gtest/gtest.h>

#include "model/Plausibility.h"
#include "model/ReportSettings.h"

namespace gb {
namespace {

// Every key survives its own file; a value with a line break stays one line.
TEST(ReportSettings, TheFileReadsBackToTheSameSettings) {
    ReportSettings s;
    int n = 0;
    for (const ReportKeyInfo& k : ReportKeys) s[k.key] = "значение " + std::to_string(++n) + " = x";
    s[ReportKey::Basis] = "первая\nвторая";
    std::vector<std::string> faults;
    const ReportSettings back = ReportSettings::parse(s.fileText(), faults);
    EXPECT_TRUE(faults.empty());
    EXPECT_EQ(back[ReportKey::Basis], "первая вторая");
    s[ReportKey::Basis] = "первая вторая";
    EXPECT_EQ(back, s);
    EXPECT_EQ(ReportSettings::parse(ReportSettings().fileText(), faults), ReportSettings());
}

TEST(ReportSettings, LinesItCannotTakeAreNamedByNumberAndTheRestIsRead) {
    std::vector<std::string> faults;
    const ReportSettings s = ReportSettings::parse(
        "# комментарий\r\n"
        "organisation = ООО «Завод» \r\n"
        "\n"
        "colour=red\n"
        "author_name\n"
        "checker_name=Петров П. П.\n",
        faults);
    EXPECT_EQ(s[ReportKey::Organisation], "ООО «Завод»");
    EXPECT_EQ(s[ReportKey::CheckerName], "Петров П. П.");
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_EQ(faults[0].rfind("строка 4: неизвестный ключ «colour»", 0), 0u) << faults[0];
    EXPECT_EQ(faults[1].rfind("строка 5: ожидается КЛЮЧ=ЗНАЧЕНИЕ", 0), 0u) << faults[1];

    ReportSettings set;
    std::string why;
    EXPECT_TRUE(set.set("object=Установка №2=А", why));
    EXPECT_EQ(set[ReportKey::Object], "Установка №2=А");
    EXPECT_TRUE(set.set("object=", why));
    EXPECT_EQ(set[ReportKey::Object], "");
    EXPECT_FALSE(set.set("Object=x", why));  // keys are as written
}

// A remark names the parameter by its caption and its component, says what was typed and what
// the calculation took from it; no control name or member name appears.
TEST(Findings, RemarksNameTheParameterByCaption) {
    struct {
        Finding finding;
        const char* text;
    } cases[] = {
        {MalformedFinding(InputRef{0, 4}, "15x00", 3, 6),
         "Плотность ПГФ при нормальных условиях в среднем по блоку (кг/м3): текст «15x00» — "
         "ошибка в позиции: 3; в расчёте принято 15"},
        {MalformedFinding(InputRef{2, 3}, "4.2E2 ", 4, 0),
         "компонент 2: Регламентированное абсолютное давление в компоненте (МПа): текст "
         "«4.2E2 » — ошибка в позиции: 4; в расчёте принято 42"},
        {*ImplausibleFinding(InputRef{0, 5}, 1.5),
         "Коэффициент гидродинамики потока [0,4; 0,8] 1,5: ожидается больше 0 и не больше 1"},
        {FaultFinding("Расчёт прерван: деление на ноль."), "Расчёт прерван: деление на ноль."},
    };
    for (const auto& c : cases) EXPECT_EQ(FindingText(c.finding), c.text);
    EXPECT_EQ(cases[1].finding.used, 42);
    EXPECT_FALSE(ImplausibleFinding(InputRef{0, 5}, 1.0));
}

}  // namespace
}  // namespace gb
