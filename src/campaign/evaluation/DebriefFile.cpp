// The debriefing record a player leaves behind: a plain-text file in the debriefing folder with
// his flight's header, its events, and every pilot's counters and weapons in aircraft-slot order.
//
//   <debrief folder>\YYYY-MM-DD_hh-mm-ss_Debrief.txt   (local time; "_2", "_3" ... when taken)
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>

#include "app/GlobalSettings.h"
#include "app/NamedCriticalSection.h"
#include "app/log/LogFile.h"
#include "campaign/evaluation/BriefScript.h"
#include "campaign/evaluation/EvaluationLocal.h"
#include "campaign/files/CampaignText.h"
#include "campaign/teams/Team.h"
#include "platform/files/FileSystem.h"
#include "vortlib/entities/GameThreads.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/LocalSession.h"
#include "vu/base/VuTime.h"

namespace {

// Writes a finished flight to a text file of its own. `WriteDebriefFile` brings the evaluation's
// results up to date under `campCritical`, creates the file once it meets a flight with a human
// pilot, and lets `WritePilots` print the requested flight. That prints the header ahead of the
// first pilot and then one block per aircraft slot. A single time reading serves both the file
// name and the header, and the file is closed after the lock is released.
constexpr int kMaxPasses = 10;
constexpr int kMaxSuffix = 1000;
constexpr size_t kCountryLength = 29;
// A `pilotSlot` of 4 or more marks a human's record, a lower one an AI's. The flight size, the
// choice of pilots and the check for humans all rest on this.
constexpr int kHumanPilotSlot = 4;

bool IsHumanRecord(const PilotEvalRecord& pilot) { return pilot.pilotSlot >= kHumanPilotSlot; }

std::tm LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // Fills the caller's own struct, so another thread converting a time cannot overwrite the
  // result.
  localtime_r(&now, &local);
  return local;
}

std::string Stamp(const std::tm& t) {
  char name[64];
  // Zero-padded fields from year down to second make the names sort in order of time.
  std::snprintf(name, sizeof name, "%4d-%02d-%02d_%02d-%02d-%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                t.tm_min, t.tm_sec);
  return name;
}

// A file of its own: the name to the second, then "_2", "_3" ... while one exists. Made with
// exclusive creation, so two writers in one second never share a file.
FILE* CreateDebriefFile(const std::tm& when, std::string* path) {
  const std::string folder = gFolders.debrief.empty() ? std::string("Debrief") : gFolders.debrief;
  // The result is not examined here; a folder that could not be made shows up when the file is
  // opened below.
  if (!platform::fs::DirectoryExists(folder)) platform::fs::CreateDirectory(folder);
  const std::string stem = folder + "\\" + Stamp(when);
  for (int n = 1; n <= kMaxSuffix; ++n) {
    *path = stem + (n == 1 ? std::string() : "_" + std::to_string(n)) + "_Debrief.txt";
    if (platform::fs::FileExists(*path)) continue;
    // The "x" makes opening fail if the file exists, which closes the gap between the check above
    // and the creation.
    if (FILE* file = platform::fs::OpenFile(*path, "wx")) return file;
    if (!platform::fs::FileExists(*path)) break;  // not a name taken meanwhile: the folder refuses
  }
  LogPrint(LogCat::campaign, LogLevel::warn, "WriteDebriefFile: cannot open %s", path->c_str());
  return nullptr;
}

const char* GameTypeName(int type) {
  switch (type) {
    case GameType::instantAction: return "Instant Action";
    case GameType::dogfight: return "DogFight";
    case GameType::tacticalEngagement: return "Tactical Engagement";
    case GameType::campaign: return "Campaign";
    default: return "<unknown>";
  }
}

const char* PilotStatusText(int status) {
  switch (status) {
    case EvalPilotStatus::kia: return " - KIA";
    case EvalPilotStatus::mia: return " - MIA";
    case EvalPilotStatus::rescued: return " - RESCUED";
    default: return " - OK";  // ok and untouched
  }
}

const char* AircraftStatusText(int status) {
  // The status value is the position in this table, so the order of the texts matters and the
  // bound of 7 below must follow their number. A status outside it gives an empty text.
  static const char* const kTexts[] = {" - OK", " - REPAIRED", " - DAMAGED", " - DESTROYED", " - DAMAGED Left side ",
                                       " - DAMAGED Right side", " - DAMAGED Both sides"};
  return status >= 0 && status < 7 ? kTexts[status] : "";
}

void WriteHeader(FILE* f, const FlightEvalRecord& record, int country, const std::tm& now) {
  std::fputs("\n\n\n--------------------------------------------------------\n", f);
  // Seconds are rounded down to an even number, so 37 is written as 36 and the stamp can be one
  // second behind the file name.
  std::fprintf(f, "RECORD BEGIN TIMESTAMP %d/%d/%d %02d:%02d:%02d.\n", now.tm_mon + 1, now.tm_mday, now.tm_year + 1900,
               now.tm_hour, now.tm_min, now.tm_sec / 2 * 2);
  if (LocalSessionHasGame()) {
    std::fprintf(f, "Game is %s type %s\r\n", GameTypeName(LocalGameType()), LocalGameIsLocal() ? "Local" : "Networked");
  }
  const std::string mission = TacticalMissionName();
  if (!mission.empty()) std::fprintf(f, "Mission name: %s\n", mission.c_str());
  std::fprintf(f, "\nMission Type: %s \n", IndexedString(300 + record.mission).c_str());
  std::fprintf(f, "Flight Callsign: %s\n", record.name);
  const auto humans = std::count_if(record.pilots.begin(), record.pilots.end(), [](const auto& p) { return IsHumanRecord(*p); });
  // A human's record stands beside the AI record of the aircraft he took, so humans are
  // subtracted: 4 AI records and 1 human make a 4 ship flight.
  std::fprintf(f, "%d Ship Flight\n", static_cast<int>(record.pilots.size()) - static_cast<int>(humans));
  std::fprintf(f, "Ac type: %s \n", record.aircraftType);
  std::fprintf(f, "Country: %s \n", IndexedString(GetTeamTextId(country, 0, 0, 0), kCountryLength).c_str());
  std::fputs("\nFLIGHT EVENTS\n", f);
  for (const EvalEvent& event : record.events) std::fprintf(f, "Event %s \n", event.text);
}

void WritePilot(FILE* f, const PilotEvalRecord& p) {
  std::fputs("\n-------------\n", f);
  std::fprintf(f, "PILOT SLOT %d:\n\n", p.aircraftSlot + 1);
  std::fprintf(f, IsHumanRecord(p) ? "Human Player: %s \n" : "AI Player: %s \n", p.name);
  std::fprintf(f, "Callsign: %s \n", p.callsign);
  std::fprintf(f, "Pilot status %s \n", PilotStatusText(p.pilotStatus));
  std::fprintf(f, "Aircraft status %s \n", AircraftStatusText(p.aircraftStatus));
  std::fprintf(f, "AA Kills %d \n", p.aaKills);
  std::fprintf(f, "AG Kills %d \n", p.agKills);
  std::fprintf(f, "AS Kills %d \n", p.asKills);
  std::fprintf(f, "AN Kills %d \n", p.anKills);
  std::fprintf(f, "Shoot At %d \n", p.shotAt);
  std::fprintf(f, "Other Player Kills %d \n", p.playerKills);
  std::fputs("\nWEAPON DATA \n", f);
  int index = 0;
  for (const WeaponEvalRecord& w : p.weapons) {
    if (w.weaponIndex == 0) continue;
    // Numbers the loadouts that are printed, not their places in the array: with entries 0 and 2
    // in use, they appear as 0 and 1.
    std::fprintf(f, "\nLOADOUT %d: %s \n", index++, w.name);
    std::fprintf(f, "Starting Load %d \n", w.startingLoad);
    std::fprintf(f, "Fired %d \n", w.fired);
    std::fprintf(f, "Missed %d \n", w.missed);
    std::fprintf(f, "Hit %d \n", w.hit);
    // Weapon events lose their "@" characters here, while the flight events in the header are
    // written as they are.
    for (const EvalEvent& event : w.events) std::fprintf(f, "Event %s \n", StripAtSign(event.text).c_str());
  }
}

bool HumanHolds(const FlightEvalRecord& record, int aircraftSlot) {
  return std::any_of(record.pilots.begin(), record.pilots.end(),
                     [&](const auto& p) { return IsHumanRecord(*p) && p->aircraftSlot == aircraftSlot; });
}

// The pilots in aircraft-slot order: each pass walks the records and prints the one of the next
// slot (an AI record whose slot a human holds is passed over); a slot nobody can fill ends it.
void WritePilots(FILE* f, const FlightEvalRecord& record, int country, const std::tm& now) {
  // Stays -1 for a flight without pilots, so the loop below does not run and nothing is written.
  int highest = -1;
  for (const auto& p : record.pilots) highest = std::max(highest, static_cast<int>(p->aircraftSlot));
  int next = 0;
  bool headed = false;
  // One pass can print several slots. Records in slot order 0, 1, 2, 3 need a single pass, while
  // 3, 2, 1, 0 need four. The limit ends the search when a slot below the highest has no record.
  for (int pass = 0; pass < kMaxPasses && next <= highest; ++pass) {
    for (const auto& p : record.pilots) {
      if (!IsHumanRecord(*p) && HumanHolds(record, p->aircraftSlot)) continue;
      if (p->aircraftSlot != next) continue;
      // The header waits for the first pilot, so it appears once, and not at all when no pilot can
      // be printed.
      if (!headed) {
        WriteHeader(f, record, country, now);
        headed = true;
      }
      WritePilot(f, *p);
      // Moves on at once, within the same pass, so a second record for the slot just printed no
      // longer matches.
      ++next;
    }
  }
}

}  // namespace

// Drops every "@" wherever it stands and keeps the rest in order: "a@b@" becomes "ab".
std::string StripAtSign(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c != '@') out += c;
  }
  return out;
}

void MissionEvaluationClass::WriteDebriefFile(int16_t flightCampId, int pilotSlot, int country) {
  const std::tm now = LocalNow();
  FILE* file = nullptr;
  std::string path;
  {
    const NamedLockGuard lock(campCritical);
    endTime = vuxGameTime.load();
    friendlyLosses = 0;
    if (primaryFlight_ != nullptr) packageSuccess = static_cast<uint8_t>(EvaluateFlightResult(primaryFlight_));
    for (auto& record : flights_) {
      // A `campId` of 0 marks a record that takes no part; its results stay untouched.
      if (record->campId == 0) continue;
      // Evaluated before `aircraftNow` is put back to the starting number, so the evaluation still
      // sees the old count.
      record->successLevel = static_cast<uint8_t>(EvaluateFlightResult(record.get()));
      record->aircraftNow = record->aircraftAtStart;
      int humans = 0;
      for (auto& pilot : record->pilots) {
        if (!IsHumanRecord(*pilot)) continue;
        ++humans;
        // Both the slot and the flight must match, because the same pilot slot number can occur in
        // several flights.
        if (pilot->pilotSlot == pilotSlot && record->campId == flightCampId) pilot->debriefed = 1;
      }
      if (humans == 0) continue;
      // Created at most once and only when a human is found, so a mission flown by the AI alone
      // leaves no file.
      if (file == nullptr) file = CreateDebriefFile(now, &path);
      if (file == nullptr) break;
      if (record->campId == flightCampId) WritePilots(file, *record, country, now);
    }
  }
  if (file == nullptr) return;
  std::fputs("\n", file);
  // Buffered output may reach the disk only on closing, so a full disk can first show itself here.
  if (std::fclose(file) != 0) LogPrint(LogCat::campaign, LogLevel::warn, "WriteDebriefFile: cannot write %s", path.c_str());
}
