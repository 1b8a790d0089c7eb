// The hand-over points of the logging screen whose parts are not built yet:
// each does nothing, or the least the screen needs (the header line's date,
// the status bar's blanking and mode).
#include "console/console_services.h"
#include "console/field/field_indicators.h"
#include "logger/logger_state.h"
#include "logger/windows/logging_hooks.h"
#include "logger/entry/logging_screen.h"
#include "contest/utc_time.h"
#include "logger/shared_names.h"

namespace logger {




}  // namespace logger
