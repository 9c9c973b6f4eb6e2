/*
 * Returns the substance panel's fixed words in Windows-1251, each kept as a UTF-8 literal and
 * converted by W on every call, so each call returns a new string. SourceTip alone does more: it
 * turns a library source string into a Russian tool tip.
 */
#include "model/SubstanceTexts.h"

#include "text/Cp1251.h"
#include "text/NumberTexts.h"

namespace gb::substance_text {

namespace {
// The char8_t literal's bytes are read as plain chars for Utf8ToCp1251.
std::string W(const char8_t* utf8) {
    return Utf8ToCp1251(reinterpret_cast<const char*>(utf8));
}
}  // namespace

std::string UserSource(const std::string& date) {
    return W(u8"введено пользователем ") + date;
}
std::string UserMark() {
    return W(u8"(своё)");
}

std::string MenuEntry() {
    return W(u8"Вещество");
}
// The number is written only in a component's title; the general panel ignores it.
std::string PanelTitle(bool component, int number) {
    return component ? W(u8"Вещество: компонент ") + IntToStr(number)
                     : W(u8"Вещество: общие параметры блока");
}
std::string SearchHint() {
    return W(u8"Название, CAS или формула");
}
// The column indexes the five headers directly, so it must lie in 0..4.
std::string DetailHeader(int column) {
    static const char8_t* const headers[] = {u8"Поле", u8"Новое значение", u8"Сейчас",
                                             u8"Температура", u8"Источник"};
    return W(headers[column]);
}
std::string NoValue() {
    return W(u8"нет значения");
}
std::string FillButton() {
    return W(u8"Заполнить");
}
std::string UndoButton() {
    return W(u8"Отменить заполнение");
}
std::string SaveAsButton() {
    return W(u8"Сохранить как вещество");
}
std::string DeleteButton() {
    return W(u8"Удалить");
}
std::string CloseButton() {
    return W(u8"Закрыть");
}
std::string SaveButton() {
    return W(u8"Сохранить");
}
std::string CancelButton() {
    return W(u8"Отмена");
}
std::string YesButton() {
    return W(u8"Да");
}
std::string NoButton() {
    return W(u8"Нет");
}
std::string NameHint() {
    return W(u8"Название своего вещества");
}
// The first kind, in table order, whose prefix starts the source wins (rfind at position 0 tests
// only the start). The rest, with leading spaces dropped, follows a dash, and a full stop ends the
// tip: "computed: x" gives "Источник: вычислено — x.", and a bare "formula" gives no dash. A
// source matching no prefix is appended as it stands, without the full stop.
std::string SourceTip(const std::string& source) {
    struct Kind {
        const char* prefix;
        const char8_t* says;
    };
    static constexpr Kind Kinds[] = {
        {"formula", u8"по химической формуле"},
        {"computed:", u8"вычислено"},
        {"chemicals:", u8"справочные данные (собрание таблиц chemicals)"},
        {"ideal gas", u8"по уравнению состояния идеального газа"},
    };
    std::string tip = W(u8"Источник: ");
    for (const Kind& k : Kinds)
        if (source.rfind(k.prefix, 0) == 0) {
            tip += W(k.says);
            const std::string rest = source.substr(std::string(k.prefix).size());
            const std::size_t start = rest.find_first_not_of(' ');
            if (start != std::string::npos) tip += W(u8" — ") + rest.substr(start);
            return tip + ".";
        }
    return tip + source;
}
}  // namespace gb::substance_text
