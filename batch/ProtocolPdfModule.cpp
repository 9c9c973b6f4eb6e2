// The loadable PDF writer of zmtcalc (see ProtocolPdfModule.h).

#include "batch/ProtocolPdfModule.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <iostream>
#include <memory>

#include "document/MarginsDocument.h"
#include "document/MarginsTable.h"
#include "messages/Messages.h"
#include "reports/DocWriters.h"
#include "reports/ProtocolTypeset.h"

namespace {

// Fonts need a platform; the one that draws nowhere works on a machine without a display
// whatever QT_QPA_PLATFORM says, since a -platform argument wins over it.
std::unique_ptr<QGuiApplication> headlessApplication() {
    // Qt's own notes about the session (no runtime folder and the like) are not the user's
    // business; the standard error carries the program's messages only.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        // Only fatal messages reach standard error; every other Qt message is dropped.
        if (type == QtFatalMsg) std::cerr << text.toStdString() << "\n";
    });
    // argc and argv are static because QGuiApplication keeps references to them for as long as it
    // lives. argc counts the three strings that come before the terminating null.
    static int argc = 3;
    static char name[] = "zmtcalc";
    static char option[] = "-platform";
    static char platform[] = "offscreen";
    static char* argv[] = {name, option, platform, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace

// Renders the protocol lines into memory while the headless application is alive. On failure pdf
// is left untouched and error receives the writer's reason through toStdString.
extern "C" Q_DECL_EXPORT int gbWriteProtocolPdf(const std::vector<std::string>& lines,
                                                const std::string& blockName, std::string& pdf,
                                                std::string& error) {
    // Checked against the entry point's declared type, so the two cannot drift apart.
    [[maybe_unused]] constexpr gb::batch::WriteProtocolPdfEntry checked = &gbWriteProtocolPdf;

    // app is declared first, so it is destroyed last, after the buffer and the text drawn into it.
    const auto app = headlessApplication();
    const gb::ProtocolFooter footer = gb::FooterPrintedNow(QString::fromStdString(blockName));
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QString why;
    if (!gb::WriteProtocolPdf(out, gb::ProtocolTexts(lines), footer, why)) {
        error = why.toStdString();
        return 1;
    }
    pdf = out.data().toStdString();
    return 0;
}

// A format of "odt" selects the ODT writer. Any other string goes to the PDF writer, whose
// optional result counts as success when it holds a value.
extern "C" Q_DECL_EXPORT int gbWriteDocument(const gb::DocModel& doc, const std::string& format,
                                             std::string& bytes, std::string& error) {
    [[maybe_unused]] constexpr gb::batch::WriteDocumentEntry checked = &gbWriteDocument;

    const auto app = headlessApplication();
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QString why;
    const bool written = format == "odt" ? gb::WriteDocOdt(out, doc, why)
                                         : gb::WriteDocPdf(out, doc, why).has_value();
    if (!written) {
        error = why.toStdString();
        return 1;
    }
    bytes = out.data().toStdString();
    return 0;
}

namespace {

// The hex string is handed to QColor as it is, for example "#c0c0c0".
QColor colour(const std::string& hex) {
    return QColor(QString::fromStdString(hex));
}

// Draws the document's shapes and texts, given in millimetres, at the writer's resolution.
bool drawMargins(QPdfWriter& pdf, const gb::MarginsDocument& d, QString& error) {
    QPainter p;
    if (!p.begin(&pdf)) {
        error = QString::fromStdString(gb::PdfNotOpenedForDrawingUtf8());
        return false;
    }
    // This is pixels per millimetre. At the 300 dpi that gbWriteMarginsPdf sets, 300 / 25.4 ≈
    // 11.81, and through this scale every shape below is drawn in millimetres.
    const double mm = pdf.resolution() / 25.4;
    p.scale(mm, mm);
    p.setRenderHint(QPainter::Antialiasing);
    bool first = true;
    for (const gb::DocPage& page : d.pages) {
        // A new page is started only between pages, never before the first. If starting one fails,
        // the painter is ended before returning.
        if (!first && !pdf.newPage()) {
            error = QString::fromStdString(gb::NextSheetNotStartedUtf8());
            p.end();
            return false;
        }
        first = false;
        // The pen is reset on every page because the line loop leaves the last line's pen set;
        // with no pen, the polygons get no outline.
        p.setPen(Qt::NoPen);
        for (const gb::DocRect& r : page.rects)
            p.fillRect(QRectF(r.box.x, r.box.y, r.box.w, r.box.h), colour(r.colour));
        for (const gb::DocPolygon& g : page.polygons) {
            QPolygonF shape;
            for (const gb::ChartPoint& q : g.points) shape << QPointF(q.x, q.y);
            // The polygon's colour is set as the brush, so drawPolygon fills the shape with it.
            p.setBrush(colour(g.colour));
            p.drawPolygon(shape);
        }
        for (const gb::DocLine& l : page.lines) {
            p.setPen(QPen(colour(l.colour), l.width));
            p.drawLine(QPointF(l.x0, l.y0), QPointF(l.x1, l.y1));
        }
        for (const gb::DocText& t : page.texts) {
            // Fonts are sized in device pixels, so the text is drawn unscaled.
            QFont font(QStringLiteral("Liberation Sans"));
            // Example: a size of 3.5 mm at about 11.81 pixels per millimetre gives 3.5 × 11.81 +
            // 0.5 ≈ 41.8, so the font is 41 pixels. max keeps a very small size at 1 pixel or
            // more.
            font.setPixelSize(std::max(1, int(t.size * mm + 0.5)));
            font.setBold(t.bold);
            const QString text = QString::fromStdString(t.text);
            const QFontMetricsF metrics(font, &pdf);
            double x = t.x * mm;
            // Right alignment moves the start left by the text's full advance, and centre
            // alignment moves it left by half.
            if (t.align == gb::DocText::Align::Right) x -= metrics.horizontalAdvance(text);
            if (t.align == gb::DocText::Align::Centre) x -= metrics.horizontalAdvance(text) / 2;
            // save, resetTransform and restore drop the millimetre scale for this text only. That
            // is why x and y are converted to pixels by hand above, and why the scale is back in
            // force for the shapes of the next page.
            p.save();
            p.resetTransform();
            p.setFont(font);
            p.setPen(colour(t.colour));
            p.drawText(QPointF(x, t.y * mm), text);
            p.restore();
        }
    }
    // end finishes the PDF, and a failure there is reported as a PDF that was not finished.
    if (!p.end()) {
        error = QString::fromStdString(gb::PdfNotFinishedUtf8());
        return false;
    }
    return true;
}

}  // namespace

// Sets up a writer into an in-memory buffer at 300 dpi, A4 portrait with zero margins, so that
// drawing coordinates start at the sheet's corner. The layout is fixed before drawMargins begins
// painting. On failure pdf is left untouched.
extern "C" Q_DECL_EXPORT int gbWriteMarginsPdf(const gb::MarginsDocument& document,
                                               std::string& pdf, std::string& error) {
    [[maybe_unused]] constexpr gb::batch::WriteMarginsPdfEntry checked = &gbWriteMarginsPdf;

    // The application is created before the writer and the fonts that need it, and is destroyed
    // after them.
    const auto app = headlessApplication();
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QPdfWriter writer(&out);
    writer.setCreator(QStringLiteral("gorbesil"));
    writer.setTitle(QString::fromUtf8(gb::MarginsTitle));
    writer.setResolution(300);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    QString why;
    if (!drawMargins(writer, document, why)) {
        error = why.toStdString();
        return 1;
    }
    // The buffer holds the whole PDF once drawMargins has ended the painter.
    pdf = out.data().toStdString();
    return 0;
}
