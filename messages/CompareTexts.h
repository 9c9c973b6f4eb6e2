#pragma once
// The texts of the comparison of two versions of a block, wherever it is shown: the batch
// tool's table, the window's panel and its menu entry. UTF-8.

namespace gb::compare {

// The lines of a block's identity this program does not know, as one row.
inline constexpr const char* UnknownIdentity = "Прочие строки реквизитов";

inline constexpr const char* InputColumn = "Параметр";
inline constexpr const char* ComponentColumn = "Компонент";
inline constexpr const char* ChangeColumn = "Изменение";
inline constexpr const char* IdentityColumn = "Реквизит";
inline constexpr const char* ResultColumn = "Результат";
inline constexpr const char* InputsHeading = "Различаются исходные данные: ";
inline constexpr const char* SameInputs = "Исходные данные совпадают.";
inline constexpr const char* IdentityHeading = "Различаются реквизиты: ";
inline constexpr const char* ResultsHeading = "Результаты";
inline constexpr const char* CategoryRow = "Категория взрывоопасности";
inline constexpr const char* CategoryChanged = "Категория изменилась: ";
inline constexpr const char* CategorySame = "Категория не изменилась: ";
inline constexpr const char* Arrow = " → ";
inline constexpr const char* NoResult = "нет результата";
// A value in a component that one version does not have.
inline constexpr const char* Absent = "—";

// The window.
inline constexpr const char* MenuEntry = "Сравнить с файлом…";
inline constexpr const char* DialogTitle = "Сравнить с файлом";
inline constexpr const char* BlockFilter = "Файлы блоков (*.zmt)";
inline constexpr const char* PanelTitle = "Сравнение с файлом";
inline constexpr const char* CurrentSide = "текущий документ";

}  // namespace gb::compare
