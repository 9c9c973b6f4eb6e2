/*
 * Writes a DocModel either as PDF pages or as an ODT byte stream. For PDF, build lays the title
 * and blocks into a QTextDocument with the note's fonts and records where each block landed.
 * keepTogether then measures those places in the laid-out text and sets page breaks before runs
 * that would be split. WriteDocPdf finally draws the text one page-tall slice at a time, with a
 * footer under each slice. build must run before keepTogether, and both before the page count is
 * read, because the breaks change it.
 */
#include "reports/DocWriters.h"

#include <QAbstractTextDocumentLayout>
#include <QDateTime>
#include <QFont>
#include <QIODevice>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <algorithm>
#include <cmath>

#include "model/Messages.h"
#include "reports/OdtFile.h"
#include "reports/ProtocolTypeset.h"

namespace gb {

namespace {

// Every text of the model is UTF-8; this is the one conversion used for them.
QString q(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// The note's own typography, apart from the protocol's monospaced lines.
struct Faces {
    QFont body, title, heading, table, tableHeader, footer;
};

// setPointSizeF keeps fractional sizes such as 12.5 and 8.5 points.
QFont face(const char* family, qreal points, bool bold = false) {
    QFont f(QString::fromLatin1(family));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// The initialisers follow the field order of Faces: body 11 pt serif, title 15 pt bold sans,
// heading 12.5 pt bold sans, table 10 pt serif, table header 10 pt bold serif, footer 8.5 pt sans.
Faces documentFaces() {
    return {face("Liberation Serif", 11),       face("Liberation Sans", 15, true),
            face("Liberation Sans", 12.5, true), face("Liberation Serif", 10),
            face("Liberation Serif", 10, true), face("Liberation Sans", 8.5)};
}

// Where each block of the model stands in the text: the position of its first and last
// character, and its table when it is one.
struct Placed {
    // Cursor positions in the QTextDocument; last is set once the block has been inserted, and is
    // never less than first.
    int first = 0, last = 0;
    QTextTable* table = nullptr;
};

// lineGap is half a body line, as the caller passes it, so a heading's top margin is a whole line.
// Each model block starts a new QTextBlock, and p.first is the cursor position just after that
// block is started.
std::vector<Placed> build(QTextDocument& text, const DocModel& doc, const Faces& f,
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
    // The title goes into the block every QTextDocument already has, so it needs no insertBlock.
    cursor.insertText(q(doc.title), titleChars);

    std::vector<Placed> placed;
    for (const DocBlock& b : doc.blocks) {
        Placed p;
        switch (b.kind) {
            case DocBlock::Kind::Heading: {
                QTextBlockFormat h;
                h.setTopMargin(lineGap * 2);
                h.setBottomMargin(lineGap);
                QTextCharFormat chars;
                chars.setFont(f.heading);
                cursor.insertBlock(h, chars);
                p.first = cursor.position();
                // Only the first text of a heading is written.
                cursor.insertText(q(b.texts.front()), chars);
                break;
            }
            case DocBlock::Kind::Paragraph: {
                // One block of lines, kept on one page (keepTogether): a quantity's title,
                // formulas and value.
                QTextBlockFormat para;
                para.setTopMargin(lineGap * 0.6);
                para.setBottomMargin(lineGap * 0.6);
                cursor.insertBlock(para, body);
                p.first = cursor.position();
                for (std::size_t i = 0; i < b.texts.size(); ++i) {
                    // Lines are joined by QChar::LineSeparator rather than new blocks. The
                    // paragraph stays one QTextBlock, whose single bounding rect keepTogether
                    // measures.
                    if (i) cursor.insertText(QString(QChar::LineSeparator), body);
                    cursor.insertText(q(b.texts[i]), body);
                }
                break;
            }
            case DocBlock::Kind::Table: {
                const DocTable& t = b.table;
                QTextBlockFormat before;
                before.setTopMargin(lineGap * 0.3);
                // The table is inserted after this block, so p.first points at the block and not
                // into the table. The table gets one row more than the model's rows, for the
                // header.
                cursor.insertBlock(before, body);
                p.first = cursor.position();
                QTextTableFormat tf;
                // With one header row, Qt repeats row 0 at the top of each page the table runs
                // onto.
                tf.setHeaderRowCount(1);
                tf.setCellPadding(lineGap * 0.2);
                tf.setCellSpacing(0);
                // The border is one twelfth of lineGap.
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
                    // Cells beyond the header's column count are dropped, and a short row leaves
                    // its last cells empty.
                    for (int c = 0; c < int(std::min(row.size(), t.header.size())); ++c) {
                        QTextCursor at = table->cellAt(r + 1, c).firstCursorPosition();
                        // A column with no entry in rightAligned is left-aligned.
                        at.setBlockFormat(std::size_t(c) < t.rightAligned.size() &&
                                                  t.rightAligned[std::size_t(c)]
                                              ? right
                                              : left);
                        at.insertText(q(row[std::size_t(c)]), cell);
                    }
                }
                p.table = table;
                // The cursor is still inside the last cell; moving to End puts the next
                // insertBlock after the table.
                cursor.movePosition(QTextCursor::End);
                break;
            }
        }
        // The last character is the one before the cursor. For example, a heading "Итог" started
        // at position 10 leaves the cursor at 14, so last = 13. With an empty text the cursor
        // stays at 10, and max keeps last at 10 instead of 9.
        p.last = std::max(p.first, cursor.position() - 1);
        placed.push_back(p);
    }
    return placed;
}

// A paragraph stays on one page, a heading with what follows it, and a run of blocks marked to
// stay with the next (the result, the remarks and the signatures) goes to the next page whole
// when it would be split and fits one: no page begins with what a heading announced, and none
// holds only a short closing section. Tables run on over pages, their heading row repeated.
void keepTogether(QTextDocument& text, const DocModel& doc, const std::vector<Placed>& placed,
                  qreal pageHeight) {
    QAbstractTextDocumentLayout* layout = text.documentLayout();
    const auto cellBlock = [](const Placed& p, int row) {
        // The row is clamped to the table's last row. For a header plus one data row, rows() is 2
        // and row 2 becomes row 1.
        return p.table->cellAt(std::min(row, p.table->rows() - 1), 0).firstCursorPosition().block();
    };
    const auto top = [&](const Placed& p) {
        // A table's top is its header cell, not the empty block placed before it.
        return layout->blockBoundingRect(p.table ? cellBlock(p, 0) : text.findBlock(p.first)).top();
    };
    // A table counts with its first rows: a heading need not take the whole table along.
    const auto bottom = [&](const Placed& p) {
        // A table's bottom is that of its row 2 (header plus two data rows) or of its last row,
        // whichever comes first.
        return layout->blockBoundingRect(p.table ? cellBlock(p, 2) : text.findBlock(p.last))
            .bottom();
    };
    // Page height matches the page size set on the text, so with pageHeight 3000, y 2999 is page 0
    // and y 3000 is page 1.
    const auto pageOf = [&](qreal y) { return int(std::floor(y / pageHeight)); };
    const auto chained = [&](std::size_t i) {
        // A heading, or a block marked keepWithNext, takes the next block into its run.
        return doc.blocks[i].keepWithNext || doc.blocks[i].kind == DocBlock::Kind::Heading;
    };
    for (std::size_t i = 0; i < doc.blocks.size();) {
        // A table never starts a run, but a run that begins with a heading can end on a table.
        if (doc.blocks[i].kind == DocBlock::Kind::Table) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end + 1 < doc.blocks.size() && chained(end)) ++end;
        const qreal from = top(placed[i]), to = bottom(placed[end]);
        // Subtracting 0.5 keeps a run ending exactly on a page edge from counting as split. With
        // pageHeight 3000, to = 3000 gives page 0. A run of 95 % of a page or more gets no break,
        // since moving it would not keep it whole.
        if (pageOf(from) != pageOf(to - 0.5) && to - from < pageHeight * 0.95) {
            // The break goes before the run's first block, so the whole run starts the next page.
            QTextCursor c(text.findBlock(placed[i].first));
            QTextBlockFormat f = c.blockFormat();
            f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            c.setBlockFormat(f);
        }
        i = end + 1;
    }
}

}  // namespace

// Returns the number of sheets written.
std::optional<int> WriteDocPdf(QIODevice& out, const DocModel& doc, QString& error) {
    if (!out.isWritable()) {
        error = QString::fromStdString(NotOpenForWritingUtf8());
        return std::nullopt;
    }
    QPdfWriter pdf(&out);
    pdf.setCreator(QStringLiteral("gorbesil"));
    pdf.setTitle(q(doc.title));
    // At 300 dpi the paint rect and every font metric taken with &pdf are in device pixels, the
    // units the text layout then uses.
    pdf.setResolution(300);
    QPageLayout layout = ProtocolPageLayout();
    if (doc.landscape) layout.setOrientation(QPageLayout::Landscape);
    pdf.setPageLayout(layout);
    QPainter painter;
    if (!painter.begin(&pdf)) {
        error = QString::fromStdString(PdfNotOpenedForDrawingUtf8());
        return std::nullopt;
    }
    const Faces faces = documentFaces();
    const QRect paint = pdf.pageLayout().paintRectPixels(pdf.resolution());
    const QFontMetricsF footerMetrics(faces.footer, &pdf);
    // Two and a half footer lines at the bottom of each sheet are kept free of text for the
    // footer.
    const qreal footerHeight = footerMetrics.height() * 2.5;
    const qreal pageHeight = paint.height() - footerHeight;
    const qreal lineGap = QFontMetricsF(faces.body, &pdf).height() * 0.5;

    QTextDocument text;
    // The layout measures with the PDF's metrics, and the page size cuts the text into
    // pageHeight-tall pages.
    text.documentLayout()->setPaintDevice(&pdf);
    text.setDefaultFont(faces.body);
    // With no document margin, page p covers y from p·pageHeight to (p+1)·pageHeight, as the
    // drawing loop assumes.
    text.setDocumentMargin(0);
    text.setPageSize(QSizeF(paint.width(), pageHeight));
    const std::vector<Placed> placed = build(text, doc, faces, lineGap);
    keepTogether(text, doc, placed, pageHeight);

    const ProtocolFooter footer{
        q(doc.fileName),
        QDateTime::fromSecsSinceEpoch(
            std::chrono::duration_cast<std::chrono::seconds>(doc.made.time_since_epoch()).count())};
    const int pages = text.pageCount();
    QAbstractTextDocumentLayout::PaintContext context;
    for (int p = 0; p < pages; ++p) {
        // The first sheet already exists; each later one is started before it is drawn on.
        if (p && !pdf.newPage()) {
            error = QString::fromStdString(NextSheetNotStartedUtf8());
            return std::nullopt;
        }
        painter.save();
        // The text is shifted up by p page heights and clipped to that slice, so the slice lands
        // at the top of the sheet. For example, p = 2 draws y from 2h to 3h at 0 to h.
        painter.translate(0, -p * pageHeight);
        context.clip = QRectF(0, p * pageHeight, paint.width(), pageHeight);
        painter.setClipRect(context.clip);
        text.documentLayout()->draw(&painter, context);
        // Restoring drops the shift and the clip, so the footer is placed in sheet coordinates.
        painter.restore();
        painter.setFont(faces.footer);
        // The footer box is 1.2 footer lines tall at the very bottom of the paint rect, inside the
        // reserved space, with its text on the bottom edge.
        painter.drawText(QRectF(0, paint.height() - footerMetrics.height() * 1.2, paint.width(),
                                footerMetrics.height() * 1.2),
                         Qt::AlignLeft | Qt::AlignBottom, FooterText(footer, p + 1, pages));
    }
    // end() finishes the PDF; if it fails, the output is not a complete file.
    if (!painter.end()) {
        error = QString::fromStdString(PdfNotFinishedUtf8());
        return std::nullopt;
    }
    return pages;
}

// The whole file is built in memory and then written in one call. A short write counts as failure,
// and the device's own error text is preferred to the general message.
bool WriteDocOdt(QIODevice& out, const DocModel& doc, QString& error) {
    const std::string bytes = OdtBytes(doc);
    if (!out.isWritable() ||
        out.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size())) {
        error = out.errorString().isEmpty() ? QString::fromStdString(OdtNotWrittenUtf8())
                                            : out.errorString();
        return false;
    }
    return true;
}

}  // namespace gb
