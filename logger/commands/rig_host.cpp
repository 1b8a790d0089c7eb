#include "logger/commands/rig_host.h"

#include "console/config_status_page.h"
#include "console/console_services.h"
#include "logger/commands/keyer_commands.h"
#include "logger/commands/winkey_commands.h"
#include "logger/entry/logging_screen.h"
#include "logger/log/port_hooks.h"
#include "logger/logger_state.h"
#include "logger/windows/logging_hooks.h"

namespace logger {

void LoggerRigHost::releaseKeyAndPtt() { ReleaseKeyAndPtt(st_); }
void LoggerRigHost::resetLptDataPort() { UpdateParallelBandCode(st_); }

void LoggerRigHost::radioSwitched(bool temporary) {
  // A two-radio operation switches, acts and switches back: the keyer stays.
  if (!temporary) st_.keyer->radioSwitched();
}

void LoggerRigHost::closeKeyerPort() { st_.keyer->closeKeyerPort(); }
void LoggerRigHost::initWinKey() { InitWinKey(st_); }

bool LoggerRigHost::modeIsCw() const { return ModeIsCw(st_); }
void LoggerRigHost::redrawStatusBar() { DrawStatusBar(st_); }
// The label "QQSY" marks a memory stored by a frequency command.
void LoggerRigHost::storeQuickMemory() { StoreInQuickMemory(st_, "QQSY"); }
void LoggerRigHost::redrawSummary() { DrawSummaryWindow(st_); }

void LoggerRigHost::showConfigStatus() {
  console::ShowConfigStatus(st_.tk);
}

}  // namespace logger
