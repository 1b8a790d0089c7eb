// Parallel ports: the keyer writes the control register (key, PTT, radio
// select) and the data register (a band code). LPT1 is /dev/parport0 and LPT2
// /dev/parport1, reached through the kernel's ppdev driver, so neither raw
// port I/O nor root is needed.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/clock.h"

namespace platform {

enum class ParallelResult { kOk, kNotAvailable, kIoError };

class ParallelPort {
 public:
  virtual ~ParallelPort() = default;
  virtual ParallelResult writeControl(uint8_t value) = 0;
  virtual ParallelResult writeData(uint8_t value) = 0;
};

class ParallelPorts {
 public:
  virtual ~ParallelPorts() = default;
  // LPT 1 or 2; nothing and `result` set when the port cannot be claimed.
  virtual std::unique_ptr<ParallelPort> open(int lptNumber, ParallelResult& result) = 0;
};

// /dev/parport<n-1>, claimed for as long as the port is open.
class PpdevParallelPorts : public ParallelPorts {
 public:
  std::unique_ptr<ParallelPort> open(int lptNumber, ParallelResult& result) override;
};

struct ParallelWrite {
  int64_t timeNs = 0;
  int lptNumber = 0;
  bool control = true;  // false: the data register
  uint8_t value = 0;
  bool operator==(const ParallelWrite&) const = default;
};

// Keeps every register write with the time of the clock.
class RecordingParallelPorts : public ParallelPorts {
 public:
  explicit RecordingParallelPorts(Clock& clock) : clock_(clock) {}
  std::unique_ptr<ParallelPort> open(int lptNumber, ParallelResult& result) override;

  std::set<int> missing;  // LPT numbers that cannot be opened
  bool failWrites = false;
  std::vector<ParallelWrite> writes;
  // The control values written to one port, in order.
  std::vector<uint8_t> controlValues(int lptNumber) const;

 private:
  friend class RecordingParallelPort;
  Clock& clock_;
};

}  // namespace platform
