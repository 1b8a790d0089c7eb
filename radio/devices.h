// The devices the keyer and the rigs reach: the serial ports with the
// channels held open on them, the parallel ports and the sound output. The
// program works on the system's devices; any other state (the tests) on
// recording backends that touch no device and keep what was done to them.
#pragma once

#include <memory>

#include "platform/clock.h"
#include "platform/ports/parallel_port.h"
#include "platform/ports/serial.h"
#include "platform/sound/sound.h"
#include "radio/serial_channels.h"

namespace radio {

struct Devices {
  explicit Devices(platform::Clock& clock)
      : serialPorts(std::make_unique<platform::RecordingSerialPorts>(clock)),
        recordingSerial(static_cast<platform::RecordingSerialPorts*>(serialPorts.get())),
        parallelPorts(std::make_unique<platform::RecordingParallelPorts>(clock)),
        recordingParallel(static_cast<platform::RecordingParallelPorts*>(parallelPorts.get())),
        ownSound(std::make_unique<platform::RecordingSound>(clock)),
        sound(ownSound.get()),
        recordingSound(static_cast<platform::RecordingSound*>(sound)),
        channels(*serialPorts) {}

  // `sharedSound` is the output the program's tones play on; the voice
  // files then take turns with the tones on one device stream.
  void useSystemDevices(platform::Sound* sharedSound = nullptr) {
    channels.closeAll();
    serialPorts = std::make_unique<platform::TermiosSerialPorts>();
    recordingSerial = nullptr;
    channels.usePorts(*serialPorts);
    parallelPorts = std::make_unique<platform::PpdevParallelPorts>();
    recordingParallel = nullptr;
    ownSound = sharedSound ? nullptr : platform::MakeSystemSound();
    sound = sharedSound ? sharedSound : ownSound.get();
    recordingSound = nullptr;
  }

  // Declared before the channels: the ports open on them must close first.
  std::unique_ptr<platform::SerialPorts> serialPorts;
  platform::RecordingSerialPorts* recordingSerial;  // nullptr on the system's devices
  std::unique_ptr<platform::ParallelPorts> parallelPorts;
  platform::RecordingParallelPorts* recordingParallel;
  std::unique_ptr<platform::Sound> ownSound;  // none while the tones' output is shared
  platform::Sound* sound;
  platform::RecordingSound* recordingSound;
  SerialChannels channels;
};

}  // namespace radio
