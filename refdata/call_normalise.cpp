#include "refdata/call_normalise.h"

#include "refdata/text_trim.h"

namespace refdata {

namespace {

// "/M" is tested before "/MM", so G4ABC/MM loses "/MM" only at its own turn.
constexpr std::string_view kPortableSuffixes[] = {"/QRP", "/P", "/M", "/A", "/MM", "/AM", "/QIR", "/Q", "/"};

}  // namespace

void NormaliseCallForDupe(std::string& text, bool skipLongestPart) {
  if (text.size() < 2 || text.find('/') == std::string::npos) return;
  size_t n = text.size();
  if (n > 2 && IsDigit(text[n - 1]) && text[n - 2] == '/') text.resize(n - 2);
  for (std::string_view suffix : kPortableSuffixes) {
    while (text.ends_with(suffix)) text.resize(text.size() - suffix.size());
  }
  if (!skipLongestPart) LongestCallPart(text);
}

void LongestCallPart(std::string& text) {
  if (text.find('/') == std::string::npos) return;
  size_t first = text.find_first_not_of('/');
  if (first == std::string::npos) {
    text.clear();
    return;
  }
  std::string_view rest(text);
  rest = rest.substr(first, text.find_last_not_of('/') - first + 1);
  std::string_view best;
  while (true) {
    size_t slash = rest.find('/');
    std::string_view part = rest.substr(0, slash);
    if (part.size() > best.size()) best = part;
    if (slash == std::string_view::npos) break;
    rest = rest.substr(slash + 1);
  }
  text = std::string(best);
}

std::string NormalisedCall(std::string_view call) {
  std::string text(TrimRightBlanks(call));
  NormaliseCallForDupe(text);
  return text;
}

}  // namespace refdata
