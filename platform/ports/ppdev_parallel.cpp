#include <cerrno>
#include <string>

#include <fcntl.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>

#include "platform/ports/line_safety.h"
#include "platform/ports/parallel_port.h"

namespace platform {

namespace {

// Open ports and their last control value, for the fatal-signal handler.
constexpr int kMaxOpenPorts = 4;
std::atomic<int> gOpenFds[kMaxOpenPorts] = {};
std::atomic<int> gLastControl[kMaxOpenPorts] = {};

int SlotOf(int fd) {
  for (int i = 0; i < kMaxOpenPorts; ++i)
    if (gOpenFds[i].load() == fd + 1) return i;
  return -1;
}

class PpdevParallelPort : public ParallelPort {
 public:
  explicit PpdevParallelPort(int fd) : fd_(fd) {
    for (std::atomic<int>& slot : gOpenFds) {
      int empty = 0;
      if (slot.compare_exchange_strong(empty, fd + 1)) break;
    }
  }
  ~PpdevParallelPort() override {
    if (const int i = SlotOf(fd_); i >= 0) gOpenFds[i] = 0;
    ioctl(fd_, PPRELEASE);
    close(fd_);
  }
  ParallelResult writeControl(uint8_t value) override {
    if (const int i = SlotOf(fd_); i >= 0) gLastControl[i] = value;
    return Write(PPWCONTROL, value);
  }
  ParallelResult writeData(uint8_t value) override { return Write(PPWDATA, value); }

 private:
  ParallelResult Write(unsigned long request, uint8_t value) {
    unsigned char v = value;
    return ioctl(fd_, request, &v) == 0 ? ParallelResult::kOk : ParallelResult::kIoError;
  }
  int fd_;
};

}  // namespace

void DropParallelLines() noexcept {
  for (int i = 0; i < kMaxOpenPorts; ++i) {
    const int fd = gOpenFds[i].load() - 1;
    if (fd < 0) continue;
    // Key up (bit 3 set) and PTT off (bit 2 clear); the radio select stays.
    unsigned char v = static_cast<unsigned char>((gLastControl[i].load() | 0x09) & ~0x04);
    ioctl(fd, PPWCONTROL, &v);
  }
}

std::unique_ptr<ParallelPort> PpdevParallelPorts::open(int lptNumber, ParallelResult& result) {
  const std::string path = "/dev/parport" + std::to_string(lptNumber - 1);
  const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) {
    result = (errno == ENOENT || errno == ENODEV || errno == ENXIO || errno == EBUSY) ? ParallelResult::kNotAvailable
                                                                                     : ParallelResult::kIoError;
    return nullptr;
  }
  if (ioctl(fd, PPCLAIM) != 0) {
    ::close(fd);
    result = ParallelResult::kNotAvailable;
    return nullptr;
  }
  result = ParallelResult::kOk;
  return std::make_unique<PpdevParallelPort>(fd);
}

class RecordingParallelPort : public ParallelPort {
 public:
  RecordingParallelPort(RecordingParallelPorts& world, int lpt) : world_(world), lpt_(lpt) {}
  ParallelResult writeControl(uint8_t value) override { return Write(true, value); }
  ParallelResult writeData(uint8_t value) override { return Write(false, value); }

 private:
  ParallelResult Write(bool control, uint8_t value) {
    if (world_.failWrites) return ParallelResult::kIoError;
    world_.writes.push_back({world_.clock_.monotonicNs(), lpt_, control, value});
    return ParallelResult::kOk;
  }
  RecordingParallelPorts& world_;
  int lpt_;
};

std::unique_ptr<ParallelPort> RecordingParallelPorts::open(int lptNumber, ParallelResult& result) {
  if (missing.contains(lptNumber)) {
    result = ParallelResult::kNotAvailable;
    return nullptr;
  }
  result = ParallelResult::kOk;
  return std::make_unique<RecordingParallelPort>(*this, lptNumber);
}

std::vector<uint8_t> RecordingParallelPorts::controlValues(int lptNumber) const {
  std::vector<uint8_t> out;
  for (const ParallelWrite& w : writes)
    if (w.lptNumber == lptNumber && w.control) out.push_back(w.value);
  return out;
}

}  // namespace platform
