/*
 * Converts between positions and locators and works out bearing and distance on a sphere.
 * Longitudes are west positive throughout, so 13 degrees east is -13, and the signs in the
 * formulas depend on that. Making a locator uses single precision, while reading one back and the
 * trigonometry use double. Bearing and distance share the locator reader and the central-angle
 * formula but read the square's digits differently. Input that gives no position leaves the
 * heading at kNoHeading, or kilometres and points at 0.
 */
#include "refdata/locator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <optional>

#include "refdata/text_trim.h"

namespace refdata {

namespace {

// The number at the start of a text as BASIC's VAL reads it: leading blanks,
// a sign, digits with one decimal point, an exponent; 0 when there is none.
double BasicVal(std::string_view text) {
  text = TrimLeftBlanks(text);
  std::string number;
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    // from_chars accepts a leading minus but no plus, so a plus is skipped and not copied.
    if (text[i] == '-') number += '-';
    ++i;
  }
  bool digits = false, point = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (IsDigit(c)) {
      digits = true;
      number += c;
    } else if (c == '.' && !point) {
      point = true;
      number += c;
    } else {
      break;
    }
  }
  if (!digits) return 0.0;
  // Either exponent letter is rewritten as "e", the one from_chars knows: "1.5D2" gives 150. An
  // exponent without digits is dropped, so "12E+" gives 12.
  if (i + 1 < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    std::string exponent = "e";
    size_t j = i + 1;
    if (text[j] == '+' || text[j] == '-') exponent += text[j++];
    size_t start = j;
    while (j < text.size() && IsDigit(text[j])) exponent += text[j++];
    if (j > start) number += exponent;
  }
  // from_chars leaves the value as it is when the number is out of range, so the 0 set here is
  // then the result.
  double value = 0.0;
  std::from_chars(number.data(), number.data() + number.size(), value);
  return value;
}

struct Position {
  double latitude;   // degrees, north positive
  double longitude;  // degrees, west positive
};

enum class DigitReading { kCharacterCode, kNumericValue };

// The readings differ only for characters other than digits: "A" counts as 17 by its code and as 0
// by its numeric value.
double DigitOf(char c, DigitReading reading) {
  if (reading == DigitReading::kCharacterCode) return static_cast<unsigned char>(c) - 48;
  return IsDigit(c) ? c - '0' : 0;
}

// The centre of the subsquare; a four-character locator stands for the
// centre of its square and a two-character one for the centre of its field.
std::optional<Position> PositionOfLocator(std::string_view loc, DigitReading reading) {
  loc = TrimBlanks(loc);
  if (loc.size() < 2) return std::nullopt;
  auto code = [&](size_t i) { return static_cast<double>(static_cast<unsigned char>(loc[i])); };
  // The letters count from "A" (65), and eastward steps are subtracted. For JO62, J gives 180 -
  // 180 = 0 and O gives 140 - 90 = 50; the digits make that -12 and 52, and the half square added
  // below gives 52.5 north, 13 east.
  double lon = 180 - 20 * (code(0) - 65);
  double lat = 10 * (code(1) - 65) - 90;
  // An odd last character is ignored: three characters count as two, and five as four.
  if (loc.size() < 4) return Position{lat + 5, lon - 10};
  lon -= 2 * DigitOf(loc[2], reading);
  lat += DigitOf(loc[3], reading);
  if (loc.size() < 6) return Position{lat + 0.5, lon - 1};
  // A subsquare is 1/12 degree wide and 1/24 high; the added constants are half of each, to reach
  // its centre.
  lon -= (code(4) - 65) / 12 + 1.0 / 24;
  lat += (code(5) - 65) / 24 + 1.0 / 48;
  return Position{lat, lon};
}

bool SamePoint(const Position& a, const Position& b) {
  constexpr double kEps = 1e-9;
  // The remainder compares longitudes around the circle, so 180 and -180 are equal, and so are
  // sums beyond 180 such as Antipodal makes.
  return std::fabs(a.latitude - b.latitude) < kEps && std::fabs(std::remainder(a.longitude - b.longitude, 360.0)) < kEps;
}

bool Antipodal(const Position& a, const Position& b) {
  return SamePoint(a, Position{-b.latitude, b.longitude + 180.0});
}

double CosCentralAngle(double phi1, double lambda1, double phi2, double lambda2) {
  double x = std::sin(phi2) * std::sin(phi1) + std::cos(phi2) * std::cos(phi1) * std::cos(lambda2 - lambda1);
  // Rounding can carry the sum just past 1 or -1, where acos would return NaN.
  return std::clamp(x, -1.0, 1.0);
}

}  // namespace

std::string LocatorOfPosition(std::string_view latitudeText, std::string_view longitudeText) {
  float y = 90.0f + static_cast<float>(BasicVal(latitudeText));
  float x = 180.0f - static_cast<float>(BasicVal(longitudeText));
  if (!(y >= 0.01f)) y = 0.0f;
  if (y > 179.99f) y = 179.99f;
  if (!(x >= 0.01f)) x = 0.0f;
  // The upper limits keep the field letters within A to R; an x of 360 would give "S".
  if (x > 359.99f) x = 359.99f;
  int f = static_cast<int>(std::floor(x / 20.0f));
  int g = static_cast<int>(std::floor(y / 10.0f));
  // Latitude 52.5 and longitude -13.4 give y = 142.5 and x = 193.4: fields 9 and 14 are "JO", the
  // remainders 13.4 / 2 and 2.5 give "62", and 1.4 * 12 and 0.5 * 24 give "QM".
  std::string loc(6, ' ');
  loc[0] = static_cast<char>(65 + f);
  loc[1] = static_cast<char>(65 + g);
  loc[2] = static_cast<char>('0' + static_cast<int>(std::floor((x - 20.0f * static_cast<float>(f)) / 2.0f)));
  loc[3] = static_cast<char>('0' + static_cast<int>(std::floor(y - 10.0f * static_cast<float>(g))));
  loc[4] = static_cast<char>(std::floor((x - 2.0f * std::floor(x / 2.0f)) * 12.0f + 65.0f));
  loc[5] = static_cast<char>(std::floor((y - std::floor(y)) * 24.0f + 65.0f));
  return loc;
}

void CalcOwnLocator(int currentCountry, std::string_view latitudeText, std::string_view longitudeText,
                    std::string& computedLocator, int& locatorComputed) {
  locatorComputed = 1;
  if (currentCountry == 0) {
    locatorComputed = 0;
    return;
  }
  computedLocator = LocatorOfPosition(latitudeText, longitudeText);
}

void CalcBeamHeading(std::string& fromLocator, std::string& toLocator, int& heading) {
  heading = kNoHeading;
  if (fromLocator.empty()) return;
  fromLocator = UpperCase(fromLocator);
  toLocator = UpperCase(toLocator);
  std::optional<Position> from = PositionOfLocator(fromLocator, DigitReading::kCharacterCode);
  std::optional<Position> to = PositionOfLocator(toLocator, DigitReading::kCharacterCode);
  // From a point to itself or to its antipode every bearing is as good as
  // any other: no heading rather than one made of rounding noise.
  if (!from || !to || SamePoint(*from, *to) || Antipodal(*from, *to)) return;

  constexpr double kDegrees = 180.0 / std::numbers::pi;
  double phi1 = from->latitude / kDegrees, lambda1 = from->longitude / kDegrees;
  double phi2 = to->latitude / kDegrees, lambda2 = to->longitude / kDegrees;
  double x = CosCentralAngle(phi1, lambda1, phi2, lambda2);
  // Points slightly further apart than the tolerance above can still have a cosine that rounds to
  // 1; the angle would be 0 and the divisor below would vanish.
  if (std::fabs(x) >= 1.0) return;
  double d = std::acos(x);
  double divisor = std::sin(d) * std::cos(phi1);
  if (divisor == 0.0 || !std::isfinite(divisor)) return;
  // The cosine rule solved for the angle at the starting point, between north and the target.
  double y = std::clamp((std::sin(phi2) - std::cos(d) * std::sin(phi1)) / divisor, -1.0, 1.0);
  double a = std::acos(y) * kDegrees;
  // acos covers only 0 to 180, the eastern side. With west positive, a negative sine means the
  // target lies to the west, so 60 becomes 300.
  if (std::sin(lambda1 - lambda2) < 0) a = 360.0 - a;
  if (!std::isfinite(a)) return;
  // A bearing of 359.7 becomes 360, not 0.
  heading = static_cast<int>(std::nearbyint(a));
}

void CalcVhfDistancePoints(int scoringCode, std::string& fromLocator, std::string& toLocator, int& km, int& points) {
  km = 0;
  points = 0;
  // From code 100 upwards equal locators are scored too: the distance comes out as 0 km and the
  // points are still the code.
  if (scoringCode < 100 && fromLocator == toLocator) return;
  if (TrimBlanks(toLocator).empty() || toLocator.front() == ' ') return;
  std::optional<Position> from = PositionOfLocator(UpperCase(fromLocator), DigitReading::kNumericValue);
  std::optional<Position> to = PositionOfLocator(UpperCase(toLocator), DigitReading::kNumericValue);
  if (!from || !to) return;

  // The circumference of 40032 km, with 4003.2 as a single-precision number
  // and pi to ten places, as the distance scoring has always used.
  constexpr double kPi = 3.1415926536;
  // This gives a radius of about 6371.3 km, so one degree of arc is 111.2 km and is reported as
  // 111.
  const double radius = 10.0 * static_cast<double>(4003.2f) / (2.0 * kPi);
  constexpr double kRadians = kPi / 180.0;
  double d = std::acos(CosCentralAngle(from->latitude * kRadians, from->longitude * kRadians,
                                       to->latitude * kRadians, to->longitude * kRadians));
  double distance = std::floor(radius * d + 0.5);
  if (!std::isfinite(distance)) return;
  km = static_cast<int>(distance);
  points = scoringCode;
}

}  // namespace refdata
