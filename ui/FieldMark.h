#pragma once
// A field that holds a malformed number is framed in red until its text changes, so that the
// user sees which field the warning was about.

class QLineEdit;
class QString;

namespace gbui {

void MarkMalformed(QLineEdit* field);
bool IsMarkedMalformed(const QLineEdit* field);

// A field whose value its input cannot physically take is framed in amber, with the reason as
// its tool tip, for as long as its text says so; the malformed red takes precedence while it
// lasts. An empty reason takes the frame off.
void MarkImplausible(QLineEdit* field, const QString& reason);
bool IsMarkedImplausible(const QLineEdit* field);

}  // namespace gbui
