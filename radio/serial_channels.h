// The serial ports the logger holds open, by their fixed channel numbers: the
// keyer's 16, radio 1's CAT link 17 (16 while it shares the keyer's port) and
// radio 2's 18. A channel is opened once and used until it is closed; opening
// a channel again first lets go of what it held.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/ports/serial.h"

namespace radio {

constexpr int kKeyerChannel = 16;
constexpr int kRig1Channel = 17;
constexpr int kRig2Channel = 18;

class SerialChannels {
 public:
  explicit SerialChannels(platform::SerialPorts& ports) : ports_(&ports) {}
  ~SerialChannels() { closeAll(); }
  SerialChannels(const SerialChannels&) = delete;
  SerialChannels& operator=(const SerialChannels&) = delete;

  // The world the channels open their ports in; every open channel is closed.
  void usePorts(platform::SerialPorts& ports) {
    closeAll();
    ports_ = &ports;
  }

  platform::SerialResult open(int channel, const std::string& path);
  void close(int channel) { open_.erase(channel); }
  void closeAll() { open_.clear(); }
  bool isOpen(int channel) const { return open_.contains(channel); }
  // The open port of a channel; nullptr while it is closed.
  platform::SerialPort* port(int channel);

 private:
  platform::SerialPorts* ports_;
  std::map<int, std::unique_ptr<platform::SerialPort>> open_;
};

}  // namespace radio
