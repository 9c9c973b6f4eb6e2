/*
 * Holds every fixed wording of the calculation note, the block register and the window as inline
 * constexpr UTF-8 strings, so each has one definition however many files include it. Labels end in
 * a colon and a space, and connectors begin and end with spaces or punctuation, so a value joined
 * to them needs no separator of its own.
 */
#pragma once
// The texts of the calculation note and the register of blocks (UTF-8), kept together.

namespace gb::note {

inline constexpr const char* NoteTitle = "Расчётная записка";
inline constexpr const char* RegisterTitle = "Реестр технологических блоков";
inline constexpr const char* NoteSubject =
    "Расчёт категории взрывоопасности технологического блока";
// Each label ends in a colon and a space, with the value written straight after it.
inline constexpr const char* FileLabel = "Файл блока: ";
inline constexpr const char* PathLabel = "Полный путь: ";
inline constexpr const char* DateLabel = "Дата: ";
inline constexpr const char* FileTimeLabel = "Файл блока изменён: ";
// These are two forms of one warning. Unsaved stops mid-sentence with a trailing space and reads
// complete only with something appended, while UnsavedNoFile is a finished sentence for when no
// file exists.
inline constexpr const char* Unsaved =
    "ВНИМАНИЕ: исходные данные не сохранены в файл блока. Записка составлена по данным на экране "
    "и может не совпадать с файлом ";
inline constexpr const char* UnsavedNoFile =
    "ВНИМАНИЕ: исходные данные не сохранены в файл блока. Записка составлена по данным на "
    "экране; файла с этими данными нет.";
// Runs of underscores are left to be written on by hand: BlankLine has 32, ShortBlank 20 and
// SignLine 14. BlankDate leaves blanks for the day, the month and the last digits of the year.
inline constexpr const char* BlankLine = "________________________________";
inline constexpr const char* SignLine = "______________";
inline constexpr const char* ShortBlank = "____________________";
inline constexpr const char* BlankDate = "«____» ____________ 20___ г.";
inline constexpr const char* Author = "Составил: ";
inline constexpr const char* Checker = "Проверил: ";
// The note's section headings carry their numbers 1 to 4 in the text itself: inputs, calculation,
// result and remarks.
inline constexpr const char* InputsHeading = "1. Исходные данные";
inline constexpr const char* GeneralInputs = "Общие параметры блока";
// Ends after the number sign and a space, for the component's number.
inline constexpr const char* ComponentInputs = "Компонент № ";
inline constexpr const char* NoComponents = "Компонентов в расчёте нет.";
inline constexpr const char* ParamColumn = "Параметр";
inline constexpr const char* SymbolColumn = "Обозначение";
inline constexpr const char* ValueColumn = "Значение";
inline constexpr const char* UnitColumn = "Единица";
inline constexpr const char* CalcHeading = "2. Расчёт";
// Written with a decimal comma, as every number in these texts is.
inline constexpr const char* Constants =
    "Постоянные: P0 = 0,1 МПа — атмосферное давление; T0 = 293 К — базовая температура.";
inline constexpr const char* DigitsRule =
    "Значения величин округлены до 6 значащих цифр: целая часть приводится полностью, нули в "
    "конце дробной части опущены; результат, близкий к границе категории, — с тем числом цифр, "
    "которое отличает его от границы. Исходные данные — как введены. В формулу величина "
    "подставлена с тем числом цифр (не менее 6), при котором формула даёт показанное значение.";
// After the steps, once, when some formula's numbers do not give the value shown.
inline constexpr const char* OperandsRounded =
    "Где значение приведено после знака «≈», подставленные в формулу величины округлены, и "
    "вычисление по ним может отличаться от показанного значения в последней цифре.";
inline constexpr const char* NoUnitRule =
    "Величины без единицы измерения (k, μ, η, Qв) безразмерны.";
// Where the method adds terms in different units as numbers; the calculation keeps it.
inline constexpr const char* MixedUnitsE1 =
    "Работа расширения A получается в МДж (МПа × м3) и прибавляется к G1 × q (кДж) как число, "
    "как предписывает методика расчёта.";
// The mixed-unit remarks differ in scope: E1's covers A in МДж added to G1 × q in кДж, E3's the
// components' terms, and E's both at once, ending with E taken in кДж.
inline constexpr const char* MixedUnitsE3 =
    "Слагаемые компонентов (Gж_i в т × q_i в кДж/кг = МДж) прибавляются к слагаемому блока (кДж) "
    "как числа, как предписывает методика расчёта.";
inline constexpr const char* MixedUnitsE =
    "E2 (МДж) и слагаемые компонентов в E3 прибавляются к величинам в кДж как числа, как "
    "предписывает методика расчёта; E принимается в кДж.";
// Both start with a space or a comma, so they follow a value directly; UsedValue also ends with a
// space, for the value actually used.
inline constexpr const char* UsedValue = " → в расчёте ";
inline constexpr const char* ForComponent = ", компонент № ";
// These are the wordings for a calculation that did not run to its end; Stopped and StoppedInputs
// end in a colon and a space for what follows.
inline constexpr const char* Stopped = "Расчёт остановлен на этой величине: ";
inline constexpr const char* StoppedInputs = "Входные данные формулы: ";
inline constexpr const char* NotFormed = "не вычислено";
inline constexpr const char* ParseFault = "Расчёт не выполнен: ";
inline constexpr const char* ResultHeading = "3. Результат";
// Each result line ends in an equals sign and a space, for its value.
inline constexpr const char* EnergyLine = "Полный энергетический потенциал E = ";
inline constexpr const char* MassLine = "Приведённая масса паров m = ";
inline constexpr const char* RelLine = "Относительный энергетический потенциал Qв = ";
inline constexpr const char* CategoryLine = "Категория взрывоопасности: ";
inline constexpr const char* NoCategory = "Категория не определена: расчёт остановлен.";
inline constexpr const char* NotesHeading = "4. Замечания";
inline constexpr const char* NoNotes = "Замечаний нет.";
inline constexpr const char* Signatures = "Подписи";
// Lower-case and space-edged, for use inside a sentence rather than at its start.
inline constexpr const char* Category = "категория ";
inline constexpr const char* And = " и ";

// The register.
inline constexpr const char* RegisterFolder = "Источник: ";
// The register's column headings; the energy and mass columns carry their units in the heading.
inline constexpr const char* NumberColumn = "№";
inline constexpr const char* FileColumn = "Файл";
inline constexpr const char* EnergyColumn = "E, кДж";
inline constexpr const char* MassColumn = "m, кг";
inline constexpr const char* RelColumn = "Qв";
inline constexpr const char* CategoryColumn = "Категория";
inline constexpr const char* NotesColumn = "Замечаний";
inline constexpr const char* ReasonColumn = "Причина";
inline constexpr const char* BlocksHeading = "Блоки";
inline constexpr const char* FaultsHeading = "Файлы без результата";
inline constexpr const char* NoFaults = "Таких файлов нет.";
inline constexpr const char* SummaryHeading = "Итог";
// Summary labels; each ends in a space for what follows.
inline constexpr const char* SummaryCategory = "Блоков категории ";
inline constexpr const char* SummaryFaults = "Файлов без результата: ";
inline constexpr const char* SummaryTotal = "Всего файлов: ";

// The window.
inline constexpr const char* NoteEntry = "Расчётная записка…";
inline constexpr const char* RegisterEntry = "Реестр блоков папки…";
inline constexpr const char* SettingsEntry = "Реквизиты документов";
inline constexpr const char* SettingsFileLabel = "Файл настроек: ";
inline constexpr const char* SettingsSaved = "Сохранено в ";
inline constexpr const char* FolderDialogTitle = "Папка блоков для реестра";
inline constexpr const char* NoteDialogTitle = "Сохранить расчётную записку";
inline constexpr const char* RegisterDialogTitle = "Сохранить реестр блоков папки";
// File dialog filters, each a description followed by its pattern in brackets.
inline constexpr const char* PdfFilter = "Документ PDF (*.pdf)";
inline constexpr const char* OdtFilter = "Документ OpenDocument (*.odt)";
inline constexpr const char* CsvFilter = "Таблица CSV (*.csv)";
inline constexpr const char* XlsxFilter = "Книга Excel (*.xlsx)";
inline constexpr const char* NoteFileName = "Расчётная записка";
inline constexpr const char* RegisterFileName = "Реестр блоков";

}  // namespace gb::note
