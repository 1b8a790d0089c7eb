// What the logger asks of rig control: one interface, held in the logger's
// state, so that logger tests can put a recording fake in its place.
#pragma once

#include <string>

namespace radio {

class Rig {
 public:
  virtual ~Rig() = default;

  // One poll of the active radio (the logging screen's timer, band commands,
  // settings commands); nothing while the callsign field holds text.
  virtual void poll(bool callFieldHasText) = 0;
  // A frequency in kHz typed into the callsign field.
  virtual void tuneToKhz(long khz) = 0;
  // A quick-memory frequency ("14.025.00") and its VFO digit.
  virtual void qsyToMemory(const std::string& frequencyText, char vfoDigit) = 0;
  // The rig link is on and the active radio has a CAT port.
  virtual bool linkUsable() const = 0;

  // The two-radio operations and the radio switch.
  virtual void switchRadio() = 0;
  virtual void qsyOtherRadio() = 0;
  virtual void takeOtherRadioFrequency() = 0;

  // PORTS, the start-up port check, LINK, and the settings prompts' reload.
  virtual void runPortsSetup() = 0;
  virtual void askPortSettings() = 0;
  virtual void toggleLink() = 0;
  virtual void radioModelStep() = 0;
  virtual void closeCatChannelInUse() = 0;
  virtual void closeKeyerAndCatChannels() = 0;
  virtual void markPortsClosed() = 0;
  virtual void closeAllPorts() = 0;
  // The CAT byte monitor (bit rate 99).
  virtual void setByteMonitor(bool on) = 0;
  // A bit rate is about to change: the value to fall back to if the port
  // refuses the new one.
  virtual void noteBitRateChange(int radio, long previousBitsPerSecond) = 0;

  // What the logging screen reads after a poll: a word to run as a typed
  // command ("B20" when the rig moved band, "LINK" after a port error), or "".
  virtual std::string takePendingCommand() = 0;
  // The QSO's frequency offset above the band edge in kHz (0 when unknown)
  // and the last one known.
  virtual int frequencyOffsetKhz() const = 0;
  virtual int lastFrequencyOffsetKhz() const = 0;
  // What the quick memory stores in front of an entry.
  virtual std::string modeCode() const = 0;
  virtual char vfoDigit() const = 0;
  virtual std::string shownFrequencyText() const = 0;
  // A band selection or the return to run mode: the run-frequency guard
  // takes its reference again, and the QSO's offset starts from nothing.
  virtual void bandSelected() = 0;
};

}  // namespace radio
