/*
 * Builds a form with one line edit per entry of gb::IdentityFields. Each edit's validator accepts
 * only text that survives Windows-1251 and fits the field. Each user edit is written straight into
 * the document through SetIdentityValue. open refills every field from the document's identity,
 * with its signals blocked.
 */
#include "ui/IdentityPanel.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QValidator>

#include "document/IdentityEdit.h"
#include "messages/Messages.h"
#include "model/IdentityFields.h"
#include "ui/PanelFrame.h"
#include "ui/WidgetFields.h"

namespace gbui {

namespace {

constexpr int PanelWidth = 560, PanelHeight = 300;

// Lets through only a text the block file holds as it is: every character in Windows-1251 and
// in the file's code page, no line end, within the line's length. A paste that does not fit is
// refused whole rather than changed.
class IdentityTyping : public QValidator {
  public:
    IdentityTyping(const gb::IdentityField& field, QObject* parent)
        : QValidator(parent), field_(field) {}

    State validate(QString& input, int&) const override {
        const std::string bytes = ToCp1251(input);
        // A round trip through Windows-1251 that changes the text means some character has no byte
        // there.
        if (FromCp1251(bytes) != input) return Invalid;  // a character Windows-1251 lacks
        // Returning Invalid rather than Intermediate makes the line edit reject the whole change,
        // so the field keeps its last text.
        return gb::IdentityTextFits(field_, bytes) ? Acceptable : Invalid;
    }

  private:
    // A reference into gb::IdentityFields, which must outlive the validator.
    const gb::IdentityField& field_;
};

}  // namespace

IdentityPanel::IdentityPanel(gb::Document& doc, QWidget* parent) : QFrame(parent), doc_(doc) {
    auto* layout = SetUpPanel(*this, "IdentityPanel", FromCp1251(gb::IdentityTitle()),
                              {PanelWidth, PanelHeight});
    auto* form = new QFormLayout;
    for (int i = 0; i < gb::IdentityFieldCount; ++i) {
        const gb::IdentityField& f = gb::IdentityFields[std::size_t(i)];
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(f.key));
        // The validator is parented to its edit and is deleted with it.
        edit->setValidator(new IdentityTyping(f, edit));
        form->addRow(Text(f.captionUtf8), edit);
        fields_.push_back(edit);
        // textEdited fires only on user edits, not on open's setText, so loading never writes back
        // into the document; i is captured by value to name the field.
        connect(edit, &QLineEdit::textEdited, this,
                [this, i](const QString& text) { gb::SetIdentityValue(doc_, i, ToCp1251(text)); });
    }
    layout->addLayout(form);
    auto* hint = new QLabel(FromCp1251(gb::IdentityHint()), this);
    hint->setWordWrap(true);
    layout->addWidget(hint, 1, Qt::AlignTop);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    close_ = new QPushButton(Text(CloseCaption), this);
    row->addWidget(close_);
    layout->addLayout(row);
    connect(close_, &QPushButton::clicked, this, &IdentityPanel::closeRequested);
    // Focusing the panel focuses its first field.
    setFocusProxy(fields_.front());
}

void IdentityPanel::open() {
    const gb::BlockIdentity& id = doc_.model().Identity;
    for (int i = 0; i < gb::IdentityFieldCount; ++i) {
        QLineEdit* edit = fields_[std::size_t(i)];
        const QSignalBlocker quiet(edit);
        // Reads the field's member of BlockIdentity through the entry's member pointer.
        edit->setText(FromCp1251(id.*gb::IdentityFields[std::size_t(i)].member));
    }
}

void IdentityPanel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        emit closeRequested();
        return;
    }
    QFrame::keyPressEvent(event);
}

}  // namespace gbui
