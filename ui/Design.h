#pragma once
// The design-time state of the window's own controls, as data: one row per control in
// creation order (a later row lies on top of an earlier one). The parameter fields and their
// labels are not listed here; they come from the parameter table at the row marked
// ParamFields.

#include <span>

#include "document/Fields.h"
#include "reports/ReportLines.h"

namespace gbui {

enum class Kind {
    Picture,
    Panel,
    Label,       // sizes itself to its text
    StaticText,  // fixed size
    Button,
    Notebook,
    Page,  // a page of the notebook; its parent is the notebook
    GroupBox,
    FileWindow,  // the group box of the file window
    Edit,
    DriveBox,
    DirList,
    FileList,
    ListBox,
    ProgressBar,
    GeneralFields,    // the parameter fields and labels of one general page (page index in left)
    ComponentFields,  // the component fields and labels
};

enum class Cursor { Inherit, Arrow, NoDrop, Help, UpArrow, Cross, SqlWait };

enum class Family { Inherit, CourierNew };

struct Rect {
    int left, top, width, height;
};

// What sets a control apart from others of its kind.
enum class Look {
    Plain,
    TabFocus,         // takes the focus by Tab only (the information panel)
    GreyTextPainted,  // painted in the system's grey-text colour (the quit panel)
};

// What a control is for in the window, so that code and tests reach it without spelling its
// design name; None for the rows nothing reaches by role.
enum class Role {
    None,
    Picture,
    InfoPanel,
    Info,
    Title,
    Done,
    Help,
    Quit,
    Notebook,
    ComponentBox,
    Previous,
    ComponentCaption,
    ComponentNumber,
    Next,
    CountCaption,
    ComponentCount,
    Remove,
    ComponentHelp,
    Save,
    Load,
    NewDocument,
    SaveAs,
    Tables,
    Protocol,
    FileWindow,
    FolderCaption,
    Drives,
    DirList,
    FileList,
    Accept,
    Cancel,
    FileName,
    MaskEdit,
    NameEdit,
    ExtEdit,
    Banner,
    Progress,
    Table,
    TableList,
    TableQuit,
    QuitPanel,
    QuitSave,
    QuitWithoutSaving,
    QuitCancel,
};

struct ControlDesign {
    Role role;
    const char* name;
    Kind kind;
    const char* parent;  // "" for the window
    int left, top, width, height;
    const char* captionUtf8;  // nullptr: none, or a field whose text comes from the document
    int fontPx;               // 0: the parent's font
    bool bold;
    Cursor cursor;
    bool visible;
    Family family = Family::Inherit;
    Look look = Look::Plain;
};

// Every control of the window, in creation order.
std::span<const ControlDesign> WindowDesign();

// The design name of the control with this role; it stays the control's object name, so
// --press and the tests reach the control by it.
const char* DesignName(Role role);

// The design name of the control that shows a field: a parameter field's from the parameter
// table, the others' from this design's roles.
const char* FieldDesignName(gb::Field f);

// The notebook's pages: the two of the general parameters, then the components' page, which
// the window starts on.
constexpr int ComponentPage = 2;
constexpr int StartPage = ComponentPage;

// Geometry shared by the parameter fields of each page.
struct FieldBox {
    int width, height, labelHeight;
};
constexpr FieldBox GeneralFieldBox[2] = {{105, 24, 20}, {97, 24, 20}};
constexpr FieldBox ComponentFieldBox = {97, 23, 15};
constexpr int ComponentFieldLeft = 472;
constexpr int ComponentTypingLimit = 12;
constexpr int NumberTypingLimit = 2;

// Keyboard focus order inside each page and of the window: a control of the design by its role,
// or a parameter field by its name (their focus order is not the parameter table's).
struct FocusStop {
    Role role;
    const char* field = nullptr;
    const char* name() const { return field ? field : DesignName(role); }
};
std::span<const FocusStop> FocusOrder();

// The table window: it holds the table's lines, each this high.
using gb::TableLineCount;
constexpr int TableItemHeight = 17;

// The file buttons "Сохранить", "Восстановить" and "Новое имя" in each layout; left and width
// stay as designed.
struct FileButtonPlace {
    bool shown;
    int top, height;
};
constexpr Role FileButtonRoles[3] = {Role::Save, Role::Load, Role::SaveAs};
constexpr FileButtonPlace TwoFileButtons[3] = {{false, 416, 33}, {true, 416, 57}, {true, 488, 49}};
constexpr FileButtonPlace ThreeFileButtons[3] = {{true, 416, 33}, {true, 464, 33}, {true, 504, 33}};

// The panels' animations: bounds that grow about a point, at step i dx·i and dy·i further out
// on each side than at step 0. The table grows about (390, 260) and shrinks twice as fast, as
// the window does when the program ends; the file window grows about (256, 224) from 148 × 36
// to 448 × 336.
struct Growth {
    int left, top, width, height, dx, dy;
    constexpr Rect at(int i) const {
        return {left - dx * i, top - dy * i, width + 2 * dx * i, height + 2 * dy * i};
    }
};
constexpr Growth TableOpening{390, 260, 6, 20, 6, 4}, Shrinking{390, 260, 6, 20, 12, 8};
constexpr Growth FileWindowOpening{182, 206, 148, 36, 2, 2};
constexpr int TableSteps = 65, ShrinkSteps = 32, FileWindowSteps = 75;

// The window's outer bounds at start.
constexpr int WindowLeft = 1, WindowTop = 1, WindowWidth = 797, WindowHeight = 569;

}  // namespace gbui
