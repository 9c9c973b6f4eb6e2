#include "reports/ProtocolTypeset.h"

#include <QFont>
#include <QFontMetricsF>
#include <QIODevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>

#include "model/Cp1251.h"

namespace gb {

namespace {

constexpr char Esc = '\x1b';
constexpr qreal TextPoints = 10;     // the face's size when the widest line fits the page
constexpr qreal SmallestPoints = 6;  // below this a line is clipped rather than unreadable

// The printer's control bytes: ESC with the byte after it, and any other C0 control.
std::string withoutControls(const std::string& line) {
    std::string text;
    text.reserve(line.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        if (c == Esc) {
            ++i;
            continue;
        }
        if (c >= 0x20) text += line[i];
    }
    return text;
}

QFont protocolFace(qreal points) {
    QFont font(QStringLiteral("Liberation Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPointSizeF(points);
    return font;
}

}  // namespace

QStringList ProtocolTexts(const std::vector<std::string>& cp1251Lines) {
    QStringList texts;
    texts.reserve(qsizetype(cp1251Lines.size()));
    for (const std::string& line : cp1251Lines)
        texts << QString::fromStdString(Cp1251ToUtf8(withoutControls(line)));
    return texts;
}

QString FooterText(const ProtocolFooter& footer, int page, int pages) {
    const QString name = footer.fileName.isEmpty() ? QStringLiteral("без имени") : footer.fileName;
    return QStringLiteral("%1    %2    Лист %3 из %4")
        .arg(name, footer.printedAt.toString(QStringLiteral("dd.MM.yyyy hh:mm")))
        .arg(page)
        .arg(pages);
}

std::optional<ProtocolPages> TypesetProtocol(QPagedPaintDevice& device, const QStringList& lines,
                                             const ProtocolFooter& footer, QString& error) {
    QPainter painter;
    if (!painter.begin(&device)) {
        error = QStringLiteral("устройство печати не открылось");
        return std::nullopt;
    }
    const qreal width = device.width();
    const qreal height = device.height();

    // The widest line sets the size: nothing is cut at the right edge. The face has one pitch,
    // so the longest line is the widest.
    QFont font = protocolFace(TextPoints);
    const auto longest =
        std::max_element(lines.begin(), lines.end(),
                         [](const QString& a, const QString& b) { return a.size() < b.size(); });
    const qreal widest =
        longest == lines.end() ? 0 : QFontMetricsF(font, &device).horizontalAdvance(*longest);
    if (widest > width)
        font = protocolFace(std::max(SmallestPoints, TextPoints * width / widest * 0.98));
    painter.setFont(font);
    const QFontMetricsF metrics(font, &device);
    const qreal step = metrics.lineSpacing();

    // The footer takes its own line and one line of space above it.
    ProtocolPages layout;
    layout.linesPerPage = std::max(1, int(std::floor(height / step)) - 2);
    layout.pages =
        std::max<int>(1, int((lines.size() + layout.linesPerPage - 1) / layout.linesPerPage));

    const QRectF footerBox(0, height - step, width, step);
    for (int page = 0; page < layout.pages; ++page) {
        if (page > 0 && !device.newPage()) {
            error = QStringLiteral("не удалось начать лист %1").arg(page + 1);
            painter.end();
            return std::nullopt;
        }
        const qsizetype first = qsizetype(page) * layout.linesPerPage;
        const qsizetype last = std::min<qsizetype>(lines.size(), first + layout.linesPerPage);
        qreal baseline = metrics.ascent();
        for (qsizetype i = first; i < last; ++i, baseline += step)
            painter.drawText(QPointF(0, baseline), lines[i]);
        painter.drawText(footerBox, Qt::AlignLeft | Qt::AlignBottom,
                         FooterText(footer, page + 1, layout.pages));
    }
    if (!painter.end()) {
        error = QStringLiteral("печать не завершилась");
        return std::nullopt;
    }
    return layout;
}

std::optional<ProtocolPages> WriteProtocolPdf(QIODevice& out, const QStringList& lines,
                                              const ProtocolFooter& footer, QString& error) {
    // The writer would write into a closed device without a word.
    if (!out.isWritable()) {
        error = QStringLiteral("файл не открыт для записи");
        return std::nullopt;
    }
    QPdfWriter pdf(&out);
    pdf.setCreator(QStringLiteral("gorbesil"));
    pdf.setTitle(QStringLiteral("Протокол"));
    // Text positions a three-hundredth of an inch apart are finer than print needs; a finer grid
    // only makes the glyphs costlier to measure.
    pdf.setResolution(300);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                  QMarginsF(20, 15, 15, 15), QPageLayout::Millimeter));
    return TypesetProtocol(pdf, lines, footer, error);
}

}  // namespace gb
