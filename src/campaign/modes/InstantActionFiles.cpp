// Instant action's state, its object tables, and the two files: the defaults and the waves.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "app/log/LogFile.h"
#include "app/log/MonoPrint.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/core/CampaignScreens.h"
#include "campaign/modes/InstantAction.h"
#include "platform/files/FileSystem.h"
#include "resmgr/CampFile.h"
#include "vortlib/classtable/ClassTable.h"

// Keeps the one shared instant-action state and fills it from text files. LoadIADefaults copies in
// the built-in class keys and loadout for the mode, then lets that mode's defaults file replace
// them. LoadIAWave opens the file named by mode and wave number and passes it line by line to a
// WaveReader, which builds one object at a time and gives it to CreateIAObject when the next one
// begins or the file ends. The tables turn a wave file's words into type ids. Set the mode before
// either load and the level before a wave, since file names and skill come from them.
const IAObjectRow ia_air_objects[] = {
    {"an2", 1, 1, 3},       {"an24", 2, 1, 14},    {"c130", 3, 1, 7},     {"il76", 4, 1, 11},   {"y8", 5, 1, 13},
    {"a10", 6, 3, 1},       {"f4g", 7, 3, 5},      {"fb111", 8, 3, 6},    {"il28", 9, 3, 8},    {"mig27", 10, 3, 9},
    {"su25", 11, 3, 12},    {"ah64", 12, 4, 2},    {"ah64d", 13, 4, 3},   {"ka50", 14, 4, 5},   {"mi24", 15, 4, 6},
    {"a50", 16, 5, 1},      {"e3", 17, 5, 3},      {"b52g", 18, 6, 3},    {"tu16", 19, 6, 4},   {"ef111", 20, 7, 2},
    {"f14a", 21, 8, 2},     {"f15c", 22, 8, 3},    {"f4e", 23, 8, 5},     {"f5e", 24, 8, 6},    {"mig19", 25, 8, 10},
    {"mig21", 26, 8, 11},   {"mig23", 27, 8, 12},  {"mig25", 28, 8, 13},  {"mig29", 29, 8, 14}, {"su27", 30, 8, 1},
    {"f117", 31, 9, 1},     {"f15e", 32, 9, 2},    {"f16c", 33, 9, 3},    {"f18a", 34, 9, 7},   {"f18d", 35, 9, 6},
    {"md500", 36, 12, 1},   {"oh58d", 37, 12, 2},  {"il78", 38, 13, 1},   {"kc10", 39, 13, 2},  {"kc135", 40, 13, 4},
    {"tu16n", 41, 13, 5},   {"ch47", 42, 14, 2},   {"uh1n", 43, 14, 5},   {"uh60l", 44, 14, 6}, {nullptr, 0, 0, 0},
};

// The wave reader looks here only for lines that start with a word; a word after a number is
// looked up in the air table instead. The row with a null keyword ends each search and has to stay
// last.
const IAObjectRow ia_grnd_objects[] = {
    {"chinese_t80", 46, 3, 2},    {"chinese_t85", 47, 3, 3},    {"chinese_t90", 48, 3, 4},
    {"chinese_sa6", 49, 1, 2},    {"chinese_zu23", 50, 1, 3},   {"chinese_hq", 51, 6, 2},
    {"chinese_inf", 52, 7, 2},    {"chinese_mech", 53, 9, 2},   {"chinese_sp", 54, 11, 2},
    {"chinese_art", 55, 14, 2},   {"dprk_aaa", 56, 1, 1},       {"dprk_sa2", 57, 1, 4},
    {"dprk_sa3", 58, 1, 5},       {"dprk_sa5", 59, 1, 6},       {"dprk_airmobile", 60, 2, 3},
    {"dprk_t55", 61, 3, 1},       {"dprk_t62", 62, 3, 5},       {"dprk_hq", 63, 6, 3},
    {"dprk_inf", 64, 7, 3},       {"dprk_bmp1", 65, 9, 3},      {"dprk_bmp2", 66, 9, 6},
    {"dprk_bm21", 67, 10, 1},     {"dprk_sp122", 68, 11, 3},    {"dprk_sp152", 69, 11, 1},
    {"dprk_frog", 70, 12, 4},     {"dprk_scud", 71, 12, 1},     {"dprk_tow_art", 72, 14, 1},
    {"rok_aaa", 73, 1, 14},       {"rok_hawk", 74, 1, 8},       {"rok_nike", 75, 1, 9},
    {"rok_m48", 76, 3, 6},        {"rok_hq", 77, 6, 4},         {"rok_inf", 78, 7, 4},
    {"rok_marine", 79, 8, 3},     {"rok_m113", 80, 9, 4},       {"rok_sp", 81, 11, 4},
    {"rok_m198", 82, 14, 4},      {"soviet_sa15", 83, 1, 10},   {"soviet_sa6", 84, 1, 11},
    {"soviet_sa8", 85, 1, 12},    {"soviet_air", 86, 2, 1},     {"soviet_t72", 87, 3, 7},
    {"soviet_t80", 88, 3, 8},     {"soviet_eng", 90, 5, 2},     {"soviet_hq", 91, 6, 5},
    {"soviet_inf", 92, 7, 5},     {"soviet_marine", 93, 8, 2},  {"soviet_mech", 94, 9, 5},
    {"soviet_scud", 95, 12, 3},   {"soviet_frog7", 96, 12, 2},  {"soviet_sp", 97, 11, 5},
    {"soviet_sup", 98, 13, 2},    {"soveit_bm21", 99, 10, 2},   {"soviet_bm24", 100, 10, 3},
    {"soviet_bm9a52", 101, 10, 4}, {"soviet_art", 102, 14, 3},  {"us_patriot", 103, 1, 7},
    {"us_hawk", 104, 1, 13},      {"us_air", 105, 2, 2},        {"us_m1", 106, 3, 10},
    {"us_m60", 107, 3, 11},       {"us_cav", 108, 4, 1},        {"us_eng", 109, 5, 1},
    {"us_hq", 110, 6, 1},         {"us_inf", 111, 7, 1},        {"us_lav25", 112, 8, 1},
    {"us_m2", 113, 9, 1},         {"us_mlrs", 114, 10, 5},      {"us_m109", 115, 11, 6},
    {"us_sup", 116, 13, 1},       {nullptr, 0, 0, 0},
};

// The eight keys stand in the order of the eight numbers on a defaults file's flight line, and
// stay in force when no such line is accepted.
const uint8_t kBuiltInIAClassKeys[8] = {2, 6, 1, 9, 3, 0, 0, 0};

namespace {

// The index is the hardpoint and each pair is weapon id, then count: entry 3, {71, 19}, equals the
// defaults line "weapon 3 71 19".
constexpr IAWeapon kGroundModeWeapons[InstantActionState::kHardpoints] = {
    {60, 51}, {12, 1}, {20, 1}, {71, 19}, {81, 3}, {70, 1}, {5, 3}, {65, 1}, {64, 1}, {23, 1}};
// A {0, 0} pair leaves its hardpoint without a weapon, as the line "weapon 3 0 0" would.
constexpr IAWeapon kAirModeWeapons[InstantActionState::kHardpoints] = {
    {60, 51}, {56, 1}, {12, 1}, {0, 0}, {0, 0}, {70, 1}, {0, 0}, {0, 0}, {12, 1}, {56, 1}};

InstantActionState gState;
std::string gFolder;
// The defaults file's buffers: the keys cleared for each read, the weapons kept from the last.
uint8_t gFileKeys[8] = {};
// A hardpoint that the file being read does not name therefore carries what an earlier read put
// there, until ForgetIADefaultsRead clears it.
IAWeapon gFileWeapons[InstantActionState::kHardpoints] = {};

// The loop stops at the end of the shorter word, so the last comparison is true only when both
// ended together: "ace" against "aces" compares the terminator with 's' and fails.
bool EqualNoCase(const char* a, const char* b) {
  for (; *a != '\0' && *b != '\0'; ++a, ++b) {
    if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b))) return false;
  }
  return *a == *b;
}

bool EndsWord(char c) { return c == '\0' || c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The word at text, cut at the first blank, tab, CR or line feed.
std::string WordAt(const char* text) {
  const char* end = text;
  while (!EndsWord(*end)) ++end;
  return std::string(text, end);
}

std::string FilePath(const std::string& name) { return IAFolder() + "\\" + name; }

// The line's word, then as many whole decimal numbers; false when the line holds fewer. A number
// beyond a long long's range reads as the range's end, so that the range checks refuse it rather
// than take its low bits.
bool WordAndNumbers(const char* line, const char* word, long long* numbers, int count) {
  const size_t length = std::strlen(word);
  // Case counts here, unlike in the wave files: "Flight" is not taken for "flight".
  if (std::strncmp(line, word, length) != 0) return false;
  const char* at = line + length;
  for (int n = 0; n < count; ++n) {
    char* end = nullptr;
    numbers[n] = std::strtoll(at, &end, 10);
    // strtoll leaves end where it began when it finds no number. The numbers read before that are
    // already stored, so the array is complete only when the result is true.
    if (end == at) return false;
    at = end;
  }
  return true;
}

// The wave reader's state while it reads one file.
class WaveReader {
 public:
  void Line(const char* line) {
    while (*line == ' ' || *line == '\t') ++line;
    if (*line == '#' || EndsWord(*line)) return;
    // Only a digit marks a number line. One that starts with a minus sign goes to Word as a word.
    if (std::isdigit(static_cast<unsigned char>(*line))) {
      Number(line);
    } else {
      Word(WordAt(line));
    }
  }
  void Finish() {
    if (pending_) CreateIAObject(object_);
    pending_ = false;
  }

 private:
  // Starts the next object, first creating the one before it, because the lines that describe an
  // object follow its own line. Skill and weapons get their defaults here and later lines may
  // change them; side, distance and route start afresh.
  void Begin(const IAObjectRow& row, bool aircraft) {
    if (pending_) CreateIAObject(object_);
    // Read before the reset below wipes it. A killthis mark thus passes from one aircraft entry to
    // the next, and may even stand before the first; a ground entry does not take it over and so
    // ends the run.
    const uint32_t killThis = object_.flags & IAFlag::killThis;
    object_ = IAObject{};
    object_.typeId = row.typeId;
    object_.SetCount(lastNumber_);
    object_.SetSkill(IAState().skillLevel);
    object_.flags |= IAFlag::weapons;
    if (aircraft) object_.flags |= killThis;
    pending_ = true;
  }
  // Gives up the object in progress after an unknown word. Lines that follow still write to
  // object_, but nothing is created from them until a known object calls Begin.
  void Drop() { pending_ = false; }
  bool HasRoute() const { return object_.RoutePoints() > 0; }
  int Current() const { return object_.RoutePoints() - 1; }

  // Reads a number and the word after the first space, which is a unit or an aircraft: "4 mig21"
  // begins an object with a count of 4. A number alone yields an empty word, which matches nothing
  // and drops the object.
  void Number(const char* line) {
    const int n = std::atoi(line);
    lastNumber_ = n;
    const char* blank = std::strchr(line, ' ');
    const std::string word = blank != nullptr ? WordAt(blank + 1) : std::string();
    const float value = static_cast<float>(n);
    if (EqualNoCase(word.c_str(), "minutes")) {
      // The limit is a moment on the campaign clock in milliseconds, not a duration: "5 minutes"
      // read at 1000000 gives 1300000.
      IAState().timeLimit = static_cast<CampaignTime>(n) * 60000u + CurrentCampaign().CurrentTime.load();
    } else if (EqualNoCase(word.c_str(), "km")) {
      (HasRoute() ? object_.routeDistance[Current()] : object_.distance) = value;
    } else if (EqualNoCase(word.c_str(), "deg")) {
      object_.bearing = value;
    } else if (EqualNoCase(word.c_str(), "feet")) {
      (HasRoute() ? object_.routeAltitude[Current()] : object_.altitude) = value;
    } else if (EqualNoCase(word.c_str(), "kts")) {
      if (HasRoute()) object_.routeSpeed[Current()] = value;
    } else if (EqualNoCase(word.c_str(), "vector")) {
      // Each vector line adds a route point, and later km, feet and kts lines fill in the newest
      // one. So "30 km", "90 vector", "10 km" sets the object's distance to 30, then the first
      // point's bearing to 90 and its distance to 10. Once the route is full, a further vector is
      // ignored.
      const int points = object_.RoutePoints();
      if (points < IAObject::kRoutePoints) {
        object_.routeBearing[points] = value;
        object_.SetRoutePoints(points + 1);
      }
    } else if (const IAObjectRow* row = FindIAObject(ia_air_objects, word.c_str()); row != nullptr) {
      Begin(*row, true);
    } else {
      MonoPrint("Unknown %d:%s\n", n, word.c_str());
      Drop();
    }
  }

  void Word(const std::string& word) {
    const char* w = word.c_str();
    if (EqualNoCase(w, "allied")) {
      object_.SetSide(1);
    } else if (EqualNoCase(w, "enemy")) {
      object_.SetSide(2);
    } else if (EqualNoCase(w, "neutral")) {
      object_.SetSide(0);
    } else if (EqualNoCase(w, "killthis")) {
      object_.flags |= IAFlag::killThis;
    } else if (EqualNoCase(w, "guns")) {
      object_.flags |= IAFlag::guns;
    } else if (EqualNoCase(w, "radar")) {
      object_.flags |= IAFlag::radar;
    } else if (EqualNoCase(w, "heat")) {
      object_.flags |= IAFlag::heat;
    } else if (EqualNoCase(w, "noweapons")) {
      object_.flags &= ~IAFlag::weapons;
    } else if (EqualNoCase(w, "full")) {
      object_.flags |= IAFlag::weapons;
    } else if (EqualNoCase(w, "dumb")) {
      object_.flags |= IAFlag::dumb;
      // A skill word on a later line still replaces this 0, while the dumb flag stays.
      object_.SetSkill(0);
    } else if (int skill = SkillOf(w); skill >= 0) {
      object_.SetSkill(skill);
    } else if (const IAObjectRow* row = FindIAObject(ia_grnd_objects, w); row != nullptr) {
      Begin(*row, false);
    } else {
      MonoPrint("Unknown Command %s\n", w);
      Drop();
    }
  }

  // The place in the list is the skill, from recruit 0 to ace 4; -1 lets Word go on to the ground
  // table.
  static int SkillOf(const char* word) {
    static const char* const kSkills[] = {"recruit", "cadet", "rookie", "veteran", "ace"};
    for (int i = 0; i < 5; ++i) {
      if (EqualNoCase(word, kSkills[i])) return i;
    }
    return -1;
  }

  IAObject object_;
  bool pending_ = false;
  // Outlives Begin, because a ground object's line has no number of its own: its count is the last
  // number read before it, or 0 if there was none.
  int lastNumber_ = 0;

 public:
  explicit WaveReader(int skill) {
    object_.SetSkill(skill);
    object_.flags |= IAFlag::weapons;
  }
};

// Mode 'f' and number 3 give "f3.ia".
std::string WaveName(int number) {
  char name[64];
  std::snprintf(name, sizeof name, "%c%d.ia", IAState().mode, number);
  return name;
}

platform::fs::UniqueFile OpenWave(int number) { return platform::fs::OpenUniqueFile(FilePath(WaveName(number)), "r"); }

}  // namespace

InstantActionState& IAState() { return gState; }

void SetIAStartTime(int32_t seconds) { gState.startTime = seconds; }
void SetIAPosition(float x, float y) {
  gState.positionX = x;
  gState.positionY = y;
}
void GetIAPosition(float* x, float* y) {
  *x = gState.positionX;
  *y = gState.positionY;
}
// The level picks both the first wave file to open and the skill that Begin gives each object;
// later waves raise waveNumber but leave the skill alone.
void SetIALevel(int32_t level) {
  gState.waveNumber = level;
  gState.skillLevel = level;
  SetInstantActionSkill(level);
}
void SetIAMode(char mode) { gState.mode = mode; }
bool IsIAAirMode() { return gState.mode == 'f'; }
bool IsIAGroundMode() { return gState.mode == 'm'; }

void SetIAFolder(const std::string& folder) { gFolder = folder; }
std::string IAFolder() { return gFolder.empty() ? CampFileFolder("cmp") : gFolder; }

// An empty keyword finds nothing, which Number relies on for a line without a word. Case is
// ignored and the first matching row wins.
const IAObjectRow* FindIAObject(const IAObjectRow* table, const char* keyword) {
  if (keyword == nullptr || *keyword == '\0') return nullptr;
  for (const IAObjectRow* row = table; row->keyword != nullptr; ++row) {
    if (EqualNoCase(row->keyword, keyword)) return row;
  }
  return nullptr;
}

const IAObjectRow* FindIAObject(const IAObjectRow* table, int32_t typeId) {
  for (const IAObjectRow* row = table; row->keyword != nullptr; ++row) {
    if (row->typeId == typeId) return row;
  }
  return nullptr;
}

// Any mode but 'm' gets the air loadout. Both arrays hold kHardpoints entries, the amount
// LoadIADefaults copies.
const IAWeapon* BuiltInIAWeapons(char mode) { return mode == 'm' ? kGroundModeWeapons : kAirModeWeapons; }

void ForgetIADefaultsRead() {
  std::memset(gFileKeys, 0, sizeof gFileKeys);
  for (IAWeapon& weapon : gFileWeapons) weapon = IAWeapon{};
}

void LoadIADefaults() {
  // The built-in values go in first, so that a missing file can simply return and leave them in
  // force.
  std::memcpy(gState.classKeys, kBuiltInIAClassKeys, sizeof gState.classKeys);
  std::memcpy(gState.weapons, BuiltInIAWeapons(gState.mode), sizeof gState.weapons);
  std::memset(gFileKeys, 0, sizeof gFileKeys);
  char name[32];
  std::snprintf(name, sizeof name, "default%c.ia", gState.mode);
  const std::string path = FilePath(name);
  platform::fs::UniqueFile file = platform::fs::OpenUniqueFile(path, "rt");
  if (!file) return;
  bool haveKeys = false;
  char line[260];
  int lineNumber = 0;
  bool ended = true;
  while (std::fgets(line, sizeof line, file.get()) != nullptr) {
    // A line longer than the buffer arrives in several pieces, and only a piece that follows a
    // line end is counted: 300 characters come as 259 and 41 but make one line.
    if (ended) ++lineNumber;
    const size_t length = std::strlen(line);
    ended = length > 0 && line[length - 1] == '\n';
    if (line[0] == '#' || line[0] == '\n' || line[0] == '\r' || line[0] == '\0') continue;
    long long k[8];
    long long weapon[3];
    if (WordAndNumbers(line, "flight", k, 8)) {
      // Checked before the keys are narrowed to a byte, where 256 would turn into 0. One bad key
      // refuses the whole line, so the buffer never mixes two flight lines.
      if (std::any_of(std::begin(k), std::end(k), [](long long key) { return key < 0 || key > 255; })) {
        LogDataFileProblem(LogCat::campaign, true, "Instant action defaults \"%s\" line %d: a class key is not a "
                           "number from 0 to 255; the aircraft stays as it was\n", path.c_str(), lineNumber);
        continue;
      }
      for (int i = 0; i < 8; ++i) gFileKeys[i] = static_cast<uint8_t>(k[i]);
      haveKeys = true;
    } else if (WordAndNumbers(line, "weapon", weapon, 3)) {
      const long long hardpoint = weapon[0], id = weapon[1], count = weapon[2];
      if (hardpoint < 0 || hardpoint >= InstantActionState::kHardpoints) continue;
      const bool known = id >= 0 && static_cast<unsigned long long>(id) < gClassTables.weapons.size();
      // Id 0 is accepted only with count 0, which empties the hardpoint. The count has to fit the
      // byte it is stored in.
      if (!known || count < 0 || count > 255 || (count > 0 && id == 0)) {
        LogDataFileProblem(LogCat::campaign, true, "Instant action defaults \"%s\" line %d: weapon %lld x %lld on "
                           "hardpoint %lld is not in the weapon data; the hardpoint stays as it was\n",
                           path.c_str(), lineNumber, id, count, hardpoint);
        continue;
      }
      gFileWeapons[hardpoint] = {static_cast<uint16_t>(id), static_cast<uint8_t>(count)};
    }
  }
  // The writers end every line; a file without lines, or whose last line has no end, is damaged.
  if (lineNumber == 0) {
    LogDataFileProblem(LogCat::campaign, true, "Instant action defaults \"%s\": the file is empty; the built-in "
                       "aircraft and loadout stand in", path.c_str());
  } else if (!ended) {
    LogDataFileProblem(LogCat::campaign, true, "Instant action defaults \"%s\" line %d: the last line has no line "
                       "end: the file is cut short", path.c_str(), lineNumber);
  } else if (!haveKeys) {
    LogDataFileProblem(LogCat::campaign, true, "Instant action defaults \"%s\": no complete flight line; the "
                       "built-in aircraft flies", path.c_str());
  }
  // A file without a complete flight line keeps the built-in aircraft.
  if (haveKeys) std::memcpy(gState.classKeys, gFileKeys, sizeof gState.classKeys);
  std::memcpy(gState.weapons, gFileWeapons, sizeof gState.weapons);
}

// Reads the wave for the present mode and number. The time limit is cleared first, so a file
// without a minutes line has none.
void LoadIAWave() {
  gState.waveLoaded = false;
  gState.timeLimit = 0;
  platform::fs::UniqueFile file = OpenWave(gState.waveNumber);
  if (!file) {
    // Past the last file, the one before it is played again. If f7.ia is missing, the number drops
    // to 6 and f6.ia is read; the next step raises it to 7 and ends at f6.ia once more. When
    // neither opens, the number is put back and waveLoaded stays false, which stops CheckIAWaves.
    --gState.waveNumber;
    file = OpenWave(gState.waveNumber);
    if (!file) {
      ++gState.waveNumber;
      // No aircraft come any more: say which file the installation lacks.
      LogDataFileProblem(LogCat::campaign, true, "Instant action: wave file \"%s\" (nor the one before it) "
                         "opens; no more waves come", FilePath(WaveName(gState.waveNumber)).c_str());
      return;
    }
  }
  // Built after any step back, so that the messages name the file that was opened.
  const std::string path = FilePath(WaveName(gState.waveNumber));
  WaveReader reader(gState.skillLevel);
  char line[100];
  bool any = false, ended = true;
  while (std::fgets(line, sizeof line, file.get()) != nullptr) {
    // Comments and blank lines bring no aircraft: a wave of nothing else is as empty as no bytes.
    const char* text = line + std::strspn(line, " \t");
    any = any || (*text != '#' && !EndsWord(*text));
    const size_t length = std::strlen(line);
    ended = length > 0 && line[length - 1] == '\n';
    reader.Line(line);
  }
  // The last object has no successor to trigger its creation.
  reader.Finish();
  if (!any) {
    LogDataFileProblem(LogCat::campaign, true, "Instant action wave \"%s\" is empty: no aircraft come in it",
                       path.c_str());
  } else if (!ended) {
    LogDataFileProblem(LogCat::campaign, true, "Instant action wave \"%s\": the last line has no line end: the "
                       "file is cut short", path.c_str());
  }
  // Set for an empty wave too, so that CheckIAWaves keeps running and can move on.
  gState.waveLoaded = true;
}
