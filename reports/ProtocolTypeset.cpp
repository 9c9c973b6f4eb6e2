/*
 * Typesets a protocol on a paged device in a fixed-pitch face. The lines, their printer controls
 * removed, are wrapped to the page's columns, split into pages that keep the protocol's groups of
 * lines whole where they fit, and painted with a footer at each page's foot. ProtocolTexts
 * prepares the lines, and PaginateLines wraps and breaks them without any device. TypesetLines
 * measures the device, paginates, and paints only the sheets the device's page ranges choose.
 * WriteProtocolPdf sets an A4 layout on a PDF writer before typesetting, since the columns and
 * lines per page come from the device's size.
 */
#include "reports/ProtocolTypeset.h"

#include <QFont>
#include <QFontMetricsF>
#include <QIODevice>
#include <QPageRanges>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "messages/Messages.h"
#include "reports/Page.h"
#include "reports/PrinterControls.h"
#include "reports/ProtocolGroups.h"
#include "text/Cp1251.h"

namespace gb {

namespace {

// At 9 points a line of the page's width holds 91 characters: every line the protocol builds
// (74 characters of caption and filler, a value as long as a component's field takes) is one
// printed line, and four components fit a sheet.
constexpr qreal TextPoints = 9;

// The style hint and fixed pitch ask for a monospace substitute where Liberation Mono is missing;
// columns are counted from one digit's width, which holds for every character only in such a face.
QFont protocolFace() {
    QFont font(QStringLiteral("Liberation Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPointSizeF(TextPoints);
    return font;
}

// The characters after which WrapLine may break; the break goes after the last of a run of them,
// so a continuation never starts with one.
bool separates(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('_');
}

// The printed lines of lines [first, first + count).
QStringList printedLines(const std::vector<QStringList>& wrapped, int first, int count) {
    // The wrapped pieces of each source line in turn; the caller keeps first + count within
    // wrapped.
    QStringList printed;
    for (int i = first; i < first + count; ++i) printed << wrapped[std::size_t(i)];
    return printed;
}

// The footer, its file name shortened in the middle where the whole would be wider than the
// page.
QString fittedFooter(const ProtocolFooter& footer, int page, int pages,
                     const QFontMetricsF& metrics, qreal width) {
    // over is how much wider the footer is than the page: a 120-unit footer on a 100-unit page
    // with a 50-unit name gets the name elided to 30. Only the name is shortened, never below zero
    // width.
    const QString full = FooterText(footer, page, pages);
    const qreal over = metrics.horizontalAdvance(full) - width;
    if (over <= 0 || footer.fileName.isEmpty()) return full;
    ProtocolFooter shorter = footer;
    shorter.fileName =
        metrics.elidedText(footer.fileName, Qt::ElideMiddle,
                           std::max<qreal>(0, metrics.horizontalAdvance(footer.fileName) - over));
    return FooterText(shorter, page, pages);
}

}  // namespace

// A4 portrait inside the page:: margins, given in millimetres.
QPageLayout ProtocolPageLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(page::Left, page::Top, page::Right, page::Bottom),
                       QPageLayout::Millimeter);
}

// Controls are removed while the line is still single-byte Windows-1251, so ESC takes exactly one
// character with it; only then is the text converted to UTF-8.
QStringList ProtocolTexts(const std::vector<std::string>& cp1251Lines) {
    QStringList texts;
    texts.reserve(qsizetype(cp1251Lines.size()));
    for (const std::string& line : cp1251Lines)
        texts << QString::fromStdString(Cp1251ToUtf8(WithoutPrinterControls(line)));
    return texts;
}

ProtocolFooter FooterPrintedNow(const QString& fileName) {
    return {fileName, QDateTime::currentDateTime()};
}

// The date is worded by page::DateText and the line by page::FooterText; the time is taken in
// whole seconds.
QString FooterText(const ProtocolFooter& footer, int sheet, int sheets) {
    const auto printed =
        std::chrono::system_clock::from_time_t(std::time_t(footer.printedAt.toSecsSinceEpoch()));
    return QString::fromStdString(
        page::FooterText(footer.fileName.toStdString(), page::DateText(printed), sheet, sheets));
}

QStringList WrapLine(const QString& line, int columns) {
    columns = std::max(1, columns);
    // On a page too narrow for an indent the continuations start at the margin.
    const int indent = columns > 2 * ContinuationIndent ? ContinuationIndent : 0;
    QStringList printed;
    QString rest = line;
    QString lead;
    for (;;) {
        // An indent is below half the columns, so room stays at least 1 and every pass takes at
        // least one character off rest.
        const qsizetype room = columns - lead.size();
        if (rest.size() <= room) {
            printed << lead + rest;
            return printed;
        }
        // Looks back from room to just over half of it for a point after a separator and before a
        // non-separator, else cuts hard at room. With room 10, "abc def ghijkl" is cut after "def
        // ", the space kept, leaving "ghijkl".
        qsizetype cut = room;
        for (qsizetype at = room; at > room / 2; --at)
            if (separates(rest[at - 1]) && !separates(rest[at])) {
                cut = at;
                break;
            }
        printed << lead + rest.left(cut);
        rest.remove(0, cut);
        // Every piece after the first starts with the indent.
        lead = QString(indent, QLatin1Char(' '));
    }
}

// A count of lines that has no protocol's shape gives no groups, and each line is then placed by
// itself.
std::vector<QStringList> PaginateProtocol(const QStringList& lines, int columns, int linesPerPage) {
    return PaginateLines(lines, ProtocolGroups(int(lines.size())), columns, linesPerPage);
}

std::vector<QStringList> PaginateLines(const QStringList& lines, const std::vector<LineRun>& groups,
                                       int columns, int linesPerPage) {
    linesPerPage = std::max(1, linesPerPage);
    std::vector<QStringList> wrapped;
    wrapped.reserve(std::size_t(lines.size()));
    for (const QString& line : lines) wrapped.push_back(WrapLine(line, columns));

    // Starts with one empty page, so no lines still give one page, painted with its footer alone.
    std::vector<QStringList> pages(1);
    // Printed lines kept on one page when they fit one.
    const auto place = [&](const QStringList& printed) {
        const qsizetype room = linesPerPage - pages.back().size();
        // A run that overflows what is left of a non-empty page but fits a whole one starts a new
        // page; a longer run fills page after page. With 60 lines a page and 50 used, a 15-line
        // group moves whole to the next page.
        if (printed.size() > room && printed.size() <= linesPerPage && !pages.back().isEmpty())
            pages.emplace_back();
        for (const QString& piece : printed) {
            if (pages.back().size() == linesPerPage) pages.emplace_back();
            pages.back() << piece;
        }
    };

    const int count = int(lines.size());
    auto group = groups.begin();
    for (int i = 0; i < count;) {
        int run = 1;
        while (group != groups.end() && group->first < i) ++group;
        if (group != groups.end() && group->first == i) {
            run = std::min(group->count, count - i);
            ++group;
        }
        const QStringList printed = printedLines(wrapped, i, run);
        // A group taller than a page is placed line by line, so each of its lines still keeps its
        // pieces together where they fit.
        if (printed.size() <= linesPerPage)
            place(printed);
        else
            for (int k = i; k < i + run; ++k) place(wrapped[std::size_t(k)]);
        i += run;
    }
    return pages;
}

std::optional<ProtocolPages> TypesetProtocol(QPagedPaintDevice& device, const QStringList& lines,
                                             const ProtocolFooter& footer, QString& error) {
    return TypesetLines(device, lines, ProtocolGroups(int(lines.size())), footer, error);
}

std::optional<ProtocolPages> TypesetLines(QPagedPaintDevice& device, const QStringList& lines,
                                          const std::vector<LineRun>& groups,
                                          const ProtocolFooter& footer, QString& error) {
    const QFont font = protocolFace();
    const QFontMetricsF metrics(font, &device);
    const qreal width = device.width();
    const qreal height = device.height();
    const qreal step = metrics.lineSpacing();

    ProtocolPages layout;
    layout.columns = std::max(1, int(std::floor(width / metrics.horizontalAdvance(QChar('0')))));
    // The footer takes its own line and one line of space above it.
    layout.linesPerPage = std::max(1, int(std::floor(height / step)) - 2);
    // All the lines are paginated whatever sheets are chosen, so the page numbers and the footer's
    // total are those of the whole protocol.
    const std::vector<QStringList> pages =
        PaginateLines(lines, groups, layout.columns, layout.linesPerPage);
    layout.pages = int(pages.size());

    // The print dialog's choice of sheets; none chosen is the whole protocol.
    const QPageRanges ranges = device.pageRanges();
    const auto chosen = [&](int page) { return ranges.isEmpty() || ranges.contains(page); };
    for (int page = 1; page <= layout.pages; ++page) layout.painted += chosen(page) ? 1 : 0;
    // With no sheet chosen the error comes before the painter begins, so nothing is drawn on the
    // device.
    if (layout.painted == 0) {
        error = QString::fromStdString(NoChosenSheetsUtf8(layout.pages));
        return std::nullopt;
    }

    QPainter painter;
    if (!painter.begin(&device)) {
        error = QString::fromStdString(DeviceNotOpenedUtf8());
        return std::nullopt;
    }
    painter.setFont(font);
    const QRectF footerBox(0, height - step, width, step);
    bool first = true;
    for (int page = 1; page <= layout.pages; ++page) {
        if (!chosen(page)) continue;
        // The first painted sheet uses the page the device starts with; each later one asks for a
        // new page.
        if (!first && !device.newPage()) {
            error = QString::fromStdString(SheetNotStartedUtf8(page));
            painter.end();
            return std::nullopt;
        }
        first = false;
        // The first baseline lies one ascent below the top, so the first line touches the page's
        // upper edge.
        qreal baseline = metrics.ascent();
        for (const QString& line : pages[std::size_t(page - 1)]) {
            painter.drawText(QPointF(0, baseline), line);
            baseline += step;
        }
        painter.drawText(footerBox, Qt::AlignLeft | Qt::AlignBottom,
                         fittedFooter(footer, page, layout.pages, metrics, width));
    }
    if (!painter.end()) {
        error = QString::fromStdString(PrintNotFinishedUtf8());
        return std::nullopt;
    }
    return layout;
}

std::optional<ProtocolPages> WriteProtocolPdf(QIODevice& out, const QStringList& lines,
                                              const ProtocolFooter& footer, QString& error) {
    // The writer would write into a closed device without a word.
    if (!out.isWritable()) {
        error = QString::fromStdString(NotOpenForWritingUtf8());
        return std::nullopt;
    }
    QPdfWriter pdf(&out);
    pdf.setCreator(QStringLiteral("gorbesil"));
    pdf.setTitle(QStringLiteral("Протокол"));
    // Text positions a three-hundredth of an inch apart are finer than print needs; a finer grid
    // only makes the glyphs costlier to measure.
    pdf.setResolution(300);
    // Set before typesetting, since TypesetLines derives the columns and lines per page from the
    // device's size.
    pdf.setPageLayout(ProtocolPageLayout());
    return TypesetProtocol(pdf, lines, footer, error);
}

}  // namespace gb
