// The evaluation's set-up before a mission: the package's facts, a record per flight, a record per
// pilot with his weapons; the dogfight's set-up and refresh; the players that join.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/NamedCriticalSection.h"
#include "app/log/LogFile.h"
#include "campaign/core/MissionData.h"
#include "campaign/entities/CampListWalk.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/Find.h"
#include "campaign/evaluation/EvaluationLocal.h"
#include "campaign/objectives/Objective.h"
#include "campaign/units/air/Callsigns.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/air/Package.h"
#include "campaign/units/air/PilotPool.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/classtable/WeaponScore.h"
#include "vortlib/entities/GameThreads.h"
#include "vortlib/entities/GridCell.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vu/base/VuTime.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuGridTree.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuRedBlackTree.h"
#include "vu/core/VuTreeIterator.h"

using evaluation_local::CopyText;

namespace {

// These three are waypoint flag bits tested with a bitwise and, so a waypoint with other flags set
// still matches.
constexpr uint32_t kActionWaypoint = 0x1;
constexpr uint32_t kStationWaypoint = 0x40;
constexpr uint32_t kAlternateWaypoint = 0x400;
constexpr uint8_t kAircraftPresent = 4;
constexpr uint16_t kGunFlag = 0x80;
// Bounds the search for target features, because features without value use up an attempt without
// filling a place.
constexpr int kFeatureAttempts = 20;

FlightClass* AsFlight(VuEntity* entity) { return dynamic_cast<FlightClass*>(entity); }

WayPointClass* FirstWaypointWith(const FlightClass* flight, uint32_t flags) {
  for (WayPointClass* w = flight->GetFirstUnitWP(); w != nullptr; w = w->GetNextWP()) {
    if ((w->GetWPFlags() & flags) != 0) return w;
  }
  return nullptr;
}

// Index 0 counts as no weapon, so it gives null like an index past the table. CountWeapons then
// records an empty name and counts the load without the gun factor.
const WeaponClassData* WeaponData(int index) {
  if (index <= 0 || static_cast<size_t>(index) >= gClassTables.weapons.size()) return nullptr;
  return &gClassTables.weapons[static_cast<size_t>(index)];
}

// The table is applied once and not chained: with the pairs 5 to 7 and 7 to 9, weapon 5 becomes 7.
// A pair whose replacement is 0 is passed over, so a later pair for the same weapon can still
// apply; with no match the weapon stays as it is.
int Substitute(int weapon, const WeaponSubstitutions& substitutions) {
  for (const auto& [from, to] : substitutions) {
    if (from == weapon && to != 0) return to;
  }
  return weapon;
}

// The record the weapon counts into: the same weapon's or the first empty one (null when all ten
// hold other weapons).
WeaponEvalRecord* WeaponSlotFor(PilotEvalRecord& pilot, int weapon) {
  for (WeaponEvalRecord& record : pilot.weapons) {
    if (record.weaponIndex == weapon || record.weaponIndex == 0) return &record;
  }
  return nullptr;
}

// Adds up the load over all hardpoints, one record per weapon type. Two hardpoints with 2 of the
// same weapon give one record with a startingLoad of 4. A type that finds no free record is left
// out, and only the first such case per pilot is logged.
void CountWeapons(PilotEvalRecord& pilot, const LoadoutStruct& loadout, const WeaponSubstitutions& substitutions) {
  bool overflowLogged = false;
  for (int h = 0; h < LoadoutStruct::kHardpoints; ++h) {
    if (loadout.WeaponID[h] == 0) continue;
    // Substitution comes before the record lookup, so hardpoints whose weapons map to the same
    // replacement share one record.
    const int weapon = Substitute(loadout.WeaponID[h], substitutions);
    WeaponEvalRecord* record = WeaponSlotFor(pilot, weapon);
    if (record == nullptr) {
      if (!overflowLogged) {
        LogPrint(LogCat::campaign, LogLevel::notice, "Evaluation: pilot %s carries more than %d weapon types; weapon %d not recorded\n",
                 pilot.name, PilotEvalRecord::kWeapons, weapon);
        overflowLogged = true;
      }
      continue;
    }
    const WeaponClassData* data = WeaponData(weapon);
    // A zero weaponIndex marks a record not yet in use. Name and weaponCount are set only on this
    // first use; later hardpoints just add to the load.
    if (record->weaponIndex == 0) {
      record->weaponIndex = static_cast<int16_t>(weapon);
      CopyText(record->name, data != nullptr ? data->Name : "");
      ++pilot.weaponCount;
    }
    // A gun's count is multiplied by ten, so a loadout count of 50 is recorded as 500; other
    // weapons count one for one.
    const int count = loadout.WeaponCount[h] * (data != nullptr && (data->Flags & kGunFlag) != 0 ? 10 : 1);
    record->startingLoad = static_cast<int16_t>(record->startingLoad + count);
  }
}

// Slots count from 0 but the text counts from 1: flight name "Cobra1" with slot 1 gives "Cobra12".
std::string SlotName(const char* flightName, int slot) {
  return std::string(flightName) + std::to_string(slot + 1);
}

bool InDogfight() { return evaluation_local::InDogfight(); }

}  // namespace

// Keeps the pilots sorted by pilotSlot: with 0, 1 and 3 present, a new 2 goes in before 3, and an
// equal slot goes after those already there. Each record has its own allocation, so the returned
// pointer survives later insertions but not the record's removal.
PilotEvalRecord* FlightEvalRecord::AddPilot(int pilotSlot, int aircraftSlot, FlightClass* flight,
                                            const WeaponSubstitutions& substitutions) {
  auto pilot = std::make_unique<PilotEvalRecord>();
  pilot->pilotSlot = static_cast<uint8_t>(pilotSlot);
  pilot->aircraftSlot = static_cast<uint8_t>(aircraftSlot);
  // Only a record whose pilot slot equals its aircraft slot takes the flight's pilot id; a record
  // with differing slots, or one without a flight, gets -1.
  pilot->pilotId = static_cast<int16_t>(pilotSlot == aircraftSlot && flight != nullptr ? flight->GetPilotId(aircraftSlot) : -1);
  pilot->pilotStatus = EvalPilotStatus::untouched;
  if (flight != nullptr) {
    if (const LoadoutStruct* loadout = flight->GetLoadout(aircraftSlot)) CountWeapons(*pilot, *loadout, substitutions);
  }
  auto after = std::find_if(pilots.begin(), pilots.end(), [pilotSlot](const auto& p) { return p->pilotSlot > pilotSlot; });
  PilotEvalRecord* added = pilot.get();
  pilots.insert(after, std::move(pilot));
  ++pilotCount;
  return added;
}

// The values for an evaluation without a package. Mission 7 also makes FindNearbyObjectives stop
// after clearing its list. The target coordinates are not touched here, so the callers set them.
void MissionEvaluationClass::ResetPackageFields() {
  packageMission = 7;
  packageContext = 0;
  packageFlags = 0;
  requester = vuNullId;
  supportFlights_.fill(vuNullId);
  packageByte = 0;
}

void MissionEvaluationClass::CopyPackage(UnitClass* unit) {
  // A unit that is not a package gets the default fields, and targetX and targetY keep their
  // former values.
  auto* package = dynamic_cast<PackageClass*>(unit);
  if (package == nullptr) return ResetPackageFields();
  const MissionRequestClass& request = package->Request();
  packageMission = request.mission;
  packageContext = request.context;
  packageFlags = static_cast<int16_t>(package->GetResponseFlags());
  requester = request.requester;
  supportFlights_ = {package->GetInterceptor(), package->GetAwacsId(), package->GetJstarId(), package->GetEcmId(),
                     package->GetTankerId()};
  packageByte = package->GetEscortMission();
  GridIndex x = 0, y = 0;
  package->GetDestination(&x, &y);
  targetX = static_cast<uint16_t>(x);
  targetY = static_cast<uint16_t>(y);
}

// The coordinates are set only together with a found strip. A flight without an alternate
// waypoint, or one with no objective at that place, gives null and -1, -1.
CampBaseClass* MissionEvaluationClass::FindAlternateStrip(FlightClass* flight, int16_t* x, int16_t* y) const {
  *x = -1;
  *y = -1;
  const WayPointClass* w = flight != nullptr ? FirstWaypointWith(flight, kAlternateWaypoint) : nullptr;
  if (w == nullptr) return nullptr;
  CampBaseClass* strip = GetObjectiveAt(w->GetWPX(), w->GetWPY());
  if (strip == nullptr) return nullptr;
  *x = w->GetWPX();
  *y = w->GetWPY();
  return strip;
}

// Keeps the objectives closest to the target in a fixed number of places. It reads packageMission,
// targetX, targetY and playerTeam, so these must be set before the call.
void MissionEvaluationClass::FindNearbyObjectives() {
  nearbyObjectives_.fill(vuNullId);
  if (packageMission != 1 && packageMission != 2) return;
  if (ObjProxList == nullptr || packageMission >= MissionDataTable.size()) return;
  std::array<float, kNearbyObjectives> distances;
  // 999.9 stands for a free place. It is also an upper limit, since an objective must be nearer
  // than the current worst entry to be taken.
  distances.fill(999.9f);
  const float radius = GridToFeet(MissionDataTable[packageMission].MinDist);
  // The tree is searched in feet, while the distances compared below are in grid units.
  VuGridIterator walk(ObjProxList, GridToFeet(static_cast<GridIndex>(targetX)), GridToFeet(static_cast<GridIndex>(targetY)), radius);
  static constexpr int kTypes[] = {1, 3, 6, 10, 11, 19, 20, 21, 25};
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    auto* objective = dynamic_cast<ObjectiveClass*>(entity);
    // Only objectives of the player's own team with a status of at least 31 qualify.
    if (objective == nullptr || objective->GetTeam() != playerTeam || objective->GetObjectiveStatus() < 31) continue;
    if (std::find(std::begin(kTypes), std::end(kTypes), objective->GetType()) == std::end(kTypes)) continue;
    GridIndex ox = 0, oy = 0;
    objective->GetLocation(&ox, &oy);
    const float d = std::sqrt(static_cast<float>((ox - targetX) * (ox - targetX) + (oy - targetY) * (oy - targetY)));
    // The largest distance is the place to overwrite. While places are free this picks the first
    // free one; afterwards a nearer objective pushes out the farthest. With 5, 12 and 8 held, a
    // new one at 7 replaces the 12. The result is therefore not sorted by distance.
    auto worst = std::max_element(distances.begin(), distances.end());
    if (*worst > d) {
      *worst = d;
      nearbyObjectives_[static_cast<size_t>(worst - distances.begin())] = objective->Id();
    }
  }
}

void MissionEvaluationClass::MarkAllAir() {
  ForEachCampEntityIn(AllAirList, [](CampBaseClass* unit) { unit->SetInPackage(true); });
}

// Rebuilds the evaluation around one flight: its package's flights if it has a package, otherwise
// every flight in AllAirList. The return value is 0 on every path. The lock is taken again by
// AddFlight and others below, so campCritical must allow the same thread to enter it repeatedly.
int MissionEvaluationClass::PreMissionEval(FlightClass* flight, uint8_t pilotSlot) {
  const NamedLockGuard lock(campCritical);
  MarkFlights(false);
  ClearRecords();
  for (std::string& text : relatedEvents_) text.clear();
  relatedIndex_ = 0;
  reserved = 0;
  // Without a flight the call ends with the records and related events cleared and the fields
  // below unchanged.
  if (flight == nullptr) return 0;
  UnitClass* package = flight->FindPackage();
  packageSuccess = 0;
  // This reset, like those of patrolTime and playerPilot_, has to come before the flights are
  // added, because AddFlight fills these values in on the way.
  playerAircraftSlot = kNoSlot;
  friendlyLosses = 0;
  timeOnTarget = flight->GetTimeOnTarget();
  actualTimeOnTarget = 0;
  patrolTime = 0;
  if (package != nullptr) {
    CopyPackage(package);
  } else {
    ResetPackageFields();
    // With no package to name a destination, the flight's present location serves as the target
    // position.
    GridIndex x = 0, y = 0;
    flight->GetLocation(&x, &y);
    targetX = static_cast<uint16_t>(x);
    targetY = static_cast<uint16_t>(y);
  }
  evalFlags = 0;
  // Must precede FindNearbyObjectives, which compares each objective's team with it.
  playerTeam = flight->GetTeam();
  CampBaseClass* strip = FindAlternateStrip(flight, &alternateX, &alternateY);
  alternateStrip = strip != nullptr ? strip->Id() : vuNullId;
  startTime = vuxGameTime.load();
  playerPilot_ = nullptr;
  scriptDataIndex = 0;
  FindNearbyObjectives();
  if (package == nullptr) {
    // The flights are gathered first and recorded after the walk has ended, so nothing AddFlight
    // does can disturb the list being walked.
    std::vector<FlightClass*> flights;
    ForEachCampEntityIn(AllAirList, [&](CampBaseClass* unit) {
      if (auto* f = dynamic_cast<FlightClass*>(unit)) flights.push_back(f);
    });
    for (FlightClass* f : flights) AddFlight(f, flight);
    MarkAllAir();
  } else {
    // An element that is not a flight becomes null here and AddFlight ignores it. The first flight
    // that gets a record becomes the primary one, so the element order matters.
    for (int i = 0; i < package->GetElementCount(); ++i) AddFlight(AsFlight(package->GetElement(i)), flight);
  }
  result_ = EvalResultBlock{};
  lossesToAir = 0;
  lossesToOther = 0;
  if (pilotSlot != kNoSlot) MarkFlights(true);
  return 0;
}

// Sets up the evaluation for a whole game instead of one player's flight: every flight in
// AllAirList gets a record, and there is no package, alternate strip or target position. The first
// flight recorded still becomes the primary one.
void MissionEvaluationClass::SetupGameEval() {
  const NamedLockGuard lock(campCritical);
  MarkFlights(false);
  ClearRecords();
  for (std::string& text : relatedEvents_) text.clear();
  relatedIndex_ = 0;
  ResetPackageFields();
  packageSuccess = 0;
  playerAircraftSlot = kNoSlot;
  friendlyLosses = 0;
  playerTeam = 0;
  targetX = targetY = 0;
  timeOnTarget = actualTimeOnTarget = patrolTime = 0;
  alternateStrip = vuNullId;
  alternateX = alternateY = -1;
  evalFlags = 0;
  startTime = vuxGameTime.load();
  roundsWon.fill(0);
  result_ = EvalResultBlock{};
  std::vector<FlightClass*> flights;
  ForEachCampEntityIn(AllAirList, [&](CampBaseClass* unit) {
    if (auto* f = dynamic_cast<FlightClass*>(unit)) flights.push_back(f);
  });
  // The null player flight means no record is taken as the player's own flight and ChooseTarget
  // does not borrow a target from one.
  for (FlightClass* f : flights) AddFlight(f, nullptr);
  MarkAllAir();
}

// Takes the target from the first action waypoint, or from the waypoint given by GetLoadoutRecord
// when there is none or it has no target. With neither, the record keeps a null id, feature 255
// and camp id 0, and *entity is null.
void MissionEvaluationClass::ChooseTarget(FlightEvalRecord* record, FlightClass* flight, FlightClass* playerFlight,
                                          CampBaseClass** entity) {
  WayPointClass* w = FirstWaypointWith(flight, kActionWaypoint);
  if (w == nullptr || w->GetWPTarget() == nullptr) w = flight->GetLoadoutRecord();
  *entity = nullptr;
  record->target = vuNullId;
  record->targetFeature = 255;
  if (w != nullptr) {
    record->target = w->GetWPTargetID();
    record->targetFeature = w->GetWPTargetBuilding();
    *entity = w->GetWPTarget();
  }
  // For these two missions the player's flight supplies the entity, if it has a target of its own;
  // otherwise the one from the waypoint stands.
  if ((record->mission == 9 || record->mission == 22) && playerFlight != nullptr) {
    if (CampBaseClass* own = playerFlight->GetTarget()) *entity = own;
  }
  // A target unit that belongs to a parent is recorded as that parent. This goes up one level
  // only.
  if (auto* unit = dynamic_cast<UnitClass*>(*entity)) {
    if (UnitClass* parent = unit->GetUnitParent()) {
      *entity = parent;
      record->target = parent->Id();
    }
  }
  record->targetCampId = static_cast<int16_t>(*entity != nullptr ? (*entity)->GetCampID() : 0);
}

// For an objective it lists the best intact features and its status; for a unit it stores the name
// and the vehicle count. Unused feature places stay 255.
void MissionEvaluationClass::SetTargetFeatures(FlightEvalRecord* record, CampBaseClass* target) {
  const NamedLockGuard lock(campCritical);
  record->targetFeatures.fill(255);
  if (auto* objective = dynamic_cast<ObjectiveClass*>(target)) {
    std::array<uint8_t, 256> taken{};
    int found = 0;
    for (int attempt = 0; attempt < kFeatureAttempts && found < FlightEvalRecord::kTargetFeatures; ++attempt) {
      // The taken table keeps the objective from offering the same feature again. If it offers 4,
      // 7 and 2 and feature 4 has no value, 4 is marked but not stored, and the list begins 7, 2.
      const int feature = objective->GetBestIntactFeature(taken.data());
      if (feature < 0 || feature >= static_cast<int>(taken.size())) break;
      taken[static_cast<size_t>(feature)] = 1;
      if (objective->GetFeatureValue(feature) != 0) record->targetFeatures[static_cast<size_t>(found++)] = static_cast<uint8_t>(feature);
    }
    record->targetStrengthAtStart = static_cast<uint8_t>(objective->GetObjectiveStatus());
  } else if (auto* unit = dynamic_cast<UnitClass*>(target)) {
    char name[40] = {};
    unit->GetName(name, sizeof name, 0);
    CopyText(record->targetName, name);
    record->targetStrengthAtStart = static_cast<uint8_t>(unit->CountVehicles());
  }
  // In these contexts the requester's name becomes the target name. This runs last, so it replaces
  // a unit name stored above; if the requester is not found, that name stays.
  if (record->context == 1 || record->context == 2 || record->context == 11) {
    if (auto* asker = dynamic_cast<CampBaseClass*>(vuDatabase->Find(record->requester))) {
      char name[40] = {};
      asker->GetName(name, sizeof name, 0);
      CopyText(record->targetName, name);
    }
  }
}

// Runs for the first flight recorded only, and fills the values that belong to the whole
// evaluation: primary target, route threats and patrol time.
void MissionEvaluationClass::SetupPrimary(FlightEvalRecord* record, FlightClass* flight, CampBaseClass* target) {
  primaryFlight_ = record;
  primaryTarget = record->target;
  SetTargetFeatures(record, target);
  for (const WayPointClass* w = flight->GetFirstUnitWP(); w != nullptr; w = w->GetNextWP()) ScanRouteThreats(flight, w);
  const WayPointClass* station = nullptr;
  for (const WayPointClass* w = flight->GetFirstUnitWP(); w != nullptr; w = w->GetNextWP()) {
    // No break here, so the last station waypoint on the route wins.
    if ((w->GetWPFlags() & kStationWaypoint) != 0) station = w;
  }
  if (station != nullptr && station->GetPrevWP() != nullptr) {
    // The patrol runs from the arrival at the waypoint before the station to the departure from
    // the station: arrival at 1000 and departure at 4600 give 3600. Without such a pair patrolTime
    // keeps its value.
    patrolTime = station->GetWPDepartureTime() - station->GetPrevWP()->GetWPArrivalTime();
  }
}

// Builds the record for one flight and then its pilots. A null flight, or one whose camp id
// already has a record, is ignored, so the callers need not filter. The evaluation's target
// position is copied in, so it must be set beforehand.
void MissionEvaluationClass::AddFlight(FlightClass* flight, FlightClass* playerFlight) {
  const NamedLockGuard lock(campCritical);
  if (flight == nullptr || FindFlightRecord(static_cast<int16_t>(flight->GetCampID())) != nullptr) return;
  auto record = std::make_unique<FlightEvalRecord>();
  CopyText(record->aircraftType, GetClassName(flight->GetSlotVehicleType(0)));
  // Cuts the type name to at most 13 characters.
  record->aircraftType[13] = '\0';
  CopyText(record->name, GetFlightCallsignText(flight->GetCallsignId(), flight->GetCallsignNumber()).c_str());
  record->campId = static_cast<int16_t>(flight->GetCampID());
  record->flightId = flight->Id();
  record->aircraftAtStart = record->aircraftNow = static_cast<uint8_t>(flight->CountVehicles());
  record->statusBits = (flight->GetStatusBits() & 0x1) != 0 ? static_cast<uint32_t>(FlightEvalBit::startedLost) : 0u;
  record->plannedMission = flight->GetPlannedMission();
  record->mission = static_cast<uint8_t>(flight->GetUnitMission());
  record->context = flight->GetRequestContext();
  record->requester = flight->GetRequesterId();
  record->team = flight->GetTeam();
  record->targetX = static_cast<int16_t>(targetX);
  record->targetY = static_cast<int16_t>(targetY);
  CampBaseClass* target = nullptr;
  ChooseTarget(record.get(), flight, playerFlight, &target);
  if (flight == playerFlight) playerFlight_ = record.get();
  // The test for the first flight works only before the push_back below. The record is allocated
  // separately, so the pointers kept in primaryFlight_ and playerFlight_ stay valid when it moves
  // into the list.
  if (flights_.empty()) SetupPrimary(record.get(), flight, target);
  FlightEvalRecord* added = record.get();
  flights_.push_back(std::move(record));
  AddFlightPilots(added, flight);
}

// Pilot slot and aircraft slot are the same for an AI pilot, and RefreshPilots relies on this to
// tell him from a human. In a dogfight he has no name of his own and shows the callsign instead.
void MissionEvaluationClass::AddAIPilot(FlightEvalRecord* record, int slot, FlightClass* flight, bool dogfight) {
  PilotEvalRecord* pilot = record->AddPilot(slot, slot, flight, substitutions_);
  const std::string callsign = SlotName(record->name, slot);
  CopyText(pilot->callsign, callsign.c_str());
  if (dogfight) {
    CopyText(pilot->name, callsign.c_str());
    return;
  }
  char name[PilotEvalRecord::kNameSize] = {};
  GetPilotName(flight->GetPilotId(slot), name, static_cast<int>(sizeof name));
  CopyText(pilot->name, name);
}

// In a dogfight each present aircraft gets one record, for the player or for the AI. Otherwise
// each gets an AI record first, and a player in it gets a further record of his own.
void MissionEvaluationClass::AddFlightPilots(FlightEvalRecord* record, FlightClass* flight) {
  const NamedLockGuard lock(campCritical);
  const bool dogfight = InDogfight();
  for (int slot = 0; slot < FlightClass::kAircraft; ++slot) {
    if (flight->GetAircraftStatus(slot) != kAircraftPresent) continue;
    VuSessionEntity* player = FindPlayerSession(flight, slot);
    if (dogfight && player != nullptr) {
      AddPlayerPilot(record, slot, flight, player);
    } else {
      AddAIPilot(record, slot, flight, dogfight);
    }
  }
  if (dogfight) return;
  // The second pass adds the players beside the AI records, so an aircraft flown by a player then
  // has two.
  for (int slot = 0; slot < FlightClass::kAircraft; ++slot) {
    if (flight->GetAircraftStatus(slot) != kAircraftPresent) continue;
    if (VuSessionEntity* player = FindPlayerSession(flight, slot)) AddPlayerPilot(record, slot, flight, player);
  }
}

// Makes a human's record, with the pilot slot and names taken from his session. Returns null
// without adding anything when there is no record or the session is of another type.
PilotEvalRecord* MissionEvaluationClass::AddPlayerPilot(FlightEvalRecord* record, int aircraftSlot, FlightClass* flight,
                                                        VuSessionEntity* session) {
  const NamedLockGuard lock(campCritical);
  auto* player = dynamic_cast<VortanSessionEntity*>(session);
  if (record == nullptr || player == nullptr) return nullptr;
  PilotEvalRecord* pilot = record->AddPilot(player->PilotSlot(), aircraftSlot, flight, substitutions_);
  CopyText(pilot->name, player->PlayerName());
  CopyText(pilot->callsign, player->Callsign());
  pilot->flags |= PilotEvalRecord::kHumanFlag;
  pilot->session = player->Id();
  // Only the session of this machine sets the player's own pilot and aircraft slot; other players
  // just get their records.
  if (session == vuLocalSessionEntity) {
    playerPilot_ = pilot;
    playerAircraftSlot = static_cast<uint8_t>(aircraftSlot);
  }
  return pilot;
}

// Brings the records up to date for a player who joins or changes seat. It tries his session
// first, then his pilot slot, and adds a record only if neither is found. A flight without a
// record is left alone.
void MissionEvaluationClass::RegisterPlayerJoin(VuSessionEntity* session) {
  const NamedLockGuard lock(campCritical);
  auto* player = dynamic_cast<VortanSessionEntity*>(session);
  if (player == nullptr) return;
  FlightClass* flight = AsFlight(player->PlayerFlight());
  if (flight == nullptr || player->PilotSlot() == kNoSlot || player->AircraftSlot() > 4) return;
  if (vuLocalSessionEntity != nullptr && player->GameId() != vuLocalSessionEntity->GameId()) {
    LogPrint(LogCat::campaign, LogLevel::warn, "Session is not in this game\n");
    return;
  }
  FlightEvalRecord* record = FindFlightRecord(flight->Id());
  if (record == nullptr) return;
  for (auto& pilot : record->pilots) {
    // Null ids are excluded so that records without a session cannot match. A player already
    // recorded is updated in place and does not get a second record.
    if (pilot->session != vuNullId && pilot->session == player->Id()) {
      pilot->aircraftSlot = player->AircraftSlot();
      CopyText(pilot->name, player->PlayerName());
      CopyText(pilot->callsign, player->Callsign());
      return;
    }
  }
  if (PilotEvalRecord* pilot = record->FindPilotBySlot(player->PilotSlot())) {
    pilot->aircraftSlot = player->AircraftSlot();
    return;
  }
  AddPlayerPilot(record, player->AircraftSlot(), flight, player);
}

// Removes the records of flights no longer in the database. The raw pointers to a record and its
// pilots are cleared before the erase, which destroys them and would leave the pointers dangling.
void MissionEvaluationClass::DropVanishedFlights() {
  for (auto it = flights_.begin(); it != flights_.end();) {
    if (AsFlight(vuDatabase->Find((*it)->flightId)) != nullptr) {
      ++it;
      continue;
    }
    if (primaryFlight_ == it->get()) primaryFlight_ = nullptr;
    if (playerFlight_ == it->get()) playerFlight_ = nullptr;
    for (auto& pilot : (*it)->pilots) {
      if (pilot.get() == playerPilot_) playerPilot_ = nullptr;
    }
    it = flights_.erase(it);
  }
}

// Matches a flight's pilot records to who sits in the aircraft now: outdated records go first,
// then each present aircraft without a record gets a new one. In the other order an outdated
// record would still hold its aircraft slot and block the new one.
void MissionEvaluationClass::RefreshPilots(FlightEvalRecord* record, FlightClass* flight) {
  record->team = flight->GetTeam();
  auto& pilots = record->pilots;
  for (auto it = pilots.begin(); it != pilots.end();) {
    const PilotEvalRecord& pilot = **it;
    const bool flown = flight->GetSlotPlayer(pilot.aircraftSlot) != kNoSlot;
    const bool human = pilot.pilotSlot != pilot.aircraftSlot;
    // A record stays if its kind fits the seat. When a player takes aircraft 1 from the AI, the
    // record with slots 1 and 1 is flown but not human, so it goes and a player record follows.
    // When he leaves, his record is human but not flown, and an AI record takes its place.
    const bool keep = (flown && human) || (!flown && !human && flight->GetPilot(pilot.aircraftSlot) != kNoSlot);
    if (keep) {
      ++it;
      continue;
    }
    // Cleared before the erase frees the record; AddPlayerPilot below sets it again if the local
    // player still has a seat here.
    if (it->get() == playerPilot_) playerPilot_ = nullptr;
    it = pilots.erase(it);
  }
  for (int slot = 0; slot < FlightClass::kAircraft; ++slot) {
    if (flight->GetAircraftStatus(slot) != kAircraftPresent || record->FindPilotByAircraftSlot(slot) != nullptr) continue;
    if (VuSessionEntity* player = FindPlayerSession(flight, slot)) {
      AddPlayerPilot(record, slot, flight, player);
    } else {
      // The dogfight flag is fixed to true because the only caller, RefreshDogfightRecords,
      // returns early outside a dogfight.
      AddAIPilot(record, slot, flight, true);
    }
  }
}

// Brings the records in line with the flights that exist now: vanished ones are dropped, known
// ones refreshed and new ones added. Outside a dogfight it does nothing.
void MissionEvaluationClass::RefreshDogfightRecords() {
  const NamedLockGuard lock(campCritical);
  if (!InDogfight()) return;
  DropVanishedFlights();
  std::vector<FlightClass*> flights;
  ForEachCampEntityIn(AllAirList, [&](CampBaseClass* unit) {
    if (auto* f = dynamic_cast<FlightClass*>(unit)) flights.push_back(f);
  });
  for (FlightClass* flight : flights) {
    if (FlightEvalRecord* record = FindFlightRecord(flight->Id())) {
      RefreshPilots(record, flight);
    } else {
      AddFlight(flight, nullptr);
    }
    // Applies to known and new flights alike, so a flight that appeared since the set-up is marked
    // too.
    flight->SetInPackage(true);
  }
}
