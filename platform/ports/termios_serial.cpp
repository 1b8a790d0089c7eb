#include <cerrno>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>

#include "platform/environment.h"
#include "platform/ports/line_safety.h"
#include "platform/ports/serial.h"

namespace platform {

std::string ComDevicePath(int comNumber) {
  if (auto named = EnvironmentValue("QM_COM" + std::to_string(comNumber)); named && !named->empty()) return *named;
  return "/dev/ttyS" + std::to_string(comNumber - 1);
}

namespace {

// The descriptors of the open ports, for the fatal-signal handler.
constexpr int kMaxOpenPorts = 16;
std::atomic<int> gOpenPortFds[kMaxOpenPorts] = {};

void RememberOpenPort(int fd) {
  for (std::atomic<int>& slot : gOpenPortFds) {
    int empty = 0;
    if (slot.compare_exchange_strong(empty, fd + 1)) return;
  }
}

void ForgetOpenPort(int fd) {
  for (std::atomic<int>& slot : gOpenPortFds) {
    int mine = fd + 1;
    if (slot.compare_exchange_strong(mine, 0)) return;
  }
}

// The errors that mean "no such port here, or another program has it".
SerialResult FromErrno(int error) {
  switch (error) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
    case EBUSY:
      return SerialResult::kNotAvailable;
    default:
      return SerialResult::kIoError;
  }
}

struct BaudRate {
  int32_t bitsPerSecond;
  speed_t code;
};

constexpr BaudRate kBaudRates[] = {
    {300, B300},       {600, B600},       {1200, B1200},     {2400, B2400},   {4800, B4800},
    {9600, B9600},     {19200, B19200},   {38400, B38400},   {57600, B57600}, {115200, B115200},
    {230400, B230400},
};

class TermiosSerialPort : public SerialPort {
 public:
  TermiosSerialPort(int fd, std::string path) : fd_(fd), path_(std::move(path)) { RememberOpenPort(fd_); }
  ~TermiosSerialPort() override {
    // Key and PTT must not stay up after the program lets go of the port.
    SetLines(false, false);
    ForgetOpenPort(fd_);
    close(fd_);
  }

  const std::string& path() const override { return path_; }

  SerialResult configure(const SerialLineSettings& line) override {
    termios tio{};
    if (tcgetattr(fd_, &tio) != 0) return FromErrno(errno);
    cfmakeraw(&tio);
    speed_t speed = B0;
    for (const BaudRate& b : kBaudRates)
      if (b.bitsPerSecond == line.bitsPerSecond) speed = b.code;
    if (speed == B0) return SerialResult::kIoError;
    cfsetispeed(&tio, speed);
    cfsetospeed(&tio, speed);
    tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | CSTOPB | PARENB | PARODD | CRTSCTS | HUPCL);
    tio.c_cflag |= (line.dataBits == 7 ? CS7 : CS8) | CLOCAL | CREAD;
    if (line.stopBits == 2) tio.c_cflag |= CSTOPB;
    if (line.parity != Parity::kNone) tio.c_cflag |= PARENB;
    if (line.parity == Parity::kOdd) tio.c_cflag |= PARODD;
    tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY | INPCK);
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    if (tcsetattr(fd_, TCSANOW, &tio) != 0) return FromErrno(errno);
    // A driver may raise the lines on a speed change: put back what we set.
    SetLines(dtr_, rts_);
    return SerialResult::kOk;
  }

  SerialResult setDtr(bool on) override { return SetLine(TIOCM_DTR, on, dtr_); }
  SerialResult setRts(bool on) override { return SetLine(TIOCM_RTS, on, rts_); }

  SerialResult write(std::string_view bytes) override {
    size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
      if (n > 0) {
        done += static_cast<size_t>(n);
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && errno != EAGAIN) return FromErrno(errno);
      // The output buffer is full: a second is long enough for any of our
      // short commands to drain at 1200 bit/s.
      pollfd p{fd_, POLLOUT, 0};
      if (poll(&p, 1, 1000) <= 0) return SerialResult::kTimeout;
    }
    return SerialResult::kOk;
  }

  int bytesWaiting() override {
    int n = 0;
    if (ioctl(fd_, FIONREAD, &n) != 0) return 0;
    return n;
  }

  std::string read(size_t maxBytes) override {
    std::string out(maxBytes, '\0');
    ssize_t n = 0;
    do {
      n = ::read(fd_, out.data(), maxBytes);
    } while (n < 0 && errno == EINTR);
    out.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return out;
  }

  void discardInput() override { tcflush(fd_, TCIFLUSH); }

  // Both lines at once; a device without modem lines (a pseudo-terminal)
  // refuses, which is no fault of the port.
  void SetLines(bool dtr, bool rts) {
    int set = (dtr ? TIOCM_DTR : 0) | (rts ? TIOCM_RTS : 0);
    int clear = (dtr ? 0 : TIOCM_DTR) | (rts ? 0 : TIOCM_RTS);
    if (clear != 0) ioctl(fd_, TIOCMBIC, &clear);
    if (set != 0) ioctl(fd_, TIOCMBIS, &set);
  }

 private:
  SerialResult SetLine(int bit, bool on, bool& state) {
    state = on;
    if (ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &bit) == 0) return SerialResult::kOk;
    if (errno == ENOTTY || errno == EINVAL) return SerialResult::kOk;
    return FromErrno(errno);
  }

  int fd_;
  std::string path_;
  bool dtr_ = false;
  bool rts_ = false;
};

}  // namespace

void DropSerialLines() noexcept {
  for (std::atomic<int>& slot : gOpenPortFds) {
    const int fd = slot.load() - 1;
    if (fd < 0) continue;
    int lines = TIOCM_DTR | TIOCM_RTS;
    ioctl(fd, TIOCMBIC, &lines);
  }
}

std::unique_ptr<SerialPort> TermiosSerialPorts::open(const std::string& path, SerialResult& result) {
  // O_NOCTTY: a port must never become the logger's controlling terminal;
  // O_NONBLOCK: neither a missing carrier nor an empty buffer may hang it.
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    result = FromErrno(errno);
    return nullptr;
  }
  if (!isatty(fd)) {
    ::close(fd);
    result = SerialResult::kNotAvailable;
    return nullptr;
  }
  auto port = std::make_unique<TermiosSerialPort>(fd, path);
  // Linux raises DTR and RTS on open, which keys a keyer's transmitter: drop
  // them before anything else happens.
  port->SetLines(false, false);
  // Another program opening the port meanwhile would key it too.
  ioctl(fd, TIOCEXCL);
  termios tio{};
  if (tcgetattr(fd, &tio) == 0) {
    // HUPCL would drop and raise the lines on every close and reopen.
    tio.c_cflag &= ~static_cast<tcflag_t>(HUPCL);
    tio.c_cflag |= CLOCAL | CREAD;
    tcsetattr(fd, TCSANOW, &tio);
  }
  result = SerialResult::kOk;
  return port;
}

}  // namespace platform
