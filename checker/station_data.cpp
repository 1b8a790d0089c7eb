#include "checker/station_data.h"

#include <array>
#include <optional>
#include <string>

#include "checker/checker_screen.h"
#include "checker/checker_text.h"
#include "console/box.h"
#include "platform/files.h"

namespace checker {

namespace {

enum class StationKey { Name, Address1, Address2, Address3, Address4, Address5, Email, Club };

struct StationKeyRow {
  std::string_view key;
  StationKey field;
};

constexpr std::array<StationKeyRow, 8> kStationKeys = {{
    {"QM_NAME", StationKey::Name},
    {"QM_ADD1", StationKey::Address1},
    {"QM_ADD2", StationKey::Address2},
    {"QM_ADD3", StationKey::Address3},
    {"QM_ADD4", StationKey::Address4},
    {"QM_ADD5", StationKey::Address5},
    {"QM_EMAIL", StationKey::Email},
    {"QM_CLUB", StationKey::Club},
}};

std::string& Slot(StationData& station, StationKey field) {
  switch (field) {
    case StationKey::Name: return station.name;
    case StationKey::Address1: return station.address[0];
    case StationKey::Address2: return station.address[1];
    case StationKey::Address3: return station.address[2];
    case StationKey::Address4: return station.address[3];
    case StationKey::Address5: return station.address[4];
    case StationKey::Email: return station.email;
    case StationKey::Club: return station.club;
  }
  return station.name;
}

constexpr int kTitleRows = 23;
constexpr int kTitleCols = 80;

}  // namespace

void ApplyStationLines(std::string_view iniText, int contestType, StationData& station) {
  for (const std::string& line : SplitLines(iniText)) {
    size_t equals = line.find('=');
    if (equals == std::string::npos || equals + 1 == line.size()) continue;
    std::string_view key = TrimRight(std::string_view(line).substr(0, equals));
    std::string_view value = TrimRight(std::string_view(line).substr(equals + 1));
    for (const StationKeyRow& row : kStationKeys) {
      if (row.key != key) continue;
      if (row.field == StationKey::Address5 && (contestType == kTypeCqWw || contestType == kTypeCq160)) {
        station.address[4].clear();
      } else if (!value.empty()) {
        Slot(station, row.field) = std::string(value);
      }
    }
  }
}

void ReadStationDetails(CheckerState& state) {
  std::optional<std::string> text =
      platform::ReadWholeFile(state.workDir + "/" + platform::ResolveFileName(state.workDir, "QM.INI"));
  if (!text) return;
  state.tk.pause(5);
  ApplyStationLines(*text, state.log.header.contestType, state.station);
  state.tk.pause(5);
}

void DrawCheckerTitle(CheckerState& state) {
  console::Toolkit& tk = state.tk;
  ClearScreen(state, tk.deskColour, tk.deskColour);
  console::WindowDescriptor& w = tk.window;
  w.boxTitle.clear();
  w.boxTop = 1;
  w.boxLeft = 1;
  w.boxRows = kTitleRows;
  w.boxCols = kTitleCols;
  w.titleColour = 0;
  w.boxTextColour = 7;
  DrawWindowFrame(state);
  tk.color(w.titleColour, w.boxTitleBackColour);
  tk.printAt(w.boxTop + 1, 22, "   QMCHECK by QQ9QQ " + state.checkerVersion + "   ");
  tk.color(14, w.windowColour);
  tk.printAt(w.boxTop + 3, 19, "Post-Contest Editor, Logs & Analysis");
  w.boxTop += 1;
}

}  // namespace checker
