/*
 * Supplies the fixed texts of the help, authors and no-result messages in Windows-1251. Each is
 * built on its first call into a function-local static, which C++ initialises once even across
 * threads. The result is returned by reference, so every caller shares one string that lasts until
 * the program ends.
 */
#include "document/InfoTexts.h"

#include "model/Model.h"
#include "text/Cp1251.h"
#include "text/NumberTexts.h"

namespace gb {

const std::string& GeneralHelpText() {
    // The lines end in CR LF rather than LF alone.
    static const std::string text = Utf8ToCp1251(
        "   Программа   рассчитывает   категорию  взрывоопасности\r\n"
        "технологических блоков.\r\n"
        "   Введите запрашиваемые программой параметры во всех\r\n"
        "трёх вкладках и нажмите кнопку [Готово].\r\n");
    return text;
}

// MaxUzel is appended after the conversion; its digits are the same bytes in either encoding. The
// value is fixed in at the first call.
const std::string& ComponentHelpText() {
    static const std::string text =
        Utf8ToCp1251(
            "     Вкладка [Компоненты] предназначена для ввода пара-\r\n"
            "метров   компонентов   блока.   Введите   запрашиваемые\r\n"
            "параметры   и  нажмите  кнопку  [Следующий]   для  ввода\r\n"
            "параметров следующего узла.\r\n"
            "\r\n"
            "     Максимальное количество узлов = ") +
        IntToStr(MaxUzel) + ".";
    return text;
}

const std::string& AuthorsText() {
    // Forty spaces come before the heading, ahead of the converted text.
    static const std::string text =
        std::string(40, ' ') +
        Utf8ToCp1251(
            "Об авторах.\r\n"
            "  Программа \"Расчёт категории взрывоопасности\" написана\r\n"
            "разработчиками gorbesil по заказу инженеров промышленной безопас-\r\n"
            "ности химических производств.\r\n"
            "   Среда разработки: C++20 и Qt 6.\r\n"
            "   © Разработчики gorbesil, 2026.");
    return text;
}

const std::string& NoResultText() {
    static const std::string text =
        Utf8ToCp1251("Результата нет: расчёт по этим данным прерван ошибкой.");
    return text;
}

}  // namespace gb
