/*
 * Makes the calculation note for the data on screen and asks whether to save first. save writes
 * the note of the saved file at once when nothing has changed; otherwise it asks. Yes saves first,
 * through the file window when the block has no name, and fileWindowAccepted then resumes the
 * note. make runs the Done command while collect gathers malformed-number findings into a local
 * list. It adds implausibility findings only when Done did not fault, builds the note, and passes
 * any fault to window_.fault only after the note is made.
 */
#include "ui/ScreenNote.h"

#include <QTimer>
#include <algorithm>
#include <optional>
#include <utility>

#include "document/FieldPlausibility.h"
#include "document/FilePaths.h"
#include "messages/Messages.h"
#include "reports/CalcNote.h"
#include "text/Cp1251.h"
#include "text/FloatFault.h"
#include "ui/WidgetFields.h"

namespace gbui {

ScreenNote::ScreenNote(QObject& context, gb::Model& model, gb::Document& doc,
                       gb::FileCommands& files, Window window)
    : context_(context), model_(model), doc_(doc), files_(files), window_(std::move(window)) {}

void ScreenNote::save() {
    // Unmodified with a named file: the saved file matches the screen, so the note is made from
    // the file.
    if (!model_.Modified && gb::NamesAFile(doc_.filePath())) return window_.writeNote(true);
    const std::string name =
        gb::NamesAFile(doc_.filePath()) ? gb::ShownName(doc_.filePath()) : std::string();
    switch (window_.ask(gb::Question::NoteOfUnsaved,
                        FromCp1251(gb::QuestionText(gb::Question::NoteOfUnsaved, name)))) {
        case gb::Answer::Cancel:
            return;
        case gb::Answer::No:
            // No: the note of the screen data, with nothing saved.
            return window_.writeNote(false);
        case gb::Answer::Yes:
            break;
    }
    if (!gb::NamesAFile(doc_.filePath())) {
        // The file window asks for the block's name; its accept goes on with the note.
        afterSave_ = true;
        window_.follow(files_.saveAs());
        return;
    }
    window_.follow(files_.save());
    // A save declined or failed has been said; the note is not written.
    if (!model_.Modified) window_.writeNote(true);
}

void ScreenNote::fileWindowAccepted() {
    // exchange clears the flag whatever happens, so a later accept of the file window writes no
    // note; the note is queued on context_ only when the save left a named, unmodified file.
    if (std::exchange(afterSave_, false) && !model_.Modified && gb::NamesAFile(doc_.filePath()))
        QTimer::singleShot(0, &context_, [this] { window_.writeNote(true); });
}

void ScreenNote::collect(const gb::NumberWarning& w) {
    // findings_ points at make's local list only while Done runs; warnings at any other time are
    // dropped.
    if (!findings_) return;
    gb::Finding found = gb::MalformedFinding(w);
    // A finding whose text matches one already kept is dropped, so a repeated warning is listed
    // once.
    const bool said = std::any_of(findings_->begin(), findings_->end(), [&](const gb::Finding& f) {
        return gb::FindingText(f) == gb::FindingText(found);
    });
    if (!said) findings_->push_back(std::move(found));
}

gb::ReportModel ScreenNote::make(const gb::ReportSettings& settings) {
    gb::NoteSource source;
    source.path = gb::DiskNameToUtf8(doc_.filePath());
    source.unsaved = true;
    source.settings = settings;
    std::vector<gb::Finding> findings;
    findings_ = &findings;
    std::exception_ptr fault;
    std::optional<gb::Finding> faultFinding;
    try {
        doc_.done();
    } catch (const gb::FloatFault& e) {
        fault = std::current_exception();
        faultFinding = gb::FaultFinding(e, doc_.parseFault());
        // Only a fault with a negative quantity becomes the note's input fault.
        if (e.quantity() < 0) source.inputFault = faultFinding->reason;
    } catch (...) {
        fault = std::current_exception();
    }
    findings_ = nullptr;
    window_.markFindings();
    // Implausibility is checked only when Done succeeded; the fault's own finding goes last.
    if (!fault)
        for (gb::Finding& f : gb::ImplausibleFindings(model_, &doc_.pass()))
            findings.push_back(std::move(f));
    if (faultFinding) findings.push_back(*faultFinding);
    source.findings = std::move(findings);
    gb::ReportModel note;
    window_.run([&] { note = gb::CalcNote(doc_, source); });
    // The fault is passed on only after the note is built, so a note exists even when Done failed.
    if (fault) window_.fault(fault);
    return note;
}

}  // namespace gbui
