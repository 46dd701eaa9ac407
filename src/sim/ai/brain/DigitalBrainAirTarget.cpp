// The flight leader's air target: every object of the picture scored by its threat and target
// times, weighted by the flight's mission, the spike, the object's own target and its nose, the
// best one taken (a larger flight hands it to its members), and the ECM switched by the spike.
#include <algorithm>
#include <cmath>

#include "app/ConfigVars.h"
#include "campaign/entities/CampBase.h"
#include "campaign/units/air/Flight.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/ai/brain/GameEntityOf.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/base/SimSensor.h"
#include "sim/core/base/SimStores.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/LocalSession.h"

namespace {

constexpr float kNever = DigitalBrain::kNeverSeconds;
constexpr float kFortyNm = 243048.44f;
// A quarter of kStart, so before an unfinished strike is done an object must score far more
// urgently to be picked at all.
constexpr float kUnfinishedStrikeStart = 249.75f;
constexpr float kStart = 999.0f;
constexpr float kRadiansPerDegree = 0.01745329f;
constexpr float kHalfPi = 1.5707963f;
// Multiplied by skill plus one: skill 0 remembers a contact for 6 seconds, skill 4 for 30.
constexpr VU_TIME kSkillMemoryMs = 6000;
constexpr VU_TIME kEcmMs = 60000;
constexpr uint32_t kStoresEcm = 0x100;

// Mission types as the campaign's mission list numbers them.
enum Mission : int {
  // The numeric order matters, because CapMission and the helicopter rule in ChooseAirTarget test
  // ranges of these values.
  None = 0, Barcap = 1, Barcap2 = 2, Havcap = 3, Tarcap = 4, Rescap = 5, Ambushcap = 6, Sweep = 7, Alert = 8,
  Intercept = 9, Escort = 10, Fac = 19, Awacs = 26, Jstar = 27, Tanker = 28, Ecm = 31, Aircav = 32, Airlift = 33,
  Sar = 34, Abort = 39, Training = 40, Other = 41
};

VU_TIME Now() { return gSimElapsedMs.load(); }

// These missions get no target time, but an object can still be picked as a threat.
bool NeverTakesTargets(int mission) {
  switch (mission) {
    case None: case Fac: case Awacs: case Jstar: case Tanker: case Ecm: case Aircav: case Airlift: case Sar:
    case Abort: case Training: case Other:
      return true;
    default:
      return false;
  }
}

bool CapMission(int mission) {
  return mission == Barcap || mission == Barcap2 || (mission >= Tarcap && mission <= Intercept);
}

// A sim entity is traded for its campaign object; one without such an object is tried itself, so
// the result can still be null.
CampBaseClass* CampaignObjectOf(VortanEntity* entity) {
  if (entity == nullptr) return nullptr;
  VortanEntity* unit = entity->IsSimEntity() ? entity->GetCampaignObject() : entity;
  return AsCampBase(unit != nullptr ? unit : entity);
}

// What the object itself is after: a mover's current target, a unit's target; null for none.
VuEntity* OwnTargetOf(VuEntity* object) {
  if (auto* mover = dynamic_cast<SimMoverClass*>(object); mover != nullptr) {
    return mover->CurrentTarget() != nullptr ? mover->CurrentTarget()->BaseData() : nullptr;
  }
  if (auto* unit = dynamic_cast<UnitClass*>(object); unit != nullptr) return unit->GetTarget();
  return nullptr;
}

bool SeenSince(const SimTargetLocalData& data, VU_TIME cutoff) {
  for (int i = 0; i < SimTargetLocalData::kSensorTypes; ++i) {
    if (data.sensorState[i] > 0) return true;
    // A zero stamp means no sighting. The signed difference keeps the order right when the cutoff
    // wraps below zero early in a session. With now at 100000 and skill 2 the cutoff is 82000, so
    // a stamp of 85000 counts and 80000 does not.
    if (data.sensorTime[i] != 0 && static_cast<int32_t>(data.sensorTime[i] - cutoff) > 0) return true;
  }
  return false;
}

bool Airborne(const SimTargetEntry* entry) {
  const auto* object = dynamic_cast<const VortanEntity*>(entry->BaseData());
  return object != nullptr && !object->OnGround();
}

}  // namespace

// Scores are times in seconds multiplied by a weight, so the lowest is the most urgent. The best
// threat and the best target are kept apart through the loop and compared only at the end.
void DigitalBrain::ChooseAirTarget() {
  FlightClass* flight = Flight();
  const bool unfinishedStrike = missionClass != 1 && !missionComplete;
  float bestThreat = unfinishedStrike ? kUnfinishedStrikeStart : kStart;
  float bestTarget = bestThreat;
  SimTargetEntry *threatPick = nullptr, *targetPick = nullptr;
  // A dead target is dropped before the loop, so that it gets neither the bonus nor the grace
  // period of a current one.
  if (targetEntry != nullptr) {
    const VortanEntity* current = GameEntityOf(targetEntry->BaseData());
    if (current == nullptr || current->IsDead() || current->IsExploding()) ClearTarget();
  }
  // One object with two roles: what Havcap and Escort guard, and what the CAP missions prefer to
  // attack.
  VuEntity* asset = flight != nullptr ? flight->GetTarget() : nullptr;
  const SimSensor* rwr = self->FindSensor(SimSensor::kRWR);
  // At skill 0 a radar lock goes unnoticed, both in the scoring and in the ECM step.
  VuEntity* spiker = skillLevel > 0 && rwr != nullptr ? rwr->LockingEmitter() : nullptr;
  const VU_TIME now = Now();
  const VU_TIME cutoff = now - static_cast<VU_TIME>(skillLevel + 1) * kSkillMemoryMs;
  const bool dogfight = LocalGameType() == GameType::dogfight;
  // Low fuel or the way home removes the target times, while the threat times still count.
  const bool joker = (atcFlags & kJoker) != 0 || curMode == RTBMode;
  const uint8_t team = self->GetTeam();
  bool assetDropped = false;
  // A current target gone unseen stays for a while even when nothing scores.
  bool keepLost = false;
  for (SimTargetEntry* entry = targetList; entry != nullptr; entry = entry->next) {
    const SimTargetLocalData* data = entry->LocalData();
    VortanEntity* object = GameEntityOf(entry->BaseData());
    if (data == nullptr || object == nullptr) continue;
    const SimBaseClass* sim = AsSimBase(entry->BaseData());
    if (sim != nullptr && (sim->IsDead() || sim->IsSetFlag(SimFlag::ejected))) continue;
    if (!dogfight && data->range > engageRange) continue;
    const bool current = targetEntry != nullptr && targetEntry->BaseData() == entry->BaseData();
    CampBaseClass* camp = CampaignObjectOf(object);
    const bool spotted = camp != nullptr && (camp->GetSpotted() & (1u << team)) != 0;
    // An object not sensed recently still counts if the pilot has the skill for GCI, it is nearer
    // than forty miles and the team has spotted it.
    if (!SeenSince(*data, cutoff) && (skillLevel < g_nLowestSkillForGCI || data->range >= kFortyNm || !spotted)) {
      if (!current) continue;
      // Zero means not lost. The first unseen pass starts the clock; until it runs out the target
      // is still scored and keepLost protects it, and afterwards it is skipped like any other
      // unseen object.
      if (lostTargetTime == 0) lostTargetTime = now;
      if (now - lostTargetTime >= static_cast<VU_TIME>(g_nTargetDisappearedTimer) * 1000u) continue;
      keepLost = true;
    } else if (current) {
      lostTargetTime = 0;
    }
    if (sim != nullptr && sim->IsExploding()) continue;
    const PictureEntry* p = PictureOf(entry->BaseData());
    float threatTime = p != nullptr ? p->threatTime : kNever;
    float targetTime = p != nullptr && !joker ? p->targetTime : kNever;
    float threatWeight = 1.0f, targetWeight = 1.0f;
    const bool helicopter = object->IsHelicopter();
    const bool ownCampaignTarget = asset != nullptr && (camp == asset || entry->BaseData() == asset);
    if (missionType == Havcap || missionType == Escort) {
      if (auto* guarded = dynamic_cast<VortanEntity*>(asset); guarded != nullptr && p != nullptr && p->kind == 1) {
        float ata = 0.0f, ataFrom = 0.0f;
        CalcRelValues(guarded, object, nullptr, nullptr, &ata, &ataFrom, nullptr);
        const float dx = object->XPos() - guarded->XPos(), dy = object->YPos() - guarded->YPos();
        const float range = std::sqrt(dx * dx + dy * dy);
        // The threat to the guarded object is timed as well and the shorter time wins: 120 seconds
        // to us and 40 to the asset gives 40. It counts only if the nose is within 90 degrees of
        // the asset or was pointed recently.
        const float toAsset = AirThreatTime(range, data->mar, guarded->GetSpeed(), object->GetSpeed(), ata, ataFrom, current);
        const bool pointed = ataFrom < kHalfPi ||
                             (p->pointed && static_cast<int32_t>(now - p->pointedTime) <
                                                static_cast<int32_t>(g_nLastTimePointedTowardUsTimeout));
        if (pointed && toAsset < threatTime) threatTime = toAsset;
      }
      // Guards pick by threat alone.
      targetTime = kNever;
    } else if (NeverTakesTargets(missionType)) {
      targetTime = kNever;
    } else if (CapMission(missionType)) {
      if ((missionType == Tarcap || missionType == Rescap) && data->mar == 0.0f) assetDropped = true;
      if (missionType >= Ambushcap && missionType <= Intercept && helicopter) targetTime = kNever;
      if (ownCampaignTarget) {
        // The assigned target at 100 seconds scores 40, so an unweighted rival must be under 40 to
        // beat it.
        targetWeight = 0.4f;
      } else if (assetDropped || missionType == Intercept) {
        targetTime = kNever;
      }
    } else if (!missionComplete || helicopter || joker) {
      targetTime = kNever;
    }
    if (spiker != nullptr && entry->BaseData() == spiker) {
      // The cap at 1 means the lock only adds urgency above skill 3: skill 2 works out at 1.2 and
      // is cut to 1, skill 4 gives 0.8.
      threatWeight = std::min(1.0f, (2.0f - static_cast<float>(skillLevel) / 4.0f) * 0.8f);
    }
    if (VuEntity* aim = OwnTargetOf(entry->BaseData()); aim != nullptr) {
      auto* aimed = dynamic_cast<VortanEntity*>(aim);
      // Aiming at the flight's campaign unit or at another aircraft of it counts the same as
      // aiming at this one.
      const bool atUs = aim == self || (flight != nullptr && (aim == flight || (aimed != nullptr && aimed->GetCampaignObject() == flight)));
      if (atUs) {
        threatWeight = std::min(threatWeight, 0.5f);
        targetWeight = std::min(targetWeight, 0.5f);
      } else {
        // An object busy with someone else looks four times less urgent: 60 seconds becomes 240.
        threatTime *= 4.0f;
        targetTime *= 4.0f;
      }
    }
    if (data->ataFrom < g_fHotNoseAngle * kRadiansPerDegree) threatWeight = std::min(threatWeight, 0.5f);
    // Favouring the current target stops the choice from flipping between near equals: at 100
    // seconds it scores 50 as a target. Weights are joined by minimum, not multiplied, so several
    // reasons do not stack.
    if (current) {
      threatWeight = std::min(threatWeight, 0.9f);
      targetWeight = std::min(targetWeight, 0.5f);
    }
    // The strict comparison leaves a tie with the entry found earlier in the list.
    if (threatTime * threatWeight < bestThreat) {
      bestThreat = threatTime * threatWeight;
      threatPick = entry;
    }
    if (targetTime * targetWeight < bestTarget) {
      bestTarget = targetTime * targetWeight;
      targetPick = entry;
    }
  }
  if (missionType == Airlift) {
    ClearTarget();
    AddMode(WaypointMode);
  } else {
    SimTargetEntry* chosen = nullptr;
    // A threat must be strictly more urgent than the best target. If it is on the ground, the
    // target pick gets its chance instead.
    if (threatPick != nullptr && bestThreat < bestTarget && Airborne(threatPick)) {
      chosen = threatPick;
    } else if (targetPick != nullptr && bestTarget < 1000.0f && Airborne(targetPick)) {
      chosen = targetPick;
    }
    if (chosen != nullptr) {
      HandAirTarget(chosen);
    } else if (!keepLost) {
      ClearTarget();
    }
  }
  EcmStep(spiker);
}

// A single aircraft takes the picture entry itself; a larger flight works with the entity, so that
// the members can be given its id.
void DigitalBrain::HandAirTarget(SimTargetEntry* chosen) {
  if (numMembers < 2) {
    SetTarget(chosen);
    return;
  }
  VuEntity* object = chosen->BaseData();
  VortanEntity* game = GameEntityOf(object);
  VortanEntity* unit = game != nullptr && game->IsSimEntity() ? game->GetCampaignObject() : nullptr;
  const auto* current = targetEntry != nullptr ? GameEntityOf(targetEntry->BaseData()) : nullptr;
  const bool sameUnit = current != nullptr && unit != nullptr && current->GetCampaignObject() == unit;
  // The first choice against a unit hands over the whole unit; once one of its objects is being
  // fought, the exact object is taken instead.
  VuEntity* handed = unit != nullptr && !sameUnit ? unit : object;
  SetTargetFromEntity(handed);
  // The members take the flight's target as their ordered target and each picks its element of
  // it; a choice within the unit already fought changes no member's order, nor does a wingman's
  // own search.
  if (sameUnit || flightPosition != 0) return;
  for (AircraftClass* member : flightMembers) {
    // Human pilots get no order written into their brain.
    if (member == nullptr || member == self || IsPlayerVehicle(member)) continue;
    auto* vehicle = dynamic_cast<SimVehicleClass*>(member);
    auto* brain = vehicle != nullptr ? dynamic_cast<DigitalBrain*>(vehicle->theBrain.get()) : nullptr;
    if (brain != nullptr) brain->orderTargetId = handed->Id();
  }
}

// A nonzero ecmTimer marks ECM switched on here and holds the earliest time to end it. Switched on
// at 10000, it runs to at least 70000, and longer while the spike lasts. The lead's ECM can start
// it but does not hold it on: after expiry it goes off, and a later call may start it again.
void DigitalBrain::EcmStep(VuEntity* spiker) {
  const VU_TIME now = Now();
  const bool leadEcm = flightLead != nullptr && flightLead != self && flightLead->IsECMOn();
  if ((spiker != nullptr || leadEcm) && ecmTimer == 0 && CarriesEcm()) {
    self->SetFlag(SimFlag::ecmOn);
    ecmTimer = now + kEcmMs;
  } else if (ecmTimer != 0 && static_cast<int32_t>(now - ecmTimer) >= 0 && spiker == nullptr) {
    ecmTimer = 0;
    self->UnSetFlag(SimFlag::ecmOn);
  }
}

// An aircraft without a stores object counts as carrying none.
bool DigitalBrain::CarriesEcm() {
  const SimStores* stores = self->GetSMS();
  return stores != nullptr && (stores->Flags() & kStoresEcm) != 0;
}
