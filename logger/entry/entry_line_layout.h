// The columns of the QSO entry line, which depend on whether both reports are
// entry fields (QM_RSTS "N") or only the received one is shown ("Y").
#pragma once

#include <string_view>

#include "logger/log/log_session.h"

namespace logger {

struct LoggerState;

EntryLineLayout EntryLineLayoutFor(std::string_view rstsSetting);

// Lays the entry line out for the current QM_RSTS; the sent report becomes
// the default report unless the operator typed one for this QSO.
void SetEntryLineLayout(LoggerState& st);

}  // namespace logger
