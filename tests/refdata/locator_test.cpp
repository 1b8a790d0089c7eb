/*
 * Checks the conversion of a position to a locator, and the beam heading and distance between two
 * locators. The results are compared with fixed whole numbers and with great-circle values worked
 * out separately. The distances rest on a sphere of 40032 km, about 111.2 km to a degree.
 * Longitudes given as text count west as positive, so "-4.50" lies east of Greenwich.
 */
#include "refdata/locator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using refdata::kNoHeading;

// Takes copies because CalcBeamHeading writes the upper-cased locators back into its arguments.
int Heading(std::string from, std::string to) {
  int heading = -1;
  refdata::CalcBeamHeading(from, to, heading);
  return heading;
}

// Passes scoring code 0 and expects it back; points starts at -1, so the function must really have
// written it.
int Km(std::string from, std::string to) {
  int km = -1, points = -1;
  refdata::CalcVhfDistancePoints(0, from, to, km, points);
  EXPECT_EQ(points, 0);
  return km;
}

// For 50.70 and -4.50, add 180 to the east longitude: 184.5 is field J (9 x 20), square 2 and half
// a degree, the seventh letter G. The latitude 140.7 gives O, 0 and Q. The extreme north and east
// stay in the last square, RR99XX, and an empty text counts as 0.
TEST(Locator, OfAPosition) {
  struct Case {
    std::string lat, lon, locator;
  } cases[] = {
      {"50.70", "-4.50", "JO20GQ"}, {"51.5", "0.1", "IO91WM"},  {"0", "0", "JJ00AA"},
      {"90", "-180", "RR99XX"},     {"-90", "180", "AA00AA"},   {"52.5", "-13.4", "JO62QM"},
      {"  21.12", "157.48", "BL11GC"}, {"-33.87", "-151.21", "QF56OD"}, {"", "", "JJ00AA"},
  };
  for (const Case& c : cases) EXPECT_EQ(refdata::LocatorOfPosition(c.lat, c.lon), c.locator) << c.lat << " " << c.lon;
}

// Country 0 leaves the old locator in place and sets the flag to 0, so the caller can tell that
// nothing was computed.
TEST(Locator, OwnLocatorNeedsACountry) {
  std::string locator = "OLD";
  int computed = -1;
  refdata::CalcOwnLocator(0, "50.70", "-4.50", locator, computed);
  EXPECT_EQ(computed, 0);
  EXPECT_EQ(locator, "OLD");
  refdata::CalcOwnLocator(4, "50.70", "-4.50", locator, computed);
  EXPECT_EQ(computed, 1);
  EXPECT_EQ(locator, "JO20GQ");
}

// Due north can come out as 0 or as 360, so users of the heading must accept both. JO20AA to
// JO20AB is 1/24 degree, 4.63 km, and is rounded to 5.
TEST(Locator, HeadingsAndDistancesOfKnownPairs) {
  struct Case {
    std::string from, to;
    int heading, km;
  } cases[] = {
      {"JO20AA", "JO20AB", 0, 5},      {"JO20MU", "IO91WM", 284, 368},   {"JO20MU", "FN31PR", 292, 5778},
      {"JO20MU", "PM95VQ", 35, 9425},  {"JO20MU", "KP20LE", 42, 1616},   {"AA00AA", "RR99XX", 360, 20011},
      {"JO20MU", "JO21MU", 0, 111},    {"JO20MU", "QF56OD", 68, 16699},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Heading(c.from, c.to), c.heading) << c.from << " " << c.to;
    EXPECT_EQ(Km(c.from, c.to), c.km) << c.from << " " << c.to;
  }
}

// Bearings (atan2 form) and haversine distances on a sphere of 40032 km,
// worked out apart from this code, from the standard Maidenhead decoding.
TEST(Locator, AgreesWithIndependentGreatCircleValues) {
  struct Case {
    std::string from, to;
    double bearing, km;
  } cases[] = {
      {"JO20MU", "FN42KI", 291.888, 5632.44}, {"JO20MU", "PM95VQ", 35.398, 9424.58},
      {"JO20MU", "QF56OD", 68.375, 16699.17}, {"JO20MU", "KP20LE", 42.436, 1616.42},
      {"IO91WM", "FN31PR", 288.575, 5414.97}, {"JO62QM", "LN64EA", 92.611, 2995.37},
      {"JO20MU", "GG87JC", 223.615, 9462.46}, {"FN31PR", "JO20MU", 51.562, 5778.26},
      {"QF56OD", "IO91WM", 319.213, 16992.52}, {"KP20LE", "JO20MU", 238.961, 1616.42},
      {"JO20MU", "BL11BH", 343.435, 11818.13}, {"JO20MU", "JO30MU", 89.224, 140.40},
      {"JO20", "FN42", 292.211, 5626.52},     {"DM04", "JO20MU", 31.934, 9061.39},
  };
  for (const Case& c : cases) {
    int heading = Heading(c.from, c.to);
    // Compares on the circle: 359 against 1 gives 358, and 360 - 358 is the true difference of 2.
    // The bearing is rounded first, so 291.888 becomes 292.
    int off = std::abs(heading - static_cast<int>(c.bearing + 0.5)) % 360;
    EXPECT_LE(std::min(off, 360 - off), 1) << c.from << " " << c.to << " heading " << heading;
    EXPECT_NEAR(Km(c.from, c.to), c.km, 1.0) << c.from << " " << c.to;
  }
}

// The heading is the same 284 as for the upper-case pair above, so the case of the input has no
// influence.
TEST(Locator, LowerCaseLocatorsAreUpperCasedForTheCaller) {
  std::string from = "jo20mu", to = "io91wm";
  int heading = -1;
  refdata::CalcBeamHeading(from, to, heading);
  EXPECT_EQ(heading, 284);
  EXPECT_EQ(from, "JO20MU");
  EXPECT_EQ(to, "IO91WM");
}

// Without a usable locator, or from a point to itself, there is no direction. The same holds for
// opposite points, where every direction leads to the target. Case is evened out before the
// comparison.
TEST(Locator, NoHeadingWithoutTwoDistinctPoints) {
  EXPECT_EQ(Heading("", "JO20MU"), kNoHeading);
  EXPECT_EQ(Heading("JO20MU", ""), kNoHeading);
  EXPECT_EQ(Heading("JO20MU", "   "), kNoHeading);
  EXPECT_EQ(Heading("JO20MU", "JO20MU"), kNoHeading);
  EXPECT_EQ(Heading("JO20MU", "jo20mu"), kNoHeading);
  // The centre of JJ00AA lies 1/48 degree north and 1/24 east of 0/0; the
  // centre of AI09AX is its antipode.
  EXPECT_EQ(Heading("JJ00AA", "AI09AX"), kNoHeading);
  // Half of 40032 km, the greatest distance possible: opposite points have no heading but do have
  // a distance.
  EXPECT_EQ(Km("JJ00AA", "AI09AX"), 20016);
  EXPECT_EQ(Km("JO20MU", "JO20MU"), 0);
  // An unusable locator gives distance 0, just as two equal ones do, so 0 km alone does not tell
  // the two apart.
  EXPECT_EQ(Km("JO20MU", ""), 0);
  EXPECT_EQ(Km("JO20MU", " O20MU"), 0);
}

TEST(Locator, ShortLocatorsStandForTheCentreOfTheirSquare) {
  // JO20 and JO21 have their centres one degree apart on 3 degrees east, the
  // fields JO and JN theirs ten degrees apart on 10 degrees east.
  EXPECT_EQ(Heading("JO20", "JO21"), 0);
  EXPECT_EQ(Km("JO20", "JO21"), 111);
  EXPECT_EQ(Heading("JO", "JN"), 180);
  // Ten degrees are 40032 / 36 = 1112 km.
  EXPECT_EQ(Km("JO", "JN"), 1112);
  EXPECT_EQ(Heading("JO21", "JO20"), 180);
  // A single letter is too short to stand for a field.
  EXPECT_EQ(Heading("J", "JO20MU"), kNoHeading);
}

// The code passed first comes back unchanged in points and does not depend on the 111 km.
TEST(Locator, DistanceCarriesTheScoringCode) {
  std::string from = "JO20MU", to = "JO21MU";
  int km = 0, points = 0;
  refdata::CalcVhfDistancePoints(7, from, to, km, points);
  EXPECT_EQ(km, 111);
  EXPECT_EQ(points, 7);
}

}  // namespace
