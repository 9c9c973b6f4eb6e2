#pragma once
// What the block files, the printer and the batch tool's output share about the operating
// system: writing a whole buffer to a descriptor, and a descriptor that closes itself (the
// reason of a failed call, in the user's language, is among the messages).

#include <string>
#include <string_view>

namespace gb {

// Writes all of bytes to fd. A descriptor opened without blocking that cannot take more is
// waited for up to stallMs milliseconds at a time (negative: as long as it takes); when it
// takes nothing for that long the result is ETIMEDOUT. Returns 0, or the errno of the write
// that failed.
int WriteAll(int fd, std::string_view bytes, int stallMs = -1);

// An open descriptor, closed when it goes out of scope.
class Fd {
  public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd();
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Closes now; the errno of a failed close, 0 otherwise.
    int close();

  private:
    int fd_;
};

}  // namespace gb
