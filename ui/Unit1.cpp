/*
 * Ties the main window to the document: members are built in header order, the constructor draws
 * and wires the controls, and each button runs one slot. Document commands go through run, which
 * catches any exception, re-frames the fields from the latest findings and only then shows the
 * fault. File and quit commands return a gb::NextStep that follow turns into the file window, the
 * quit panel or the close. Every box is first announced by a signal and opened only when the
 * window is not quiet.
 */
#include "ui/Unit1.h"

#include <QCloseEvent>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QTabWidget>
#include <utility>

#include "document/FieldPlausibility.h"
#include "messages/Messages.h"
#include "model/ParamTable.h"
#include "reports/ReportLines.h"
#include "ui/Design.h"
#include "ui/FieldMark.h"
#include "ui/FileWindow.h"
#include "ui/InputFilter.h"
#include "ui/MessageBoxes.h"
#include "ui/ProtocolPrint.h"
#include "ui/TableList.h"
#include "ui/TypingLimit.h"

using gb::Field;
using namespace gbui;

// Members are initialised in the header's declaration order, not this list's order, so doc_ sees
// fields_ and model_ already built, and input_, declared last, is built after every panel. c_ is
// still empty here and is filled by build.
Tgorbesil::Tgorbesil(QWidget* parent)
    : QWidget(parent),
      fields_([this](std::exception_ptr fault) { showFault(fault); }),
      doc_(model_, fields_, *this),
      blockFiles_(doc_, {[this](const QString& text) { showFault(text); },
                         [this](const QString& text) { showReport(text); },
                         [this](gb::Question q, const QString& text) { return ask(q, text); }}),
      files_(doc_, blockFiles_.fileAccess()),
      input_(*this, c_,
             {[this] { bmReady(); }, [this] { AboutAutors(); },
              [this] { CopyTable(tableLines_, tableRows_); }, [this] { return defaultButton(); },
              [this](const QMimeData& data, bool drop) { return dropFile(data, drop); },
              [this](QKeyCombination key) { return panels_.menu().pressKey(key); },
              [this](QWidget*, const QPoint& global) { return panels_.backgroundClick(global); },
              [this](QWidget* focus) { return panels_.menuKey(focus); }}) {
    // build must come before connectControls, which reads the controls that build finds;
    // input_.install comes last, once the controls exist.
    Q_INIT_RESOURCE(gorbesil);
    build();
    connectControls();
    readDecimalSeparator();
    input_.install();
}

Tgorbesil::~Tgorbesil() = default;

void Tgorbesil::build() {
    DrawWindow(*this);
    c_ = FindControls(*this);
    TipUnits(*this);
    c_.notebook->setCurrentIndex(StartPage);
    fields_.attach(*this);  // the design texts; no change handler has run
    setDefaultButton(c_.done);
    ApplyFocusOrder(*this);
}

void Tgorbesil::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A resize can change whether the content must scroll, so the screen fit is checked before the
    // placement records the new frame.
    screenFit_.resized();
    placement_.frameChanged();
}

void Tgorbesil::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    placement_.frameChanged();
}

void Tgorbesil::connectControls() {
    // One row per button and slot; a new button of the design is wired by adding its pair here.
    const std::pair<QPushButton*, void (Tgorbesil::*)()> clicks[] = {
        {c_.done, &Tgorbesil::bmReady},        {c_.help, &Tgorbesil::bmHelp},
        {c_.quit, &Tgorbesil::bmQuit},         {c_.previous, &Tgorbesil::bkPrev},
        {c_.next, &Tgorbesil::bkNext},         {c_.componentHelp, &Tgorbesil::bkHelp},
        {c_.newDocument, &Tgorbesil::bmNews},  {c_.remove, &Tgorbesil::bkKill},
        {c_.tables, &Tgorbesil::bmTables},     {c_.protocol, &Tgorbesil::bmProtoc},
        {c_.tableQuit, &Tgorbesil::btQuit},    {c_.quitWithoutSaving, &Tgorbesil::QuitNotS},
        {c_.quitCancel, &Tgorbesil::QuitCnsl}, {c_.save, &Tgorbesil::bmSave},
        {c_.load, &Tgorbesil::bmLoadAs},       {c_.saveAs, &Tgorbesil::bmSaveAs},
        {c_.quitSave, &Tgorbesil::QuitSave},
    };
    for (const auto& [button, handler] : clicks)
        connect(button, &QPushButton::clicked, this, handler);
    // Each typing limit in the window reports a refused paste as a report box carrying the refused
    // size.
    for (const TypingLimit* limit : findChildren<TypingLimit*>())
        connect(limit, &TypingLimit::pasteRefused, this,
                [this](int size) { showReport(TypingLimit::refusalText(size)); });
    // A parameter field is framed while its text names a value its input cannot take, or
    // while a finding of the last calculation concerns it.
    for (int i = 0; i < gb::FieldIndex(Field::ComponentNumber); ++i) {
        const Field f = static_cast<Field>(i);
        // Only line edits get the framing handler; for a label, edit returns null and nothing is
        // connected.
        if (QLineEdit* e = fields_.edit(f))
            connect(e, &QLineEdit::textChanged, this, [this, f] { markField(f); });
    }
    FileWindow* files = c_.fileWindow;
    connect(files, &FileWindow::accepted, this, &Tgorbesil::bfPrinat);
    connect(files, &FileWindow::cancelled, this, &Tgorbesil::bfOtmen);
    connect(files, &FileWindow::nameEdited, this, &Tgorbesil::CngName);
    // The file window takes its parts from the controls found in build, so this must run after
    // build.
    files->attach({c_.folderCaption, c_.drives, c_.dirList, c_.fileList, c_.accept, c_.cancel,
                   c_.maskEdit, c_.nameEdit, c_.extEdit});
}

QString Tgorbesil::directory() const {
    return c_.fileWindow->directory();
}

bool Tgorbesil::setDirectory(const QString& path) {
    return c_.fileWindow->setDirectory(path);
}

// ---------------------------------------------------------------------------------------------
// Boxes

void Tgorbesil::warning(const gb::NumberWarning& w) {
    const QString text = fromCp1251(gb::ValWarningText(w.position));
    // Framed before the box opens, so the box and the field are seen together.
    if (w.field != Field::Count)
        if (QLineEdit* e = fields_.edit(w.field)) MarkMalformed(e);
    // Announced before the note collects it and before the box, so a receiver sees each warning
    // even in quiet mode.
    emit warningShown(text);
    note_.collect(w);
    if (!quiet_) ShowWarningBox(this, text);
}

void Tgorbesil::report(const std::string& message) {
    const QString text = fromCp1251(message);
    // When blockFiles_ takes the text, no box is shown from here.
    if (!blockFiles_.collect(text)) showReport(text);
}

void Tgorbesil::showReport(const QString& text) {
    emit reportShown(text);
    if (!quiet_) ShowErrorBox(this, text);
}

void Tgorbesil::showFault(std::exception_ptr fault) {
    showFault(FaultText(fault));
}

void Tgorbesil::showFault(const QString& text, const QString& caption) {
    emit faultShown(text);
    if (!quiet_) ShowErrorBox(this, text, caption);
}

gb::Answer Tgorbesil::ask(gb::Question q, const QString& text) {
    // Cancel stays the answer unless a directly connected receiver writes through the pointer;
    // outside quiet mode the box's answer is returned whatever a receiver wrote.
    gb::Answer answer = gb::Answer::Cancel;
    emit questionAsked(q, text, &answer);
    return quiet_ ? answer : AskBox(this, q, text);
}

// ---------------------------------------------------------------------------------------------
// Commands

void Tgorbesil::run(const std::function<void()>& command) {
    // The fault is held instead of rethrown so that markFindings still runs after a failed
    // command, and the frames change before a modal box opens.
    std::exception_ptr fault;
    try {
        command();
    } catch (...) {
        fault = std::current_exception();
    }
    markFindings();
    if (fault) showFault(fault);
}

void Tgorbesil::markField(Field f) {
    QLineEdit* e = fields_.edit(f);
    if (!e) return;
    // The field's Qt text goes back to Windows-1251 bytes for the check; with no reason, an empty
    // text is passed, which clears the frame.
    const auto reason = gb::FieldReason(f, toCp1251(e->text()), findings_);
    MarkImplausible(e, reason ? QString::fromUtf8(*reason) : QString());
}

void Tgorbesil::markFindings() {
    gb::FieldFindings now = gb::BlockFindingReasons(doc_);
    // Unchanged findings skip the work; otherwise only the general parameter fields are framed
    // again.
    if (now == findings_) return;
    findings_ = std::move(now);
    for (int i = 0; i < gb::GeneralParamCount; ++i) markField(gb::GeneralField(i));
}

void Tgorbesil::bmReady() {
    run([this] { doc_.done(); });
}
void Tgorbesil::bmHelp() {
    run([this] { doc_.showHelp(); });
}
void Tgorbesil::bkHelp() {
    run([this] { doc_.showComponentHelp(); });
}
void Tgorbesil::AboutAutors() {
    run([this] { doc_.showAuthors(); });
}
void Tgorbesil::bmNews() {
    // Panels leave the block before the command may replace the document, not inside run.
    leaveTheBlock();
    run([this] { follow(files_.newDocument()); });
}
void Tgorbesil::bkPrev() {
    run([this] { doc_.previous(); });
}
void Tgorbesil::bkNext() {
    run([this] { doc_.next(); });
}
void Tgorbesil::bkKill() {
    run([this] { doc_.remove(); });
}
void Tgorbesil::bmProtoc() {
    run([this] { PrintProtocol(this, doc_); });
}
void Tgorbesil::bmQuit() {
    // Quit and save commands are followed directly, outside run, so findings are not re-marked
    // after them.
    follow(files_.quit());
}
void Tgorbesil::QuitSave() {
    follow(files_.quitSaving());
}
void Tgorbesil::QuitNotS() {
    // Quits without asking: the quit panel has already put the question.
    MainQuit();
}
void Tgorbesil::bmSave() {
    follow(files_.save());
}
void Tgorbesil::bmLoadAs() {
    leaveTheBlock();
    run([this] { follow(files_.restore()); });
}
void Tgorbesil::bmSaveAs() {
    follow(files_.saveAs());
}
void Tgorbesil::bfOtmen() {
    // The note hears of the cancel first, the window closes, then whatever step files_.cancel
    // returns is followed.
    note_.fileWindowCancelled();
    KlFilWin();
    follow(files_.cancel());
}
void Tgorbesil::CngName() {
    c_.fileWindow->setAcceptShown(
        files_.nameChanged(toCp1251(c_.nameEdit->text()), toCp1251(c_.extEdit->text())));
}
void Tgorbesil::CngMask() {
    c_.fileWindow->extensionChanged();
}
void Tgorbesil::bfMasks() {
    c_.fileWindow->maskChanged();
}
void Tgorbesil::CngList() {
    c_.fileWindow->trimName();
}

void Tgorbesil::bfPrinat() {
    // In save mode the typed name and extension are checked first; a name the check leaves is
    // written back into the name field.
    if (model_.SaveMode) {
        const gb::FileCommands::TypedStep typed =
            files_.acceptTyped(QFile::encodeName(c_.nameEdit->text()).toStdString(),
                               QFile::encodeName(c_.extEdit->text()).toStdString(), folderAccess());
        if (typed.nameLeft) c_.fileWindow->setName(*typed.nameLeft);
        if (!typed.proceed) return;  // the file window stays open, nothing written
    }
    const std::string path = c_.fileWindow->chosenPath();
    if (!files_.mayAccept(path)) return;  // "Нет": the file window stays, nothing written
    // The file window is closed before accept runs, and note_ is told of the acceptance even when
    // accept throws, since run catches every exception.
    KlFilWin();
    // Capturing path by reference holds because run calls the command before returning.
    run([&] { follow(files_.accept(path)); });
    note_.fileWindowAccepted();
}

void Tgorbesil::openBlockFile(const QString& path) {
    // QFile::encodeName gives the file system's bytes of the path.
    openBlockFile(QFile::encodeName(path).toStdString());
}

gb::FolderAccess Tgorbesil::folderAccess() {
    // The getter and setter call back into this window on each use, so they read the folder
    // current at that moment.
    return {[this] { return QFile::encodeName(directory()).toStdString(); },
            [this](const std::string& folder) {
                return setDirectory(QFile::decodeName(QByteArray::fromStdString(folder)));
            }};
}

void Tgorbesil::openBlockFile(const std::string& path) {
    leaveTheBlock();
    // Same order as bmLoadAs: panels leave the block, then the command runs under run.
    run([&] { follow(files_.openGivenFile(path, folderAccess())); });
}

void Tgorbesil::follow(gb::NextStep next) {
    switch (next) {
        case gb::NextStep::Stay:
            break;
        case gb::NextStep::OpenFileWindow:
            DrFilWin();
            break;
        case gb::NextStep::ShowQuitPanel:
            covers_.showQuitPanel();
            break;
        case gb::NextStep::ReturnToProgram:
            QuitCnsl();
            break;
        case gb::NextStep::Quit:
            MainQuit();
            break;
    }
}

// ---------------------------------------------------------------------------------------------
// Panels and their animations

void Tgorbesil::bmTables() {
    run([this] {
        // Runs the Done command, then lists every defined component through the fields.
        gb::Table table = covers_.openTable([this] { return gb::MakeTable(doc_); });
        // Kept so that the copy key of the input filter can pass both forms of the table to
        // CopyTable.
        tableLines_ = std::move(table.lines);
        tableRows_ = std::move(table.rows);
    });
}

void Tgorbesil::btQuit() {
    covers_.closeTable();
}

void Tgorbesil::QuitCnsl() {
    covers_.hideQuitPanel();
}

void Tgorbesil::MainQuit() {
    // Set before close so that closeEvent lets the close through without asking, and the placement
    // and drops see the quit in progress.
    quitting_ = true;
    animation_.run(this, Shrinking, ShrinkSteps, 1);
    // Closing a visible window ends the event loop once it is the last one; hiding it first
    // would leave the process running with no window.
    close();
}

void Tgorbesil::DrFilWin() {
    covers_.openFileWindow(model_.SaveMode);
}

void Tgorbesil::KlFilWin() {
    covers_.closeFileWindow();
}

// ---------------------------------------------------------------------------------------------
// Events

void Tgorbesil::setDefaultButton(QPushButton* button) {
    // One default button at a time; defaultButton_ is a QPointer, so a deleted previous button
    // reads as null and is not touched.
    if (defaultButton_) defaultButton_->setDefault(false);
    defaultButton_ = button;
    if (button) button->setDefault(true);
}

void Tgorbesil::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    placement_.shown();
}

void Tgorbesil::closeEvent(QCloseEvent* event) {
    if (quitting_) {
        QWidget::closeEvent(event);
        return;
    }
    // Quit here means nothing would be lost; any other step keeps the window open and follows the
    // step.
    const gb::NextStep next = files_.closeRequested();
    if (next == gb::NextStep::Quit) {
        QWidget::closeEvent(event);  // nothing to lose: closes at once
        return;
    }
    // Ignoring the event keeps the window; the step followed below puts the question.
    event->ignore();
    // The question comes on the main view: the file window and the table give way to it. The
    // file window is cancelled, so a name picked there never becomes the document's.
    if (covers_.fileWindowOpen()) {
        note_.fileWindowCancelled();
        KlFilWin();
        files_.cancel();
    }
    // The table is closed too, so the quit panel appears on the bare main view.
    if (covers_.tableOpen()) btQuit();
    follow(next);
}

void Tgorbesil::changeEvent(QEvent* event) {
    // A locale change while running updates the document's separator at once.
    if (event->type() == QEvent::LocaleChange) readDecimalSeparator();
    QWidget::changeEvent(event);
}

void Tgorbesil::readDecimalSeparator() {
    // The locale's decimal point becomes Windows-1251 bytes; anything but exactly one byte, such
    // as an empty result, falls back to '.'.
    const std::string sep = toCp1251(locale().decimalPoint());
    doc_.setDecimalSeparator(sep.size() == 1 ? sep[0] : '.');
}
