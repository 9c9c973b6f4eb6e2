#include "ui/BlockFileAccess.h"

#include <exception>
#include <utility>

#include "document/FilePaths.h"
#include "files/BlockFile.h"
#include "files/FileStamp.h"
#include "messages/Messages.h"
#include "ui/MessageBoxes.h"
#include "ui/WidgetFields.h"

namespace gbui {

BlockFileAccess::BlockFileAccess(gb::Document& doc, Boxes boxes)
    : doc_(doc), boxes_(std::move(boxes)) {}

gb::FileAccess BlockFileAccess::fileAccess() {
    return gb::FileAccess{
        [this](const std::string& path) { return save(path); },
        [this](const std::string& path) { return load(path); },
        [](const std::string& path) { return gb::StampOf(path); },
        [this](gb::Question q, const gb::Cp1251Text& text) {
            return boxes_.ask(q, FromCp1251(text));
        },
    };
}

bool BlockFileAccess::collect(const QString& message) {
    if (!collected_) return false;
    collected_->append(message);
    return true;
}

// The writer and the reader report a failure themselves (one box, through report()); a fault of
// the Done command they run is shown here. A save writes the texts all the same, so only its
// own outcome counts.
bool BlockFileAccess::save(const std::string& path) {
    try {
        const gb::FileOutcome outcome = gb::SaveFileZMT(doc_, path);
        if (outcome.fault) boxes_.fault(FaultText(std::make_exception_ptr(*outcome.fault)));
        return outcome.ok;
    } catch (...) {
        boxes_.fault(FaultText(std::current_exception()));
        return false;
    }
}

// A restore that kept part of its file says so in the same box, with what became of the
// document. A file read to its end is read, whatever its calculation gives: a fault of that is
// shown as "Готово" shows it, after what the reader said.
gb::LoadResult BlockFileAccess::load(const std::string& path) {
    QStringList said;
    collected_ = &said;
    gb::LoadResult result = gb::LoadResult::Refused;
    std::exception_ptr fault, calculationFault;
    try {
        const gb::FileOutcome out = gb::RestoreFileZMT(doc_, path);
        result = out.ok        ? gb::LoadResult::Read
                 : out.partial ? gb::LoadResult::Partial
                               : gb::LoadResult::Refused;
        if (out.fault) calculationFault = std::make_exception_ptr(*out.fault);
    } catch (...) {
        fault = std::current_exception();  // the document holds what was read up to the fault
        result = gb::LoadResult::Partial;
    }
    collected_ = nullptr;
    const QString note = FromCp1251(gb::PartialRestoreNote());
    if (fault) {
        said << FromCp1251(
            gb::PartlyReadText(gb::ShownName(path), gb::ToCp1251(FaultText(fault).toStdString())));
        boxes_.fault(said.join('\n') + '\n' + note);
        return result;
    }
    if (result == gb::LoadResult::Partial) said << note;
    if (!said.isEmpty()) boxes_.report(said.join('\n'));
    if (calculationFault) boxes_.fault(FaultText(calculationFault));
    return result;
}

}  // namespace gbui
