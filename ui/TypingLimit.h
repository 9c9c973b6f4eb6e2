#pragma once
// A length limit on what the user types or pastes into a line edit. QLineEdit::setMaxLength
// would also cut texts the program sets (a loaded value may be longer than the limit); this
// validator holds back only what the user adds beyond the limit, and lets the program's own
// texts through while it sets them.

#include <QLineEdit>
#include <QString>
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

    // An edit that makes the text longer than the limit is refused whole: typing stops at the
    // limit, and a paste is never cut to what fits, which could leave a different number. A
    // text already over the limit may still be shortened.
    State validate(QString& input, int& pos) const override;

    // What the user is told when a paste does not fit (UTF-8).
    static QString refusalText(int limit);

  signals:
    // An edit of more than one character was refused; sent once the edit has been handled.
    void pasteRefused(int limit) const;

  private:
    int limit_;
    bool bypass_ = false;
    QString shown_;  // the text the edit shows before the change
};

}  // namespace gbui
