#include "model/SubstanceTexts.h"

#include "model/Cp1251.h"
#include "model/TextConv.h"

namespace gb::substance_text {

namespace {
std::string W(const char8_t* utf8) {
    return Utf8ToCp1251(reinterpret_cast<const char*>(utf8));
}
}  // namespace

std::string WrongCellCount(int expected, int got) {
    return W(u8"ожидалось столбцов: ") + IntToStr(expected) + W(u8", а в строке ") + IntToStr(got);
}
std::string UnclosedQuote() {
    return W(u8"кавычка не закрыта до конца файла");
}
std::string NoName() {
    return W(u8"нет названия вещества");
}
std::string NotANumber(const std::string& column, const std::string& cell) {
    return W(u8"в столбце ") + column + W(u8" не число «") + cell + W(u8"»");
}
std::string NoColumn(const std::string& column) {
    return W(u8"нет столбца ") + column;
}
std::string NotRewritten() {
    return W(u8"файл не прочитан и не будет перезаписан");
}
std::string RowFault(const std::string& path, int line, const std::string& reason) {
    return W(u8"«") + path + W(u8"», строка ") + IntToStr(line) + ": " + reason;
}
std::string ReadFault(const std::string& path, const std::string& reason) {
    return W(u8"Не удалось прочитать «") + path + W(u8"»: ") + reason;
}
std::string WriteFault(const std::string& path, const std::string& reason) {
    return W(u8"Не удалось записать «") + path + W(u8"»: ") + reason;
}
std::string UserSource(const std::string& date) {
    return W(u8"введено пользователем ") + date;
}
std::string NoneFound(const std::string& query) {
    return W(u8"ни одно вещество не найдено по «") + query + W(u8"»");
}
std::string UserMark() {
    return W(u8"(своё)");
}

}  // namespace gb::substance_text
