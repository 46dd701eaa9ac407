// Filling a package for a mission request: target features and flight count, the threat test, one
// flight per feature, a FAC or a pre-planned CAS, SEAD and requested escorts, invitations to the
// enemy to react, the support links and requests, and the answers to the package's requests.
#include <algorithm>
#include <array>

#include "app/log/LogFile.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/core/CampaignPlanningHooks.h"
#include "campaign/core/MissionData.h"
#include "campaign/entities/Find.h"
#include "campaign/entities/FindGeometry.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/map/MoveCosts.h"
#include "campaign/map/TheaterCells.h"
#include "campaign/objectives/Objective.h"
#include "campaign/planning/AirTaskingManager.h"
#include "campaign/planning/MissionRequests.h"
#include "campaign/planning/PackagePlanning.h"
#include "campaign/planning/RouteBuilding.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/air/Package.h"
#include "campaign/units/air/Squadron.h"
#include "platform/Rand.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/VortanLists.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuIterator.h"

namespace {

// Results.
constexpr int kNoFlight = 1, kBuilt = 3, kThreatened = 4, kFailed = 5, kNothingToStrike = 8;
// Missions.
constexpr uint8_t kBarcapMission = 1, kHavcap = 3, kRescap = 5, kSweepMission = 7, kEscortMission = 10,
                  kSeadEscort = 12, kSeadStrike = 11, kStratBomb = 18, kFac = 19, kOnCallCas = 20, kPrePlanCas = 21,
                  kAwacs = 26, kJstar = 27, kTanker = 28, kEcm = 31;
// Mission data flags.
constexpr uint32_t kWantsAwacs = 0x1, kWantsJstar = 0x2, kWantsEcm = 0x4, kWantsEscort = 0x10, kWantsSead = 0x20,
                   kInviteBarcap = 0x40, kInviteSweep = 0x80, kWantsTanker = 0x200, kWantsFac = 0x800,
                   kNoThreatMission = 0x2000, kHighThreatMission = 0x8000, kNoLegs = 0x40000, kLegsThroughEgress = 0x80000;
// Threat bits.
constexpr int kThreatSead = 1, kThreatEcm = 2;
// Waypoint flags.
constexpr uint32_t kIngressFlag = 0x2, kBreakpointFlag = 0x4, kTargetArea = 0x69;
// Slots in a TargetPlan, and also the upper limit on on-call CAS flights, so a flight's index
// finds a slot. PlanObjectiveFeatures stops at four features.
constexpr int kMaxFeatures = 5;
constexpr int kStrikeSkill = 3, kSweepSkill = 10, kFighterSkill = 4, kEscortSkill = 8;


const MissionDataEntry& Data(int mission) {
  // A mission number outside the table reads the first or last row instead of running off the end:
  // -1 gives row 0.
  return MissionDataTable[static_cast<size_t>(std::clamp(mission, 0, kMissionDataRows - 1))];
}

// The threat check of a flight's route (route building's answer): threat bits.
int FlightRouteThreats(FlightClass* flight) { return RouteThreatCheck(flight); }

void Log(const char* reason) { LogPrint(LogCat::airtasking, LogLevel::trace, "%s", reason); }

// The features of an objective target picked for the package, and how many flights fly them.
struct TargetPlan {
  // 255 stands for no particular feature. PlanTarget takes a request's feature above 31 as not
  // chosen yet, so 255 there asks for a pick.
  std::array<int16_t, kMaxFeatures> features{255, 255, 255, 255, 255};
  int count = 0;   // features chosen
  int flights = 1;
  bool nothing = false;
};

// Spends the objective's status as a budget: a feature of a new type takes its value off, and
// picking stops when nothing is left. With status 60 and features of different types worth 40, 30
// and 20, the first leaves 20, the second -10, and the third is not looked at. The request's
// aircraft count is rewritten when more than one feature is chosen.
TargetPlan PlanObjectiveFeatures(ObjectiveClass* objective, MissionRequestClass& request) {
  TargetPlan plan;
  int value = objective->GetStatus();
  if (value == 0) {
    plan.nothing = true;
    return plan;
  }
  std::array<uint8_t, 256> taken{};
  std::vector<int> types;
  const MissionDataEntry& data = Data(request.mission);
  for (int tries = 0, picks = 0; tries < 10 && picks < 5 && plan.count < 4 && value > 0; ++tries) {
    const int f = objective->GetBestIntactFeature(taken.data());
    // A feature already taken ends the search, so none can be chosen twice; so does one that is
    // destroyed or worth nothing.
    if (f > 31 || taken[static_cast<size_t>(f)] != 0 || objective->GetFeatureStatus(f) == FeatureStatus::destroyed ||
        objective->GetFeatureValue(f) == 0) {
      break;
    }
    taken[static_cast<size_t>(f)] = 1;
    ++picks;
    const ClassTableEntry* entry = GetClassEntry(objective->GetFeatureClassIndex(f) + 100);
    const int type = entry != nullptr ? entry->Key(VU_TYPE) : -1;
    // A second feature of a type already chosen costs no value but still uses up one of the five
    // picks, so a target made of like features can end with a single one.
    if (std::find(types.begin(), types.end(), type) != types.end()) continue;
    types.push_back(type);
    plan.features[static_cast<size_t>(plan.count++)] = static_cast<int16_t>(f);
    value -= objective->GetFeatureValue(f);
    // A mission with a standard strength above two is done after one feature. The next line
    // overrules that for a high priority: after the first choice the budget goes back to 100, so a
    // second feature is tried, and after the second it no longer applies.
    if (data.Str > 2) value = 0;
    if (plan.count < 2 && request.priority > gCampAIInputs.HighPriority) value = 100;
  }
  if (plan.count == 0) {
    plan.nothing = true;
    return plan;
  }
  if (plan.count > 1) {
    // Below HighPriority the package sends four aircraft in one flight. From there up it is two
    // per feature: two features give four in one flight, three give six, cut to four in each of
    // two flights. A single feature leaves the asked number as it was.
    int aircraft = request.priority < gCampAIInputs.HighPriority ? 4 : 2 * plan.count;
    if (aircraft > 4) {
      aircraft = 4;
      plan.flights = 2;
    }
    request.aircraft = static_cast<uint8_t>(aircraft);
  }
  return plan;
}

// A copy of the request for an escort or support flight of the package's lead.
MissionRequestClass EscortRequest(const PackageClass& package, const MissionRequestClass& base, int mission) {
  const MissionDataEntry& data = Data(mission);
  // Starting from the base request carries over its cell, speed, flags and priority set; the
  // mission's own needs are laid over them before the priority is scored.
  MissionRequestClass escort = base;
  escort.target = package.GetElementId(0);
  escort.timeOnTarget = base.timeOnTarget;
  // The escort's caps are added to those of the base request, not put in their place.
  escort.caps = static_cast<uint16_t>(escort.caps | data.Caps);
  escort.aircraft = data.Str;
  escort.mission = static_cast<uint8_t>(mission);
  escort.targetFeature = 255;
  escort.ScorePriority();
  return escort;
}

// An escort for the lead: built and counted, or cancelled with the reason.
void AddEscort(PackageClass* package, MissionRequestClass escort, int threatBits, const char* failure,
               const char* none) {
  const MissionDataEntry& data = Data(escort.mission);
  FlightClass* flight = AddFlightToPackage(&escort, package);
  if (flight == nullptr) {
    if (none != nullptr) LogPrint(LogCat::airtasking, LogLevel::trace, "%s", none);
    return;
  }
  // The squadron was looked for with the lead's own time; the route is built for the shifted one.
  // Separation is scaled by 1000 to the campaign clock, so 60 puts the escort 60000 after the
  // package's time.
  escort.timeOnTarget = package->Request().timeOnTarget + static_cast<uint32_t>(data.Separation) * 1000;
  // AddFlight comes after a successful build because the flight count and air strength cover
  // flights that really have a mission. A flight that fails was already attached by
  // AddFlightToPackage, so it has to be cancelled here.
  if (flight->BuildMission(&escort) == kBuilt) {
    AddFlight(package, flight, &escort, threatBits);
    flight->SetMissionTargetId(package->GetElementId(0));
  } else {
    LogPrint(LogCat::airtasking, LogLevel::trace, failure, escort.target.num);
    CancelPackageFlight(package, flight);
  }
}

// An invitation to the enemy to send a Barcap or Sweep against the package.
void InviteEnemy(PackageClass* package, const MissionRequestClass& request, int mission) {
  const MissionDataEntry& data = Data(request.mission);
  MissionRequestClass invitation;
  // The request is written from the other side's view: the package's lead is the target and the
  // package's own team is the enemy. Naming the package as requester ties the request to it.
  invitation.requester = package->Id();
  invitation.target = package->GetElementId(0);
  invitation.enemyTeam = package->GetTeam();
  invitation.gridX = request.gridX;
  invitation.gridY = request.gridY;
  invitation.threatStrength = package->GetAirStrength();
  invitation.prioritySet = request.prioritySet;
  // Two aircraft per flight counted so far, at most four: one flight invites two, two or more
  // invite four. Escorts added earlier count too.
  invitation.aircraft = static_cast<uint8_t>(std::min(4, 2 * package->GetFlightCount()));
  invitation.mission = static_cast<uint8_t>(mission);
  invitation.roeRole = 4;
  invitation.flags = 0x104;
  if (mission == kBarcapMission) {
    invitation.timeOnTarget = request.timeOnTarget - 240 + static_cast<uint32_t>(platform::Rand() % 120) * 1000;
    // A Barcap gets a fifth of the strike's priority, rounded toward zero, so 100 becomes 20; a
    // Sweep is posted with 0.
    invitation.priority = static_cast<int16_t>(request.priority / 5);
    invitation.context = 3;
    if ((request.flags & RequestFlag::scripted) != 0) invitation.flags = 0x504;
    invitation.contextCode = data.skill == kFighterSkill ? 19 : 14;
    package->SetResponseFlags(static_cast<uint16_t>(package->GetResponseFlags() | PackageResponse::enemyBarcap));
  } else {
    invitation.timeOnTarget = request.timeOnTarget - 60 + static_cast<uint32_t>(platform::Rand() % 120) * 1000;
    invitation.priority = 0;
    invitation.context = 2;
    invitation.contextCode = data.skill == kFighterSkill || data.skill == kSweepSkill ? 19 : data.skill == kEscortSkill ? 15 : 18;
    package->SetResponseFlags(static_cast<uint16_t>(package->GetResponseFlags() | PackageResponse::enemySweep));
  }
  // MissionAssigned drops an answer while the wait cycles are zero, so a PackageCyclesToWait of 0
  // or less makes the package deaf to whatever comes of this invitation.
  invitation.RequestEnemyMission();
  package->SetWaitCycles(static_cast<uint8_t>(std::clamp(gCampAIInputs.PackageCyclesToWait, 0, 255)));
}

// Copies of the lead's legs: the ingress from the first split point through the breakpoint, the
// egress from the first point after the target area through the last split point.
void CopyLegs(PackageClass* package, const FlightClass* flight, uint32_t missionFlags) {
  // Take points A (no flags), B (0x2), C (0x4), D (0x1), E (0x2) and F (no flags). The start is B,
  // the breakpoint C, the target area D and the last split E, so the ingress copies B and C and
  // the egress copies E. The end passed to CopyRouteUntil is the point after the last one wanted.
  const WayPointClass* first = flight->GetFirstUnitWP();
  const WayPointClass* start = first;
  while (start != nullptr && (start->GetWPFlags() & kIngressFlag) == 0) start = start->GetNextWP();
  const WayPointClass* breakpoint = nullptr;
  const WayPointClass* targetArea = nullptr;
  const WayPointClass* lastSplit = nullptr;
  for (const WayPointClass* w = first; w != nullptr; w = w->GetNextWP()) {
    if ((w->GetWPFlags() & kBreakpointFlag) != 0) breakpoint = w;
    if (targetArea == nullptr && (w->GetWPFlags() & kTargetArea) != 0) targetArea = w;
    if ((w->GetWPFlags() & kIngressFlag) != 0) lastSplit = w;
  }
  // The target area can be several points in a row; the egress begins after the whole run, and
  // there is none if the route ends inside it.
  const WayPointClass* afterTarget = targetArea;
  while (afterTarget != nullptr && (afterTarget->GetWPFlags() & kTargetArea) != 0) afterTarget = afterTarget->GetNextWP();
  const WayPointClass* ingressEnd = breakpoint;
  // Without a breakpoint the ingress runs to the first point past the target area for missions
  // flagged for it, otherwise to the point just before the target area. If that point does not
  // exist, the ingress is left unset.
  if (ingressEnd == nullptr) {
    ingressEnd = (missionFlags & kLegsThroughEgress) != 0 ? afterTarget : (targetArea != nullptr ? targetArea->GetPrevWP() : nullptr);
  }
  if (start != nullptr && ingressEnd != nullptr) package->SetIngress(CopyRouteUntil(start, ingressEnd->GetNextWP()));
  if (afterTarget != nullptr && lastSplit != nullptr) package->SetEgress(CopyRouteUntil(afterTarget, lastSplit->GetNextWP()));
}

}  // namespace

// Finds the aircraft and attaches them, but neither plans a route nor raises the flight count. The
// caller must go on to BuildMission, then AddFlight on success or CancelPackageFlight on failure.
// Null means that no flight was attached. The request may come back with a different mission or
// aircraft count.
FlightClass* AddFlightToPackage(MissionRequestClass* request, PackageClass* package) {
  if (request == nullptr || package == nullptr) return nullptr;
  AirTaskingManagerClass* manager = GetTeamAirTaskingManager(package->GetTeam());
  if (manager == nullptr) return nullptr;
  FlightClass* flight = nullptr;
  if ((request->flags & RequestFlag::divert) != 0) {
    flight = manager->FindDivertFlight(*request);
    if (flight == nullptr) return nullptr;
    // A diverted flight comes with the aircraft it has, so the request is changed to match instead
    // of the other way round.
    request->aircraft = static_cast<uint8_t>(flight->CountVehicles());
    MoveFlightToPackage(flight, package);
  } else {
    GridIndex x = 0, y = 0;
    package->GetLocation(&x, &y);
    SquadronClass* squadron = manager->FindSquadron(*request, x, y);
    if (squadron == nullptr) return nullptr;
    GridIndex sx = 0, sy = 0;
    squadron->GetLocation(&sx, &sy);
    // TakeRequest puts the package at 0,0, which stands for no place yet. The first squadron found
    // gives it a cell, and later calls pass that cell to FindSquadron.
    if (x == 0 && y == 0) package->SetGridLocation(sx, sy);
    // The flight's class is looked up by the squadron's own sub-type and specific type, so the
    // flight matches the squadron that supplies it.
    const int index = FindClassIndex(UnitDomain::air, CampBaseClass::kUnitClass, 1, squadron->ClassByte(VU_STYPE),
                                     squadron->ClassByte(VU_SPTYPE), 0, 0, 0);
    if (index <= 0) return nullptr;
    flight = NewFlight(static_cast<uint16_t>(index + 100), package, squadron);
    if (flight == nullptr) return nullptr;
    flight->SetOwner(squadron->GetOwner());
    flight->SetGridLocation(sx, sy);
    GridIndex dx = 0, dy = 0;
    if (package->GetUnitDestination(&dx, &dy)) flight->SetUnitDestination(dx, dy);
    flight->SetFlag100000Quiet(false);
    // A strike turns into strategic bombing when the squadron is rated higher at that, and this is
    // settled by the package's first flight alone. Both the caller's request and the package's
    // copy change, so later flights look for squadrons under the new mission. The mission flags
    // and escort mission taken in TakeRequest stay those of the mission first asked.
    if (package->GetFlightCount() == 0 && Data(request->mission).skill == kStrikeSkill &&
        squadron->GetRating(Data(kStratBomb).skill) > squadron->GetRating(kStrikeSkill)) {
      request->mission = kStratBomb;
      package->Request().mission = kStratBomb;
    }
  }
  // The package enters the database once it has a flight to carry; a package that is already
  // active is not inserted again.
  if (package->VuState() != VU_MEM_ACTIVE && vuDatabase != nullptr) vuDatabase->Insert(package);
  // The count does not include this flight yet, so the lead gets position 0.
  flight->SetPackagePosition(package->GetFlightCount());
  LogPrint(LogCat::airtasking, LogLevel::trace, "Attaching flight %d to package %d\n", flight->GetCampID(),
           package->GetCampID());
  return flight;
}

// Counts a flight whose mission has been built, and lets the first one set the package's speed,
// time and legs. Call it after BuildMission, as it reads the finished route and time on target.
// The threat bits come back with whatever the lead's route adds.
int AddFlight(PackageClass* package, FlightClass* flight, MissionRequestClass* request, int threatBits) {
  package->SetFlightCount(static_cast<uint8_t>(package->GetFlightCount() + 1));
  package->SetAirStrength(static_cast<int16_t>(package->GetAirStrength() + GetUnitAttackRating(flight, MoveAir)));
  // Later flights add just their number and strength. The lead's real time on target replaces the
  // asked one below, and the other flights, escorts and support are timed from it.
  if (package->GetFlightCount() != 1) return threatBits;
  package->Request().speed = static_cast<int16_t>(flight->GetCombatSpeed());
  request->speed = package->Request().speed;
  package->Request().timeOnTarget = static_cast<uint32_t>(flight->GetTimeOnTarget());
  const uint32_t flags = package->GetMissionFlags();
  // The route is checked for SEAD when the target itself did not call for it. For ECM it is
  // checked regardless, since MeasureThreat sets the SEAD bit alone and the ECM bit can come from
  // nowhere else.
  if (((flags & kWantsSead) != 0 && (threatBits & kThreatSead) == 0) || (flags & kWantsEcm) != 0) {
    threatBits |= FlightRouteThreats(flight);
  }
  const uint32_t missionFlags = Data(request->mission).Flags;
  if ((missionFlags & kNoLegs) == 0) CopyLegs(package, flight, missionFlags);
  return threatBits;
}

namespace {

// The package starts over on the request asked of it.
void TakeRequest(PackageClass& package, MissionRequestClass* asked) {
  package.SetUnitDestination(asked->gridX, asked->gridY);
  package.SetGridLocation(0, 0);
  package.Request() = *asked;
  package.SetInterceptor(vuNullId);
  // The row is read through the package's new copy of the request, so the copy has to be made
  // first. Counts and strength are cleared because AddFlight adds to them.
  const MissionDataEntry& data = Data(package.Request().mission);
  package.SetMissionFlags(data.Flags);
  package.SetEscortMission(data.Escort);
  package.SetAirStrength(0);
  package.SetFlightCount(0);
  package.SetFlag100000Quiet(false);
  const MissionRequestClass& request = package.Request();
  LogPrint(LogCat::airtasking, LogLevel::trace, "Trying to build team %d %s mission (%d) at %d,%d\n",
           package.GetTeam(), MissionTypeName(request.mission), request.mission, request.gridX, request.gridY);
  // Written to the caller's request after the copy was taken, so the package keeps the values it
  // was asked with.
  asked->approach = 127;
  asked->replan = -127;
}

// The target's features and how many flights strike them; false when there is nothing to strike.
bool PlanTarget(MissionRequestClass& request, TargetPlan* plan) {
  // An objective gets features picked, a unit may get its radar vehicle, and anything else,
  // including a target that is not found, is treated as a single place. The answer is false just
  // for an objective with status 0 or without a feature worth striking.
  CampBaseClass* target = FindCampEntityById(request.target);
  if (auto* objective = dynamic_cast<ObjectiveClass*>(target); objective != nullptr) {
    // A request for feature 4 strikes that one feature with a single flight; one for 255 goes
    // through the picking.
    if (request.targetFeature > 31) {
      *plan = PlanObjectiveFeatures(objective, request);
      return !plan->nothing;
    }
    plan->features[0] = request.targetFeature;
    plan->count = 1;
  } else if (auto* unit = dynamic_cast<UnitClass*>(target); unit != nullptr) {
    const UnitClassData* unitData = unit->GetUnitClassData();
    // A SEAD strike aims at the unit's radar vehicles while it has some left. Otherwise the
    // feature stays 255 and the unit as a whole is the target.
    if (request.mission == kSeadStrike && unitData != nullptr && unitData->RadarVehicle != UnitClassData::kNoRadarSlot &&
        unit->GetNumVehicles(unitData->RadarVehicle) > 0) {
      plan->features[0] = unitData->RadarVehicle;
    }
    plan->count = 1;
  } else {
    plan->count = 1;
    if (request.mission == kOnCallCas) {
      // The setting is held between 1 and 5, so there is at least one flight and one slot of the
      // plan for each.
      plan->flights = std::clamp(gCampAIInputs.OnCallFlightsPerRequest, 1, kMaxFeatures);
    }
  }
  return true;
}

// The threat at the target, low and high, and the threat bits it gives.
struct TargetThreat {
  int low = 0;
  int high = 0;
  int bits = 0;
};

// Reads the threat twice over the target cell, at the mission's lowest and highest altitude; the
// table holds these in hundreds, so a MinAlt of 5 is measured at 500.
TargetThreat MeasureThreat(const PackageClass& package, const MissionRequestClass& request,
                           const MissionDataEntry& data) {
  TargetThreat threat;
  threat.low = GetRouteThreatCost(request.gridX, request.gridY, GetAltitudeLevel(data.MinAlt * 100), package.GetTeam());
  threat.high = GetRouteThreatCost(request.gridX, request.gridY, GetAltitudeLevel(data.MaxAlt * 100), package.GetTeam());
  LogPrint(LogCat::airtasking, LogLevel::trace, "Mission %s threat at target (%d, %d) is %d:%d (low:high)",
           MissionTypeName(request.mission), request.gridX, request.gridY, threat.low, threat.high);
  // One altitude above the setting is enough to call for SEAD. For a high priority any threat will
  // do, but it must be there at both altitudes: with a setting of 20, a threat of 5:8 calls for
  // SEAD and 0:8 does not.
  if (gCampAIInputs.MinSeadescortThreat < threat.low || gCampAIInputs.MinSeadescortThreat < threat.high ||
      (request.priority > gCampAIInputs.HighPriority && threat.low != 0 && threat.high != 0)) {
    threat.bits |= kThreatSead;
  }
  return threat;
}

// True when the threat is above what the mission may fly into; then OCA strikes are called in
// when SEAD can still get in.
bool TooThreatened(const PackageClass& package, const MissionRequestClass& request, const TargetThreat& threat) {
  const uint32_t flags = package.GetMissionFlags();
  // The high-threat flag is tested first, so it wins if a mission carries both flags.
  const int limit = (flags & kHighThreatMission) != 0 ? gCampAIInputs.MaxFlymissionHighThreat
                    : (flags & kNoThreatMission) != 0 ? gCampAIInputs.MaxFlymissionNoThreat
                                                      : gCampAIInputs.MaxFlymissionThreat;
  // One altitude at or under the limit is enough to go: with a limit of 30, 50:20 flies and 50:31
  // does not.
  if (threat.low <= limit || threat.high <= limit) return false;
  LogPrint(LogCat::airtasking, LogLevel::trace,
           "Canceled mission %s because of threat (low:high (%d:%d) - flight max threat: %d)",
           MissionTypeName(request.mission), threat.low, threat.high, limit);
  // A high-threat mission that gets here was measured against this same limit, so it does not call
  // in OCA strikes; missions with a lower limit can.
  if (threat.low > gCampAIInputs.MaxFlymissionHighThreat && threat.high > gCampAIInputs.MaxFlymissionHighThreat) {
    Log("Don't call in OCA strikes, threat is too high, SEAD can't get in.");
  } else {
    Log("Call in OCA strikes, threat is acceptable, SEAD can get in.");
    CallInOCAStrikes(request);
  }
  return true;
}

// Where the loop over the target's flights stands.
struct FlightsBuilt {
  GridIndex targetX = 0, targetY = 0;  // the request's target cell, given back to each flight's request
  // Decides at the end whether the package is a helicopter one, which goes without escorts and
  // support.
  FlightClass* lastBuilt = nullptr;
  // Set before each attempt and cleared by a successful build, so after the loop it tells how the
  // last attempt went. BuildPackage answers kNoFlight while it is set.
  bool lastFailed = false;
  FlightClass* fac = nullptr;
  // Keeps the package to one try for a FAC, even when that try failed and the flight count is
  // still one.
  bool facTried = false;
};

// Leaves the loop over the flights with the package built (a pre-planned CAS stands in for the FAC).
constexpr int kStopBuilding = -1;

// The flight for feature k: 0, or the result that ends the package.
int BuildFeatureFlight(PackageClass& package, MissionRequestClass& request, const TargetPlan& plan, int k,
                       TargetThreat& threat, FlightsBuilt& built) {
  request.targetFeature = plan.features[static_cast<size_t>(std::min(k, kMaxFeatures - 1))];
  request.caps = static_cast<uint16_t>(request.caps | Data(request.mission).Caps);
  // Applies when neither the request nor the feature plan gave a number. It runs before the
  // squadron is looked for, so the search sees a real count.
  if (request.aircraft == 0) request.aircraft = Data(request.mission).Str;
  FlightClass* flight = AddFlightToPackage(&request, &package);
  built.lastFailed = true;
  if (flight == nullptr) return 0;
  // The cell is given back before the route is built, so each flight is planned to the same
  // target.
  request.gridX = built.targetX;
  request.gridY = built.targetY;
  const int loiter = Data(request.mission).Loiter;
  // No delay for the first flight, as nothing is counted yet. After that, flights of a mission
  // with loiter follow one another by the loiter time: the second of a 30 minute mission is due 30
  // minutes after the package's time. Without loiter the step is 10000 clock units.
  request.timeOnTarget = package.Request().timeOnTarget +
                         static_cast<uint32_t>(package.GetFlightCount()) *
                             (loiter != 0 ? static_cast<uint32_t>(loiter) * kCampaignMinute : 10000u);
  const int result = flight->BuildMission(&request);
  if (result == kBuilt) {
    threat.bits = AddFlight(&package, flight, &request, threat.bits);
    flight->SetTarget(nullptr);
    built.lastBuilt = flight;
    built.lastFailed = false;
    return 0;
  }
  Log("CANCEL FLIGHT REASON: Couldn't build strike mission");
  CancelPackageFlight(&package, flight);
  // A failure ends the package just while no flight has been built; afterwards the loop goes on
  // with the next feature. That also protects a FAC held apart, since one exists only once a
  // flight is counted.
  if (package.GetFlightCount() == 0) {
    if (result == kFailed) return kFailed;
    if (result == kThreatened && (threat.low != 0 || threat.high != 0)) return kThreatened;
  }
  return 0;
}

// The FAC for the package's first flight, kept apart until the flights are built; without one a
// pre-planned CAS (kStopBuilding), or the whole package cancelled (kFailed). 0 goes on.
int AddFac(PackageClass& package, MissionRequestClass& request, FlightsBuilt& built) {
  built.facTried = true;
  const MissionDataEntry& facData = Data(kFac);
  MissionRequestClass facRequest = request;
  // The FAC goes to the cell, not to a target entity, and is due five minutes ahead of the package
  // so that it is there first.
  facRequest.target = vuNullId;
  facRequest.timeOnTarget = package.Request().timeOnTarget - 5 * kCampaignMinute;
  facRequest.caps = static_cast<uint16_t>(facRequest.caps | facData.Caps);
  facRequest.aircraft = facData.Str;
  facRequest.mission = kFac;
  facRequest.targetFeature = 255;
  facRequest.flags = 1;
  facRequest.ScorePriority();
  if (FlightClass* facFlight = AddFlightToPackage(&facRequest, &package); facFlight != nullptr) {
    // A FAC that was found but could not be routed is cancelled and the package goes on without
    // one. The change to a pre-planned CAS below is for when no flight could be found at all.
    if (facFlight->BuildMission(&facRequest) == kBuilt) {
      package.RemoveElement(facFlight);
      built.fac = facFlight;
    } else {
      Log("CANCEL FLIGHT REASON: Couldn't create FAC flight");
      CancelPackageFlight(&package, facFlight);
    }
    return 0;
  }
  // The lead was already built and counted under the old mission. The same flight is planned again
  // under the new one, so it must not go through AddFlight a second time.
  request.mission = kPrePlanCas;
  package.Request().mission = kPrePlanCas;
  auto* lead = dynamic_cast<FlightClass*>(package.GetElementByIndex(0));
  if (lead != nullptr && lead->BuildMission(&request) == kBuilt) return kStopBuilding;
  Log("CANCEL FLIGHT REASON: While no FAC available, also Couldn't create PrePlanCAS flight -> cancel whole package");
  // With the lead gone, the legs copied from its route have to go too, or the package would keep a
  // path that no flight flies.
  if (lead != nullptr) CancelPackageFlight(&package, lead);
  package.SetIngress(nullptr);
  package.SetEgress(nullptr);
  package.DisposeWaypoints();
  return kFailed;
}

// The flights, one per feature, and a FAC for the first: 0, or the result that ends the package.
int BuildFlights(PackageClass& package, MissionRequestClass& request, const TargetPlan& plan, TargetThreat& threat,
                 FlightsBuilt& built) {
  for (int k = 0; k < plan.flights; ++k) {
    if (const int result = BuildFeatureFlight(package, request, plan, k, threat, built); result != 0) return result;
    // Tested after each flight, so if the first feature fails, the FAC is sought once a later one
    // is built.
    if (package.GetFlightCount() == 1 && (package.GetMissionFlags() & kWantsFac) != 0 && !built.facTried) {
      const int result = AddFac(package, request, built);
      if (result == kStopBuilding) break;
      if (result != 0) return result;
    }
  }
  // The FAC is counted by hand instead of through AddFlight, so it adds nothing to the package's
  // air strength.
  if (built.fac != nullptr) {
    package.AddElement(built.fac);
    package.SetFlightCount(static_cast<uint8_t>(package.GetFlightCount() + 1));
  }
  return 0;
}

// The SEAD escort and the requested escort, the invitations to the enemy and the support.
void AddEscortsAndSupport(PackageClass& package, int threatBits) {
  const uint32_t flags = package.GetMissionFlags();
  // This is the package's own request, which by now holds the lead's speed and time on target, not
  // the working copy the strike flights used.
  const MissionRequestClass& request = package.Request();
  if ((flags & kWantsSead) != 0 && (threatBits & kThreatSead) != 0) {
    MissionRequestClass sead = EscortRequest(package, request, kSeadEscort);
    AddEscort(&package, sead, threatBits, "CANCEL FLIGHT REASON: Couldn't add SEAD flight when target %lu required SEAD",
              "Failed to find SEAD Escort!\n");
  }
  // A mission may be flagged for an escort and still name none in its row; 0 means there is none
  // to add.
  if ((flags & kWantsEscort) != 0 && package.GetEscortMission() != 0) {
    MissionRequestClass escort = EscortRequest(package, request, package.GetEscortMission());
    AddEscort(&package, escort, threatBits, "CANCEL FLIGHT REASON: Couldn't add requested ESCORT flight", nullptr);
  }
  // Invitations follow the escorts because they quote the package's air strength and flight count,
  // and both include an escort that was built.
  if ((flags & kInviteBarcap) != 0) InviteEnemy(&package, request, kBarcapMission);
  if ((flags & kInviteSweep) != 0) InviteEnemy(&package, request, kSweepMission);
  RequestSupport(&package, &package.Request(), threatBits);
}

}  // namespace

// Runs the whole build in a fixed order: reset, target, threat, strike flights, then escorts and
// support. Each stage uses what the one before left in the package, and a result other than kBuilt
// ends it early. The caller's request gets its approach and replan fields reset.
int PackageClass::BuildPackage(MissionRequestClass* asked) {
  if (asked == nullptr) return kNoFlight;
  TakeRequest(*this, asked);
  // The flights alter this copy: feature, time, aircraft, caps. The package's own request is
  // changed just where the package as a whole is meant, such as its speed, time and mission.
  MissionRequestClass request = request_;
  TargetPlan plan;
  if (!PlanTarget(request, &plan)) return kNothingToStrike;
  TargetThreat threat = MeasureThreat(*this, request, Data(request_.mission));
  // A mission refused for the threat at its target answers kFailed; kThreatened comes from a
  // flight that could not be routed.
  if (TooThreatened(*this, request, threat)) return kFailed;

  const GridIndex targetX = request.gridX, targetY = request.gridY;
  FlightsBuilt built;
  built.targetX = targetX;
  built.targetY = targetY;
  if (const int result = BuildFlights(*this, request, plan, threat, built); result != 0) return result;
  request.gridX = targetX;
  request.gridY = targetY;
  if (flightCount_ == 0 || built.lastFailed) return kNoFlight;
  LogPrint(LogCat::airtasking, LogLevel::trace, "Building team #%d %s mission (%d) at %d,%d\n", GetTeam(),
           MissionTypeName(request.mission), request.mission, targetX, targetY);
  // Helicopter packages stop here, so they get no escorts, send no invitations and ask for no
  // support.
  if (built.lastBuilt != nullptr && built.lastBuilt->IsHelicopter()) return kBuilt;
  AddEscortsAndSupport(*this, threat.bits);
  return kBuilt;
}

// For each kind of support the mission wants, links the nearest flight of the team that will be on
// station long enough, and posts a request for a new one when there is none. The time window comes
// from the request passed in, so the lead must have set its time first.
void RequestSupport(PackageClass* package, MissionRequestClass* request, int threatBits) {
  AirTaskingManagerClass* manager = GetTeamAirTaskingManager(package->GetTeam());
  const uint32_t flags = package->GetMissionFlags();
  struct Need {
    bool wanted;
    uint8_t mission;
    void (PackageClass::*set)(VU_ID);
    VU_ID (PackageClass::*get)() const;
  };
  // ECM is wanted just when the lead's route also showed a threat that calls for it; the others
  // depend on the mission's flags alone.
  const Need needs[] = {
      {(flags & kWantsAwacs) != 0, kAwacs, &PackageClass::SetAwacsId, &PackageClass::GetAwacsId},
      {(flags & kWantsJstar) != 0, kJstar, &PackageClass::SetJstarId, &PackageClass::GetJstarId},
      {(flags & kWantsEcm) != 0 && (threatBits & kThreatEcm) != 0, kEcm, &PackageClass::SetEcmId, &PackageClass::GetEcmId},
      {(flags & kWantsTanker) != 0, kTanker, &PackageClass::SetTankerId, &PackageClass::GetTankerId},
  };
  GridIndex ax = 0, ay = 0;
  package->GetRoutePoint(PackageRoutePoint::assembly, &ax, &ay);
  // A zero in either coordinate counts as no assembly point. A tanker is then measured from the
  // target cell like the other support.
  const bool assembly = ax != 0 && ay != 0;
  const int64_t ownLoiter = Data(request->mission).Loiter;
  for (const Need& need : needs) {
    if (!need.wanted || manager == nullptr) continue;
    const GridIndex tx = need.mission == kTanker && assembly ? ax : request->gridX;
    const GridIndex ty = need.mission == kTanker && assembly ? ay : request->gridY;
    // Distances are compared squared, so on a 1000 by 1000 map the starting value of 1000000
    // accepts support less than 1000 cells away.
    int64_t best = static_cast<int64_t>(GridWidth()) * GridHeight();
    VU_ID chosen;
    VuListIterator walk(manager->PackageList());
    for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
      auto* other = dynamic_cast<PackageClass*>(entity);
      if (other == nullptr || other == package) continue;
      // A package is judged by its first element, so a support flight added to a strike package is
      // not considered.
      auto* first = dynamic_cast<UnitClass*>(other->GetElementByIndex(0));
      if (first == nullptr || first->IsBroken()) continue;
      const int64_t time = other->Request().timeOnTarget;
      // Support must be due over ten minutes before the package and stay over ten minutes past its
      // loiter. For a package due at minute 100 with 20 minutes of loiter, one due at 80 with 60
      // minutes ends at 140 and passes; with 50 it ends at exactly 130 and is passed over. Signed
      // 64-bit sums keep these additions from wrapping.
      if (time + 10 * static_cast<int64_t>(kCampaignMinute) >= static_cast<int64_t>(request->timeOnTarget)) continue;
      if (first->GetUnitMission() != need.mission) continue;
      const int64_t stationEnd = time + Data(need.mission).Loiter * static_cast<int64_t>(kCampaignMinute);
      if (stationEnd <= static_cast<int64_t>(request->timeOnTarget) + (ownLoiter + 10) * static_cast<int64_t>(kCampaignMinute)) continue;
      GridIndex ox = 0, oy = 0;
      other->GetLocation(&ox, &oy);
      const int64_t squared = GridDistanceSquared(ox, oy, tx, ty);
      if (squared < best) {
        best = squared;
        chosen = first->Id();
      }
    }
    if (chosen != vuNullId) (package->*need.set)(chosen);
    // An id found just now or set earlier settles the need; otherwise a new flight is asked for.
    if ((package->*need.get)() != vuNullId) continue;
    MissionRequestClass support;
    support.requester = package->Id();
    support.team = package->GetTeam();
    support.timeOnTarget = package->Request().timeOnTarget;
    support.gridX = tx;
    support.gridY = ty;
    support.context = need.mission == kEcm ? 3 : 2;
    support.roeRole = 7;
    support.flags = 4;
    support.mission = need.mission;
    support.contextCode = need.mission == kAwacs ? 44 : need.mission == kJstar ? 16 : need.mission == kEcm ? 17 : 27;
    // Of the four, a tanker is the one the package waits for: it gets a fixed priority and sets
    // the response flag and wait cycles.
    if (need.mission == kTanker) {
      support.priority = 50;
      support.flags = 0x104;
    }
    support.RequestMission();
    if (need.mission == kTanker) {
      package->SetResponseFlags(static_cast<uint16_t>(package->GetResponseFlags() | PackageResponse::tanker));
      package->SetWaitCycles(static_cast<uint8_t>(std::clamp(gCampAIInputs.PackageCyclesToWait, 0, 255)));
    }
  }
}

// Takes the answer to a request the package made. Support flights are just noted; an enemy Barcap
// or Sweep is weighed against the package's strength and may bring an extra escort.
void PackageClass::MissionAssigned(int missionType, int team, VU_ID flightId) {
  // Once the wait is over, answers are dropped, including those that would merely fill in a
  // support id.
  if (waitCycles_ == 0) return;
  switch (missionType) {
    case kAwacs: SetAwacsId(flightId); supportFlags_ |= PackageSupportFlag::awacs; return;
    case kJstar: SetJstarId(flightId); supportFlags_ |= PackageSupportFlag::jstar; return;
    case kTanker: SetTankerId(flightId); supportFlags_ |= PackageSupportFlag::tanker; return;
    case kEcm: SetEcmId(flightId); supportFlags_ |= PackageSupportFlag::ecm; return;
    case kBarcapMission:
    case kSweepMission: break;
    default: return;
  }
  // Noted before the enemy flight is looked up, so the report stands even if that flight cannot be
  // found.
  supportFlags_ |= PackageSupportFlag::enemyReported;
  interceptor_ = flightId;
  responseFlags_ &= static_cast<uint16_t>(~PackageResponse::lowBits);
  auto* enemy = dynamic_cast<UnitClass*>(FindUnitById(flightId));
  if (enemy == nullptr) return;
  // Read from the mission the package has now, which may have changed to strategic bombing or
  // pre-planned CAS while it was built, not from the escort mission saved at the start.
  const int escortType = Data(request_.mission).Escort;
  const MissionDataEntry& escortData = Data(escortType);
  MissionRequestClass escort;
  escort.mission = static_cast<uint8_t>(escortType);
  escort.team = GetTeam();
  escort.enemyTeam = static_cast<uint8_t>(team);
  escort.aircraft = escortData.Str;
  escort.targetFeature = 255;
  escort.target = flightId;
  const int g = GetUnitAttackRating(enemy, MoveAir);
  const int h = airStrength_;
  // A package stronger than the enemy needs no more help. An equal one goes on with a strength and
  // priority of 0; with 40 against 25 the escort is asked to match 15 at priority 7.
  if (h > g) return;
  escort.threatStrength = static_cast<int16_t>(g - h);
  escort.priority = static_cast<int16_t>((g - h) / 2);
  escort.timeOnTarget = request_.timeOnTarget + static_cast<uint32_t>(escortData.Separation) * 1000;
  escort.context = 3;
  escort.roeRole = 4;
  if ((request_.flags & RequestFlag::scripted) != 0) {
    escort.flags = RequestFlag::scripted;
    escort.prioritySet = request_.prioritySet;
  }
  GridIndex ax = 0, ay = 0, dx = 0, dy = 0;
  GetRoutePoint(PackageRoutePoint::assembly, &ax, &ay);
  GetUnitDestination(&dx, &dy);
  // The assembly cell is used if both coordinates are set, so the escort is sought near where it
  // would join; otherwise the package's destination.
  escort.gridX = ax > 0 && ay > 0 ? ax : dx;
  escort.gridY = ax > 0 && ay > 0 ? ay : dy;
  switch (escortType) {
    case kHavcap:
    case kEscortMission: {
      // These two missions are flown by a flight of this package guarding the lead, so the target
      // changes from the enemy flight to the lead. The other types are posted as requests and keep
      // the enemy flight as target.
      escort.caps = static_cast<uint16_t>(escortData.Caps | extraCaps_);
      escort.speed = request_.speed;
      escort.target = GetElementId(0);
      escort.ScorePriority();
      FlightClass* flight = AddFlightToPackage(&escort, this);
      if (flight == nullptr) {
        Log("Failed to find CA Escort!\n");
        return;
      }
      // The search used the joining cell, but the route has to lead to the package's destination.
      escort.gridX = dx;
      escort.gridY = dy;
      if (flight->BuildMission(&escort) == kBuilt) {
        // The package already has its lead, so AddFlight just counts the escort here and the
        // threat bits do not matter.
        AddFlight(this, flight, &escort, 0);
      } else {
        Log("CANCEL FLIGHT REASON: ESCORT or HAVCAP flight mission building failed");
        CancelPackageFlight(this, flight);
      }
      return;
    }
    // The mission's row names no escort, so the enemy's move is recorded and nothing is sent.
    case 0: return;
    case kSweepMission:
      escort.requester = Id();
      escort.contextCode = request_.mission >= kFac && request_.mission <= 22 ? 25 : 26;
      escort.RequestMission();
      return;
    default:
      escort.contextCode = escortType == kRescap ? 24 : 26;
      escort.RequestMission();
      return;
  }
}

// Connects the campaign's hooks to this planning code. An answer for a unit that is not a package
// is ignored.
void AddPackagePlanningHooks(CampaignPlanningHooks& hooks) {
  hooks.packageMissionAssigned = [](UnitClass* unit, int mission, int team, VU_ID flight) {
    if (auto* package = dynamic_cast<PackageClass*>(unit); package != nullptr) package->MissionAssigned(mission, team, flight);
  };
  hooks.cancelFlight = &ReleaseFlightReservations;
}
