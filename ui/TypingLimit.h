#pragma once
// A length limit on what the user types or pastes into a line edit. QLineEdit::setMaxLength
// would also cut texts the program sets (a loaded value may be longer than the limit); this
// validator holds back only what the user adds beyond the limit, and lets the program's own
// texts through while it sets them.

#include <QLineEdit>
#include <QValidator>

namespace gbui {

class TypingLimit : public QValidator {
    Q_OBJECT

  public:
    // limit 0: no limit.
    TypingLimit(int limit, QLineEdit* edit);

    int limit() const { return limit_; }
    void setLimit(int limit) { limit_ = limit; }
    // While set, every text is accepted (the program is setting it).
    void setBypass(bool bypass) { bypass_ = bypass; }

    // An edit that makes the text longer than the limit keeps as many of the characters it
    // inserts, from their start, as fit (a paste is cut as typing would stop); an edit that
    // keeps none of them is refused. A text already over the limit may still be shortened.
    State validate(QString& input, int& pos) const override;

  private:
    int limit_;
    bool bypass_ = false;
    QString shown_;  // the text the edit shows before the change
};

}  // namespace gbui
