#include "radio/rig/serial_cat_channels.h"

namespace radio {

namespace {

CatIo IoOf(platform::SerialResult r) {
  switch (r) {
    case platform::SerialResult::kOk: return CatIo::kOk;
    case platform::SerialResult::kNotAvailable: return CatIo::kUnavailable;
    default: return CatIo::kError;
  }
}

}  // namespace

CatIo SerialCatChannels::open(int channel, int port) {
  return IoOf(channels_.open(channel, platform::ComDevicePath(port)));
}

CatIo SerialCatChannels::configure(int channel, const CatLineSettings& line) {
  platform::SerialPort* p = channels_.port(channel);
  if (p == nullptr) return CatIo::kError;
  platform::SerialLineSettings s;
  s.bitsPerSecond = static_cast<int32_t>(line.bitsPerSecond);
  s.dataBits = line.dataBits;
  s.stopBits = line.stopBits;
  s.parity = line.parity == 'E' ? platform::Parity::kEven : line.parity == 'O' ? platform::Parity::kOdd
                                                                               : platform::Parity::kNone;
  if (const CatIo io = IoOf(p->configure(s)); io != CatIo::kOk) return io;
  if (line.raiseDtrAndRts) {
    if (const CatIo io = IoOf(p->setDtr(true)); io != CatIo::kOk) return io;
    return IoOf(p->setRts(true));
  }
  return CatIo::kOk;
}

CatIo SerialCatChannels::write(int channel, std::string_view bytes) {
  platform::SerialPort* p = channels_.port(channel);
  if (p == nullptr) return CatIo::kError;
  return IoOf(p->write(bytes));
}

CatIo SerialCatChannels::readWaiting(int channel, std::string& bytes) {
  bytes.clear();
  platform::SerialPort* p = channels_.port(channel);
  if (p == nullptr) return CatIo::kError;
  for (std::string chunk = p->read(4096); !chunk.empty(); chunk = p->read(4096)) bytes += chunk;
  return CatIo::kOk;
}

}  // namespace radio
