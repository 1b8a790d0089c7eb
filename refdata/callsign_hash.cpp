#include "refdata/callsign_hash.h"

#include <algorithm>

#include "refdata/call_normalise.h"
#include "refdata/text_trim.h"

namespace refdata {

namespace {

// The last character of a worked call counts letters from 0, every other
// character from 1; the band-count listings walk the buckets in this order.
int LastCharValue(char c) {
  if (IsUpperLetter(c)) return c - 65;
  if (IsDigit(c)) return c - 21;
  return 17;
}

int OtherCharValue(char c) {
  if (IsUpperLetter(c)) return c - 64;
  if (IsDigit(c)) return c - 21;
  return 17;
}

int IndexCharValue(char c) {
  if (IsUpperLetter(c)) return c - 64;
  if (IsDigit(c)) return c - 21;
  return 1;
}

void RemoveAll(std::string& text, char c) { text.erase(std::remove(text.begin(), text.end(), c), text.end()); }

constexpr std::string_view kCallEndSuffixes[] = {"/QRP", "/P", "/M", "/A", "/MM", "/AM"};

}  // namespace

void HashWorkedCall(std::string_view call, int& bucket) {
  std::string c = UpperCase(TrimRightBlanks(call));
  RemoveAll(c, ' ');
  if (c.find('/') != std::string::npos && c.size() < 3) {
    bucket = kWorkedCallBuckets;
    return;
  }
  NormaliseCallForDupe(c);
  RemoveAll(c, '/');
  if (c.size() < 2) {
    bucket = kWorkedCallBuckets;
    return;
  }
  char other = c.size() < 4 ? c.front() : c[c.size() - 3];
  bucket = std::clamp(LastCharValue(c.back()) * 36 + OtherCharValue(other), 1, kWorkedCallBuckets);
}

void HashCallStart(std::string& text, int& bucket) {
  RemoveAll(text, '/');
  bucket = 0;
  if (text.size() >= 2) {
    std::string two = UpperCase(std::string_view(text).substr(0, 2));
    bucket = IndexCharValue(two[0]) * 36 + IndexCharValue(two[1]);
  }
  if (bucket < 1) bucket = 1;
}

void HashCallEnd(std::string& call, int& bucket) {
  for (std::string_view suffix : kCallEndSuffixes) {
    while (call.ends_with(suffix)) call.resize(call.size() - suffix.size());
  }
  while (!call.empty() && call.back() == '/') call.pop_back();
  call.erase(0, std::min(call.find_first_not_of('/'), call.size()));
  RemoveAll(call, '/');
  bucket = 0;
  if (call.size() >= 2) {
    call = UpperCase(call);
    bucket = IndexCharValue(call.back()) * 36 + IndexCharValue(call[call.size() - 2]);
  }
  if (bucket < 1) bucket = 1;
}

}  // namespace refdata
