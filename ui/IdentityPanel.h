#pragma once
// The panel «Позиция и наименование»: the block's identity (position, equipment, installation,
// main substance, remark), each in a field of its own. An edit goes into the document at once
// and marks it modified; the block file keeps it on the next save. A field takes only what a
// line of the block file holds. Escape and «Закрыть» close it.

#include <QFrame>
#include <vector>

#include "document/Document.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace gbui {

class IdentityPanel : public QFrame {
    Q_OBJECT

  public:
    IdentityPanel(gb::Document& doc, QWidget* parent = nullptr);

    // Shows the document's identity afresh.
    void open();

    // The field of value `index` of gb::IdentityFields.
    QLineEdit* field(int index) const { return fields_[std::size_t(index)]; }
    QPushButton* closeButton() const { return close_; }

  signals:
    void closeRequested();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    gb::Document& doc_;
    std::vector<QLineEdit*> fields_;
    QPushButton* close_;
};

}  // namespace gbui
