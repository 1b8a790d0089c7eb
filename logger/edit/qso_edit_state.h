// The QSO editor's share of the logger's state: what it keeps from one QSO
// to the next while the operator moves through the log, and the province
// correction the commit asks it for.
#pragma once

#include <array>
#include <string>

namespace logger {

enum EditField : int { kEditCall, kEditRstSent, kEditRstReceived, kEditSerial, kEditProvince, kEditFields };

struct QsoEditState {
  // A field left with Up or Down: the next QSO opens in the same field.
  std::array<bool, kEditFields> resume{};
  // The target of the previous band change, for F3; 0 for none.
  int rememberedBand = 0;
  // The commit logged the earlier province in place of the typed one: the
  // editor runs once on that QSO with the typed text.
  bool provinceCorrection = false;
  std::string correctionText;
  // The last move through the log: -1 up, 1 down, 0 none.
  int lastMove = 0;
};

}  // namespace logger
