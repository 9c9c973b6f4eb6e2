#pragma once
// The window's controls: made one by one from the rows of the design table, then found once by
// their design names, which stay their object names (tests and --press reach them by these).
// A name missing from the design stops the program at start instead of leaving a null pointer
// for later.

#include <array>

#include "ui/Design.h"

class FileWindow;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTreeView;
class QWidget;

namespace gbui {

struct Controls {
    // The main view: picture, information panel, main buttons and the notebook.
    QLabel* picture;    // Image1
    QLabel* infoPanel;  // Panel2
    QLabel* info;       // Label5
    QPushButton *done, *help, *quit;
    QTabWidget* notebook;
    // The component page's column.
    QPushButton *previous, *next, *remove, *componentHelp;
    // File, table and protocol buttons.
    QPushButton *save, *load, *newDocument, *saveAs, *tables, *protocol;
    // The file window and what shows while it moves.
    FileWindow* fileWindow;  // GroupBox2
    QLabel* folderCaption;   // Label11
    QComboBox* drives;
    QTreeView* dirList;
    QListView* fileList;
    QPushButton *accept, *cancel;
    QLineEdit *maskEdit, *nameEdit, *extEdit;  // Edit18, Edit19, Edit20
    QLabel* banner;                            // Panel3
    QProgressBar* progress;
    // The table window.
    QGroupBox* table;  // GroupBox3
    QListWidget* tableList;
    QPushButton* tableQuit;
    // The quit panel.
    QLabel* quitPanel;  // Panel1
    QPushButton *quitSave, *quitWithoutSaving, *quitCancel;

    // "Сохранить", "Восстановить", "Новое имя", in the order of the layouts' rows.
    std::array<QPushButton*, 3> fileButtons() const { return {save, load, saveAs}; }
};

// Makes the control of one row of the design inside parent; the parameter fields' rows make
// their fields and labels and give nullptr.
QWidget* MakeControl(const ControlDesign& d, QWidget* parent);

// A label made at least as wide as its text, so that no caption is cut.
void FitLabel(QLabel* l);

// The controls of a window built from the design.
Controls FindControls(const QWidget& window);

}  // namespace gbui
