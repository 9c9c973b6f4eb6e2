#pragma once
// The design-time state of the window's own controls, as data: one row per control in
// creation order (a later row lies on top of an earlier one). The parameter fields and their
// labels are not listed here; they come from the parameter table at the row marked
// ParamFields.

#include <span>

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

struct ControlDesign {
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

constexpr int StartPage = 2;

// Geometry shared by the parameter fields of each page.
struct FieldBox {
    int width, height, labelHeight;
};
constexpr FieldBox GeneralFieldBox[2] = {{105, 24, 20}, {97, 24, 20}};
constexpr FieldBox ComponentFieldBox = {97, 23, 15};
constexpr int ComponentFieldLeft = 472;
constexpr int ComponentTypingLimit = 12;
constexpr int NumberTypingLimit = 2;

// Keyboard focus order inside each page and of the window (names of controls; a name of a
// container stands for its contents in their own order).
std::span<const char* const> FocusOrder();

// The table window: it holds the table's lines, each this high.
using gb::TableLineCount;
constexpr int TableItemHeight = 17;

// The file buttons "Сохранить", "Восстановить" and "Новое имя" in each layout; left and width
// stay as designed.
struct FileButtonPlace {
    bool shown;
    int top, height;
};
constexpr const char* FileButtonNames[3] = {"Button7", "Button8", "Button15"};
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
