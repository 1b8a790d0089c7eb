#include "radio/serial_channels.h"

#include <gtest/gtest.h>

#include "platform/clock.h"

namespace {

using platform::SerialResult;

TEST(SerialChannels, ReopeningAChannelLetsGoOfItsPortAndSharingIsOneChannel) {
  platform::VirtualClock clock;
  platform::RecordingSerialPorts ports(clock);
  radio::SerialChannels channels(ports);
  ASSERT_EQ(channels.open(radio::kKeyerChannel, "/dev/ttyS0"), SerialResult::kOk);
  ASSERT_EQ(channels.open(radio::kRig2Channel, "/dev/ttyS1"), SerialResult::kOk);
  EXPECT_TRUE(ports.isOpen("/dev/ttyS0"));
  ASSERT_EQ(channels.open(radio::kKeyerChannel, "/dev/ttyS2"), SerialResult::kOk);
  EXPECT_FALSE(ports.isOpen("/dev/ttyS0"));
  EXPECT_TRUE(ports.isOpen("/dev/ttyS2"));
  EXPECT_EQ(channels.port(radio::kRig1Channel), nullptr);

  ports.openFailures["/dev/ttyS5"] = SerialResult::kNotAvailable;
  EXPECT_EQ(channels.open(radio::kRig2Channel, "/dev/ttyS5"), SerialResult::kNotAvailable);
  EXPECT_FALSE(channels.isOpen(radio::kRig2Channel));
  EXPECT_FALSE(ports.isOpen("/dev/ttyS1"));

  channels.closeAll();
  EXPECT_FALSE(ports.isOpen("/dev/ttyS2"));
}

}  // namespace
