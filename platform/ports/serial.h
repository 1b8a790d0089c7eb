// Serial ports: a COM port number names a device path, and an open port has
// its line settings, the DTR and RTS lines, and bytes in and out. The keyer
// keys with DTR and switches PTT with RTS, the WinKey and the radios talk over
// the bytes. Nothing here waits for an answer: every exchange is write, a
// pause on the clock, and a read of what has arrived.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"

namespace platform {

// kNotAvailable is what the operator sees as "does not exist, or is busy":
// no such device, no hardware behind it, or another program holds it.
enum class SerialResult { kOk, kNotAvailable, kIoError, kTimeout };

enum class Parity { kNone, kOdd, kEven };

struct SerialLineSettings {
  int32_t bitsPerSecond = 1200;
  int dataBits = 8;  // 7 or 8
  int stopBits = 1;  // 1 or 2
  Parity parity = Parity::kNone;
  bool operator==(const SerialLineSettings&) const = default;
};

class SerialPort {
 public:
  virtual ~SerialPort() = default;
  virtual const std::string& path() const = 0;
  // Raw bytes, no flow control of any kind, reads that never block.
  virtual SerialResult configure(const SerialLineSettings& line) = 0;
  virtual SerialResult setDtr(bool on) = 0;
  virtual SerialResult setRts(bool on) = 0;
  virtual SerialResult write(std::string_view bytes) = 0;
  virtual int bytesWaiting() = 0;
  // Up to `maxBytes` of what has arrived; empty when nothing has.
  virtual std::string read(size_t maxBytes) = 0;
  // Drops every byte received and not yet read.
  virtual void discardInput() = 0;
};

class SerialPorts {
 public:
  virtual ~SerialPorts() = default;
  // The port opened with DTR and RTS already low, so that opening a keyer's
  // port never keys the transmitter; nothing and `result` set on failure.
  virtual std::unique_ptr<SerialPort> open(const std::string& path, SerialResult& result) = 0;
};

// The device path of COM n: the environment variable QM_COM<n> when it is set
// (a USB adapter such as /dev/ttyUSB0, or a pseudo-terminal in tests), else
// /dev/ttyS<n-1>.
std::string ComDevicePath(int comNumber);

// The system's serial devices through termios.
class TermiosSerialPorts : public SerialPorts {
 public:
  std::unique_ptr<SerialPort> open(const std::string& path, SerialResult& result) override;
};

// The test backend: every open, close, line change and byte written is kept
// with the time of the clock, and a peer function per path answers what was
// written (an emulator of the keyer or radio at the other end).
struct SerialEvent {
  enum class Kind { kOpen, kClose, kConfigure, kDtr, kRts, kWrite, kDiscardInput };
  int64_t timeNs = 0;
  std::string path;
  Kind kind = Kind::kOpen;
  bool on = false;          // kDtr, kRts
  std::string bytes;        // kWrite
  SerialLineSettings line;  // kConfigure
};

class RecordingSerialPorts : public SerialPorts {
 public:
  explicit RecordingSerialPorts(Clock& clock) : clock_(clock) {}
  std::unique_ptr<SerialPort> open(const std::string& path, SerialResult& result) override;

  // Paths that fail to open, and how.
  std::map<std::string, SerialResult> openFailures;
  // Line changes and writes on these paths fail (the port went away).
  std::set<std::string> failingPaths;
  // Called with the bytes written to a path; what it returns arrives as input.
  std::map<std::string, std::function<std::string(std::string_view)>> peers;
  // Bytes waiting to be read, per path.
  std::map<std::string, std::string> pendingInput;

  std::vector<SerialEvent> events;
  // The events of one kind on one path, in order.
  std::vector<SerialEvent> eventsOf(const std::string& path, SerialEvent::Kind kind) const;
  // Everything written to a path, joined.
  std::string written(const std::string& path) const;
  // Whether a port of this path is open now, and its line states.
  bool isOpen(const std::string& path) const { return openCount_.contains(path) && openCount_.at(path) > 0; }
  bool dtr(const std::string& path) const { return dtr_.contains(path) && dtr_.at(path); }
  bool rts(const std::string& path) const { return rts_.contains(path) && rts_.at(path); }

 private:
  friend class RecordingSerialPort;
  Clock& clock_;
  std::map<std::string, int> openCount_;
  std::map<std::string, bool> dtr_;
  std::map<std::string, bool> rts_;
};

}  // namespace platform
