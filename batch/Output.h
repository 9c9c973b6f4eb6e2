#pragma once
// Standard output and standard error of the batch tool, written with write(2) so that every
// failure is seen: a full disk or /dev/full is said once on standard error, a closed pipe
// (a reader like head that has all it wants) ends the output quietly. Either gives status 1.

#include <string>
#include <string_view>

namespace gb::batch {

class Output {
  public:
    // fd: the descriptor written to; name: how a failure names it ("standard output").
    Output(int fd, const char* name);
    ~Output();
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    void write(std::string_view bytes);
    // Writes what is buffered; false once any write failed.
    bool flush();
    bool failed() const { return failed_; }
    // The pipe's reader went away: stop quietly.
    bool closedPipe() const { return closedPipe_; }
    // A terminal sees each file's lines as they come.
    bool interactive() const { return interactive_; }

  private:
    int fd_;
    const char* name_;
    std::string buf_;
    bool failed_ = false, closedPipe_ = false, interactive_ = false;
};

// Ignores SIGPIPE, so that a closed pipe is a failed write (EPIPE) rather than death.
void IgnoreBrokenPipe();

}  // namespace gb::batch
