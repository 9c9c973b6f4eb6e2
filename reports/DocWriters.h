#pragma once
// The writers of a DocModel: PDF pages set as a document (Liberation Serif for the text,
// Liberation Sans for the title and headings, tables with ruled cells, on A4 with the
// protocol's margins and the footer «Лист N из M» with the file's name and the date), and an
// ODT file (OpenDocument text, OdtFile.h) that word processors open, edit and print alike.

#include <QString>
#include <optional>

#include "reports/DocModel.h"

class QIODevice;

namespace gb {

// Writes the document into a device open for writing; the pages written, or nothing with the
// reason in `error`.
std::optional<int> WriteDocPdf(QIODevice& out, const DocModel& doc, QString& error);
bool WriteDocOdt(QIODevice& out, const DocModel& doc, QString& error);

}  // namespace gb
