// The hourly count of the teams' forces: statistics and their peaks, the initiative's drift back
// towards the middle, the force tables in the log, the two history files, and the penalty of a
// player's team that has not flown for too long.
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "app/ConfigVars.h"
#include "app/NamedCriticalSection.h"
#include "app/log/LogFile.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/entities/CampListWalk.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/planning/PlanningSteps.h"
#include "campaign/planning/PlayerInput.h"
#include "campaign/teams/Team.h"
#include "campaign/teams/TeamHistory.h"
#include "campaign/units/air/Squadron.h"
#include "campaign/units/base/Unit.h"
#include "campaign/units/ground/Battalion.h"
#include "platform/ByteFields.h"
#include "platform/files/FileSystem.h"
#include "resmgr/CampFile.h"
#include "vortlib/entities/GameThreads.h"
#include "vortlib/entities/VortanSessionEntity.h"

namespace {

constexpr int kInitiativeFloor = 40, kInitiativeCeiling = 60;
// Lies outside the 0 to 100 that Percent returns, so the mark of an inactive team cannot be
// mistaken for a real share.
constexpr uint8_t kInactiveSupply = 255;
constexpr int kPenaltyRating = -10;
constexpr CampaignTime kPenaltyGrace = 36000000;  // no penalty rating in the first 10 hours
constexpr int kAirDefenseRole = 5;

// What one step adds up per team besides the counts.
struct SupplySums {
  int supplied = 0, unsupplied = 0, fuelled = 0, unfuelled = 0;
};

double Hours(CampaignTime t) { return static_cast<double>(t) / kCampaignHour; }

// Saturates instead of wrapping: 65530 + 10 stays at 65535, where a plain cast would restart at 4.
uint16_t Count(int n) { return static_cast<uint16_t>(std::clamp(n, 0, 0xFFFF)); }

int UnitDomainOf(const UnitClass& unit) { return unit.ClassByte(VU_DOMAIN); }

// The squadron's pilots to "pilots.txt" in the log's folder (the PilotDebug switch).
class PilotReport {
 public:
  // Writes one line per squadron. Slots without a pilot, null or with a negative id, are left out
  // of all three pilot counts.
  void Add(const SquadronClass& squadron, CampaignTime now) {
    if (!Open()) return;
    int pilots = 0, free = 0, flying = 0;
    for (int i = 0; i < SquadronClass::kPilots; ++i) {
      const SquadronPilot* pilot = squadron.GetPilotData(i);
      if (pilot == nullptr || pilot->pilotId < 0) continue;
      ++pilots;
      free += pilot->status == PilotStatus::ready ? 1 : 0;
      flying += pilot->status == PilotStatus::flying ? 1 : 0;
    }
    std::fprintf(file_.get(),
                 "Team:%2d   CampID:%4d   SquadName:%4d   Pilots:%3d   FreePilots:%3d   PilotsInUse:%3d   Num:%3d   "
                 "TIME:%6.4f\n",
                 squadron.GetTeam(), static_cast<int>(squadron.GetCampID()), squadron.GetNameId(), pilots, free, flying,
                 squadron.CountVehicles(), Hours(now));
  }

 private:
  // Opens the file when the first squadron is reported, so without one no file is created. A
  // failed attempt is remembered in tried_, which keeps a report from trying again for every
  // further squadron. The two line breaks set this count apart from what earlier ones appended.
  bool Open() {
    if (file_ != nullptr) return true;
    if (tried_) return false;
    tried_ = true;
    std::string folder = TheLogFile.FileName();
    const size_t cut = folder.find_last_of("/\\");
    // The separator stays in the folder, so "logs/a.txt" gives "logs/"; a log name without one
    // leaves the bare file name.
    folder = cut == std::string::npos ? std::string() : folder.substr(0, cut + 1);
    file_ = platform::fs::OpenUniqueFile(folder + "pilots.txt", "a");
    if (file_ != nullptr) std::fputs("\n\n", file_.get());
    return file_ != nullptr;
  }

  platform::fs::UniqueFile file_;
  bool tried_ = false;
};

// Adds one unit to its team's counters and supply sums. The counters are only ever added to here,
// so CountTeams has to zero them and fill every pointer in counts first. Ships count as vehicles
// but leave before the supply sums; an air unit that is no squadron counts for nothing.
void CountUnit(UnitClass& unit, std::array<TeamStatistics*, kNumTeams>& counts, std::array<SupplySums, kNumTeams>& sums,
               PilotReport& pilots, CampaignTime now) {
  const int team = unit.GetTeam();
  // The team indexes both arrays, so a value outside them has to be dropped before the first
  // access.
  if (team < 0 || team >= kNumTeams) return;
  TeamStatistics& stats = *counts[static_cast<size_t>(team)];
  const int vehicles = unit.CountVehicles();
  const int domain = UnitDomainOf(unit);
  SupplySums& sum = sums[static_cast<size_t>(team)];
  if (domain == UnitDomain::land) {
    // A land unit goes into exactly one of the two counters, so groundVehicles does not include
    // air defence.
    uint16_t& count = unit.GetUnitRole() == kAirDefenseRole ? stats.airDefenseVehicles : stats.groundVehicles;
    count = Count(count + vehicles);
  } else if (domain == UnitDomain::sea) {
    stats.navalVehicles = Count(stats.navalVehicles + vehicles);
    return;
  } else if (unit.IsSquadron()) {
    stats.aircraft = Count(stats.aircraft + vehicles);
    const auto* squadron = dynamic_cast<const SquadronClass*>(&unit);
    if (g_bPilotDebug && squadron != nullptr) pilots.Add(*squadron, now);
  } else {
    return;
  }
  // What SupplyNeed and FuelNeed return for true becomes the held side of Percent, what they
  // return for false the missing side. A land unit that is no battalion has its vehicles counted
  // but adds nothing here.
  if (const auto* battalion = dynamic_cast<const BattalionClass*>(&unit); battalion != nullptr) {
    sum.supplied += battalion->SupplyNeed(true);
    sum.unsupplied += battalion->SupplyNeed(false);
    sum.fuelled += battalion->FuelNeed(true);
    sum.unfuelled += battalion->FuelNeed(false);
  } else if (const auto* squadron = dynamic_cast<const SquadronClass*>(&unit); squadron != nullptr) {
    sum.supplied += squadron->SupplyNeed(true);
    sum.unsupplied += squadron->SupplyNeed(false);
    sum.fuelled += squadron->FuelNeed(true);
    sum.unfuelled += squadron->FuelNeed(false);
  }
}

// The held share in percent; 100 when only held counts are there, 0 when there are none.
uint8_t Percent(int held, int missing) {
  const int total = held + missing;
  if (total <= 0) return held != 0 ? 100 : 0;
  // The division drops the fraction: 2 held and 1 missing give 200 / 3 = 66.
  return static_cast<uint8_t>(std::clamp(held * 100 / total, 0, 100));
}

// Lifts each peak to the present count if that is higher; nothing here lowers one. The two arrays
// are paired by index, so a new field must go into both at the same place.
void RaisePeaks(TeamData& data) {
  TeamStatistics& peak = data.peakStatistics;
  const TeamStatistics& now = data.statistics;
  uint16_t* peaks[] = {&peak.airDefenseVehicles, &peak.aircraft, &peak.groundVehicles, &peak.navalVehicles,
                       &peak.supply, &peak.fuel, &peak.unused};
  const uint16_t counts[] = {now.airDefenseVehicles, now.aircraft, now.groundVehicles, now.navalVehicles,
                             now.supply, now.fuel, now.unused};
  for (size_t i = 0; i < std::size(counts); ++i) *peaks[i] = std::max(*peaks[i], counts[i]);
}

void DriftInitiative(TeamClass& team) {
  if (gCampAIInputs.NewInitiativePoints != 0) return;
  // Scales the hourly leak to the recalculation interval in whole numbers: 4 per hour at an
  // interval of 30 gives 2, but 1 per hour gives 0 and no drift at all.
  const int leak = gCampAIInputs.InitiativeLeakPerHour * gCampAIInputs.StatisticsRecalculationInterval / 60;
  const int held = team.Data().initiative;
  if (held < kInitiativeFloor) {
    team.AddInitiative(leak);
  } else if (held < kInitiativeCeiling) {
    team.AddInitiative(-leak);
  }
}

// Works in three passes: zero the counters, add up all units, then finish the teams. TeamInfo is
// dereferenced without a check, so the caller must have made sure that every team exists.
void CountTeams() {
  std::array<TeamStatistics*, kNumTeams> counts{};
  std::array<SupplySums, kNumTeams> sums{};
  for (int t = 0; t < kNumTeams; ++t) {
    TeamStatistics& stats = TeamInfo[static_cast<size_t>(t)]->GetStatistics();
    stats.airDefenseVehicles = stats.aircraft = stats.groundVehicles = stats.navalVehicles = 0;
    stats.supply = stats.fuel = 0;
    counts[static_cast<size_t>(t)] = &stats;
  }
  const CampaignTime now = CurrentCampaign().CurrentTime.load();
  PilotReport pilots;
  ForEachCampEntityIn(AllUnitList, [&](CampBaseClass* entity) {
    auto* unit = dynamic_cast<UnitClass*>(entity);
    if (unit != nullptr && !unit->IsBrigade()) CountUnit(*unit, counts, sums, pilots, now);
  });
  for (int t = 0; t < kNumTeams; ++t) {
    TeamClass& team = *TeamInfo[static_cast<size_t>(t)];
    TeamData& data = team.Data();
    // An inactive team keeps its vehicle counts and the zeroed supply and fuel, but gets no new
    // peaks, no drift and no log tables.
    if ((team.GetFlags() & TeamFlag::active) == 0) {
      data.statistics.supplyPercent = kInactiveSupply;
      continue;
    }
    // The reserves must be copied before RaisePeaks, or the supply and fuel peaks would be
    // compared with the zeros set above. The log tables come last because they read both counts
    // and peaks.
    data.statistics.supply = data.supplyReserve;
    data.statistics.fuel = data.fuelReserve;
    RaisePeaks(data);
    DriftInitiative(team);
    const SupplySums& sum = sums[static_cast<size_t>(t)];
    data.statistics.supplyPercent = Percent(sum.supplied, sum.unsupplied);
    data.statistics.fuelPercent = Percent(sum.fuelled, sum.unfuelled);
    DumpTeamStatistics(t);
  }
}

// Turns the record into bytes before the file is touched, so a record that cannot be converted
// leaves the file as it was. A failed open or write costs this record and a warning; the caller
// goes on.
template <class Record>
void AppendRecord(const char* kind, const Record& record) {
  std::vector<uint8_t> bytes;
  if (!platform::AppendFields(record, bytes)) return;
  FILE* file = OpenCampFile("tmp", kind, "ab");
  if (file == nullptr) {
    LogPrint(LogCat::campaign, LogLevel::warn, "The history file tmp.%s cannot be opened; this hour is not kept in it\n",
             kind);
    return;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  CloseCampFile(file);
  if (!written) LogPrint(LogCat::campaign, LogLevel::warn, "The history file tmp.%s could not be written\n", kind);
}

// Copies the counts of all teams, inactive ones included, so it has to run after CountTeams to
// hold this hour's figures.
ForceHistoryRecord ForceHistory(CampaignTime now) {
  ForceHistoryRecord record;
  record.time = now;
  for (int t = 0; t < kNumTeams; ++t) record.statistics[static_cast<size_t>(t)] = TeamInfo[static_cast<size_t>(t)]->Data().statistics;
  return record;
}

UnitHistoryRecord UnitHistory(CampaignTime now) {
  UnitHistoryRecord record;
  record.time = now;
  ForEachCampEntityIn(AllUnitList, [&](CampBaseClass* entity) {
    if (!entity->IsBattalion()) return;
    int16_t x = 0, y = 0;
    entity->GetLocation(&x, &y);
    // Coordinates are stored as unsigned 16-bit values, so a negative one changes its look: -1 is
    // written as 65535.
    record.battalions.push_back({entity->GetTeam(), static_cast<uint16_t>(x), static_cast<uint16_t>(y)});
  });
  return record;
}

// Under "campCritical" (the caller's), so that a save copying the files never sees half a record.
void AppendHistory() {
  CampaignCore& campaign = CurrentCampaign();
  campaign.CountStatisticsUpdate();
  // Read once, so that both records of an update carry the same time and can be matched.
  const CampaignTime now = campaign.CurrentTime.load();
  AppendRecord("frc", ForceHistory(now));
  AppendRecord("his", UnitHistory(now));
}

int LocalTeamNumber() { return LocalSession() != nullptr ? LocalSession()->GetTeam() : -1; }

void PenaliseIdlePlayer() {
  if (g_nAutoSIM != 0) return;
  const int team = LocalTeamNumber();
  const TeamClass* own = GetTeamObject(team);
  if (own == nullptr) return;
  const CampaignTime now = CurrentCampaign().CurrentTime.load();
  // Signed 64-bit arithmetic keeps a rating time later than the clock as a negative idle time,
  // which returns below instead of turning into a huge one.
  const int64_t idle = static_cast<int64_t>(now) - static_cast<int64_t>(own->Data().lastRatingTime);
  if (idle <= static_cast<int64_t>(g_nNoPlayerPlay) * kCampaignHour) return;
  LogPrint(LogCat::campaign, LogLevel::notice, " ** Applying 2hours not flying penalty (rating of -10) to Player's team");
  // During the grace period the call is still made, with a rating of 0.
  ApplyPlayerInput(team, vuNullId, now < kPenaltyGrace ? 0 : kPenaltyRating);
}

bool AllTeamsPresent() {
  for (const TeamClass* team : TeamInfo) {
    if (team == nullptr) return false;
  }
  return true;
}

}  // namespace

// Holds campCritical over the whole update, which AppendHistory relies on. The counts come first
// because the history copies them. Exactly one initiative rule applies: with NewInitiativePoints
// set DriftInitiative does nothing and RecalcInitiative runs here instead.
void UpdateTeamStatistics() {
  const NamedLockGuard hold(campCritical);
  if (!AllTeamsPresent()) return;
  CountTeams();
  if (gCampAIInputs.NewInitiativePoints != 0) RecalcInitiative(LocalTeamNumber());
  AppendHistory();
  PenaliseIdlePlayer();
}
