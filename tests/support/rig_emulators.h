// Radio emulators for the rig tests: each answers the CAT commands of its
// family as the radio's published command set describes them, keeps the
// frequency it was tuned to, and can misbehave (silent, truncated reply,
// garbage, late). They are pure: command bytes in, reply bytes out, so the
// same emulator serves the in-process channels and a pseudo-terminal.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "radio/rig/cat_channels.h"

namespace testing_support {

enum class RigFault { kNone, kSilent, kTruncated, kGarbage, kLate };

class RadioEmulator {
 public:
  virtual ~RadioEmulator() = default;

  // Every reply to the bytes written in one go; commands are taken whole.
  std::string receive(std::string_view bytes) {
    received += bytes;
    pending_ += bytes;
    std::string reply;
    for (std::string command; takeCommand(command);) reply += answer(command);
    return reply;
  }

  long long hz = 14025000;
  int mode = 3;     // the family's own mode code
  char vfo = '0';   // Kenwood's VFO digit
  std::string received;
  std::vector<std::string> commands;

 protected:
  virtual bool takeCommand(std::string& command) = 0;
  virtual std::string answer(const std::string& command) = 0;
  std::string pending_;

  bool takeUpTo(char end, std::string& command) {
    const size_t at = pending_.find(end);
    if (at == std::string::npos) return false;
    command = pending_.substr(0, at + 1);
    pending_.erase(0, at + 1);
    commands.push_back(command);
    return true;
  }
  bool takeBytes(size_t n, std::string& command) {
    if (pending_.size() < n) return false;
    command = pending_.substr(0, n);
    pending_.erase(0, n);
    commands.push_back(command);
    return true;
  }
};

inline std::string Digits(long long v, int width) {
  std::string d = std::to_string(v);
  return std::string(d.size() < static_cast<size_t>(width) ? static_cast<size_t>(width) - d.size() : 0, '0') + d;
}
inline std::string Bcd(const std::string& digits) {
  std::string b;
  for (size_t i = 0; i + 1 < digits.size(); i += 2)
    b.push_back(static_cast<char>(((digits[i] - '0') << 4) | (digits[i + 1] - '0')));
  return b;
}
inline long long FromBcd(std::string_view bytes) {
  long long n = 0;
  for (char c : bytes) {
    const unsigned b = static_cast<unsigned char>(c);
    n = n * 100 + (b >> 4) * 10 + (b & 15);
  }
  return n;
}
inline std::string Rev(std::string s) { return {s.rbegin(), s.rend()}; }

// Kenwood: ASCII commands ended by ";".
class KenwoodEmulator : public RadioEmulator {
 protected:
  bool takeCommand(std::string& c) override { return takeUpTo(';', c); }
  std::string answer(const std::string& c) override {
    if (c == "FA;" || c == "FB;") return c.substr(0, 2) + Digits(hz, 11) + ";";
    if (c == "IF;")
      return "IF" + Digits(hz, 11) + "     " + "+00000" + "00000" + std::to_string(mode) + std::string(1, vfo) + "0000;";
    if (c.size() == 14 && (c[1] == 'A' || c[1] == 'B') && c[0] == 'F') hz = std::stoll(c.substr(2, 11));
    if (c.size() == 4 && c[0] == 'F' && (c[1] == 'R' || c[1] == 'T')) vfo = c[2];
    return "";
  }
};

// Yaesu five-byte commands, opcode last (FT-1000MP style).
class YaesuEmulator : public RadioEmulator {
 protected:
  bool takeCommand(std::string& c) override { return takeBytes(5, c); }
  std::string answer(const std::string& c) override {
    const unsigned op = static_cast<unsigned char>(c[4]);
    if (op == 0x10) {
      const auto steps = static_cast<uint32_t>(static_cast<double>(hz) / 0.625 + 0.5);
      std::string r(16, '\0');
      for (int i = 0; i < 4; ++i) r[static_cast<size_t>(1 + i)] = static_cast<char>((steps >> (24 - 8 * i)) & 0xFF);
      r[7] = static_cast<char>(mode);
      return r;
    }
    if (op == 0x0A) hz = FromBcd(Rev(c.substr(0, 4))) * 10;
    return "";
  }
};

// FT-847: packed decimal most significant first, opcode last.
class Ft847Emulator : public RadioEmulator {
 protected:
  bool takeCommand(std::string& c) override { return takeBytes(5, c); }
  std::string answer(const std::string& c) override {
    const unsigned op = static_cast<unsigned char>(c[4]);
    if (op == 0x03) return Bcd(Digits(hz / 10, 8)) + static_cast<char>(mode);
    if (op == 0x01) hz = FromBcd(c.substr(0, 4)) * 10;
    return "";
  }
};

// Icom CI-V: frames FE FE to from command data FD; the bus echoes every frame.
class IcomEmulator : public RadioEmulator {
 public:
  uint8_t address = 0x58;

 protected:
  bool takeCommand(std::string& c) override { return takeUpTo('\xFD', c); }
  std::string answer(const std::string& c) override {
    if (c.size() < 6 || static_cast<uint8_t>(c[2]) != address) return c;
    const std::string head = {'\xFE', '\xFE', '\xE0', static_cast<char>(address)};
    const unsigned cmd = static_cast<unsigned char>(c[4]);
    if (cmd == 0x03) return c + head + '\x03' + Rev(Bcd(Digits(hz, 10))) + '\xFD';
    if (cmd == 0x04) return c + head + '\x04' + static_cast<char>(mode) + '\x01' + '\xFD';
    if (cmd == 0x05 && c.size() == 11) {
      hz = FromBcd(Rev(c.substr(5, 5)));
      return c + head + '\xFB' + '\xFD';
    }
    return c + head + '\xFA' + '\xFD';
  }
};

// Ten-Tec Orion: ASCII commands ended by CR.
class OrionEmulator : public RadioEmulator {
 protected:
  bool takeCommand(std::string& c) override { return takeUpTo('\r', c); }
  std::string answer(const std::string& c) override {
    if (c == "?AF\r") return "@AF" + std::to_string(hz) + "\r";
    if (c == "?RMM\r") return "@RMM" + std::to_string(mode) + "\r";
    if (c.rfind("*AF", 0) == 0) hz = std::stoll(c.substr(3));
    return "";
  }
};

// Ten-Tec Jupiter: "?A" answers the frequency as four binary bytes.
class TenTecEmulator : public RadioEmulator {
 protected:
  bool takeCommand(std::string& c) override { return takeUpTo('\r', c); }
  std::string answer(const std::string& c) override {
    if (c == "?A\r") {
      std::string r = "A";
      for (int i = 0; i < 4; ++i) r.push_back(static_cast<char>((hz >> (24 - 8 * i)) & 0xFF));
      return r + "\r";
    }
    if (c == "?M\r") return "M" + std::to_string(mode) + std::to_string(mode) + "\r";
    return "";
  }
};

// CAT channels in process: a port number leads to an emulator; what the
// program writes reaches it and its replies wait to be read, bent by the
// port's fault.
class EmulatedCatChannels : public radio::CatChannels {
 public:
  struct Port {
    RadioEmulator* radio = nullptr;
    RigFault fault = RigFault::kNone;
    bool refuseBitRate = false;
    radio::CatLineSettings line;
    std::string written;
  };

  Port& attach(int port, RadioEmulator& radio) {
    ports_[port].radio = &radio;
    return ports_[port];
  }
  Port& port(int n) { return ports_[n]; }
  int openCount = 0;

  radio::CatIo open(int channel, int port) override {
    ++openCount;
    auto it = ports_.find(port);
    if (it == ports_.end()) return radio::CatIo::kUnavailable;
    channels_[channel] = Channel{port, "", ""};
    return radio::CatIo::kOk;
  }
  radio::CatIo configure(int channel, const radio::CatLineSettings& line) override {
    Port* p = portOf(channel);
    if (!p) return radio::CatIo::kError;
    p->line = line;
    return p->refuseBitRate ? radio::CatIo::kError : radio::CatIo::kOk;
  }
  void close(int channel) override { channels_.erase(channel); }
  radio::CatIo write(int channel, std::string_view bytes) override {
    Port* p = portOf(channel);
    if (!p) return radio::CatIo::kError;
    p->written += bytes;
    std::string reply = p->radio->receive(bytes);
    switch (p->fault) {
      case RigFault::kNone: break;
      case RigFault::kSilent: reply.clear(); break;
      case RigFault::kTruncated: reply.resize(reply.size() / 2); break;
      case RigFault::kGarbage:
        for (char& c : reply) c = static_cast<char>(c ^ 0x5A);
        break;
      case RigFault::kLate:
        channels_[channel].late += reply;
        reply.clear();
        break;
    }
    channels_[channel].inbox += reply;
    return radio::CatIo::kOk;
  }
  radio::CatIo readWaiting(int channel, std::string& bytes) override {
    auto it = channels_.find(channel);
    if (it == channels_.end()) return radio::CatIo::kError;
    bytes = it->second.inbox;
    // A late reply arrives after the program stopped waiting for it.
    it->second.inbox = it->second.late;
    it->second.late.clear();
    return radio::CatIo::kOk;
  }

 private:
  struct Channel {
    int port = 0;
    std::string inbox, late;
  };
  Port* portOf(int channel) {
    auto it = channels_.find(channel);
    if (it == channels_.end()) return nullptr;
    return &ports_[it->second.port];
  }
  std::map<int, Port> ports_;
  std::map<int, Channel> channels_;
};

}  // namespace testing_support
