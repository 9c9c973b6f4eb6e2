#pragma once
// The design-time state of the window's own controls, as data: one row per control in
// creation order (a later row lies on top of an earlier one). The parameter fields and their
// labels are not listed here; they come from the parameter table at the row marked
// ParamFields.

#include <span>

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
    Edit,
    DriveBox,
    DirList,
    FileList,
    ListBox,
    ProgressBar,
    GeneralFields,  // the parameter fields and labels of one general page (page index in left)
    UzelFields,     // the component fields and labels
};

enum class Cursor { Inherit, Arrow, NotAllowed, NoDrop, Help, UpArrow, Cross, SqlWait };

enum class Family { Inherit, Arial, CourierNew, MsSansSerif };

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
};

// Every control of the window, in creation order.
std::span<const ControlDesign> WindowDesign();

// Captions of the notebook's pages, in page order.
constexpr const char* PageCaptions[] = {"Общие", "Дополнительные", "Компоненты"};
constexpr int StartPage = 2;

// Geometry shared by the parameter fields of each page.
struct FieldBox {
    int width, height, labelHeight;
};
constexpr FieldBox GeneralFieldBox[2] = {{105, 24, 20}, {97, 24, 20}};
constexpr FieldBox UzelFieldBox = {97, 23, 15};
constexpr int UzelFieldLeft = 472;
constexpr int UzelTypingLimit = 12;
constexpr int NumberTypingLimit = 2;

// Keyboard focus order inside each page and of the window (names of controls; a name of a
// container stands for its contents in their own order).
std::span<const char* const> FocusOrder();

// The table window.
constexpr int TableLineCount = 379;
constexpr int TableItemHeight = 17;

// The window's outer bounds at start.
constexpr int WindowLeft = 1, WindowTop = 1, WindowWidth = 797, WindowHeight = 569;

}  // namespace gbui
