/*
 * Turns an equipment list saved by a spreadsheet into the blocks to write as block files. The
 * bytes are decoded, and the separator is chosen by how many header cells name known columns. Each
 * header cell is then matched against a table of folded names, with an optional component number
 * and unit. Rows are gathered into blocks by their file or position cell: a row with an empty or
 * equal key continues the current block and can give its next component. A header problem refuses
 * the whole list, while a row's fault only marks its block failed, and finish then reports that
 * block instead of adding it.
 */
#include "files/EquipmentList.h"

#include <algorithm>

#include "files/Csv.h"
#include "files/CsvDialect.h"
#include "messages/Messages.h"
#include "model/IdentityFields.h"
#include "model/ParamTable.h"
#include "model/Units.h"
#include "text/Cp1251.h"
#include "text/EscapedName.h"
#include "text/FloatFault.h"
#include "text/NumberTexts.h"
#include "text/TextConv.h"

namespace gb {

namespace {

// The identity's columns: its five values, by their keys and captions and by the other names
// lists give them, then the column that names the block file when the position is not to.
constexpr int FileColumn = IdentityFieldCount;
// IdentityCount counts the five identity values and the file column, which is also the row count
// of OtherIdentityNames.
constexpr int IdentityCount = IdentityFieldCount + 1;
// Each row gives up to four more names for the column with that index, padded with nullptr.
constexpr const char* OtherIdentityNames[IdentityCount][4] = {
    {"Position", "Поз.", "Tag", nullptr},
    {"Equipment", "Name", "Наименование", "Оборудование"},
    {"Installation", "Установка", "Объект", nullptr},
    {"Substance", "Вещество", nullptr, nullptr},
    {"Remark", nullptr, nullptr, nullptr},
    {"Файл", nullptr, nullptr, nullptr},
};

// The file column gets no string, so its cell only names the block file and sets no identity text.
std::string* identityText(BlockIdentity& id, int column) {
    return column < IdentityFieldCount ? &(id.*IdentityFields[std::size_t(column)].member)
                                       : nullptr;
}

// A component's parameter that shares its name with one of the block's is named with "_i" when
// it comes without a number.
constexpr const char* EachComponent = "_i";

// What a column of the list gives.
struct Column {
    // Skipped is the default, so a default Column is a column whose cells are ignored.
    enum class Kind { Skipped, Identity, General, Component } kind = Kind::Skipped;
    int index = 0;
    int component = 0;  // 1..MaxUzel for a numbered column; 0: the row's component
    UnitReading unit;
};

// Header texts compared: small letters, runs of blanks as one, no blanks at the ends.
std::string folded(std::string_view utf8) {
    std::string f = FoldCaseUtf8(utf8);
    std::string out;
    for (char c : f) {
        const bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
        // Blanks at the start and runs of blanks are dropped here, and a trailing blank below. For
        // example, "  a \t b " folds to "a b".
        if (blank && (out.empty() || out.back() == ' ')) continue;
        out += blank ? ' ' : c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::string trimmed(std::string_view s) {
    // Only spaces and tabs are trimmed, so a CR or LF in a cell stays.
    const auto a = s.find_first_not_of(" \t");
    if (a == std::string_view::npos) return {};
    const auto b = s.find_last_not_of(" \t");
    return std::string(s.substr(a, b - a + 1));
}

// A short caption without its ", unit".
std::string withoutCommaUnit(std::string_view s) {
    // The last ", " splits, so "Давление в блоке, МПа" gives "Давление в блоке". Without one, the
    // text is kept whole.
    const auto comma = s.rfind(", ");
    return comma == std::string_view::npos ? std::string(s) : std::string(s.substr(0, comma));
}

// Every name a column may have, folded, and what it names.
struct Name {
    std::string text;
    Column::Kind kind;
    int index;
};

const std::vector<Name>& names() {
    // Built once on first use. The order matters, because lookup takes the first match of each
    // kind: identity names come first, then the block's parameters, then the components', and each
    // component name also comes with _i.
    static const std::vector<Name> list = [] {
        std::vector<Name> v;
        const auto add = [&](std::string_view text, Column::Kind kind, int index) {
            v.push_back({folded(text), kind, index});
        };
        for (int i = 0; i < IdentityFieldCount; ++i) {
            add(IdentityFields[std::size_t(i)].key, Column::Kind::Identity, i);
            add(IdentityFields[std::size_t(i)].captionUtf8, Column::Kind::Identity, i);
        }
        add(FileColumnName, Column::Kind::Identity, FileColumn);
        for (int i = 0; i < IdentityCount; ++i)
            for (const char* n : OtherIdentityNames[i])
                if (n) add(n, Column::Kind::Identity, i);
        for (int i = 0; i < GeneralParamCount; ++i) {
            const ParamRow& p = GeneralParams[std::size_t(i)];
            for (const std::string& n :
                 {std::string(p.name), std::string(p.captionUtf8),
                  CaptionAndUnit(p.captionUtf8).first, std::string(p.shortCaptionUtf8),
                  withoutCommaUnit(p.shortCaptionUtf8)})
                add(n, Column::Kind::General, i);
        }
        for (int i = 0; i < UzelParamCount; ++i) {
            const ParamRow& p = UzelParams[std::size_t(i)];
            add(std::string(p.name) + EachComponent, Column::Kind::Component, i);
            for (const std::string& n :
                 {std::string(p.name), std::string(p.captionUtf8),
                  CaptionAndUnit(p.captionUtf8).first, std::string(p.shortCaptionUtf8),
                  withoutCommaUnit(p.shortCaptionUtf8)})
                add(n, Column::Kind::Component, i);
        }
        return v;
    }();
    return list;
}

// A header split into what it names, its component number and its unit.
struct Header {
    const Name* general = nullptr;    // a parameter of the block, or an identity column
    const Name* component = nullptr;  // a component's parameter
    int number = 0;
    std::optional<std::string> unit;
};

std::optional<Header> lookup(const std::string& f) {
    Header h;
    for (const Name& n : names()) {
        // One text may name both a block parameter or identity column and a component parameter.
        // Both matches are kept, and readHeader chooses between them by whether a number follows.
        if (n.text != f) continue;
        if (n.kind == Column::Kind::Component) {
            if (!h.component) h.component = &n;
        } else if (!h.general) {
            h.general = &n;
        }
    }
    if (!h.general && !h.component) return std::nullopt;
    return h;
}

bool allDigits(std::string_view s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "Heat_2 (МДж/кг)", "Pressure (бар изб.)", "Давление в блоке, МПа", "<caption> (кДж/кг) 3".
std::optional<Header> parseHeader(const std::string& f, bool numberAllowed, bool unitAllowed) {
    if (auto h = lookup(f)) return h;
    // A trailing (unit) or [unit] is split off. The rest is read with units no longer allowed, so
    // only one unit is taken, but it may still carry a number, as in heat_2 (МДж/кг).
    if (unitAllowed && !f.empty() && (f.back() == ')' || f.back() == ']')) {
        const auto open = f.rfind(f.back() == ')' ? '(' : '[');
        if (open != std::string::npos && open > 0) {
            if (auto h = parseHeader(trimmed(f.substr(0, open)), numberAllowed, false)) {
                h->unit = trimmed(f.substr(open + 1, f.size() - open - 2));
                return h;
            }
        }
    }
    if (unitAllowed) {
        // The same for a trailing ", unit", split at the last ", ".
        if (const auto comma = f.rfind(", "); comma != std::string::npos) {
            if (auto h = parseHeader(f.substr(0, comma), numberAllowed, false)) {
                h->unit = trimmed(f.substr(comma + 2));
                return h;
            }
        }
    }
    if (numberAllowed) {
        // The number follows the last blank or underscore and has one or two digits (f.size() -
        // sep <= 3), so stoi cannot overflow. The rest is read without another number but may
        // still end in a unit, as in <caption> (кДж/кг) 3.
        const auto sep = f.find_last_of(" _");
        if (sep != std::string::npos && sep > 0 && f.size() - sep <= 3 &&
            allDigits(std::string_view(f).substr(sep + 1))) {
            if (auto h = parseHeader(trimmed(f.substr(0, sep)), false, unitAllowed)) {
                h->number = std::stoi(f.substr(sep + 1));
                return h;
            }
        }
    }
    return std::nullopt;
}

// The column a header names, or the problem with it (empty problem and Skipped: not known).
Column readHeader(const std::string& text, int columnNo, std::string& problem) {
    Column c;
    const auto h = parseHeader(folded(text), true, true);
    if (!h) return c;
    const Name* n = nullptr;
    // A numbered header must name a component parameter. A numbered block parameter is a problem,
    // while a numbered identity name is only skipped, with no problem.
    if (h->number) {
        n = h->component;
        if (!n) {
            if (h->general && h->general->kind == Column::Kind::General)
                problem = list_text::ColumnGeneralNumbered(columnNo, text);
            return c;
        }
        // Numbers from 1 to MaxUzel are taken; 0 or 99 beyond MaxUzel is refused here.
        if (h->number < 1 || h->number > MaxUzel) {
            problem = list_text::ColumnNoSuchComponent(columnNo, text, h->number, MaxUzel);
            return c;
        }
    } else {
        n = h->general ? h->general : h->component;
    }
    c.kind = n->kind;
    c.index = n->index;
    c.component = h->number;
    if (c.kind == Column::Kind::Identity) {
        // An identity column with a unit is skipped without a problem, so the caller only warns
        // about it.
        if (h->unit) return Column{};
        return c;
    }
    const ParamRow& p = ParamInfo({c.kind == Column::Kind::General ? 0 : 1, c.index});
    if (h->unit) c.unit = ReadUnit(p, *h->unit);
    using V = UnitReading::Verdict;
    if (c.unit.verdict == V::Unknown)
        problem = list_text::ColumnUnitUnknown(columnNo, text, *h->unit, p.unitUtf8);
    else if (c.unit.verdict == V::NoGaugeOrAbsolute)
        problem = list_text::ColumnNoGaugeOrAbsolute(columnNo, text, *h->unit);
    return c;
}

// Two columns give the same when they name the same identity text, block parameter, or
// parameter of the same component (a row's component counts as the first's on the first row).
bool sameTarget(const Column& a, const Column& b) {
    if (a.kind != b.kind || a.index != b.index || a.kind == Column::Kind::Skipped) return false;
    if (a.kind != Column::Kind::Component) return true;
    // A column without a number counts as component 1, so the same parameter given both plain and
    // numbered 1 is reported as a column given twice.
    return std::max(a.component, 1) == std::max(b.component, 1);
}

int knownColumns(const CsvRecord& header) {
    int n = 0;
    for (const std::string& cell : header.cells)
        n += parseHeader(folded(cell), true, true).has_value();
    return n;
}

// A number cell as the field takes it: the decimal mark a point, the unit converted; nothing
// when it is no number the field reads.
std::optional<std::string> valueText(const std::string& cell, const UnitReading& unit) {
    std::string point = cell;
    // Both decimal marks become a point before the unit conversion, so 1,5 and 1.5 give the same
    // value.
    std::replace(point.begin(), point.end(), ',', '.');
    const std::optional<std::string> converted = ConvertValue(unit, point);
    if (!converted) return std::nullopt;
    const std::string& text = *converted;
    int code = 0;
    try {
        ValDS(text, code, nullptr);
    } catch (const FloatFault&) {
        return std::nullopt;
    }
    // A nonzero code from ValDS makes the cell no number, just as a FloatFault does.
    if (code != 0) return std::nullopt;
    return text;
}

// The block being gathered from its rows.
struct Gathering {
    ListBlock block;
    std::string key;                 // the file or position cell that opened it
    std::vector<std::string> first;  // its first row's cells
    // The first row counts too, so the rows of a block that give row-component values get
    // components 1, 2, 3 in order.
    int nextComponent = 1;           // the number of the next row that gives a component's values
    bool failed = false;
};

}  // namespace

std::optional<std::string> BlockFileNameOf(std::string_view cellUtf8) {
    // The cell ../a becomes ___a.zmt: its slash is turned into _ below, then its leading dots.
    std::string name = trimmed(cellUtf8);
    for (char& c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '_';
    for (char& c : name) {
        // Only the leading dots are replaced, so no name is hidden or is . or ..; dots inside the
        // name stay.
        if (c != '.') break;
        c = '_';
    }
    // A name made only of underscores, such as one from the cell /, is refused.
    if (name.empty() || std::all_of(name.begin(), name.end(), [](char c) { return c == '_'; }))
        return std::nullopt;
    const std::string ext = ".zmt";
    // The extension is compared after case folding, so A.ZMT keeps its own, while a becomes a.zmt.
    if (name.size() < ext.size() || FoldCaseUtf8(name.substr(name.size() - ext.size())) != ext)
        name += ext;
    // The 255-byte cap is checked after the extension is added.
    if (name.size() > 255) return std::nullopt;
    return name;
}

EquipmentList ReadEquipmentList(std::string_view bytes) {
    EquipmentList list;
    std::string text;
    if (!DecodeList(bytes, text)) {
        list.fatal = list_text::Utf16();
        return list;
    }
    // The header is the first record: empty lines before it are none.
    std::string_view firstLine = text;
    // Lines holding only CRs are skipped, so the separator is judged on the header itself.
    // firstLine keeps its trailing CR, which SplitCsvRecords drops.
    for (auto end = firstLine.find('\n');
         end != firstLine.npos && firstLine.find_first_not_of('\r') == end;
         end = firstLine.find('\n'))
        firstLine.remove_prefix(end + 1);
    firstLine = firstLine.substr(0, firstLine.find('\n'));
    ListDialect dialect;
    DetectSeparator(firstLine, dialect, [&](char sep) {
        const auto first = SplitCsvRecords(firstLine, sep);
        return first.empty() ? 0 : knownColumns(first.front());
    });
    if (dialect.unclear)
        list.warnings.push_back(list_text::SeparatorUnclear(dialect.separator, dialect.unclear));
    const std::vector<CsvRecord> records = SplitCsvRecords(text, dialect.separator);
    // SplitCsvRecords also skips blank lines, so front() is that same header line.
    if (records.empty() || knownColumns(records.front()) == 0) {
        list.fatal = list_text::NoKnownColumn();
        return list;
    }

    // The columns.
    const CsvRecord& head = records.front();
    std::vector<Column> columns;
    int refused = 0;
    int keyColumns[2] = {-1, -1};  // file, position
    for (std::size_t k = 0; k < head.cells.size(); ++k) {
        const int no = int(k) + 1;
        std::string problem;
        Column c = readHeader(head.cells[k], no, problem);
        if (!problem.empty()) {
            list.errors.push_back(problem);
            ++refused;
            // A refused column becomes Skipped, so it cannot become a key column below.
            c = Column{};
        } else if (c.kind == Column::Kind::Skipped) {
            if (!trimmed(head.cells[k]).empty())
                list.warnings.push_back(list_text::ColumnSkipped(no, head.cells[k]));
        } else {
            // Only earlier columns are compared, so the message names the later column and the
            // first one that gave the same.
            for (std::size_t j = 0; j < k; ++j)
                if (sameTarget(columns[j], c)) {
                    list.errors.push_back(list_text::ColumnTwice(no, head.cells[k], int(j) + 1));
                    ++refused;
                    c = Column{};
                    break;
                }
        }
        // Both key columns may exist; a row's key is its file cell, and its position cell only
        // when the file cell is empty.
        if (c.kind == Column::Kind::Identity && c.index == FileColumn) keyColumns[0] = int(k);
        if (c.kind == Column::Kind::Identity && c.index == 0) keyColumns[1] = int(k);
        columns.push_back(c);
    }
    // Any refused header rejects the whole list before any row is read.
    if (refused) {
        list.fatal = list_text::ColumnsRefused(refused);
        return list;
    }
    if (keyColumns[0] < 0 && keyColumns[1] < 0) {
        list.fatal = list_text::NoPositionColumn();
        return list;
    }

    // The rows, gathered into blocks.
    std::optional<Gathering> current;
    bool commaSaid = false, pointSeen = false, commaSeen = false;
    int firstComma[2] = {0, 0};
    const auto finish = [&] {
        if (!current) return;
        ListBlock& b = current->block;
        if (!current->failed)
            list.blocks.push_back(std::move(b));
        else
            list.errors.push_back(
                list_text::BlockNotWritten(EscapedName(current->key), b.firstLine, b.lastLine));
        current.reset();
    };
    for (std::size_t r = 1; r < records.size(); ++r) {
        const CsvRecord& rec = records[r];
        std::vector<std::string> cells;
        for (const std::string& c : rec.cells) cells.push_back(trimmed(c));
        // A row whose cells are all blank, such as one of only separators, is skipped: it neither
        // continues nor closes the current block.
        if (std::all_of(cells.begin(), cells.end(), [](const std::string& c) { return c.empty(); }))
            continue;
        // The cells are padded so cells[k] is in range for every column. A longer row stays longer
        // for the extra-cell check.
        cells.resize(std::max(cells.size(), columns.size()));
        const auto cell = [&](int k) { return k >= 0 ? cells[std::size_t(k)] : std::string(); };
        const std::string key =
            !cell(keyColumns[0]).empty() ? cell(keyColumns[0]) : cell(keyColumns[1]);
        // Any other key closes the current block. A block is opened even for an empty or bad key,
        // so that its following rows are reported with it and not with another block.
        const bool continuation = current && (key.empty() || key == current->key);
        if (!continuation) {
            finish();
            current.emplace();
            current->key = key;
            current->first = cells;
            current->block.firstLine = rec.line;
            if (key.empty()) {
                list.errors.push_back(list_text::NoFileName(rec.line));
                current->failed = true;
            } else if (auto name = BlockFileNameOf(key)) {
                current->block.fileName = *name;
            } else {
                list.errors.push_back(list_text::BadFileName(rec.line, EscapedName(key)));
                current->failed = true;
            }
        }
        Gathering& g = *current;
        g.block.lastLine = rec.line;
        const auto fail = [&](int k, const std::string& why) {
            list.errors.push_back(
                list_text::CellFault(rec.line, k + 1, head.cells[std::size_t(k)], why));
            g.failed = true;
        };
        // After an unclosed quote the last cell may hold the rest of the text, so the row is not
        // read.
        if (rec.unclosed) {
            list.errors.push_back(list_text::RowFault(rec.line, list_text::UnclosedQuote()));
            g.failed = true;
            continue;
        }
        // Cells beyond the header are a fault only when one of them is not blank.
        if (rec.cells.size() > columns.size() &&
            std::any_of(cells.begin() + std::ptrdiff_t(columns.size()), cells.end(),
                        [](const std::string& c) { return !c.empty(); })) {
            list.errors.push_back(list_text::RowFault(
                rec.line, list_text::ExtraCells(int(columns.size()), int(rec.cells.size()))));
            g.failed = true;
            continue;
        }
        // A row that gives a component's values in the columns without a number gives the next
        // component of its block.
        int rowComponent = 0;
        // Only the first non-blank row-component cell takes a number, and a row without one takes
        // none.
        for (std::size_t k = 0; k < columns.size() && !rowComponent; ++k)
            if (columns[k].kind == Column::Kind::Component && columns[k].component == 0 &&
                !cells[k].empty())
                rowComponent = g.nextComponent++;
        for (std::size_t k = 0; k < columns.size(); ++k) {
            const Column& c = columns[k];
            const std::string& v = cells[k];
            if (c.kind == Column::Kind::Skipped || v.empty()) continue;
            const bool ofRow = c.kind == Column::Kind::Component && c.component == 0;
            // In a continuation row only the row-component columns may add values. A numbered
            // component cell is a fault, and a block or identity cell must repeat the first row's
            // trimmed text.
            if (continuation && !ofRow) {
                if (c.kind == Column::Kind::Component)
                    fail(int(k), list_text::NumberedInComponentRow());
                else if (v != g.first[k])
                    fail(int(k), list_text::DiffersFromBlockRow(v, g.block.firstLine));
                continue;
            }
            if (c.kind == Column::Kind::Identity) {
                std::string* target = identityText(g.block.identity, c.index);
                if (!target) continue;
                // The text as the cell holds it, blanks and all: nothing typed is lost.
                const std::string& raw = rec.cells[k];
                // Identity texts are stored in Windows-1251. A text that does not come back the
                // same from Utf8ToCp1251 and back holds a character outside that code page.
                if (raw.find_first_of("\r\n") != std::string::npos) {
                    fail(int(k), list_text::LineBreak(EscapedName(raw)));
                    continue;
                }
                std::string cp = Utf8ToCp1251(raw);
                if (Cp1251ToUtf8(cp) != raw) {
                    fail(int(k), list_text::OutsideCodePage(raw));
                    continue;
                }
                *target = std::move(cp);
                continue;
            }
            // The marks are counted over every number cell of the list, not per block. Identity
            // cells and the repeated cells of continuation rows are not counted.
            const bool comma = v.find(',') != std::string::npos;
            commaSeen |= comma;
            pointSeen |= v.find('.') != std::string::npos;
            if (comma && !firstComma[0]) {
                firstComma[0] = rec.line;
                firstComma[1] = int(k) + 1;
            }
            const auto value = valueText(v, c.unit);
            if (!value) {
                fail(int(k), list_text::NotANumber(v));
                continue;
            }
            if (c.kind == Column::Kind::General) {
                g.block.general[std::size_t(c.index)] = *value;
                continue;
            }
            const int n = ofRow ? rowComponent : c.component;
            // Numbered columns were checked against MaxUzel when the header was read, so only the
            // row counter can exceed it, at row MaxUzel + 1 of a block.
            if (n > MaxUzel) {
                fail(int(k), list_text::TooManyComponentRows(MaxUzel));
                continue;
            }
            g.block.components[n][std::size_t(c.index)] = *value;
        }
        // The warning is given once, after the row where both marks have been seen, and points at
        // the first cell that held a comma.
        if (commaSeen && pointSeen && !commaSaid) {
            list.warnings.push_back(list_text::DecimalMarksMixed(firstComma[0], firstComma[1]));
            commaSaid = true;
        }
    }
    // The last block has no following row to close it.
    finish();
    return list;
}

}  // namespace gb
