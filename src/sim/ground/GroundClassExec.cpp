// The vehicle's frame: the AI's steps on the owning machine, the move, the radar's reports to the
// campaign, the hit reaction and the emission hold.
#include <cmath>

#include "campaign/CampaignSimServices.h"
#include "campaign/core/CampaignTime.h"
#include "campaign/entities/CampBase.h"
#include "campaign/planning/MissionRequests.h"
#include "campaign/units/base/Unit.h"
#include "sim/core/base/SimDrawable.h"
#include "sim/core/base/SimSensor.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/ground/GroundAI.h"
#include "sim/ground/GroundClass.h"
#include "vortlib/classtable/ClassTable.h"

namespace {

constexpr int kAcquire = 5, kGuide = 6;
constexpr int kBattalionRadarSubtype = 1;
constexpr uint32_t kUnitStateNoIntercept = 0x8000;

// Sim time reached: the unsigned difference of a wrapping tick count.
bool Passed(uint32_t now, uint32_t at) { return static_cast<int32_t>(now - at) >= 0; }

int SubtypeOf(const VuEntity* entity) {
  const ClassTableEntry* entry = entity != nullptr ? GetClassEntry(entity->Type()) : nullptr;
  return entry != nullptr ? entry->Key(3) : 0;
}

CampBaseClass* CampaignEntityOf(VuEntity* object) {
  auto* entity = dynamic_cast<VortanEntity*>(object);
  if (entity == nullptr) return nullptr;
  VortanEntity* campaign = entity->GetCampaignObject();
  return dynamic_cast<CampBaseClass*>(campaign != nullptr ? campaign : entity);
}

}  // namespace

bool GroundClass::Exec() {
  if (IsDead()) return false;
  if (StrengthRatio() < 0.5f) DamagedSmoke();
  if (IsExploding()) {
    ExplodeOnce();
    return IsLocal();
  }
  SimVehicleClass::Exec();
  const uint32_t now = gSimElapsedMs.load();
  if (SimDrawable* drawable = Drawable(); drawable != nullptr) {
    if (IsLocal() && SimDriver.motionOn.load() != 0) {
      LocalSteps(now);
    } else if (!IsLocal()) {
      SetPosition(XPos(), YPos(), drawable->GroundHeight());
    }
  }
  UpdateSpeedFraction();
  if (CurrentTarget() == nullptr) TurretRest(gMajorFrameSec);
  MotionEffects();
  Record();
  return IsLocal();
}

void GroundClass::LocalSteps(uint32_t now) {
  if (ai_ == nullptr) return;
  HitReaction(now);
  if (CurrentTarget() != nullptr) CalcGroundRelGeom(this, CurrentTarget());
  if ((gndFlags & kHasRadar) != 0 && Passed(now, nextRadarTime)) RadarSweep(now);
  if (Passed(now, nextThinkTime)) {
    ai_->Think();
    ai_->Formation();
    nextThinkTime = now + thinkInterval;
  }
  if (Passed(now, nextPlanTime)) {
    ai_->Plan();
    nextPlanTime = now + planInterval;
  }
  if (Passed(now, readyTime)) gndFlags |= kReady;
  EmissionHold();
  if (ai_->IsLeaderRecord()) ai_->Closeness();
  ai_->Move(gMajorFrameSec);
  const float frame = gMajorFrameSec;
  SetPosition(XPos() + XDelta() * frame, YPos() + YDelta() * frame, Drawable()->GroundHeight());
}

void GroundClass::HitReaction(uint32_t now) {
  if (!ai_->IsLeaderRecord() || lastHitTime == 0) return;
  VortanEntity* unit = GetCampaignObject();
  if (now - lastHitTime >= kHitReactionTime || unit == nullptr) {
    lastHitTime = 0;
    if (ai_->savedOrder >= 0) ai_->order = ai_->savedOrder;
    ai_->savedOrder = -1;
    return;
  }
  auto* campaignUnit = dynamic_cast<UnitClass*>(unit);
  if (campaignUnit == nullptr || !campaignUnit->IsBattalion() || SubtypeOf(unit) == kBattalionRadarSubtype) return;
  if (ai_->savedOrder < 0) ai_->savedOrder = ai_->order;
  ai_->order = 0;
}

void GroundClass::RadarSweep(uint32_t now) {
  nextRadarTime = now + 5000u - 1000u * static_cast<uint32_t>(ai_->skill);
  SimTargetEntry* target = CurrentTarget();
  VortanEntity* unit = GetCampaignObject();
  auto* campaignUnit = dynamic_cast<CampBaseClass*>(unit);
  if (target == nullptr || campaignUnit == nullptr) return;
  if (ai_->skill <= 2 || SubtypeOf(unit) != kBattalionRadarSubtype) return;
  if ((campaignUnit->GetUnitFlags() & kUnitStateNoIntercept) != 0) return;
  CampBaseClass* subject = CampaignEntityOf(target->BaseData());
  if (subject == nullptr) return;
  RequestInterceptMission(subject, GetTeam(), 0);
  const SimTargetLocalData* local = target->LocalData();
  const SimSensor* radar = FindSensor(SimSensor::kRadar);
  const float rangeFeet = radar != nullptr ? radar->RangeNm() * 6076.1f : 0.0f;
  const bool identified = radar != nullptr && radar->HasCapability() && local != nullptr &&
                          std::fabs(local->ataFrom) < 0.7853982f &&
                          local->range < rangeFeet * 8.0f / static_cast<float>(16 - ai_->skill);
  subject->SetSpotted(GetTeam(), GetCampaignTime(), identified);
}

void GroundClass::EmissionHold() {
  const GroundAIClass* lead = ai_->battalionLead;
  if (lead == nullptr || lead->vehicle == nullptr) return;
  VortanEntity* unit = GetCampaignObject();
  const int state = unit != nullptr ? unit->GetRadarMode() : 0;
  GroundAIClass* leader = const_cast<GroundAIClass*>(lead);
  if (state == kAcquire || state == kGuide) {
    if (leader->canMoveSaved < 0) {
      leader->canMoveSaved = leader->canMove;
      leader->canMove = 0;
    }
  } else if (leader->canMoveSaved >= 0) {
    leader->canMove = leader->canMoveSaved;
    leader->canMoveSaved = -1;
  }
}

void GroundClass::UpdateSpeedFraction() {
  if (ai_ == nullptr) return;
  if (ai_->IsLeaderRecord()) {
    const float speed = std::hypot(XDelta(), YDelta());
    speedFraction_ = ai_->maxSpeed > 0.0f ? speed / ai_->maxSpeed : 0.0f;
  } else if (ai_->battalionLead != nullptr) {
    if (const auto* leader = dynamic_cast<const GroundClass*>(ai_->battalionLead->vehicle)) {
      speedFraction_ = leader->speedFraction_;
    }
  }
}
