#include "logger/edit/qso_rescoring.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "contest/contest_file.h"
#include "logger/log/qso_points.h"
#include "refdata/call_normalise.h"
#include "refdata/callsign_hash.h"
#include "refdata/country_lookup.h"
#include "logger/shared_names.h"

namespace logger {

namespace {

// A chain is walked for at most this many of its QSOs.
constexpr int kChainWalkLimit = 1000;
constexpr int kMaxRecordPoints = 99;

// A (band, country) or (band, province) list whose multiplier mark may have
// moved.
struct ListKey {
  bool province;
  int band;
  int index;
  auto operator<=>(const ListKey&) const = default;
};

// One pass: the tables, and what it changed.
struct Pass {
  RescoreTables& t;
  RescoreResult& result;
  std::set<ListKey> lists;
};

bool Marked(std::string_view rec, const FieldSpec& f, char mark) {
  std::string_view v = get(rec, f);
  return !v.empty() && v[0] == mark;
}
bool IsDupe(std::string_view rec) { return Marked(rec, qso::kDupeMark, 'D'); }

int BandOf(std::string_view rec) {
  std::string_view v = get(rec, qso::kBandDigit);
  return v.size() == 1 && v[0] >= '1' && v[0] <= '6' ? v[0] - '0' : 0;
}
int CountryOf(std::string_view rec) { return static_cast<int>(GetNumber(rec, qso::kCountryIndex)); }
// No province (a blank code) counts as 0.
int ProvinceOf(std::string_view rec) {
  std::string_view v = get(rec, qso::kProvinceCode);
  const int p = v.empty() ? 0 : static_cast<unsigned char>(v[0]) - 40;
  return p < 1 ? 0 : p;
}
std::string CallOf(std::string_view rec) { return Trim(get(rec, qso::kCallsign)); }

// The re-scoring's dupe key: mode and band digit, then the normalised call.
std::string DupeKey(std::string_view rec) {
  return std::string(rec.substr(0, 2)) + NormalisedCall(CallOf(rec));
}

int BucketOf(std::string_view call12) {
  int bucket = 0;
  HashWorkedCall(call12, bucket);
  return bucket;
}

std::string TwoDigits(int v) {
  v = std::clamp(v, 0, kMaxRecordPoints);
  return std::string(1, static_cast<char>('0' + v / 10)) + static_cast<char>('0' + v % 10);
}

// What a record adds to the tallies, as the reload counts it.
void Count(LogTables& log, std::string_view rec, int sign) {
  const int band = BandOf(rec);
  const bool dupe = IsDupe(rec);
  const int points = static_cast<int>(GetNumber(rec, qso::kQsoPoints));
  const int marks = (Marked(rec, qso::kProvinceMultMark, 'M') ? 1 : 0) + (Marked(rec, qso::kCountryMultMark, 'M') ? 1 : 0);
  log.totalMults += sign * marks;
  if (dupe) log.totalDupes += sign;
  else log.totalPoints += sign * points;
  if (!IsLogBand(band)) return;
  BandTally& b = log.bandTally(band);
  b.qsos += sign;
  b.mults += sign * marks;
  if (dupe) b.dupes += sign;
  else b.points += sign * points;
}

const std::string& Record(const Pass& p, int n) { return p.t.log.qsoTable[static_cast<size_t>(n)]; }

// Every change of a record goes through here: the tallies move with it and
// the record joins the rewrite.
void Replace(Pass& p, int n, std::string rec) {
  std::string& old = p.t.log.qsoTable[static_cast<size_t>(n)];
  if (old == rec) return;
  Count(p.t.log, old, -1);
  Count(p.t.log, rec, +1);
  old = std::move(rec);
  p.result.rewritten.insert(n);
}

void NoteLists(Pass& p, std::string_view rec) {
  const int band = BandOf(rec);
  if (!IsLogBand(band)) return;
  const int c = CountryOf(rec);
  if (c >= 1 && HasCountryList(band, c)) p.lists.insert({false, band, c});
  const int pr = ProvinceOf(rec);
  if (pr >= 1 && HasProvinceList(band, pr)) p.lists.insert({true, band, pr});
}

// A dupe mark set or cleared. A QSO that stops being a dupe is worth its
// points again: they are computed from its country, not left at a dupe's 0.
void SetDupe(Pass& p, int n, bool dupe) {
  std::string rec = Record(p, n);
  if (IsDupe(rec) == dupe) return;
  put(rec, qso::kDupeMark, dupe ? "D" : " ");
  if (dupe) {
    put(rec, qso::kProvinceMultMark, " ");
    put(rec, qso::kCountryMultMark, " ");
  } else {
    put(rec, qso::kQsoPoints, TwoDigits(PointsOfCountry(p.t, CountryOf(rec))));
  }
  NoteLists(p, rec);
  Replace(p, n, std::move(rec));
}

void RemoveFromList(std::string& list, int n) {
  std::string out;
  for (int q : QsoNumbers(list))
    if (q != n) AppendQsoNumber(out, q);
  list = std::move(out);
}

void InsertInOrder(std::string& list, int n) {
  std::string out;
  bool placed = false;
  for (int q : QsoNumbers(list)) {
    if (q == n) placed = true;  // already there
    if (!placed && q > n) {
      AppendQsoNumber(out, n);
      placed = true;
    }
    AppendQsoNumber(out, q);
  }
  if (!placed) AppendQsoNumber(out, n);
  list = std::move(out);
}

std::string* ListOf(Pass& p, const ListKey& k) {
  if (k.province) return HasProvinceList(k.band, k.index) ? &p.t.log.provinceQsoList(k.band, k.index) : nullptr;
  return HasCountryList(k.band, k.index) ? &p.t.log.countryQsoList(k.band, k.index) : nullptr;
}

void SetWorkedFlag(Pass& p, const ListKey& k, bool worked) {
  std::string* e = nullptr;
  if (k.province) {
    if (k.index < static_cast<int>(p.t.provinces.provinceEntries.size()))
      e = &p.t.provinces.provinceEntries[static_cast<size_t>(k.index)];
  } else if (k.index < static_cast<int>(p.t.countryFlags.entries.size())) {
    e = &p.t.countryFlags.entries[static_cast<size_t>(k.index)];
  }
  if (e && e->size() >= static_cast<size_t>(k.band)) (*e)[static_cast<size_t>(k.band - 1)] = worked ? '1' : '0';
}

// The multiplier of a list belongs to its first QSO that is not a dupe; the
// band's worked flag says whether there is one. Province marks count only
// for DX entrants.
void Remark(Pass& p, const ListKey& k) {
  if (k.province && p.t.contestType != ENTRANT_DX) return;
  std::string* list = ListOf(p, k);
  if (!list) return;
  const FieldSpec& mark = k.province ? qso::kProvinceMultMark : qso::kCountryMultMark;
  bool held = false;
  for (int q : QsoNumbers(*list)) {
    std::string rec = Record(p, q);
    const bool holder = !held && !IsDupe(rec);
    if (holder) held = true;
    if (Marked(rec, mark, 'M') != holder) {
      put(rec, mark, holder ? "M" : " ");
      Replace(p, q, std::move(rec));
    }
  }
  SetWorkedFlag(p, k, held);
}

void RemarkLists(Pass& p) {
  for (const ListKey& k : p.lists) Remark(p, k);
  p.lists.clear();
}

// The QSOs of a chain, first to last, at most the walk limit.
std::vector<int> Chain(const Pass& p, int bucket) {
  std::vector<int> all = WorkedCallChain(p.t.log, bucket);
  if (all.size() > static_cast<size_t>(kChainWalkLimit)) all.resize(kChainWalkLimit);
  return all;
}

void Unlink(LogTables& log, int n, int bucket) {
  const auto q = static_cast<size_t>(n);
  const auto b = static_cast<size_t>(bucket);
  const int prev = log.qsoBucketPrev[q];
  const int next = log.qsoBucketNext[q];
  if (prev == 0) log.callBucketFirst[b] = next;
  else log.qsoBucketNext[static_cast<size_t>(prev)] = next;
  if (next == 0) log.callBucketLast[b] = prev;
  else log.qsoBucketPrev[static_cast<size_t>(next)] = prev;
  log.qsoBucketPrev[q] = log.qsoBucketNext[q] = 0;
}

// Into the chain at its place in ascending QSO order.
void LinkInOrder(LogTables& log, int n, int bucket) {
  const auto q = static_cast<size_t>(n);
  const auto b = static_cast<size_t>(bucket);
  int after = 0;
  for (int c = log.callBucketFirst[b]; c != 0 && c < n; c = log.qsoBucketNext[static_cast<size_t>(c)]) after = c;
  const int before = after == 0 ? log.callBucketFirst[b] : log.qsoBucketNext[static_cast<size_t>(after)];
  log.qsoBucketPrev[q] = after;
  log.qsoBucketNext[q] = before;
  if (after == 0) log.callBucketFirst[b] = n;
  else log.qsoBucketNext[static_cast<size_t>(after)] = n;
  if (before == 0) log.callBucketLast[b] = n;
  else log.qsoBucketPrev[static_cast<size_t>(before)] = n;
}

int StartBucket(const std::string& call) {
  std::string text = call;
  int bucket = 0;
  HashCallStart(text, bucket);
  return bucket;
}
int EndBucket(const std::string& call) {
  std::string text = call;
  int bucket = 0;
  HashCallEnd(text, bucket);
  return bucket;
}

void MoveInIndex(std::vector<std::string>& index, int from, int to, int n) {
  if (from >= 1 && from < static_cast<int>(index.size())) RemoveFromList(index[static_cast<size_t>(from)], n);
  if (to >= 1 && to < static_cast<int>(index.size())) AppendQsoNumber(index[static_cast<size_t>(to)], n);
}

// The first QSO of `chain` other than `except` with the key, below or above
// `n` as asked, and optionally only those with or without the dupe mark.
enum class Side { kBelow, kAbove };
enum class Want { kAny, kDupe, kNotDupe };
int FindInChain(const Pass& p, const std::vector<int>& chain, int n, Side side, const std::string& key, Want want) {
  for (int q : chain) {
    if (q == n) continue;
    if (side == Side::kBelow && q > n) break;
    if (side == Side::kAbove && q < n) continue;
    const std::string& rec = Record(p, q);
    if (DupeKey(rec) != key) continue;
    if (want == Want::kDupe && !IsDupe(rec)) continue;
    if (want == Want::kNotDupe && IsDupe(rec)) continue;
    return q;
  }
  return 0;
}

// The QSO that took the place of `n` under `key` stops being a dupe, unless
// an earlier QSO with that key still stands before it.
void ReleaseLaterDupe(Pass& p, const std::vector<int>& chain, int n, const std::string& key) {
  const int later = FindInChain(p, chain, n, Side::kAbove, key, Want::kAny);
  if (later == 0 || !IsDupe(Record(p, later))) return;
  if (FindInChain(p, chain, later, Side::kBelow, key, Want::kAny) != 0) return;
  SetDupe(p, later, false);
}

// Dupe marks around QSO n under its (new) key: an earlier QSO makes it a
// dupe; otherwise the first later QSO with the key becomes its dupe.
void MarkDupesUnderKey(Pass& p, const std::vector<int>& chain, int n) {
  const std::string key = DupeKey(Record(p, n));
  if (FindInChain(p, chain, n, Side::kBelow, key, Want::kAny) != 0) {
    SetDupe(p, n, true);
    return;
  }
  if (IsDupe(Record(p, n))) SetDupe(p, n, false);
  const int later = FindInChain(p, chain, n, Side::kAbove, key, Want::kNotDupe);
  if (later != 0) SetDupe(p, later, true);
}

// Every QSO of the station of `call` gets province `target` and its
// exchange: the exchange of a station is one value.
void ReassignProvince(Pass& p, const std::string& call, int target, const std::string& exchange, int edited) {
  const std::string station = NormalisedCall(call);
  std::string call12 = call;
  call12.resize(12, ' ');
  for (int q : Chain(p, BucketOf(call12))) {
    std::string rec = Record(p, q);
    if (NormalisedCall(CallOf(rec)) != station) continue;
    const int band = BandOf(rec);
    const int old = ProvinceOf(rec);
    if (old == target && q != edited) {
      // The same province already: only the exchange text may differ.
      put(rec, qso::kExchangeReceived, target >= 1 ? exchange : "");
      Replace(p, q, std::move(rec));
      continue;
    }
    NoteLists(p, rec);
    if (old >= 1 && HasProvinceList(band, old)) RemoveFromList(p.t.log.provinceQsoList(band, old), q);
    if (target >= 1 && HasProvinceList(band, target)) InsertInOrder(p.t.log.provinceQsoList(band, target), q);
    put(rec, qso::kExchangeReceived, target >= 1 ? exchange : "");
    put(rec, qso::kProvinceCode, target >= 1 ? std::string(1, static_cast<char>(40 + target)) : " ");
    if (old != target) put(rec, qso::kProvinceMultMark, " ");
    NoteLists(p, rec);
    Replace(p, q, std::move(rec));
  }
}

// The callsign of QSO n becomes `newCall`: the indexes and the chains follow,
// then the dupe marks on both sides and the country.
void ChangeCall(Pass& p, int n, const std::string& oldRecord, const std::string& newCall) {
  LogTables& log = p.t.log;
  const std::string oldCall = CallOf(oldRecord);
  MoveInIndex(log.callStartIndex, StartBucket(oldCall), StartBucket(newCall), n);
  MoveInIndex(log.callEndIndex, EndBucket(oldCall), EndBucket(newCall), n);

  const int oldBucket = BucketOf(get(oldRecord, qso::kCallsign));
  const int newBucket = BucketOf(get(Record(p, n), qso::kCallsign));
  const std::string oldKey = DupeKey(oldRecord);
  Unlink(log, n, oldBucket);
  LinkInOrder(log, n, newBucket);

  // The old call's side: a later QSO that was this one's dupe is free.
  if (!IsDupe(oldRecord)) ReleaseLaterDupe(p, Chain(p, oldBucket), n, oldKey);

  // The country, and with it the points and the list the QSO belongs to.
  std::string rec = Record(p, n);
  const int band = BandOf(rec);
  const int oldCountry = CountryOf(rec);
  const int newCountry = CountryOfEditedCall(p.t, newCall);
  p.result.newCountry = newCountry;
  NoteLists(p, rec);
  if (newCountry != oldCountry) {
    if (HasCountryList(band, oldCountry)) RemoveFromList(log.countryQsoList(band, oldCountry), n);
    if (HasCountryList(band, newCountry)) InsertInOrder(log.countryQsoList(band, newCountry), n);
    std::string digits = std::to_string(std::clamp(newCountry, 0, 999));
    digits.insert(0, 3 - digits.size(), '0');
    put(rec, qso::kCountryIndex, digits);
    put(rec, qso::kCountryMultMark, " ");
  }
  put(rec, qso::kQsoPoints, TwoDigits(PointsOfCountry(p.t, newCountry)));
  NoteLists(p, rec);
  Replace(p, n, std::move(rec));

  // The new call's side.
  MarkDupesUnderKey(p, Chain(p, newBucket), n);
}

}  // namespace

int PointsOfCountry(const RescoreTables& t, int country) {
  if (country < 1) return 0;
  return QsoPointsFor(t.contestType, SplitCountryEntry(t.countries.entry(country)).prefix);
}

int CountryOfEditedCall(const RescoreTables& t, const std::string& call) {
  return LookupCallCountry(t.prefixes, call, t.contestType).country;
}

RescoreResult RescoreQsoEdit(RescoreTables& t, const QsoEditValues& v) {
  RescoreResult result;
  const int n = v.qsoNumber;
  if (n < 1 || n > t.log.totalQsos) return result;
  Pass p{t, result, {}};
  const std::string before = Record(p, n);
  const bool ssb = get(before, qso::kModeDigit) == "1";
  auto report = [ssb](std::string r) {
    if (ssb && r.size() == 2) r += ' ';
    return r;
  };

  result.callChanged = v.call != CallOf(before);
  result.exchangeChanged = v.exchange != Trim(get(before, qso::kExchangeReceived));
  const bool reportsChanged = report(v.rstSent) != get(before, qso::kRstSent) ||
                              report(v.rstReceived) != get(before, qso::kRstReceived) ||
                              v.serial != get(before, qso::kSerialReceived);
  if (!result.callChanged && !result.exchangeChanged && !reportsChanged) return result;
  result.changed = true;

  std::string rec = before;
  std::string call12 = v.call;
  call12.resize(12, ' ');
  put(rec, qso::kCallsign, call12);
  put(rec, qso::kRstSent, report(v.rstSent));
  put(rec, qso::kRstReceived, report(v.rstReceived));
  put(rec, qso::kSerialReceived, v.serial);
  Replace(p, n, std::move(rec));
  result.rewritten.insert(n);
  if (!result.callChanged && !result.exchangeChanged) return result;

  result.auditAction = 1;
  if (result.callChanged) ChangeCall(p, n, before, v.call);

  // The province: a home station keeps the one the edit looked up, or this
  // QSO's own when only the call changed; any other station has none.
  int target = 0;
  std::string exchange;
  if (v.homeStation) {
    if (result.exchangeChanged) {
      target = v.province;
      exchange = v.exchange;
    } else {
      target = ProvinceOf(before);
      exchange = Trim(get(before, qso::kExchangeReceived));
    }
  }
  ReassignProvince(p, v.call, target, exchange, n);
  RemarkLists(p);
  return result;
}

RescoreResult RescoreBandChange(RescoreTables& t, int qsoNumber, int bandRequest, int& rememberedBand) {
  RescoreResult result;
  const int n = qsoNumber;
  if (n < 1 || n > t.log.totalQsos) return result;
  Pass p{t, result, {}};
  const std::string before = Record(p, n);
  const int b1 = BandOf(before);
  if (!IsLogBand(b1)) return result;
  int b2 = 0;
  if (bandRequest == 2) b2 = b1 - 1;
  else if (bandRequest == 3) b2 = b1 + 1;
  else if (bandRequest == 4) {
    if (rememberedBand == 0) return result;
    b2 = rememberedBand;
  } else {
    return result;
  }
  if (b2 > 5) b2 = 1;
  if (b2 < 1) b2 = 5;
  rememberedBand = b2;
  if (b2 == b1) return result;
  result.changed = true;
  result.auditAction = 2;

  LogTables& log = t.log;
  NoteLists(p, before);
  const int country = CountryOf(before);
  const int province = ProvinceOf(before);
  if (HasCountryList(b1, country)) RemoveFromList(log.countryQsoList(b1, country), n);
  if (HasCountryList(b2, country)) InsertInOrder(log.countryQsoList(b2, country), n);
  if (province >= 1 && HasProvinceList(b1, province)) RemoveFromList(log.provinceQsoList(b1, province), n);
  if (province >= 1 && HasProvinceList(b2, province)) InsertInOrder(log.provinceQsoList(b2, province), n);

  std::string rec = before;
  put(rec, qso::kBandDigit, std::string(1, static_cast<char>('0' + b2)));
  put(rec, qso::kProvinceMultMark, " ");
  put(rec, qso::kCountryMultMark, " ");
  NoteLists(p, rec);
  Replace(p, n, std::move(rec));
  result.rewritten.insert(n);

  const std::vector<int> chain = Chain(p, BucketOf(get(before, qso::kCallsign)));
  // The old band: the QSO that was this one's dupe there is free.
  if (!IsDupe(before)) ReleaseLaterDupe(p, chain, n, DupeKey(before));
  // The new band.
  MarkDupesUnderKey(p, chain, n);
  RemarkLists(p);
  return result;
}

}  // namespace logger
