/*
 * Loads a star catalogue from text and turns it, at each update, into the list of stars standing
 * above the fade altitude. LoadStarData fills the catalogue brightest first and sizes the visible
 * array to match; UpdateStars then rewrites that array for the sky clock's present time. The fade
 * band and the places of the sun and moon are module state that UpdateStars reads, so set them
 * before it. EncodeStarFile writes the text format the loader reads.
 */
#include "sim/core/environment/StarCatalog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <numbers>
#include <utility>

#include "app/log/LogFile.h"
#include "sim/core/environment/EnvironmentText.h"
#include "sim/core/environment/SkyClock.h"

namespace {

StarCatalog gCatalog;

struct Fade {
  double start = 0.0, end = 0.0, inverseWidth = 1.0;
} gFade;

// Until they are set, both bodies stand at altitude -1 radian, far below the default fade start of
// 0, so they hide no star.
struct CelestialPlaces {
  double sunAzimuth = 0.0, sunAltitude = -1.0, moonAzimuth = 0.0, moonAltitude = -1.0;
} gPlaces;

// Stars below this intensity are not drawn.
constexpr int32_t kIntensityCutOff = 0;

struct Header {
  long constellations = 0, stars = 0;
  double minMagnitude = 0.0, maxMagnitude = 0.0, minIntensity = 0.5, maxIntensity = 1.0;
};

// Reads keyword and value pairs up to ZZZZ or the end of the text. An unknown word is passed over,
// and a value that does not parse leaves the field's default and is then itself read as a keyword.
Header ReadHeader(TextTokens& tokens, float limit) {
  Header header;
  std::string word;
  tokens.Next(&word);  // the file's first word names it
  while (tokens.Next(&word)) {
    const std::string key = UpperCase(word);
    if (key == "ZZZZ") break;
    if (key == "TOTALCONSTELLATION") {
      tokens.Integer(&header.constellations);
    } else if (key == "TOTALSTAR") {
      tokens.Integer(&header.stars);
    } else if (key == "MINMAG") {
      tokens.Number(&header.minMagnitude);
    } else if (key == "MAXMAG") {
      tokens.Number(&header.maxMagnitude);
      // LoadStarData drops stars at or beyond the limit, so the intensity scale must end there
      // too.
      header.maxMagnitude = std::min<double>(header.maxMagnitude, limit);
    } else if (key == "MININTENSITY") {
      tokens.Number(&header.minIntensity);
    } else if (key == "MAXINTENSITY") {
      tokens.Number(&header.maxIntensity);
    }
  }
  return header;
}

int32_t IntensityOf(double magnitude, const Header& header) {
  // The floor keeps the division valid when the limit pulls the maximum down to the minimum or
  // below it.
  const double span = std::max(header.maxMagnitude - header.minMagnitude, 0.01);
  const double m = std::clamp((magnitude - header.minMagnitude) * (header.maxIntensity - header.minIntensity) / span,
                              0.0, 1.0);
  // Smaller magnitudes are brighter, hence 1 - m. With magnitudes 0 to 5 and intensities 0.5 to 1,
  // magnitude 2 gives m = 0.2 and intensity 204.
  return static_cast<int32_t>(std::rint((1.0 - m) * 255.0));
}

// One star's line; false when the file ended.
bool ReadStar(TextTokens& tokens, double* magnitude, double* hours, double* degrees) {
  std::string word;
  // The keywords between the numbers are consumed without being compared; only their position
  // counts.
  if (!tokens.Next(&word) || !tokens.Number(magnitude) || !tokens.Next(&word) || !tokens.Number(hours) ||
      !tokens.Number(degrees) || !tokens.Next(&word)) {
    return false;
  }
  // The name may hold several words, so the rest of the line is dropped whole.
  tokens.RestOfLine();
  return true;
}

// The brightest first, by selection.
void SortBrightestFirst(std::vector<StarRecord>& stars) {
  // Stars before i are already in their final place. The visible list is filled in this order, so
  // it too runs from bright to faint, judged before fading.
  for (size_t i = 0; i < stars.size(); ++i) {
    size_t brightest = i;
    for (size_t j = i + 1; j < stars.size(); ++j) {
      if (stars[j].intensity > stars[brightest].intensity) brightest = j;
    }
    if (brightest != i) std::swap(stars[i], stars[brightest]);
  }
}

}  // namespace

const StarCatalog& Stars() { return gCatalog; }

void FreeStarData() { gCatalog = StarCatalog{}; }

// Returns 0 on success, 1 when the file cannot be read or is empty, and 2 when memory runs out.
// The old catalogue is freed first, so a failed load leaves no stars.
int LoadStarData(const std::string& file, float magnitudeLimit) {
  FreeStarData();
  std::string text;
  if (!ReadEnvironmentFile(file, &text)) return 1;
  if (text.empty()) {
    LogDataFileProblem(LogCat::weather, true, "%s: the file is empty: the sky has no stars", file.c_str());
    return 1;
  }
  TextTokens tokens(text);
  const Header header = ReadHeader(tokens, magnitudeLimit);
  std::vector<StarRecord> kept;
  try {
    bool more = true;
    for (long c = 0; more && c < header.constellations; ++c) {
      std::string word;
      long count = 0;
      more = tokens.Next(&word);
      // The constellation's name is skipped as a line, since it may contain blanks; the next line
      // holds a keyword and the star count.
      tokens.RestOfLine();
      more = more && tokens.Next(&word) && tokens.Integer(&count);
      for (long s = 0; more && s < count; ++s) {
        double magnitude = 0.0, hours = 0.0, degrees = 0.0;
        more = ReadStar(tokens, &magnitude, &hours, &degrees);
        // A star that is too faint or beyond the header's total is still read in full, which keeps
        // the tokens in step for the next one.
        if (!more || magnitude >= magnitudeLimit || static_cast<long>(kept.size()) >= header.stars) continue;
        kept.push_back({static_cast<float>(hours * std::numbers::pi / 12.0),
                        static_cast<float>(degrees * std::numbers::pi / 180.0), IntensityOf(magnitude, header)});
      }
    }
    if (!more) {
      LogDataFileProblem(LogCat::weather, true,
                         "%s: the file ends before its %ld constellations do: the file is cut short; the sky keeps the "
                         "%zu stars read", file.c_str(), header.constellations, kept.size());
    }
    SortBrightestFirst(kept);
    // One slot for each star kept, so UpdateStars can write without growing the array even when
    // all are visible.
    gCatalog.visible.resize(kept.size());
  } catch (const std::bad_alloc&) {
    FreeStarData();
    return 2;
  }
  gCatalog.starCount = static_cast<int32_t>(kept.size());
  gCatalog.stars = std::move(kept);
  return 0;
}

void SetStarFade(double start, double width) {
  gFade.start = start;
  gFade.end = start + width;
  // A width of 0 would divide by zero; the factor 1 keeps the value finite.
  gFade.inverseWidth = width != 0.0 ? 1.0 / width : 1.0;
}

void SetSunAndMoonHorizontal(double sunAzimuth, double sunAltitude, double moonAzimuth, double moonAltitude) {
  gPlaces = {sunAzimuth, sunAltitude, moonAzimuth, moonAltitude};
}

// Fills the place of one star and clears its flags, but leaves the intensity to the caller. Below
// the fade start it returns false and does not touch the output.
bool StarToHorizontal(double rightAscension, double declination, VisibleStar* out) {
  RefreshSkyClock();
  double azimuth = 0.0, altitude = 0.0;
  EquatorialToHorizontal(rightAscension, declination, &azimuth, &altitude);
  if (altitude < gFade.start) return false;
  const double cosAlt = std::cos(altitude);
  out->azimuth = static_cast<float>(azimuth);
  out->altitude = static_cast<float>(altitude);
  // Slots are reused from update to update, so a hidden mark left from an earlier one has to go.
  out->flags = 0;
  out->x = static_cast<float>(cosAlt * std::cos(azimuth));
  out->y = static_cast<float>(cosAlt * std::sin(azimuth));
  out->z = static_cast<float>(-std::sin(altitude));
  return true;
}

void UpdateStars() {
  gCatalog.visibleCount = 0;
  for (const StarRecord& star : gCatalog.stars) {
    if (star.intensity < kIntensityCutOff) continue;
    // The slot is only borrowed until the count is raised at the end of the loop; a star that is
    // rejected leaves it to the next.
    VisibleStar& slot = gCatalog.visible[static_cast<size_t>(gCatalog.visibleCount)];
    if (!StarToHorizontal(star.rightAscension, star.declination, &slot)) continue;
    const bool nearSun = IsNearAngle(slot.azimuth, gPlaces.sunAzimuth) && IsNearAngle(slot.altitude, gPlaces.sunAltitude);
    const bool nearMoon =
        IsNearAngle(slot.azimuth, gPlaces.moonAzimuth) && IsNearAngle(slot.altitude, gPlaces.moonAltitude);
    // A hidden star keeps its slot and is counted; whoever reads the list has to check the flag.
    if (nearSun || nearMoon) slot.flags |= VisibleStar::kHidden;
    // Brightness rises linearly across the fade band: with start 0 and width 0.1, a star of
    // intensity 200 at altitude 0.05 gets 200 * 0.05 * 10 = 100.
    slot.intensity = slot.altitude < gFade.end
                         ? static_cast<int32_t>(std::rint(star.intensity * (slot.altitude - gFade.start) * gFade.inverseWidth))
                         : star.intensity;
    ++gCatalog.visibleCount;
  }
}

std::string EncodeStarFile(const StarFile& file) {
  size_t total = 0;
  // The total is needed before any star is written, because the loader takes it from the header
  // and keeps no more stars than it says.
  for (const StarFileConstellation& constellation : file.constellations) total += constellation.stars.size();
  char line[256];
  std::string text = "STARDATA\n";
  std::snprintf(line, sizeof line,
                "TOTALCONSTELLATION %zu\nTOTALSTAR %zu\nMINMAG %.2f\nMAXMAG %.2f\nMININTENSITY %.2f\nMAXINTENSITY %.2f\n"
                "ZZZZ\n",
                file.constellations.size(), total, file.minMagnitude, file.maxMagnitude, file.minIntensity,
                file.maxIntensity);
  text += line;
  for (const StarFileConstellation& constellation : file.constellations) {
    text += "CONSTELLATION " + constellation.name + "\nSTARS " + std::to_string(constellation.stars.size()) + "\n";
    for (const StarFileStar& star : constellation.stars) {
      // The field order must match ReadStar: magnitude, right ascension in hours, declination in
      // degrees, then the name up to the line's end.
      std::snprintf(line, sizeof line, "MAG %.2f RADEC %.6f %.6f NAME %s\n", star.magnitude, star.rightAscensionHours,
                    star.declinationDegrees, star.name.c_str());
      text += line;
    }
  }
  return text;
}
