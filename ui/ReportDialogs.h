#pragma once
// The reports the window saves for the safety file: the calculation note of the block and the
// register of a folder's blocks, each asked where with the standard dialog and written there
// (the register after its panel has computed it off the window's thread).

#include <QPointer>
#include <QString>
#include <exception>
#include <functional>

#include "document/Document.h"
#include "model/ReportSettings.h"
#include "reports/ReportModel.h"
#include "ui/RegisterPanel.h"

class QWidget;

namespace gbui {

class ReportDialogs {
  public:
    // What the window does for the dialogs.
    struct Window {
        std::function<void(const QString&)> report;  // a file problem, in a box of its own
        std::function<void(const QString&)> fault;   // a fault, in the fault box
        std::function<void(const std::function<void()>&)> run;  // a command, its fault shown
        std::function<QString()> directory;                     // the file window's folder
        // The note of the data on screen, after the Done command.
        std::function<gb::ReportModel(const gb::ReportSettings&)> screenNote;
        std::function<bool()> viewFree;
        std::function<void(QWidget*)> showPanel;
        std::function<void()> closePanel;
        std::function<void(const QString& path)> registerWritten;
    };

    ReportDialogs(QWidget& window, const gb::Document& doc, Window host);

    // The note of the block file as saved (fromFile), or of the data on screen; asks where.
    void writeNote(bool fromFile);
    // Asks for a folder and a file, then makes the register of the folder's blocks there; its
    // panel is made in panelParent, over the view.
    void saveRegister(QWidget* panelParent);
    // Asks where, then writes a register already made (of the folder given) there.
    void writeRegister(const gb::BlockRegister& reg, const QString& folder);
    // The user's report settings; a settings file that cannot be read is said.
    gb::ReportSettings settings();

    RegisterPanel* registerPanel() const { return registerPanel_; }

  private:
    QString askRegisterPath(const QString& folder);
    void writeRegisterFile(const QString& path, const gb::BlockRegister& reg);

    QWidget& window_;
    const gb::Document& doc_;
    Window host_;
    QPointer<RegisterPanel> registerPanel_;
};

}  // namespace gbui
