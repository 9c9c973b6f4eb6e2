#pragma once
// The PDF writer of the reports: a ReportModel typeset (Liberation Serif for the text,
// Liberation Sans for the title and headings, tables with ruled cells, on every report's page
// with its footer «Лист N из M», the file's name and the date), and the margins report drawn
// shape by shape. Its ODT counterpart is OdtWriter.h, so that both formats say the same.

#include <QString>
#include <optional>

#include "reports/ReportModel.h"

class QIODevice;

namespace gb {

struct MarginsReport;

// Writes the report into a device open for writing; the pages written, or nothing with the
// reason in `error`.
std::optional<int> WriteReportPdf(QIODevice& out, const ReportModel& doc, QString& error);
std::optional<int> WriteMarginsPdf(QIODevice& out, const MarginsReport& report, QString& error);

}  // namespace gb
