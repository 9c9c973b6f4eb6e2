#pragma once
// The protocol on a page printer or in a PDF file: the same lines as the raw printer gets,
// typeset in Unicode in a monospaced face with Cyrillic letters. Used by the window (a printer
// chosen in the print dialog) and by zmtcalc --pdf.
//
// Every page holds as many whole lines as fit above its footer; a line is never split between
// pages. The footer says «Лист N из M», the block file's name (or «без имени») and the date and
// time of printing.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

class QIODevice;
class QPagedPaintDevice;

namespace gb {

// What the footer of every page names besides the page number.
struct ProtocolFooter {
    QString fileName;  // empty: the document has no file name
    QDateTime printedAt;
};

// The protocol lines (Windows-1251) as Unicode texts, without the printer's control
// sequences: a line that only switched the printer's pitch is left empty.
QStringList ProtocolTexts(const std::vector<std::string>& cp1251Lines);

// The footer's text of one page.
QString FooterText(const ProtocolFooter& footer, int page, int pages);

// How the lines fall on pages of a device: the lines each page takes, and the pages.
struct ProtocolPages {
    int linesPerPage = 0;
    int pages = 0;
};

// Typesets the lines onto the device, page after page. Returns the pages, or nothing with the
// reason in `error` when the device could not be painted on.
std::optional<ProtocolPages> TypesetProtocol(QPagedPaintDevice& device, const QStringList& lines,
                                             const ProtocolFooter& footer, QString& error);

// Writes the protocol as an A4 PDF document into a device open for writing.
std::optional<ProtocolPages> WriteProtocolPdf(QIODevice& out, const QStringList& lines,
                                              const ProtocolFooter& footer, QString& error);

}  // namespace gb
