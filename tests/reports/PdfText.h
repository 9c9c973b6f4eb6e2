#pragma once
// The text of a PDF document as pdftotext reads it back: page by page for comparing a typeset
// protocol with its lines, and word by word with its place on the page for the layout.

#include <QDateTime>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <string>
#include <vector>

namespace gb::test {

// What a shell command writes (both streams).
inline std::string CommandOutput(const std::string& command) {
    std::string out;
    if (std::FILE* p = ::popen(command.c_str(), "r")) {
        char buf[4096];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        ::pclose(p);
    }
    return out;
}

// pdftotext's pages (separated by form feeds), each as its non-empty lines with runs of blanks
// made one: the reader rebuilds spaces from glyph positions, so only the words are compared.
inline std::vector<QStringList> PdfPages(const std::string& pdfPath) {
    const std::string command = "pdftotext -layout -enc UTF-8 '" + pdfPath + "' - 2>&1";
    const std::string out = CommandOutput(command);
    std::vector<QStringList> pages;
    for (const QString& page : QString::fromStdString(out).split(QChar('\f'))) {
        QStringList lines;
        for (const QString& line : page.split(QChar('\n'))) {
            const QString words = line.simplified();
            if (!words.isEmpty()) lines << words;
        }
        pages.push_back(lines);
    }
    // The reader ends the last page with a form feed too.
    if (!pages.empty() && pages.back().isEmpty()) pages.pop_back();
    return pages;
}

// A word on a page as pdftotext -bbox places it, in points from the page's top left corner.
struct PdfWord {
    int page = 0;  // from 1
    QString text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

inline std::vector<PdfWord> PdfWords(const std::string& pdfPath) {
    const std::string command = "pdftotext -bbox -enc UTF-8 '" + pdfPath + "' - 2>&1";
    const std::string out = CommandOutput(command);
    static const QRegularExpression word(QString::fromLatin1(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<PdfWord> words;
    int page = 0;
    for (auto it = word.globalMatch(QString::fromStdString(out)); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            ++page;
            continue;
        }
        QString text = m.captured(5);
        text.replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        words.push_back({page, text, m.captured(1).toDouble(), m.captured(2).toDouble(),
                         m.captured(3).toDouble(), m.captured(4).toDouble()});
    }
    return words;
}

// The protocol's page layout in points: A4, 20 mm left, 15 mm top, right and bottom.
constexpr double PointsPerMm = 72 / 25.4;
constexpr double LeftMargin = 20 * PointsPerMm, TopMargin = 15 * PointsPerMm;
constexpr double RightEdge = (210 - 15) * PointsPerMm;

// The protocol's lines as the reader gives them back: words only, empty lines dropped.
inline QStringList Words(const QStringList& lines) {
    QStringList words;
    for (const QString& line : lines)
        if (!line.simplified().isEmpty()) words << line.simplified();
    return words;
}

// A page footer: the file's name, the date and time, «Лист N из M».
inline const QRegularExpression& FooterPattern() {
    static const QRegularExpression re(
        QStringLiteral(R"(^(.+) (\d\d\.\d\d\.\d{4} \d\d:\d\d) Лист (\d+) из (\d+)$)"));
    return re;
}

// Whether a footer's date and time ("dd.MM.yyyy hh:mm") fall between two moments, the
// footer's minute counting from its start.
inline bool PrintedBetween(const QString& stamp, const QDateTime& before, const QDateTime& after) {
    const QDateTime printed = QDateTime::fromString(stamp, QStringLiteral("dd.MM.yyyy hh:mm"));
    return printed.isValid() && before.addSecs(-60) < printed && printed <= after;
}

}  // namespace gb::test
