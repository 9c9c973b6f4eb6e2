#pragma once
// The work behind the list of a folder's blocks, off the window's thread: the files found, read
// and handed over in batches as they come, then the nearest change of each block, then a look
// at the disk every little while, the files that changed read and searched again. What it
// finds goes to callbacks on its own thread; a stop ends it between two steps.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "plant/PlantList.h"

namespace gb {

// The request to stop, and the wait between two looks at the disk that it cuts short.
class FollowStop {
  public:
    void stop();
    bool stopped() const { return stop_.load(); }
    const std::atomic<bool>* flag() const { return &stop_; }
    // False once stopped.
    bool wait(std::chrono::milliseconds ms);

  private:
    std::atomic<bool> stop_{false};
    std::mutex m_;
    std::condition_variable cv_;
};

// A block's nearest change, found from its model as it was read.
struct FoundNearest {
    std::string path;
    std::shared_ptr<const Model> of;
    std::optional<NearestChange> change;
};

struct FollowEvents {
    // The files found at first, and the folders that could not be searched.
    std::function<void(std::size_t files, std::vector<RegisterEntry> unreadable)> listed;
    // Rows read (new or again) and files gone, a batch at a time.
    std::function<void(std::vector<PlantRow> rows, std::vector<std::string> removed)> rows;
    // Every file found at first has its row.
    std::function<void()> allRead;
    std::function<void(std::vector<FoundNearest>)> nearest;
};

struct FollowOptions {
    unsigned threads = 1;
    std::chrono::milliseconds lookInterval{400};
    // A batch goes when it has this many, or this long after the last went.
    std::size_t batchItems = 64;
    std::chrono::milliseconds batchTime{40};
};

// Lists, reads, searches and then follows the folder until `stop` is set.
void FollowFolder(const std::string& folder, const FollowOptions& options, FollowStop& stop,
                  const FollowEvents& events);

}  // namespace gb
