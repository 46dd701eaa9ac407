// A campaign battalion's or task force's answers to its vehicles' AI records.
#include <cmath>

#include "campaign/entities/Find.h"
#include "campaign/map/TheaterCells.h"
#include "campaign/map/WayPoint.h"
#include "campaign/objectives/Objective.h"
#include "campaign/teams/TeamRelations.h"
#include "campaign/units/base/Unit.h"
#include "campaign/units/base/UnitTactics.h"
#include "sim/ground/GroundAIUnit.h"
#include "vortlib/classtable/ClassTable.h"

namespace {

// A unit speed of 40 becomes about 36.4 feet per second.
constexpr float kKmhToFeetPerSecond = 0.9111053f;

// Returns 0 for a type without a class-table entry, so callers cannot tell that from a key byte
// that is really 0.
int ClassTypeOf(int typeId) {
  const ClassTableEntry* entry = GetClassEntry(typeId);
  return entry != nullptr ? entry->Key(2) : 0;
}

// Answers the GroundAIUnit questions by passing them to a campaign unit. It holds a plain pointer
// that it neither owns nor checks, so the unit must outlive this object.
class CampaignGroundUnit final : public GroundAIUnit {
 public:
  explicit CampaignGroundUnit(UnitClass* unit) : unit_(unit) {}

  bool IsTaskForce() const override { return unit_->IsTaskForce(); }
  int Country() const override { return unit_->GetCountry(); }
  void GetCell(GridIndex* x, GridIndex* y) const override { unit_->GetLocation(x, y); }
  // The unit's present z is passed back in, so the move changes only its horizontal place.
  void SetLocation(float x, float y) override { unit_->SetUnitLocation(x, y, static_cast<float>(unit_->ZPos())); }
  int TacticFormation() const override {
    const TacticData* tactic = unit_->GetCurrentTactic();
    return tactic != nullptr ? tactic->movementStyle : kNoTactic;
  }
  const char* TacticName() const override {
    const TacticData* tactic = unit_->GetCurrentTactic();
    return tactic != nullptr ? tactic->name : "(none)";
  }
  int NextPathDirection() override { return unit_->GetNextPathDirection(); }
  void ClearLastCheck() override { unit_->SetLastCheck(0); }
  void SetDetourEnded() override { unit_->SetFlag8000000(true); }
  // On false, out is left untouched. Without a following waypoint nextX and nextY keep whatever
  // they held, so hasNext must be tested before they are read.
  bool CurrentWaypoint(Waypoint* out) const override {
    WayPointClass* waypoint = unit_->GetCurrentWaypoint();
    if (waypoint == nullptr) return false;
    float z = 0.0f;
    waypoint->GetLocation(&out->x, &out->y, &z);
    WayPointClass* next = waypoint->GetNextWP();
    out->hasNext = next != nullptr;
    if (next != nullptr) next->GetLocation(&out->nextX, &out->nextY, &z);
    return true;
  }
  bool HasFirstClassOrders() const override {
    const int orders = unit_->GetUnitOrders();
    return orders >= 1 && orders <= 4;
  }
  // A target that is not a VortanEntity, null included, is still put to the unit, with movement
  // type 0 and no campaign target.
  int BestWeaponRange(VuEntity* target) const override {
    auto* entity = dynamic_cast<VortanEntity*>(target);
    auto* campaignTarget = entity != nullptr ? dynamic_cast<CampBaseClass*>(entity->GetCampaignObject()) : nullptr;
    const int movementType = entity != nullptr ? entity->GetMovementType() : 0;
    return unit_->GetBestWeaponRange(movementType, campaignTarget);
  }
  float CruiseSpeed() const override { return static_cast<float>(unit_->GetUnitSpeed()) * kKmhToFeetPerSecond; }
  // On false, out is left untouched.
  bool ObjectiveAt(GridIndex x, GridIndex y, Objective* out) const override {
    auto* objective = dynamic_cast<ObjectiveClass*>(GetObjectiveAt(x, y));
    if (objective == nullptr) return false;
    out->id = objective->Id();
    out->classType = ClassTypeOf(objective->Type());
    out->country = objective->GetCountry();
    out->x = static_cast<float>(objective->XPos()), out->y = static_cast<float>(objective->YPos());
    objective->GetLocation(&out->cellX, &out->cellY);
    // Radius and features are built up in the loop, so they are reset first in case the caller
    // passes an Objective that was filled before.
    out->radius = 0.0f;
    out->features.clear();
    for (int i = 0; i < objective->GetFeatureCount(); ++i) {
      float fx = 0.0f, fy = 0.0f, fz = 0.0f;
      // The radius is horizontal only: offsets (300, 400) and (600, 0) give 500, then 600. A
      // feature without an offset leaves the radius alone but is still listed below, so list
      // position i always matches feature i.
      if (objective->GetFeatureOffset(i, &fx, &fy, &fz)) out->radius = std::max(out->radius, std::hypot(fx, fy));
      // The class index is raised by 100 to form the type id that is looked up, so index 25 is
      // looked up as 125.
      out->features.push_back({ClassTypeOf(objective->GetFeatureClassIndex(i) + 100), objective->GetFeatureStatus(i)});
    }
    return true;
  }
  int GroundCover(GridIndex x, GridIndex y) const override { return GetGroundCover(x, y); }
  int Relations(int a, int b) const override { return GetRelations(a, b); }
  VortanEntity* Entity() const override { return unit_; }

 private:
  UnitClass* unit_;
};

}  // namespace

// A null entity also gives null, since dynamic_cast passes null through. The caller owns the
// returned object but not the unit behind it.
std::unique_ptr<GroundAIUnit> GroundAIUnitOf(VortanEntity* entity) {
  auto* unit = dynamic_cast<UnitClass*>(entity);
  if (unit == nullptr || (!unit->IsBattalion() && !unit->IsTaskForce())) return nullptr;
  return std::make_unique<CampaignGroundUnit>(unit);
}
