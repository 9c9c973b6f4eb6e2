#pragma once
// The text of a PDF document as pdftotext -layout reads it back, page by page, for comparing a
// typeset protocol with its lines.

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <string>

namespace gb::test {

// pdftotext's pages (separated by form feeds), each as its non-empty lines with runs of blanks
// made one: the reader rebuilds spaces from glyph positions, so only the words are compared.
inline std::vector<QStringList> PdfPages(const std::string& pdfPath) {
    const std::string command = "pdftotext -layout -enc UTF-8 '" + pdfPath + "' - 2>&1";
    std::string out;
    if (std::FILE* p = ::popen(command.c_str(), "r")) {
        char buf[4096];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        ::pclose(p);
    }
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

}  // namespace gb::test
