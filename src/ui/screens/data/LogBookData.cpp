/*
 * Loads, saves and resets pilot records and turns mission, dogfight and campaign results into
 * score, medals and rank. Loading checks the callsign, unscrambles and decodes the file, and falls
 * back to a fresh record on failure, with a damaged file moved aside first. Only the record at
 * LogBook's address passes its identity, options and rules on to the game; other copies can be
 * edited without that effect. A campaign mission runs through penalties, points, counts, medals
 * and rank in that order, because later steps depend on the score and award bits left by earlier
 * ones, and is then saved.
 */
#include "ui/screens/data/LogBookData.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/ConfigVars.h"
#include "app/FileScrambler.h"
#include "app/GlobalSettings.h"
#include "app/PlayerOptions.h"
#include "app/Rules.h"
#include "app/log/LogFile.h"
#include "app/log/NotBuiltYet.h"
#include "platform/DebugOutput.h"
#include "platform/files/FileSystem.h"
#include "ui/text/C_StringTable.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vu/core/VuSessionEntity.h"

LogBookData LogBook;
LogBookData UILogBook;
uint32_t gLogbookAwards = 0;
uint32_t gLogbookScreenFlags = 0;

namespace {

LogbookScoringSource gScoringSource = nullptr;

// The password field's two keys.
constexpr char kPasswordKeyA[] = "Tower.cleared.for.T/O";      // 21 characters
constexpr char kPasswordKeyB[] = "runway-two-seven-left-hot";  // 25 characters
// ScramblePassword wraps its key indexes at 21 and 25, so these lengths, without the terminators,
// must match.
static_assert(sizeof kPasswordKeyA - 1 == 21 && sizeof kPasswordKeyB - 1 == 25);
constexpr size_t kPasswordBytes = 10;

constexpr int kNameTextId = 414;
constexpr int kRankTextId = 300;
constexpr const char* kDefaultName = "Joe Pilot";

// The callsign goes into the path as it is, so callers check it with ValidCallsign first.
std::string PilotFile(const char* callsign, const char* extension) {
  return gFolders.data + "\\config\\" + callsign + extension;
}

// Leaves the field untouched when the text is null or longer than `most`. `most` must stay below N
// so that the cleared field keeps a terminator, and the text must not lie inside the field, which
// is cleared before the copy.
template <size_t N>
bool CopyText(char (&field)[N], const char* text, size_t most) {
  if (text == nullptr || std::strlen(text) > most) return false;
  std::memset(field, 0, N);
  std::memcpy(field, text, std::strlen(text));
  return true;
}

// The settings' name fields may be filled to the last byte without a terminator, so the scan stops
// at the field's size.
std::string Bounded(const uint8_t* bytes, size_t size) {
  return std::string(reinterpret_cast<const char*>(bytes), strnlen(reinterpret_cast<const char*>(bytes), size));
}

LogbookScoring Scoring() { return LogbookScoringNow(); }

// Ranges from 3 for a mission with nothing to count up to 6 when all four parts reach their caps:
// 0.5 + 1 + 1 + 0.5 + 3.
float MissionFactor(const LogbookMissionResult& r) {
  return static_cast<float>(std::min(r.count3, 8)) / 16.0f + static_cast<float>(std::min(r.count2, 10)) / 10.0f +
         static_cast<float>(std::min(r.count1, 6)) / 6.0f + std::min(r.hours, 1.5f) / 3.0f + 3.0f;
}

// With the extra values at 0, balance values all 0 give 13 / 39 * 5 + 15, about 16.7, and all 4
// give exactly 15. Higher balance values therefore lower the points, and higher extra values raise
// them.
float DifficultyFactor(const LogbookScoring& s) {
  const float balance = 13.0f - static_cast<float>(s.balance[0]) - static_cast<float>(s.balance[1]) -
                        static_cast<float>(s.balance[2]) - static_cast<float>(s.balance[3]) / 4.0f;
  return (balance / 39.0f + static_cast<float>(s.extra[0] + s.extra[1]) / 12.0f) * 5.0f + 15.0f;
}

// Ignores zero and negative amounts and stops at 32767, so a long career cannot wrap a count to a
// negative number.
void AddCount(int16_t& field, int32_t amount) {
  if (amount > 0) field = static_cast<int16_t>(std::clamp<int32_t>(field + amount, 0, INT16_MAX));
}

}  // namespace

// A callsign names a file only when it is a plain name: letters, digits, '_' and spaces, more
// than two of them not spaces.
int ValidCallsign(const char* text) {
  if (text == nullptr || *text == '\0') return 0;
  int solid = 0;
  for (const char* c = text; *c != '\0'; ++c) {
    // isalnum is undefined for negative values, which a plain char may hold for characters beyond
    // ASCII.
    const auto u = static_cast<unsigned char>(*c);
    if (std::isalnum(u) || u == '_') {
      ++solid;
    } else if (u != ' ') {
      return 0;
    }
  }
  return solid > 2 ? 1 : 0;
}

void SetLogbookScoringSource(LogbookScoringSource source) { gScoringSource = source; }
LogbookScoringSource CurrentLogbookScoringSource() { return gScoringSource; }

LogbookScoring LogbookScoringNow() {
  if (gScoringSource != nullptr) return gScoringSource();
  NotBuiltYet("LogbookScoring");
  return {};
}

LogBookData::LogBookData() { Initialize(); }

// Decided by address, not content: a copy of LogBook is not active even when it holds the same
// pilot.
bool LogBookData::IsActive() const { return this == &LogBook; }

void LogBookData::Initialize() {
  std::memset(Name, 0, sizeof Name);
  // The constructor also comes through here for the global records, so the string table may still
  // be absent. A missing or overlong text falls back to the built-in name.
  const char* name = gStringTable != nullptr ? gStringTable->GetString(kNameTextId) : nullptr;
  if (name == nullptr || !CopyText(Name, name, sizeof Name - 1)) CopyText(Name, kDefaultName, sizeof Name - 1);
  CopyText(Callsign, "Viper", sizeof Callsign - 1);
  CopyText(OptionsFile, "Default", sizeof OptionsFile - 1);
  std::memset(Password, 0, sizeof Password);
  // An empty password is stored scrambled too, since GetPassword unscrambles whatever the field
  // holds; without this call the empty text would not match.
  ScramblePassword();
  FlightHours = 0.0f;
  AceFactor = 1.0f;
  Rank = 0;
  DogfightMatchesWon = DogfightMatchesLost = DogfightMatchesWonVsHumans = DogfightMatchesLostVsHumans = 0;
  DogfightKills = DogfightKilled = DogfightHumanKills = DogfightKilledByHumans = 0;
  MissionsAtLastCampaign = CampaignsWon = CampaignsLost = CampaignsTied = Missions = 0;
  TotalScore = TotalMissionRating = 0;
  ConsecutiveMissions = AirKills = Killed = HumanKills = LossMark1Count = LossMark2Count = 0;
  GroundKills = StaticKills = NavalKills = FriendlyKillPenalties = Reserved = 0;
  std::memset(Medals, 0, sizeof Medals);
  PictureID = 60000;
  std::memset(PictureFile, 0, sizeof PictureFile);
  PatchID = 70050;
  std::memset(PatchFile, 0, sizeof PatchFile);
  std::memset(Personal, 0, sizeof Personal);
  std::memset(Squadron, 0, sizeof Squadron);
  Voice = 0;
  Check = 0;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The remainders hold each part to two digits. tm_year counts from 1900, so 125 becomes 25, and
  // adding 100 before the last remainder keeps years before 1900 from going negative.
  const unsigned month = static_cast<unsigned>(local.tm_mon + 1) % 100;
  const unsigned day = static_cast<unsigned>(local.tm_mday) % 100;
  const unsigned year = static_cast<unsigned>(local.tm_year % 100 + 100) % 100;
  std::snprintf(Commissioned, sizeof Commissioned, "%02u/%02u/%02u", month, day, year);
}

void LogBookData::Encode(uint8_t* bytes) const {
  platform::ByteWriter out(bytes, kRecordSize);
  platform::EncodeWhole(*this, out);
}

bool LogBookData::Decode(const uint8_t* bytes, size_t size) {
  platform::ByteReader in(bytes, size);
  return platform::DecodeWhole(*this, in);
}

namespace {
// The older layout walked through the record's own members.
struct OldLayout {
  // DecodeWhole walks a type through its Fields member, so this wrapper offers the record's
  // OldFields under that name.
  LogBookData& record;
  template <class Io>
  void Fields(Io& io) {
    record.OldFields(io);
  }
};
}  // namespace

bool LogBookData::DecodeOld(const uint8_t* bytes, size_t size) {
  OldLayout old{*this};
  platform::ByteReader in(bytes, size);
  if (!platform::DecodeWhole(old, in)) return false;
  // Neither value is in the old layout, so both would keep what the record held before. A leftover
  // non-zero Check would make LoadData reject the file.
  MissionsAtLastCampaign = 0;
  Check = 0;
  return true;
}

// Scrambles in place, so the buffer must hold kRecordSize bytes. LoadData picks the same selector
// for a file of the current size.
void LogBookData::EncodeFile(uint8_t* bytes) const {
  Encode(bytes);
  EncryptBuffer(kScrambleDoubleLayer, bytes, kRecordSize);
}

namespace {

// A pilot's logbook that is there but cannot be read is named to the player and moved aside
// (<file>.damaged, or .damaged2 and on when that is taken), so that the new pilot's first save
// does not overwrite what may still be recovered from it.
void SetAsideDamagedLogbook(const std::string& path, const std::string& problem) {
  const std::string shown = platform::fs::NativePath(path);
  std::string aside = path + ".damaged";
  for (int n = 2; platform::fs::FileExists(aside) && n < 100; ++n) aside = path + ".damaged" + std::to_string(n);
  // The loop can end at .damaged99 with that name taken as well; testing again keeps an earlier
  // set-aside file from being replaced.
  if (platform::fs::FileExists(aside) || !platform::fs::ReplaceFile(std::string_view(path), std::string_view(aside))) {
    LogDataFileProblem(LogCat::gui, true, "%s: %s; it cannot be moved aside (the pilot starts anew)",
                       shown.c_str(), problem.c_str());
    return;
  }
  LogDataFileProblem(LogCat::gui, true, "%s: %s; the pilot starts anew, and the damaged file is kept as %s",
                     shown.c_str(), problem.c_str(), platform::fs::NativePath(aside).c_str());
}

}  // namespace

// Gives 1 when loaded, 2 when a file of a known size cannot be read whole or decoded, and 0 when
// the callsign is invalid, the file cannot be opened, its size is unknown or its check field is
// set. After every failure the record is a fresh pilot with the default callsign, not the one
// asked for.
int LogBookData::LoadData(const char* callsign) {
  const char* named = callsign != nullptr ? callsign : "";
  std::vector<uint8_t> bytes;
  uint64_t size = 0;
  if (!ValidCallsign(named) ||
      !platform::fs::ReadFileStart(PilotFile(named, ".lbk"), kRecordSize, bytes, size)) {
    platform::DebugOutputF("Couldn't open %s's logbook.\n", named);
    Initialize();
    return 0;
  }
  // Built before decoding, because `callsign` may point into this record, whose Callsign the
  // decoding and Initialize overwrite.
  const std::string path = PilotFile(named, ".lbk");
  if (size == kOldRecordSize || size == kRecordSize) {
    if (bytes.size() != size) {
      platform::DebugOutputF("Failed to read %s's logbook.\n", named);
      SetAsideDamagedLogbook(path, "the file cannot be read whole");
      Initialize();
      return 2;
    }
    // The size alone tells the two formats apart, and each has its own scramble selector.
    const bool old = size == kOldRecordSize;
    DecryptBuffer(old ? kScrambleOldLogbook : kScrambleDoubleLayer, bytes.data(), static_cast<long>(size));
    if (!(old ? DecodeOld(bytes.data(), bytes.size()) : Decode(bytes.data(), bytes.size()))) {
      platform::DebugOutputF("Failed to read %s's logbook.\n", named);
      SetAsideDamagedLogbook(path, "the logbook's record cannot be decoded");
      Initialize();
      return 2;
    }
  } else {
    platform::DebugOutputF("%s's logbook is old file format.\n", named);
    SetAsideDamagedLogbook(path, std::to_string(size) + " bytes, where a logbook holds " +
                                     std::to_string(kRecordSize) + " (or " + std::to_string(kOldRecordSize) +
                                     " in the old format): the file is cut short or damaged");
    Initialize();
    return 0;
  }
  if (Check != 0) {
    platform::DebugOutputF("%s: Failed checksum\n", platform::fs::NativePath(path).c_str());
    SetAsideDamagedLogbook(path, "its check field is not zero: the file is damaged");
    Initialize();
    return 0;
  }
  // The password is read as raw bytes, and the scrambling covers just the first ten, so the
  // terminator is set here.
  Password[kPasswordBytes] = '\0';
  if (IsActive()) ApplyToGame();
  return 1;
}

int LogBookData::SaveData() {
  if (!ValidCallsign(Callsign)) {
    platform::DebugOutput("Couldn't save logbook");
    return 0;
  }
  uint8_t image[kRecordSize];
  EncodeFile(image);
  if (!platform::fs::ReplaceFile(PilotFile(Callsign, ".lbk"), image, sizeof image)) {
    platform::DebugOutput("Couldn't save logbook");
    return 0;
  }
  // The settings remember the last pilot for LoadLastPilot. A pilot named on the command line does
  // not replace that memory, and unchanged names cause no write of the settings.
  if (gCommandLineUserName.empty() &&
      (strncmp(Name, reinterpret_cast<const char*>(gGlobalSettings.PilotName), 20) != 0 ||
       strncmp(Callsign, reinterpret_cast<const char*>(gGlobalSettings.PilotCallsign), 12) != 0)) {
    std::memset(gGlobalSettings.PilotName, 0, sizeof gGlobalSettings.PilotName);
    std::memset(gGlobalSettings.PilotCallsign, 0, sizeof gGlobalSettings.PilotCallsign);
    std::memcpy(gGlobalSettings.PilotName, Name, std::min(strlen(Name), sizeof gGlobalSettings.PilotName));
    std::memcpy(gGlobalSettings.PilotCallsign, Callsign,
                std::min(strlen(Callsign), sizeof gGlobalSettings.PilotCallsign));
    gGlobalSettings.MarkChanged();
    gGlobalSettings.Save();
  }
  // Saving refreshes the session's identity but, unlike loading, does not read the options and
  // rules again.
  if (IsActive()) ApplyIdentity();
  return 1;
}

int LogBookData::CopyFrom(const LogBookData* record) {
  if (record == nullptr) return 0;
  // After copying the working copy into LogBook, the test below brings the new pilot into the game
  // at once.
  if (record != this) *this = *record;
  if (IsActive()) ApplyToGame();
  return 1;
}

void LogBookData::ApplyToGame() const {
  ApplyIdentity();
  gPlayerOptions.LoadOptions(OptionsFile);
  LoadRules(Callsign);
  gLogbookScreenFlags |= kLogbookLoaded;
}

void LogBookData::ApplyIdentity() const {
  // Without a local session of this type there is nothing to update; a later load, save or copy of
  // the active record hands the identity over.
  auto* session = dynamic_cast<VortanSessionEntity*>(vuLocalSessionEntity);
  if (session == nullptr) return;
  session->SetPlayerName(RankAndName());
  session->SetPlayerCallsign(Callsign);
  session->SetRating(AceFactor);
  session->SetInitialRating(AceFactor);
  session->SetVoice(static_cast<uint8_t>(Voice & 0xff));
}

// A valid command-line callsign goes before the one in the settings. If its logbook does not load,
// the settings' pilot is loaded as a base and saved under the command-line callsign, which makes a
// new pilot with the last one's data. Without a command-line pilot, a failed load gives 0 and
// leaves a fresh record.
int LogBookData::LoadLastPilot() {
  const std::string settingsName = Bounded(gGlobalSettings.PilotName, sizeof gGlobalSettings.PilotName);
  const std::string settingsCallsign = Bounded(gGlobalSettings.PilotCallsign, sizeof gGlobalSettings.PilotCallsign);
  // Cut to the 12 characters that Callsign can hold.
  const std::string commandLine = gCommandLineUserName.substr(0, 12);
  const bool named = !commandLine.empty() && ValidCallsign(commandLine.c_str());
  if (!settingsName.empty()) CopyText(Name, settingsName.c_str(), sizeof Name - 1);
  const std::string callsign = named ? commandLine : settingsCallsign;
  if (!callsign.empty()) CopyText(Callsign, callsign.c_str(), sizeof Callsign - 1);
  if (Name[0] != '\0' && Callsign[0] != '\0') {
    // A separate copy, since LoadData changes Callsign while it still uses its argument.
    const std::string wanted = Callsign;
    if (LoadData(wanted.c_str()) == 1) return 1;
    if (!named) return 0;
    // The failed load has reset both fields to the defaults, so the settings' pilot is put in
    // again.
    if (!settingsCallsign.empty()) CopyText(Callsign, settingsCallsign.c_str(), sizeof Callsign - 1);
    if (!settingsName.empty()) CopyText(Name, settingsName.c_str(), sizeof Name - 1);
    if (Name[0] != '\0' && Callsign[0] != '\0') {
      const std::string last = Callsign;
      if (LoadData(last.c_str()) != 1) Initialize();
      gLogbookScreenFlags |= kLogbookPilotListChanged;
      // Must follow the load, which replaces Callsign with the base pilot's; SaveData then takes
      // the file name from the new one.
      SetCallsign(commandLine.c_str());
      SaveData();
      return 1;
    }
  }
  platform::DebugOutput("Failed to get registry entries.\n");
  Initialize();
  return 0;
}

void LogBookData::DeletePilotFiles() {
  if (ValidCallsign(Callsign)) {
    for (const char* extension : {".rul", ".pop", ".pop2", ".lbk", ".plc"}) {
      platform::fs::RemoveFile(PilotFile(Callsign, extension));
    }
  }
  // Comes last because it resets Callsign, from which the file names above are made.
  Initialize();
}

// XOR undoes itself, so the same call scrambles and unscrambles. Calls must come in pairs around
// any clear use of the field.
void LogBookData::ScramblePassword() {
  for (size_t i = 0; i < kPasswordBytes; ++i) {
    Password[i] = static_cast<char>(Password[i] ^ kPasswordKeyA[i % 21] ^ kPasswordKeyB[i % 25]);
  }
}

void LogBookData::GetPassword(char* buffer) {
  ScramblePassword();
  std::memcpy(buffer, Password, kPasswordBytes);
  buffer[kPasswordBytes] = '\0';
  // Scrambles the field again, so that it is clear only during the copy.
  ScramblePassword();
}

int LogBookData::CheckPassword(const char* text) {
  char clear[kPasswordBytes + 1];
  GetPassword(clear);
  return std::strcmp(clear, text != nullptr ? text : "") == 0 ? 1 : 0;
}

int LogBookData::SetPassword(const char* text) {
  if (text == nullptr || std::strlen(text) > kPasswordBytes) return 0;
  std::memset(Password, 0, sizeof Password);
  std::memcpy(Password, text, std::strlen(text));
  ScramblePassword();
  return 1;
}

// The text lies in one buffer shared by all records and is valid until the next call. Ranks 0 to 5
// select texts 300 to 305, and the clamp keeps a rank from a file inside that range.
const char* LogBookData::RankAndName() const {
  static char shared[128];
  const char* rank = gStringTable != nullptr ? gStringTable->GetString(kRankTextId + std::clamp(Rank, 0, kMaxRank))
                                             : nullptr;
  if (rank == nullptr) {
    std::snprintf(shared, sizeof shared, "%s", Name);
  } else {
    std::snprintf(shared, sizeof shared, "%s %s", rank, Name);
  }
  return shared;
}

void LogBookData::SetName(const char* text) { CopyText(Name, text, 20); }
void LogBookData::SetCallsign(const char* text) { CopyText(Callsign, text, 12); }
void LogBookData::SetCommissioned(const char* text) { CopyText(Commissioned, text, 12); }
void LogBookData::SetOptionsFile(const char* text) { CopyText(OptionsFile, text, 12); }
void LogBookData::SetPersonal(const char* text) { CopyText(Personal, text, 120); }
void LogBookData::SetSquadron(const char* text) { CopyText(Squadron, text, 19); }
// A picture or patch is either a built-in image or a file: setting one clears the other.
static void SetImageFile(char (&file)[33], int32_t& id, const char* text) {
  CopyText(file, text, 32);
  id = 0;
}
static void SetImageId(char (&file)[33], int32_t& id, int32_t value) {
  id = value;
  std::memset(file, 0, sizeof file);
}
void LogBookData::SetPictureFile(const char* text) { SetImageFile(PictureFile, PictureID, text); }
void LogBookData::SetPictureID(int32_t id) { SetImageId(PictureFile, PictureID, id); }
void LogBookData::SetPatchFile(const char* text) { SetImageFile(PatchFile, PatchID, text); }
void LogBookData::SetPatchID(int32_t id) { SetImageId(PatchFile, PatchID, id); }

void LogBookData::UpdateDogfight(int result, float hours, bool versusHumans, int kills, int killed, int humanKills,
                                 int killedByHumans) {
  gLogbookAwards = 0;
  FlightHours += hours;
  // A match against humans counts in both pairs of totals, and a result of 0 in neither wins nor
  // losses.
  if (versusHumans) {
    if (result >= 1) AddCount(DogfightMatchesWonVsHumans, 1);
    if (result <= -1) AddCount(DogfightMatchesLostVsHumans, 1);
  }
  if (result >= 1) AddCount(DogfightMatchesWon, 1);
  if (result <= -1) AddCount(DogfightMatchesLost, 1);
  AddCount(DogfightKills, kills);
  AddCount(DogfightKilled, killed);
  AddCount(DogfightHumanKills, humanKills);
  AddCount(DogfightKilledByHumans, killedByHumans);
  SaveData();
}

void LogBookData::UpdateCampaignMission(const LogbookMissionResult& r) {
  const LogbookScoring scoring = Scoring();
  // Cleared first, because the penalty bit read further down must come from this mission alone.
  gLogbookAwards = 0;
  FlightHours += r.hours;
  if (!g_bDisableCrashEjectCourtMartials) {
    if (r.flags & LogbookMissionResult::kCrashed) {
      TotalScore -= 25;
      gLogbookAwards |= kAwardPenalty | kAwardCrash;
    }
    if (r.flags & LogbookMissionResult::kEjected) {
      TotalScore -= 50;
      gLogbookAwards |= kAwardPenalty | kAwardEjection;
    }
  }
  for (int i = 0; i < r.friendlyKills; ++i) {
    // The penalty grows over the whole career, not just this mission. From a clean record the
    // first kill costs 100 and the second 200; from the third on, the human-kill flag wipes score
    // and rank, and without it the cost stays 200.
    if (FriendlyKillPenalties == 0) {
      TotalScore -= 100;
      gLogbookAwards |= kAwardPenalty | kAwardFirstFriendlyKill;
    } else {
      TotalScore -= 200;
      if (FriendlyKillPenalties != 1 && (r.flags & LogbookMissionResult::kKilledFriendlyHuman)) {
        TotalScore = 0;
        Rank = 0;
        gLogbookAwards |= kAwardPenalty | kAwardFriendlyHumanKill;
      } else {
        gLogbookAwards |= kAwardPenalty | kAwardFriendlyKill;
      }
    }
    AddCount(FriendlyKillPenalties, 1);
  }
  const bool penalised = (gLogbookAwards & kAwardPenalty) != 0;
  if (!penalised) {
    // One hour flown, nothing else counted, all balance values 4, extras 0, rating 3 and realism 1
    // give 3.33 * 15 * 3 / 30 + 1 = 6 points. With realism 0 only the hours remain.
    const float points = MissionFactor(r) * DifficultyFactor(scoring) * static_cast<float>(r.rating) *
                             scoring.realism / 30.0f + r.hours;
    TotalScore += static_cast<int32_t>(std::lround(points));
  }
  TotalScore = std::max(TotalScore, 0);
  if (!(r.flags & LogbookMissionResult::kDoesNotCount)) {
    AddCount(Missions, 1);
    TotalMissionRating += r.rating;
    TotalScore -= 5 * r.packagePilotsLost;
    AddCount(AirKills, r.airKills);
    AddCount(Killed, r.killed);
    AddCount(HumanKills, r.humanKills);
    AddCount(LossMark1Count, r.lossMark1);
    AddCount(LossMark2Count, r.lossMark2);
    AddCount(GroundKills, r.groundKills);
    AddCount(StaticKills, r.staticKills);
    AddCount(NavalKills, r.navalKills);
    if (!penalised) AwardMedals(r, scoring);
  }
  // Runs after the medals, whose bonuses can lift the score over a rank's threshold, and before
  // saving, so that the file holds the new rank.
  UpdateRank();
  SaveData();
}

void LogBookData::AwardMedals(const LogbookMissionResult& r, const LogbookScoring& scoring) {
  auto award = [this](int medal, uint32_t bit, int32_t bonus) {
    // The count is one byte and stops at 255; the award bit and the bonus are still given.
    if (Medals[medal] < 255) ++Medals[medal];
    gLogbookAwards |= kAwardMedal | bit;
    TotalScore += bonus;
  };
  if (r.rating >= 3) {
    int32_t g = 0;
    if (r.flags & LogbookMissionResult::kTargetDestroyed) g += 2;
    if (r.flags & LogbookMissionResult::kLanded) g += 1;
    if (r.packagePilotsLost == 0) g += 1;
    const int32_t feats = r.navalKills + r.airKills + std::min(r.groundKills / 2, 10) +
                          std::min(r.staticKills / 2, 10) + g;
    const float points = MissionFactor(r) * DifficultyFactor(scoring) * static_cast<float>(feats) *
                         static_cast<float>(r.rating) * scoring.realism;
    const long p = std::lround(points);
    // At most one of medals 0 to 3 is given. Too little realism drops a mission to a lower branch:
    // 8000 points at realism 0.6 miss medal 1 and give medal 2.
    if (p > 9600 && scoring.realism > 0.9f && r.rating >= 4) {
      award(0, kAwardMedal0, 20);
    } else if (p > 7800 && scoring.realism > 0.7f) {
      award(1, kAwardMedal1, 15);
    } else if (p > 6000 && scoring.realism > 0.5f) {
      award(2, kAwardMedal2, 10);
    } else if (p > 4800) {
      award(3, kAwardMedal3, 5);
    }
  }
  // A death or loss ends the streak, while a clean mission flown invincible neither ends nor
  // extends it. The hundredth counted mission gives medal 5 and starts the streak again.
  if (r.killed != 0 || r.lossMark1 != 0 || r.lossMark2 != 0) {
    ConsecutiveMissions = 0;
  } else if (!scoring.invincible) {
    AddCount(ConsecutiveMissions, 1);
  }
  if (ConsecutiveMissions >= 100) {
    award(5, kAwardMedal5, 0);
    ConsecutiveMissions = 0;
  }
}

void LogBookData::FinishCampaign(int result) {
  // The mark moves even when the result earns no credit: with the mark at 10 and 14 missions
  // flown, it becomes 14 and the next credit needs 19.
  if (Missions < MissionsAtLastCampaign + 5) {
    MissionsAtLastCampaign = Missions;
    return;
  }
  // Each credited result needs five new missions before the next.
  MissionsAtLastCampaign = Missions;
  // Every credited end gives 10 points, and a win 10 more. The campaign counts set here also open
  // the upper ranks in UpdateRank.
  TotalScore += 10;
  if (result > 0) {
    AddCount(CampaignsWon, 1);
    TotalScore += 10;
    if (Medals[4] < 255) ++Medals[4];
    gLogbookAwards |= kAwardMedal | kAwardMedal4;
  } else if (result < 0) {
    AddCount(CampaignsLost, 1);
  } else {
    AddCount(CampaignsTied, 1);
  }
  SaveData();
}

// Only raises the rank; a falling score does not take it back. The upper ranks need a finished
// campaign besides the score: 3500 points give 5 with a win, 4 with a tie, 3 with a loss and 2
// with none.
void LogBookData::UpdateRank() {
  int earned = 0;
  if (TotalScore > 3200 && CampaignsWon > 0) {
    earned = 5;
  } else if (TotalScore > 1600 && (CampaignsWon > 0 || CampaignsTied > 0)) {
    earned = 4;
  } else if (TotalScore > 800 && (CampaignsWon > 0 || CampaignsTied > 0 || CampaignsLost > 0)) {
    earned = 3;
  } else if (TotalScore > 300) {
    earned = 2;
  } else if (TotalScore > 150) {
    earned = 1;
  }
  if (earned > Rank) {
    Rank = earned;
    gLogbookAwards |= kAwardPromotion;
  }
}
