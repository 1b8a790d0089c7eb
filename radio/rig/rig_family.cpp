#include "radio/rig/rig_family.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

namespace radio {

namespace {

std::string Digits(long long value, int width) {
  std::string d = std::to_string(value < 0 ? 0 : value);
  if (static_cast<int>(d.size()) < width) d.insert(0, static_cast<size_t>(width) - d.size(), '0');
  if (static_cast<int>(d.size()) > width) d.erase(0, d.size() - static_cast<size_t>(width));
  return d;
}

// Two decimal digits per byte, high digit in the high half; bytes in the
// digits' order.
std::string PackedDecimal(const std::string& digits) {
  std::string bytes;
  for (size_t i = 0; i + 1 < digits.size(); i += 2)
    bytes.push_back(static_cast<char>(((digits[i] - '0') << 4) | (digits[i + 1] - '0')));
  return bytes;
}

std::string Reversed(std::string s) { return {s.rbegin(), s.rend()}; }

std::string KenwoodFrequency(const RigParameterSet&, long long hz, char vfoLetter) {
  return std::string("F") + vfoLetter + Digits(hz, 11) + ";";
}

std::string YaesuFrequency(const RigParameterSet& set, long long tensOfHz, char) {
  const std::string msbFirst = PackedDecimal(Digits(tensOfHz, 8));
  if (set.ft847) return msbFirst + '\x01';
  return Reversed(msbFirst) + '\x0A';
}

std::string IcomFrequency(const RigParameterSet& set, long long hz, char) {
  const int address = std::atoi(set.civAddress.c_str());
  std::string frame = {'\xFE', '\xFE', static_cast<char>(address & 0xFF), '\xE0', '\x05'};
  frame += Reversed(PackedDecimal(Digits(hz, 2 * std::max(set.freqLength, 0))));
  frame += '\xFD';
  return frame;
}

std::string OrionFrequency(const RigParameterSet&, long long hz, char) {
  return "*AF" + std::to_string(hz) + "\r";
}

constexpr RigFamilyEntry kRigFamilies[] = {
    // letter, VFO digit, frame bytes (frequency, mode), short reply rule,
    // address in polls, init string, band check after QSY, typed kHz units,
    // frequency command
    {'K', 31, -1, -1, 0, 0, false, true, false, 1000, KenwoodFrequency},
    {'Y', 0, -1, -1, 0, 0, false, true, true, 100, YaesuFrequency},
    {'I', 0, 3, 4, 0, 0, true, false, true, 1000, IcomFrequency},
    {'O', 0, -1, -1, 11, 7, false, true, true, 1000, OrionFrequency},
    {'T', 0, -1, -1, 0, 0, false, true, false, 1000, nullptr},
    {' ', 0, -1, -1, 0, 0, false, true, false, 1000, nullptr},
};

// The field of a reply at a 1-based start; nothing when the reply is short.
std::optional<std::string_view> Field(std::string_view reply, int start, int length) {
  if (start < 1 || length < 1) return std::nullopt;
  const size_t from = static_cast<size_t>(start - 1);
  if (reply.size() < from + static_cast<size_t>(length)) return std::nullopt;
  return reply.substr(from, static_cast<size_t>(length));
}

unsigned Byte(char c) { return static_cast<unsigned char>(c); }

std::optional<long long> AsciiNumber(std::string_view field) {
  long long n = 0;
  for (char c : field) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

std::optional<long long> PackedNumber(std::string_view field, bool leastFirst) {
  long long n = 0;
  for (size_t i = 0; i < field.size(); ++i) {
    const unsigned b = Byte(field[leastFirst ? field.size() - 1 - i : i]);
    if (b / 16 > 9 || b % 16 > 9) return std::nullopt;
    n = n * 100 + (b / 16) * 10 + b % 16;
  }
  return n;
}

long long BinaryNumber(std::string_view field) {
  long long n = 0;
  for (char c : field) n = n * 256 + Byte(c);
  return n;
}

}  // namespace

const RigFamilyEntry& RigFamilyOf(char letter) {
  for (const RigFamilyEntry& e : kRigFamilies)
    if (e.letter == letter) return e;
  return kRigFamilies[std::size(kRigFamilies) - 1];
}

std::optional<long long> DecodeRigFrequency(const RigParameterSet& set, std::string_view reply) {
  const RigFamilyEntry& family = RigFamilyOf(set.family);
  // Fields of more than 9 bytes would not fit a frequency.
  if (set.freqLength > 9 && set.freqFormat != "A") return std::nullopt;
  if (set.freqLength > 18) return std::nullopt;
  int length = set.freqLength;
  if (family.shortReplyFieldLength > 0 && static_cast<int>(reply.size()) == family.shortReplyLength)
    length = family.shortReplyFieldLength;
  const std::optional<std::string_view> field = Field(reply, set.freqStart, length);
  if (!field) return std::nullopt;
  std::optional<long long> number;
  if (set.freqFormat == "A") {
    number = AsciiNumber(*field);
  } else if (set.freqFormat == "D") {
    if (family.frequencyCommandByte >= 0) {
      // A framed reply: one byte follows the field, the command byte leads it.
      if (static_cast<int>(reply.size()) != set.freqStart + length) return std::nullopt;
      if (set.freqStart < 2 || Byte(reply[static_cast<size_t>(set.freqStart - 2)]) !=
                                   static_cast<unsigned>(family.frequencyCommandByte))
        return std::nullopt;
    }
    number = PackedNumber(*field, set.digitOrder == "R");
  } else if (set.freqFormat == "B") {
    number = BinaryNumber(*field);
  }
  if (!number) return std::nullopt;
  return std::llround(static_cast<double>(*number) * static_cast<double>(set.freqMultiplier));
}

std::optional<int> DecodeRigMode(const RigParameterSet& set, std::string_view reply) {
  const RigFamilyEntry& family = RigFamilyOf(set.family);
  const std::optional<std::string_view> at = Field(reply, set.modePosition, 1);
  if (!at) return std::nullopt;
  const unsigned b = Byte((*at)[0]);
  if (set.modeFormat == "A") {
    if (b < '0' || b > '9') return std::nullopt;
    return static_cast<int>(b - '0');
  }
  if (set.modeFormat == "D") {
    if (family.modeCommandByte >= 0) {
      const int size = static_cast<int>(reply.size());
      if (size != set.modePosition + 1 && size != set.modePosition + 2) return std::nullopt;
      if (set.modePosition < 2 ||
          Byte(reply[static_cast<size_t>(set.modePosition - 2)]) != static_cast<unsigned>(family.modeCommandByte))
        return std::nullopt;
    }
    return static_cast<int>(b);
  }
  if (set.modeFormat == "B") return static_cast<int>(b & static_cast<unsigned>(set.modeMask));
  return std::nullopt;
}

char DecodeRigVfoDigit(const RigParameterSet& set, std::string_view reply) {
  const RigFamilyEntry& family = RigFamilyOf(set.family);
  if (family.vfoDigitPosition == 0) return ' ';
  if (set.ftdx) return '0';
  const std::optional<std::string_view> at = Field(reply, family.vfoDigitPosition, 1);
  if (!at) return ' ';
  const char d = (*at)[0];
  return d == '1' ? '1' : d == '0' || d == '2' ? '0' : ' ';
}

std::string ModeWordOf(const RigParameterSet& set, int code) {
  if (code == set.ssbMode1 || code == set.ssbMode2) return "SSB";
  if (code == set.cwMode1 || code == set.cwMode2) return "CW";
  return "";
}

std::string QsyFrequencyCommand(const RigParameterSet& set, long long hz, char vfoLetter) {
  const RigFamilyEntry& family = RigFamilyOf(set.family);
  if (family.frequencyCommand == nullptr) return "";
  long long value = hz;
  if (family.typedKhzUnits == 100) {
    value = set.ft847 && set.freqMultiplier > 0 ? std::llround(static_cast<double>(hz) / set.freqMultiplier)
                                                : hz / 10;
  }
  return family.frequencyCommand(set, value, vfoLetter);
}

std::string TypedFrequencyCommand(const RigParameterSet& set, long long khz, char vfoLetter) {
  const RigFamilyEntry& family = RigFamilyOf(set.family);
  if (family.frequencyCommand == nullptr) return "";
  return family.frequencyCommand(set, khz * family.typedKhzUnits, vfoLetter);
}

std::string VfoSelectCommand(char vfoDigit) {
  return std::string("FR") + vfoDigit + ";FT" + vfoDigit + ";";
}

std::string PollCommandFor(const RigParameterSet& set, const std::string& poll) {
  std::string bytes = poll;
  if (RigFamilyOf(set.family).addressInPolls && bytes.size() >= 3)
    bytes[2] = static_cast<char>(std::atoi(set.civAddress.c_str()) & 0xFF);
  return bytes;
}

std::string InitStringFor(const RigParameterSet& set) {
  if (!RigFamilyOf(set.family).sendsInitString) return "";
  const size_t first = set.initString.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  const size_t last = set.initString.find_last_not_of(' ');
  return set.initString.substr(first, last - first + 1);
}

}  // namespace radio
