/*
 * Builds an OpenDocument text file in memory from a ReportModel. contentXml sets the title and
 * each heading, paragraph or table in named styles, which stylesXml defines along with the page,
 * margins and a footer of page fields; metaXml carries the title. Zip packs these parts
 * uncompressed, together with a fixed manifest. Each add writes an entry's local header and data
 * at once and keeps its directory record apart; finish then appends the directory and the end
 * record, so every add must come before finish.
 */
#include "reports/OdtWriter.h"

#include <array>
#include <cstdint>

#include "reports/Page.h"
#include "text/NumberTexts.h"
#include "text/TextConv.h"

namespace gb {

namespace {

// ---- the archive: stored entries, as the OpenDocument package needs its "mimetype" ----

std::uint32_t crc32(const std::string& bytes) {
    // The table is built once, on the first call: entry i is byte i run through eight
    // shift-and-divide steps, so the loop below handles a whole byte per step.
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    // The register starts with every bit set and is inverted at the end, as ZIP's CRC-32 is
    // defined; an empty string therefore gives 0.
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char b : bytes) c = table[(c ^ static_cast<unsigned char>(b)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Numbers are little-endian, as ZIP stores them: put16(out, 0x0800) appends 0x00 and then 0x08,
// and only the low 16 bits of v are kept.
void put16(std::string& out, unsigned v) {
    out += char(v & 0xFF);
    out += char((v >> 8) & 0xFF);
}
void put32(std::string& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// A ZIP archive in memory. The entries and the central directory grow side by side, because each
// directory record needs the offset of its entry's local header.
class Zip {
  public:
    void add(const std::string& name, const std::string& data) {
        const std::uint32_t crc = crc32(data);
        std::string& c = central_;
        // Central directory record: version made by 20, version needed 10, then the flags, the
        // method, the time and the date.
        c += "PK\x01\x02";
        put16(c, 20);
        put16(c, 10);
        put16(c, 0x0800);  // names in UTF-8
        put16(c, 0);       // stored
        // The time is zero and the date after it is fixed. No clock is read, so the same parts
        // always give the same bytes.
        put16(c, 0);
        put16(c, 0x21);  // 1980-01-01
        put32(c, crc);
        // Compressed and uncompressed sizes are equal for a stored entry. These sizes and the
        // offset are 32-bit, and no ZIP64 record is written, so each must stay under 4 GiB.
        put32(c, std::uint32_t(data.size()));
        put32(c, std::uint32_t(data.size()));
        put16(c, unsigned(name.size()));
        put16(c, 0);
        put16(c, 0);
        put16(c, 0);
        put16(c, 0);
        put32(c, 0);
        // The offset is taken before the local header is appended, so it points at that header's
        // first byte.
        put32(c, std::uint32_t(out_.size()));
        c += name;
        ++count_;
        // Local header: version 10, the flags, the method, the time and date, the CRC, the sizes,
        // the name length and no extra field, so the data follows the name directly.
        out_ += "PK\x03\x04";
        put16(out_, 10);
        put16(out_, 0x0800);
        put16(out_, 0);
        put16(out_, 0);
        put16(out_, 0x21);
        put32(out_, crc);
        put32(out_, std::uint32_t(data.size()));
        put32(out_, std::uint32_t(data.size()));
        put16(out_, unsigned(name.size()));
        put16(out_, 0);
        out_ += name;
        out_ += data;
    }
    std::string finish() {
        // The directory's offset, taken before the directory is appended after the last entry's
        // data.
        const std::uint32_t at = std::uint32_t(out_.size());
        out_ += central_;
        out_ += "PK\x05\x06";
        put16(out_, 0);
        put16(out_, 0);
        // The entries on this disk and in all, equal on a single disk; the count is 16-bit, so at
        // most 65535 entries.
        put16(out_, count_);
        put16(out_, count_);
        put32(out_, std::uint32_t(central_.size()));
        put32(out_, at);
        put16(out_, 0);
        // out_ is moved out here, so finish ends the object's use: call it once, after the last
        // add.
        return std::move(out_);
    }

  private:
    // out_ holds local headers and data in the order added; central_ holds the matching directory
    // records.
    std::string out_, central_;
    unsigned count_ = 0;
};

// ---- the report ----

constexpr const char* Namespaces =
    " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
    " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
    " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
    " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
    " xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\""
    " xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\""
    " xmlns:dc=\"http://purl.org/dc/elements/1.1/\""
    " xmlns:meta=\"urn:oasis:names:tc:opendocument:xmlns:meta:1.0\""
    " office:version=\"1.2\"";

// Text for XML: no control character (XML 1.0 takes none but the line ends and the tab).
std::string x(const std::string& text) {
    // Drops every byte below 0x20 except the tab, line ends included, before MarkupText. The bytes
    // of multibyte UTF-8 characters are 0x80 or above, so they pass unchanged.
    std::string clean;
    clean.reserve(text.size());
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') clean += c;
    return MarkupText(clean);
}

// Millimetres as the file writes them: "20mm".
std::string mm(double v) {
    // Truncates to whole millimetres: 20 gives "20mm" and 10 gives "10mm", while 12.7 would give
    // "12mm".
    return IntToStr(int(v)) + "mm";
}

// A word processor sets the footer inside the page's margins: the bottom margin is shortened by
// the footer's room, so that the text ends about where the PDF ends it; the footer stands 4 mm
// under the text.
constexpr double FooterGap = 4, TextBottom = page::Bottom - 5;

std::string stylesXml(const ReportModel& doc) {
    // Landscape swaps the A4 sides, giving width 297mm and height 210mm.
    const std::string width = mm(doc.landscape ? page::Height : page::Width);
    const std::string height = mm(doc.landscape ? page::Width : page::Height);
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-styles";
    s += Namespaces;
    // Style names encode a space as _20_, and display-name gives the shown name. The styles
    // inherit Standard, directly or through Table Contents, and take their font from the default
    // paragraph style.
    s += ">\n<office:font-face-decls>"
         "<style:font-face style:name=\"Liberation Serif\" svg:font-family=\"'Liberation Serif'\" "
         "style:font-family-generic=\"roman\" style:font-pitch=\"variable\"/>"
         "</office:font-face-decls>\n<office:styles>"
         "<style:default-style style:family=\"paragraph\"><style:text-properties "
         "style:font-name=\"Liberation Serif\" fo:font-size=\"11pt\" fo:language=\"ru\" "
         "fo:country=\"RU\"/></style:default-style>"
         "<style:style style:name=\"Standard\" style:family=\"paragraph\" "
         "style:class=\"text\"/>"
         "<style:style style:name=\"Text_20_body\" style:display-name=\"Text body\" "
         "style:family=\"paragraph\" style:parent-style-name=\"Standard\" style:class=\"text\">"
         "<style:paragraph-properties fo:margin-top=\"0mm\" fo:margin-bottom=\"1.5mm\"/>"
         "</style:style>"
         "<style:style style:name=\"Title\" style:family=\"paragraph\" "
         "style:parent-style-name=\"Standard\" style:next-style-name=\"Text_20_body\" "
         "style:class=\"chapter\"><style:paragraph-properties fo:text-align=\"center\" "
         "fo:margin-bottom=\"4mm\"/><style:text-properties style:font-name=\"Liberation Serif\" "
         "fo:font-size=\"16pt\" fo:font-weight=\"bold\"/></style:style>"
         "<style:style style:name=\"Heading_20_1\" style:display-name=\"Heading 1\" "
         "style:family=\"paragraph\" style:parent-style-name=\"Standard\" "
         "style:next-style-name=\"Text_20_body\" style:default-outline-level=\"1\" "
         "style:class=\"text\"><style:paragraph-properties fo:margin-top=\"5mm\" "
         "fo:margin-bottom=\"2mm\" fo:keep-with-next=\"always\"/><style:text-properties "
         "style:font-name=\"Liberation Serif\" fo:font-size=\"13pt\" fo:font-weight=\"bold\"/>"
         "</style:style>"
         "<style:style style:name=\"Table_20_Contents\" style:display-name=\"Table Contents\" "
         "style:family=\"paragraph\" style:parent-style-name=\"Standard\" style:class=\"extra\">"
         "<style:text-properties fo:font-size=\"10pt\"/></style:style>"
         "<style:style style:name=\"Table_20_Heading\" style:display-name=\"Table Heading\" "
         "style:family=\"paragraph\" style:parent-style-name=\"Table_20_Contents\" "
         "style:class=\"extra\"><style:text-properties fo:font-weight=\"bold\"/></style:style>"
         "<style:style style:name=\"Footer\" style:family=\"paragraph\" "
         "style:parent-style-name=\"Standard\" style:class=\"extra\"><style:text-properties "
         "style:font-name=\"Liberation Serif\" fo:font-size=\"9pt\"/></style:style>"
         "</office:styles>\n<office:automatic-styles>"
         "<style:page-layout style:name=\"pm1\"><style:page-layout-properties fo:page-width=\"";
    // With Page.h's values, the layout reads top 15mm, bottom 10mm, left 20mm and right 15mm. The
    // footer's zero minimum height lets it take just its one line.
    s += width + "\" fo:page-height=\"" + height + "\" style:print-orientation=\"" +
         (doc.landscape ? "landscape" : "portrait") + "\" fo:margin-top=\"" + mm(page::Top) +
         "\" fo:margin-bottom=\"" + mm(TextBottom) + "\" fo:margin-left=\"" + mm(page::Left) +
         "\" fo:margin-right=\"" + mm(page::Right) +
         "\"/><style:footer-style><style:header-footer-properties fo:min-height=\"0mm\" "
         "fo:margin-top=\"" +
         mm(FooterGap) +
         "\"/></style:footer-style></style:page-layout>"
         "</office:automatic-styles>\n<office:master-styles>"
         "<style:master-page style:name=\"Standard\" style:page-layout-name=\"pm1\"><style:footer>"
         "<text:p text:style-name=\"Footer\">";
    // The word processor fills in the page number and count as it lays out the pages. The fixed
    // footer words go in as they are; the name and the date go through x.
    s += x(page::FooterName(doc.fileName)) + "<text:tab/>" + x(page::DateText(doc.made)) +
         "<text:tab/>" + page::Sheet + "<text:page-number text:select-page=\"current\"/>" +
         page::Of +
         "<text:page-count/></text:p></style:footer></style:master-page>"
         "</office:master-styles>\n</office:document-styles>\n";
    return s;
}

std::string contentXml(const ReportModel& doc) {
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content";
    s += Namespaces;
    s +=
        ">\n<office:automatic-styles>"
        // A paragraph's lines stay on one page: each but the last keeps with the next.
        "<style:style style:name=\"Kept\" style:family=\"paragraph\" "
        "style:parent-style-name=\"Text_20_body\"><style:paragraph-properties "
        "fo:margin-bottom=\"0mm\" fo:keep-with-next=\"always\"/></style:style>"
        "<style:style style:name=\"Right\" style:family=\"paragraph\" "
        "style:parent-style-name=\"Table_20_Contents\"><style:paragraph-properties "
        "fo:text-align=\"end\"/></style:style>"
        "<style:style style:name=\"Cell\" style:family=\"table-cell\"><style:table-cell-properties "
        "fo:padding=\"0.8mm\" fo:border=\"0.5pt solid #000000\"/></style:style>"
        "</office:automatic-styles>\n<office:body><office:text>\n";
    s += "<text:p text:style-name=\"Title\">" + x(doc.title) + "</text:p>\n";
    int tables = 0;
    for (const ReportBlock& b : doc.blocks) {
        switch (b.kind) {
            case ReportBlock::Kind::Heading:
                // Only the first text is used, so a heading block needs at least one.
                s += "<text:h text:style-name=\"Heading_20_1\" text:outline-level=\"1\">" +
                     x(b.texts.front()) + "</text:h>\n";
                break;
            case ReportBlock::Kind::Paragraph:
                // Every text is a paragraph of its own. With three texts the styles run Kept,
                // Kept, Text_20_body, so only the last keeps the space below.
                for (std::size_t i = 0; i < b.texts.size(); ++i)
                    s += std::string("<text:p text:style-name=\"") +
                         (i + 1 < b.texts.size() ? "Kept" : "Text_20_body") + "\">" +
                         x(b.texts[i]) + "</text:p>\n";
                break;
            case ReportBlock::Kind::Table: {
                const ReportTable& t = b.table;
                // Tables are numbered from 1 in document order, which gives each a distinct name.
                s += "<table:table table:name=\"Таблица" + std::to_string(++tables) + "\">";
                // One column definition is repeated once per header cell, so the header fixes the
                // number of columns.
                s += "<table:table-column table:number-columns-repeated=\"" +
                     std::to_string(t.header.size()) + "\"/>";
                const auto row = [&](const std::vector<std::string>& cells, bool header) {
                    s += "<table:table-row>";
                    // Every row gets exactly as many cells as the header: missing cells are
                    // written empty and cells beyond it are dropped.
                    for (std::size_t c = 0; c < t.header.size(); ++c) {
                        // Header cells are never right-aligned, and a column past the end of
                        // rightAligned stays left-aligned.
                        const bool right =
                            !header && c < t.rightAligned.size() && t.rightAligned[c];
                        s += "<table:table-cell table:style-name=\"Cell\" "
                             "office:value-type=\"string\"><text:p text:style-name=\"";
                        s += header ? "Table_20_Heading" : right ? "Right" : "Table_20_Contents";
                        s += "\">" + (c < cells.size() ? x(cells[c]) : std::string()) +
                             "</text:p></table:table-cell>";
                    }
                    s += "</table:table-row>";
                };
                // A word processor repeats header rows on every page the table runs over.
                s += "<table:table-header-rows>";
                row(t.header, true);
                s += "</table:table-header-rows>";
                for (const auto& r : t.rows) row(r, false);
                s += "</table:table>\n";
                break;
            }
        }
    }
    s += "</office:text></office:body>\n</office:document-content>\n";
    return s;
}

std::string metaXml(const ReportModel& doc) {
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-meta";
    s += Namespaces;
    s += "><office:meta><dc:title>" + x(doc.title) +
         "</dc:title><meta:generator>gorbesil</meta:generator></office:meta>"
         "</office:document-meta>\n";
    return s;
}

// Lists the package's media type and the three XML parts; the mimetype entry itself is not listed.
constexpr const char* Manifest =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
    "manifest:version=\"1.2\">\n"
    " <manifest:file-entry manifest:full-path=\"/\" "
    "manifest:media-type=\"application/vnd.oasis.opendocument.text\"/>\n"
    " <manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>\n"
    " <manifest:file-entry manifest:full-path=\"styles.xml\" manifest:media-type=\"text/xml\"/>\n"
    " <manifest:file-entry manifest:full-path=\"meta.xml\" manifest:media-type=\"text/xml\"/>\n"
    "</manifest:manifest>\n";

}  // namespace

std::string OdtBytes(const ReportModel& doc) {
    Zip zip;
    // The mimetype entry goes first and stored, with no extra field, so its text stands
    // uncompressed at a fixed offset from the archive's start, as the OpenDocument package format
    // requires.
    zip.add("mimetype", "application/vnd.oasis.opendocument.text");
    zip.add("META-INF/manifest.xml", Manifest);
    zip.add("content.xml", contentXml(doc));
    zip.add("styles.xml", stylesXml(doc));
    zip.add("meta.xml", metaXml(doc));
    return zip.finish();
}

}  // namespace gb
