#include "platform/ports/serial.h"

namespace platform {

class RecordingSerialPort : public SerialPort {
 public:
  RecordingSerialPort(RecordingSerialPorts& world, std::string path) : world_(world), path_(std::move(path)) {
    ++world_.openCount_[path_];
    world_.dtr_[path_] = false;
    world_.rts_[path_] = false;
    Record(SerialEvent::Kind::kOpen);
  }
  ~RecordingSerialPort() override {
    --world_.openCount_[path_];
    world_.dtr_[path_] = false;
    world_.rts_[path_] = false;
    Record(SerialEvent::Kind::kClose);
  }

  const std::string& path() const override { return path_; }

  SerialResult configure(const SerialLineSettings& line) override {
    if (Failing()) return SerialResult::kIoError;
    SerialEvent& e = Record(SerialEvent::Kind::kConfigure);
    e.line = line;
    return SerialResult::kOk;
  }
  SerialResult setDtr(bool on) override { return SetLine(SerialEvent::Kind::kDtr, on, world_.dtr_[path_]); }
  SerialResult setRts(bool on) override { return SetLine(SerialEvent::Kind::kRts, on, world_.rts_[path_]); }

  SerialResult write(std::string_view bytes) override {
    if (Failing()) return SerialResult::kIoError;
    Record(SerialEvent::Kind::kWrite).bytes = std::string(bytes);
    if (auto peer = world_.peers.find(path_); peer != world_.peers.end() && peer->second)
      world_.pendingInput[path_] += peer->second(bytes);
    return SerialResult::kOk;
  }

  int bytesWaiting() override { return static_cast<int>(world_.pendingInput[path_].size()); }

  std::string read(size_t maxBytes) override {
    std::string& in = world_.pendingInput[path_];
    std::string out = in.substr(0, maxBytes);
    in.erase(0, out.size());
    return out;
  }

  void discardInput() override {
    world_.pendingInput[path_].clear();
    Record(SerialEvent::Kind::kDiscardInput);
  }

 private:
  bool Failing() const { return world_.failingPaths.contains(path_); }

  SerialResult SetLine(SerialEvent::Kind kind, bool on, bool& state) {
    if (Failing()) return SerialResult::kIoError;
    state = on;
    Record(kind).on = on;
    return SerialResult::kOk;
  }

  SerialEvent& Record(SerialEvent::Kind kind) {
    SerialEvent e;
    e.timeNs = world_.clock_.monotonicNs();
    e.path = path_;
    e.kind = kind;
    world_.events.push_back(std::move(e));
    return world_.events.back();
  }

  RecordingSerialPorts& world_;
  std::string path_;
};

std::unique_ptr<SerialPort> RecordingSerialPorts::open(const std::string& path, SerialResult& result) {
  if (auto f = openFailures.find(path); f != openFailures.end()) {
    result = f->second;
    return nullptr;
  }
  result = SerialResult::kOk;
  return std::make_unique<RecordingSerialPort>(*this, path);
}

std::vector<SerialEvent> RecordingSerialPorts::eventsOf(const std::string& path, SerialEvent::Kind kind) const {
  std::vector<SerialEvent> out;
  for (const SerialEvent& e : events)
    if (e.path == path && e.kind == kind) out.push_back(e);
  return out;
}

std::string RecordingSerialPorts::written(const std::string& path) const {
  std::string out;
  for (const SerialEvent& e : events)
    if (e.path == path && e.kind == SerialEvent::Kind::kWrite) out += e.bytes;
  return out;
}

}  // namespace platform
