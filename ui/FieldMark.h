#pragma once
// A field that holds a malformed number is framed in red until its text changes, so that the
// user sees which field the warning was about.

class QLineEdit;

namespace gbui {

void MarkMalformed(QLineEdit* field);
bool IsMarkedMalformed(const QLineEdit* field);

}  // namespace gbui
