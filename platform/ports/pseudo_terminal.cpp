#include "platform/ports/pseudo_terminal.h"

#include <cerrno>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace platform {

PseudoTerminal::PseudoTerminal() {
  char name[256] = {};
  int master = -1;
  int slave = -1;
  if (openpty(&master, &slave, name, nullptr, nullptr) != 0) return;
  termios tio{};
  tcgetattr(slave, &tio);
  cfmakeraw(&tio);
  tcsetattr(slave, TCSANOW, &tio);
  fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
  master_ = master;
  slaveKeep_ = slave;
  slavePath_ = name;
}

PseudoTerminal::~PseudoTerminal() {
  if (master_ >= 0) close(master_);
  if (slaveKeep_ >= 0) close(slaveKeep_);
}

std::string PseudoTerminal::readFromSlave() {
  std::string out;
  char buf[512];
  for (;;) {
    const ssize_t n = read(master_, buf, sizeof buf);
    if (n > 0) {
      out.append(buf, static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    break;
  }
  return out;
}

void PseudoTerminal::writeToSlave(std::string_view bytes, bool waitArrived) {
  int before = 0;
  if (waitArrived) ioctl(slaveKeep_, FIONREAD, &before);
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(master_, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n < 0 && errno != EINTR && errno != EAGAIN) {
      return;
    }
  }
  for (int i = 0; waitArrived && i < 1000; ++i) {
    int now = 0;
    ioctl(slaveKeep_, FIONREAD, &now);
    if (now >= before + static_cast<int>(bytes.size())) break;
    usleep(1000);
  }
}

bool PseudoTerminal::waitReadable(int timeoutMs) {
  pollfd p{master_, POLLIN, 0};
  return poll(&p, 1, timeoutMs) > 0 && (p.revents & POLLIN) != 0;
}

PseudoTerminal::LineView PseudoTerminal::slaveLine() {
  LineView v;
  termios tio{};
  if (tcgetattr(slaveKeep_, &tio) != 0) return v;
  switch (cfgetospeed(&tio)) {
    case B1200: v.bitsPerSecond = 1200; break;
    case B4800: v.bitsPerSecond = 4800; break;
    case B9600: v.bitsPerSecond = 9600; break;
    case B19200: v.bitsPerSecond = 19200; break;
    case B38400: v.bitsPerSecond = 38400; break;
    default: v.bitsPerSecond = -1; break;
  }
  v.dataBits = (tio.c_cflag & CSIZE) == CS7 ? 7 : 8;
  v.stopBits = (tio.c_cflag & CSTOPB) != 0 ? 2 : 1;
  v.parity = (tio.c_cflag & PARENB) != 0;
  v.hangUpOnClose = (tio.c_cflag & HUPCL) != 0;
  v.raw = (tio.c_lflag & (ICANON | ECHO | ISIG)) == 0 && (tio.c_oflag & OPOST) == 0;
  return v;
}

}  // namespace platform
