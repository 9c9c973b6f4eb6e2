/*
 * Builds the calculation note of a block file through WithComputedDocument. Inside its callback
 * the note's source is put together from the file's absolute path, its modification time and the
 * findings the file's result reports, and CalcNote then fills doc. r receives what
 * WithComputedDocument returns, and the result says whether the note was made.
 */
#include "plant/BlockNote.h"

#include <sys/stat.h>

#include <filesystem>

#include "document/Document.h"
#include "reports/CalcNote.h"
#include "text/Cp1251.h"

namespace gb {

namespace fs = std::filesystem;

bool NoteOfFile(const std::string& blockFile, ReportModel& doc, FileResult& r,
                const ReportSettings& settings, std::chrono::system_clock::time_point made) {
    bool made_ = false;
    r = WithComputedDocument(blockFile, [&](Document& d, const FileResult& so) {
        NoteSource source;
        std::error_code ec;
        // "-" names no file, so path and file time stay empty; an absolute path that cannot be
        // formed leaves full empty too.
        const fs::path full = blockFile == "-" ? fs::path() : fs::absolute(blockFile, ec);
        source.path =
            full.empty() ? std::string() : DiskNameToUtf8(full.lexically_normal().string());
        source.made = made;
        source.settings = settings;
        struct stat st;
        // The time is stated only for a regular file that stat can read, built from its seconds
        // and nanoseconds.
        if (!full.empty() && ::stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            source.fileTime = std::chrono::system_clock::time_point(
                std::chrono::duration_cast<std::chrono::system_clock::duration>(
                    std::chrono::seconds(st.st_mtim.tv_sec) +
                    std::chrono::nanoseconds(st.st_mtim.tv_nsec)));
        source.findings = so.findings;
        // A parse's fault ends the note's calculation before it starts: it says why there.
        if (so.fault && so.faultQuantity < 0 && !so.findings.empty() &&
            so.findings.back().kind == Finding::Kind::Fault)
            source.inputFault = so.findings.back().reason;
        doc = CalcNote(d, source);
        made_ = true;
    });
    // made_ stays false when the callback never runs.
    return made_;
}

}  // namespace gb
