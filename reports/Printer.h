#pragma once
// The printer: the bytes of a protocol line and the devices that take them.
//
// "The printer" of the raw protocol is, in this order of choice: the path in the environment
// variable GORBESIL_PRINTER (a device such as /dev/usb/lp0 or a plain file that must already
// exist), or else the system's default print queue, reached through `lp -o raw`. Either way
// the printer receives the same raw code page 866 bytes. The window sends there only when
// GORBESIL_PRINTER names a device (otherwise it asks through the print dialog); zmtcalc
// --protocol --print takes either.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/Cp1251.h"

namespace gb {

// The device bytes of one line: the Windows-1251 text converted to code page 866, then CR LF.
// A text longer than the printer's line buffer (253 characters) is sent whole.
std::string PrnStr(std::string_view line);

class PrintDevice {
  public:
    virtual ~PrintDevice() = default;
    // Sends a whole protocol, one element of device bytes per line. Returns nothing when it
    // got through, otherwise the message for the user (messages/Messages):
    // NoPrinterMessage, NotRespondingMessage or PrintFailedMessage.
    virtual std::optional<Cp1251Text> print(const std::vector<std::string>& deviceLines) = 0;
};

// A device or file standing for the printer. For every line it is opened for appending,
// written and closed, so a plain file collects the whole protocol. It is never created: a
// missing path is a missing printer. The first line that cannot be opened or written ends
// the job.
//
// Nothing waits for the device unbounded: it is opened and written without blocking, and a
// device that takes no writer or no bytes for stallMs (a FIFO nobody reads, a printer that is
// off) does not respond. A write that fails says what failed ("/dev/full: нет места…").
class DevicePath : public PrintDevice {
  public:
    static constexpr int DefaultStallMs = 3000;
    explicit DevicePath(std::string path, int stallMs = DefaultStallMs)
        : path_(std::move(path)), stallMs_(stallMs) {}
    std::optional<Cp1251Text> print(const std::vector<std::string>& deviceLines) override;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
    int stallMs_;
};

// The system's default print queue: the whole protocol as one raw job, its bytes fed to the
// standard input of `command -o raw`. The command is started directly, without a shell; it
// is looked up in PATH unless it holds a slash. Its exit status decides success; what it
// wrote to its error output becomes the reason of a failure.
class PrintQueue : public PrintDevice {
  public:
    explicit PrintQueue(std::string command = "lp") : command_(std::move(command)) {}
    std::optional<Cp1251Text> print(const std::vector<std::string>& deviceLines) override;
    const std::string& command() const { return command_; }

  private:
    std::optional<Cp1251Text> send(const std::vector<std::string>& deviceLines);
    std::string command_;
};

// The environment variable naming the printer's path. Unset or empty: the print queue.
constexpr const char* PrinterVariable = "GORBESIL_PRINTER";

// The path GORBESIL_PRINTER names; nothing when it is unset or empty.
std::optional<std::string> PrinterDevicePath();

// The printer as the environment chooses it; lpCommand is the queue's command.
std::unique_ptr<PrintDevice> SystemPrinter(const std::string& lpCommand = "lp");

}  // namespace gb
