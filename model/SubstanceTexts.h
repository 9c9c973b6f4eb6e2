#pragma once
// The substance library's words that are not messages (labels, captions, the source of a
// typed value), in one place (Windows-1251); its messages are among the others in
// messages/Messages.

#include <string>

namespace gb::substance_text {

// The source of a value the user typed, with the date "17.12.2026".
std::string UserSource(const std::string& date);
// What the list shows beside a user's own substance.
std::string UserMark();

// The panel «Вещество».
std::string MenuEntry();                             // "Вещество"
std::string PanelTitle(bool component, int number);  // "Вещество: компонент 3"
std::string SearchHint();
std::string DetailHeader(int column);  // 0..4: field, new value, now, temperature, source
std::string NoValue();
std::string FillButton();
std::string UndoButton();
std::string SaveAsButton();
std::string DeleteButton();
std::string CloseButton();
std::string SaveButton();
std::string CancelButton();
std::string YesButton();
std::string NoButton();
std::string NameHint();
// The tool tip of a value's source: what kind of source it is, in Russian, then the source as
// the library writes it.
std::string SourceTip(const std::string& source);

}  // namespace gb::substance_text
