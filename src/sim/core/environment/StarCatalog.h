#pragma once
// The star catalogue: the stars of star.dat, brightest first, and the list of those the observer
// sees now, which the renderer draws. The time of day loads it with the theater's weather folder
// and refreshes the visible list after each update (UpdateStars, on the display thread).
//
// star.dat (text, whitespace-separated tokens, keywords in any case): a first word, header
// keywords up to ZZZZ, then the constellations, each a line with a word and its name, a line with
// a word and its star count, then one line per star: a word, the magnitude, a word, the right
// ascension (hours) and declination (degrees, J2000), a word and the star's name. For example:
//
//   STARDATA
//   TOTALCONSTELLATION 1
//   TOTALSTAR 2
//   MINMAG -1.5
//   MAXMAG 6
//   MININTENSITY 0.5
//   MAXINTENSITY 1
//   ZZZZ
//   CONSTELLATION Orion
//   STARS 2
//   MAG 0.18 RADEC 5.242298 -8.201638 NAME Rigel
//   MAG 0.45 RADEC 5.919529 7.407064 NAME Betelgeuse
//
// Header keywords: TOTALCONSTELLATION and TOTALSTAR (integers, 0 by default), MINMAG and MAXMAG
// (0; a MAXMAG above the loader's magnitude limit is held to it), MININTENSITY (0.5) and
// MAXINTENSITY (1.0); other words are skipped. A star fainter than the limit is left out, and so
// are stars beyond TOTALSTAR; a file that ends early ends the reading. The brightest magnitude
// gets intensity 255, MAXMAG 255 x (1 - (MAXINTENSITY - MININTENSITY)).
//
// Cost: UpdateStars turns every star once (a few trigonometric calls each).
#include <cstdint>
#include <string>
#include <vector>

struct StarRecord {
  float rightAscension = 0.0f;  // radians
  float declination = 0.0f;     // radians
  int32_t intensity = 0;        // 0..255
};

struct VisibleStar {
  static constexpr int32_t kHidden = 0x1;  // next to the sun or the moon
  float x = 0.0f, y = 0.0f, z = 0.0f;      // unit vector: x north, y east, z down
  int32_t intensity = 0;
  float azimuth = 0.0f, altitude = 0.0f;   // radians
  int32_t flags = 0;
};

struct StarCatalog {
  int32_t starCount = 0;
  int32_t visibleCount = 0;
  std::vector<StarRecord> stars;     // brightest first
  std::vector<VisibleStar> visible;  // as many as stars; the first visibleCount are current
};

// The one catalogue.
const StarCatalog& Stars();

// 0 loaded, 1 the file cannot be opened, 2 out of memory. The previous catalogue goes first; a
// failed load leaves it empty.
int LoadStarData(const std::string& file, float magnitudeLimit);
void FreeStarData();

// The fade band: stars rise into view at `start` altitude (radians) and reach full intensity
// `width` above it.
void SetStarFade(double start, double width);
// Where the sun and the moon stand (radians), as the time of day last computed them: a star next
// to either is hidden.
void SetSunAndMoonHorizontal(double sunAzimuth, double sunAltitude, double moonAzimuth, double moonAltitude);

// A star's place for the observer now: false when it is below the fade band's start; else the
// record takes its azimuth, altitude and direction with no flags.
bool StarToHorizontal(double rightAscension, double declination, VisibleStar* out);
// The visible list from the catalogue at the sky clock's time.
void UpdateStars();

// star.dat's text for mkdata and tests: the header and the constellations, in the reader's
// layout.
struct StarFileStar {
  double magnitude = 0.0;
  double rightAscensionHours = 0.0;
  double declinationDegrees = 0.0;
  std::string name;
};
struct StarFileConstellation {
  std::string name;
  std::vector<StarFileStar> stars;
};
struct StarFile {
  double minMagnitude = -1.5, maxMagnitude = 6.0;
  double minIntensity = 0.5, maxIntensity = 1.0;
  std::vector<StarFileConstellation> constellations;
};
std::string EncodeStarFile(const StarFile& file);
