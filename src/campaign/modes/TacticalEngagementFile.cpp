// The te file of a tactical engagement: read from its archive or a plain file, parsed into the
// mission, and written back.
#include <bit>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/ConfigVars.h"
#include "app/ProgramState.h"
#include "app/log/LogFile.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/files/CampArchive.h"
#include "campaign/files/CampArchiveDirectory.h"
#include "app/NamedCriticalSection.h"
#include "campaign/modes/TacticalMission.h"
#include "campaign/modes/TeamAircraftCount.h"
#include "vortlib/entities/GameThreads.h"
#include "campaign/teams/Team.h"
#include "platform/ByteOrder.h"
#include "platform/files/FileSystem.h"
#include "resmgr/CampFile.h"
#include "resmgr/ResMgr.h"

namespace {

// Bits of the ":Flags" number that are not taken over: ParseTEFile masks them out, so a file's 12
// is stored as 4.
constexpr uint32_t kTEFlagsCleared = 0x8;
// The archive starts with a 4-byte little-endian offset of its directory, so an offset below 4
// would point into the header itself.
constexpr size_t kArchiveHeader = 4;

// none stands both for the text before the first heading and for an unknown heading; data lines
// are dropped while it is current.
enum class Section { none, type, victory, flags, required, teams, team, teamName, teamFlag };

// The whole keyword must match, not a prefix, which keeps "team" apart from "teams" and
// "teamname". Anything else behind the colon, even a blank before the word, gives Section::none.
Section SectionOf(const std::string& keyword) {
  struct Row {
    const char* word;
    Section section;
  };
  static constexpr Row kRows[] = {{"type", Section::type},       {"victory", Section::victory},
                                  {"flags", Section::flags},     {"required", Section::required},
                                  {"teams", Section::teams},     {"team", Section::team},
                                  {"teamname", Section::teamName}, {"teamflag", Section::teamFlag}};
  for (const Row& row : kRows) {
    if (platform::fs::EqualsIgnoreCase(keyword, row.word)) return row.section;
  }
  return Section::none;
}

std::string Trimmed(std::string_view line) {
  const size_t first = line.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const size_t last = line.find_last_not_of(" \t\r\n");
  return std::string(line.substr(first, last - first + 1));
}

// The lines of the text, ended by CR and/or LF; a line over the limit is dropped whole (logged).
std::vector<std::string> TELines(const std::string& text) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string::npos) end = text.size();
    // The length is measured before trimming, so blanks at either end count towards the limit.
    if (end - pos > TacticalMissionClass::kMaxLine) {
      LogPrint(LogCat::campaign, LogLevel::warn, "te file: a line of %zu characters skipped\n", end - pos);
    } else {
      std::string line = Trimmed(std::string_view(text).substr(pos, end - pos));
      // Dropping empty lines gives every returned line at least one character, which ParseTEFile
      // needs for its look at line[0].
      if (!line.empty()) lines.push_back(std::move(line));
    }
    // Steps over one end character only. The LF of a CR LF pair then yields an empty line, which
    // is dropped above.
    pos = end + 1;
  }
  return lines;
}

bool HasPrefix(const std::string& line, const char* word) {
  const size_t length = std::strlen(word);
  return line.size() >= length && platform::fs::EqualsIgnoreCase(std::string_view(line).substr(0, length), word);
}

// Only the start of the line has to match, so text after the word is allowed. "Load" gives the
// same type as "Engagement"; -1 means no known word, and the caller then keeps the type it has.
int TypeOf(const std::string& line) {
  if (HasPrefix(line, "Training")) return TEType::training;
  if (HasPrefix(line, "Engagement")) return TEType::engagement;
  if (HasPrefix(line, "Single")) return TEType::single;
  if (HasPrefix(line, "Load")) return TEType::engagement;
  return -1;
}

// Appends to the bytes already there. True means that the file could be opened; an empty file
// gives true and no bytes.
bool ReadWhole(const char* path, std::vector<uint8_t>* bytes) {
  FILE* file = ResFOpen(path, "rb");
  if (file == nullptr) return false;
  uint8_t buffer[4096];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes->insert(bytes->end(), buffer, buffer + got);
  ResFClose(file);
  return true;
}

bool IsArchivePath(const std::string& path) {
  const size_t dot = path.find_last_of('.');
  // A slash after the last dot means that the dot belongs to a folder: "a.tac/readme" is not an
  // archive path.
  if (dot == std::string::npos || path.find_first_of("\\/", dot) != std::string::npos) return false;
  const std::string extension = path.substr(dot + 1);
  return platform::fs::EqualsIgnoreCase(extension, "tac") || platform::fs::EqualsIgnoreCase(extension, "trn");
}

// The te entry of an archive's bytes, raw; false (logged) for a directory that does not fit.
bool ArchiveTEEntry(const std::vector<uint8_t>& bytes, const char* path, std::string* text) {
  // With at least 8 bytes present, the subtraction in the offset check below cannot wrap around.
  if (bytes.size() < kArchiveHeader + 4) {
    LogPrint(LogCat::campaign, LogLevel::warn, "%s: %zu bytes hold no archive directory\n", path, bytes.size());
    return false;
  }
  const uint32_t offset = platform::LoadU32LE(bytes.data());
  // The directory needs at least 4 bytes behind its offset. In a file of 100 bytes the offsets 4
  // to 96 are accepted.
  if (offset < kArchiveHeader || offset > bytes.size() - 4) {
    LogPrint(LogCat::campaign, LogLevel::warn, "%s: directory offset %u lies outside the file of %zu bytes\n", path,
             offset, bytes.size());
    return false;
  }
  CampArchiveDirectory directory;
  std::string problem;
  if (!directory.Decode(bytes.data() + offset, bytes.size() - offset, offset, &problem)) {
    LogPrint(LogCat::campaign, LogLevel::warn, "%s: bad archive directory: %s\n", path, problem.c_str());
    return false;
  }
  for (const CampArchiveEntry& entry : directory.entries) {
    // "x.te" only supplies an extension to compare with; the entry's own base name plays no part.
    // The first match ends the search.
    if (CompareFileExtensions(entry.name.c_str(), "x.te") != 0) continue;
    text->assign(reinterpret_cast<const char*>(bytes.data()) + entry.offset, entry.size);
    return true;
  }
  LogPrint(LogCat::campaign, LogLevel::notice, "%s: the archive has no te entry\n", path);
  return false;
}

}  // namespace

// The text is assigned only on success, so a caller's string keeps its content when this returns
// false.
bool ReadTEData(const char* path, std::string* text) {
  if (path == nullptr || *path == '\0') return false;
  std::vector<uint8_t> bytes;
  if (!ReadWhole(path, &bytes)) return false;
  if (!IsArchivePath(path)) {
    text->assign(bytes.begin(), bytes.end());
    return true;
  }
  return ArchiveTEEntry(bytes, path, text);
}

// Adds one condition from a victory line, or none: a line with too few numbers is dropped whole
// rather than filled up with defaults. Text after the last number is ignored. In the older form "1
// 1 5 1 -1 0 10" gives team 1, type 1, target id 5/1, feature -1, argument 0 and 10 points, while
// campId and flags stay 0.
void TacticalMissionClass::AddParsedCondition(const std::string& line) {
  int team = 0, type = 0, flags = 0, num = 0, creator = 0, feature = -1, argument = 0, points = 0;
  unsigned short campId = 0;
  const bool old = g_bLoadPreVCFixTE;
  const int wanted = old ? 7 : 9;
  const int got = old ? std::sscanf(line.c_str(), "%d %d %d %d %d %d %d", &team, &type, &num, &creator, &feature,
                                    &argument, &points)
                      : std::sscanf(line.c_str(), "%d %d %hu %d %d %d %d %d %d", &team, &type, &campId, &flags, &num,
                                    &creator, &feature, &argument, &points);
  if (got != wanted) {
    LogPrint(LogCat::campaign, LogLevel::warn, "%s: victory line \"%s\" has %d of its %d numbers\n", fileName_.c_str(),
             line.c_str(), got < 0 ? 0 : got, wanted);
    return;
  }
  // Held from the creation to the last setter, so a thread that walks the conditions under the
  // same lock does not meet a half-filled one.
  const VictoryLock hold;
  auto* condition = new VictoryConditionClass(this);
  condition->SetTeam(team);
  condition->SetType(type);
  condition->SetSubTarget(campId);
  condition->SetFlags(flags);
  condition->SetTargetID(VU_ID(static_cast<uint32_t>(num), static_cast<uint32_t>(creator)));
  condition->SetFeature(feature);
  condition->SetArgument(argument);
  condition->SetPoints(points);
}

// A heading sets the current section, which then holds for all data lines up to the next heading.
// Nothing is reset first: values without a section keep what they had, and a second text adds its
// conditions to those of the first. In the single-number sections a later line overwrites an
// earlier one.
void TacticalMissionClass::ParseTEFile(const std::string& text) {
  Section section = Section::none;
  int team = 0;  // the team of ":TeamName" and ":TeamFlag"; -1 after a refused ":Team"
  for (const std::string& line : TELines(text)) {
    if (line[0] == ':') {
      section = SectionOf(line.substr(1));
      continue;
    }
    // Read for each data line, whatever its section; for words it is simply 0 and goes unused.
    const int number = std::atoi(line.c_str());
    switch (section) {
      case Section::none: break;
      case Section::type:
        if (const int type = TypeOf(line); type >= 0) {
          SetType(type);
        } else {
          LogPrint(LogCat::campaign, LogLevel::warn, "Unknown Type: %s %s\n", fileName_.c_str(), line.c_str());
        }
        break;
      case Section::victory: AddParsedCondition(line); break;
      // Replaces the flags as a whole instead of adding to them, unlike SetFlags.
      case Section::flags: CurrentCampaign().TEFlags = number & ~static_cast<int32_t>(kTEFlagsCleared); break;
      case Section::required: pointsRequired_ = number; break;
      case Section::teams: numberOfTeams_ = number; break;
      case Section::team: {
        int aircraft = 0, playable = 0;
        // Counts missing at the end of the line are 0: "1 12" gives team 1 twelve aircraft, none
        // of them playable.
        std::sscanf(line.c_str(), "%d %d %d", &team, &aircraft, &playable);
        if (team < 0 || team >= kTeams) {
          LogPrint(LogCat::campaign, LogLevel::warn, "%s: team %d outside 0..7 ignored with its name and flag\n",
                   fileName_.c_str(), team);
          // The number is about to index the team arrays. The -1 lasts until the next ":Team" data
          // line and makes the name and flag cases skip their lines.
          team = -1;
          break;
        }
        teamAircraft_[static_cast<size_t>(team)] = aircraft;
        teamPlayableAircraft_[static_cast<size_t>(team)] = playable;
        break;
      }
      case Section::teamName:
        if (team >= 0) teamNames_[static_cast<size_t>(team)] = line;
        break;
      case Section::teamFlag:
        // Only the low 8 bits are kept, so 256 would be stored as 0.
        if (team >= 0) teamFlags_[static_cast<size_t>(team)] = static_cast<uint8_t>(number);
        break;
    }
  }
}

// Not const, because it refreshes the mission before encoding: the counts are always replaced, a
// name only when it is empty. The array slots and the mask's 8 bits require kNumTeams to be no
// more than kTeams.
std::string TacticalMissionClass::EncodeTEFile() {
  uint8_t mask = 0;
  for (int t = 0; t < kNumTeams; ++t) {
    const TeamClass* object = GetTeamObject(t);
    if (object == nullptr) continue;
    mask = static_cast<uint8_t>(mask | (1u << t));
    if (teamNames_[static_cast<size_t>(t)].empty()) teamNames_[static_cast<size_t>(t)] = object->GetName();
    // Taken anew for each team, so other threads can get the campaign lock between two counts.
    const NamedLockGuard hold(campCritical);
    teamAircraft_[static_cast<size_t>(t)] = CountTeamAircraft(t);
    teamPlayableAircraft_[static_cast<size_t>(t)] = CountTeamF16s(t);
  }
  return EncodeTEFile(mask);
}

// Writes the sections in a form ParseTEFile reads back. The type and the flags are not among them;
// both are kept in CurrentCampaign(), not in the mission.
std::string TacticalMissionClass::EncodeTEFile(uint8_t teamMask) const {
  std::string out;
  // Large enough for the longest piece, a team's block: a name cut to 999 characters plus about 60
  // for headings and numbers.
  char line[1100];
  {
    const VictoryLock hold;
    if (conditions_ != nullptr) out += ":Victory\n";
    for (const VictoryConditionClass* c = conditions_; c != nullptr; c = c->Next()) {
      // Nine numbers in the order AddParsedCondition scans them, so both must change together. The
      // id halves are written signed and cast back on reading: 4294967295 goes out as -1 and
      // returns unchanged.
      std::snprintf(line, sizeof line, "%d %d %u %d %d %d %d %d %d\n", c->GetTeam(), c->GetType(),
                    static_cast<unsigned>(c->GetSubTarget()), c->GetFlags(), static_cast<int>(c->GetTargetID().num),
                    static_cast<int>(c->GetTargetID().creator), c->GetFeature(), c->GetArgument(), c->GetPoints());
      out += line;
    }
  }
  // Zero needs no section, since a fresh mission starts with 0 points required.
  if (pointsRequired_ != 0) {
    std::snprintf(line, sizeof line, ":Required\n%d\n", pointsRequired_);
    out += line;
  }
  // Team 0 counts here although it gets no block below: mask 7 writes 3 teams, but only the blocks
  // of teams 1 and 2.
  std::snprintf(line, sizeof line, ":Teams\n%d\n", std::popcount(teamMask));
  out += line;
  for (int t = 1; t < kTeams; ++t) {
    if ((teamMask & (1u << t)) == 0) continue;
    const size_t i = static_cast<size_t>(t);
    // The name is cut to 999 characters because TELines would skip a longer line whole.
    std::snprintf(line, sizeof line, ":Team\n%d %d %d\n:TeamName\n%.999s\n:TeamFlag\n%d\n", t, teamAircraft_[i],
                  teamPlayableAircraft_[i], teamNames_[i].c_str(), teamFlags_[i]);
    out += line;
  }
  return out;
}

bool SaveTEFile(const char* name) {
  if (TheTacticalMission == nullptr) return false;
  FILE* file = OpenCampFile(name, "te", "wb");
  if (file == nullptr) return false;
  const std::string text = TheTacticalMission->EncodeTEFile();
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  CloseCampFile(file);
  // Set once the file was opened, even if the write fell short; the return value alone tells of a
  // short write.
  Program().gameName = TheTacticalMission->GetFileName();
  return written;
}
