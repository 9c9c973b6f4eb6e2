/*
 * Tests two platform helpers. SystemErrorText gives Russian text for a fixed set of errno values
 * and the system's strerror text for any other. WriteAll writes a whole buffer to a descriptor and
 * returns 0, or an errno value when it cannot finish.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <string>

#include "messages/Messages.h"
#include "platform/SystemIo.h"
#include "text/Cp1251.h"

namespace gb {
namespace {

TEST(SystemErrorText, RussianForTheCommonErrorsSystemTextForTheRest) {
    struct Case {
        int err;
        const char* said;  // UTF-8
    } cases[] = {
        {ENOENT, "нет такого файла или папки"},
        {EACCES, "доступ запрещён"},
        {EPERM, "операция не разрешена"},
        {EROFS, "файловая система доступна только для чтения"},
        {ENOSPC, "нет места на устройстве"},
        {EDQUOT, "превышена дисковая квота"},
        {EISDIR, "это папка, а не файл"},
        {ENOTDIR, "часть пути не является папкой"},
        {ENAMETOOLONG, "слишком длинное имя файла"},
        {EEXIST, "файл уже существует"},
        {EIO, "ошибка ввода-вывода"},
        {ELOOP, "слишком много символических ссылок"},
        {EBUSY, "устройство или ресурс занято"},
        {ETXTBSY, "файл занят выполняющейся программой"},
        // The rest: the system's own text.
        {EPIPE, std::strerror(EPIPE)},
        {EFBIG, std::strerror(EFBIG)},
    };
    // The result is compared after ToUtf8, and the errno value is streamed so a failing case can
    // be identified.
    for (const Case& c : cases) EXPECT_EQ(ToUtf8(SystemErrorText(c.err)), c.said) << c.err;
}

TEST(WriteAll, WritesEverythingOrSaysWhy) {
    // A pipe that takes at most what it holds: the rest stalls, then times out.
    int p[2];
    // Non-blocking, so once the pipe is full a write does not block and WriteAll's time limit
    // decides the outcome.
    ASSERT_EQ(::pipe2(p, O_NONBLOCK), 0);
    const std::string small(1000, 's'), huge(1 << 20, 'h');
    EXPECT_EQ(WriteAll(p[1], small, 50), 0);
    std::string back(small.size(), '\0');
    EXPECT_EQ(::read(p[0], back.data(), back.size()), ssize_t(small.size()));
    EXPECT_EQ(back, small);
    // One MiB exceeds the pipe's capacity while nothing reads it, so the write stalls and times
    // out.
    EXPECT_EQ(WriteAll(p[1], huge, 50), ETIMEDOUT);
    ::close(p[0]);
    ::close(p[1]);

    // On Linux, every write to /dev/full fails with ENOSPC.
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full, 0);
    EXPECT_EQ(WriteAll(full, small), ENOSPC);
    ::close(full);
}

}  // namespace
}  // namespace gb
