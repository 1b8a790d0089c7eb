// The configuration file QM.INI (read-only fallback QMCONFIG.TXT): the eight
// F-key message lines and one line per key, the key padded to 12 columns,
// "=", the value, CR LF. Both programs load it with the same code; only the
// logger saves it (at END, after settings commands, band changes and F-key
// message edits).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/toolkit.h"
#include "platform/files.h"

namespace console {

constexpr int CONFIG_KEY_COLUMNS = 12;
constexpr int CONFIG_KEY_COUNT = 88;
inline constexpr const char* kConfigFileName = "QM.INI";
inline constexpr const char* kConfigFallbackName = "QMCONFIG.TXT";

// Every key to its default and the eight messages to theirs, except the
// station-data keys and the code page, which keep their values.
void SetConfigurationDefaults(Toolkit& tk);

// Overlays the lines of a configuration file on the values in memory, as the
// loader does once the defaults are set. `contestType` 2 or 5 clears address
// line 5.
void ApplyConfigurationText(Toolkit& tk, std::string_view text, int contestType = 0);

// Sets the defaults and reads QM.INI, else QMCONFIG.TXT, from `workDir`; with
// neither the defaults stand.
void LoadConfiguration(Toolkit& tk, const std::string& workDir, int contestType = 0);

// The whole QM.INI as the settings in memory give it.
std::string FormatConfiguration(const Toolkit& tk);

// Rewrites QM.INI through a temporary file and a rename, so a failed or
// interrupted save leaves the old file whole; a failure is shown on the
// message line. Clears the callsign field's texts afterwards. `renameStep`
// replaces the rename (a test interrupts the save there). The checker never
// saves.
// Whether the file was written. A failure is on the message line already, so
// a caller that goes on either way may drop the answer.
bool SaveConfiguration(Toolkit& tk, const std::string& workDir, platform::RenameFunction renameStep = nullptr);
inline constexpr const char* kConfigSaveFailedText = " QM.INI could not be written - the settings were not saved ";

// Rig poll interval and reply wait from the CAT bit rates.
void DerivePollAndLinkTimes(Settings& settings);

// The leading decimal number of a configuration value (blanks before it, a
// sign, digits, a fraction), 0 when the value has none. Kept wide so that a
// range test sees an overflowing value as it is.
double LeadingNumber(std::string_view text);

}  // namespace console
