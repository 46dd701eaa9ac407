/*
 * Turns a dogfight settings record into the state of a running game. Bytes from a file or a
 * message are laid over a full record, held to ranges and stored under the settings lock;
 * ApplySettings then derives the meeting point, clock, flights, team relations and weather from
 * them. LoadSettings stops at the stored record, while ReceiveSettings goes on to apply it. The
 * centre must be computed before flights are placed, because ApplySettingsToFlight measures each
 * start position from it. The sim and the mission evaluation are reached through two tables of
 * hooks whose members start out null.
 */
#include "campaign/modes/Dogfight.h"
#include "campaign/modes/DogfightHooks.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/NamedCriticalSection.h"
#include "app/log/LogFile.h"
#include "app/log/MonoPrint.h"
#include "app/log/NotBuiltYet.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/teams/TeamRelations.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/air/FlightWeapons.h"
#include "platform/ByteFields.h"
#include "platform/files/FileSystem.h"
#include "resmgr/CampFile.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/GameThreads.h"
#include "vortlib/entities/GridCell.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/joindata/GameClock.h"
#include "vortlib/messages/game/SlotMessages.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuSessionEntity.h"

DogfightClass TheDogfight;

namespace {

DogfightSimHooks gSim;
DogfightEvaluationHooks gEvaluation;

constexpr float kFeetPerCellUnit = 3279.98f;
constexpr uint8_t kWaypointAction = 11;
constexpr CampaignTime kStationTime = 10800000;
constexpr uint32_t kReturnLegFlags = 64;
constexpr uint8_t kSweepMission = 7;

// Start directions and regeneration headings of teams 0..4; teams above take team 0's.
constexpr float kDirection[5][2] = {{0.0f, 0.0f}, {0.7071f, -0.7071f}, {0.7071f, 0.7071f}, {-0.7071f, -0.7071f},
                                    {-0.7071f, 0.7071f}};
constexpr float kRegenerationHeading[5] = {0.0f, -0.785398f, 0.785398f, 2.356194f, -2.356194f};
// The column of a callsign is its altitude step in ApplySettingsToFlight. Row 0 only keeps the
// rows aligned with team numbers, since CallsignIndex turns team 0 away before looking.
constexpr int kCallsigns[5][5] = {
    {-1, -1, -1, -1, -1}, {121, 91, 120, 141, 149}, {7, 88, 82, 123, 135}, {1, 21, 128, 32, 16}, {22, 58, 105, 133, 69}};

// Weapon class bits and guidance bits of the dogfight loadout.
constexpr uint32_t kAirToAirMissile = 0x2000, kGunStore = 0x4, kPodStore = 0x4000;
// The third value contains the heat bit (34 = 32 + 2), so a test of bit 2 alone does not tell
// those two missile kinds apart.
constexpr uint32_t kRadarGuidance = 4, kHeatGuidance = 2, kThirdGuidance = 34;

// An outlying value is not moved to the nearest end: 1.2 gives 0.5, not 1. NaN fails the first
// test and gives 0.5 too.
float FractionOrHalf(float value) { return std::isfinite(value) && value >= 0.0f && value <= 1.0f ? value : 0.5f; }
float FiniteOrZero(float value) { return std::isfinite(value) ? value : 0.0f; }

VuGameEntity* LocalGameEntity() {
  VortanSessionEntity* local = LocalSession();
  return local != nullptr ? local->Game() : nullptr;
}

}  // namespace

namespace dogfighthooks {

// A machine without a game counts as owner, so settings can be applied to flights before any
// session has joined one.
bool OwnsGame() { return !LocalSessionHasGame() || LocalGameIsLocal(); }

const DogfightSimHooks& Sim() { return gSim; }
const DogfightEvaluationHooks& Evaluation() { return gEvaluation; }

VuEntity* PlayerVehicle() { return CallHook(gSim.playerVehicle, "OTWDriverClass player vehicle"); }

// Counts a session in any state but the menus, and leaves out the local one; AnySessionFlying
// below is stricter about the state but includes the local session.
bool OtherSessionInFlight() {
  VuGameEntity* game = LocalGameEntity();
  if (game == nullptr) return false;
  for (VuSessionEntity* member : game->Members()) {
    const auto* session = dynamic_cast<const VortanSessionEntity*>(member);
    if (session != nullptr && session != vuLocalSessionEntity && session->GetFlyState() != FlyState::menus) return true;
  }
  return false;
}

bool AnySessionFlying() {
  VuGameEntity* game = LocalGameEntity();
  if (game == nullptr) return false;
  for (VuSessionEntity* member : game->Members()) {
    const auto* session = dynamic_cast<const VortanSessionEntity*>(member);
    if (session != nullptr && session->GetFlyState() == FlyState::flying) return true;
  }
  return false;
}

}  // namespace dogfighthooks

using namespace dogfighthooks;

// Replaces the whole table, so a member left unset goes back to null. To change a single hook,
// start from the copy CurrentDogfightSimHooks() returns.
void SetDogfightSimHooks(const DogfightSimHooks& hooks) { gSim = hooks; }
DogfightSimHooks CurrentDogfightSimHooks() { return gSim; }
void SetDogfightEvaluationHooks(const DogfightEvaluationHooks& hooks) { gEvaluation = hooks; }
DogfightEvaluationHooks CurrentDogfightEvaluationHooks() { return gEvaluation; }

// --- settings record ---

void DogfightSettings::HoldToRanges() {
  mapXFraction = FractionOrHalf(mapXFraction);
  mapYFraction = FractionOrHalf(mapYFraction);
  // An unknown game type falls back to furball instead of the nearest valid type, whereas the
  // players status is clamped, so 7 becomes 2.
  if (gameType < 0 || gameType >= kGameTypes) gameType = DogfightGameType::furball;
  playersStatus = std::clamp(playersStatus, 0, 2);
  // Only non-finite values are replaced here. The lower limit of 1 on range, start time and points
  // to win is set later, in ApplySettings.
  startRange = FiniteOrZero(startRange);
  startAltitude = FiniteOrZero(startAltitude);
  radarMissiles = std::min<uint8_t>(radarMissiles, kMaxMissiles);
  thirdMissiles = std::min<uint8_t>(thirdMissiles, kMaxMissiles);
  heatMissiles = std::min<uint8_t>(heatMissiles, kMaxMissiles);
  weather1 = FiniteOrZero(weather1);
  weather2 = FiniteOrZero(weather2);
  weather3 = FiniteOrZero(weather3);
}

bool DogfightSettings::Read(const uint8_t* bytes, size_t size, const DogfightSettings& current) {
  if (bytes == nullptr || size < kWeatherOffset) return false;
  // Starting from a complete record lets a short one be decoded by the same field list: 35 bytes
  // overwrite offsets 0 to 34, and the weather from 35 on stays as `current` had it. Bytes past
  // kSize are ignored.
  std::vector<uint8_t> record = current.Bytes();
  std::memcpy(record.data(), bytes, std::min(size, kSize));
  // Decoding into a separate object keeps this one untouched on failure, and lets `current` be the
  // very object being read into.
  DogfightSettings read;
  if (!platform::DecodeFields(read, record.data(), record.size())) return false;
  read.HoldToRanges();
  *this = read;
  return true;
}

std::vector<uint8_t> DogfightSettings::Bytes() const {
  std::vector<uint8_t> bytes;
  platform::AppendFields(*this, bytes);
  return bytes;
}
// Read copies up to kSize bytes into a buffer sized by Bytes(), so the field list and kSize must
// agree; a field added to one alone stops the build here.
static_assert(platform::FieldsSize(DogfightSettings{}) == DogfightSettings::kSize);

// --- the object ---

DogfightClass::DogfightClass() = default;

DogfightClass::~DogfightClass() = default;

std::string DogfightClass::SettingsFile() const {
  return settingsFile_.empty() ? CampFileFolder("dfs") + "\\default.DFS" : settingsFile_;
}

int DogfightClass::LoadSettings() {
  std::vector<uint8_t> bytes;
  uint64_t fileSize = 0;
  const std::string path = SettingsFile();
  if (!platform::fs::ReadFileStart(path, DogfightSettings::kSize, bytes, fileSize)) return 0;
  // The weather's hook is called outside the lock, which stays the innermost.
  DogfightSettings current = Settings();
  // Tested by hand instead of through CallHook, so without the hook the weather already in the
  // record serves as the present weather.
  if (gSim.currentWeather != nullptr) gSim.currentWeather(&current);
  bool read = false;
  // Only weather can come from `current`, because Read refuses anything too short to hold all the
  // fields before it.
  EditSettings([&](DogfightSettings& s) { read = s.Read(bytes.data(), bytes.size(), current); });
  if (!read) {
    LogDataFileProblem(LogCat::campaign, true, "Dogfight settings \"%s\": %zu bytes, the record needs at least %zu\n",
                       path.c_str(), bytes.size(), DogfightSettings::kWeatherOffset);
    return 0;
  }
  return 1;
}

bool DogfightClass::SaveSettings(const std::string& path) const {
  // Settings() hands over a copy, so the settings lock is not held during the file write.
  const std::vector<uint8_t> bytes = Settings().Bytes();
  if (platform::fs::ReplaceFile(path, bytes.data(), bytes.size())) return true;
  LogPrint(LogCat::campaign, LogLevel::warn, "Dogfight settings \"%s\": cannot be written\n", path.c_str());
  return false;
}

void DogfightClass::ReceiveSettings(const uint8_t* bytes, size_t size) {
  ResetSettingsFile();
  bool read = false;
  EditSettings([&](DogfightSettings& s) { read = s.Read(bytes, size, s); });
  if (!read) {
    LogPrint(LogCat::campaign, LogLevel::warn, "Dogfight Info: a settings record of %zu bytes is short\n", size);
    return;
  }
  // Must stay outside EditSettings: ApplySettings takes the same non-recursive lock again.
  ApplySettings();
}

void DogfightClass::SendSettings(VuEntity* session) {
  if (LocalGameEntity() == nullptr) return;
  ResetSettingsFile();
  const std::vector<uint8_t> bytes = Settings().Bytes();
  // An entity that is not a session casts to null and is therefore handled like a null argument.
  SendDogfightInfo(dynamic_cast<VuSessionEntity*>(session), bytes.data(), bytes.size());
}

void DogfightClass::RequestSettings(VuEntity*) { RequestDogfightInfo(); }

void DogfightClass::TeamDirection(int team, float* dx, float* dy) {
  // Team 0's direction is (0, 0), so team 0 and teams above 4 start right on the centre.
  const int row = team >= 0 && team < 5 ? team : 0;
  *dx = kDirection[row][0];
  *dy = kDirection[row][1];
}

float DogfightClass::RegenerationHeading(int team) { return team >= 0 && team < 5 ? kRegenerationHeading[team] : 0.0f; }

// For example, team 2 with callsign 82 gives 2, the third place in its row.
int DogfightClass::CallsignIndex(int team, int callsignId) {
  if (team < 1 || team > 4) return -1;
  const int* row = kCallsigns[team];
  const int* found = std::find(row, row + 5, callsignId);
  return found != row + 5 ? static_cast<int>(found - row) : -1;
}

void DogfightClass::ApplySettings() {
  CampaignCore& campaign = CurrentCampaign();
  // Without a loaded campaign the record keeps its values, but nothing is derived from them.
  if (!campaign.HasFlags(CampFlag::loaded)) return;
  DogfightSettings applied;
  // The raised minimums are written back, so later readers of the record see the values in use.
  // The rest of the method works from the copy `applied`, since no other lock may be taken inside
  // this one.
  EditSettings([&](DogfightSettings& s) {
    s.HoldToRanges();
    s.startRange = std::max(s.startRange, 1.0f);
    s.startTime = std::max<uint32_t>(s.startTime, 1);
    s.pointsToWin = std::max<uint8_t>(s.pointsToWin, 1);
    applied = s;
  });
  // A theater size of 1024 at fraction 0.5 puts the centre at 512 * 3279.98, about 1,679,350 feet.
  centreY = static_cast<float>(campaign.TheaterSizeY) * applied.mapYFraction * kFeetPerCellUnit;
  centreX = static_cast<float>(campaign.TheaterSizeX) * applied.mapXFraction * kFeetPerCellUnit;
  InitGameTime(applied.startTime);
  if (OwnsGame()) {
    // Flights are gathered first and changed afterwards, so none has its route or position rebuilt
    // during the walk over the units.
    std::vector<FlightClass*> flights;
    ForEachRealUnit([&](CampBaseClass* unit) {
      if (auto* flight = dynamic_cast<FlightClass*>(unit); flight != nullptr) flights.push_back(flight);
    });
    for (FlightClass* flight : flights) ApplySettingsToFlight(flight);
  }
  const int16_t relation = applied.gameType == DogfightGameType::furball ? 5 : 1;
  // Only the relation of a team to itself is set, 5 in a furball and 1 in the team games;
  // relations between different teams are left alone.
  for (int team = 0; team < kTeams; ++team) SetRelations(team, team, relation);
  lastStatusTime = 0;
  regenerationListMade_ = true;
  CallHook(gSim.applyWeather, "WeatherClass dogfight weather", applied);
}

void DogfightClass::ApplySettingsToFlight(FlightClass* flight) {
  if (flight == nullptr) return;
  const DogfightSettings current = Settings();
  const float range = std::max(current.startRange, 1.0f);
  // Whole seconds in milliseconds, at 1500 feet of range per second: 30,000 feet gives 20,000, and
  // a range under 750 feet gives 0.
  const CampaignTime offset = static_cast<CampaignTime>(std::lround(range / 1500.0f)) * 1000;
  const int team = flight->GetTeam();
  float dx = 0.0f, dy = 0.0f;
  TeamDirection(team, &dx, &dy);
  // Half the range from the centre puts opposite teams the full range apart. At 30,000 feet, teams
  // 1 and 4 start 30,000 feet from each other, but teams 1 and 2, at right angles, about 21,200.
  const float startX = centreX + dx * range / 2.0f;
  const float startY = centreY + dy * range / 2.0f;
  // A callsign outside the team's five stacks as the first.
  const int index = std::max(CallsignIndex(team, flight->GetCallsignId()), 0);
  const int number = std::max<int>(flight->GetCallsignNumber(), 1);
  // Negative z is up, so each step climbs. Altitude -20000 with index 2 and number 2 gives -20000
  // - 1000 - 2500 = -23500. The index adds at most 2000 feet, less than the 2500 between numbers,
  // so no two pairs of index and number share a height.
  const float z = current.startAltitude - 500.0f * static_cast<float>(index) - 2500.0f * static_cast<float>(number - 1);
  flight->SetUnitLocation(startX, startY, z);
  if (OwnsGame()) {
    const NamedLockGuard hold(campCritical);
    // Waypoints take altitude as positive up, hence the sign change; they use the base altitude
    // without the callsign steps.
    const int altitude = static_cast<int>(-current.startAltitude);
    const CampaignTime start = current.startTime;
    // The old route goes first, as FreeLoadouts does for weapons below, so applying settings again
    // replaces both instead of adding to them.
    flight->DisposeWayPoints();
    // The grid arguments go Y first, then X. The route runs from the start to the centre and back
    // to the start.
    flight->AddUnitWP(FeetToGrid(startY), FeetToGrid(startX), altitude, 0.0f, start, 0, kWaypointAction);
    flight->AddUnitWP(FeetToGrid(centreY), FeetToGrid(centreX), altitude, 0.0f, start + offset, 0, kWaypointAction);
    // Has the same time as the centre waypoint and a station time of 10,800,000 ms, three hours.
    WayPointClass* back = flight->AddUnitWP(FeetToGrid(startY), FeetToGrid(startX), altitude, 0.0f, start + offset,
                                            kStationTime, kWaypointAction);
    if (back != nullptr) back->SetWPFlags(kReturnLegFlags);
    flight->FreeLoadouts();
    flight->SetFuelUsed(flight->GetFuelUsed() + 1);
    LoadWeapons(flight, nullptr, nullptr, 0, current.radarMissiles, kAirToAirMissile, kRadarGuidance);
    LoadWeapons(flight, nullptr, nullptr, 0, current.heatMissiles, kAirToAirMissile, kHeatGuidance);
    LoadWeapons(flight, nullptr, nullptr, 0, current.thirdMissiles, kAirToAirMissile, kThirdGuidance);
    if ((current.rulesFlags & DogfightRules::extraStore) != 0) LoadWeapons(flight, nullptr, nullptr, 0, 1, kGunStore, 0);
    LoadWeapons(flight, nullptr, nullptr, 0, 2, kPodStore, 0);
  }
  // From here on the steps do not depend on owning the game.
  flight->SetLastMove(current.startTime);
  flight->SetEntityFlag(LocalFlag::keepsCreationData);
  bool player = false;
  // One slot with a player is enough to mark the whole flight; the flags below are set or cleared
  // each time, so a flight its player has left loses the mark.
  for (int slot = 0; slot < FlightClass::kAircraft; ++slot) player |= flight->GetSlotPlayer(slot) != FlightClass::kNone;
  if (player) {
    flight->SetEntityFlag(LocalFlag::playerSlots);
  } else {
    flight->UnSetEntityFlag(LocalFlag::playerSlots);
  }
  flight->SetFlag100000(!player);
  flight->SetFlag400(true);
  flight->SetFlag4000000(true);
  flight->SetCurrentWaypointNum(2);
  flight->SetUnitMission(kSweepMission);
  MonoPrint("Apply Settings To Flight %08x %f %f %f\n", flight->Id().Key(), static_cast<double>(startX),
            static_cast<double>(startY), static_cast<double>(z));
}

int DogfightClass::GetTeamVehicleType(int vehicleClass, int team) {
  const ClassTableEntry* entry = GetClassEntry(vehicleClass + 100);
  if (entry == nullptr) return 0;
  const uint8_t* k = entry->vuClassData.classInfo;
  // Looks for the entry with the same five class bytes but the team as the sixth; a negative
  // result becomes 0 below.
  const int index = FindClassIndex(k[VU_DOMAIN], k[VU_CLASS], k[VU_TYPE], k[VU_STYPE], k[VU_SPTYPE],
                                   static_cast<uint8_t>(team), 0, 0);
  return std::max(index, 0);
}

// A furball needs no flights to start. The team games need real flights from two different teams,
// so three flights of team 1 alone are not enough.
bool DogfightClass::CanStart() const {
  const DogfightSettings current = Settings();
  if ((current.rulesFlags & DogfightRules::gameOver) != 0) return false;
  if (current.gameType == DogfightGameType::furball) return true;
  bool teams[kTeams] = {};
  ForEachRealUnit([&](CampBaseClass* unit) {
    // The remainder keeps the index inside the array: a team number of 9 would count as team 1.
    if (unit->IsFlight()) teams[unit->GetTeam() % kTeams] = true;
  });
  return std::count(std::begin(teams), std::end(teams), true) >= 2;
}
