/*
 * Holds the window's design as two constant tables and hands them out. Controls has one row per
 * control in creation order, and each row's parent names an earlier row's name, or is "" for the
 * window. Focus gives the Tab order, by role or by parameter field name. DesignName looks a role
 * up in Controls, and FieldDesignName maps a document field either to a parameter table's name or
 * to a role's row. FocusStop::name resolves through DesignName, so focus stops and field lookups
 * both end at the rows' names.
 */
#include "ui/Design.h"

#include "model/ParamTable.h"

namespace gbui {

namespace {

using K = Kind;
using C = Cursor;
using R = Role;

// clang-format off
constexpr ControlDesign Controls[] = {
    // role                name               kind          parent             left top  width height caption                              px  bold   cursor        visible
    {R::Picture,          "Image1",            K::Picture,   "",                  3, 416,   94, 121, nullptr,                               0, false, C::SqlWait,    true},
    {R::InfoPanel,        "Panel2",            K::Panel,     "",                344, 416,  433, 121, nullptr,                              15, false, C::NoDrop,     true, Family::Inherit, Look::TabFocus},
    {R::Info,             "Label5",            K::Label,     "Panel2",            8,   8,  161,  17, nullptr,                               0, false, C::Inherit,    true},
    {R::Title,            "StaticText1",       K::StaticText,"",                216,   0,  350,  26, "Расчёт категории взрывоопасности",   19, true,  C::NoDrop,     true},
    {R::Done,             "Button1",           K::Button,    "",                104, 416,   65,  33, "Готово",                             13, true,  C::Arrow,      true},
    {R::Help,             "Button2",           K::Button,    "",                104, 456,   65,  33, "Помощь",                             13, false, C::Help,       true},
    {R::Quit,             "Button3",           K::Button,    "",                104, 504,   65,  33, "Выход",                              13, false, C::UpArrow,    true},
    {R::Notebook,         "TabbedNotebook1",   K::Notebook,  "",                  8,  24,  769, 385, nullptr,                              13, false, C::Arrow,      true},
    {R::None,             "Общие",             K::Page,      "TabbedNotebook1",   0,   0,    0,   0, nullptr,                               0, false, C::Inherit,    true},
    {R::None,             "",                  K::GeneralFields, "Общие",         0,   0,    0,   0, nullptr,                               0, false, C::Inherit,    true},
    {R::None,             "Дополнительные",    K::Page,      "TabbedNotebook1",   0,   0,    0,   0, nullptr,                               0, false, C::Inherit,    true},
    {R::None,             "",                  K::GeneralFields, "Дополнительные",1,   0,    0,   0, nullptr,                               0, false, C::Inherit,    true},
    {R::None,             "Компоненты",        K::Page,      "TabbedNotebook1",   0,   0,    0,   0, nullptr,                               0, false, C::Inherit,    true},
    {R::ComponentBox,     "GroupBox1",         K::GroupBox,  "Компоненты",        8,   0,  577, 353, "",                                   12, false, C::Cross,      true},
    {R::None,             "",                  K::ComponentFields,"GroupBox1",         0,   0,    0,   0, nullptr,                               0, false, C::Inherit,    true},
    {R::Previous,         "Button4",           K::Button,    "Компоненты",      592,   8,  161,  49, "Предыдущий",                         15, true,  C::UpArrow,    true},
    {R::ComponentCaption, "Label1",            K::Label,     "Компоненты",      592,  68,   74,  17, "Компонент",                          15, false, C::Inherit,    true},
    {R::ComponentNumber,  "Edit17",            K::Edit,      "Компоненты",      720,  64,   33,  27, nullptr,                              16, true,  C::Inherit,    true},
    {R::Next,             "Button5",           K::Button,    "Компоненты",      592, 104,  161,  49, "Следующий",                          15, true,  C::UpArrow,    true},
    {R::CountCaption,     "Label19",           K::Label,     "Компоненты",      592, 168,  126,  17, "Кол-во  компонент",                  15, false, C::Inherit,    true},
    {R::ComponentCount,   "Label20",           K::Label,     "Компоненты",      736, 168,   25,  19, nullptr,                              16, true,  C::Inherit,    true},
    {R::Remove,           "Button10",          K::Button,    "Компоненты",      592, 200,  161,  49, "Удаление",                           15, true,  C::UpArrow,    true},
    {R::ComponentHelp,    "Button6",           K::Button,    "Компоненты",      592, 256,  161,  89, "Помощь",                             15, true,  C::Help,       true},
    {R::Save,             "Button7",           K::Button,    "",                176, 416,   89,  33, "Сохранить",                          13, false, C::Arrow,      false},
    {R::Load,             "Button8",           K::Button,    "",                176, 416,   89,  57, "Восстановить",                       13, false, C::Arrow,      true},
    {R::NewDocument,      "Button9",           K::Button,    "",                272, 504,   65,  33, "Новый",                              13, false, C::Arrow,      true},
    {R::FileWindow,       "GroupBox2",         K::FileWindow, "",                384, 456,  448, 337, "Операции  с  файлами",               13, false, C::Arrow,      false},
    {R::FolderCaption,    "Label11",           K::Label,     "GroupBox2",       168,  44,   51,  16, "",                                   13, false, C::Inherit,    true},
    {R::Drives,           "DriveComboBox1",    K::DriveBox,  "GroupBox2",       360,  18,   81,  22, nullptr,                               0, false, C::Inherit,    true},
    {R::DirList,          "DirectoryListBox1", K::DirList,   "GroupBox2",       168,  64,  273, 225, nullptr,                               0, false, C::Inherit,    true},
    {R::FileList,         "FileListBox1",      K::FileList,  "GroupBox2",         8,  16,  153, 308, nullptr,                               0, false, C::Inherit,    true},
    {R::Accept,           "Button11",          K::Button,    "GroupBox2",       168, 296,  153,  33, "Принять",                            15, true,  C::UpArrow,    true},
    {R::Cancel,           "Button12",          K::Button,    "GroupBox2",       328, 296,  113,  33, "Отменить",                           15, true,  C::UpArrow,    true},
    {R::FileName,         "Edit9",             K::Edit,      "GroupBox2",        16, 312,  121,  24, nullptr,                              13, false, C::Inherit,    false},
    {R::MaskEdit,         "Edit18",            K::Edit,      "GroupBox2",       144, 312,   65,  24, "*.zmt",                               0, false, C::Inherit,    false},
    {R::NameEdit,         "Edit19",            K::Edit,      "GroupBox2",       168,  16,  121,  24, "*.zmt",                               0, false, C::Inherit,    true},
    {R::ExtEdit,          "Edit20",            K::Edit,      "GroupBox2",       296,  16,   57,  24, "zmt",                                 0, false, C::Inherit,    true},
    {R::Tables,           "Button13",          K::Button,    "",                272, 416,   65,  33, "Таблица",                            13, false, C::Arrow,      true},
    {R::Protocol,         "Button14",          K::Button,    "",                272, 456,   65,  33, "Протокол",                           13, false, C::Arrow,      true},
    {R::SaveAs,           "Button15",          K::Button,    "",                176, 488,   89,  49, "Новое имя",                          13, false, C::Arrow,      true},
    {R::Table,            "GroupBox3",         K::GroupBox,  "",                208, 312,  786, 540, "Таблица данных и результатов",       13, false, C::Arrow,      false},
    {R::TableList,        "ListBox1",          K::ListBox,   "GroupBox3",         4,  16,  780, 489, nullptr,                              15, false, C::Inherit,    true, Family::CourierNew},
    {R::TableQuit,        "Button16",          K::Button,    "GroupBox3",         8, 510,  153,  25, "Выход из таблицы",                   15, false, C::Inherit,    true},
    {R::QuitPanel,        "Panel1",            K::Panel,     "",                648,   8,   49,  25, "",                                   16, true,  C::Arrow,      false, Family::Inherit, Look::GreyTextPainted},
    {R::QuitSave,         "Button17",          K::Button,    "Panel1",           24,  24,  297,  73, "Выход с сохранением изменений",       0, false, C::Inherit,    true},
    {R::QuitWithoutSaving, "Button18",          K::Button,    "Panel1",          328,  24,  217,  73, "Выход без сохранения",                0, false, C::Inherit,    true},
    {R::QuitCancel,       "Button19",          K::Button,    "Panel1",          560,  24,  201,  73, "Возврат в программу",                 0, false, C::Inherit,    true},
    {R::Banner,           "Panel3",            K::Panel,     "",                704,   8,   41,  25, "Введите новое имя файла.",           48, false, C::Arrow,      false},
    {R::Progress,         "ProgressBar1",      K::ProgressBar,"",                 0,   0,  209,  17, nullptr,                               0, false, C::Arrow,      false},
};

// A focus stop for a parameter field, named as the parameter table names it. Its role stays None,
// so FocusStop::name returns the field name instead of looking a role up.
constexpr FocusStop F(const char* field) {
    return {Role::None, field};
}

// Tab order across the window, page by page. The field names are listed in the order the focus
// moves, which differs from the parameter table's: on the components page Edit3 comes last, after
// Edit16. Role entries resolve through DesignName, so Role::Previous stands for "Button4".
constexpr FocusStop Focus[] = {
    {R::Done}, {R::Help}, {R::Quit}, {R::InfoPanel}, {R::Notebook},
    // page "Общие"
    F("MaskEdit1"), F("MaskEdit2"), F("MaskEdit3"), F("MaskEdit5"), F("MaskEdit6"), F("MaskEdit7"),
    F("MaskEdit8"), F("MaskEdit9"), F("MaskEdit10"),
    // page "Дополнительные"
    F("MaskEdit11"), F("MaskEdit13"), F("MaskEdit14"), F("MaskEdit16"), F("MaskEdit17"), F("MaskEdit18"),
    F("MaskEdit19"), F("MaskEdit20"), F("MaskEdit21"), F("MaskEdit22"), F("MaskEdit23"), F("MaskEdit24"),
    // page "Компоненты"
    F("Edit1"), F("Edit2"), F("Edit4"), F("Edit5"), F("Edit6"), F("Edit7"), F("Edit8"), F("Edit10"),
    F("Edit11"), F("Edit12"), F("Edit13"), F("Edit14"), F("Edit15"), F("Edit16"), F("Edit3"),
    {R::Previous}, {R::Next}, {R::ComponentHelp}, {R::ComponentNumber}, {R::Remove},
    {R::Save}, {R::Load}, {R::NewDocument},
    // the file window
    {R::Drives}, {R::DirList}, {R::FileList}, {R::Accept}, {R::Cancel}, {R::FileName},
    {R::MaskEdit}, {R::NameEdit}, {R::ExtEdit},
    {R::Tables}, {R::Protocol}, {R::SaveAs},
    // the table window
    {R::TableList}, {R::TableQuit},
    // the quit panel
    {R::QuitSave}, {R::QuitWithoutSaving}, {R::QuitCancel},
};
// clang-format on

}  // namespace

// Returns the whole Controls table, a static array, so the span stays valid for the program's run.
// The three Page rows come in the order Общие, Дополнительные, Компоненты, which is why
// ComponentPage is 2, and the two GeneralFields rows carry their page index, 0 and 1, in left.
// Save and Load share left 176 and top 416, with Save hidden and Load 57 high, and SaveAs sits at
// 488 and is 49 high: exactly TwoFileButtons. The file window, table, quit panel, banner and
// progress bar start hidden and, as late rows, lie above earlier ones where they overlap.
std::span<const ControlDesign> WindowDesign() {
    return Controls;
}
// Scans Controls for the first row with this role. Role::None is excluded because the page rows
// and field rows carry it, and it would otherwise answer with a page name or "". For example,
// Role::ComponentNumber gives "Edit17" and Role::Info gives "Label5".
const char* DesignName(Role role) {
    for (const ControlDesign& d : Controls)
        if (d.role == role && role != Role::None) return d.name;
    // The same empty name answers Role::None and any role no row carries, so the result alone does
    // not tell these cases apart.
    return "";
}
// A general field reads its name from GeneralParams at its FieldIndex. A component field reads
// from UzelParams after GeneralParamCount is subtracted, so a component field at index
// GeneralParamCount + 3 reads UzelParams[3].
const char* FieldDesignName(gb::Field f) {
    if (gb::IsGeneralField(f)) return gb::GeneralParams[gb::FieldIndex(f)].field;
    if (gb::IsComponentField(f))
        return gb::UzelParams[gb::FieldIndex(f) - gb::GeneralParamCount].field;
    // The remaining fields are shown by this design's own controls, found through their roles:
    // ComponentNumber by "Edit17", ComponentCount by "Label20", Info by "Label5" and FileName by
    // "Edit9". Any other field has no control and gives "".
    switch (f) {
        case gb::Field::ComponentNumber:
            return DesignName(Role::ComponentNumber);
        case gb::Field::ComponentCount:
            return DesignName(Role::ComponentCount);
        case gb::Field::Info:
            return DesignName(Role::Info);
        case gb::Field::FileName:
            return DesignName(Role::FileName);
        default:
            return "";
    }
}

// Returns the static Focus table; FocusStop::name gives each entry's object name, or "" for a role
// with no row.
std::span<const FocusStop> FocusOrder() {
    return Focus;
}

}  // namespace gbui
