#include "ui/Unit1.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QProgressBar>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <thread>
#include <utility>

#include "document/FieldPlausibility.h"
#include "document/FilePaths.h"
#include "messages/Messages.h"
#include "model/FormulaText.h"
#include "model/ParamTable.h"
#include "plant/BlockNote.h"
#include "plant/RegisterReport.h"
#include "reports/CalcNote.h"
#include "reports/ReportLines.h"
#include "text/Cp1251.h"
#include "text/FloatFault.h"
#include "text/NumberTexts.h"
#include "ui/Animation.h"
#include "ui/Design.h"
#include "ui/FieldMark.h"
#include "ui/FileWindow.h"
#include "ui/InputFilter.h"
#include "ui/Keys.h"
#include "ui/MessageBoxes.h"
#include "ui/PanelCover.h"
#include "ui/ProtocolPrint.h"
#include "ui/RegisterPanel.h"
#include "ui/ReportSave.h"
#include "ui/ScreenFit.h"
#include "ui/TableList.h"
#include "ui/TypingLimit.h"

using gb::Field;
using namespace gbui;

namespace {

// The metric-compatible faces that stand in for the design's Windows fonts.
void registerFontSubstitutes() {
    QFont::insertSubstitution("Arial", "Liberation Sans");
    QFont::insertSubstitution("Courier New", "Liberation Mono");
    QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
}

}  // namespace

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
    Q_INIT_RESOURCE(gorbesil);
    registerFontSubstitutes();
    build();
    connectControls();
    readDecimalSeparator();
    input_.install();
}

Tgorbesil::~Tgorbesil() = default;

void Tgorbesil::build() {
    setObjectName("gorbesil");
    setWindowTitle("gorbesil");
    setWindowIcon(QIcon(":/gorbesil/gorbesil.png"));
    QFont base("Arial");
    base.setPixelSize(11);
    setFont(base);
    setCursor(Qt::ForbiddenCursor);
    setAcceptDrops(true);
    // Moved after it is sized and before it is made: its position is then the frame's, so a
    // window manager puts its frame, title bar included, at the design's place.
    resize(WindowWidth, WindowHeight);
    move(WindowLeft, WindowTop);
    for (const ControlDesign& d : WindowDesign()) {
        QWidget* parent = *d.parent ? findChild<QWidget*>(d.parent) : this;
        Q_ASSERT(parent);
        MakeControl(d, parent);
    }
    c_ = FindControls(*this);
    tipUnits();
    c_.notebook->setCurrentIndex(StartPage);
    fields_.attach(*this);  // the design texts; no change handler has run
    setDefaultButton(c_.done);
    applyFocusOrder();
}

// A caption whose unit is not the one its value is in (the heat capacities' «кДж/кг*с», which
// are kJ/(kg·K)) keeps the design's text; its tool tip names the unit.
void Tgorbesil::tipUnits() {
    const auto tip = [this](const char* label, const char* caption, const char* unit) {
        std::string shown = gb::CaptionAndUnit(caption).second;
        if (shown == "K") shown = "К";  // the same kelvin, in the other alphabet
        if (shown.empty() || shown == unit) return;
        if (auto* l = findChild<QWidget*>(QString::fromLatin1(label)))
            l->setToolTip(QString::fromUtf8("Единица измерения: ") + QString::fromUtf8(unit));
    };
    for (int i = 0; i < gb::GeneralParamCount; ++i)
        tip(gb::GeneralParams[i].label, gb::GeneralParams[i].captionUtf8, gb::GeneralUnit(i));
    for (int i = 0; i < gb::UzelParamCount; ++i)
        tip(gb::UzelParams[i].label, gb::UzelParams[i].captionUtf8, gb::ComponentUnit(i));
}

void Tgorbesil::applyFocusOrder() {
    QWidget* previous = nullptr;
    for (const FocusStop& stop : FocusOrder()) {
        QWidget* w = findChild<QWidget*>(QString::fromUtf8(stop.name()));
        Q_ASSERT(w);
        if (previous) QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

void Tgorbesil::fitScreen(const QRect& available) {
    screenFit_.fit(available);
}

void Tgorbesil::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    screenFit_.resized();
    placement_.frameChanged();
}

void Tgorbesil::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    placement_.frameChanged();
}

void Tgorbesil::connectControls() {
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
    for (const TypingLimit* limit : findChildren<TypingLimit*>())
        connect(limit, &TypingLimit::pasteRefused, this,
                [this](int size) { showReport(TypingLimit::refusalText(size)); });
    // A parameter field is framed while its text names a value its input cannot take, or
    // while a finding of the last calculation concerns it.
    for (int i = 0; i < gb::FieldIndex(Field::ComponentNumber); ++i) {
        const Field f = static_cast<Field>(i);
        if (QLineEdit* e = fields_.edit(f))
            connect(e, &QLineEdit::textChanged, this, [this, f] { markField(f); });
    }
    FileWindow* files = c_.fileWindow;
    connect(files, &FileWindow::accepted, this, &Tgorbesil::bfPrinat);
    connect(files, &FileWindow::cancelled, this, &Tgorbesil::bfOtmen);
    connect(files, &FileWindow::nameEdited, this, &Tgorbesil::CngName);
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
    emit warningShown(text);
    if (noteFindings_) {
        gb::Finding found = gb::MalformedFinding(w);
        const bool said = std::any_of(
            noteFindings_->begin(), noteFindings_->end(),
            [&](const gb::Finding& f) { return gb::FindingText(f) == gb::FindingText(found); });
        if (!said) noteFindings_->push_back(std::move(found));
    }
    if (!quiet_) ShowWarningBox(this, text);
}

void Tgorbesil::report(const std::string& message) {
    const QString text = fromCp1251(message);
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
    gb::Answer answer = gb::Answer::Cancel;
    emit questionAsked(q, text, &answer);
    return quiet_ ? answer : AskBox(this, q, text);
}

void Tgorbesil::fileButtonLayout(gb::FileButtonLayout layout) {
    const FileButtonPlace* places =
        layout == gb::FileButtonLayout::ThreeButtons ? ThreeFileButtons : TwoFileButtons;
    const auto buttons = c_.fileButtons();
    for (size_t i = 0; i < buttons.size(); ++i) {
        QPushButton* b = buttons[i];
        b->setGeometry(b->x(), places[i].top, b->width(), places[i].height);
        b->setVisible(places[i].shown);
    }
}

// ---------------------------------------------------------------------------------------------
// Commands

void Tgorbesil::run(const std::function<void()>& command) {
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
    const auto reason = gb::FieldReason(f, toCp1251(e->text()), findings_);
    MarkImplausible(e, reason ? QString::fromUtf8(*reason) : QString());
}

void Tgorbesil::markFindings() {
    gb::FieldFindings now = gb::BlockFindingReasons(doc_);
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
    follow(files_.quit());
}
void Tgorbesil::QuitSave() {
    follow(files_.quitSaving());
}
void Tgorbesil::QuitNotS() {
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
    noteAfterSave_ = false;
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
    if (model_.SaveMode) {
        const gb::FileCommands::TypedStep typed =
            files_.acceptTyped(QFile::encodeName(c_.nameEdit->text()).toStdString(),
                               QFile::encodeName(c_.extEdit->text()).toStdString(), folderAccess());
        if (typed.nameLeft) c_.fileWindow->setName(*typed.nameLeft);
        if (!typed.proceed) return;  // the file window stays open, nothing written
    }
    const std::string path = c_.fileWindow->chosenPath();
    if (!files_.mayAccept(path)) return;  // "Нет": the file window stays, nothing written
    KlFilWin();
    run([&] { follow(files_.accept(path)); });
    // A note waiting for its block's first save goes on once the block has its file.
    if (std::exchange(noteAfterSave_, false) && !model_.Modified && gb::NamesAFile(doc_.filePath()))
        QTimer::singleShot(0, this, [this] { reports_.writeNote(true); });
}

void Tgorbesil::openBlockFile(const QString& path) {
    openBlockFile(QFile::encodeName(path).toStdString());
}

gb::FolderAccess Tgorbesil::folderAccess() {
    return {[this] { return QFile::encodeName(directory()).toStdString(); },
            [this](const std::string& folder) {
                return setDirectory(QFile::decodeName(QByteArray::fromStdString(folder)));
            }};
}

void Tgorbesil::openBlockFile(const std::string& path) {
    leaveTheBlock();
    run([&] { follow(files_.openGivenFile(path, folderAccess())); });
}

bool Tgorbesil::dropFile(const QMimeData& data, bool drop) {
    return drops_.take(data, drop);
}

bool Tgorbesil::answering() const {
    return c_.fileWindow->isVisible() || c_.table->isVisible() || c_.quitPanel->isVisible();
}

void Tgorbesil::follow(gb::NextStep next) {
    switch (next) {
        case gb::NextStep::Stay:
            break;
        case gb::NextStep::OpenFileWindow:
            DrFilWin();
            break;
        case gb::NextStep::ShowQuitPanel:
            showQuitPanel();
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
    QGroupBox* box = c_.table;
    QListWidget* list = c_.tableList;
    run([&] {
        box->setGeometry(130, 130, 6, 20);
        host_.open({box});
        box->show();
        box->raise();
        list->setFocus();
        // Runs the Done command, then lists every defined component through the fields.
        gb::Table table = gb::MakeTable(doc_);
        ShowTableLines(list, {});
        animation_.run(box, TableOpening, 1, TableSteps);
        tableLines_ = std::move(table.lines);
        tableRows_ = std::move(table.rows);
        ShowTableLines(list, tableLines_);
    });
}

void Tgorbesil::btQuit() {
    animation_.run(c_.table, Shrinking, ShrinkSteps, 1);
    c_.table->hide();
    host_.close(c_.table);
}

void Tgorbesil::showQuitPanel() {
    host_.open({c_.quitPanel});
    c_.notebook->hide();
    c_.quitPanel->setGeometry(0, 416, 785, 121);
    c_.quitPanel->show();
    c_.quitPanel->raise();
    setDefaultButton(c_.quitSave);
    c_.quitSave->setFocus();
}

void Tgorbesil::QuitCnsl() {
    c_.notebook->show();
    c_.quitPanel->hide();
    if (host_.isOpen(c_.quitPanel))
        host_.close(c_.quitPanel);
    else if (host_.free())
        setDefaultButton(c_.done);
}

void Tgorbesil::MainQuit() {
    quitting_ = true;
    animation_.run(this, Shrinking, ShrinkSteps, 1);
    // Closing a visible window ends the event loop once it is the last one; hiding it first
    // would leave the process running with no window.
    close();
}

namespace {
int progressAt(int i) {
    return 4 * i / 3;
}
}  // namespace

void Tgorbesil::DrFilWin() {
    const Growth& growth = FileWindowOpening;
    FileWindow* box = c_.fileWindow;
    QProgressBar* bar = c_.progress;
    host_.open({box, c_.banner, bar});
    c_.notebook->hide();
    c_.banner->setGeometry(0, 416, 785, 121);
    c_.banner->show();
    c_.banner->raise();
    setDefaultButton(c_.accept);
    box->prepareOpen(model_.SaveMode);
    bar->setValue(0);
    bar->show();
    bar->raise();
    box->setGeometry(ToQRect(growth.at(0)));
    box->show();
    box->raise();
    animation_.run(box, growth, 1, FileWindowSteps, [bar](int i) { bar->setValue(progressAt(i)); });
    bar->hide();
    box->finishOpen(model_.SaveMode);
}

void Tgorbesil::KlFilWin() {
    const Growth& growth = FileWindowOpening;
    FileWindow* box = c_.fileWindow;
    QProgressBar* bar = c_.progress;
    bar->setValue(100);
    bar->show();
    bar->raise();
    box->setGeometry(ToQRect(growth.at(FileWindowSteps)));
    animation_.run(box, growth, FileWindowSteps, 1, [bar](int i) { bar->setValue(progressAt(i)); });
    box->hide();
    c_.notebook->show();
    host_.close(box);
    bar->hide();
    c_.banner->hide();
    box->finishClose();
}

bool Tgorbesil::viewFree() const {
    return panels_.viewFree();
}

void Tgorbesil::showPanel(QWidget* panel) {
    panels_.showPanel(panel);
}

void Tgorbesil::closePanel() {
    panels_.closePanel();
}

void Tgorbesil::leaveTheBlock() {
    panels_.leaveTheBlock();
}

void Tgorbesil::openSubstancePanel() {
    panels_.openSubstancePanel();
}

QRect Tgorbesil::outerBounds() const {
    return OuterBounds(*this);
}

void Tgorbesil::setOuterBounds(const QRect& r) {
    SetOuterBounds(*this, r);
}

// ---------------------------------------------------------------------------------------------
// Events

void Tgorbesil::setDefaultButton(QPushButton* button) {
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
    const gb::NextStep next = files_.closeRequested();
    if (next == gb::NextStep::Quit) {
        QWidget::closeEvent(event);  // nothing to lose: closes at once
        return;
    }
    event->ignore();
    // The question comes on the main view: the file window and the table give way to it. The
    // file window is cancelled, so a name picked there never becomes the document's.
    if (c_.fileWindow->isVisible()) {
        noteAfterSave_ = false;
        KlFilWin();
        files_.cancel();
    }
    if (c_.table->isVisible()) btQuit();
    follow(next);
}

void Tgorbesil::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) readDecimalSeparator();
    QWidget::changeEvent(event);
}

void Tgorbesil::readDecimalSeparator() {
    const std::string sep = toCp1251(locale().decimalPoint());
    doc_.setDecimalSeparator(sep.size() == 1 ? sep[0] : '.');
}

// A note describes a file: with unsaved data (or none in a file) the user chooses to save the
// block first, to have the note of the data on screen (which says so), or neither.
void Tgorbesil::saveNote() {
    if (!model_.Modified && gb::NamesAFile(doc_.filePath())) return reports_.writeNote(true);
    const std::string name =
        gb::NamesAFile(doc_.filePath())
            ? toCp1251(QFileInfo(QFile::decodeName(QByteArray::fromStdString(doc_.filePath())))
                           .fileName())
            : std::string();
    switch (ask(gb::Question::NoteOfUnsaved,
                fromCp1251(gb::QuestionText(gb::Question::NoteOfUnsaved, name)))) {
        case gb::Answer::Cancel:
            return;
        case gb::Answer::No:
            return reports_.writeNote(false);
        case gb::Answer::Yes:
            break;
    }
    if (!gb::NamesAFile(doc_.filePath())) {
        // The file window asks for the block's name; its accept goes on with the note.
        noteAfterSave_ = true;
        follow(files_.saveAs());
        return;
    }
    follow(files_.save());
    // A save declined or failed has been said; the note is not written.
    if (!model_.Modified) reports_.writeNote(true);
}

// The note of the inputs as they stand: the Done command commits them first. A fault still
// gets its note, up to the quantity that faulted, and is said as Done says it.
gb::ReportModel Tgorbesil::screenNote(const gb::ReportSettings& settings) {
    gb::NoteSource source;
    source.path = gb::DiskNameToUtf8(doc_.filePath());
    source.unsaved = true;
    source.settings = settings;
    std::vector<gb::Finding> findings;
    noteFindings_ = &findings;
    std::exception_ptr fault;
    std::optional<gb::Finding> faultFinding;
    try {
        doc_.done();
    } catch (const gb::FloatFault& e) {
        fault = std::current_exception();
        faultFinding = gb::FaultFinding(e, doc_.parseFault());
        if (e.quantity() < 0) source.inputFault = faultFinding->reason;
    } catch (...) {
        fault = std::current_exception();
    }
    noteFindings_ = nullptr;
    markFindings();
    if (!fault)
        for (gb::Finding& f : gb::ImplausibleFindings(model_, &doc_.pass()))
            findings.push_back(std::move(f));
    if (faultFinding) findings.push_back(*faultFinding);
    source.findings = std::move(findings);
    gb::ReportModel note;
    run([&] { note = gb::CalcNote(doc_, source); });
    if (fault) showFault(fault);
    return note;
}

void Tgorbesil::saveRegister() {
    reports_.saveRegister(screenFit_.content());
}

void Tgorbesil::openReportSettings() {
    panels_.openReportSettings();
}
