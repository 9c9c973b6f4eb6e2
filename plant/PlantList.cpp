/*
 * Builds and keeps the list of a folder's blocks: ListPlantFiles finds the block files with their
 * stamps, ReadPlantRow computes one into a row with its cell texts and search text, DiskWatch
 * compares later listings with what was read, and PlantList holds the rows by path. A computed row
 * keeps its model only until setNearest stores the nearest change found from it, and the identity
 * of that model ties a search result to the reading it came from. Every change marks the shown
 * rows stale, and shown() filters and sorts them again when next asked.
 */
#include "plant/PlantList.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "document/MarginsTable.h"
#include "files/FileStamp.h"
#include "model/BlockIdentity.h"
#include "model/Hazard.h"
#include "model/IdentityFields.h"
#include "reports/NoteTexts.h"
#include "text/Cp1251.h"
#include "text/EscapedName.h"
#include "text/NumberTexts.h"

namespace gb {

namespace {

// The list's own texts, in one place; the columns it shares with the register and the identity
// are theirs.
struct ListTexts {
    // The position column takes its caption from the identity fields, so the list and the identity
    // name it alike.
    const char* position = IdentityFields[0].captionUtf8;
    const char* name = "Наименование";
    const char* file = note::FileColumn;
    const char* category = note::CategoryColumn;
    const char* potential = note::RelColumn;
    const char* mass = note::MassColumn;
    const char* remarks = note::NotesColumn;
    const char* nearest = "Ближайшая смена категории";
    const char* distance = "%";
    const char* waiting = "…";
    const char* noChange = "не меняется";
    const char* fault = "сбой";
};
const ListTexts Texts;

bool Computed(const PlantRow& r) {
    return r.entry.result.computed();
}

// The distance of the nearest change, for sorting: its size, whichever side.
std::optional<double> DistanceKey(const PlantRow& r) {
    if (!r.change) return std::nullopt;
    const std::optional<double> d = r.change->relative();
    // A change found without a relative distance sorts as infinitely far: ascending, it comes
    // after every finite distance, and a row with no change at all comes after it as a missing
    // key.
    return d ? std::optional<double>(std::fabs(*d)) : std::optional<double>(INFINITY);
}

// The key of a right-aligned column; nullopt marks a cell with no number, which shown() puts last.
// Category, potential and mass count only for a computed row, so the results of a faulted one
// never sort among computed values.
std::optional<double> NumberKey(const PlantRow& r, PlantColumn c) {
    const TCalcResults& x = r.entry.result.results;
    switch (c) {
        case PlantColumn::Category:
            return Computed(r) ? std::optional<double>(x.Category) : std::nullopt;
        case PlantColumn::Potential:
            return Computed(r) ? std::optional<double>(x.RelPotential) : std::nullopt;
        case PlantColumn::Mass:
            return Computed(r) ? std::optional<double>(x.ReducedMass) : std::nullopt;
        case PlantColumn::Remarks:
            return r.remarks;
        case PlantColumn::Distance:
            return DistanceKey(r);
        default:
            return std::nullopt;
    }
}

std::string SearchText(const PlantCellTexts& cells) {
    std::string text;
    // Each cell is followed by a tab, so the texts of neighbouring cells stay apart; the whole is
    // case-folded here, once per row.
    for (const std::string& c : cells) text += c + '\t';
    return FoldCaseUtf8(text);
}

}  // namespace

const PlantCellTexts& PlantHeader() {
    // Given in the order of the columns' indexes, since PlantCells fills the cells by
    // size_t(column).
    static const PlantCellTexts header = {Texts.position, Texts.name,      Texts.file,
                                          Texts.category, Texts.potential, Texts.mass,
                                          Texts.remarks,  Texts.nearest,   Texts.distance};
    return header;
}

// The numeric columns: shown() sorts exactly these by NumberKey and every other column by its
// folded text.
bool PlantColumnRight(PlantColumn column) {
    switch (column) {
        case PlantColumn::Category:
        case PlantColumn::Potential:
        case PlantColumn::Mass:
        case PlantColumn::Remarks:
        case PlantColumn::Distance:
            return true;
        default:
            return false;
    }
}

PlantCellTexts PlantCells(const PlantRow& row) {
    PlantCellTexts cells;
    auto at = [&](PlantColumn c) -> std::string& { return cells[std::size_t(c)]; };
    const BlockIdentity& identity = row.entry.result.identity;
    at(PlantColumn::Position) = Cp1251ToUtf8(identity.Position);
    at(PlantColumn::Name) = Cp1251ToUtf8(identity.Equipment);
    at(PlantColumn::File) = DiskNameToUtf8(EscapedName(row.entry.shown));
    // Remarks are counted for every row, computed or not.
    at(PlantColumn::Remarks) = std::to_string(row.remarks);
    // A row without a result shows the fault word under category and its reason under the nearest
    // change; potential, mass and distance stay empty.
    if (!Computed(row)) {
        at(PlantColumn::Category) = Texts.fault;
        at(PlantColumn::Nearest) = row.entry.reason;
        return cells;
    }
    const TCalcResults& r = row.entry.result.results;
    at(PlantColumn::Category) = std::to_string(r.Category);
    at(PlantColumn::Potential) = NoteNumber(r.RelPotential);
    at(PlantColumn::Mass) = NoteNumber(r.ReducedMass);
    switch (row.nearest) {
        case PlantRow::Nearest::Waiting:
            at(PlantColumn::Nearest) = Texts.waiting;
            break;
        case PlantRow::Nearest::None:
            at(PlantColumn::Nearest) = Texts.noChange;
            break;
        case PlantRow::Nearest::Found: {
            const NearestChange& n = *row.change;
            at(PlantColumn::Nearest) =
                ShortCaptionOf(n.input) + " → " + std::to_string(n.edge.category);
            // The distance is a fraction: 0.125 gives PercentText(12.5). Without a relative
            // distance the cell stays empty.
            if (const std::optional<double> d = n.relative())
                at(PlantColumn::Distance) = PercentText(*d * 100);
            break;
        }
    }
    return cells;
}

std::vector<PlantFile> ListPlantFiles(const std::string& folder,
                                      std::vector<RegisterEntry>& unreadable) {
    std::vector<PlantFile> files;
    for (RegisterEntry& e : FindBlockFiles({folder}, unreadable))
        files.push_back({std::move(e.path), std::move(e.shown), {}});
    // Stamps are taken after the whole search, one per file.
    for (PlantFile& f : files) f.stamp = StampOf(f.path);
    return files;
}

PlantRow ReadPlantRow(const PlantFile& file) {
    PlantRow row;
    row.entry.path = file.path;
    row.entry.shown = file.shown;
    row.stamp = file.stamp;
    auto model = std::make_shared<Model>();
    // A model of the row's own is handed in; only a computed row keeps it, for the nearest-change
    // search.
    row.entry.result = ComputeRegisterEntry(file.path, model.get());
    row.remarks = RemarkCount(row.entry.result);
    if (row.entry.result.computed()) {
        row.model = std::move(model);
    } else {
        // Why it has no result, as the register says it.
        row.entry.reason = NoResultReason(row.entry.result);
        // A row without a result has no change to wait for, so it is marked None at once.
        row.nearest = PlantRow::Nearest::None;
    }
    // The search text follows the cells as they stand now; setNearest makes it again when the
    // nearest change arrives.
    row.searchText = SearchText(PlantCells(row));
    return row;
}

// ---------------------------------------------------------------------------------------------

DiskWatch::DiskWatch(const std::vector<PlantFile>& known) {
    // At first the last look is taken to be the listing that was read.
    for (const PlantFile& f : known) known_[f.path] = f;
    previous_ = known_;
}

DiskChanges DiskWatch::look(const std::vector<PlantFile>& now) {
    std::map<std::string, PlantFile> seen;
    for (const PlantFile& f : now) seen[f.path] = f;
    DiskChanges out;
    for (const auto& [path, f] : seen) {
        const auto known = known_.find(path);
        // A file whose stamp matches what was read needs nothing.
        if (known != known_.end() && known->second.stamp == f.stamp) continue;
        const auto before = previous_.find(path);
        // A new or changed file is taken only when the last look saw it with the same stamp, so a
        // file still being written waits: new at one look, unchanged at the next, it is added at
        // the second.
        if (before == previous_.end() || before->second.stamp != f.stamp) continue;  // unsettled
        (known == known_.end() ? out.added : out.changed).push_back(f);
        // Once taken, its stamp counts as read, so later looks skip it until it changes again.
        known_[path] = f;
    }
    for (auto it = known_.begin(); it != known_.end();) {
        // A file is gone only when neither this look nor the last saw it, so one missing from a
        // single look stays.
        if (!seen.count(it->first) && !previous_.count(it->first)) {
            out.removed.push_back(it->first);
            it = known_.erase(it);
        } else {
            ++it;
        }
    }
    // This look becomes the last one for the next call.
    previous_ = std::move(seen);
    return out;
}

// ---------------------------------------------------------------------------------------------

void PlantList::put(PlantRow row) {
    std::string path = row.entry.path;
    // A row read again replaces the old one under its path; the old row and its model go with it,
    // and pointers to it from shown() are not valid until shown() is called again.
    rows_[std::move(path)] = std::make_unique<PlantRow>(std::move(row));
    stale_ = true;
}

bool PlantList::setNearest(const std::string& path, const Model* of,
                           std::optional<NearestChange> change) {
    const auto it = rows_.find(path);
    // The result is taken only for the row whose model it was searched from: a row read again
    // meanwhile has a new model, and one already answered has none, so such a result is refused.
    if (it == rows_.end() || !of || it->second->model.get() != of) return false;
    PlantRow& row = *it->second;
    row.change = std::move(change);
    row.nearest = row.change ? PlantRow::Nearest::Found : PlantRow::Nearest::None;
    // The model is no longer needed once its change is known, and is released.
    row.model.reset();
    row.searchText = SearchText(PlantCells(row));
    stale_ = true;
    return true;
}

std::size_t PlantList::computed() const {
    return std::size_t(std::count_if(rows_.begin(), rows_.end(),
                                     [](const auto& r) { return Computed(*r.second); }));
}

std::size_t PlantList::waiting() const {
    return std::size_t(std::count_if(rows_.begin(), rows_.end(), [](const auto& r) {
        // Rows without a result are never counted as waiting.
        return Computed(*r.second) && r.second->nearest == PlantRow::Nearest::Waiting;
    }));
}

void PlantList::remove(const std::string& path) {
    if (rows_.erase(path)) stale_ = true;
}

const PlantRow* PlantList::find(const std::string& path) const {
    const auto it = rows_.find(path);
    // The pointer stays valid until the row is replaced or removed.
    return it == rows_.end() ? nullptr : it->second.get();
}

void PlantList::sortBy(PlantColumn column, bool descending) {
    sortColumn_ = column;
    descending_ = descending;
    stale_ = true;
}

void PlantList::setFilter(const std::string& text) {
    filter_ = text;
    stale_ = true;
}

const std::vector<const PlantRow*>& PlantList::shown() const {
    // The rows are filtered and sorted again only after something marked them stale.
    if (!stale_) return shown_;
    shown_.clear();
    for (const auto& [path, row] : rows_)
        if (filter_.empty() || HoldsWordsUtf8(row->searchText, filter_))
            shown_.push_back(row.get());
    if (sortColumn_) {
        const PlantColumn c = *sortColumn_;
        const bool down = descending_;
        if (PlantColumnRight(c)) {
            std::stable_sort(shown_.begin(), shown_.end(),
                             [c, down](const PlantRow* a, const PlantRow* b) {
                                 const auto ka = NumberKey(*a, c), kb = NumberKey(*b, c);
                                 // A row without a key goes after every row with one, in either
                                 // direction; two without keys compare equal, and the stable sort
                                 // keeps their order.
                                 if (!ka || !kb) return ka.has_value() && !kb.has_value();
                                 return down ? *kb < *ka : *ka < *kb;
                             });
        } else {
            // Each text key is folded once per row here, not again in every comparison.
            std::vector<std::pair<std::string, const PlantRow*>> keyed;
            for (const PlantRow* r : shown_)
                keyed.emplace_back(FoldCaseUtf8(PlantCells(*r)[std::size_t(c)]), r);
            std::stable_sort(keyed.begin(), keyed.end(), [down](const auto& a, const auto& b) {
                // An empty cell goes last either way.
                if (a.first.empty() || b.first.empty()) return !a.first.empty() && b.first.empty();
                // The folded UTF-8 texts compare byte by byte.
                return down ? b.first < a.first : a.first < b.first;
            });
            for (std::size_t i = 0; i < keyed.size(); ++i) shown_[i] = keyed[i].second;
        }
    }
    stale_ = false;
    return shown_;
}

BlockRegister PlantList::makeRegister(const std::string& folder,
                                      const std::vector<RegisterEntry>& unreadable) const {
    // In the files' order, as the register of the folder finds them.
    std::vector<const PlantRow*> rows = shown();
    // The rows that pass the filter, sorted by their shown names byte by byte, whatever column the
    // list is sorted by; rows hidden by the filter do not enter the register.
    std::sort(rows.begin(), rows.end(),
              [](const PlantRow* a, const PlantRow* b) { return a->entry.shown < b->entry.shown; });
    std::vector<RegisterEntry> files;
    for (const PlantRow* r : rows) files.push_back(r->entry);
    return AssembleRegister({folder}, std::move(files), unreadable);
}

}  // namespace gb
