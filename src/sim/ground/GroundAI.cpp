/*
 * Builds the driving records of a ground unit's vehicles, links them into a chain of command and
 * repairs that chain when a vehicle drops out. The records of one unit share a slot table; their
 * links to each other own nothing, so the destructor and PromoteLeader must rewrite them. Create
 * fills the table through a pointer shared by the whole file, so one unit's vehicles must be made
 * together, superiors before their subordinates. The remaining methods serve a single record: its
 * closeness to the player, its stop order and its reference-counted targets.
 */
#include "sim/ground/GroundAI.h"

#include <algorithm>
#include <cmath>

#include "app/log/LogFile.h"
#include "campaign/core/CampaignTime.h"
#include "campaign/entities/CampBase.h"
#include "sim/core/base/SimTarget.h"
#include "platform/Rand.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/ground/GroundAITables.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/LocalSession.h"

using namespace groundai;

namespace {

constexpr float kKmhToFeetPerSecond = 0.9111053f;
constexpr int kMaxSkill = 4;
constexpr float kClosenessRange = 400000000.0f;  // square feet: 20,000 feet
// The closeness is formed below this squared distance and is 0 beyond. It is the range itself,
// where the factor reaches 0 anyway, so the factor falls smoothly to 0 with no step.
constexpr float kClosenessCutoff = kClosenessRange;

// The unit's slot table while its vehicles are made; the first vehicle starts a new one.
std::shared_ptr<void> gBuilding;

}  // namespace

// Held jointly by the unit's records and freed with the last holder. It owns a reference on the
// launched missile but not the records, and copying is barred because two copies would release
// that reference twice.
struct GroundAIClass::UnitSlots {
  UnitSlots() = default;
  UnitSlots(const UnitSlots&) = delete;
  UnitSlots& operator=(const UnitSlots&) = delete;
  ~UnitSlots() {
    if (lastLaunched != nullptr) VuDeReferenceEntity(lastLaunched);
  }
  GroundAIClass* records[kSlots] = {};
  // The unit's last launched missile, referenced while held.
  VuEntity* lastLaunched = nullptr;
};

VuEntity* GroundAIClass::LastLaunched() const { return unitSlots_ != nullptr ? unitSlots_->lastLaunched : nullptr; }

// Takes the new reference before dropping the old one. Setting the same missile again changes
// nothing, so the count stays at one per table.
void GroundAIClass::SetLastLaunched(VuEntity* weapon) {
  if (unitSlots_ == nullptr || unitSlots_->lastLaunched == weapon) return;
  if (weapon != nullptr) VuReferenceEntity(weapon);
  if (unitSlots_->lastLaunched != nullptr) VuDeReferenceEntity(unitSlots_->lastLaunched);
  unitSlots_->lastLaunched = weapon;
}

// Radians from the +x axis towards +y, between -pi and pi.
float GroundBearing(float fromX, float fromY, float toX, float toY) {
  return std::atan2(toY - fromY, toX - fromX);
}

std::unique_ptr<GroundAIClass> GroundAIClass::Create(SimVehicleClass* vehicle, std::unique_ptr<GroundAIUnit> unit,
                                                     int slot, int skill, bool first, uint32_t now) {
  std::unique_ptr<GroundAIClass> ai(new GroundAIClass());
  ai->vehicle = vehicle;
  ai->campUnit = std::move(unit);
  // The caller must pass first for each unit's first vehicle, or its records would join the
  // previous unit's table. The pointer also keeps the latest table alive until the next unit
  // starts.
  if (first || gBuilding == nullptr) gBuilding = std::make_shared<UnitSlots>();
  ai->unitSlots_ = std::static_pointer_cast<UnitSlots>(gBuilding);
  UnitSlots& slots = *ai->unitSlots_;

  // The place for a position outside the table: an ordinary vehicle directly under slot 0. Such a
  // record is not entered under its own position.
  SlotRow row{0, kVehicle, 1};
  if (slot >= 0 && slot < kSlots) {
    row = kSlotTable[slot];
  } else {
    LogPrint(LogCat::general, LogLevel::warn,
             "GroundAIClass: formation position %d is beyond the slot table: placed as a vehicle under the leader\n",
             slot);
  }
  ai->slot = slot;
  // Climbs the table until it meets a superior that has a record. If a platoon leader is missing,
  // its vehicles hang under the company leader, or under the unit leader if that one is missing
  // too.
  int up = row.parent;
  while (up >= 0 && slots.records[up] == nullptr) up = kSlotTable[up].parent;
  ai->parentAI = up >= 0 ? slots.records[up] : nullptr;
  ai->moveMode = ai->parentAI != nullptr ? row.mode : kUnitLeader;
  // Takes over the parent's place in the unit first; the lines below then replace only the number
  // of the record's own level.
  if (ai->parentAI != nullptr) {
    ai->companyPos = ai->parentAI->companyPos;
    ai->platoonPos = ai->parentAI->platoonPos;
    ai->vehiclePos = ai->parentAI->vehiclePos;
  }
  if (ai->moveMode == kCompanyLeader) ai->companyPos = row.index;
  if (ai->moveMode == kPlatoonLeader) ai->platoonPos = row.index;
  if (ai->moveMode == kVehicle) ai->vehiclePos = row.index;
  if (slot >= 0 && slot < kSlots) slots.records[slot] = ai.get();
  // A record with no ancestor leads the unit and stands in for slot 0 to those made after it.
  if (ai->parentAI == nullptr && slots.records[0] == nullptr) slots.records[0] = ai.get();
  ai->battalionLead = ai->parentAI != nullptr ? ai->parentAI->battalionLead : ai.get();

  // The clamp also protects the period below: a skill of 5 would make its divisor 15 - 15 = 0.
  ai->skill = std::clamp(skill, 0, kMaxSkill);
  for (uint32_t& timer : ai->timers) timer = now;
  // Better crews look for targets more often: skill 0 gives 10 to 24 s, skill 4 gives 6 to 8 s.
  // The random part keeps vehicles made together from all thinking in the same frame.
  ai->targetPeriod = static_cast<uint32_t>(platform::Rand() % (15 - 3 * ai->skill) - ai->skill + 10) * 1000u;
  ai->fireCheckPeriod = static_cast<uint32_t>(platform::Rand() % 6 + 2) * 1000u;

  const VehicleClassData* data = vehicle != nullptr ? vehicle->VehicleData() : nullptr;
  ai->maxSpeed = data != nullptr ? static_cast<float>(data->MaxSpeed) * kKmhToFeetPerSecond : 0.0f;
  ai->cruiseSpeed = ai->campUnit != nullptr ? ai->campUnit->CruiseSpeed() : ai->maxSpeed;
  // A vehicle without class data has maximum speed 0 and so cannot move. Value 2 goes to units
  // other than task forces in tactical engagements and campaigns, 1 to everything else that moves.
  if (ai->maxSpeed <= 0.0f) {
    ai->canMove = 0;
  } else if (ai->campUnit != nullptr && !ai->campUnit->IsTaskForce() &&
             (LocalGameType() == GameType::tacticalEngagement || LocalGameType() == GameType::campaign)) {
    ai->canMove = 2;
  } else {
    ai->canMove = 1;
  }
  ai->formation = kNoUnitFormation;
  if (ai->campUnit != nullptr) {
    const int value = ai->campUnit->TacticFormation();
    if (value >= 0 && value < kFormations) {
      ai->formation = value;
    } else if (value != GroundAIUnit::kNoTactic) {
      // A unit that has not chosen a tactic yet drives in the default formation, as one without a
      // campaign unit does; only a tactic's bad value is worth a line.
      LogPrint(LogCat::general, LogLevel::warn, "GroundAIClass: tactic %s has formation %d: taken as %d\n",
               ai->campUnit->TacticName(), value, kNoUnitFormation);
    }
  }
  // Starts with orders to stay where it stands, so that it does not head for the map origin before
  // real ones come.
  if (vehicle != nullptr) {
    ai->desiredX = static_cast<float>(vehicle->XPos());
    ai->desiredY = static_cast<float>(vehicle->YPos());
    ai->desiredHeading = vehicle->Yaw();
    ai->leaderCos = std::cos(ai->desiredHeading);
    ai->leaderSin = std::sin(ai->desiredHeading);
  }
  return ai;
}

// Takes the record out of the shared table and passes its subordinates to its own parent. Those it
// led are left with no battalionLead rather than a dangling one.
GroundAIClass::~GroundAIClass() {
  ClearTargets();
  if (unitSlots_ == nullptr) return;
  for (GroundAIClass*& record : unitSlots_->records) {
    if (record == this) record = nullptr;
  }
  for (GroundAIClass* record : unitSlots_->records) {
    if (record == nullptr) continue;
    if (record->parentAI == this) record->parentAI = parentAI;
    if (record->battalionLead == this) record->battalionLead = nullptr;
  }
}

GroundAIClass* GroundAIClass::SlotRecord(int n) const {
  return n >= 0 && n < kSlots && unitSlots_ != nullptr ? unitSlots_->records[n] : nullptr;
}

// Hands this record's command to the first other record in slot order whose vehicle is neither
// dead nor exploding. It needs the slot table; with no survivor the links to this record are
// cleared and no leader is named.
void GroundAIClass::PromoteLeader() {
  GroundAIClass* next = nullptr;
  for (GroundAIClass* record : unitSlots_->records) {
    if (record == nullptr || record == this || record->vehicle == nullptr) continue;
    if (record->vehicle->IsDead() || record->vehicle->IsExploding()) continue;
    next = record;
    break;
  }
  for (GroundAIClass* record : unitSlots_->records) {
    if (record == nullptr || record == this) continue;
    record->battalionLead = next;
    // Direct subordinates move under the new leader, except the new leader itself, which must not
    // become its own parent.
    if (record->parentAI == this) record->parentAI = next == record ? nullptr : next;
  }
  if (next == nullptr) return;
  next->moveMode = kUnitLeader;
  next->parentAI = nullptr;
  next->battalionLead = next;
  // The successor takes over formation, destination and heading, so the unit drives on as ordered.
  // Its own detour is dropped, as it belonged to its old place.
  next->formation = formation;
  next->desiredX = desiredX, next->desiredY = desiredY, next->desiredHeading = desiredHeading;
  next->leaderCos = leaderCos, next->leaderSin = leaderSin;
  next->detourState = 0;
}

// A factor from 1 beside the player to 0 at 20,000 ft, measured over the ground without height. At
// 10,000 ft: (400 - 100) / 400 = 0.75, squared 0.5625. Without a player or a vehicle it is 0.
void GroundAIClass::Closeness() {
  const SimMoverClass* viewer = SimDriver.PlayerEntity();
  if (viewer == nullptr || vehicle == nullptr) {
    closeness = 0.0f;
    return;
  }
  // Subtracts in double and narrows only the squared distance, which keeps precision far from the
  // map origin.
  const double dx = viewer->XPos() - vehicle->XPos(), dy = viewer->YPos() - vehicle->YPos();
  const float d = static_cast<float>(dx * dx + dy * dy);
  if (d >= kClosenessCutoff) {
    closeness = 0.0f;
    return;
  }
  const float q = std::max(0.0f, (kClosenessRange - d) / kClosenessRange);
  closeness = q * q;
}

// The think step chooses the vehicle's target; the plan step keeps the record's orders.
void GroundAIClass::Think() { ChooseTargets(); }
void GroundAIClass::Plan() {}

// Moves the destination to the vehicle's own position as well as clearing its motion, so that the
// old destination does not set it off again.
void GroundAIClass::Stop() {
  if (vehicle == nullptr) return;
  desiredX = static_cast<float>(vehicle->XPos());
  desiredY = static_cast<float>(vehicle->YPos());
  distSq = 0.0f;
  vehicle->SetDelta(0.0f, 0.0f, 0.0f);
  vehicle->SetRotationRates(0.0f, 0.0f, 0.0f);
}

namespace {

// References the new entry before releasing the old one, and does nothing for the same entry, so a
// target is never freed while it is being set again.
void Replace(SimTargetEntry** slot, SimTargetEntry* entry) {
  if (*slot == entry) return;
  if (entry != nullptr) entry->Reference();
  if (*slot != nullptr) (*slot)->Release();
  *slot = entry;
}

}  // namespace

void GroundAIClass::SetGroundTarget(SimTargetEntry* entry) {
  // Must be worked out before Replace, after which the two pointers are always equal.
  const bool fresh = entry != nullptr && entry != groundTarget;
  Replace(&groundTarget, entry);
  if (!fresh || vehicle == nullptr) return;
  auto* target = dynamic_cast<VortanEntity*>(entry->BaseData());
  // Spotting is recorded on the campaign unit behind a sim object, or on the target itself when it
  // has none. It happens only when the target changes, not each time the same one is confirmed.
  VortanEntity* campaignEntity = target != nullptr && target->GetCampaignObject() != nullptr ? target->GetCampaignObject() : target;
  if (auto* camp = dynamic_cast<CampBaseClass*>(campaignEntity)) camp->SetSpotted(vehicle->GetTeam(), GetCampaignTime(), true);
}

// Unlike a ground target, an air target is not marked as spotted here.
void GroundAIClass::SetAirTarget(SimTargetEntry* entry) { Replace(&airTarget, entry); }
