// The rigs' CAT channels on the serial channels the keyer shares.
#pragma once

#include "radio/rig/cat_channels.h"
#include "radio/serial_channels.h"

namespace radio {

class SerialCatChannels : public CatChannels {
 public:
  explicit SerialCatChannels(SerialChannels& channels) : channels_(channels) {}
  CatIo open(int channel, int port) override;
  CatIo configure(int channel, const CatLineSettings& line) override;
  void close(int channel) override { channels_.close(channel); }
  CatIo write(int channel, std::string_view bytes) override;
  CatIo readWaiting(int channel, std::string& bytes) override;

 private:
  SerialChannels& channels_;
};

}  // namespace radio
