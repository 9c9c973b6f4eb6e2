#pragma once
// The substance library's words that are not messages (labels, captions, the source of a
// typed value), in one place (Windows-1251); its messages are among the others in
// model/Messages.

#include <string>

namespace gb::substance_text {

// The source of a value the user typed, with the date "17.12.2026".
std::string UserSource(const std::string& date);
// "ни одно вещество не найдено по «query»"
std::string NoneFound(const std::string& query);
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
std::string Filled(int count);
std::string LeftAsTheyWere(const std::string& captions);
std::string Undone();
std::string UndoOtherComponent(int number);
std::string NameNeeded();
std::string ReplaceQuestion(const std::string& name);
std::string DeleteQuestion(const std::string& name);
std::string Saved(const std::string& name, const std::string& path);
std::string NotSaved(const std::string& captions);
std::string Deleted(const std::string& name);

}  // namespace gb::substance_text
