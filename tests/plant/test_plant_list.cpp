// The list of a folder's blocks: its rows from a folder of block files, sorting and filtering,
// the register made from it, and following the disk.

#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "../TempFolder.h"
#include "document/MarginsTable.h"
#include "document/MemoryDocument.h"
#include "files/BlockFile.h"
#include "files/FileStamp.h"
#include "plant/FolderFollow.h"
#include "plant/PlantList.h"
#include "plant/Register.h"
#include "plant/RegisterReport.h"
#include "text/Cp1251.h"

namespace gb {
namespace {

namespace fs = std::filesystem;

const fs::path Examples = GB_TEST_DATA "/../../examples";

// A plant's folder: three blocks of three categories, one in a subfolder, and a file named
// as a block that is none.
class PlantFolder : public ::testing::Test {
  protected:
    test::TempFolder dir{"gb-plant"};
    std::vector<RegisterEntry> unreadable;

    void SetUp() override {
        fs::create_directories(dir.path() / "sub");
        fs::copy_file(Examples / "propane_vessel_cat1.zmt", dir.path() / "e101.zmt");
        fs::copy_file(Examples / "column_cat2.zmt", dir.path() / "sub" / "k201.zmt");
        fs::copy_file(Examples / "reactor_cat3.zmt", dir.path() / "r301.ZMT");
        std::ofstream(dir.path() / "notes.zmt") << "not a block\n";
        // The first block says who it is, as the block file keeps it.
        MemoryDocument<> d;
        const std::string e101 = (dir.path() / "e101.zmt").string();
        ASSERT_TRUE(LoadFileZMT(d.doc, e101).ok);
        d.model.Identity.Position = Utf8ToCp1251("Е-101");
        d.model.Identity.Equipment = Utf8ToCp1251("ёмкость пропана");
        ASSERT_TRUE(SaveFileZMT(d.doc, e101).ok);
        std::ofstream(dir.path() / "readme.txt") << "not listed\n";
    }

    PlantList read() {
        PlantList list;
        for (const PlantFile& f : ListPlantFiles(dir.path().string(), unreadable))
            list.put(ReadPlantRow(f));
        return list;
    }

    static std::vector<std::string> files(const PlantList& list) {
        std::vector<std::string> out;
        for (const PlantRow* r : list.shown()) out.push_back(r->entry.shown);
        return out;
    }
};

TEST_F(PlantFolder, RowsOfEveryBlockFileWithTheirResults) {
    const PlantList list = read();
    EXPECT_TRUE(unreadable.empty());
    EXPECT_EQ(files(list),
              (std::vector<std::string>{"e101.zmt", "notes.zmt", "r301.ZMT", "sub/k201.zmt"}));
    const PlantRow* e101 = list.find((dir.path() / "e101.zmt").string());
    ASSERT_TRUE(e101);
    EXPECT_EQ(e101->entry.result.results.Category, 1);
    EXPECT_EQ(e101->stamp, StampOf(e101->entry.path));
    EXPECT_EQ(e101->nearest, PlantRow::Nearest::Waiting);
    const PlantCellTexts cells = PlantCells(*e101);
    EXPECT_EQ(cells[std::size_t(PlantColumn::Category)], "1");
    EXPECT_EQ(cells[std::size_t(PlantColumn::Position)], "Е-101");
    EXPECT_EQ(cells[std::size_t(PlantColumn::Name)], "ёмкость пропана");
    EXPECT_EQ(cells[std::size_t(PlantColumn::File)], "e101.zmt");
    EXPECT_EQ(cells[std::size_t(PlantColumn::Nearest)], "…");

    // A file that is no block says why in the row, as the register says it.
    const PlantRow* notes = list.find((dir.path() / "notes.zmt").string());
    ASSERT_TRUE(notes);
    EXPECT_FALSE(notes->entry.result.computed());
    EXPECT_FALSE(notes->entry.reason.empty());
    EXPECT_EQ(PlantCells(*notes)[std::size_t(PlantColumn::Category)], "сбой");
    EXPECT_EQ(PlantCells(*notes)[std::size_t(PlantColumn::Nearest)], notes->entry.reason);
    EXPECT_EQ(list.computed(), 3u);
    EXPECT_EQ(list.waiting(), 3u);
}

TEST_F(PlantFolder, SortsByAnyColumnRowsWithoutAValueLast) {
    PlantList list = read();
    struct Case {
        PlantColumn column;
        bool descending;
        std::vector<std::string> files;
    };
    const Case cases[] = {
        {PlantColumn::Category, false, {"e101.zmt", "sub/k201.zmt", "r301.ZMT", "notes.zmt"}},
        {PlantColumn::Category, true, {"r301.ZMT", "sub/k201.zmt", "e101.zmt", "notes.zmt"}},
        {PlantColumn::Potential, true, {"e101.zmt", "sub/k201.zmt", "r301.ZMT", "notes.zmt"}},
        {PlantColumn::File, true, {"sub/k201.zmt", "r301.ZMT", "notes.zmt", "e101.zmt"}},
        {PlantColumn::Position, false, {"e101.zmt", "notes.zmt", "r301.ZMT", "sub/k201.zmt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.column));
        list.sortBy(c.column, c.descending);
        EXPECT_EQ(files(list), c.files);
    }
}

TEST_F(PlantFolder, FilterKeepsRowsHoldingEveryWord) {
    PlantList list = read();
    list.sortBy(PlantColumn::File, false);
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"", {"e101.zmt", "notes.zmt", "r301.ZMT", "sub/k201.zmt"}},
        {"SUB", {"sub/k201.zmt"}},
        {"сбой", {"notes.zmt"}},
        {"СБОЙ notes", {"notes.zmt"}},
        {"zmt r301", {"r301.ZMT"}},
        {"r301 k201", {}},
        {"ЁМКОСТЬ", {"e101.zmt"}},
    };
    for (const auto& [filter, expected] : cases) {
        SCOPED_TRACE(filter);
        list.setFilter(filter);
        EXPECT_EQ(files(list), expected);
    }
}

// The nearest change lands on the row it was searched for; one read again since waits for its
// own.
TEST_F(PlantFolder, NearestChangeTakenOnlyByTheRowItWasSearchedFor) {
    PlantList list = read();
    const std::string path = (dir.path() / "e101.zmt").string();
    const std::shared_ptr<const Model> before = list.find(path)->model;
    ASSERT_TRUE(before);
    list.put(ReadPlantRow({path, "e101.zmt", StampOf(path)}));
    EXPECT_FALSE(list.setNearest(path, before.get(), FindNearestChange(*before)));
    const PlantRow* row = list.find(path);
    EXPECT_EQ(row->nearest, PlantRow::Nearest::Waiting);

    const std::optional<NearestChange> change = FindNearestChange(*row->model);
    ASSERT_TRUE(change);
    EXPECT_TRUE(list.setNearest(path, row->model.get(), change));
    EXPECT_EQ(row->nearest, PlantRow::Nearest::Found);
    EXPECT_FALSE(row->model);
    EXPECT_EQ(list.waiting(), 2u);
    const PlantCellTexts cells = PlantCells(*row);
    EXPECT_EQ(cells[std::size_t(PlantColumn::Nearest)],
              ShortCaptionOf(change->input) + " → " + std::to_string(change->edge.category));
    EXPECT_FALSE(cells[std::size_t(PlantColumn::Distance)].empty());
    // The filter finds the row by its nearest input too.
    list.setFilter(cells[std::size_t(PlantColumn::Nearest)]);
    ASSERT_EQ(list.shown().size(), 1u);
    EXPECT_EQ(list.shown().front(), row);
}

// The register from the list is the register of the folder, byte for byte; filtered, it holds
// the rows shown.
TEST_F(PlantFolder, RegisterOfTheListIsTheFoldersRegister) {
    PlantList list = read();
    list.sortBy(PlantColumn::Remarks, true);
    const BlockRegister fromList = list.makeRegister(dir.path().string(), unreadable);
    const BlockRegister ofFolder = MakeRegister({dir.path().string()}, 1);
    EXPECT_EQ(RegisterCsv(fromList), RegisterCsv(ofFolder));
    EXPECT_EQ(fromList.perCategory, ofFolder.perCategory);

    list.setFilter("sub");
    const BlockRegister filtered = list.makeRegister(dir.path().string(), unreadable);
    ASSERT_EQ(filtered.blocks.size(), 1u);
    EXPECT_EQ(filtered.blocks.front().shown, "sub/k201.zmt");
    EXPECT_TRUE(filtered.faulted.empty());
}

// The disk as looked at once and again: a change is taken when two looks agree on it.
TEST(DiskWatch, TakesChangesOnceSettled) {
    const auto file = [](const char* path, std::int64_t t) {
        return PlantFile{path, path, FileStamp{10, t}};
    };
    DiskWatch watch({file("a", 1), file("b", 1), file("c", 1)});
    // b changes, c goes, d comes: nothing yet.
    EXPECT_TRUE(watch.look({file("a", 1), file("b", 2), file("d", 1)}).empty());
    // b is still being written.
    DiskChanges second = watch.look({file("a", 1), file("b", 3), file("d", 1)});
    EXPECT_TRUE(second.changed.empty());
    ASSERT_EQ(second.added.size(), 1u);
    EXPECT_EQ(second.added.front().path, "d");
    EXPECT_EQ(second.removed, std::vector<std::string>{"c"});
    // b has settled: taken once, with its last stamp.
    DiskChanges third = watch.look({file("a", 1), file("b", 3), file("d", 1)});
    ASSERT_EQ(third.changed.size(), 1u);
    EXPECT_EQ(third.changed.front().stamp, (FileStamp{10, 3}));
    EXPECT_TRUE(third.added.empty() && third.removed.empty());
    EXPECT_TRUE(watch.look({file("a", 1), file("b", 3), file("d", 1)}).empty());
    // A file gone for one look only is no removal.
    EXPECT_TRUE(watch.look({file("a", 1), file("b", 3)}).empty());
    EXPECT_TRUE(watch.look({file("a", 1), file("b", 3), file("d", 1)}).empty());
}

// On the real disk: a block saved again is seen with its new stamp.
TEST_F(PlantFolder, ListingFollowsTheDisk) {
    const std::vector<PlantFile> before = ListPlantFiles(dir.path().string(), unreadable);
    DiskWatch watch(before);
    fs::copy_file(Examples / "reactor_cat3.zmt", dir.path() / "e101.zmt",
                  fs::copy_options::overwrite_existing);
    fs::last_write_time(dir.path() / "e101.zmt",
                        fs::last_write_time(dir.path() / "e101.zmt") + std::chrono::seconds(5));
    fs::remove(dir.path() / "sub" / "k201.zmt");
    std::vector<RegisterEntry> skipped;
    EXPECT_TRUE(watch.look(ListPlantFiles(dir.path().string(), skipped)).empty());
    const DiskChanges changes = watch.look(ListPlantFiles(dir.path().string(), skipped));
    ASSERT_EQ(changes.changed.size(), 1u);
    EXPECT_EQ(ReadPlantRow(changes.changed.front()).entry.result.results.Category, 3);
    EXPECT_EQ(changes.removed,
              std::vector<std::string>{(dir.path() / "sub" / "k201.zmt").string()});
}

// The work behind the list on its own thread: every row, then every nearest change, then a
// block saved again is read again; a stop ends it at once, even while it waits.
TEST_F(PlantFolder, FollowingTheFolderOnAThreadOfItsOwn) {
    std::mutex m;
    std::condition_variable cv;
    std::size_t listed = 0, nearest = 0;
    bool allRead = false;
    std::map<std::string, int> categories;  // by file, as last read
    std::vector<std::string> gone;
    FollowEvents events{[&](std::size_t n, std::vector<RegisterEntry>) {
                            std::lock_guard lock(m);
                            listed = n;
                        },
                        [&](std::vector<PlantRow> rows, std::vector<std::string> removed) {
                            std::lock_guard lock(m);
                            for (const PlantRow& r : rows)
                                categories[r.entry.shown] = r.entry.result.results.Category;
                            gone.insert(gone.end(), removed.begin(), removed.end());
                            cv.notify_all();
                        },
                        [&] {
                            std::lock_guard lock(m);
                            allRead = true;
                            cv.notify_all();
                        },
                        [&](std::vector<FoundNearest> found) {
                            std::lock_guard lock(m);
                            nearest += found.size();
                            cv.notify_all();
                        }};
    FollowOptions options;
    options.threads = 2;
    options.lookInterval = std::chrono::milliseconds(50);
    FollowStop stop;
    std::thread worker([&] { FollowFolder(dir.path().string(), options, stop, events); });
    const auto waitFor = [&](auto done) {
        std::unique_lock lock(m);
        return cv.wait_for(lock, std::chrono::seconds(20), done);
    };
    EXPECT_TRUE(waitFor([&] { return allRead && nearest == 3; }));
    {
        std::lock_guard lock(m);
        EXPECT_EQ(listed, 4u);
        EXPECT_EQ(categories,
                  (std::map<std::string, int>{
                      {"e101.zmt", 1}, {"notes.zmt", 0}, {"r301.ZMT", 3}, {"sub/k201.zmt", 2}}));
    }
    fs::copy_file(Examples / "reactor_cat3.zmt", dir.path() / "e101.zmt",
                  fs::copy_options::overwrite_existing);
    fs::last_write_time(dir.path() / "e101.zmt",
                        fs::last_write_time(dir.path() / "e101.zmt") + std::chrono::seconds(5));
    fs::remove(dir.path() / "notes.zmt");
    EXPECT_TRUE(
        waitFor([&] { return categories["e101.zmt"] == 3 && !gone.empty() && nearest == 4; }));
    EXPECT_EQ(gone, std::vector<std::string>{(dir.path() / "notes.zmt").string()});
    stop.stop();
    worker.join();
}

}  // namespace
}  // namespace gb
