#pragma once
// The writers of a DocModel: PDF pages in the protocol's style (A4, the protocol's margins, its
// monospaced Liberation face, the footer «Лист N из M» with the file's name and the date), and
// an ODT file (OpenDocument text) that word processors open and edit.

#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

#include "reports/DocModel.h"
#include "reports/ProtocolGroups.h"

class QIODevice;

namespace gb {

// The document as lines of monospaced text, with the runs to keep on one page: a paragraph's
// lines, a table's header with its first row.
struct DocLines {
    QStringList lines;
    std::vector<LineRun> groups;
};
DocLines DocumentLines(const DocModel& doc);

// Writes the document into a device open for writing; the pages written, or nothing with the
// reason in `error`.
std::optional<int> WriteDocPdf(QIODevice& out, const DocModel& doc, QString& error);
bool WriteDocOdt(QIODevice& out, const DocModel& doc, QString& error);

}  // namespace gb
