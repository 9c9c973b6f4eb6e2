#pragma once
// A length limit on what the user types into a line edit. QLineEdit::setMaxLength would also
// cut texts the program sets (a loaded value may be longer than the limit); this validator
// refuses only edits that make the text longer than the limit, and lets the program's own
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

    State validate(QString& input, int& pos) const override;

  private:
    int limit_;
    bool bypass_ = false;
    qsizetype shownLength_;  // length of the text the edit shows before the change
};

}  // namespace gbui
