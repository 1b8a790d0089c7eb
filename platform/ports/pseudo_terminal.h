// A pseudo-terminal pair for tests of serial devices: the program opens the
// slave side as its COM port (QM_COM<n> names it), and an emulator of the
// keyer or radio sits on the master side.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class PseudoTerminal {
 public:
  PseudoTerminal();
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  bool ok() const { return master_ >= 0; }
  // The path of the slave side, to be opened as a serial port.
  const std::string& slavePath() const { return slavePath_; }
  // What the program wrote to its port so far (never blocks).
  std::string readFromSlave();
  // With `waitArrived`, returns once the bytes stand in the slave's input
  // (a pseudo-terminal hands them over asynchronously), at most a second.
  void writeToSlave(std::string_view bytes, bool waitArrived = false);
  // Whether the master has bytes from the program within `timeoutMs`.
  bool waitReadable(int timeoutMs);
  // The slave's line settings as the program left them.
  struct LineView {
    int bitsPerSecond = 0;
    int dataBits = 0;
    int stopBits = 0;
    bool parity = false;
    bool hangUpOnClose = false;
    bool raw = false;
  };
  LineView slaveLine();

 private:
  int master_ = -1;
  int slaveKeep_ = -1;  // keeps the slave side alive between the program's opens
  std::string slavePath_;
};

}  // namespace platform
