#include "ui/Design.h"

namespace gbui {

namespace {

using K = Kind;
using C = Cursor;

// clang-format off
constexpr ControlDesign Controls[] = {
    // name               kind          parent             left top  width height caption                              px  bold   cursor        visible
    {"Image1",            K::Picture,   "",                  3, 416,   94, 121, nullptr,                               0, false, C::SqlWait,    true},
    {"Panel2",            K::Panel,     "",                344, 416,  433, 121, nullptr,                              15, false, C::NoDrop,     true, Family::Inherit, Look::TabFocus},
    {"Label5",            K::Label,     "Panel2",            8,   8,  161,  17, nullptr,                               0, false, C::Inherit,    true},
    {"StaticText1",       K::StaticText,"",                216,   0,  350,  26, "Расчёт категории взрывоопасности",   19, true,  C::NoDrop,     true},
    {"Button1",           K::Button,    "",                104, 416,   65,  33, "Готово",                             13, true,  C::Arrow,      true},
    {"Button2",           K::Button,    "",                104, 456,   65,  33, "Помощь",                             13, false, C::Help,       true},
    {"Button3",           K::Button,    "",                104, 504,   65,  33, "Выход",                              13, false, C::UpArrow,    true},
    {"TabbedNotebook1",   K::Notebook,  "",                  8,  24,  769, 385, nullptr,                              13, false, C::Arrow,      true},
    {"Общие",             K::Page,      "TabbedNotebook1",   0,   0,    0,   0, nullptr,                               0, false, C::Inherit,    true},
    {"",                  K::GeneralFields, "Общие",         0,   0,    0,   0, nullptr,                               0, false, C::Inherit,    true},
    {"Дополнительные",    K::Page,      "TabbedNotebook1",   0,   0,    0,   0, nullptr,                               0, false, C::Inherit,    true},
    {"",                  K::GeneralFields, "Дополнительные",1,   0,    0,   0, nullptr,                               0, false, C::Inherit,    true},
    {"Компоненты",        K::Page,      "TabbedNotebook1",   0,   0,    0,   0, nullptr,                               0, false, C::Inherit,    true},
    {"GroupBox1",         K::GroupBox,  "Компоненты",        8,   0,  577, 353, "",                                   12, false, C::Cross,      true},
    {"",                  K::ComponentFields,"GroupBox1",         0,   0,    0,   0, nullptr,                               0, false, C::Inherit,    true},
    {"Button4",           K::Button,    "Компоненты",      592,   8,  161,  49, "Предыдущий",                         15, true,  C::UpArrow,    true},
    {"Label1",            K::Label,     "Компоненты",      592,  68,   74,  17, "Компонент",                          15, false, C::Inherit,    true},
    {"Edit17",            K::Edit,      "Компоненты",      720,  64,   33,  27, nullptr,                              16, true,  C::Inherit,    true},
    {"Button5",           K::Button,    "Компоненты",      592, 104,  161,  49, "Следующий",                          15, true,  C::UpArrow,    true},
    {"Label19",           K::Label,     "Компоненты",      592, 168,  126,  17, "Кол-во  компонент",                  15, false, C::Inherit,    true},
    {"Label20",           K::Label,     "Компоненты",      736, 168,   25,  19, nullptr,                              16, true,  C::Inherit,    true},
    {"Button10",          K::Button,    "Компоненты",      592, 200,  161,  49, "Удаление",                           15, true,  C::UpArrow,    true},
    {"Button6",           K::Button,    "Компоненты",      592, 256,  161,  89, "Помощь",                             15, true,  C::Help,       true},
    {"Button7",           K::Button,    "",                176, 416,   89,  33, "Сохранить",                          13, false, C::Arrow,      false},
    {"Button8",           K::Button,    "",                176, 416,   89,  57, "Восстановить",                       13, false, C::Arrow,      true},
    {"Button9",           K::Button,    "",                272, 504,   65,  33, "Новый",                              13, false, C::Arrow,      true},
    {"GroupBox2",         K::FileWindow, "",                384, 456,  448, 337, "Операции  с  файлами",               13, false, C::Arrow,      false},
    {"Label11",           K::Label,     "GroupBox2",       168,  44,   51,  16, "",                                   13, false, C::Inherit,    true},
    {"DriveComboBox1",    K::DriveBox,  "GroupBox2",       360,  18,   81,  22, nullptr,                               0, false, C::Inherit,    true},
    {"DirectoryListBox1", K::DirList,   "GroupBox2",       168,  64,  273, 225, nullptr,                               0, false, C::Inherit,    true},
    {"FileListBox1",      K::FileList,  "GroupBox2",         8,  16,  153, 308, nullptr,                               0, false, C::Inherit,    true},
    {"Button11",          K::Button,    "GroupBox2",       168, 296,  153,  33, "Принять",                            15, true,  C::UpArrow,    true},
    {"Button12",          K::Button,    "GroupBox2",       328, 296,  113,  33, "Отменить",                           15, true,  C::UpArrow,    true},
    {"Edit9",             K::Edit,      "GroupBox2",        16, 312,  121,  24, nullptr,                              13, false, C::Inherit,    false},
    {"Edit18",            K::Edit,      "GroupBox2",       144, 312,   65,  24, "*.zmt",                               0, false, C::Inherit,    false},
    {"Edit19",            K::Edit,      "GroupBox2",       168,  16,  121,  24, "*.zmt",                               0, false, C::Inherit,    true},
    {"Edit20",            K::Edit,      "GroupBox2",       296,  16,   57,  24, "zmt",                                 0, false, C::Inherit,    true},
    {"Button13",          K::Button,    "",                272, 416,   65,  33, "Таблица",                            13, false, C::Arrow,      true},
    {"Button14",          K::Button,    "",                272, 456,   65,  33, "Протокол",                           13, false, C::Arrow,      true},
    {"Button15",          K::Button,    "",                176, 488,   89,  49, "Новое имя",                          13, false, C::Arrow,      true},
    {"GroupBox3",         K::GroupBox,  "",                208, 312,  786, 540, "Таблица данных и результатов",       13, false, C::Arrow,      false},
    {"ListBox1",          K::ListBox,   "GroupBox3",         4,  16,  780, 489, nullptr,                              15, false, C::Inherit,    true, Family::CourierNew},
    {"Button16",          K::Button,    "GroupBox3",         8, 510,  153,  25, "Выход из таблицы",                   15, false, C::Inherit,    true},
    {"Panel1",            K::Panel,     "",                648,   8,   49,  25, "",                                   16, true,  C::Arrow,      false, Family::Inherit, Look::GreyTextPainted},
    {"Button17",          K::Button,    "Panel1",           24,  24,  297,  73, "Выход с сохранением изменений",       0, false, C::Inherit,    true},
    {"Button18",          K::Button,    "Panel1",          328,  24,  217,  73, "Выход без сохранения",                0, false, C::Inherit,    true},
    {"Button19",          K::Button,    "Panel1",          560,  24,  201,  73, "Возврат в программу",                 0, false, C::Inherit,    true},
    {"Panel3",            K::Panel,     "",                704,   8,   41,  25, "Введите новое имя файла.",           48, false, C::Arrow,      false},
    {"ProgressBar1",      K::ProgressBar,"",                 0,   0,  209,  17, nullptr,                               0, false, C::Arrow,      false},
};

constexpr const char* Focus[] = {
    "Button1", "Button2", "Button3", "Panel2", "TabbedNotebook1",
    // page "Общие"
    "MaskEdit1", "MaskEdit2", "MaskEdit3", "MaskEdit5", "MaskEdit6", "MaskEdit7", "MaskEdit8",
    "MaskEdit9", "MaskEdit10",
    // page "Дополнительные"
    "MaskEdit11", "MaskEdit13", "MaskEdit14", "MaskEdit16", "MaskEdit17", "MaskEdit18",
    "MaskEdit19", "MaskEdit20", "MaskEdit21", "MaskEdit22", "MaskEdit23", "MaskEdit24",
    // page "Компоненты"
    "Edit1", "Edit2", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8", "Edit10", "Edit11", "Edit12",
    "Edit13", "Edit14", "Edit15", "Edit16", "Edit3",
    "Button4", "Button5", "Button6", "Edit17", "Button10",
    "Button7", "Button8", "Button9",
    // the file window
    "DriveComboBox1", "DirectoryListBox1", "FileListBox1", "Button11", "Button12", "Edit9",
    "Edit18", "Edit19", "Edit20",
    "Button13", "Button14", "Button15",
    // the table window
    "ListBox1", "Button16",
    // the quit panel
    "Button17", "Button18", "Button19",
};
// clang-format on

}  // namespace

std::span<const ControlDesign> WindowDesign() {
    return Controls;
}
std::span<const char* const> FocusOrder() {
    return Focus;
}

}  // namespace gbui
