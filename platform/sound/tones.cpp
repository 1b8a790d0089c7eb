#include "platform/sound/tones.h"

namespace platform {

void BellTones::beep(int frequencyHz, int ms) {
  // Frequencies above hearing are the silent gaps between beeps.
  if (frequencyHz < 20000 && bell_) bell_();
  clock_.sleepMs(ms);
}

void BellTones::messageBeep(unsigned) {
  if (bell_) bell_();
}

}  // namespace platform
