/*
 * Turns a BlockRegister into the printed report and the CSV text. RegisterReport builds a
 * landscape document: the title block, folder and date, a table of computed blocks, a table of
 * files without a result or a no-faults line, then category counts, totals and signatures. Both
 * forms gain position and name columns only when Named finds an identity in some block or faulted
 * file. A single named file therefore changes the layout of every row.
 */
#include "plant/RegisterReport.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "files/Csv.h"
#include "model/FormulaText.h"
#include "model/IdentityFields.h"
#include "reports/CalcNote.h"
#include "reports/NoteTexts.h"
#include "reports/Page.h"
#include "text/Cp1251.h"
#include "text/EscapedName.h"
#include "text/NumberTexts.h"

namespace gb {

namespace {

// Whether any block of the register has a position or a name: only then has it their columns,
// so that a register of blocks without identity reads as it did.
bool Named(const BlockRegister& reg) {
    // Generic, so the same test serves both the computed and the faulted entries.
    const auto named = [](const auto& e) {
        return !e.result.identity.Position.empty() || !e.result.identity.Equipment.empty();
    };
    return std::any_of(reg.blocks.begin(), reg.blocks.end(), named) ||
           std::any_of(reg.faulted.begin(), reg.faulted.end(), named);
}

}  // namespace

ReportModel RegisterReport(const BlockRegister& reg, const ReportSettings& settings,
                           std::chrono::system_clock::time_point made) {
    using namespace note;
    ReportModel doc;
    doc.title = RegisterTitle;
    doc.landscape = true;
    doc.made = made;
    std::string sources;
    for (const std::string& s : reg.sources)
        sources += (sources.empty() ? "" : ", ") + DiskNameToUtf8(s);
    // With one source the document is named after it; with several, after the register's title.
    doc.fileName = reg.sources.size() == 1 ? DiskNameToUtf8(reg.sources.front()) : RegisterTitle;
    std::vector<std::string> head = TitleBlock(settings, sources);
    // The register is of many blocks: its title block names the object, not one block.
    head.erase(head.begin() + 2);
    doc.paragraph(std::move(head));
    doc.paragraph({RegisterFolder + sources, DateLabel + page::DateText(made)});

    doc.heading(BlocksHeading);
    ReportTable t;
    t.header = {NumberColumn, FileColumn,     EnergyColumn, MassColumn,
                RelColumn,    CategoryColumn, NotesColumn};
    // One flag per header column, kept in step with header by every insert below.
    t.rightAligned = {true, false, true, true, true, true, true};
    // The position and the name stand beside the file, as the plant's equipment list has them.
    const bool named = Named(reg);
    if (named) {
        // The identity columns go at index 2, after the number and the file, so seven columns
        // become nine.
        t.header.insert(t.header.begin() + 2,
                        {IdentityFields[0].captionUtf8, IdentityFields[1].captionUtf8});
        t.rightAligned.insert(t.rightAligned.begin() + 2, {false, false});
    }
    int n = 0;
    for (const auto& e : reg.blocks) {
        const TCalcResults& r = e.result.results;
        const int notes = RemarkCount(e.result);
        std::vector<std::string> row = {
            std::to_string(++n),           DiskNameToUtf8(EscapedName(e.shown)),
            NoteNumber(r.EnergyPotential), NoteNumber(r.ReducedMass),
            NoteNumber(r.RelPotential),    std::to_string(r.Category),
            std::to_string(notes)};
        // Parallel to row: the plain value of each numeric cell, nullopt for text cells.
        std::vector<std::optional<double>> numbers = {
            double(n),      std::nullopt,       r.EnergyPotential, r.ReducedMass,
            r.RelPotential, double(r.Category), double(notes)};
        if (named) {
            row.insert(row.begin() + 2, {Cp1251ToUtf8(e.result.identity.Position),
                                         Cp1251ToUtf8(e.result.identity.Equipment)});
            // Two empty numbers keep numbers aligned with row after the identity cells are
            // inserted.
            numbers.insert(numbers.begin() + 2, {std::nullopt, std::nullopt});
        }
        t.rows.push_back(std::move(row));
        t.numbers.push_back(std::move(numbers));
    }
    doc.table(std::move(t));

    doc.heading(FaultsHeading);
    if (reg.faulted.empty()) {
        doc.paragraph({NoFaults});
    } else {
        ReportTable f;
        f.header = {NumberColumn, FileColumn, ReasonColumn};
        f.rightAligned = {true, false, false};
        int k = 0;
        for (const auto& e : reg.faulted) {
            // The faulted table numbers from 1 again; its reason is the text AssembleRegister
            // stored.
            f.rows.push_back({std::to_string(++k), DiskNameToUtf8(EscapedName(e.shown)), e.reason});
            f.numbers.push_back({double(k), std::nullopt, std::nullopt});
        }
        doc.table(std::move(f));
    }

    doc.heading(SummaryHeading);
    std::vector<std::string> summary;
    // Categories 1 to 3 as AssembleRegister counted them; index 0 is never shown.
    for (int c = 1; c <= 3; ++c)
        summary.push_back(SummaryCategory + std::to_string(c) + ": " +
                          std::to_string(reg.perCategory[std::size_t(c)]));
    summary.push_back(SummaryFaults + std::to_string(reg.faulted.size()));
    // The total counts the unreadable folders too, since they sit among the faulted entries.
    summary.push_back(SummaryTotal + std::to_string(reg.blocks.size() + reg.faulted.size()));
    // An empty line keeps the counts apart from the signatures.
    summary.push_back(std::string());
    for (std::string& line : SignatureBlock(settings, made)) summary.push_back(std::move(line));
    doc.paragraph(std::move(summary));
    return doc;
}

std::string RegisterCsv(const BlockRegister& reg) {
    // The results in zmtcalc --csv's order, which scripts read; the position and the name, when
    // any block has them, after every column a script may already count on.
    const bool named = Named(reg);
    std::string out = "number,file,Category,RelPotential,ReducedMass,EnergyPotential,notes,reason";
    out += named ? ",position,name\n" : "\n";
    // Adds nothing when no block is named, so each row has as many fields as the header.
    const auto identity = [&](const FileResult& r) {
        if (!named) return;
        out += ",";
        AppendCsvField(out, Cp1251ToUtf8(r.identity.Position));
        out += ",";
        AppendCsvField(out, Cp1251ToUtf8(r.identity.Equipment));
    };
    int n = 0;
    for (const auto& e : reg.blocks) {
        const TCalcResults& r = e.result.results;
        // Only computed rows are numbered; faulted rows leave the number field empty.
        out += std::to_string(++n) + ",";
        AppendCsvField(out, EscapedName(e.shown));
        out += "," + std::to_string(r.Category) + "," + ShortestText(r.RelPotential) + "," +
               ShortestText(r.ReducedMass) + "," + ShortestText(r.EnergyPotential) + "," +
               std::to_string(RemarkCount(e.result)) + ",";
        identity(e.result);
        out += "\n";
    }
    for (const auto& e : reg.faulted) {
        out += ",";
        AppendCsvField(out, EscapedName(e.shown));
        // Six commas close the file field and leave Category, RelPotential, ReducedMass,
        // EnergyPotential and notes empty before the reason.
        out += ",,,,,,";
        AppendCsvField(out, e.reason);
        identity(e.result);
        out += "\n";
    }
    return out;
}

}  // namespace gb
