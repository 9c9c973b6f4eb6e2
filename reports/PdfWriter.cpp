#include "reports/PdfWriter.h"

#include <QAbstractTextDocumentLayout>
#include <QDateTime>
#include <QFont>
#include <QIODevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <algorithm>
#include <cmath>

#include "document/MarginsTable.h"
#include "messages/Messages.h"
#include "reports/MarginsReport.h"
#include "reports/ProtocolTypeset.h"

namespace gb {

namespace {

QString q(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// The note's own typography, apart from the protocol's monospaced lines.
struct Faces {
    QFont body, title, heading, table, tableHeader, footer;
};

QFont face(const char* family, qreal points, bool bold = false) {
    QFont f(QString::fromLatin1(family));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

Faces reportFaces() {
    return {face("Liberation Serif", 11),        face("Liberation Sans", 15, true),
            face("Liberation Sans", 12.5, true), face("Liberation Serif", 10),
            face("Liberation Serif", 10, true),  face("Liberation Sans", 8.5)};
}

// Where each block of the model stands in the text: the position of its first and last
// character, and its table when it is one.
struct Placed {
    int first = 0, last = 0;
    QTextTable* table = nullptr;
};

std::vector<Placed> build(QTextDocument& text, const ReportModel& doc, const Faces& f,
                          qreal lineGap) {
    QTextCursor cursor(&text);
    QTextCharFormat body;
    body.setFont(f.body);
    QTextBlockFormat title;
    title.setAlignment(Qt::AlignHCenter);
    title.setBottomMargin(lineGap * 2);
    QTextCharFormat titleChars;
    titleChars.setFont(f.title);
    cursor.setBlockFormat(title);
    cursor.insertText(q(doc.title), titleChars);

    std::vector<Placed> placed;
    for (const ReportBlock& b : doc.blocks) {
        Placed p;
        switch (b.kind) {
            case ReportBlock::Kind::Heading: {
                QTextBlockFormat h;
                h.setTopMargin(lineGap * 2);
                h.setBottomMargin(lineGap);
                QTextCharFormat chars;
                chars.setFont(f.heading);
                cursor.insertBlock(h, chars);
                p.first = cursor.position();
                cursor.insertText(q(b.texts.front()), chars);
                break;
            }
            case ReportBlock::Kind::Paragraph: {
                // One block of lines, kept on one page (keepTogether): a quantity's title,
                // formulas and value.
                QTextBlockFormat para;
                para.setTopMargin(lineGap * 0.6);
                para.setBottomMargin(lineGap * 0.6);
                cursor.insertBlock(para, body);
                p.first = cursor.position();
                for (std::size_t i = 0; i < b.texts.size(); ++i) {
                    if (i) cursor.insertText(QString(QChar::LineSeparator), body);
                    cursor.insertText(q(b.texts[i]), body);
                }
                break;
            }
            case ReportBlock::Kind::Table: {
                const ReportTable& t = b.table;
                QTextBlockFormat before;
                before.setTopMargin(lineGap * 0.3);
                cursor.insertBlock(before, body);
                p.first = cursor.position();
                QTextTableFormat tf;
                tf.setHeaderRowCount(1);
                tf.setCellPadding(lineGap * 0.2);
                tf.setCellSpacing(0);
                tf.setBorder(0.5 * lineGap / 6);
                tf.setBorderCollapse(true);
                tf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
                tf.setWidth(QTextLength(QTextLength::PercentageLength, 100));
                QTextTable* table =
                    cursor.insertTable(int(t.rows.size()) + 1, int(t.header.size()), tf);
                QTextCharFormat header, cell;
                header.setFont(f.tableHeader);
                cell.setFont(f.table);
                // Cells take no margin of the paragraph before the table.
                const QTextBlockFormat left;
                QTextBlockFormat right;
                right.setAlignment(Qt::AlignRight);
                for (int c = 0; c < int(t.header.size()); ++c) {
                    QTextCursor at = table->cellAt(0, c).firstCursorPosition();
                    at.setBlockFormat(left);
                    at.insertText(q(t.header[std::size_t(c)]), header);
                }
                for (int r = 0; r < int(t.rows.size()); ++r) {
                    const auto& row = t.rows[std::size_t(r)];
                    for (int c = 0; c < int(std::min(row.size(), t.header.size())); ++c) {
                        QTextCursor at = table->cellAt(r + 1, c).firstCursorPosition();
                        at.setBlockFormat(std::size_t(c) < t.rightAligned.size() &&
                                                  t.rightAligned[std::size_t(c)]
                                              ? right
                                              : left);
                        at.insertText(q(row[std::size_t(c)]), cell);
                    }
                }
                p.table = table;
                cursor.movePosition(QTextCursor::End);
                break;
            }
        }
        p.last = std::max(p.first, cursor.position() - 1);
        placed.push_back(p);
    }
    return placed;
}

// A paragraph stays on one page, a heading with what follows it, and a run of blocks marked to
// stay with the next (the result, the remarks and the signatures) goes to the next page whole
// when it would be split and fits one: no page begins with what a heading announced, and none
// holds only a short closing section. Tables run on over pages, their heading row repeated.
//
// The pages are worked out once, from the text laid out on one endless page: a page break is
// set before each run that would be split, and the text is then laid out on its pages once.
void keepTogether(QTextDocument& text, const ReportModel& doc, const std::vector<Placed>& placed,
                  qreal pageHeight) {
    QAbstractTextDocumentLayout* layout = text.documentLayout();
    const auto blockRect = [&](const QTextBlock& b) { return layout->blockBoundingRect(b); };
    const auto cellTop = [&](const Placed& p, int row) {
        return blockRect(p.table->cellAt(row, 0).firstCursorPosition().block()).top();
    };
    struct Extent {
        qreal top = 0, bottom = 0;
        std::vector<qreal> rowTops;  // a table's rows, and its bottom last
    };
    std::vector<Extent> extents;
    const qreal pad = 0;
    for (const Placed& p : placed) {
        Extent e;
        if (p.table) {
            for (int r = 0; r < p.table->rows(); ++r) e.rowTops.push_back(cellTop(p, r) - pad);
            e.top = e.rowTops.front();
            e.bottom = layout->frameBoundingRect(p.table).bottom();
            e.rowTops.push_back(e.bottom);
        } else {
            e.top = blockRect(text.findBlock(p.first)).top();
            e.bottom = blockRect(text.findBlock(p.last)).bottom();
        }
        extents.push_back(std::move(e));
    }
    const auto chained = [&](std::size_t i) {
        return doc.blocks[i].keepWithNext || doc.blocks[i].kind == ReportBlock::Kind::Heading;
    };
    // A table counts with its first rows: a heading need not take the whole table along.
    const auto mustFit = [&](std::size_t i, std::size_t end) {
        const Extent& last = extents[end];
        const qreal bottom = last.rowTops.empty()
                                 ? last.bottom
                                 : last.rowTops[std::min<std::size_t>(3, last.rowTops.size() - 1)];
        return bottom - extents[i].top;
    };
    // Where the text stands on its page, as the pages are filled one block after another.
    qreal y = extents.empty() ? 0 : extents.front().top;
    qreal previousBottom = y;
    const qreal room = pageHeight * 0.995;  // what rounding may take from a page
    for (std::size_t i = 0; i < extents.size(); ++i) {
        const Extent& e = extents[i];
        y += e.top - previousBottom;
        std::size_t end = i;
        while (end + 1 < extents.size() && chained(end)) ++end;
        const bool startsRun = i == 0 || !chained(i - 1);
        const qreal need = mustFit(i, end);
        if (startsRun && y + need > room && need <= room && y > 0) {
            QTextCursor c(text.findBlock(placed[i].first));
            QTextBlockFormat f = c.blockFormat();
            f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            c.setBlockFormat(f);
            y = 0;
        }
        if (e.rowTops.empty()) {
            y += e.bottom - e.top;
            while (y > room) y -= pageHeight;
        } else {
            const qreal header = e.rowTops[1] - e.rowTops[0];
            for (std::size_t r = 0; r + 1 < e.rowTops.size(); ++r) {
                const qreal h = e.rowTops[r + 1] - e.rowTops[r];
                if (y + h > room) y = r ? header : 0;
                y += h;
            }
        }
        previousBottom = e.bottom;
    }
}

// Sets a page break before each paragraph or heading run that the pages split though it fits
// one page; whether any was set.
bool breakSplitBlocks(QTextDocument& text, const ReportModel& doc,
                      const std::vector<Placed>& placed, qreal pageHeight) {
    QAbstractTextDocumentLayout* layout = text.documentLayout();
    const auto pageOf = [&](qreal y) { return int(std::floor(y / pageHeight)); };
    std::vector<int> starts;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const ReportBlock& b = doc.blocks[i];
        if (b.kind == ReportBlock::Kind::Table) continue;
        const QRectF first = layout->blockBoundingRect(text.findBlock(placed[i].first));
        QRectF last = layout->blockBoundingRect(text.findBlock(placed[i].last));
        // A heading with the first line of what follows it.
        if (b.kind == ReportBlock::Kind::Heading && i + 1 < placed.size()) {
            const Placed& next = placed[i + 1];
            const QTextBlock after = next.table
                                         ? next.table->cellAt(0, 0).firstCursorPosition().block()
                                         : text.findBlock(next.first);
            const QRectF a = layout->blockBoundingRect(after);
            const QTextLayout* l = after.layout();
            last = l && l->lineCount() ? QRectF(a.topLeft() + l->lineAt(0).rect().topLeft(),
                                                l->lineAt(0).rect().size())
                                       : a;
        }
        const QTextLayout* l = text.findBlock(placed[i].first).layout();
        const qreal top = l && l->lineCount() ? first.top() + l->lineAt(0).y() : first.top();
        if (pageOf(top) != pageOf(last.bottom() - 0.5) && last.bottom() - top < pageHeight * 0.9)
            starts.push_back(placed[i].first);
    }
    for (const int at : starts) {
        QTextCursor c(text.findBlock(at));
        QTextBlockFormat f = c.blockFormat();
        f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        c.setBlockFormat(f);
    }
    return !starts.empty();
}

}  // namespace

std::optional<int> WriteReportPdf(QIODevice& out, const ReportModel& doc, QString& error) {
    if (!out.isWritable()) {
        error = QString::fromStdString(NotOpenForWritingUtf8());
        return std::nullopt;
    }
    QPdfWriter pdf(&out);
    pdf.setCreator(QStringLiteral("gorbesil"));
    pdf.setTitle(q(doc.title));
    pdf.setResolution(300);
    QPageLayout layout = ProtocolPageLayout();
    if (doc.landscape) layout.setOrientation(QPageLayout::Landscape);
    pdf.setPageLayout(layout);
    QPainter painter;
    if (!painter.begin(&pdf)) {
        error = QString::fromStdString(PdfNotOpenedForDrawingUtf8());
        return std::nullopt;
    }
    const Faces faces = reportFaces();
    const QRect paint = pdf.pageLayout().paintRectPixels(pdf.resolution());
    const QFontMetricsF footerMetrics(faces.footer, &pdf);
    const qreal footerHeight = footerMetrics.height() * 2.5;
    const qreal pageHeight = paint.height() - footerHeight;
    const qreal lineGap = QFontMetricsF(faces.body, &pdf).height() * 0.5;

    QTextDocument text;
    text.setDefaultFont(faces.body);
    text.setDocumentMargin(0);
    // Made before it has a layout: a layout would be redone for every cell put in a table.
    const std::vector<Placed> placed = build(text, doc, faces, lineGap);
    text.documentLayout()->setPaintDevice(&pdf);
    // Laid out first on one endless page, to find where the pages must break.
    text.setPageSize(QSizeF(paint.width(), 1e9));
    keepTogether(text, doc, placed, pageHeight);
    text.setPageSize(QSizeF(paint.width(), pageHeight));
    // Where the estimate missed, a block the pages still split is moved whole: a block is drawn
    // whole on each page it touches, and readers of the file would find its lines twice.
    for (int pass = 0; pass < 8 && breakSplitBlocks(text, doc, placed, pageHeight); ++pass) {
    }

    const ProtocolFooter footer{
        q(doc.fileName),
        QDateTime::fromSecsSinceEpoch(
            std::chrono::duration_cast<std::chrono::seconds>(doc.made.time_since_epoch()).count())};
    const int pages = text.pageCount();
    QAbstractTextDocumentLayout::PaintContext context;
    for (int p = 0; p < pages; ++p) {
        if (p && !pdf.newPage()) {
            error = QString::fromStdString(NextSheetNotStartedUtf8());
            return std::nullopt;
        }
        painter.save();
        painter.translate(0, -p * pageHeight);
        context.clip = QRectF(0, p * pageHeight, paint.width(), pageHeight);
        painter.setClipRect(context.clip);
        text.documentLayout()->draw(&painter, context);
        painter.restore();
        painter.setFont(faces.footer);
        painter.drawText(QRectF(0, paint.height() - footerMetrics.height() * 1.2, paint.width(),
                                footerMetrics.height() * 1.2),
                         Qt::AlignLeft | Qt::AlignBottom, FooterText(footer, p + 1, pages));
    }
    if (!painter.end()) {
        error = QString::fromStdString(PdfNotFinishedUtf8());
        return std::nullopt;
    }
    return pages;
}
namespace {

QColor colour(const std::string& hex) {
    return QColor(QString::fromStdString(hex));
}

// Draws the report's shapes and texts, given in millimetres, at the writer's resolution.
bool drawMargins(QPdfWriter& pdf, const MarginsReport& d, QString& error) {
    QPainter p;
    if (!p.begin(&pdf)) {
        error = QString::fromStdString(PdfNotOpenedForDrawingUtf8());
        return false;
    }
    const double mm = pdf.resolution() / 25.4;
    p.scale(mm, mm);
    p.setRenderHint(QPainter::Antialiasing);
    bool first = true;
    for (const DrawnPage& page : d.pages) {
        if (!first && !pdf.newPage()) {
            error = QString::fromStdString(NextSheetNotStartedUtf8());
            p.end();
            return false;
        }
        first = false;
        p.setPen(Qt::NoPen);
        for (const PageRect& r : page.rects)
            p.fillRect(QRectF(r.box.x, r.box.y, r.box.w, r.box.h), colour(r.colour));
        for (const PagePolygon& g : page.polygons) {
            QPolygonF shape;
            for (const ChartPoint& q : g.points) shape << QPointF(q.x, q.y);
            p.setBrush(colour(g.colour));
            p.drawPolygon(shape);
        }
        for (const PageLine& l : page.lines) {
            p.setPen(QPen(colour(l.colour), l.width));
            p.drawLine(QPointF(l.x0, l.y0), QPointF(l.x1, l.y1));
        }
        for (const PageText& t : page.texts) {
            // Fonts are sized in device pixels, so the text is drawn unscaled.
            QFont font(QStringLiteral("Liberation Sans"));
            font.setPixelSize(std::max(1, int(t.size * mm + 0.5)));
            font.setBold(t.bold);
            const QString text = QString::fromStdString(t.text);
            const QFontMetricsF metrics(font, &pdf);
            double x = t.x * mm;
            if (t.align == PageText::Align::Right) x -= metrics.horizontalAdvance(text);
            if (t.align == PageText::Align::Centre) x -= metrics.horizontalAdvance(text) / 2;
            p.save();
            p.resetTransform();
            p.setFont(font);
            p.setPen(colour(t.colour));
            p.drawText(QPointF(x, t.y * mm), text);
            p.restore();
        }
    }
    if (!p.end()) {
        error = QString::fromStdString(PdfNotFinishedUtf8());
        return false;
    }
    return true;
}

}  // namespace

std::optional<int> WriteMarginsPdf(QIODevice& out, const MarginsReport& report, QString& error) {
    if (!out.isWritable()) {
        error = QString::fromStdString(NotOpenForWritingUtf8());
        return std::nullopt;
    }
    QPdfWriter writer(&out);
    writer.setCreator(QStringLiteral("gorbesil"));
    writer.setTitle(QString::fromUtf8(MarginsTitle));
    writer.setResolution(300);
    // The report places every shape on the whole sheet itself.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    if (!drawMargins(writer, report, error)) return std::nullopt;
    return int(report.pages.size());
}

}  // namespace gb
