#pragma once
// Every text the substance library says, in one place (Windows-1251).

#include <string>

namespace gb::substance_text {

// Row faults (no final period).
std::string WrongCellCount(int expected, int got);
std::string UnclosedQuote();
std::string NoName();
std::string NotANumber(const std::string& column, const std::string& cell);
std::string NoColumn(const std::string& column);
std::string NotRewritten();

// "«path», строка N: reason"
std::string RowFault(const std::string& path, int line, const std::string& reason);
// "Не удалось прочитать «path»: reason"
std::string ReadFault(const std::string& path, const std::string& reason);
// "Не удалось записать «path»: reason"
std::string WriteFault(const std::string& path, const std::string& reason);

// The source of a value the user typed, with the date "17.12.2026".
std::string UserSource(const std::string& date);
// "ни одно вещество не найдено по «query»"
std::string NoneFound(const std::string& query);
// What the list shows beside a user's own substance.
std::string UserMark();

}  // namespace gb::substance_text
