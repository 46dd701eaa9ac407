// The time-of-day table's text: its reader and the writer of the same keywords.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/log/LogFile.h"
#include "sim/core/environment/EnvironmentText.h"
#include "sim/core/environment/Tod.h"

namespace {

// Pairs a keyword with the member it fills. ReadKeyword and EncodeTodFile both walk the table, so
// one new row is read and written alike.
struct ColourKeyword {
  const char* name;
  Tcolor TODEntry::*field;
};
// Names must be in upper case, because the reader turns each word to upper case before comparing.
// The order of rows only decides the order of writing.
constexpr ColourKeyword kColours[] = {
    {"SKYCOLOR", &TODEntry::sky},           {"HAZESKYCOLOR", &TODEntry::hazeSky},
    {"GROUNDCOLOR", &TODEntry::ground},     {"HAZEGROUNDCOLOR", &TODEntry::hazeGround},
    {"TEXTURELIGHTING", &TODEntry::textureLighting}, {"RAINCOLOR", &TODEntry::rain},
    {"SNOWCOLOR", &TODEntry::snow},         {"LIGHTNINGCOLOR", &TODEntry::lightning},
    {"VISCOLOR", &TODEntry::visibility},    {"HORIZONCOLOR", &TODEntry::horizon},
};

struct ValueKeyword {
  const char* name;
  float TODEntry::*field;
};
constexpr ValueKeyword kValues[] = {
    {"AMBIENT", &TODEntry::ambient}, {"DIFFUSE", &TODEntry::diffuse}, {"MINVISIBILITY", &TODEntry::minVisibility}};

// When no number can be read the target keeps its value, so a short colour line leaves the
// remaining components as they were.
void ReadFloat(TextTokens& tokens, float* value) {
  double number = 0.0;
  if (tokens.Number(&number)) *value = static_cast<float>(number);
}

// An entry ends: rain and snow given as -1 take the haze ground colour, the visibility colour
// the haze sky colour.
void CloseEntry(TODEntry& entry) {
  // Only the red component is tested. This waits until the entry is complete because the haze
  // colour may stand after the rain colour in the text.
  if (entry.rain.r == -1.0f) entry.rain = entry.hazeGround;
  if (entry.snow.r == -1.0f) entry.snow = entry.hazeGround;
  if (entry.visibility.r == -1.0f) entry.visibility = entry.hazeSky;
}

// Milliseconds since midnight: "06:30:00" gives 23400000. Parts left out count as zero, so "12" is
// noon, and text that ends after TIME gives 0.
uint32_t ReadTime(TextTokens& tokens) {
  std::string word;
  if (!tokens.Next(&word)) return 0;
  int hours = 0, minutes = 0, seconds = 0;
  std::sscanf(word.c_str(), "%d:%d:%d", &hours, &minutes, &seconds);
  const long long ms = hours * 3600000LL + minutes * 60000LL + seconds * 1000LL;
  // A time of day lies within the day.
  return static_cast<uint32_t>(std::clamp<long long>(ms, 0, 86399999));
}

// False means the keyword is in neither table and no further token was taken, so the caller can go
// on with the next word.
bool ReadKeyword(TextTokens& tokens, const std::string& key, TODEntry& entry) {
  for (const ColourKeyword& colour : kColours) {
    if (key != colour.name) continue;
    Tcolor& c = entry.*colour.field;
    ReadFloat(tokens, &c.r);
    ReadFloat(tokens, &c.g);
    ReadFloat(tokens, &c.b);
    return true;
  }
  for (const ValueKeyword& value : kValues) {
    if (key != value.name) continue;
    ReadFloat(tokens, &(entry.*value.field));
    return true;
  }
  // STAR is a bare word: it takes no number and sets full intensity.
  if (key == "STAR") {
    entry.starIntensity = 1.0f;
    return true;
  }
  return false;
}

// A tilt of the sun's or the moon's path: a finite number of degrees within a right angle either
// way. Anything else is refused with the file and line, and the tilt keeps its value.
void ReadTilt(TextTokens& tokens, const std::string& key, const std::string& file, int* tilt) {
  constexpr double kLargestTilt = 90.0;
  // Taken before the number is asked for, so both messages give the position at the keyword.
  const size_t line = tokens.Line();
  double degrees = 0.0;
  if (!tokens.Number(&degrees)) {
    LogDataFileProblem(LogCat::weather, true, "%s line %zu: %s has no number of degrees: the tilt stays %d",
                       file.c_str(), line, key.c_str(), *tilt);
    return;
  }
  // Written as a negated comparison so that NaN, for which every comparison is false, is refused
  // too.
  if (!(std::fabs(degrees) <= kLargestTilt)) {
    LogDataFileProblem(LogCat::weather, true,
                       "%s line %zu: %s %g lies beyond %g degrees either way: the tilt stays %d", file.c_str(),
                       line, key.c_str(), degrees, kLargestTilt, *tilt);
    return;
  }
  *tilt = DegreesToAngle(static_cast<float>(degrees));
}

}  // namespace

// Alpha is always 255, with blue, green and red below it down to the lowest byte. Components are
// clamped and then truncated: red 1, green 0.5, blue 0 gives 0xFF007FFF.
uint32_t PackColor(const Tcolor& colour) {
  const auto byte = [](float value) { return static_cast<uint32_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f); };
  return 0xFF000000u | byte(colour.b) << 16 | byte(colour.g) << 8 | byte(colour.r);
}

// A full turn is 16384 units, the same scale that RotateMoonMask masks with 0x3FFF.
int DegreesToAngle(float degrees) { return static_cast<int>(std::rint(degrees * 45.511112f + 0.5f)); }

std::vector<TODEntry> ReadTodFile(const std::string& text, int* sunTilt, int* moonTilt, bool* ended,
                                  const std::string& file) {
  std::vector<TODEntry> entries;
  TextTokens tokens(text);
  std::string word;
  if (ended != nullptr) *ended = false;
  while (tokens.Next(&word)) {
    const std::string key = UpperCase(word);
    if (key == "ZZZZ") {
      // Stays false when the text runs out first, which lets the caller tell a cut-off table from
      // a whole one.
      if (ended != nullptr) *ended = true;
      break;
    }
    if (key == "TIME") {
      // An entry is closed when the next one starts, and the last one after the loop, so each is
      // closed once.
      if (!entries.empty()) CloseEntry(entries.back());
      entries.emplace_back();
      entries.back().time = ReadTime(tokens);
      continue;
    }
    if (key == "SUNTILT" || key == "MOONTILT") {
      ReadTilt(tokens, key, file, key == "SUNTILT" ? sunTilt : moonTilt);
      continue;
    }
    // Values before the first TIME belong to no entry.
    if (!entries.empty() && ReadKeyword(tokens, key, entries.back())) continue;
    // Numbers after an unknown keyword are not skipped: they come round as words of their own and
    // are reported one by one.
    LogPrint(LogCat::weather, LogLevel::warn, "Ignoring TOD item %s\n", word.c_str());
  }
  if (!entries.empty()) CloseEntry(entries.back());
  return entries;
}

// Writes colours and values to three decimals and times to whole seconds. The tilts are not part
// of an entry and are not written.
std::string EncodeTodFile(const std::vector<TODEntry>& entries) {
  std::string text;
  char line[160];
  for (const TODEntry& entry : entries) {
    const uint32_t seconds = entry.time / 1000;
    // For example 45296 seconds gives 12:34:56.
    std::snprintf(line, sizeof line, "TIME %02u:%02u:%02u\n", seconds / 3600, seconds / 60 % 60, seconds % 60);
    text += line;
    for (const ColourKeyword& colour : kColours) {
      const Tcolor& c = entry.*colour.field;
      std::snprintf(line, sizeof line, "  %-16s %.3f %.3f %.3f\n", colour.name, c.r, c.g, c.b);
      text += line;
    }
    for (const ValueKeyword& value : kValues) {
      std::snprintf(line, sizeof line, "  %-16s %.3f\n", value.name, entry.*value.field);
      text += line;
    }
    if (entry.starIntensity > 0.0f) text += "  STAR\n";
  }
  return text + "ZZZZ\n";
}
