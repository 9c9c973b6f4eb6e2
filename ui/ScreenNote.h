#pragma once
// The calculation note asked for from the window. A note describes a block file: with unsaved
// data (or none in a file) the user chooses to save the block first, to have the note of the
// data on screen (which says so), or neither. The note of the data on screen commits the
// inputs first and collects, as one list, what was found about them meanwhile.

#include <QString>
#include <exception>
#include <functional>
#include <vector>

#include "document/Document.h"
#include "document/DocumentEvents.h"
#include "document/FileCommands.h"
#include "model/Model.h"
#include "model/Plausibility.h"
#include "model/ReportSettings.h"
#include "reports/ReportModel.h"

class QObject;

namespace gbui {

class ScreenNote {
  public:
    // What the window does for the note.
    struct Window {
        std::function<gb::Answer(gb::Question, const QString&)> ask;
        std::function<void(gb::NextStep)> follow;  // what follows a file command
        // Asks where and writes the note of the block file as saved (fromFile), or of the data
        // on screen.
        std::function<void(bool fromFile)> writeNote;
        std::function<void(const std::function<void()>&)> run;  // a command, its fault shown
        std::function<void()> markFindings;  // after a command that may have calculated
        std::function<void(std::exception_ptr)> fault;
    };

    // context: the object the delayed note belongs to (it goes with it).
    ScreenNote(QObject& context, gb::Model& model, gb::Document& doc, gb::FileCommands& files,
               Window window);

    // The note from the menu: of the file, or after the user's choice.
    void save();
    // The note of the inputs as they stand, after the Done command; a fault still gets its
    // note, up to the quantity that faulted, and is said as Done says it.
    gb::ReportModel make(const gb::ReportSettings& settings);
    // A malformed number said while a note of the screen is made becomes one of its findings.
    void collect(const gb::NumberWarning& w);

    // The file window closed: by its accept, the note waiting for the block's first save goes
    // on once the block has its file; otherwise it is dropped.
    void fileWindowAccepted();
    void fileWindowCancelled() { afterSave_ = false; }

  private:
    QObject& context_;
    gb::Model& model_;
    gb::Document& doc_;
    gb::FileCommands& files_;
    Window window_;
    std::vector<gb::Finding>* findings_ = nullptr;  // while a note of the screen is made
    bool afterSave_ = false;  // the note waits for the block's save through the file window
};

}  // namespace gbui
