// Values several reports take from a QSO record in the same way.
#pragma once

#include <string>
#include <string_view>

#include "checker/loader/record_layout.h"

namespace checker {

// Up to `width` characters of the received exchange, never beyond the
// exchange columns of the layout: in this logger's records column 40 after
// the three exchange columns is the frequency code, not exchange.
std::string ExchangeText(const RecordLayout& layout, std::string_view record, int width);

// The QSO's frequency in kHz: the band edge plus the stored offset. An offset
// beyond the band's top (the caps the logger applies when it stores one) or
// no offset gives the band edge; a band digit outside 1..6 gives 0.
int FrequencyKhz(const RecordLayout& layout, std::string_view record);
// "14.025" for 14025 kHz, "1.800" for 1800 kHz.
std::string MegahertzText(int kHz);

// "Jan" .. "Dec"; "???" for a month outside 1..12 (the record editor can
// store any digits).
std::string_view MonthName(int month);

}  // namespace checker
