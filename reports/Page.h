#pragma once
// The page every report is set on, whatever its format: A4, its margins, and the footer of
// each sheet («name    date    Лист N из M», the name «без имени» when there is none). The
// protocol, the note, the register and the margins are laid out from these, so that all of
// them bind and file alike.

#include <chrono>
#include <string>

namespace gb::page {

// A4, in millimetres; a report in landscape swaps them.
inline constexpr double Width = 210, Height = 297;
// The margins of an upright sheet: 20 mm at the left for binding, 15 mm elsewhere.
inline constexpr double Left = 20, Top = 15, Right = 15, Bottom = 15;

// The footer's words (UTF-8).
inline constexpr const char* NoName = "без имени";
inline constexpr const char* Sheet = "Лист ";
inline constexpr const char* Of = " из ";

// The name a footer shows: the file's, or «без имени».
std::string FooterName(const std::string& fileNameUtf8);

// The footer of sheet `page` of `pages`: "name    date    Лист N из M".
std::string FooterText(const std::string& fileNameUtf8, const std::string& date, int page,
                       int pages);

// The date and time a report is dated with, in local time: "17.12.2026 12:30".
std::string DateText(std::chrono::system_clock::time_point t);
// The same to the second, for a file's modification time: "17.12.2026 12:30:05".
std::string DateTextSeconds(std::chrono::system_clock::time_point t);

}  // namespace gb::page
