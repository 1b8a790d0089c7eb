// The audit trail: every logged QSO, every edit, every band move and the
// shutdown append the record and an action word to NAME.AUD, which only
// grows, so the checker can rebuild the contest file from it. With QM_AUDIT on
// a readable line also goes to NAME.TXT. Each line is one write, flushed to
// disk before the logger goes on.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "contest/contest_file.h"

namespace contest {

inline constexpr int kAuditLogged = 0;
inline constexpr int kAuditEdit = 1;
inline constexpr int kAuditBand = 2;
inline constexpr int kAuditShutdown = 4;

struct AuditAction {
  int action;
  std::string_view word;  // appended to the record in NAME.AUD
  std::string_view tag;   // columns 1-4 of the text line
  bool showsReports;      // the text line carries the reports and exchange
};

inline constexpr std::array<AuditAction, 4> kAuditActions = {{
    {kAuditLogged, "", "    ", true},
    {kAuditEdit, " Edit", "Edit", true},
    {kAuditBand, " Band", "Band", false},
    {kAuditShutdown, " Shutdown ", "    ", false},
}};

// Columns of the 60-column text line.
inline constexpr std::array<FieldSpec, 10> kAuditTextFields = {{
    {"actionTag", 1, 4},
    {"qsoNumber", 6, 4},
    {"hour", 12, 2},
    {"colon", 14, 1},
    {"minute", 15, 2},
    {"band", 19, 3},
    {"mode", 24, 3},
    {"rstSent", 30, 3},
    {"callsign", 36, 12},
    {"received", 49, 12},  // record columns 30-41: report, serial, exchange, ...
}};
inline constexpr int kAuditTextWidth = 60;

// The NAME.AUD line (without its line end).
std::string FormatAuditLine(int action, std::string_view record);
// The NAME.TXT line (without its line end): the 60 columns, a blank and the
// note without trailing blanks.
std::string FormatAuditTextLine(int action, std::string_view record, std::string_view note);

}  // namespace contest
