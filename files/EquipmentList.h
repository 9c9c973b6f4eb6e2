#pragma once
// A plant's equipment list as people keep it in a spreadsheet and save it as CSV: one row per
// block, its identity and its inputs, in the dialect the spreadsheet chose (CsvDialect.h).
// Columns are named by the parameters' names (as zmtcalc names them) or by the fields'
// captions, with a unit where the list's differs from the block file's; a component's inputs
// come as numbered columns ("Heat_2") or as the rows after the block's first that leave the
// position empty or repeat it. The import makes one block file per block; the export writes the
// same layout from block files, texts as the files hold them.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/BlockIdentity.h"
#include "model/Model.h"

namespace gb {

class Document;

// The column that names a block's file, after the identity's, in a list written by the export.
inline constexpr const char* FileColumnName = "file";

// One block of a list: what its rows give, as texts for the fields (Windows-1251). A field
// without a text keeps the one the New command gives it.
struct ListBlock {
    int firstLine = 0, lastLine = 0;
    std::string fileName;  // UTF-8: from the file column, else the position; ".zmt" added
    BlockIdentity identity;
    std::array<std::optional<std::string>, GeneralParamCount> general;
    // By component number (1..MaxUzel); a component without a text takes the default.
    std::map<int, std::array<std::optional<std::string>, UzelParamCount>> components;
};

struct EquipmentList {
    // The list cannot be read, or its columns are refused: nothing is to be written (UTF-8).
    std::string fatal;
    // Said once each, in the order found (UTF-8): the dialect where it is not clear, the
    // columns skipped or refused, the rows not taken and the blocks they stop.
    std::vector<std::string> warnings;
    std::vector<std::string> errors;
    std::vector<ListBlock> blocks;  // the blocks taken, in the list's order
};

// Reads the bytes of a list.
EquipmentList ReadEquipmentList(std::string_view bytes);

// A block file's name made of a position or file cell (UTF-8): separators and control
// characters become "_", leading dots too, ".zmt" is added unless it ends so; nothing when no
// name is left.
std::optional<std::string> BlockFileNameOf(std::string_view cellUtf8);

// Puts a block into the document as the window would have it typed: the New command, its
// identity, each general text given, then each component reached by its number and its
// fields typed. The document is then ready for SaveFileZMT.
void FillDocument(Document& doc, const ListBlock& block);

// The export: a document as the list's block (its identity, the general texts as the fields
// hold them, each defined component's values as its file writes them), the header for blocks
// with components up to `components`, and a block's row. UTF-8, comma separated, with the line
// end.
ListBlock BlockOfDocument(Document& doc, const std::string& fileNameUtf8);
std::string EquipmentListHeader(int components);
std::string EquipmentListRow(const ListBlock& block, int components);

}  // namespace gb
