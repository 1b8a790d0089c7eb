// Conversion between the code-page bytes that every file and screen cell
// holds and the Unicode the terminal speaks. Nothing else converts text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

bool HasCodePage(int codePage);
// Unknown code pages fall back to 437.
char32_t ByteToUnicode(int codePage, uint8_t byte);
// The byte that shows `ch` in the code page, if any.
std::optional<uint8_t> UnicodeToByte(int codePage, char32_t ch);
std::string EncodeUtf8(char32_t ch);
std::string BytesToUtf8(int codePage, std::string_view bytes);

}  // namespace platform
