#pragma once
// The block file: one document as lines of text. The writer saves the texts the fields show
// (component values formatted by the model), the reader puts each line into its field and
// lets the document's commits turn the texts into numbers. Both take the file as a path in the
// file system's bytes; messages name it in Windows-1251.

#include <optional>
#include <string>

#include "document/Document.h"
#include "text/FloatFault.h"

namespace gb {

class NewFiles;

// What a file operation came to. A problem is also reported to doc.events().report() once.
struct FileOutcome {
    bool ok = true;
    // Windows-1251, one complete sentence naming the file and the reason; empty when ok.
    std::string message;
    // Not ok, yet the document holds what was read before the file broke off.
    bool partial = false;
    // The writer: the fault of the Done command it ran, for the caller to show. The file was
    // written all the same.
    std::optional<FloatFault> fault;
};

// Runs the Done command, lists every defined component up to the count through the component
// fields and writes the document to the file at path, the model's identity after the end line
// (BlockIdentityLines.h; nothing there for an empty one). The file is replaced only as a whole
// (ReplaceFile: through a link to its target, in place where the folder takes no new file);
// when anything fails the target is left as it was and the outcome says why. A FloatFault of
// the Done command does not stop the save: the texts are written as the fields show them (the
// current component as typed), and the fault comes back in the outcome, unreported, for the
// caller to show.
FileOutcome SaveFileZMT(Document& doc, const std::string& path);

// The same for one of many new files: the bytes go to batch (NewFiles.h), where the file is
// named when the batch is finished; only a failure to write them is said here.
FileOutcome SaveFileZMT(Document& doc, const std::string& path, NewFiles& batch);

// Reads the file at path into the document and runs the Done command. The first
// component of the file becomes the current one; a file without components gives component 1
// with the default values.
// Not ok with the document untouched: the file cannot be opened or is no block file (its
// first line is not exactly "ZMT"). Not ok and partial, with what was read kept: the file ends
// before its terminator, a line is longer than MaxLineLength (nothing after it is read), or a
// component number lies outside 1..20 (the list ends there). A
// FloatFault of a commit or of the Done command leaves this function after the component number
// and count have been shown; the document then holds what was read up to the fault, and the
// information field says that there is no result.
// Ok, but said through the document's report: a file without any component group (computed
// with a default component 1), groups out of order (the count is the highest number), and
// lines after the end line that are no identity (kept in the identity's Unknown) or that break
// off. The model's identity is the file's: empty for a file without one or cut before its end.
FileOutcome LoadFileZMT(Document& doc, const std::string& path);

// The same from a descriptor already open for reading (not closed here; a pipe will do); path
// names it in the messages.
FileOutcome LoadFileZMT(Document& doc, int fd, const std::string& path);

// LoadFileZMT that hands a FloatFault back in the outcome's fault, unreported, instead of
// throwing it: the document is left as LoadFileZMT leaves it, and nothing is reported after the
// fault (ok and the message say only how far the file was read). For a caller that reads many
// files, to which a thrown fault costs more than the rest of the read.
FileOutcome LoadFileZMTKeepingFault(Document& doc, const std::string& path);
FileOutcome LoadFileZMTKeepingFault(Document& doc, int fd, const std::string& path);

// LoadFileZMT for the window's restore, which tells a file read to its end from one that broke
// off: a fault of the Done command after the whole file was read comes back in an outcome that
// is ok, unreported, for the caller to show as the calculation's fault; a fault of a commit
// cuts the file there like any other problem (not ok, partial, reported). Either way the
// information field says that there is no result, rather than keep one of other texts.
FileOutcome RestoreFileZMT(Document& doc, const std::string& path);

}  // namespace gb
