// zmtcalc --note and --register, the real program over real files: the documents read back with
// pdftotext and odt2txt hold what the calculation gives, in its order; the register over a
// folder tree of generated blocks sorts, sums up and sets apart the files without a result.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "model/FormulaText.h"
#include "model/Hazard.h"
#include "model/HazardSteps.h"
#include "plant/ComputeFile.h"
#include "reports/NoteTexts.h"
#include "tests/TempFolder.h"
#include "tests/reports/PdfText.h"

namespace gb {
namespace {

using test::CommandOutput;
using test::TempFolder;

const QString Zmtcalc = QStringLiteral(ZMTCALC_PATH);
const std::string Data = GB_TEST_DATA;

struct Outcome {
    int status = -1;
    std::string out, err;
};

// The user's folders of the tests' own: the document settings are read from there.
const TempFolder& Home() {
    // Made once per process and shared by every test, so settings written to it by one test remain
    // until that test removes them.
    static const TempFolder home("gb-home");
    return home;
}
std::filesystem::path SettingsFile() {
    // Lies under the config folder that each run receives as XDG_CONFIG_HOME, so writing this file
    // feeds settings to the next runs of zmtcalc.
    return Home().path() / "config" / "gorbesil" / "documents.conf";
}

// zmtcalc with the arguments; asNobody: as another user where permissions bind (root runs it
// as nobody).
Outcome zmtcalc(const QStringList& args, const QString& folder = {}, bool asNobody = false) {
    // Each run is a fresh process with its own environment, so nothing carries over between calls
    // except files on disk.
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Without these two variables the program finds no display server and runs headless, as on a
    // build machine.
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    // Both variables point into the test's own home, so zmtcalc never reads the real user's
    // settings.
    env.insert("HOME", QString::fromStdString(Home().path().string()));
    env.insert("XDG_CONFIG_HOME", QString::fromStdString((Home().path() / "config").string()));
    p.setProcessEnvironment(env);
    if (!folder.isEmpty()) p.setWorkingDirectory(folder);
    // Permissions do not stop root, so under root the run drops to another uid and gid through
    // setpriv; for any other user the run goes ahead as that user.
    if (asNobody && ::geteuid() == 0)
        p.start("setpriv",
                QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", Zmtcalc} + args);
    else
        p.start(Zmtcalc, args);
    // Waits up to two minutes; the folder-tree and every-example runs may take a while.
    p.waitForFinished(120000);
    Outcome r;
    // A crash or kill counts as -1, so it can never pass a test that expects status 0, 1 or 2.
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput().toStdString();
    r.err = p.readAllStandardError().toStdString();
    return r;
}

// A document's words in one line: the readers break lines where the page or the width did.
// The cells of a CSV row that quotes none.
std::vector<std::string> CsvCells(const std::string& row) {
    // Starts with one empty cell, so an empty row yields one empty cell and "a,,b" yields three
    // cells, the middle one empty.
    std::vector<std::string> cells(1);
    for (const char c : row) {
        if (c == ',')
            cells.emplace_back();
        else
            cells.back() += c;
    }
    return cells;
}

// Any run of spaces, tabs, newlines, form feeds or carriage returns becomes one space, and leading
// blanks are dropped; "a\n\n b\f" becomes "a b", so a phrase split by a page or line break still
// matches with a single find.
std::string Flat(const std::string& text) {
    std::string out;
    bool blank = false;
    for (const char c : text) {
        if (c == ' ' || c == '\n' || c == '\t' || c == '\f' || c == '\r') {
            blank = true;
            continue;
        }
        if (blank && !out.empty()) out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

std::string PdfText(const std::string& path) {
    // stderr goes into the same text, so when the reader fails, its message shows up in the
    // failing expectation's output. The path is put in single quotes for the shell.
    return Flat(CommandOutput("pdftotext -enc UTF-8 '" + path + "' - 2>&1"));
}
std::string OdtText(const std::string& path) {
    return Flat(CommandOutput("odt2txt --encoding=UTF-8 --width=-1 '" + path + "' 2>&1"));
}

// Each quantity's title and its value with unit, in the calculation's order, as the
// calculation gives them for the block file.
std::vector<std::pair<std::string, std::string>> QuantitiesOf(const std::string& block) {
    // Computes the block in process with the library itself, giving an expected list that the
    // documents written by the separate program must reproduce.
    Model m;
    const FileResult r = ComputeFile(block, &m);
    EXPECT_TRUE(r.computed());
    // The trace records every value of the pass; PassValues then looks them up by quantity id and
    // component number.
    HazardTrace trace;
    ComputeHazard(m, '.', nullptr, &trace);
    const PassValues stored(trace);
    // Only components marked in UzelDefined are listed, in ascending number from 1 to UzelCount.
    std::vector<int> listed;
    for (int s = 1; s <= m.UzelCount; ++s)
        if (m.UzelDefined[s]) listed.push_back(s);
    std::vector<std::pair<std::string, std::string>> out;
    const auto add = [&](const QuantityInfo& row, int s) {
        std::string title = row.title;
        // Component 0 stands for a block-wide quantity and gets no suffix; component 3 gets
        // ForComponent followed by "3".
        if (s) title += note::ForComponent + std::to_string(s);
        std::string value = NoteNumber(*stored(row.id, s));
        // A unit with no characters leaves the value bare; otherwise a space and the unit follow
        // the number, as in the documents.
        if (*row.unit) value += std::string(" ") + row.unit;
        out.emplace_back(title, "= " + value);
    };
    // i moves forward inside the body: one step for a block-wide quantity, two for a per-component
    // pair. Each pair is printed component by component, so for components 1 and 2 the order is
    // q(1), q'(1), q(2), q'(2).
    for (int i = 0; i < QuantityCount;) {
        if (!OnePerComponent(Quantities[i])) {
            add(Quantities[i++], 0);
            continue;
        }
        for (const int s : listed) {
            add(Quantities[i], s);
            add(Quantities[i + 1], s);
        }
        i += 2;
    }
    return out;
}

// Finds each expected text after the one before it.
void ExpectInOrder(const std::string& text,
                   const std::vector<std::pair<std::string, std::string>>& want) {
    // The next title is searched for only after the previous value, so a quantity found earlier in
    // the text fails the check even when its words are present.
    std::size_t at = 0;
    for (const auto& [title, value] : want) {
        const std::size_t t = text.find(title, at);
        // An ASSERT here leaves only this helper; the calling test goes on with its next
        // expectations.
        ASSERT_NE(t, std::string::npos) << title;
        const std::size_t v = text.find(value, t);
        ASSERT_NE(v, std::string::npos) << title << " " << value;
        // The value belongs to this quantity: no other title stands between.
        EXPECT_EQ(text.find(" 2.", t + title.size()) < v, false) << title << " " << value;
        // The search goes on from this value, not from the title, so the next title must come
        // after it.
        at = v;
    }
}

TEST(ZmtcalcReports, TheNoteInPdfAndOdtHoldsEveryQuantityInOrder) {
    TempFolder dir;
    const std::string block = Data + "/batch/twenty_components.zmt";
    const auto want = QuantitiesOf(block);
    // The 4 table rows of the two per-component pairs are replaced by 4 × 20 entries, one per
    // defined component; with 20 components this adds 76 entries to the table's length.
    ASSERT_EQ(want.size(), std::size_t(QuantityCount - 4 + 4 * 20));
    // Cyrillic names and an upper-case ".ODT" extension must still be accepted and give the same
    // content.
    for (const char* name : {"записка.pdf", "записка.ODT"}) {
        SCOPED_TRACE(name);
        const std::string out = dir.file(name);
        const Outcome r =
            zmtcalc({"--note", QString::fromStdString(out), QString::fromStdString(block)});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        // The format is chosen here by the name's ending, to pick the matching reader for the
        // written file.
        const bool pdf = std::string(name).ends_with(".pdf");
        const std::string text = pdf ? PdfText(out) : OdtText(out);
        EXPECT_NE(text.find(note::NoteTitle), std::string::npos);
        EXPECT_NE(text.find("twenty_components.zmt"), std::string::npos);
        ExpectInOrder(text, want);
        EXPECT_NE(text.find("→ категория"), std::string::npos);
        if (pdf) {
            // Only the PDF has sheets with a printed page footer in its extracted text.
            EXPECT_NE(text.find("Лист 1 из "), std::string::npos);
        }
    }
}

// The notes are what the batch tool says of the file, in the note's last section; the input
// shows the text as it stands in the file.
TEST(ZmtcalcReports, AMalformedNumberIsANote) {
    TempFolder dir;
    const std::string out = dir.file("note.odt");
    const Outcome r = zmtcalc({"--note", QString::fromStdString(out),
                               QString::fromStdString(Data + "/batch/malformed_density.zmt")});
    // A malformed number is no failure: the run still exits 0, reports the position on stderr and
    // writes the note.
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.err.find("Ошибка в позиции: 3"), std::string::npos) << r.err;
    const std::string text = OdtText(out);
    const std::size_t notes = text.find(note::NotesHeading);
    ASSERT_NE(notes, std::string::npos);
    EXPECT_NE(text.find("Плотность ПГФ при нормальных условиях в среднем по блоку (кг/м3): "
                        "текст «15x00» — ошибка в позиции: 3; в расчёте принято 15",
                        notes),
              std::string::npos)
        << text.substr(notes);
    // With a remark present, the "no notes" wording must be absent from the note.
    EXPECT_EQ(text.find(note::NoNotes), std::string::npos);
    EXPECT_NE(text.find("ρ «15x00» → в расчёте 15 кг/м3"), std::string::npos) << text;
}

// A liquefied gas: the note shows the flash and spill formulas with the differences by size
// and the numbers used, and its findings among the notes; the register counts them.
TEST(ZmtcalcReports, ALiquefiedGasIsSaidInTheNoteAndCountedInTheRegister) {
    TempFolder dir;
    const std::string block = Data + "/../../examples/propane_vessel_cat1.zmt";
    const std::string out = dir.file("note.odt");
    const Outcome r =
        zmtcalc({"--note", QString::fromStdString(out), QString::fromStdString(block)});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string text = OdtText(out);
    EXPECT_NE(text.find("(1 − exp(−c × |ΔTк| / r))"), std::string::npos) << text;
    // The substituted numbers appear with a decimal comma, and the negative temperature difference
    // is bracketed inside the absolute value bars.
    EXPECT_NE(text.find("(1 − exp(−2,246 × |(−62,04)| / 431,78))"), std::string::npos) << text;
    EXPECT_NE(text.find("(|231,11 − 293| × 2 × "), std::string::npos) << text;
    const std::size_t notes = text.find(note::NotesHeading);
    ASSERT_NE(notes, std::string::npos);
    EXPECT_NE(text.find("Жидкость блока выше температуры кипения (сжиженный газ)", notes),
              std::string::npos)
        << text.substr(notes);
    EXPECT_NE(text.find("Жидкость блока кипит ниже 293 K", notes), std::string::npos);
    EXPECT_NE(text.find("→ категория 1"), std::string::npos);

    const std::string csv = dir.file("register.csv");
    const Outcome reg =
        zmtcalc({"--register", QString::fromStdString(csv), QString::fromStdString(block)});
    EXPECT_EQ(reg.status, 0) << reg.err;
    // Only the header and the first data row are read; a single block gives one row.
    std::ifstream in(csv);
    std::string header, row;
    std::getline(in, header);
    std::getline(in, row);
    // number,file,Category,…,notes,reason: category 1, two notes
    EXPECT_EQ(CsvCells(row).at(2), "1") << row;
    // The row ends with a notes count of 2 and an empty reason cell.
    EXPECT_TRUE(row.ends_with(",2,")) << row;
}

TEST(ZmtcalcReports, AFaultingBlocksNoteStopsAtTheFaultingQuantity) {
    TempFolder dir;
    const std::string out = dir.file("fault.pdf");
    const Outcome r = zmtcalc({"--note", QString::fromStdString(out),
                               QString::fromStdString(Data + "/batch/fault_pressure0.zmt")});
    // A fault in the calculation gives status 1, yet the note is still written up to the point
    // where it stopped.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("division by zero"), std::string::npos) << r.err;
    const std::string text = PdfText(out);
    const std::size_t stopped = text.find(note::Stopped);
    ASSERT_NE(stopped, std::string::npos) << text;
    // The quantity that faulted is printed before the stop marker, and the one after it never
    // appears.
    EXPECT_LT(text.find(QuantityRow(Quantity::ExpansionWork).title), stopped);
    EXPECT_EQ(text.find(QuantityRow(Quantity::ExpandedTemp).title), std::string::npos);
    EXPECT_NE(text.find(note::NoCategory), std::string::npos);
}

// A block of its own: the defaults with a heat of combustion that sets its category.
void WriteBlock(const std::filesystem::path& path, const std::string& gasHeat,
                const std::string& pressure = "2.1") {
    // Binary mode keeps the CRLF line ends, which the split below relies on.
    std::ifstream in(Data + "/start.zmt", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> lines;
    // Splits on CRLF only; text after the last CRLF is not kept, and a file with bare LF line ends
    // would give no lines at all.
    for (std::size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(text.substr(at, end - at));
    // Indexes here count from 0: lines[1] is the file's second line (pressure) and lines[3] its
    // fourth (heat of combustion), the same lines that WriteVariant numbers 2 and 4.
    lines[1] = pressure;
    lines[3] = gasHeat;
    // Creates any missing subfolders, so a block can be written deep inside the tree in one call.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    for (const auto& l : lines) out << l << "\r\n";
}

// Seven files the register must take up: five blocks across three categories, one that faults and
// one that is not a block; two files it must skip by their names.
struct Tree {
    TempFolder dir{"gb-register"};
    std::filesystem::path root = dir.path() / "завод";
    Tree() {
        // Within a category, the order the tests expect puts the larger heat first: e (10) after a
        // (20), B (2000) after d (2500).
        WriteBlock(root / "a.zmt", "20");                 // 3
        WriteBlock(root / "e.zmt", "10");                 // 3, below a
        // Upper-case and mixed-case extensions still count as block files.
        WriteBlock(root / "цех" / "B.ZMT", "2000");       // 2
        WriteBlock(root / "цех" / "d.zmt", "2500");       // 2, above B
        WriteBlock(root / "цех" / "x" / "c.Zmt", "1e7");  // 1
        // A pressure of 0 makes the calculation divide by zero.
        WriteBlock(root / "fault.zmt", "20", "0");        // faults
        std::ofstream(root / "broken.zmt") << "not a block\n";
        // Valid block content under other extensions, so only the name decides whether a file is
        // read.
        WriteBlock(root / "notes.txt", "20");  // not a block file by its name
        WriteBlock(root / "a.zmt.bak", "20");
    }
};

TEST(ZmtcalcReports, TheRegisterOfAFolderTreeInCsv) {
    Tree t;
    const std::string out = t.dir.file("реестр.csv");
    const Outcome r = zmtcalc(
        {"--register", QString::fromStdString(out), QString::fromStdString(t.root.string())});
    // broken.zmt and fault.zmt give no category.
    EXPECT_EQ(r.status, 1);  // two files have no result
    std::ifstream in(out);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    // One header, five blocks with a result and two files without make eight lines.
    ASSERT_EQ(lines.size(), 8u) << r.err;
    EXPECT_EQ(lines[0],
              "number,file,Category,RelPotential,ReducedMass,EnergyPotential,notes,reason");
    // Category 1 first and category 3 last; paths are relative to the folder given and keep their
    // own letter case.
    const char* order[] = {"1,цех/x/c.Zmt,1,", "2,цех/d.zmt,2,", "3,цех/B.ZMT,2,", "4,a.zmt,3,",
                           "5,e.zmt,3,"};
    for (int i = 0; i < 5; ++i) {
        const std::string& line = lines[std::size_t(i) + 1];
        EXPECT_EQ(line.rfind(order[i], 0), 0u) << line;
        // No notes, and no reason for a block with a result.
        EXPECT_EQ(line.substr(line.size() - 3), ",0,") << line;
    }
    // Files without a result have an empty number and empty value columns; the reason follows at
    // the end.
    EXPECT_EQ(lines[6].rfind(",broken.zmt,,,,,,", 0), 0u) << lines[6];
    EXPECT_EQ(lines[7].rfind(",fault.zmt,,,,,,", 0), 0u) << lines[7];
    // The reason in the words the documents use.
    EXPECT_NE(lines[7].find("Расчёт прерван: деление на ноль; величина «Работа адиабатического "
                            "расширения ПГФ блока»"),
              std::string::npos)
        << lines[7];
}

TEST(ZmtcalcReports, TheRegisterInPdfAndOdt) {
    Tree t;
    for (const char* name : {"реестр.pdf", "реестр.odt"}) {
        SCOPED_TRACE(name);
        const std::string out = t.dir.file(name);
        const Outcome r = zmtcalc(
            {"--register", QString::fromStdString(out), QString::fromStdString(t.root.string())});
        // Status 1 because two of the seven files have no result, whatever the format.
        EXPECT_EQ(r.status, 1) << r.err;
        const bool pdf = std::string(name).ends_with(".pdf");
        const std::string text = pdf ? PdfText(out) : OdtText(out);
        EXPECT_NE(text.find(note::RegisterTitle), std::string::npos);
        std::size_t at = 0;
        // Each name must come after the previous one, so the document keeps the CSV's order, with
        // the files without a result last.
        for (const char* file : {"цех/x/c.Zmt", "цех/d.zmt", "цех/B.ZMT", "a.zmt", "e.zmt",
                                 "broken.zmt", "fault.zmt"}) {
            const std::size_t found = text.find(file, at);
            ASSERT_NE(found, std::string::npos) << file;
            at = found;
        }
        // Only seven of the nine files are counted; notes.txt and a.zmt.bak are skipped.
        EXPECT_EQ(text.find("notes.txt"), std::string::npos);
        for (const char* line :
             {"Блоков категории 1: 1", "Блоков категории 2: 2", "Блоков категории 3: 2",
              "Файлов без результата: 2", "Всего файлов: 7"})
            EXPECT_NE(text.find(line), std::string::npos) << line;
        if (pdf) {
            const std::string info = CommandOutput("pdfinfo '" + out + "' 2>&1");
            EXPECT_NE(info.find("842 x 595 pts"), std::string::npos) << info;  // A4 landscape
        }
    }
}

// A block file with identity names the block in the note's title block and in the register's
// position and name columns; one without has neither.
TEST(ZmtcalcReports, TheIdentityIsInTheNoteAndTheRegister) {
    TempFolder dir;
    const std::string tank = GB_SOURCE_ROOT "/examples/e101_propane_tank.zmt";
    const std::string plain = Data + "/start.zmt";
    const std::vector<std::string> said = {
        "Позиция: Е-101", "Наименование оборудования: Ёмкость пропана",
        "Объект, установка: Газофракционирующая установка (ГФУ)", "Основное вещество: Пропан"};
    for (const char* ext : {".pdf", ".odt"}) {
        SCOPED_TRACE(ext);
        const bool pdf = std::string(ext) == ".pdf";
        for (const std::string& block : {tank, plain}) {
            // The same output name serves both blocks, so each run overwrites the previous note.
            const std::string out = dir.file("note" + std::string(ext));
            const Outcome r =
                zmtcalc({"--note", QString::fromStdString(out), QString::fromStdString(block)});
            ASSERT_EQ(r.status, 0) << r.err;
            const std::string text = pdf ? PdfText(out) : OdtText(out);
            for (const std::string& line : said)
                EXPECT_EQ(text.find(line) != std::string::npos, block == tank) << line;
            // The title block comes before the subject of the note.
            if (block == tank) {
                // Only the tank has an identity block to place before the subject.
                EXPECT_LT(text.find(said[0]), text.find(note::NoteSubject));
            }
        }
        // One register over two separate files, not a folder.
        const std::string out = dir.file("register" + std::string(ext));
        const Outcome r = zmtcalc({"--register", QString::fromStdString(out),
                                   QString::fromStdString(tank), QString::fromStdString(plain)});
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string text = pdf ? PdfText(out) : OdtText(out);
        for (const char* word :
             {"Позиция", "Наименование оборудования", "Е-101", "Ёмкость пропана"})
            EXPECT_NE(text.find(word), std::string::npos) << word;
    }
}

TEST(ZmtcalcReports, AFailureIsSaidOnceAndWritesNothing) {
    TempFolder dir;
    const QString block = QString::fromStdString(Data + "/start.zmt");
    struct {
        QStringList args;
        int status;
        const char* said;
    } cases[] = {
        {{"--note", QString::fromStdString(dir.file("записка.txt")), block}, 2, "записка.txt"},
        {{"--register", QString::fromStdString(dir.file("реестр")), block}, 2, "реестр"},
        {{"--note", QString::fromStdString(dir.file("нет/записка.pdf")), block},
         1,
         "нет/записка.pdf"},
        {{"--register", QString::fromStdString(dir.file("нет/реестр.csv")), block},
         1,
         "нет/реестр.csv"},
        {{"--note", QString::fromStdString(dir.file("a.pdf")), block, block},
         2,
         "нужен один файл блока"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const Outcome r = zmtcalc(c.args);
        EXPECT_EQ(r.status, c.status);
        const std::size_t first = r.err.find(c.said);
        EXPECT_NE(first, std::string::npos) << r.err;
        // An empty stderr would also pass this line, since npos equals 0 − 1 in size_t; the find
        // of c.said above catches that case.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;  // one line
    }
    // No case may leave an output, partial file or created folder behind.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

std::string Bytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    // Binary mode makes the comparison exact to the byte, line ends included.
    return {std::istreambuf_iterator<char>(in), {}};
}

// Every file of a folder with its bytes, links as where they lead.
std::map<std::string, std::string> FolderBytes(const std::filesystem::path& dir) {
    std::map<std::string, std::string> all;
    // Only the top level is walked; is_directory follows links, so a link to a folder is left out
    // too.
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (!e.is_directory())
            all[e.path().filename().string()] =
                e.is_symlink() ? "-> " + std::filesystem::read_symlink(e.path()).string()
                               : Bytes(e.path());
    return all;
}

TEST(ZmtcalcReports, NoOutputLandsOnAnInput) {
    TempFolder dir;
    namespace fs = std::filesystem;
    const fs::path root = dir.path();
    fs::copy_file(Data + "/start.zmt", root / "a.zmt");
    fs::copy_file(Data + "/start.zmt", root / "b.zmt");
    std::ofstream(root / "note.pdf") << "%PDF-1.4 an earlier note\n";
    std::ofstream(root / "plant.csv") << "number,file\n";
    std::ofstream(root / "chart.svg") << "<svg/>\n";
    // link.pdf leads to an input block, and same.pdf to chart.svg, so one file can be named by two
    // outputs.
    fs::create_symlink("a.zmt", root / "link.pdf");
    fs::create_symlink("chart.svg", root / "same.pdf");
    fs::create_directory(root / "blocks");
    fs::copy_file(Data + "/start.zmt", root / "blocks" / "c.zmt");
    const auto before = FolderBytes(root);
    const auto q = [&](const char* name) { return QString::fromStdString((root / name).string()); };
    const struct {
        QStringList args;
        const char* named;  // the output the message names
    } cases[] = {
        // A shell's *.zmt after an option that takes a file: the first block is the output.
        {{"--margins", "--pdf", q("a.zmt"), q("b.zmt")}, "a.zmt"},
        {{"--protocol", "--pdf", q("a.zmt"), q("b.zmt")}, "a.zmt"},
        {{"--margins", "--svg", q("a.zmt"), q("a.zmt")}, "a.zmt"},
        {{"--margins", "--svg", q("chart.svg"), "--pdf", q("same.pdf"), q("a.zmt")}, "same.pdf"},
        {{"--protocol", "--pdf", q("link.pdf"), q("a.zmt")}, "link.pdf"},
        {{"--note", q("note.pdf"), q("note.pdf")}, "note.pdf"},
        {{"--note", q("b.zmt"), q("a.zmt")}, "b.zmt"},
        {{"--register", q("plant.csv"), q("plant.csv")}, "plant.csv"},
        {{"--register", q("blocks/c.zmt"), q("blocks")}, "c.zmt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const Outcome r = zmtcalc(c.args, QString::fromStdString(root.string()));
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("ничего не записано"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;  // one line
        EXPECT_EQ(FolderBytes(root), before);
        // FolderBytes does not go into subfolders, so c.zmt is compared on its own against a copy
        // of the same start file.
        EXPECT_EQ(Bytes(root / "blocks" / "c.zmt"), Bytes(root / "a.zmt"));
    }
    // A new file, or one that is no block and no input, is written.
    EXPECT_EQ(zmtcalc({"--protocol", "--pdf", q("note.pdf"), q("a.zmt")}).status, 0);
    EXPECT_EQ(Bytes(root / "note.pdf").rfind("%PDF", 0), 0u);
}

TEST(ZmtcalcReports, ReportsToStandardOutput) {
    Tree t;
    // The Tree gives a register run with two files without a result, hence status 1 for the
    // register cases.
    const QString block = QString::fromStdString(Data + "/start.zmt");
    const QString folder = QString::fromStdString(t.root.string());
    const struct {
        QStringList args;
        int status;
        const char* starts;
    } cases[] = {
        {{"--note", "-", block}, 0, "%PDF"},
        {{"--note", "-", "--format", "odt", block}, 0, "PK"},
        {{"--format=pdf", "--note", "-", block}, 0, "%PDF"},
        {{"--register", "-", folder}, 1, "number,file,"},
        {{"--register", "-", "--format", "pdf", folder}, 1, "%PDF"},
        {{"--register", "-", "--format", "odt", folder}, 1, "PK"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const Outcome r = zmtcalc(c.args);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_EQ(r.out.rfind(c.starts, 0), 0u) << r.out.substr(0, 40);
    }
    // A format the document has not, or --format without a document, is wrong usage.
    for (const QStringList& args : {QStringList{"--note", "-", "--format", "csv", block},
                                    QStringList{"--format", "pdf", block},
                                    QStringList{"--register", "-", "--format", "txt", folder}}) {
        const Outcome r = zmtcalc(args);
        EXPECT_EQ(r.status, 2) << args.join(' ').toStdString();
        EXPECT_EQ(r.out, "");
    }
}

std::vector<std::string> Lines(const std::string& text) {
    // Splits on '\n' only; a final line without a newline is still kept.
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

TEST(ZmtcalcReports, TheRegisterSaysEveryFolderItCouldNotRead) {
    namespace fs = std::filesystem;
    TempFolder dir;
    // Group and others may pass through the temp folder but not list it, so the other user reaches
    // plant only by its path.
    fs::permissions(dir.path(),
                    fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    const fs::path root = dir.path() / "plant";
    WriteBlock(root / "a.zmt", "20");
    WriteBlock(root / "locked" / "hidden.zmt", "20");
    WriteBlock(dir.path() / "elsewhere" / "c.zmt", "2000");
    // Two links lead to the same outside folder; the expected output lists c.zmt once, under
    // linked, and nothing under linked-again.
    fs::create_directory_symlink("../elsewhere", root / "linked");
    fs::create_directory_symlink(".", root / "sub-loop");                 // leads back to plant
    fs::create_directory_symlink("../elsewhere", root / "linked-again");  // followed once
    // Gives others read and pass on every real file and folder; links are skipped because
    // permissions would act on their targets.
    for (const auto& e : fs::recursive_directory_iterator(dir.path()))
        if (!e.is_symlink())
            fs::permissions(e.path(), fs::perms::others_read | fs::perms::others_exec,
                            fs::perm_options::add);
    // No permissions at all, so even the owner cannot list locked when the run is not as root.
    fs::permissions(root / "locked", fs::perms::none);

    const Outcome r = zmtcalc({"--register", "-", QString::fromStdString(root.string())}, {}, true);
    EXPECT_EQ(r.status, 1) << r.err;
    const auto lines = Lines(r.out);
    // Header, two blocks and two folder rows; hidden.zmt is never reached.
    ASSERT_EQ(lines.size(), 5u) << r.out << r.err;
    // The category 2 block through the link comes before the category 3 block in plant.
    EXPECT_EQ(lines[1].rfind("1,linked/c.zmt,", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind("2,a.zmt,", 0), 0u) << lines[2];
    // The folder it could not read and the loop, each with its reason.
    EXPECT_EQ(lines[3].rfind(",locked,,,,,,", 0), 0u) << lines[3];
    EXPECT_NE(lines[3].find("папка не прочитана: "), std::string::npos) << lines[3];
    EXPECT_EQ(lines[4].rfind(",sub-loop,,,,,,", 0), 0u) << lines[4];
    EXPECT_NE(lines[4].find("петля ссылок"), std::string::npos) << lines[4];
    EXPECT_EQ(r.out.find("hidden.zmt"), std::string::npos);

    // A top folder that cannot be read is no empty plant.
    const Outcome top =
        zmtcalc({"--register", "-", QString::fromStdString((root / "locked").string())}, {}, true);
    EXPECT_EQ(top.status, 1);
    const auto topLines = Lines(top.out);
    ASSERT_EQ(topLines.size(), 2u) << top.out;
    EXPECT_NE(topLines[1].find("папка не прочитана"), std::string::npos) << topLines[1];
    // Restores access so the temp folder can be removed afterwards.
    fs::permissions(root / "locked", fs::perms::owner_all);
}

TEST(ZmtcalcReports, TwoReportsWrittenWholeOrSaidWhich) {
    TempFolder dir;
    // A control character in the block name checks that the SVG still comes out as valid XML.
    const std::string block = dir.file("blo\x01ck.zmt");
    std::filesystem::copy_file(Data + "/start.zmt", block);
    const std::string svg = dir.file("chart.svg");
    const std::string pdf = dir.file("no-such-folder/chart.pdf");
    const Outcome r = zmtcalc({"--margins", "--svg", QString::fromStdString(svg), "--pdf",
                               QString::fromStdString(pdf), QString::fromStdString(block)});
    // One output written and one failed gives status 1 with a single line that names both.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(Lines(r.err).size(), 1u) << r.err;
    EXPECT_NE(r.err.find("no-such-folder/chart.pdf"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("SVG записан в «" + svg + "»"), std::string::npos) << r.err;
    // The SVG written is whole and valid XML, the control character of the name left out.
    const std::string check = CommandOutput("xmllint --noout '" + svg + "' 2>&1; echo $?");
    EXPECT_EQ(check, "0\n");
    EXPECT_EQ(Bytes(svg).find('\x01'), std::string::npos);
}

// The title block opens the documents and the signature block closes them, from the user's
// settings file with --set over it; what is set nowhere is a blank line to fill by hand.
TEST(ZmtcalcReports, TitleAndSignaturesComeFromTheSettingsAndSet) {
    TempFolder dir;
    std::filesystem::create_directories(SettingsFile().parent_path());
    // Written into the settings file that the shared home exposes through XDG_CONFIG_HOME.
    std::ofstream(SettingsFile()) << "organisation=ООО «Химзавод»\n"
                                     "object=Установка первичной перегонки\n"
                                     "author_name=Иванов И. И.\n"
                                     "author_position=инженер\n";
    const QString block = QString::fromStdString(Data + "/start.zmt");
    const std::string note = dir.file("записка.pdf"), reg = dir.file("реестр.odt");
    // --set overrides object only for this run, and adds a checker name that the file lacks.
    const Outcome n = zmtcalc({"--note", QString::fromStdString(note), "--set", u8"object=Блок 7",
                               "--set", u8"checker_name=Петров П. П.", block});
    ASSERT_EQ(n.status, 0) << n.err;
    const Outcome r = zmtcalc({"--register", QString::fromStdString(reg), block});
    ASSERT_EQ(r.status, 0) << r.err;
    // Removed at once, since the home folder is shared and later tests expect no settings.
    std::filesystem::remove(SettingsFile());
    const std::string blank = note::BlankLine;
    for (const auto& [text, lines] : std::vector<std::pair<std::string, std::vector<std::string>>>{
             {PdfText(note),
              {"Организация: ООО «Химзавод»", "Объект (установка): Блок 7",
               "Технологический блок: start.zmt", "Основание методики: " + blank,
               "Составил: инженер ______________ Иванов И. И.",
               "Проверил: " + std::string(note::ShortBlank) +
                   " ______________ Петров П. П. «____»"}},
             {OdtText(reg),
              {"Организация: ООО «Химзавод»", "Объект (установка): Установка первичной перегонки",
               "Основание методики: " + blank, "Составил: инженер ______________ Иванов И. И."}},
         })
        for (const std::string& line : lines) EXPECT_NE(text.find(line), std::string::npos) << line;
    // The title block comes before the section of inputs.
    EXPECT_LT(PdfText(note).find("Организация"), PdfText(note).find(note::InputsHeading));

    const Outcome bad = zmtcalc(
        {"--note", QString::fromStdString(dir.file("x.pdf")), "--set", "colour=red", block});
    // An unknown settings key is a usage error, and no document is written.
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("colour"), std::string::npos) << bad.err;
    EXPECT_FALSE(std::filesystem::exists(dir.file("x.pdf")));
}

// start.zmt with some lines replaced (numbered from 1, as in the file); without its component
// group when `components` is false.
void WriteVariant(const std::filesystem::path& path, const std::map<int, std::string>& lines,
                  bool components = true) {
    std::ifstream in(Data + "/start.zmt", std::ios::binary);
    std::vector<std::string> all;
    // Handles CRLF and LF files alike: getline drops the '\n' and the cut at '\r' removes the
    // rest.
    for (std::string l; std::getline(in, l);) all.push_back(l.substr(0, l.find('\r')));
    for (const auto& [n, text] : lines) all[std::size_t(n - 1)] = text;
    // Keeps the first 22 lines and the file's last line and drops everything between them.
    if (!components) all.erase(all.begin() + 22, all.end() - 1);
    std::ofstream out(path, std::ios::binary);
    for (const auto& l : all) out << l << "\r\n";
}

// The remarks of a note: the lines of its last section up to the signatures.
std::vector<std::string> Remarks(const std::string& text) {
    std::vector<std::string> out;
    const std::size_t at = text.find(note::NotesHeading);
    if (at == std::string::npos) return out;
    // Starts after the heading, so the heading text itself is never a remark.
    std::string rest = text.substr(at + std::string(note::NotesHeading).size());
    // When no Author text is found, find gives npos and substr keeps the rest whole.
    rest = rest.substr(0, rest.find(note::Author));
    std::istringstream in(rest);
    // odt2txt underlines a heading with "=".
    for (std::string line; std::getline(in, line);)
        if (line.find_first_not_of(" =") != std::string::npos) out.push_back(line);
    return out;
}

// One list of findings: the note's remarks, the register's count and zmtcalc's warnings and
// reports are the same findings, each output in its own words.
TEST(ZmtcalcReports, EveryKindOfFindingIsOneRemarkEverywhere) {
    TempFolder dir;
    const auto folder = dir.path() / "блоки";
    std::filesystem::create_directories(folder);
    // malformed density, a flow coefficient outside (0, 1], no component group (assumed)
    WriteVariant(folder / "all.zmt", {{6, "15x00"}, {7, "1.5"}}, false);
    // malformed density, and a pressure of 0 that stops the calculation
    WriteVariant(folder / "fault.zmt", {{2, "0"}, {6, "15x00"}});
    const Outcome reg = zmtcalc({"--register", QString::fromStdString(dir.file("r.csv")),
                                 QString::fromStdString(folder.string())});
    std::ifstream csv(dir.file("r.csv"));
    std::vector<std::string> rows;
    for (std::string l; std::getline(csv, l);) rows.push_back(l);
    // One header and one row for each of the two blocks.
    ASSERT_EQ(rows.size(), 3u) << reg.err;
    struct {
        const char* file;
        std::vector<std::string> remarks;
    } cases[] = {
        {"all.zmt",
         {"нет ни одного компонента",
          "Плотность ПГФ при нормальных условиях в среднем по блоку "
          "(кг/м3): текст «15x00» — ошибка в позиции: 3; в расчёте принято 15",
          "Коэффициент гидродинамики потока [0,4; 0,8] 1,5: ожидается больше 0 и не больше 1"}},
        {"fault.zmt",
         {"текст «15x00»", "Расчёт прерван: деление на ноль; величина «Работа адиабатического"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string block = (folder / c.file).string();
        const std::string out = dir.file(std::string(c.file) + ".odt");
        // The exit status is not checked here, since fault.zmt gives 1; only the remarks count.
        zmtcalc({"--note", QString::fromStdString(out), QString::fromStdString(block)});
        const auto remarks =
            Remarks(CommandOutput("odt2txt --encoding=UTF-8 --width=-1 '" + out + "' 2>&1"));
        // The note must hold exactly these remarks, each one in this order.
        ASSERT_EQ(remarks.size(), c.remarks.size());
        for (std::size_t i = 0; i < remarks.size(); ++i)
            EXPECT_NE(remarks[i].find(c.remarks[i]), std::string::npos) << remarks[i];
        // zmtcalc's own record: each remark but the fault is a warning or a report.
        const Outcome json = zmtcalc({"--json", QString::fromStdString(block)});
        const auto j = nlohmann::json::parse(json.out);
        const auto count = [&](const char* key) { return long(j[key].size()); };
        // The bool becomes 1 for the faulting block and 0 otherwise, so the fault remark is left
        // out of the JSON count.
        const long faults = std::string(c.file) == "fault.zmt";
        EXPECT_EQ(count("warnings") + count("reports"), long(c.remarks.size()) - faults)
            << json.out;
        if (!faults) {
            // The register's order between the two rows is not fixed here, so the row is picked by
            // its file name.
            const std::string row = rows[1].find(c.file) != std::string::npos ? rows[1] : rows[2];
            // number,file,Category,…,notes,reason
            const std::vector<std::string> cells = CsvCells(row);
            ASSERT_EQ(cells.size(), 8u) << row;
            EXPECT_EQ(cells[2], "3") << row;
            // The notes column counts every remark of the note: three for all.zmt.
            EXPECT_EQ(cells[6], std::to_string(c.remarks.size())) << row;
        }
    }
}

// Text of the documents without the user's own names (files, folders) and dates, which may be
// anything.
std::string WithoutNames(std::string text, const std::vector<std::string>& names) {
    for (const std::string& n : names)
        for (std::size_t at; !n.empty() && (at = text.find(n)) != std::string::npos;)
            text.erase(at, n.size());
    static const std::regex date(R"(\d\d\.\d\d\.\d{4})");
    static const std::regex numbering(R"((^| )\d+\.\d+\. )");
    // A malformed text is quoted as typed: it is the user's, not a number of the document.
    static const std::regex typed("«[^»]*»");
    // The quotes go first, so a typed "4.2E2" or "15x00" is taken out before the checks for
    // letters and decimal points.
    text = std::regex_replace(text, typed, " ");
    // "12.03.2024" becomes a space, and so does section numbering such as "2.1. " at the start of
    // the text or after a space.
    return std::regex_replace(std::regex_replace(text, date, " "), numbering, " ");
}

// The documents of every example and of the test blocks read as Russian documents: no control,
// parameter or quantity name of the program, no E notation, and the decimal comma alone.
TEST(ZmtcalcReports, ReportsHaveNoLatinNamesAndOneDecimalSeparator) {
    TempFolder dir;
    std::vector<std::string> blocks;
    for (const auto& e : std::filesystem::directory_iterator(GB_SOURCE_ROOT "/examples"))
        blocks.push_back(e.path().string());
    for (const char* f : {"malformed_density.zmt", "implausible.zmt", "fault_pressure0.zmt",
                          "twenty_components.zmt"})
        blocks.push_back(Data + "/batch/" + f);
    WriteVariant(dir.path() / "tiny.zmt", {{4, "0.0000000000001"}, {6, "4.2E2 "}});
    blocks.push_back(dir.file("tiny.zmt"));
    // Four or more Latin letters in a row count as a program name; shorter runs such as units are
    // let through.
    static const std::regex latinWord("[A-Za-z]{4,}");
    // Any point between two digits counts as a decimal point, and decimals must use a comma.
    static const std::regex pointDecimal(R"(\d\.\d)");
    std::vector<std::string> documents;
    for (const std::string& b : blocks)
        for (const char* ext : {".pdf", ".odt"}) {
            const std::string out = dir.file(std::filesystem::path(b).stem().string() + ext);
            // Exit codes are ignored: faulting and malformed blocks still write a note that must
            // pass the same checks.
            zmtcalc({"--note", QString::fromStdString(out), QString::fromStdString(b)});
            documents.push_back(out);
        }
    for (const char* ext : {".pdf", ".odt"}) {
        const std::string out = dir.file(std::string("register") + ext);
        zmtcalc({"--register", QString::fromStdString(out), GB_SOURCE_ROOT "/examples",
                 QString::fromStdString(Data + "/batch")});
        documents.push_back(out);
    }
    // Paths and file names are the user's own and may hold Latin letters, so they are removed
    // before the checks.
    std::vector<std::string> names = {GB_SOURCE_ROOT "/examples", Data + "/batch",
                                      dir.path().string()};
    for (const std::string& b : blocks) names.push_back(std::filesystem::path(b).filename());
    names.push_back("not_a_block.zmt");
    names.push_back("two_components.zmt");
    for (const std::string& d : documents) {
        SCOPED_TRACE(d);
        const bool pdf = d.ends_with(".pdf");
        const std::string raw = pdf ? PdfText(d) : OdtText(d);
        // The footer: on every sheet of the PDF, in the ODT's page style.
        const std::string footer =
            pdf ? raw : CommandOutput("unzip -p '" + d + "' styles.xml 2>&1");
        EXPECT_NE(footer.find("Лист"), std::string::npos) << footer.substr(0, 300);
        if (!pdf) {
            EXPECT_NE(footer.find("<text:page-count/>"), std::string::npos);
            EXPECT_NE(footer.find("<style:page-layout "), std::string::npos);
            // Headings must use the named heading style, not direct formatting.
            EXPECT_NE(CommandOutput("unzip -p '" + d + "' content.xml")
                          .find("text:style-name=\"Heading_20_1\""),
                      std::string::npos);
        }
        const std::string text = WithoutNames(raw, names);
        std::smatch m;
        EXPECT_FALSE(std::regex_search(text, m, latinWord))
            << m.str() << " in "
            << m.prefix().str().substr(std::max<long>(0, long(m.prefix().length()) - 80));
        EXPECT_FALSE(std::regex_search(text, m, pointDecimal))
            << m.str() << " in "
            << m.prefix().str().substr(std::max<long>(0, long(m.prefix().length()) - 80));
        // Exponent notation shows up as "E-" even after the Latin check, because a lone "E" is
        // shorter than four letters.
        EXPECT_EQ(text.find("E-"), std::string::npos);
    }
}

}  // namespace
}  // namespace gb
