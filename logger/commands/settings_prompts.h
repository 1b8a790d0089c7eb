// The settings commands: one-line prompts on the message line that ask for a
// new value of a QM.INI setting, toggles that flip one and report its new
// state, the keyer and WinKey settings, the CW number options and the screen
// colours. The dispatcher's ending saves what they changed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace logger {

struct LoggerState;

void PromptFrequencyStep(LoggerState& st);
void PromptStopBits(LoggerState& st, int radio);
void PromptBitsPerSecond(LoggerState& st, int radio);
void PromptPollTime(LoggerState& st);
void PromptLinkTime(LoggerState& st);
void PromptDataBits(LoggerState& st);
void PromptKeyerWeight(LoggerState& st);
void PromptParity(LoggerState& st);
void PromptCqRepeatInterval(LoggerState& st);
// Stores QM_BORDER; the caller moves the screen origin.
void PromptBorderWidth(LoggerState& st);
void PromptCwStartPosition(LoggerState& st);
void PromptRunRange(LoggerState& st);
void PromptCwNumberFormat(LoggerState& st);

// The CAT byte monitor's bit-rate value: typed as a bit rate it switches the
// reply display on and is never stored.
inline constexpr int32_t kCatMonitorBitRate = 99;

// Selector 1 PTTLEAD, 2 PTTON, 3 PTTOFF, 4 PTTTAIL, 5 MINWPM, 6 WPMRANGE,
// 7 POTRANGE, 8 WKEXTN, 9 WKCOMP.
void PromptKeyerSetting(LoggerState& st, int selector);

void ToggleAutoInsert(LoggerState& st);
void ToggleAutoFill(LoggerState& st);
void ToggleForceNumeric(LoggerState& st);
void ToggleLogOnEnter(LoggerState& st);

void EditScreenColours(LoggerState& st);

// The common tail of the prompts that change the CAT line settings: the rig
// parameter files loaded again and the CAT ports marked closed, so that the
// next poll opens them with the new settings.
void ReloadRigModels(LoggerState& st);

// The WinKey pin configuration command (9 and the pin value) for the current
// PTT and sidetone settings. For a first-generation keyer the sidetone and
// key outputs are first set as that keyer needs them.
std::vector<uint8_t> WinKeyPinConfiguration(LoggerState& st);

// QM_CWZERO with a three- or four-character value completed by the options
// it lacks ("N": leading zeros kept, "0": no padding); other values as stored.
std::string CompletedCwZeroOptions(std::string_view stored);

}  // namespace logger
