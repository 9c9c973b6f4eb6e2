#include "ui/Unit1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeView>
#include <algorithm>
#include <utility>

#include "files/FileStamp.h"
#include "model/Cp1251.h"
#include "model/FloatFault.h"
#include "model/ParamTable.h"
#include "model/TextConv.h"
#include "reports/ReportLines.h"
#include "ui/Design.h"
#include "ui/ProtocolPrint.h"
#include "ui/TypingLimit.h"

using gb::Field;
using namespace gbui;

namespace {

constexpr const char* AppTitle = "Расчёт категории взрывоопасности";

Qt::CursorShape cursorShape(Cursor c) {
    switch (c) {
        case Cursor::Arrow:
            return Qt::ArrowCursor;
        case Cursor::NotAllowed:
        case Cursor::NoDrop:
            return Qt::ForbiddenCursor;
        case Cursor::Help:
            return Qt::WhatsThisCursor;
        case Cursor::UpArrow:
            return Qt::UpArrowCursor;
        case Cursor::Cross:
            return Qt::CrossCursor;
        case Cursor::SqlWait:
            return Qt::WaitCursor;
        case Cursor::Inherit:
            break;
    }
    return Qt::ArrowCursor;
}

QFont designFont(const QFont& base, const ControlDesign& d) {
    QFont f = base;
    if (d.family == Family::CourierNew) f.setFamily("Courier New");
    if (d.family == Family::Arial) f.setFamily("Arial");
    if (d.fontPx) f.setPixelSize(d.fontPx);
    f.setBold(d.bold);
    return f;
}

// The metric-compatible faces that stand in for the design's Windows fonts.
void registerFontSubstitutes() {
    QFont::insertSubstitution("Arial", "Liberation Sans");
    QFont::insertSubstitution("Courier New", "Liberation Mono");
    QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
}

TypingLimit* typingLimit(QLineEdit* e) {
    return e->findChild<TypingLimit*>(QString(), Qt::FindDirectChildrenOnly);
}

// A label is at least as wide as its text, so no caption is cut.
void fitLabel(QLabel* l) {
    const QSize hint = l->sizeHint();
    if (hint.width() > l->width()) l->resize(hint.width(), l->height());
}

// Labels show CR LF line breaks as plain line breaks.
QString shownText(const QString& text) {
    QString s = text;
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return s;
}

}  // namespace

QString Tgorbesil::fromCp1251(const std::string& bytes) {
    QStringDecoder decoder("windows-1251");
    if (!decoder.isValid()) return QString::fromStdString(gb::Cp1251ToUtf8(bytes));
    return decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

std::string Tgorbesil::toCp1251(const QString& text) {
    QStringEncoder encoder("windows-1251");
    if (!encoder.isValid()) return gb::Utf8ToCp1251(text.toStdString());
    const QByteArray bytes = encoder.encode(text);
    // The code page has no letter for some character: the model's rule makes it '?'.
    if (encoder.hasError()) return gb::Utf8ToCp1251(text.toStdString());
    return std::string(bytes.constData(), size_t(bytes.size()));
}

Tgorbesil::Tgorbesil(QWidget* parent)
    : QWidget(parent),
      doc_(model_, *this, *this),
      files_(doc_, gb::FileAccess{
                       [this](const std::string& path) { return saveFile(path); },
                       [this](const std::string& path) { return loadFile(path); },
                       [](const std::string& path) { return gb::StampOf(path); },
                       [this](gb::Question q, const std::string& text) {
                           return messages.question ? messages.question(q, fromCp1251(text))
                                                    : gb::Answer::Cancel;
                       },
                   }) {
    Q_INIT_RESOURCE(gorbesil);
    registerFontSubstitutes();
    messages.warning = [this](const QString& text) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Warning"), text, QMessageBox::Ok,
                        this);
        box.exec();
    };
    messages.fault = [this](const QString& text) {
        QMessageBox::critical(this, QString::fromUtf8(AppTitle), text);
    };
    messages.report = [this](const QString& text) {
        QMessageBox::critical(this, QString::fromUtf8(AppTitle), text);
    };
    messages.question = [this](gb::Question q, const QString& text) {
        QMessageBox box(QMessageBox::Question, QString::fromUtf8(AppTitle), text,
                        QMessageBox::NoButton, this);
        QPushButton* yes = nullptr;
        QPushButton* no = nullptr;
        if (q == gb::Question::SaveChanges) {
            yes = box.addButton(QString::fromUtf8("Сохранить"), QMessageBox::AcceptRole);
            no = box.addButton(QString::fromUtf8("Не сохранять"), QMessageBox::DestructiveRole);
            box.setEscapeButton(
                box.addButton(QString::fromUtf8("Отмена"), QMessageBox::RejectRole));
        } else {
            yes = box.addButton(QString::fromUtf8("Да"), QMessageBox::YesRole);
            no = box.addButton(QString::fromUtf8("Нет"), QMessageBox::NoRole);
            box.setEscapeButton(no);
        }
        box.setDefaultButton(q == gb::Question::SaveChanges ? yes : no);
        box.exec();
        if (box.clickedButton() == yes) return gb::Answer::Yes;
        if (box.clickedButton() == no) return gb::Answer::No;
        return gb::Answer::Cancel;
    };
    build();
    setFocusOrder();
    connectControls();
    readDecimalSeparator();
    // Enter and the clicks on the information field are caught before any control sees them.
    qApp->installEventFilter(this);
}

Tgorbesil::~Tgorbesil() {
    qApp->removeEventFilter(this);
}

// ---------------------------------------------------------------------------------------------
// Building the controls

void Tgorbesil::build() {
    setObjectName("gorbesil");
    setWindowTitle("gorbesil");
    setWindowIcon(QIcon(":/gorbesil/gorbesil.png"));
    QFont base("Arial");
    base.setPixelSize(11);
    setFont(base);
    setCursor(Qt::ForbiddenCursor);
    setGeometry(WindowLeft, WindowTop, WindowWidth, WindowHeight);

    QTabWidget* notebook = nullptr;
    for (const ControlDesign& d : WindowDesign()) {
        QWidget* parent = *d.parent ? findChild<QWidget*>(d.parent) : this;
        Q_ASSERT(parent);
        const QString caption = d.captionUtf8 ? QString::fromUtf8(d.captionUtf8) : QString();
        QWidget* w = nullptr;
        switch (d.kind) {
            case Kind::Picture: {
                auto* l = new QLabel(parent);
                l->setPixmap(QPixmap(":/gorbesil/image1.png"));
                w = l;
                break;
            }
            case Kind::Panel: {
                auto* p = new QLabel(caption, parent);
                p->setFrameStyle(QFrame::Panel | QFrame::Raised);
                p->setAlignment(Qt::AlignCenter);
                p->setAutoFillBackground(true);
                if (QLatin1String(d.name) == QLatin1String("Panel2")) {
                    p->setFocusPolicy(Qt::TabFocus);
                }
                if (QLatin1String(d.name) == QLatin1String("Panel1")) {
                    // The quit panel is painted in the system's grey-text colour.
                    QPalette pal = p->palette();
                    pal.setColor(QPalette::Window, pal.color(QPalette::Disabled, QPalette::Text));
                    p->setPalette(pal);
                }
                w = p;
                break;
            }
            case Kind::Label:
            case Kind::StaticText: {
                auto* l = new QLabel(caption, parent);
                l->setTextFormat(Qt::PlainText);
                l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
                w = l;
                break;
            }
            case Kind::Button:
                w = new QPushButton(caption, parent);
                break;
            case Kind::Notebook: {
                notebook = new QTabWidget(parent);
                QFont tabs("MS Sans Serif");
                tabs.setPixelSize(11);
                notebook->tabBar()->setFont(tabs);
                w = notebook;
                break;
            }
            case Kind::Page: {
                auto* page = new QWidget;
                notebook->addTab(page, QString::fromUtf8(d.name));
                page->setObjectName(QString::fromUtf8(d.name));
                continue;
            }
            case Kind::GroupBox: {
                auto* g = new QGroupBox(caption, parent);
                g->setAutoFillBackground(true);
                w = g;
                break;
            }
            case Kind::Edit: {
                auto* e = new QLineEdit(caption, parent);
                e->setValidator(new TypingLimit(0, e));
                w = e;
                break;
            }
            case Kind::DriveBox:
                w = new QComboBox(parent);
                break;
            case Kind::DirList:
                w = new QTreeView(parent);
                break;
            case Kind::FileList:
                w = new QListWidget(parent);
                break;
            case Kind::ListBox: {
                auto* list = new QListWidget(parent);
                list->setUniformItemSizes(true);
                for (int i = 0; i < TableLineCount; ++i) {
                    auto* item = new QListWidgetItem(QString(), list);
                    item->setSizeHint(QSize(0, TableItemHeight));
                }
                w = list;
                break;
            }
            case Kind::ProgressBar: {
                auto* bar = new QProgressBar(parent);
                bar->setRange(0, 100);
                bar->setValue(0);
                w = bar;
                break;
            }
            case Kind::GeneralFields:
                buildParamFields(d.left, parent);
                continue;
            case Kind::UzelFields:
                buildUzelFields(parent);
                continue;
        }
        w->setObjectName(QString::fromUtf8(d.name));
        w->setGeometry(d.left, d.top, d.width, d.height);
        if (d.fontPx || d.family != Family::Inherit) w->setFont(designFont(w->font(), d));
        if (d.cursor != Cursor::Inherit) w->setCursor(cursorShape(d.cursor));
        if (!d.visible) w->setHidden(true);
        if (d.kind == Kind::Label) fitLabel(static_cast<QLabel*>(w));
    }
    notebook->setCurrentIndex(StartPage);

    // The named fields, with their design texts; no change handler is connected yet.
    for (int i = 0; i < gb::FieldCount; ++i) {
        const Field f = static_cast<Field>(i);
        QWidget* w = findChild<QWidget*>(QString::fromUtf8(gb::FieldName(f)));
        Q_ASSERT(w);
        fields_[i] = w;
        const QString text = fromCp1251(gb::DesignText(f));
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            e->setText(text);
        } else {
            labelTexts_[i] = gb::DesignText(f);
            static_cast<QLabel*>(w)->setText(shownText(text));
            fitLabel(static_cast<QLabel*>(w));
        }
    }
    for (int i = 0; i < gb::UzelParamCount; ++i)
        typingLimit(edit(gb::UzelField(i)))->setLimit(UzelTypingLimit);
    typingLimit(edit(Field::ComponentNumber))->setLimit(NumberTypingLimit);
    setDefaultButton(button("Button1"));
}

void Tgorbesil::buildParamFields(int page, QWidget* parent) {
    const FieldBox box = GeneralFieldBox[page];
    for (const gb::GeneralParamInfo& p : gb::GeneralParams) {
        if (p.page != page) continue;
        auto* l = new QLabel(QString::fromUtf8(p.captionUtf8), parent);
        l->setObjectName(p.label);
        l->setTextFormat(Qt::PlainText);
        l->setGeometry(p.labelLeft, p.labelTop, p.labelWidth, box.labelHeight);
        fitLabel(l);
        auto* e = new QLineEdit(parent);
        e->setObjectName(p.field);
        e->setValidator(new TypingLimit(0, e));
        e->setGeometry(p.fieldLeft, p.fieldTop, box.width, box.height);
    }
}

void Tgorbesil::buildUzelFields(QWidget* parent) {
    for (const gb::UzelParamInfo& p : gb::UzelParams) {
        auto* l = new QLabel(QString::fromUtf8(p.captionUtf8), parent);
        l->setObjectName(p.label);
        l->setTextFormat(Qt::PlainText);
        l->setGeometry(p.labelLeft, p.labelTop, p.labelWidth, UzelFieldBox.labelHeight);
        fitLabel(l);
        auto* e = new QLineEdit(parent);
        e->setObjectName(p.field);
        e->setValidator(new TypingLimit(0, e));
        e->setGeometry(UzelFieldLeft, p.fieldTop, UzelFieldBox.width, UzelFieldBox.height);
        // The first fields overlap by design; text at the top keeps each one readable.
        e->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
}

void Tgorbesil::setFocusOrder() {
    QWidget* previous = nullptr;
    for (const char* name : FocusOrder()) {
        QWidget* w = findChild<QWidget*>(QString::fromUtf8(name));
        Q_ASSERT(w);
        if (previous) QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

void Tgorbesil::connectControls() {
    for (int i = 0; i < gb::FieldCount; ++i) {
        if (auto* e = qobject_cast<QLineEdit*>(fields_[i])) {
            const Field f = static_cast<Field>(i);
            connect(e, &QLineEdit::textChanged, this, [this, f] { fieldChanged(f); });
        }
    }
    const std::pair<const char*, void (Tgorbesil::*)()> clicks[] = {
        {"Button1", &Tgorbesil::bmReady},   {"Button2", &Tgorbesil::bmHelp},
        {"Button3", &Tgorbesil::bmQuit},    {"Button4", &Tgorbesil::bkPrev},
        {"Button5", &Tgorbesil::bkNext},    {"Button6", &Tgorbesil::bkHelp},
        {"Button9", &Tgorbesil::bmNews},    {"Button10", &Tgorbesil::bkKill},
        {"Button13", &Tgorbesil::bmTables}, {"Button14", &Tgorbesil::bmProtoc},
        {"Button16", &Tgorbesil::btQuit},   {"Button18", &Tgorbesil::QuitNotS},
        {"Button19", &Tgorbesil::QuitCnsl},
    };
    for (const auto& [name, handler] : clicks)
        connect(button(name), &QPushButton::clicked, this, handler);
    connectFileControls();
}

QLineEdit* Tgorbesil::edit(Field f) const {
    return qobject_cast<QLineEdit*>(fields_[gb::FieldIndex(f)]);
}

QLabel* Tgorbesil::label(Field f) const {
    return qobject_cast<QLabel*>(fields_[gb::FieldIndex(f)]);
}

QPushButton* Tgorbesil::button(const char* name) const {
    return findChild<QPushButton*>(QString::fromUtf8(name));
}

// ---------------------------------------------------------------------------------------------
// Field texts

std::string Tgorbesil::text(Field f) const {
    if (const QLineEdit* e = edit(f)) return toCp1251(e->text());
    return labelTexts_[gb::FieldIndex(f)];
}

void Tgorbesil::setText(Field f, const std::string& text) {
    if (QLabel* l = label(f)) {
        labelTexts_[gb::FieldIndex(f)] = text;
        l->setText(shownText(fromCp1251(text)));
        if (f == Field::Info) l->adjustSize();
        return;
    }
    QLineEdit* e = edit(f);
    const QString q = fromCp1251(text);
    if (e->text() == q) return;
    TypingLimit* limit = typingLimit(e);
    ++settingDepth_;
    limit->setBypass(true);
    e->setText(q);  // runs the change handler inside this call
    limit->setBypass(false);
    --settingDepth_;
    if (pending_) std::rethrow_exception(std::exchange(pending_, nullptr));
}

// Every real change of a field's text. A fault must not unwind through Qt's signal code: it is
// kept and raised again by the setText that caused the change, or shown when the user typed.
void Tgorbesil::fieldChanged(Field f) {
    try {
        changed(f);
    } catch (...) {
        pending_ = std::current_exception();
    }
    if (pending_ && settingDepth_ == 0) showFault(std::exchange(pending_, nullptr));
}

// ---------------------------------------------------------------------------------------------
// Document events

void Tgorbesil::warning(const gb::NumberWarning& w) {
    if (messages.warning) messages.warning(fromCp1251(gb::ValWarningText(w.position)));
}

void Tgorbesil::report(const std::string& message) {
    if (collected_) {
        collected_->append(fromCp1251(message));
        return;
    }
    if (messages.report) messages.report(fromCp1251(message));
}

void Tgorbesil::fileButtonLayout(gb::FileButtonLayout layout) {
    QPushButton* save = button("Button7");
    QPushButton* load = button("Button8");
    QPushButton* saveAs = button("Button15");
    if (layout == gb::FileButtonLayout::ThreeButtons) {
        save->setGeometry(save->x(), 416, save->width(), 33);
        save->show();
        load->setGeometry(load->x(), 464, load->width(), 33);
        saveAs->setGeometry(saveAs->x(), 504, saveAs->width(), 33);
    } else {
        save->hide();
        load->setGeometry(load->x(), 416, load->width(), 57);
        saveAs->setGeometry(saveAs->x(), 488, saveAs->width(), 49);
    }
}

// ---------------------------------------------------------------------------------------------
// Commands

void Tgorbesil::run(const std::function<void()>& command) {
    try {
        command();
    } catch (...) {
        showFault(std::current_exception());
    }
}

void Tgorbesil::showFault(std::exception_ptr fault) {
    QString text;
    try {
        std::rethrow_exception(fault);
    } catch (const std::exception& e) {
        text = QString::fromUtf8(e.what());
    } catch (...) {
        text = QStringLiteral("Unknown error.");
    }
    if (messages.fault) messages.fault(text);
}

void Tgorbesil::bmReady() {
    run([this] { doc_.done(); });
}
void Tgorbesil::bmHelp() {
    run([this] { doc_.bmHelp(); });
}
void Tgorbesil::bkHelp() {
    run([this] { doc_.bkHelp(); });
}
void Tgorbesil::AboutAutors() {
    run([this] { doc_.AboutAutors(); });
}
void Tgorbesil::bmNews() {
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

void Tgorbesil::bmTables() {
    auto* box = control<QGroupBox>("GroupBox3");
    auto* list = control<QListWidget>("ListBox1");
    run([&] {
        box->setGeometry(130, 130, 6, 20);
        box->show();
        box->raise();
        cover({box});
        list->setFocus();
        // Runs the Done command, then lists every defined component through the fields.
        const std::vector<std::string> lines = gb::TableLines(doc_);
        for (int i = 0; i < list->count(); ++i) list->item(i)->setText(QString());
        for (int i = 1; i <= 65; ++i) step(box, 390 - 6 * i, 260 - 4 * i, 12 * i + 6, 8 * i + 20);
        for (int i = 0; i < list->count() && i < int(lines.size()); ++i)
            list->item(i)->setText(fromCp1251(lines[size_t(i)]));
    });
}

void Tgorbesil::btQuit() {
    auto* box = control<QGroupBox>("GroupBox3");
    for (int n = 32; n >= 1; --n) step(box, 390 - 12 * n, 260 - 8 * n, 24 * n + 6, 16 * n + 20);
    box->hide();
    uncover();
    setDefaultButton(button("Button1"));
}

void Tgorbesil::bmProtoc() {
    run([this] { PrintProtocol(this, doc_); });
}

void Tgorbesil::bmQuit() {
    follow(files_.bmQuit());
}

void Tgorbesil::showQuitPanel() {
    control("TabbedNotebook1")->hide();
    QWidget* panel = control("Panel1");
    panel->setGeometry(0, 416, 785, 121);
    panel->show();
    panel->raise();
    cover({panel});
    setDefaultButton(button("Button17"));
    button("Button17")->setFocus();
}

void Tgorbesil::QuitSave() {
    follow(files_.QuitSave());
}

void Tgorbesil::QuitNotS() {
    MainQuit();
}

void Tgorbesil::QuitCnsl() {
    control("TabbedNotebook1")->show();
    control("Panel1")->hide();
    uncover();
    setDefaultButton(button("Button1"));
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

void Tgorbesil::MainQuit() {
    quitting_ = true;
    for (int n = 32; n >= 1; --n) step(this, 390 - 12 * n, 260 - 8 * n, 24 * n + 6, 16 * n + 20);
    // Closing a visible window ends the event loop once it is the last one; hiding it first
    // would leave the process running with no window.
    close();
}

void Tgorbesil::cover(std::initializer_list<QWidget*> open) {
    uncover();
    for (QObject* child : children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || !w->isEnabled() || std::find(open.begin(), open.end(), w) != open.end()) continue;
        w->setEnabled(false);
        covered_ << w;
    }
}

void Tgorbesil::uncover() {
    for (const QPointer<QWidget>& w : std::exchange(covered_, {}))
        if (w) w->setEnabled(true);
}

// One animation step: the four bounds are set one after the other, each taking effect at once.
void Tgorbesil::step(QWidget* w, int left, int top, int width, int height) {
    if (w == this) {
        QRect r = outerBounds();
        r.moveLeft(left);
        setOuterBounds(r);
        r.moveTop(top);
        setOuterBounds(r);
        r.setWidth(width);
        setOuterBounds(r);
        r.setHeight(height);
        setOuterBounds(r);
        if (animationStep) animationStep(this, outerBounds());
        return;
    }
    w->move(left, w->y());
    w->move(left, top);
    w->resize(width, w->height());
    w->resize(width, height);
    w->repaint();
    if (animationStep) animationStep(w, w->geometry());
}

QRect Tgorbesil::outerBounds() const {
    if (!isVisible()) return geometry();
    return frameGeometry();
}

// Outer bounds include the frame the window manager draws; without one (or before the window
// is first shown) they are the window's own geometry.
void Tgorbesil::setOuterBounds(const QRect& r) {
    const QRect frame = frameGeometry();
    const QRect inner = geometry();
    const int l = inner.left() - frame.left(), t = inner.top() - frame.top();
    const int rr = frame.right() - inner.right(), b = frame.bottom() - inner.bottom();
    setGeometry(r.left() + l, r.top() + t, std::max(1, r.width() - l - rr),
                std::max(1, r.height() - t - b));
}

// ---------------------------------------------------------------------------------------------
// Events

// Enter presses the focused push button, or else the default button when it can be seen.
bool Tgorbesil::pressEnter(QObject* receiver) {
    // In the folder list Enter opens the chosen folder.
    if (auto* dirs = control<QTreeView>("DirectoryListBox1"); receiver == dirs) {
        openDirectoryEntry(dirs->currentIndex());
        return true;
    }
    if (auto* b = qobject_cast<QPushButton*>(receiver); b && b->isVisible() && b->isEnabled()) {
        b->click();
        return true;
    }
    QPushButton* d = defaultButton_;
    if (d && d->isVisible() && d->isEnabled()) d->click();
    return true;
}

bool Tgorbesil::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress: {
            auto* w = qobject_cast<QWidget*>(watched);
            if (!w || w->window() != this) break;
            auto* key = static_cast<QKeyEvent*>(event);
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                !(key->modifiers() & ~Qt::KeypadModifier))
                return pressEnter(watched);
            break;
        }
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            auto* w = qobject_cast<QWidget*>(watched);
            const QString name = watched->objectName();
            if (mouse->button() == Qt::LeftButton && w && w->window() == this && w->isEnabled() &&
                w->rect().contains(mouse->position().toPoint()) &&
                (name == QLatin1String("Panel2") || name == QLatin1String("Label5"))) {
                bmReady();
                return true;
            }
            break;
        }
        case QEvent::MouseButtonDblClick:
            if (auto* w = qobject_cast<QWidget*>(watched);
                w && w->window() == this && w->isEnabled() &&
                w->objectName() == QLatin1String("Image1")) {
                AboutAutors();
                return true;
            }
            break;
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

// The design gives the outer bounds; the frame is known once the window exists.
void Tgorbesil::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!placed_) {
        placed_ = true;
        setOuterBounds(QRect(WindowLeft, WindowTop, WindowWidth, WindowHeight));
    }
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
    if (control("GroupBox2")->isVisible()) {
        KlFilWin();
        files_.bfOtmen();
    }
    if (control("GroupBox3")->isVisible()) btQuit();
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
