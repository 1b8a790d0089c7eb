// Maidenhead locators: the locator of a country's position, and from one
// locator to another the initial great-circle bearing and the distance.
// Positions in the country file are degrees, latitude north positive and
// longitude WEST positive.
#pragma once

#include <string>
#include <string_view>

namespace refdata {

// The heading when there is none to give (no locator, equal or antipodal
// locators, a calculation that failed).
inline constexpr int kNoHeading = 999;

// The six-character locator of a position given as the country file's
// latitude and longitude texts.
std::string LocatorOfPosition(std::string_view latitudeText, std::string_view longitudeText);

// With no country (0) only `locatorComputed` changes, to 0; otherwise it is 1
// and `computedLocator` takes the locator of the country's position.
void CalcOwnLocator(int currentCountry, std::string_view latitudeText, std::string_view longitudeText,
                    std::string& computedLocator, int& locatorComputed);

// Both locators are upper-cased in place. The heading is in whole degrees,
// 0..360, or kNoHeading.
void CalcBeamHeading(std::string& fromLocator, std::string& toLocator, int& heading);

// The great-circle distance in whole kilometres (0 when it cannot be given);
// `points` is the scoring code, 0 from the logger.
void CalcVhfDistancePoints(int scoringCode, std::string& fromLocator, std::string& toLocator, int& km, int& points);

}  // namespace refdata
