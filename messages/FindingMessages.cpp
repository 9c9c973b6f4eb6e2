// The findings about a block: values outside their physical domain and the block's liquid.
#include <utility>

#include "messages/MessageText.h"
#include "messages/Messages.h"
#include "text/FloatFault.h"
#include "text/NumberTexts.h"

namespace gb {

using message_text::Quoted;
using message_text::Shortened;
using message_text::T;

// ---- the physical domain ----

std::string ImplausibleNoteUtf8(int component, const std::string& caption, const std::string& value,
                                const std::string& expected) {
    // Component 0 marks the block's own input and gets no prefix. Component 2 with caption
    // "Показатель адиабаты", value "0,9" and expected "больше 1" gives "компонент 2: Показатель
    // адиабаты 0,9: ожидается больше 1".
    const std::string whose = component == 0 ? "" : ComponentPrefixUtf8(component);
    return whose + caption + " " + value + ": ожидается " + expected;
}

std::string ImplausibleTipUtf8(const std::string& expected, const std::string& reason) {
    return "Ожидается " + expected + ": " + reason;
}

std::string ComponentPrefixUtf8(int component) {
    return "компонент " + IntToStr(component) + ": ";
}

std::string MalformedComponentNumberUtf8() {
    return "Номер компонента";
}

std::string MalformedNoteUtf8(const std::string& whose, const std::string& typed,
                              const std::string& warning, const std::string& used) {
    std::string lower = warning;
    // "Ошибка" begins a sentence of its own in the box; here it continues the remark.
    if (lower.compare(0, 2, "О") == 0) lower.replace(0, 2, "о");
    return whose + ": текст " + QuotedUtf8(typed) + " — " + lower + "; в расчёте принято " + used;
}

std::string FaultInRussianUtf8(const std::string& what) {
    // Each entry is matched by exact equality with FaultText of its kind. Any text not in the
    // table, including fault kinds missing from it, is returned unchanged.
    static constexpr std::pair<FaultKind, const char*> Russian[] = {
        {FaultKind::Invalid, "недопустимая операция с плавающей точкой"},
        {FaultKind::DivByZero, "деление на ноль"},
        {FaultKind::Overflow, "переполнение (число больше допустимого)"},
    };
    for (const auto& [kind, text] : Russian)
        if (what == FaultText(kind)) return text;
    return what;
}

// An empty quantity and component 0 each drop their clause. A fault "деление на ноль" with
// quantity "x" and component 2 gives "Расчёт прерван: деление на ноль; величина «x», компонент №
// 2."
std::string FaultNoteUtf8(const std::string& fault, const std::string& quantity, int component) {
    std::string out = "Расчёт прерван: " + fault;
    if (!quantity.empty()) out += "; величина " + QuotedUtf8(quantity);
    if (component) out += ", компонент № " + IntToStr(component);
    return out + ".";
}

// ---- the block's liquid ----

std::string AboveBoilingNoteUtf8() {
    return "Жидкость блока выше температуры кипения (сжиженный газ): доля мгновенного испарения "
           "— по перегреву T − Tк";
}

std::string BoilsBelowSurfaceNoteUtf8() {
    return "Жидкость блока кипит ниже 293 K (сжиженный газ): испарение пролива теплом "
           "поверхности — по разности T0 − Tк";
}

std::string SpillOverLiquidNoteUtf8(const std::string& evaporated, const std::string& held) {
    // Both masses arrive already formatted; the unit kg is fixed in the text.
    return "Масса, испарившаяся из пролива, " + evaporated +
           " кг больше массы ЖФ блока и компонентов " + held + " кг";
}

// Both times arrive already formatted; the unit s is fixed in the text.
std::string LongEvaporationNoteUtf8(const std::string& time, const std::string& most) {
    return "Время испарения " + time + " с больше " + most +
           " с: методика учитывает испарение не дольше часа";
}

}  // namespace gb
