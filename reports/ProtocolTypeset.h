#pragma once
// The protocol on a page printer or in a PDF file: the same lines as the raw printer gets,
// typeset in Unicode in a monospaced face with Cyrillic letters, always at 9 points. Used by
// the window (a printer chosen in the print dialog) and by zmtcalc --pdf, on the same page
// layout.
//
// A line longer than the page is wide continues on the next printed line, indented; nothing is
// cut. A page break keeps a component's header with its rows, a page's parameters together
// and the results together, whenever they fit a page. The footer of every page says
// «Лист N из M», the block file's name (or «без имени») and the date and time of printing.

#include <QDateTime>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

#include "reports/ProtocolGroups.h"

class QIODevice;
class QPagedPaintDevice;

namespace gb {

// The page of every report (Page.h) for Qt's printers and PDF writers: A4 upright with its
// margins; the note and the register are set on it too.
QPageLayout ProtocolPageLayout();

// What the footer of every page names besides the page number.
struct ProtocolFooter {
    QString fileName;  // empty: the document has no file name
    QDateTime printedAt;
};

// The footer of a protocol printed now: every protocol is dated at the moment it is typeset.
ProtocolFooter FooterPrintedNow(const QString& fileName);

// The protocol lines (Windows-1251) as Unicode texts, without the printer's control
// sequences: a line that only switched the printer's pitch is left empty.
QStringList ProtocolTexts(const std::vector<std::string>& cp1251Lines);

// The footer's text of one page, as every report's (Page.h).
QString FooterText(const ProtocolFooter& footer, int page, int pages);

// How far a continued line is indented.
constexpr int ContinuationIndent = 8;

// A line as printed lines of at most `columns` characters: the first as long as it may be, the
// rest indented. A break falls after a blank or a filler ("_") where there is one in the second
// half of the printed line, otherwise at its end.
QStringList WrapLine(const QString& line, int columns);

// The printed lines of each page, for pages of `linesPerPage` lines of `columns` characters.
// Each protocol part (ProtocolGroups) and each wrapped line starts a new page rather than being
// broken, unless it is longer than a page.
std::vector<QStringList> PaginateProtocol(const QStringList& lines, int columns, int linesPerPage);

// The same for any lines, with the runs of lines to keep on one page given (in order).
std::vector<QStringList> PaginateLines(const QStringList& lines, const std::vector<LineRun>& groups,
                                       int columns, int linesPerPage);

// How the lines fell on the pages of a device.
struct ProtocolPages {
    int linesPerPage = 0;  // printed lines above the footer
    int columns = 0;       // characters a printed line holds
    int pages = 0;         // pages of the whole protocol
    int painted = 0;       // of them painted: those of the device's page ranges
};

// Typesets the lines onto the device: the pages of its page ranges, or all of them when it has
// none. Returns the pages, or nothing with the reason in `error` when the device could not be
// painted on or the ranges hold no page of the protocol.
std::optional<ProtocolPages> TypesetProtocol(QPagedPaintDevice& device, const QStringList& lines,
                                             const ProtocolFooter& footer, QString& error);

// The same for any lines, kept together in the runs given, in the protocol's face and footer.
std::optional<ProtocolPages> TypesetLines(QPagedPaintDevice& device, const QStringList& lines,
                                          const std::vector<LineRun>& groups,
                                          const ProtocolFooter& footer, QString& error);

// Writes the protocol as a PDF file in the protocol's page layout into a device open for
// writing.
std::optional<ProtocolPages> WriteProtocolPdf(QIODevice& out, const QStringList& lines,
                                              const ProtocolFooter& footer, QString& error);

}  // namespace gb
