#pragma once
// Every text the user reads as a message (in a box, a panel's status line, a note of the
// calculation note, or on standard error), in one place, in Windows-1251 like every text the
// system holds, typed as such (gb::Cp1251Text) so that it meets UTF-8 only through a
// conversion; the sections marked UTF-8 are the exceptions. Names of files come in the same code
// page and are set in « » quotes, as every quotation in the Russian texts is. Parts that come
// from the system (an error text, a printer's own words) are passed in, already converted.

#include <cstdint>
#include <string>
#include <vector>

#include "messages/FileQuestions.h"
#include "text/Cp1251.h"

namespace gb {

// A name or word as the messages quote it: «name». The UTF-8 form is for the batch tool,
// which shows the names it was given exactly.
Cp1251Text QuotedName(const std::string& cp1251);
std::string QuotedUtf8(const std::string& utf8);

// ---- the operating system ----

// The reason of a failed system call (an errno value) as a Russian phrase, without a final
// period: "нет такого файла или папки". Errors that opening, writing, renaming and syncing a
// file commonly give have a text of their own; the rest fall back to the system's text
// (strerror).
Cp1251Text SystemErrorText(int err);

// ---- numbers typed ----

// The warning for a number that does not read to its end: "Ошибка в позиции: N".
Cp1251Text ValWarningText(int position);

// ---- the block file: writing and reading ----

Cp1251Text NoNameText();
Cp1251Text SaveFailedText(const std::string& name, const Cp1251Text& reason);
Cp1251Text OpenFailedText(const std::string& name, const Cp1251Text& reason);
// The reason for refusing to open what is not a plain file.
Cp1251Text NotPlainFileReason();
Cp1251Text NotBlockText(const std::string& name);
Cp1251Text ReadFailedText(const std::string& name, int line, const Cp1251Text& reason);
// The file ends before its terminating line, inside component `group` (0: outside any).
Cp1251Text CutText(const std::string& name, int line, int group);
Cp1251Text BadNumberText(const std::string& name, int line, const std::string& text);
Cp1251Text LongLineText(const std::string& name, int line, int maxLength);
// A component whose value faulted while it was read; faultWhat: the fault's own text.
Cp1251Text ReadFaultText(const std::string& name, int group, const std::string& faultWhat);
Cp1251Text NoComponentText(const std::string& name);
// Components out of order: their numbers as they came, and the count taken.
Cp1251Text OutOfOrderText(const std::string& name, const std::vector<int>& order, int count);
// The block was read whole, but the lines after its end line (endLine) are not what the
// identity's lines are (the first of them, at line, is no marker): they are kept as they are.
Cp1251Text IdentityNotReadText(const std::string& name, int line, const std::string& endLine,
                               const std::string& marker);
// The block was read whole, but its identity's lines broke off at line: a line longer than
// maxLength, or a failed read (reason); what came after it is not kept.
Cp1251Text IdentityLongLineText(const std::string& name, int line, int maxLength);
Cp1251Text IdentityReadFailedText(const std::string& name, int line, const Cp1251Text& reason);
// A file read up to a fault: what stopped it.
Cp1251Text PartlyReadText(const std::string& name, const Cp1251Text& fault);
// The reason for refusing to replace what is not a plain file.
Cp1251Text NotReplacedReason();

// ---- the block's identity ----

// The background menu's entry of the identity panel, and the panel's title.
Cp1251Text IdentityMenuEntry();  // "Позиция и наименование…"
Cp1251Text IdentityTitle();      // "Позиция и наименование"
// What the panel says under its fields: where the values go and what they cannot hold.
Cp1251Text IdentityHint();

// ---- the file commands ----

// The text of a question about the file shown as `name`.
Cp1251Text QuestionText(Question q, const std::string& name);
// The note added to the report of a restore that read part of its file.
Cp1251Text PartialRestoreNote();
// A typed name refused, and why.
enum class RefusedWhy { Empty, SlashInExtension, NoNameAfterSlash, LeadingPoint, Star };
Cp1251Text RefusedNameText(const std::string& name, RefusedWhy why);
// A folder named with the file cannot be entered: the typed folder, or the file's whole path.
Cp1251Text FolderUnavailableText(const std::string& folder);
Cp1251Text FileFolderUnavailableText(const std::string& path);

// ---- the printer ----

// The protocol did not get through: no printer to be reached, a printer that takes nothing
// (where: its path and how far the job got), a printer that failed a write.
Cp1251Text NoPrinterMessage(const Cp1251Text& reason);
Cp1251Text NotRespondingMessage(const Cp1251Text& where);
Cp1251Text PrintFailedMessage(const Cp1251Text& reason);
// A protocol asked for while the last one is still being sent: it is not sent.
Cp1251Text PrinterBusyMessage();
// How far a job got before it stopped: " (отправлено строк: sent из total)".
Cp1251Text SentSoFarText(std::size_t sent, std::size_t total);
// Why the print queue's command failed when it said nothing itself.
Cp1251Text QueueExitText(int status);
Cp1251Text QueueSignalText(int signal);
// A run-time module that is not there, at the installed place (UTF-8, as the loader's own
// reasons are): the print dialog's, the PDF writer's.
std::string NoPrintModuleUtf8(const std::string& place);
std::string NoPdfModuleUtf8(const std::string& place);

// Why the protocol could not be typeset (UTF-8, as the print dialog's own reasons are): the
// sheets chosen hold none of its `pages`, the device did not open, a sheet could not be
// started, the job did not finish, the PDF file is not open for writing.
std::string NoChosenSheetsUtf8(int pages);
std::string DeviceNotOpenedUtf8();
std::string SheetNotStartedUtf8(int sheet);
std::string PrintNotFinishedUtf8();
std::string NotOpenForWritingUtf8();
// Why a PDF or ODT document (the margins' PDF, the calculation note, the register) was not
// written: the PDF did not open for drawing, its next sheet could not be started, it did not
// finish, the ODT writer failed without saying why.
std::string PdfNotOpenedForDrawingUtf8();
std::string NextSheetNotStartedUtf8();
std::string PdfNotFinishedUtf8();

// ---- the window ----

// A pasted text longer than a field holds (limit: the characters it holds) is not pasted.
Cp1251Text NotPastedText(int limit);
// A fault that carries no text of its own.
Cp1251Text UnknownFaultText();

// A note of the calculation note: a field whose text drew a warning (UTF-8, as its caption is).
std::string FieldWarningNoteUtf8(const std::string& caption, const std::string& text,
                                 const std::string& warning);
// A document the window could not write to the file `name` (UTF-8, as the writers' reasons
// are).
std::string ReportNotSavedUtf8(const std::string& name, const std::string& reason);

// The status line of the margins panel: while it searches, when the search is stopped, when
// the margins are shown.
Cp1251Text MarginsSearchingText();
Cp1251Text MarginsCancelledText();
Cp1251Text MarginsShownText();
// The search found no value within its reach that changes the category.
Cp1251Text MarginsNoneFoundText();

// The window's program started without a display (UTF-8, in both languages: the terminal's
// locale is not known).
std::string NoDisplayUtf8();

// ---- the physical domain (UTF-8, as the parameters' captions are) ----

// An input outside its domain, for the notes: "Показатель адиабаты 0,9: ожидается больше 1",
// with "компонент 2: " before a component's input (component 0: the block's own).
std::string ImplausibleNoteUtf8(int component, const std::string& caption, const std::string& value,
                                const std::string& expected);
// The tool tip of a field whose value lies outside its domain.
std::string ImplausibleTipUtf8(const std::string& expected, const std::string& reason);

// ---- the remarks of documents (UTF-8) ----

// "компонент 2: " before the caption of a component's input.
std::string ComponentPrefixUtf8(int component);
// What a malformed number of a block file's component line is about.
std::string MalformedComponentNumberUtf8();
// A malformed number: "Давление в блоке, МПа: текст «2.1x» — ошибка в позиции: 4; в расчёте
// принято 2".
std::string MalformedNoteUtf8(const std::string& whose, const std::string& typed,
                              const std::string& warning, const std::string& used);
// A fault of the calculation in Russian, from the sentence the window shows for it; a text it
// does not know comes back as it is.
std::string FaultInRussianUtf8(const std::string& what);
// "Расчёт прерван: деление на ноль; величина «…», компонент № 2".
std::string FaultNoteUtf8(const std::string& fault, const std::string& quantity, int component);

// ---- the block's liquid (UTF-8): findings that leave the results as computed ----

// The liquid stands above its boiling point: a liquefied gas, flashing by its superheat.
std::string AboveBoilingNoteUtf8();
// The liquid boils below the spill surface's 293 K: the warmer surface boils the spill off.
std::string BoilsBelowSurfaceNoteUtf8();
// The spill evaporates more than the liquid the block and its components hold (masses in kg).
std::string SpillOverLiquidNoteUtf8(const std::string& evaporated, const std::string& held);
// The evaporation time is longer than the method covers (times in s).
std::string LongEvaporationNoteUtf8(const std::string& time, const std::string& most);

// ---- the batch tool (UTF-8, for standard error; the program's name is put before) ----

// The PDF writer could not be loaded or run; reason: the loader's or the writer's words.
std::string PdfNotWrittenUtf8(const std::string& reason);
// The PDF could not be written to outPath ("-": standard output).
std::string PdfWriteFailedUtf8(const std::string& outPath, const std::string& reason);
// A document (what: "PDF", "SVG", or "" for one named by its file) that could not be written
// to outPath ("-": the standard output).
std::string ReportWriteFailedUtf8(const std::string& what, const std::string& outPath,
                                  const std::string& reason);
// An output whose extension names none of the formats an option ("" for none) writes.
std::string ReportFormatUtf8(const std::string& option, const std::string& outPath,
                             const std::string& what, const std::string& extensions);
// The same for the calculation note and the register of blocks; the window names no option.
std::string NoteFormatUtf8(const std::string& outPath, const std::string& option = "--note");
std::string RegisterFormatUtf8(const std::string& outPath,
                               const std::string& option = "--register");
// A file the register does not read: larger than any block file can be.
std::string TooLargeForBlockUtf8(const std::string& name, std::uintmax_t limit);
// The reason of a file with no result when the reader gave none.
std::string NotReadUtf8();
// An output refused before anything is written: it is an input of the run, an existing block
// file, or the file another output names.
std::string OutputIsInputUtf8(const std::string& option, const std::string& outPath,
                              const std::string& input);
std::string OutputIsBlockFileUtf8(const std::string& option, const std::string& outPath);
std::string OutputsSameFileUtf8(const std::string& option, const std::string& outPath,
                                const std::string& other);
// A folder of the register that could not be searched, and one a link leads back to (a loop):
// "папка не прочитана: Отказано в доступе", "петля ссылок: ведёт в «a»; не пройдена ещё раз".
std::string FolderNotReadUtf8(const std::string& reason);
std::string FolderLoopUtf8(const std::string& target);
// Said with a writer's failure when a second document asked for was not written either.
std::string NothingWrittenUtf8();
// Of two documents, the one written before the other failed: "SVG записан в «a.svg»".
std::string AlsoWrittenUtf8(const std::string& what, const std::string& outPath);
// The reason given when the document writer failed without saying why.
std::string NotWrittenReasonUtf8();
// The register's progress on a terminal: "12 из 40 блоков".
std::string RegisterProgressUtf8(std::size_t done, std::size_t total);
// Why a spreadsheet was not made: its temporary file (reason: the system's), the library's
// failure (reason: its own words), the temporary file not read back.
std::string SpreadsheetTempFileUtf8(const std::string& reason);
std::string SpreadsheetNotMadeUtf8(const std::string& reason);
std::string SpreadsheetNotReadBackUtf8();

}  // namespace gb

// ---- equipment lists (UTF-8, for standard error; the program's name is put before) ----

namespace gb::list_text {

// A list that is not read at all: "Список «a.csv» не прочитан: reason."
std::string ListNotRead(const std::string& listPath, const std::string& reason);
// The reasons: UTF-16; no column this program knows; no column naming the blocks' files.
std::string Utf16();
std::string NoKnownColumn();
std::string NoPositionColumn();
// Columns: one that is not known (skipped), one whose unit does not fit its parameter, a
// pressure whose unit does not say gauge or absolute, one that says what an earlier one does, a
// component number outside 1..20, a parameter of the block given a component number.
std::string ColumnSkipped(int column, const std::string& header);
std::string ColumnUnitUnknown(int column, const std::string& header, const std::string& unit,
                              const std::string& fileUnit);
std::string ColumnNoGaugeOrAbsolute(int column, const std::string& header, const std::string& unit);
std::string ColumnTwice(int column, const std::string& header, int first);
std::string ColumnNoSuchComponent(int column, const std::string& header, int number, int most);
std::string ColumnGeneralNumbered(int column, const std::string& header);
// The columns refused: nothing is written.
std::string ColumnsRefused(int count);
// The dialect where it is not clear: two separators fit the header as well; decimal points and
// commas both occur.
std::string SeparatorUnclear(char taken, char other);
std::string DecimalMarksMixed(int line, int column);
// A cell not taken: "строка 7, столбец 4 («Pressure (бар изб.)»): why".
std::string CellFault(int line, int column, const std::string& header, const std::string& why);
// The whys of a cell.
std::string NotANumber(const std::string& text);
std::string OutsideCodePage(const std::string& text);
std::string LineBreak(const std::string& text);
std::string DiffersFromBlockRow(const std::string& text, int blockLine);
std::string NumberedInComponentRow();
std::string TooManyComponentRows(int most);
// A row: its quote is not closed; it has more cells than the header.
std::string RowFault(int line, const std::string& why);
std::string UnclosedQuote();
std::string ExtraCells(int header, int got);
// A block: without a name for its file, or one that is no file name (why); its file exists;
// its file name is taken by an earlier block; not written (lines: its first and last row).
std::string NoFileName(int line);
std::string BadFileName(int line, const std::string& name);
std::string FileExists(int line, const std::string& path);
std::string SameFileName(int line, const std::string& path, int earlier);
std::string BlockNotWritten(const std::string& name, int first, int last);
// The output folder is no folder.
std::string NoFolder(const std::string& path, const std::string& reason);

}  // namespace gb::list_text

// ---- the list of a folder's blocks ----

namespace gb::plant_text {

// The panel's title and its entry in the window's menu.
inline constexpr const char* MenuEntry = "Блоки папки";
// "Блоков: 1000, прочитано 120" while the files are read; then "Блоков: 1000, показано 12;
// ближайшая смена найдена для 340 из 990"; once every search is done the last part goes.
std::string ListStatusUtf8(std::size_t total, std::size_t read, std::size_t shown,
                           std::size_t searched, std::size_t toSearch);
// What could not be searched, with the reason as the search gives it: "«a»: папка не
// прочитана: Отказано в доступе".
std::string FolderSkippedUtf8(const std::string& folder, const std::string& reason);

}  // namespace gb::plant_text

// ---- the substance library ----

namespace gb::substance_text {

// A row of a user's file that is not taken, and why (no final period).
std::string WrongCellCount(int expected, int got);
std::string UnclosedQuote();
std::string NoName();
std::string NotANumber(const std::string& column, const std::string& cell);
std::string NoColumn(const std::string& column);
std::string NotRewritten();
// A substance file that is not read at all: over the size a substance file may have (in MB).
std::string TooLarge(int megabytes);
// The user's file is the program's own library (the same file, or its very contents).
std::string IsTheLibrary();
// Another program holds the file's lock for longer than a change takes.
std::string Busy();
// A name with characters Windows-1251 lacks ("?" in the name shown): saving it would change it.
std::string OutsideCodePage(const std::string& name);

// "«path», строка N: reason"
std::string RowFault(const std::string& path, int line, const std::string& reason);
// "Не удалось прочитать «path»: reason"
std::string ReadFault(const std::string& path, const std::string& reason);
// "Не удалось записать «path»: reason"
std::string WriteFault(const std::string& path, const std::string& reason);

// "ни одно вещество не найдено по «query»"
std::string NoneFound(const std::string& query);

// What the panel «Вещество» says of its fill, its undo, and the user's own substances.
std::string Filled(int count);
std::string LeftAsTheyWere(const std::string& captions);
std::string Undone();
std::string UndoOtherComponent(int number);
// "Поле «caption» изменено после заполнения; …"
std::string UndoFieldChanged(const std::string& caption);
std::string NameNeeded();
std::string ReplaceQuestion(const std::string& name);
std::string DeleteQuestion(const std::string& name);
// A name of the library's own substances is not taken for one's own.
std::string LibraryNameTaken(const std::string& name);
std::string Saved(const std::string& name, const std::string& path);
std::string NotSaved(const std::string& captions);
std::string Deleted(const std::string& name);

}  // namespace gb::substance_text
