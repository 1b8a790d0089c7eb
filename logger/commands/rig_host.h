// What rig control asks of the logger (the keyer, the status bar, the quick
// memory, the windows), answered from the logger's state.
#pragma once

#include "radio/rig/rig_control.h"

namespace logger {

struct LoggerState;

class LoggerRigHost : public radio::RigHost {
 public:
  explicit LoggerRigHost(LoggerState& st) : st_(st) {}
  void releaseKeyAndPtt() override;
  void resetLptDataPort() override;
  void radioSwitched(bool temporary) override;
  void closeKeyerPort() override;
  void initWinKey() override;
  bool modeIsCw() const override;
  void redrawStatusBar() override;
  void storeQuickMemory() override;
  void redrawSummary() override;
  void showConfigStatus() override;

 private:
  LoggerState& st_;
};

}  // namespace logger
