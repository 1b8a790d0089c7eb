// The devices the keyer and the rigs reach: the serial ports with the
// channels held open on them. The program works on the system's devices; any
// other state (the tests) on recording backends that touch no device and
// keep what was done to them.
#pragma once

#include <memory>

#include "platform/clock.h"
#include "platform/serial.h"
#include "radio/serial_channels.h"

namespace radio {

struct Devices {
  explicit Devices(platform::Clock& clock)
      : serialPorts(std::make_unique<platform::RecordingSerialPorts>(clock)),
        recordingSerial(static_cast<platform::RecordingSerialPorts*>(serialPorts.get())),
        channels(*serialPorts) {}

  void useSystemDevices() {
    serialPorts = std::make_unique<platform::TermiosSerialPorts>();
    recordingSerial = nullptr;
    channels.usePorts(*serialPorts);
  }

  // Declared before the channels: the ports open on them must close first.
  std::unique_ptr<platform::SerialPorts> serialPorts;
  platform::RecordingSerialPorts* recordingSerial;  // nullptr on the system's devices
  SerialChannels channels;
};

}  // namespace radio
