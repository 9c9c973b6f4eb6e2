#include "reports/PdfWriter.h"

#include <QDateTime>
#include <QFont>
#include <QFontMetricsF>
#include <QIODevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QTextLayout>
#include <algorithm>
#include <memory>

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

// Every face is Liberation Serif: each family and weight the PDF uses embeds a subset of its
// own, and writing a subset reads the font's whole character map, so two further faces cost a
// tenth of the note's time. Shaping is off: Cyrillic, Latin and the formulas' signs need none of
// it, and it took a quarter of the time.
QFont face(qreal points, bool bold = false) {
    QFont f(QStringLiteral("Liberation Serif"));
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

Faces reportFaces() {
    return {face(11), face(15, true), face(12.5, true), face(10), face(10, true), face(8.5)};
}

// A text set to a width: its lines, drawn where it is placed.
struct SetText {
    std::shared_ptr<QTextLayout> layout;
    qreal x = 0, height = 0;
};

SetText setText(const QString& text, const QFont& font, qreal width, QPaintDevice* device,
                Qt::Alignment align = Qt::AlignLeft, qreal x = 0) {
    auto layout = std::make_shared<QTextLayout>(text, font, device);
    QTextOption option(align);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    qreal y = 0;
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout->endLayout();
    return {std::move(layout), x, y};
}

// What is never split over two sheets: a line of a paragraph or heading (a paragraph's lines
// are kept together besides), or a table's row with its cells and rules.
struct Row {
    std::vector<SetText> texts;
    qreal height = 0;
    std::vector<qreal> rules;  // a table row's cell edges, left to right; empty for text
};

// A block of the model set to the page's width: its rows and the room it keeps around it.
struct SetBlock {
    std::vector<Row> rows;
    qreal above = 0, below = 0;
    bool table = false;    // splits between rows, its first row repeated on the next sheet
    bool chained = false;  // goes with the block after it
    qreal height() const {
        qreal h = 0;
        for (const Row& r : rows) h += r.height;
        return h;
    }
    // How much of it must stand on one sheet: a paragraph whole, a table its first rows.
    qreal need() const {
        qreal h = 0;
        const std::size_t rowsTogether =
            table ? std::min<std::size_t>(3, rows.size()) : rows.size();
        for (std::size_t r = 0; r < rowsTogether; ++r) h += rows[r].height;
        return h;
    }
};

// The columns of a table: as wide as their widest cell, the room left to the last one;
// when the cells do not fit, the columns narrower than an even share keep their width and the
// others share the rest (their texts wrap).
std::vector<qreal> columnWidths(const ReportTable& t, const Faces& f, QPaintDevice* device,
                                qreal width, qreal padding) {
    const std::size_t n = t.header.size();
    std::vector<qreal> natural(n, 0);
    const QFontMetricsF header(f.tableHeader, device), cell(f.table, device);
    for (std::size_t c = 0; c < n; ++c)
        natural[c] = header.horizontalAdvance(q(t.header[c])) + 2 * padding;
    for (const auto& row : t.rows)
        for (std::size_t c = 0; c < std::min(n, row.size()); ++c)
            natural[c] = std::max(natural[c], cell.horizontalAdvance(q(row[c])) + 2 * padding);
    qreal total = 0;
    for (const qreal w : natural) total += w;
    std::vector<qreal> widths = natural;
    if (total <= width) {
        // The last column, the long text, takes the room left: a short value stays beside its
        // symbol, and readers of the file keep a row's cells together on one line.
        widths.back() += width - total;
        return widths;
    }
    const qreal even = width / qreal(n);
    qreal fixed = 0, shared = 0;
    for (const qreal w : natural) (w <= even ? fixed : shared) += w;
    for (qreal& w : widths)
        if (w > even) w = (width - fixed) * w / shared;
    return widths;
}

std::vector<SetBlock> setBlocks(const ReportModel& doc, const Faces& f, QPaintDevice* device,
                                qreal width, qreal lineGap) {
    std::vector<SetBlock> out;
    const auto lines = [&](SetBlock& b, const std::vector<std::string>& texts, const QFont& font,
                           Qt::Alignment align = Qt::AlignLeft) {
        for (const std::string& t : texts) {
            Row r;
            r.texts.push_back(setText(q(t), font, width, device, align));
            r.height = r.texts.back().height;
            b.rows.push_back(std::move(r));
        }
    };
    {
        SetBlock title;
        lines(title, {doc.title}, f.title, Qt::AlignHCenter);
        title.below = lineGap * 2;
        out.push_back(std::move(title));
    }
    const qreal padding = lineGap * 0.2;
    for (const ReportBlock& b : doc.blocks) {
        SetBlock s;
        s.chained = b.keepWithNext || b.kind == ReportBlock::Kind::Heading;
        switch (b.kind) {
            case ReportBlock::Kind::Heading:
                lines(s, {b.texts.front()}, f.heading);
                s.above = lineGap * 2;
                s.below = lineGap;
                break;
            case ReportBlock::Kind::Paragraph:
                lines(s, b.texts, f.body);
                s.above = s.below = lineGap * 0.6;
                break;
            case ReportBlock::Kind::Table: {
                const ReportTable& t = b.table;
                s.table = true;
                s.above = lineGap * 0.3;
                const std::vector<qreal> widths = columnWidths(t, f, device, width, padding);
                const auto row = [&](const std::vector<std::string>& cells, const QFont& font,
                                     bool heading) {
                    Row r;
                    qreal x = 0;
                    r.rules.push_back(0);
                    for (std::size_t c = 0; c < widths.size(); ++c) {
                        const bool right =
                            !heading && c < t.rightAligned.size() && t.rightAligned[c];
                        if (c < cells.size())
                            r.texts.push_back(
                                setText(q(cells[c]), font, widths[c] - 2 * padding, device,
                                        right ? Qt::AlignRight : Qt::AlignLeft, x + padding));
                        if (!r.texts.empty())
                            r.height = std::max(r.height, r.texts.back().height + 2 * padding);
                        x += widths[c];
                        r.rules.push_back(x);
                    }
                    s.rows.push_back(std::move(r));
                };
                row(t.header, f.tableHeader, true);
                for (const auto& cells : t.rows) row(cells, f.table, false);
                break;
            }
        }
        out.push_back(std::move(s));
    }
    return out;
}

// Where a row stands: its sheet and its top on that sheet.
struct Placement {
    const Row* row;
    qreal y;
};

// A paragraph stays on one sheet, a heading with what follows it, and a run of blocks marked to
// stay with the next (the result, the remarks and the signatures) goes to the next sheet whole
// when it would be split and fits one: no sheet begins with what a heading announced, and none
// holds only a short closing section. Tables run on over sheets between their rows, their
// heading row repeated. Every height is known before a sheet is filled, so the sheets are
// filled once, and a row is never split.
std::vector<std::vector<Placement>> fillSheets(const std::vector<SetBlock>& blocks,
                                               qreal pageHeight) {
    std::vector<std::vector<Placement>> sheets(1);
    qreal y = 0, below = 0;
    const auto next = [&] {
        sheets.emplace_back();
        y = 0;
        below = 0;
    };
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const SetBlock& b = blocks[i];
        const qreal gap = y > 0 ? std::max(below, b.above) : 0;
        const bool startsRun = i == 0 || !blocks[i - 1].chained;
        if (startsRun && y > 0) {
            std::size_t end = i;
            while (end + 1 < blocks.size() && blocks[end].chained) ++end;
            qreal need = blocks[end].need();
            for (std::size_t k = i; k < end; ++k)
                need += blocks[k].height() + std::max(blocks[k].below, blocks[k + 1].above);
            if (need <= pageHeight && y + gap + need > pageHeight) next();
        }
        y += y > 0 ? std::max(below, b.above) : 0;
        if (!b.table && y + b.height() > pageHeight && y > 0 && b.height() <= pageHeight) next();
        for (std::size_t r = 0; r < b.rows.size(); ++r) {
            const Row& row = b.rows[r];
            if (y + row.height > pageHeight && y > 0) {
                next();
                if (b.table && r > 0) {
                    sheets.back().push_back({&b.rows[0], 0});
                    y = b.rows[0].height;
                }
            }
            sheets.back().push_back({&row, y});
            y += row.height;
        }
        below = b.below;
    }
    return sheets;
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

    const std::vector<SetBlock> blocks = setBlocks(doc, faces, &pdf, paint.width(), lineGap);
    const std::vector<std::vector<Placement>> sheets = fillSheets(blocks, pageHeight);
    const ProtocolFooter footer{
        q(doc.fileName),
        QDateTime::fromSecsSinceEpoch(
            std::chrono::duration_cast<std::chrono::seconds>(doc.made.time_since_epoch()).count())};
    const int pages = int(sheets.size());
    QPen rule(Qt::black);
    rule.setWidthF(0.5 * lineGap / 6);
    for (int p = 0; p < pages; ++p) {
        if (p && !pdf.newPage()) {
            error = QString::fromStdString(NextSheetNotStartedUtf8());
            return std::nullopt;
        }
        painter.setPen(Qt::black);
        for (const Placement& at : sheets[std::size_t(p)]) {
            for (const SetText& t : at.row->texts)
                t.layout->draw(&painter,
                               QPointF(t.x, at.y + (at.row->rules.empty() ? 0 : lineGap * 0.2)));
            if (at.row->rules.empty()) continue;
            // A table row's rules: its top and bottom and the edges of its cells.
            painter.setPen(rule);
            const std::vector<qreal>& x = at.row->rules;
            const qreal top = at.y, bottom = at.y + at.row->height;
            painter.drawLine(QLineF(x.front(), top, x.back(), top));
            painter.drawLine(QLineF(x.front(), bottom, x.back(), bottom));
            for (const qreal edge : x) painter.drawLine(QLineF(edge, top, edge, bottom));
            painter.setPen(Qt::black);
        }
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
