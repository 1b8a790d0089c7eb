// The serial channels the rig links talk over, by their fixed file numbers
// (16 the keyer's, 17 radio 1's CAT link or 16 while it shares the keyer's
// port, 18 radio 2's). Rig control reaches the ports only through this, so
// tests can put a radio emulator behind a channel.
#pragma once

#include <string>
#include <string_view>

namespace radio {

// How a channel operation ended: the system's "device unavailable" is apart
// from any other error because the logger reacts to it differently.
enum class CatIo { kOk, kUnavailable, kError };

struct CatLineSettings {
  long bitsPerSecond = 4800;
  int dataBits = 8;
  char parity = 'N';  // 'N', 'E' or 'O'; eight data bits always mean none
  int stopBits = 1;
  bool raiseDtrAndRts = false;  // radio 1 without port sharing
};

class CatChannels {
 public:
  virtual ~CatChannels() = default;
  // Opens COM `port` as `channel`, closing what the channel held.
  virtual CatIo open(int channel, int port) = 0;
  // kError when the port refuses the bit rate or line settings.
  virtual CatIo configure(int channel, const CatLineSettings& line) = 0;
  virtual void close(int channel) = 0;
  virtual CatIo write(int channel, std::string_view bytes) = 0;
  // Every byte that has arrived, without waiting.
  virtual CatIo readWaiting(int channel, std::string& bytes) = 0;
};

}  // namespace radio
