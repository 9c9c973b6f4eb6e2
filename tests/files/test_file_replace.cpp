// Replacing a file on the real disk: the saved file keeps its identity (mode, owner, group, its
// other names), and a save killed at any moment leaves the old or the new file whole, and no
// half-written temporary file.

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <random>

#include "FileFixture.h"
#include "files/FileReplace.h"

namespace gb::test {
namespace {

const NewFileWay Ways[] = {NewFileWay::Unnamed, NewFileWay::Named};
const char* WayName(NewFileWay w) {
    return w == NewFileWay::Unnamed ? "unnamed" : "named";
}

struct stat StatOf(const std::string& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    return st;
}

// What makes a file the one it was besides its contents.
struct Identity {
    mode_t mode;
    uid_t uid;
    gid_t gid;
    friend bool operator==(const Identity&, const Identity&) = default;
};
Identity IdentityOf(const std::string& p) {
    const struct stat st = StatOf(p);
    return {static_cast<mode_t>(st.st_mode & 07777), st.st_uid, st.st_gid};
}

// Owners that are not the saver's; only root can give a file to them.
constexpr uid_t OtherUser = 12345;
constexpr gid_t OtherGroup = 23456;

struct IdentityCase {
    const char* what;
    mode_t mode;
    bool otherOwner;  // the file belongs to another user and group (set up as root)
    bool hardLink;    // the file has a second name
    bool inPlace;     // the old file is written where it is
};

class FileIdentity : public FileTest, public ::testing::WithParamInterface<IdentityCase> {};

TEST_P(FileIdentity, IsKeptBySave) {
    const IdentityCase& c = GetParam();
    if (c.otherOwner && ::geteuid() != 0) GTEST_SKIP() << "only root gives files away";
    for (const NewFileWay way : Ways) {
        SCOPED_TRACE(WayName(way));
        const std::string file = path("block.zmt"), twin = path("twin.zmt");
        fs::remove(file);
        fs::remove(twin);
        WriteBytes(file, "old");
        ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
        if (c.otherOwner) {
            ASSERT_EQ(::chown(file.c_str(), OtherUser, OtherGroup), 0);
        }
        if (c.hardLink) {
            ASSERT_EQ(::link(file.c_str(), twin.c_str()), 0);
        }
        const Identity before = IdentityOf(file);
        const ino_t inode = StatOf(file).st_ino;

        EXPECT_EQ(ReplaceFile(file, "new", way), Cp1251Text());

        EXPECT_EQ(ReadBytes(file), "new");
        EXPECT_EQ(IdentityOf(file), before);
        EXPECT_EQ(StatOf(file).st_ino == inode, c.inPlace);
        if (c.hardLink) {
            EXPECT_EQ(ReadBytes(twin), "new");
            EXPECT_EQ(StatOf(file).st_nlink, 2u);
        }
        EXPECT_TRUE(strayTemporaries().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FileIdentity,
                         ::testing::Values(IdentityCase{"OwnerOnly", 0600, false, false, false},
                                           IdentityCase{"GroupReadable", 0640, false, false, false},
                                           IdentityCase{"GroupWritable", 0664, false, false, false},
                                           IdentityCase{"AnotherOwnerAndGroup", 0664, true, false,
                                                        false},
                                           IdentityCase{"SecondName", 0644, false, true, true}),
                         [](const auto& info) { return std::string(info.param.what); });

// A file the saver may write but cannot give a new file's owner to (another user's, writable
// by all, in a folder open to all) is written in place: its owner and group stay. Root plays
// an ordinary user in a child process.
TEST_F(FileTest, FileOfAnotherOwnerIsWrittenInPlace) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to set up another user's file";
    ASSERT_EQ(::chmod(dir.c_str(), 0777), 0);
    for (const NewFileWay way : Ways) {
        SCOPED_TRACE(WayName(way));
        const std::string file = path("theirs.zmt");
        fs::remove(file);
        WriteBytes(file, "old");
        ASSERT_EQ(::chown(file.c_str(), OtherUser, OtherGroup), 0);
        ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
        const ino_t inode = StatOf(file).st_ino;

        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const bool user =
                ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0;
            ::_exit(user && ReplaceFile(file, "new", way).empty() ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

        EXPECT_EQ(ReadBytes(file), "new");
        EXPECT_EQ(IdentityOf(file), (Identity{0666, OtherUser, OtherGroup}));
        EXPECT_EQ(StatOf(file).st_ino, inode);
        EXPECT_TRUE(strayTemporaries().empty());
    }
}

// A process saving over and over is killed (SIGKILL) at random moments: the file is always the
// old or the new one whole, and a temporary file is left only in the moment between naming the
// complete new file and renaming it over the target, holding the complete new contents.
TEST_F(FileTest, SaveKilledAtAnyMomentLeavesAWholeFile) {
    const std::string file = path("block.zmt");
    const std::string a(1 << 20, 'a'), b(1 << 20, 'b');
    WriteBytes(file, a);
    std::mt19937 gen(7);
    constexpr int Kills = 40;
    int left = 0;
    for (int k = 0; k < Kills; ++k) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0;; ++i) ReplaceFile(file, i % 2 ? a : b);
        }
        ::usleep(std::uniform_int_distribution<useconds_t>(0, 20000)(gen));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        const std::string now = ReadBytes(file);
        ASSERT_TRUE(now == a || now == b) << "kill " << k << ": " << now.size() << " bytes";
        for (const std::string& temp : strayTemporaries()) {
            const std::string kept = ReadBytes(temp);
            EXPECT_TRUE(kept == a || kept == b) << temp;
            fs::remove(temp);
            ++left;
        }
    }
    // The moment is two system calls long: nearly every kill falls outside it.
    EXPECT_LE(left, Kills / 10) << left << " temporary files left after " << Kills << " kills";
}

// What a crash left is removed by a later save in the folder: only the saver's own temporary
// files, and only those too old to belong to a save still running.
TEST_F(FileTest, SaveRemovesTemporariesThatCrashesLeft) {
    struct Case {
        const char* name;
        bool old;
        bool theirs;  // another user's (set up as root)
        bool removed;
    };
    const Case cases[] = {
        {".gb-Left01", true, false, true},     {".gb-Fresh1", false, false, false},
        {".gb-notes.txt", true, false, false}, {".gb-Left0", true, false, false},
        {"gb-Left02", true, false, false},     {".gb-Their1", true, true, false},
    };
    for (const Case& c : cases) {
        if (c.theirs && ::geteuid() != 0) continue;
        WriteBytes(path(c.name), "left");
        if (c.theirs) {
            ASSERT_EQ(::chown(path(c.name).c_str(), OtherUser, OtherGroup), 0);
        }
        if (c.old) {
            const timespec times[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
            ASSERT_EQ(::utimensat(AT_FDCWD, path(c.name).c_str(), times, 0), 0);
        }
    }

    ASSERT_EQ(ReplaceFile(path("block.zmt"), "new"), Cp1251Text());

    for (const Case& c : cases) {
        if (c.theirs && ::geteuid() != 0) continue;
        EXPECT_EQ(fs::exists(path(c.name)), !c.removed) << c.name;
    }
}

}  // namespace
}  // namespace gb::test
