// Entering one QSO into the in-memory log's call structures: the record into
// QsoTable at its position, the position into its worked-call chain and into
// the start and end indexes of its call.
#pragma once

#include <string_view>

#include "logger/log/log_tables.h"

namespace logger {

void IndexLoggedQso(LogTables& log, int n, std::string_view record);

}  // namespace logger
