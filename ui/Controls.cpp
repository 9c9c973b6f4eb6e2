/*
 * Turns the window's design records into Qt widgets and finds them again by name. MakeControl
 * builds one widget per record, names it with the record's name and then applies geometry, font,
 * cursor, visibility and look. The two field kinds are an exception: they build a label and an
 * edit for each entry of the parameter tables instead. FindControls runs after the window has been
 * built from its design and fetches every role's widget by object name. A widget that is missing,
 * or is of the wrong type, stops the program with qFatal.
 */
#include "ui/Controls.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeView>

#include "model/ParamTable.h"
#include "ui/FileWindow.h"
#include "ui/TableList.h"
#include "ui/TypingLimit.h"

namespace gbui {

namespace {

// A panel that shows the keyboard focus with a frame in the highlight colour, since a label
// draws none of its own.
class Panel : public QLabel {
  public:
    using QLabel::QLabel;

  protected:
    // The focus frame is drawn over the label's normal painting. Its 2 px pen is inset by 1 px and
    // the rectangle is shrunk by one more pixel, so the frame stays inside the widget.
    void paintEvent(QPaintEvent* event) override {
        QLabel::paintEvent(event);
        if (!hasFocus()) return;
        QPainter p(this);
        p.setPen(QPen(palette().color(QPalette::Highlight), FocusFrameWidth));
        p.setBrush(Qt::NoBrush);
        const int inset = FocusFrameWidth / 2;
        p.drawRect(rect().adjusted(inset, inset, -inset - 1, -inset - 1));
    }

  private:
    static constexpr int FocusFrameWidth = 2;
};

// Arrow and Inherit both give the plain arrow. MakeControl asks for a shape only when the cursor
// is not Inherit.
Qt::CursorShape cursorShape(Cursor c) {
    switch (c) {
        case Cursor::Arrow:
        case Cursor::Inherit:
            break;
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
    }
    return Qt::ArrowCursor;
}

// A fontPx of 0 keeps the base font's size. The weight is always taken from d.bold, so any record
// that changes the font also decides whether it is bold.
QFont designFont(const QFont& base, const ControlDesign& d) {
    QFont f = base;
    if (d.family == Family::CourierNew) f.setFamily("Courier New");
    if (d.fontPx) f.setPixelSize(d.fontPx);
    f.setBold(d.bold);
    return f;
}

QLineEdit* fieldEdit(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    // Every field edit gets its own TypingLimit validator, owned by the edit.
    e->setValidator(new TypingLimit(0, e));
    return e;
}

QLabel* fieldLabel(QWidget* parent, const char* name, const char* captionUtf8) {
    auto* l = new QLabel(QString::fromUtf8(captionUtf8), parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    return l;
}

// page must be a valid index into GeneralFieldBox. Only the parameters whose page equals it are
// built, each label widened by FitLabel when its caption needs more room.
void makeParamFields(int page, QWidget* parent) {
    const FieldBox box = GeneralFieldBox[page];
    for (const gb::GeneralParamInfo& p : gb::GeneralParams) {
        if (p.page != page) continue;
        QLabel* l = fieldLabel(parent, p.label, p.captionUtf8);
        l->setGeometry(p.labelLeft, p.labelTop, p.labelWidth, box.labelHeight);
        FitLabel(l);
        fieldEdit(parent, p.field)->setGeometry(p.fieldLeft, p.fieldTop, box.width, box.height);
    }
}

void makeComponentFields(QWidget* parent) {
    for (const gb::ComponentParamInfo& p : gb::UzelParams) {
        QLabel* l = fieldLabel(parent, p.label, p.captionUtf8);
        l->setGeometry(p.labelLeft, p.labelTop, p.labelWidth, ComponentFieldBox.labelHeight);
        FitLabel(l);
        QLineEdit* e = fieldEdit(parent, p.field);
        e->setGeometry(ComponentFieldLeft, p.fieldTop, ComponentFieldBox.width,
                       ComponentFieldBox.height);
        // The first fields overlap by design; text at the top keeps each one readable.
        e->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
}

// Returns null only for the two field kinds, which MakeControl handles before it gets here.
QWidget* makeWidget(const ControlDesign& d, const QString& caption, QWidget* parent) {
    switch (d.kind) {
        case Kind::Picture: {
            auto* l = new QLabel(parent);
            l->setPixmap(QPixmap(":/gorbesil/image1.png"));
            return l;
        }
        case Kind::Panel: {
            auto* p = new Panel(caption, parent);
            p->setFrameStyle(QFrame::Panel | QFrame::Raised);
            p->setAlignment(Qt::AlignCenter);
            p->setAutoFillBackground(true);
            return p;
        }
        case Kind::Label:
        case Kind::StaticText: {
            auto* l = new QLabel(caption, parent);
            l->setTextFormat(Qt::PlainText);
            l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            return l;
        }
        case Kind::Button:
            return new QPushButton(caption, parent);
        case Kind::Notebook: {
            auto* notebook = new QTabWidget(parent);
            QFont tabs("MS Sans Serif");
            tabs.setPixelSize(11);
            notebook->tabBar()->setFont(tabs);
            return notebook;
        }
        case Kind::Page: {
            // The page is created without a parent; addTab reparents it. The parent must really be
            // a QTabWidget, since the cast is not checked.
            auto* page = new QWidget;
            static_cast<QTabWidget*>(parent)->addTab(page, caption);
            return page;
        }
        case Kind::GroupBox: {
            auto* g = new QGroupBox(caption, parent);
            g->setAutoFillBackground(true);
            return g;
        }
        case Kind::FileWindow:
            return new FileWindow(caption, parent);
        case Kind::Edit: {
            auto* e = new QLineEdit(caption, parent);
            e->setValidator(new TypingLimit(0, e));
            return e;
        }
        case Kind::DriveBox:
            return new QComboBox(parent);
        case Kind::DirList:
            return new QTreeView(parent);
        case Kind::FileList:
            return new QListView(parent);
        case Kind::ListBox: {
            auto* list = new QListWidget(parent);
            PrepareTableList(list);
            return list;
        }
        case Kind::ProgressBar: {
            auto* bar = new QProgressBar(parent);
            bar->setRange(0, 100);
            bar->setValue(0);
            return bar;
        }
        case Kind::GeneralFields:
        case Kind::ComponentFields:
            break;
    }
    return nullptr;
}

void applyLook(QWidget* w, Look look) {
    switch (look) {
        case Look::Plain:
            break;
        case Look::TabFocus:
            w->setFocusPolicy(Qt::TabFocus);
            break;
        case Look::GreyTextPainted: {
            QPalette pal = w->palette();
            // Paints the window background in the palette's disabled text colour.
            pal.setColor(QPalette::Window, pal.color(QPalette::Disabled, QPalette::Text));
            w->setPalette(pal);
            break;
        }
    }
}

template <class T>
void find(T*& control, const QWidget& window, Role role) {
    const char* name = DesignName(role);
    control = window.findChild<T*>(QString::fromUtf8(name));
    if (!control) qFatal("the window's design has no control %s of its kind", name);
}

}  // namespace

// Only widens the label to its size hint, never narrows it; the height is left as it is.
void FitLabel(QLabel* l) {
    const QSize hint = l->sizeHint();
    if (hint.width() > l->width()) l->resize(hint.width(), l->height());
}

QWidget* MakeControl(const ControlDesign& d, QWidget* parent) {
    if (d.kind == Kind::GeneralFields) {
        // For the general fields the record's left value carries the page number, not a
        // coordinate.
        makeParamFields(d.left, parent);
        return nullptr;
    }
    if (d.kind == Kind::ComponentFields) {
        makeComponentFields(parent);
        return nullptr;
    }
    const QString caption = d.captionUtf8 ? QString::fromUtf8(d.captionUtf8) : QString();
    // A page's tab caption is the record's name, not its caption.
    QWidget* w = makeWidget(d, d.kind == Kind::Page ? QString::fromUtf8(d.name) : caption, parent);
    w->setObjectName(QString::fromUtf8(d.name));
    if (d.kind == Kind::Page) return w;  // the notebook places its pages
    w->setGeometry(d.left, d.top, d.width, d.height);
    if (d.fontPx || d.family != Family::Inherit) w->setFont(designFont(w->font(), d));
    if (d.cursor != Cursor::Inherit) w->setCursor(cursorShape(d.cursor));
    if (!d.visible) w->setHidden(true);
    applyLook(w, d.look);
    // Fitting comes after the design font is set, so the size hint is measured with the font the
    // label will show.
    if (d.kind == Kind::Label) FitLabel(static_cast<QLabel*>(w));
    return w;
}

Controls FindControls(const QWidget& window) {
    Controls c{};
    find(c.picture, window, Role::Picture);
    find(c.infoPanel, window, Role::InfoPanel);
    find(c.info, window, Role::Info);
    find(c.done, window, Role::Done);
    find(c.help, window, Role::Help);
    find(c.quit, window, Role::Quit);
    find(c.notebook, window, Role::Notebook);
    find(c.previous, window, Role::Previous);
    find(c.next, window, Role::Next);
    find(c.remove, window, Role::Remove);
    find(c.componentHelp, window, Role::ComponentHelp);
    // The file buttons' roles come from FileButtonRoles: entry 0 is save, 1 is load and 2 is
    // save-as.
    find(c.save, window, FileButtonRoles[0]);
    find(c.load, window, FileButtonRoles[1]);
    find(c.saveAs, window, FileButtonRoles[2]);
    find(c.newDocument, window, Role::NewDocument);
    find(c.tables, window, Role::Tables);
    find(c.protocol, window, Role::Protocol);
    find(c.fileWindow, window, Role::FileWindow);
    find(c.folderCaption, window, Role::FolderCaption);
    find(c.drives, window, Role::Drives);
    find(c.dirList, window, Role::DirList);
    find(c.fileList, window, Role::FileList);
    find(c.accept, window, Role::Accept);
    find(c.cancel, window, Role::Cancel);
    find(c.maskEdit, window, Role::MaskEdit);
    find(c.nameEdit, window, Role::NameEdit);
    find(c.extEdit, window, Role::ExtEdit);
    find(c.banner, window, Role::Banner);
    find(c.progress, window, Role::Progress);
    find(c.table, window, Role::Table);
    find(c.tableList, window, Role::TableList);
    find(c.tableQuit, window, Role::TableQuit);
    find(c.quitPanel, window, Role::QuitPanel);
    find(c.quitSave, window, Role::QuitSave);
    find(c.quitWithoutSaving, window, Role::QuitWithoutSaving);
    find(c.quitCancel, window, Role::QuitCancel);
    return c;
}

}  // namespace gbui
