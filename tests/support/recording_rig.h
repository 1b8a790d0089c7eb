// A rig that records what the logger asks of it, for tests of the logger's
// side of rig control; it answers from the values a test sets.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "radio/rig/rig.h"

namespace testing_support {

struct RecordingRig : radio::Rig {
  std::vector<std::string> calls;
  bool usable = false;
  bool linkOn = true;
  bool monitorOn = false;
  std::string pendingCommand;
  int offsetKhz = 0, lastOffsetKhz = 0;
  std::string mode, shown;
  char vfo = ' ';

  bool called(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }

  void poll(bool callFieldHasText) override { calls.push_back(callFieldHasText ? "poll with text" : "poll"); }
  void tuneToKhz(long khz) override { calls.push_back("tune " + std::to_string(khz)); }
  void qsyToMemory(const std::string& text, char vfoDigit) override {
    calls.push_back("qsy " + text + " " + std::string(1, vfoDigit));
  }
  bool linkUsable() const override { return usable; }
  void switchRadio() override { calls.push_back("switch radio"); }
  void qsyOtherRadio() override { calls.push_back("qsy other radio"); }
  void takeOtherRadioFrequency() override { calls.push_back("take other radio frequency"); }
  void runPortsSetup() override { calls.push_back("ports setup"); }
  void askPortSettings() override { calls.push_back("ask port settings"); }
  void toggleLink() override {
    linkOn = !linkOn;
    calls.push_back("toggle link");
  }
  void radioModelStep() override { calls.push_back("radio model step"); }
  void closeCatChannelInUse() override { calls.push_back("close cat channel"); }
  void closeKeyerAndCatChannels() override { calls.push_back("close keyer and cat channels"); }
  void markPortsClosed() override { calls.push_back("mark ports closed"); }
  void closeAllPorts() override { calls.push_back("close all ports"); }
  void setByteMonitor(bool on) override { monitorOn = on; }
  void noteBitRateChange(int radio, long previous) override {
    calls.push_back("bit rate " + std::to_string(radio) + " was " + std::to_string(previous));
  }
  std::string takePendingCommand() override {
    std::string w;
    w.swap(pendingCommand);
    return w;
  }
  int frequencyOffsetKhz() const override { return offsetKhz; }
  int lastFrequencyOffsetKhz() const override { return lastOffsetKhz; }
  std::string modeCode() const override { return mode; }
  char vfoDigit() const override { return vfo; }
  std::string shownFrequencyText() const override { return shown; }
  void bandSelected() override { calls.push_back("band selected"); }
};

}  // namespace testing_support
