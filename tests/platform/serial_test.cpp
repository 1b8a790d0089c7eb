#include "platform/ports/serial.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/ports/pseudo_terminal.h"

namespace {

using platform::SerialEvent;
using platform::SerialResult;

TEST(ComDevicePath, DefaultsToTheNumberedSerialDeviceAndFollowsItsVariable) {
  unsetenv("QM_COM7");
  EXPECT_EQ(platform::ComDevicePath(1), "/dev/ttyS0");
  EXPECT_EQ(platform::ComDevicePath(7), "/dev/ttyS6");
  EXPECT_EQ(platform::ComDevicePath(12), "/dev/ttyS11");
  setenv("QM_COM7", "/dev/ttyUSB0", 1);
  EXPECT_EQ(platform::ComDevicePath(7), "/dev/ttyUSB0");
  setenv("QM_COM7", "", 1);
  EXPECT_EQ(platform::ComDevicePath(7), "/dev/ttyS6");  // an empty name names nothing
  unsetenv("QM_COM7");
}

TEST(TermiosSerialPorts, APortThatIsNotThereOrNoTerminalIsNotAvailable) {
  platform::TermiosSerialPorts ports;
  struct Case {
    const char* path;
    SerialResult expected;
  };
  const Case cases[] = {
      {"/dev/ttyQMT-no-such-port", SerialResult::kNotAvailable},
      {"/dev/null", SerialResult::kNotAvailable},  // opens, but is no serial line
  };
  for (const Case& c : cases) {
    SerialResult result = SerialResult::kOk;
    EXPECT_EQ(ports.open(c.path, result), nullptr) << c.path;
    EXPECT_EQ(result, c.expected) << c.path;
  }
}

TEST(TermiosSerialPorts, ConfiguresARawLineAndMovesBytesBothWays) {
  platform::PseudoTerminal pty;
  ASSERT_TRUE(pty.ok());
  platform::TermiosSerialPorts ports;
  SerialResult result = SerialResult::kIoError;
  auto port = ports.open(pty.slavePath(), result);
  ASSERT_NE(port, nullptr);
  EXPECT_EQ(result, SerialResult::kOk);
  EXPECT_FALSE(pty.slaveLine().hangUpOnClose);

  ASSERT_EQ(port->configure({1200, 8, 2, platform::Parity::kNone}), SerialResult::kOk);
  platform::PseudoTerminal::LineView line = pty.slaveLine();
  EXPECT_EQ(line.bitsPerSecond, 1200);
  EXPECT_EQ(line.dataBits, 8);
  EXPECT_EQ(line.stopBits, 2);
  EXPECT_FALSE(line.parity);
  EXPECT_FALSE(line.hangUpOnClose);
  EXPECT_TRUE(line.raw);
  // (A pseudo-terminal keeps 8 data bits and no parity whatever is asked.)
  ASSERT_EQ(port->configure({9600, 7, 1, platform::Parity::kEven}), SerialResult::kOk);
  line = pty.slaveLine();
  EXPECT_EQ(line.bitsPerSecond, 9600);
  EXPECT_EQ(line.stopBits, 1);
  EXPECT_EQ(port->configure({1234, 8, 1, platform::Parity::kNone}), SerialResult::kIoError);

  // Bytes go out unchanged, CR and NUL included (no output processing).
  const std::string command("\x00\x02\r\n\x13", 5);
  ASSERT_EQ(port->write(command), SerialResult::kOk);
  ASSERT_TRUE(pty.waitReadable(1000));
  EXPECT_EQ(pty.readFromSlave(), command);

  // Reads never block and return what has arrived.
  EXPECT_EQ(port->read(16), "");
  pty.writeToSlave(std::string("\x17\xC5", 2));
  for (int i = 0; i < 100 && port->bytesWaiting() < 2; ++i) platform::SystemClock().sleepMs(1);
  EXPECT_EQ(port->bytesWaiting(), 2);
  EXPECT_EQ(port->read(1), "\x17");
  EXPECT_EQ(port->read(16), "\xC5");
  pty.writeToSlave("junk");
  for (int i = 0; i < 100 && port->bytesWaiting() < 4; ++i) platform::SystemClock().sleepMs(1);
  port->discardInput();
  EXPECT_EQ(port->bytesWaiting(), 0);

  // A pseudo-terminal has no modem lines; switching them is no failure.
  EXPECT_EQ(port->setDtr(true), SerialResult::kOk);
  EXPECT_EQ(port->setRts(false), SerialResult::kOk);
}

TEST(RecordingSerialPorts, KeepsLineChangesWithTheirTimeAndAnswersThroughThePeer) {
  platform::VirtualClock clock;
  platform::RecordingSerialPorts ports(clock);
  ports.openFailures["/dev/ttyS3"] = SerialResult::kNotAvailable;
  ports.peers["/dev/ttyS0"] = [](std::string_view written) { return written == "?" ? std::string("!") : ""; };

  SerialResult result = SerialResult::kOk;
  EXPECT_EQ(ports.open("/dev/ttyS3", result), nullptr);
  EXPECT_EQ(result, SerialResult::kNotAvailable);

  auto port = ports.open("/dev/ttyS0", result);
  ASSERT_NE(port, nullptr);
  const int64_t t0 = clock.monotonicNs();
  port->setDtr(true);
  clock.sleepUntilNs(t0 + 48'000'123);
  port->setDtr(false);
  EXPECT_FALSE(ports.dtr("/dev/ttyS0"));
  std::vector<SerialEvent> dtr = ports.eventsOf("/dev/ttyS0", SerialEvent::Kind::kDtr);
  ASSERT_EQ(dtr.size(), 2u);
  EXPECT_EQ(dtr[1].timeNs - dtr[0].timeNs, 48'000'123);

  port->write("?");
  EXPECT_EQ(port->bytesWaiting(), 1);
  EXPECT_EQ(port->read(8), "!");
  EXPECT_EQ(ports.written("/dev/ttyS0"), "?");

  ports.failingPaths.insert("/dev/ttyS0");
  EXPECT_EQ(port->setRts(true), SerialResult::kIoError);
  EXPECT_EQ(port->write("x"), SerialResult::kIoError);
  EXPECT_FALSE(ports.rts("/dev/ttyS0"));

  port.reset();
  EXPECT_FALSE(ports.isOpen("/dev/ttyS0"));
}

}  // namespace
