#include "reports/DocWriters.h"

#include <QDateTime>
#include <QFont>
#include <QIODevice>
#include <QPageLayout>
#include <QPdfWriter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextTable>
#include <algorithm>

#include "model/Messages.h"
#include "reports/ProtocolTypeset.h"

namespace gb {

namespace {

QString q(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

constexpr int ColumnGap = 2;

QString padded(const QString& text, qsizetype width, bool right) {
    return right ? text.rightJustified(width, QLatin1Char(' '))
                 : text.leftJustified(width, QLatin1Char(' '));
}

void addTable(DocLines& out, const DocTable& t) {
    const std::size_t columns = t.header.size();
    std::vector<qsizetype> width(columns, 0);
    const auto measure = [&](const std::vector<std::string>& row) {
        for (std::size_t c = 0; c < std::min(columns, row.size()); ++c)
            width[c] = std::max(width[c], q(row[c]).size());
    };
    measure(t.header);
    for (const auto& row : t.rows) measure(row);
    const auto line = [&](const std::vector<std::string>& row) {
        QString text;
        for (std::size_t c = 0; c < columns; ++c) {
            const QString cell = c < row.size() ? q(row[c]) : QString();
            const bool right = c < t.rightAligned.size() && t.rightAligned[c];
            // The last column takes no padding, so a long text wraps from where it stands.
            text += c + 1 == columns && !right ? cell : padded(cell, width[c], right);
            if (c + 1 < columns) text += QString(ColumnGap, QLatin1Char(' '));
        }
        while (text.endsWith(QLatin1Char(' '))) text.chop(1);
        return text;
    };
    // The rule under the header spans the columns, up to a page's width.
    constexpr qsizetype MaxRule = 78;
    qsizetype total = 0;
    for (const qsizetype w : width) total += w + ColumnGap;
    total = std::min(total, MaxRule + ColumnGap);
    const int first = int(out.lines.size());
    out.lines << line(t.header)
              << QString(std::max<qsizetype>(1, total - ColumnGap), QChar(0x2500));
    for (const auto& row : t.rows) out.lines << line(row);
    out.groups.push_back({first, std::min(3, int(out.lines.size()) - first)});
}

QFont odtFace(qreal points, bool bold = false) {
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

}  // namespace

DocLines DocumentLines(const DocModel& doc) {
    DocLines out;
    out.lines << q(doc.title) << QString();
    for (const DocBlock& b : doc.blocks) {
        switch (b.kind) {
            case DocBlock::Kind::Heading:
                out.lines << QString();
                out.groups.push_back({int(out.lines.size()), 3});  // with what follows
                out.lines << q(b.texts.front());
                break;
            case DocBlock::Kind::Paragraph:
                out.groups.push_back({int(out.lines.size()), int(b.texts.size())});
                for (const std::string& t : b.texts) out.lines << q(t);
                break;
            case DocBlock::Kind::Table:
                addTable(out, b.table);
                break;
        }
        if (b.kind != DocBlock::Kind::Heading) out.lines << QString();
    }
    // Runs in order, never overlapping: a heading's run reaches into the block after it.
    std::vector<LineRun> runs;
    int end = 0;
    for (LineRun r : out.groups) {
        if (r.first < end) continue;
        r.count = std::min(r.count, int(out.lines.size()) - r.first);
        runs.push_back(r);
        end = r.first + r.count;
    }
    out.groups = std::move(runs);
    return out;
}

std::optional<int> WriteDocPdf(QIODevice& out, const DocModel& doc, QString& error) {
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
    const DocLines lines = DocumentLines(doc);
    const ProtocolFooter footer{
        q(doc.fileName),
        QDateTime::fromSecsSinceEpoch(
            std::chrono::duration_cast<std::chrono::seconds>(doc.made.time_since_epoch()).count())};
    const auto pages = TypesetLines(pdf, lines.lines, lines.groups, footer, error);
    if (!pages) return std::nullopt;
    return pages->pages;
}

bool WriteDocOdt(QIODevice& out, const DocModel& doc, QString& error) {
    QTextDocument text;
    text.setDefaultFont(odtFace(11));
    text.setMetaInformation(QTextDocument::DocumentTitle, q(doc.title));
    QTextCursor cursor(&text);
    QTextBlockFormat plain;
    plain.setBottomMargin(2);
    QTextCharFormat body;
    body.setFont(odtFace(11));
    QTextCharFormat strong;
    strong.setFont(odtFace(13, true));

    QTextBlockFormat titleBlock;
    titleBlock.setAlignment(Qt::AlignHCenter);
    titleBlock.setBottomMargin(8);
    QTextCharFormat titleFormat;
    titleFormat.setFont(odtFace(16, true));
    cursor.setBlockFormat(titleBlock);
    cursor.insertText(q(doc.title), titleFormat);

    for (const DocBlock& b : doc.blocks) {
        switch (b.kind) {
            case DocBlock::Kind::Heading: {
                QTextBlockFormat f;
                f.setTopMargin(10);
                f.setBottomMargin(4);
                cursor.insertBlock(f, strong);
                cursor.insertText(q(b.texts.front()), strong);
                break;
            }
            case DocBlock::Kind::Paragraph:
                for (std::size_t i = 0; i < b.texts.size(); ++i) {
                    QTextBlockFormat f = plain;
                    if (i == 0) f.setTopMargin(4);
                    // A quantity's lines stay on one page.
                    if (i + 1 < b.texts.size()) f.setNonBreakableLines(true);
                    cursor.insertBlock(f, body);
                    cursor.insertText(q(b.texts[i]), body);
                }
                break;
            case DocBlock::Kind::Table: {
                const DocTable& t = b.table;
                cursor.insertBlock(plain, body);
                QTextTableFormat tf;
                tf.setHeaderRowCount(1);
                tf.setCellPadding(2);
                tf.setCellSpacing(0);
                tf.setBorder(0.5);
                tf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
                QTextTable* table =
                    cursor.insertTable(int(t.rows.size()) + 1, int(t.header.size()), tf);
                QTextCharFormat headerFormat = body;
                headerFormat.setFontWeight(QFont::Bold);
                for (int c = 0; c < int(t.header.size()); ++c)
                    table->cellAt(0, c).firstCursorPosition().insertText(
                        q(t.header[std::size_t(c)]), headerFormat);
                for (int r = 0; r < int(t.rows.size()); ++r) {
                    const auto& row = t.rows[std::size_t(r)];
                    for (int c = 0; c < int(std::min(row.size(), t.header.size())); ++c) {
                        QTextCursor cell = table->cellAt(r + 1, c).firstCursorPosition();
                        if (std::size_t(c) < t.rightAligned.size() &&
                            t.rightAligned[std::size_t(c)]) {
                            QTextBlockFormat right;
                            right.setAlignment(Qt::AlignRight);
                            cell.setBlockFormat(right);
                        }
                        cell.insertText(q(row[std::size_t(c)]), body);
                    }
                }
                cursor.movePosition(QTextCursor::End);
                break;
            }
        }
    }
    QTextDocumentWriter writer(&out, "odf");
    if (!writer.write(&text)) {
        error = out.errorString().isEmpty() ? QString::fromStdString(OdtNotWrittenUtf8())
                                            : out.errorString();
        return false;
    }
    return true;
}

}  // namespace gb
