/*
 * Keeps the multiplayer rule sets: gives them defaults, moves them between memory and the pilot's
 * file, and counts open player slots. SetDefaults starts from the field list in Rules.h and lays
 * configuration values and the atc.ini timings over it. LoadRules prepares four records in local
 * copies before handing them to gRules, and SaveRules writes gRules back. gCurrentRules stands
 * apart: loading and saving leave it alone, and FreePlayerSlots takes its player limit.
 */
#include "app/Rules.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/ConfigVars.h"
#include "app/GlobalSettings.h"
#include "app/log/LogFile.h"
#include "app/ProfileFile.h"
#include "app/ProgramState.h"
#include "app/log/StaticInit.h"
#include "platform/DebugOutput.h"
#include "platform/files/FileSystem.h"
#include "platform/files/ProfileText.h"

// The constructors run SetDefaults, which reads gGlobalSettings, gFolders, the g_ configuration
// variables and atc.ini, so those objects must be ready before these two are initialised.
RulesClass gRules[kRuleSetCount] CALIX_STATIC_INIT(kInitRuleSets);
RulesClass gCurrentRules CALIX_STATIC_INIT(kInitCurrentRules);

namespace {

constexpr size_t kRulesFileSize = kRuleSetCount * RulesClass::kRecordSize;

// Null until the game layer registers its function; FreePlayerSlots treats that like having no
// game.
std::atomic<int (*)()> gSessionCount{nullptr};

// Refuses a text that leaves no room for its end and then keeps the old content. The field is
// cleared first so that nothing of a longer earlier text remains, which also means the text must
// not lie inside the field.
int CopyLimited(char* field, size_t size, const char* text) {
  if (text == nullptr || std::strlen(text) >= size) return 0;
  std::memset(field, 0, size);
  std::memcpy(field, text, std::strlen(text));
  return 1;
}

// Minutes or seconds of atc.ini in milliseconds; a count whose milliseconds a field cannot hold
// gives the field's limit.
std::string PilotFile(const char* pilot, const char* extension) {
  // LoadRules and SaveRules both build the name here, so a pilot's rules are read from the file
  // they were saved to.
  return gFolders.data + "\\config\\" + platform::fs::SafeFileNameComponent(pilot != nullptr ? pilot : "") + extension;
}

struct AtcKey {
  const char* name;
  int fallback;
  int unit;  // milliseconds per unit of the file's value
};
// ReadAtcTimes pairs these entries with its field pointers by index, so both lists must keep the
// same order. The fallback is in the file's unit: 10 minutes x 60000 gives the 600000 ms that
// Fields lists for BumpTimer.
constexpr AtcKey kAtcKeys[] = {
    {"PlayerBumpTime", 10, 60000}, {"AIPullTime", 20, 60000}, {"AIPatience", 120, 1000}, {"ATCPatience", 180, 1000}};

// What is wrong with an atc.ini text (empty when nothing): a missing key, a value that is no
// number, a last line without its line end.
std::string AtcProblems(const std::string& text, const platform::ProfileText& profile) {
  // Returning here also keeps text.back() below from being called on an empty string.
  if (text.empty()) return "the file is empty";
  std::string problems;
  const auto add = [&problems](const std::string& what) { problems += (problems.empty() ? "" : "; ") + what; };
  for (const AtcKey& key : kAtcKeys) {
    if (!profile.Has("ATC", key.name)) {
      add(std::string("no ") + key.name + " in section [ATC]");
      continue;
    }
    const std::string value = profile.GetString("ATC", key.name, "", 64);
    // The search starts after a leading minus sign. "-5" therefore passes as a whole number here
    // and is refused later by the range in ReadAtcTimes, while "12min" stops at index 2 and is
    // named.
    const size_t digits = value.find_first_not_of("0123456789", value[0] == '-' ? 1 : 0);
    if (value.empty() || digits == 0 || digits != std::string::npos) {
      add(std::string(key.name) + " is \"" + value + "\", not a whole number");
    }
  }
  if (text.back() != '\n') add("the last line has no line end: the file is cut short");
  return problems;
}

// The timings of atc.ini. A file that is there but damaged is named once for each text it holds
// (every rules record reads the file); what it lacks keeps its default.
platform::ProfileText ReadAtcFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  uint64_t size = 0;
  // A file that cannot be read gives an empty profile and no log line: only a file that is there
  // can be damaged.
  if (!platform::fs::ReadFileStart(path, 1 << 16, bytes, size)) return {};
  const std::string text(bytes.begin(), bytes.end());
  platform::ProfileText profile(text);
  static std::mutex lock;
  static std::optional<std::string> named;
  // Guards the remembered text, which all callers share, and keeps two threads from both reporting
  // the same text.
  const std::lock_guard guard(lock);
  // An empty optional differs from any string, so the first text is always examined. The text is
  // remembered even when it has no problems, so the check runs again only after the content
  // changes.
  if (named != text) {
    named = text;
    const std::string problems = AtcProblems(text, profile);
    if (!problems.empty()) {
      LogDataFileProblem(LogCat::atc, true, "%s: %s; the default timings stand for what it lacks",
                         platform::fs::NativePath(path).c_str(), problems.c_str());
    }
  }
  return profile;
}

// The limits a rule set puts on the player options' levels lie in those levels' ranges: one outside
// is named with the file and the set, and held to the range.
void HoldLimits(const std::string& path, int set, RulesClass& rules) {
  // Each entry points into the record passed in, so holding a value changes that record directly.
  // Both bounds are inclusive: an avionics level of 7 becomes 3, and the log still shows the 7
  // because it is written before the assignment.
  const struct {
    const char* name;
    int32_t* value;
    int32_t low, high;
  } limits[] = {{"lowest weapon effects level", &rules.MinWeaponEffects, 0, 2},
                {"lowest avionics level", &rules.MinAvionics, 0, 3},
                {"lowest simulation level", &rules.MinSimulation, 0, 2},
                {"highest landing and taxi level", &rules.MaxLandingTaxi, 1, 3},
                {"lowest padlock level", &rules.MinPadlock, 0, 2}};
  for (const auto& limit : limits) {
    if (*limit.value >= limit.low && *limit.value <= limit.high) continue;
    const int32_t held = std::clamp(*limit.value, limit.low, limit.high);
    LogDataFileProblem(LogCat::general, true, "%s, rule set %d: the %s is %d (expected %d to %d); %d is used",
                       platform::fs::NativePath(path).c_str(), set, limit.name, *limit.value, limit.low, limit.high,
                       held);
    *limit.value = held;
  }
}

}  // namespace

RulesClass::RulesClass() { SetDefaults(); }

void RulesClass::SetDefaults() {
  // Must come first, since it sets every listed field and would overwrite the values assigned
  // below.
  platform::SetFieldDefaults(*this);
  // A theater name too long for the field is refused, which leaves the empty default.
  CopyLimited(Theater, kTheaterSize, gGlobalSettings.curTheater);
  TimeCompressionStopPoint = g_fMPTimeCompressionStopPoint;
  MaxTimeAcceleration = g_nMaxSimTimeAcceleration;
  StartRestricted = g_bMPStartRestricted ? 1 : 0;
  StartTime = g_nMPStartTime;
  ServerMode = Program().serverMode;
  GameSwitch = Program().gameSwitch ? 1 : 0;
  ReadAtcTimes();
}

void RulesClass::ReadAtcTimes() {
  const std::string path = gFolders.campaignSave + "\\atc.ini";
  ReadAtcFile(path);  // names a damaged file
  // Minutes and seconds whose milliseconds fit the fields; a value outside is refused by name.
  int32_t* const fields[] = {&BumpTimer, &AiPullTime, &AiPatience, &AtcPatience};
  for (size_t i = 0; i < std::size(kAtcKeys); ++i) {
    // The upper bound keeps the product within 32 bits. For minutes it is 2147483647 / 60000 =
    // 35791, so 35792 is refused and the fallback is multiplied instead.
    const AtcKey& key = kAtcKeys[i];
    *fields[i] = ReadProfileInt(path, "ATC", key.name, key.fallback, 0, INT32_MAX / key.unit) * key.unit;
  }
}

void RulesClass::CopyFrom(const RulesClass* other) {
  if (other != nullptr && other != this) *this = *other;
}

int RulesClass::SetPassword(const char* text) { return CopyLimited(Password, kPasswordSize, text); }

int RulesClass::SetTheater(const char* text) { return CopyLimited(Theater, kTheaterSize, text); }

int RulesClass::GetTheater(char* buffer) const {
  std::memcpy(buffer, Theater, kTheaterSize);
  buffer[kTheaterSize - 1] = '\0';
  return 1;
}

void RulesClass::Encode(uint8_t* bytes) const {
  platform::ByteWriter out(bytes, kRecordSize);
  platform::EncodeFields(*this, out);
}

void RulesClass::Decode(const uint8_t* bytes) { platform::DecodeFields(*this, bytes, kRecordSize); }

bool RulesClass::operator==(const RulesClass& other) const {
  // The encoded records are compared because the objects hold padding, for example between
  // StartRestricted and StartTime, whose bytes may differ between equal rules.
  uint8_t mine[kRecordSize], theirs[kRecordSize];
  Encode(mine);
  other.Encode(theirs);
  return std::memcmp(mine, theirs, kRecordSize) == 0;
}

int LoadRules(const char* pilot) {
  std::string path = PilotFile(pilot, ".rul");
  std::vector<uint8_t> bytes;
  uint64_t size = 0;
  if (!platform::fs::ReadFileStart(path, kRulesFileSize + 1, bytes, size)) {
    platform::DebugOutputF("Couldn't open %s rules file\n", pilot);
    path = gFolders.data + "\\Config\\default.rul";
    // The default is tried only when the pilot's file cannot be read at all; one that opens with
    // the wrong length is refused below without a second try. The path is replaced so that later
    // messages name the file really used.
    if (!platform::fs::ReadFileStart(path, kRulesFileSize + 1, bytes, size)) {
      platform::DebugOutput("Couldn't open default rules\n");
      return 0;
    }
  }
  // Either changes the rules the player plays under: named to the player.
  if (size != kRulesFileSize) {
    platform::DebugOutputF("%s's rules are in old file format\n", pilot);
    LogDataFileProblem(LogCat::general, true,
                       "%s: %llu bytes where the %d rule sets take %zu (the file is cut short or of an old format); "
                       "the rules stay as they were", platform::fs::NativePath(path).c_str(),
                       static_cast<unsigned long long>(size), kRuleSetCount, kRulesFileSize);
    return 0;
  }
  if (bytes.size() != kRulesFileSize) {
    platform::DebugOutputF("Failed to read %s's rules file\n", pilot);
    LogDataFileProblem(LogCat::general, true, "%s: cannot be read whole; the rules stay as they were",
                       platform::fs::NativePath(path).c_str());
    return 0;
  }
  // Local copies let gRules receive only finished sets.
  RulesClass loaded[kRuleSetCount];
  for (int i = 0; i < kRuleSetCount; ++i) {
    // Record i starts at i * 124, so the last begins at 372 and ends at 496, the length checked
    // above.
    loaded[i].Decode(bytes.data() + i * RulesClass::kRecordSize);
    HoldLimits(path, i, loaded[i]);
    // Has to follow Decode, which fills the timing fields from the rules file; here atc.ini
    // replaces them.
    loaded[i].ReadAtcTimes();
  }
  for (int i = 0; i < kRuleSetCount; ++i) gRules[i] = loaded[i];
  return 1;
}

int SaveRules(const char* pilot) {
  uint8_t bytes[kRulesFileSize];
  // The timings are written too, to keep the record layout whole, though LoadRules replaces them
  // on reading.
  for (int i = 0; i < kRuleSetCount; ++i) gRules[i].Encode(bytes + i * RulesClass::kRecordSize);
  if (!platform::fs::ReplaceFile(PilotFile(pilot, ".rul"), bytes, sizeof bytes, true)) {
    platform::DebugOutput("Couldn't save rules");
    return 0;
  }
  return 1;
}

void SetPlayerGameSessionCount(int (*count)()) { gSessionCount.store(count); }

int FreePlayerSlots() {
  // Loaded once, so the null test and the call use the same pointer even if another thread
  // registers a new one.
  int (*count)() = gSessionCount.load();
  // With a limit of 16 and 3 sessions the result is 13; a count of -1 gives 0.
  const int sessions = count != nullptr ? count() : -1;
  if (sessions < 0) return 0;
  return gCurrentRules.MaxPlayers - sessions;
}
