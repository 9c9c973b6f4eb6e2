/*
 * Drives the list of a folder's blocks on the caller's thread: FollowFolder lists the folder,
 * reads every block file through RunOrdered in the files' order and hands the rows over in
 * Batches, then searches each computed block's nearest change the same way. It then keeps a
 * DiskWatch and, between waits on FollowStop, reads again the files added or changed and passes on
 * those gone. The stop flag is checked at each file and handed to the margin search too.
 */
#include "plant/FolderFollow.h"

#include <utility>

#include "plant/OrderedRun.h"

namespace gb {

void FollowStop::stop() {
    {
        // The flag is set under the mutex that wait() holds while checking it, so a waiter cannot
        // check, miss the notify and then sleep out the whole interval.
        std::lock_guard lock(m_);
        stop_ = true;
    }
    cv_.notify_all();
}

bool FollowStop::wait(std::chrono::milliseconds ms) {
    std::unique_lock lock(m_);
    // wait_for with a predicate returns the predicate's value, so this is true only when the full
    // interval passed without a stop.
    return !cv_.wait_for(lock, ms, [this] { return stop_.load(); });
}

namespace {

// Collects what is handed over and sends it when enough has come or enough time has passed
// since the last send, so that neither the first rows nor the window wait on the others.
template <class Item>
class Batches {
  public:
    Batches(const FollowOptions& o, std::function<void(std::vector<Item>)> send)
        : options_(o), send_(std::move(send)) {}
    void add(Item item) {
        items_.push_back(std::move(item));
        // The time is checked only when an item comes: items that came before a pause wait for the
        // next add or for flush.
        if (items_.size() >= options_.batchItems ||
            std::chrono::steady_clock::now() - last_ >= options_.batchTime)
            flush();
    }
    void flush() {
        // The clock restarts even when nothing is sent, so the next batch counts its time from
        // this flush.
        last_ = std::chrono::steady_clock::now();
        if (!items_.empty()) send_(std::exchange(items_, {}));
    }

  private:
    const FollowOptions& options_;
    std::function<void(std::vector<Item>)> send_;
    std::vector<Item> items_;
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

// Reads the files and hands their rows over (with the files gone), then searches the nearest
// change of each block read and hands that over.
void ReadAndSearch(const std::vector<PlantFile>& files, std::vector<std::string> removed,
                   const FollowOptions& options, FollowStop& stop, const FollowEvents& events,
                   const std::function<void()>& allRead) {
    std::vector<std::pair<std::string, std::shared_ptr<const Model>>> models;
    Batches<PlantRow> rows(options, [&](std::vector<PlantRow> batch) {
        // Only the first batch carries the files gone; exchange leaves removed empty for the
        // batches after it.
        events.rows(std::move(batch), std::exchange(removed, {}));
    });
    RunOrdered<PlantRow>(
        files.size(), options.threads,
        [&](std::size_t i) { return stop.stopped() ? PlantRow{} : ReadPlantRow(files[i]); },
        [&](std::size_t, PlantRow& row) {
            if (stop.stopped()) return false;
            // The model is shared with the row, so the search below can still use it after the row
            // has been handed over.
            if (row.model) models.emplace_back(row.entry.path, row.model);
            rows.add(std::move(row));
            return true;
        });
    // After a stop the rows still held in the batch are dropped, and neither allRead nor the
    // search runs.
    if (stop.stopped()) return;
    rows.flush();
    // When no row went out at all, the files gone are sent in a batch of their own.
    if (!removed.empty()) events.rows({}, std::move(removed));
    if (allRead) allRead();
    Batches<FoundNearest> found(options, events.nearest);
    RunOrdered<FoundNearest>(
        models.size(), options.threads,
        [&](std::size_t i) {
            FoundNearest f{models[i].first, models[i].second, {}};
            if (stop.stopped()) return f;
            MarginOptions margin;
            margin.cancel = stop.flag();
            f.change = FindNearestChange(*f.of, margin);
            return f;
        },
        [&](std::size_t, FoundNearest& f) {
            if (stop.stopped()) return false;
            found.add(std::move(f));
            return true;
        });
    if (!stop.stopped()) found.flush();
}

}  // namespace

void FollowFolder(const std::string& folder, const FollowOptions& options, FollowStop& stop,
                  const FollowEvents& events) {
    std::vector<RegisterEntry> unreadable;
    const std::vector<PlantFile> files = ListPlantFiles(folder, unreadable);
    events.listed(files.size(), std::move(unreadable));
    // allRead is passed only for the first reading; the readings after a disk change pass none.
    ReadAndSearch(files, {}, options, stop, events, events.allRead);
    // Built from the stamps taken at listing, so a file that changed while the first reading ran
    // shows as changed at a later look.
    DiskWatch watch(files);
    while (stop.wait(options.lookInterval)) {
        std::vector<RegisterEntry> skipped;
        // Folders that cannot be searched at a later look are not reported; their files are simply
        // not seen.
        const DiskChanges changes = watch.look(ListPlantFiles(folder, skipped));
        if (changes.empty()) continue;
        std::vector<PlantFile> again = changes.added;
        again.insert(again.end(), changes.changed.begin(), changes.changed.end());
        ReadAndSearch(again, changes.removed, options, stop, events, {});
    }
}

}  // namespace gb
