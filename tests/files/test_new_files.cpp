// Many new files made together on the real disk: each file is named only when it is complete,
// never over a file that appeared meanwhile, and a batch that does not finish (given up, or its
// process killed) leaves no named file.

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FileFixture.h"
#include "files/NewFiles.h"

namespace gb::test {
namespace {

std::string Contents(int i) {
    return "ZMT\r\nblock " + std::to_string(i) + "\r\n" + std::string(std::size_t(i) * 97, 'x');
}

TEST_F(FileTest, NewFilesAreNamedWholeWhenFinished) {
    const mode_t mask = ::umask(027);
    NewFiles files;
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(files.add(path("b" + std::to_string(i) + ".zmt"), Contents(i)), Cp1251Text());
    EXPECT_FALSE(fs::exists(path("b0.zmt"))) << "named before the batch is finished";

    const auto outcomes = files.finish(false);
    ::umask(mask);
    ASSERT_EQ(outcomes.size(), 50u);
    for (int i = 0; i < 50; ++i) {
        const std::string p = path("b" + std::to_string(i) + ".zmt");
        EXPECT_EQ(outcomes[std::size_t(i)].path, p);
        EXPECT_TRUE(outcomes[std::size_t(i)].written) << p;
        EXPECT_EQ(ReadBytes(p), Contents(i));
        struct stat st {};
        ASSERT_EQ(::stat(p.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0640u) << p;  // as any new file of the user's
        EXPECT_EQ(st.st_nlink, 1u) << p;
    }
    EXPECT_TRUE(strayTemporaries().empty());
}

// A name taken between add() and finish() is the other writer's: kept, said, or replaced only
// when replacing was asked for; a name taken before add() is written at once.
TEST_F(FileTest, NewFilesMeetNamesTakenMeanwhile) {
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "replace" : "keep");
        WriteBytes(path("before.zmt"), "old");
        NewFiles files;
        ASSERT_EQ(files.add(path("before.zmt"), "new before"), Cp1251Text());
        EXPECT_EQ(ReadBytes(path("before.zmt")), "new before");
        ASSERT_EQ(files.add(path("meanwhile.zmt"), "new meanwhile"), Cp1251Text());
        ASSERT_EQ(files.add(path("free.zmt"), "new free"), Cp1251Text());
        WriteBytes(path("meanwhile.zmt"), "theirs");

        const auto outcomes = files.finish(replace);
        ASSERT_EQ(outcomes.size(), 3u);
        EXPECT_TRUE(outcomes[0].written);
        EXPECT_EQ(outcomes[1].written, replace);
        EXPECT_EQ(outcomes[1].taken, !replace);
        EXPECT_TRUE(outcomes[1].reason.empty());
        EXPECT_EQ(ReadBytes(path("meanwhile.zmt")), replace ? "new meanwhile" : "theirs");
        EXPECT_TRUE(outcomes[2].written);
        EXPECT_EQ(ReadBytes(path("free.zmt")), "new free");
        EXPECT_TRUE(strayTemporaries().empty());
        for (const char* n : {"before.zmt", "meanwhile.zmt", "free.zmt"}) fs::remove(path(n));
    }
}

TEST_F(FileTest, NewFilesRefusedOrGivenUpLeaveNothing) {
    {
        NewFiles files;
        EXPECT_FALSE(files.add(path("no folder/b.zmt"), "x").empty());
        ASSERT_EQ(files.add(path("b.zmt"), "x"), Cp1251Text());
    }  // given up without finish()
    EXPECT_TRUE(fs::is_empty(dir));
}

// A process making a batch is killed before it finishes: only temporary files are left, which
// the next save in the folder removes once they are old.
TEST_F(FileTest, NewFilesOfAKilledProcessAreNeverNamed) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        NewFiles files;
        for (int i = 0; i < 20; ++i) files.add(path("b" + std::to_string(i) + ".zmt"), Contents(i));
        ::kill(::getpid(), SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    std::size_t entries = 0;
    for (const auto& e : fs::directory_iterator(dir)) {
        ++entries;
        EXPECT_TRUE(e.path().filename().string().starts_with(".gb-")) << e.path();
    }
    EXPECT_EQ(entries, 20u);
}

}  // namespace
}  // namespace gb::test
