#include "radio/serial_channels.h"

namespace radio {

platform::SerialResult SerialChannels::open(int channel, const std::string& path) {
  close(channel);
  platform::SerialResult result = platform::SerialResult::kOk;
  std::unique_ptr<platform::SerialPort> port = ports_->open(path, result);
  if (port) open_[channel] = std::move(port);
  return result;
}

platform::SerialPort* SerialChannels::port(int channel) {
  auto it = open_.find(channel);
  return it == open_.end() ? nullptr : it->second.get();
}

}  // namespace radio
