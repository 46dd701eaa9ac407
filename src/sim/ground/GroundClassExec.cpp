// The vehicle's frame: the AI's steps on the owning machine, the move, the radar's reports to the
// campaign, the hit reaction and the emission hold.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/ConfigVars.h"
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
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/ClassTable.h"

namespace {

// Steps a ground vehicle through one sim frame. Exec deals with damage and destruction first, then
// lets the owning machine think, move and fire through LocalSteps, while other machines only set
// the height at the present position; labels, turret rest and effects follow on both. The
// battalion leader's AI record is shared state: HitReaction overrides the leader's order,
// EmissionHold its freedom to move, and the other vehicles copy its closeness and speed fraction.
// Timers are unsigned sim milliseconds compared through Passed.
constexpr int kAcquire = 5, kGuide = 6;
constexpr int kBattalionRadarSubtype = 1;
constexpr uint32_t kUnitStateNoIntercept = 0x8000;
constexpr uint32_t kStrengthLabels = 1u << 24, kRadarLabels = 1u << 2;
constexpr float kFeetToNm = 0.0001646f;
constexpr uint16_t kLabelModeNone = 15;

const char* RadarStateText(int state) {
  // States count from 1 and the table from 0, so kAcquire (5) reads entry 4, " Acquire". State 0
  // and anything above 7 read as " OFF".
  static constexpr const char* kStates[] = {" S100", " S1", " S2", " S3", " Acquire", " Guide", " Changemode"};
  return state >= 1 && state <= 7 ? kStates[state - 1] : " OFF";
}

// The name of what the radar looks at: a campaign entity's, a sim object's class name up to its
// first blank, "Unknown" without either.
std::string TargetName(VuEntity* target) {
  if (target == nullptr) return "No target";
  if (auto* camp = dynamic_cast<CampBaseClass*>(target)) {
    char buffer[80] = {};
    camp->GetName(buffer, sizeof buffer, 0);
    return buffer;
  }
  if (auto* vehicle = dynamic_cast<SimVehicleClass*>(target); vehicle != nullptr && vehicle->VehicleData() != nullptr) {
    const std::string name = vehicle->VehicleData()->Name();
    // Without a blank, find gives npos and substr returns the whole name.
    return name.substr(0, name.find(' '));
  }
  return "Unknown";
}

// Sim time reached: the unsigned difference of a wrapping tick count.
bool Passed(uint32_t now, uint32_t at) { return static_cast<int32_t>(now - at) >= 0; }

int SubtypeOf(const VuEntity* entity) {
  const ClassTableEntry* entry = entity != nullptr ? GetClassEntry(entity->Type()) : nullptr;
  return entry != nullptr ? entry->Key(3) : 0;
}

// A sim object leads to its campaign object; an entity without one is tried itself, which covers
// targets that are campaign entities already. Null when neither is a CampBaseClass.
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
    // ExplodeOnce has marked the vehicle dead by now, so the next call ends at the IsDead test.
    return IsLocal();
  }
  SimVehicleClass::Exec();
  const uint32_t now = gSimElapsedMs.load();
  if (SimDrawable* drawable = Drawable(); drawable != nullptr) {
    // With motion off, thinking, radar sweeps and fire control stop too, since they all run inside
    // LocalSteps.
    if (IsLocal() && SimDriver.motionOn.load() != 0) {
      LocalSteps(now);
    } else if (!IsLocal()) {
      SetPosition(XPos(), YPos(), GroundZ(XPos(), YPos()));
    }
  }
  // Must come before MotionLabels, which compares this fraction with its threshold.
  UpdateSpeedFraction();
  MotionLabels();
  if (CurrentTarget() == nullptr) TurretRest(gMajorFrameSec);
  MotionEffects();
  Record();
  return IsLocal();
}

void GroundClass::LocalSteps(uint32_t now) {
  if (ai_ == nullptr) return;
  FindEmitter();
  HitReaction(now);
  // Refreshed before the sweep, which reads range and ataFrom from the target's local data.
  if (CurrentTarget() != nullptr) CalcGroundRelGeom(this, CurrentTarget());
  if ((gndFlags & kHasRadar) != 0 && Passed(now, nextRadarTime)) RadarSweep(now);
  if (Passed(now, nextThinkTime)) {
    ai_->Think();
    ai_->Formation();
    // Counted from now and not from the missed due time, so a long frame delays the next think
    // instead of causing several in a row.
    nextThinkTime = now + thinkInterval;
  }
  DebugLabels();
  if (Passed(now, nextPlanTime)) {
    ai_->Plan();
    nextPlanTime = now + planInterval;
  }
  // Brings back the flag that SetLeaderReadyTime clears on the leader after a launch at an
  // aircraft, once the delay is over.
  if (Passed(now, readyTime)) gndFlags |= kReady;
  EmissionHold();
  if (ai_->IsLeaderRecord()) {
    ai_->Closeness();
  } else if (ai_->battalionLead != nullptr) {
    ai_->closeness = ai_->battalionLead->closeness;
  }
  ai_->Move(gMajorFrameSec);
  const float frame = gMajorFrameSec;
  const double x = XPos() + XDelta() * frame, y = YPos() + YDelta() * frame;
  // The step is velocity times frame time, 30 a second over 0.05 s giving 1.5, and the height is
  // taken at the new point. FireControl follows, so it works from the position just reached.
  SetPosition(x, y, GroundZ(x, y));
  if (sms != nullptr) ai_->FireControl();
}

// For 120 s after a hit the leader's order is held at 0, then the saved one returns. A lastHitTime
// of 0 means no hit is pending, and a savedOrder of -1 means nothing is saved.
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
  // Radar battalions keep their order when hit.
  if (campaignUnit == nullptr || !campaignUnit->IsBattalion() || SubtypeOf(unit) == kBattalionRadarSubtype) return;
  // Saved on the first frame only; saving again would store the forced 0 and lose the real order.
  if (ai_->savedOrder < 0) ai_->savedOrder = ai_->order;
  ai_->order = 0;
}

void GroundClass::RadarSweep(uint32_t now) {
  // Better crews sweep more often: every 5 s at skill 0, every 2 s at skill 3.
  nextRadarTime = now + 5000u - 1000u * static_cast<uint32_t>(ai_->skill);
  // The sweep over the target list; the target the radar holds, else the vehicle's own.
  SimSensor* sweeping = FindSensor(SimSensor::kRadar);
  SimTargetEntry* held = sweeping != nullptr ? sweeping->RunFrame(targetList) : nullptr;
  SimTargetEntry* target = held != nullptr ? held : CurrentTarget();
  VortanEntity* unit = GetCampaignObject();
  auto* campaignUnit = dynamic_cast<CampBaseClass*>(unit);
  if (target == nullptr || campaignUnit == nullptr) return;
  // The sweep itself runs for every radar vehicle, but only radar battalions of skill 3 or more
  // report to the campaign.
  if (ai_->skill <= 2 || SubtypeOf(unit) != kBattalionRadarSubtype) return;
  if ((campaignUnit->GetUnitFlags() & kUnitStateNoIntercept) != 0) return;
  CampBaseClass* subject = CampaignEntityOf(target->BaseData());
  if (subject == nullptr) return;
  RequestInterceptMission(subject, GetTeam(), 0);
  const SimTargetLocalData* local = target->LocalData();
  const SimSensor* radar = FindSensor(SimSensor::kRadar);
  const float rangeFeet = radar != nullptr ? radar->RangeNm() * 6076.1f : 0.0f;
  // Identified needs an ataFrom under 45 degrees and a range inside 8 / (16 - skill) of the
  // radar's. At skill 4 that is two thirds: a 60 nm radar identifies within about 243,000 ft, or
  // 40 nm. Otherwise the subject is still reported as spotted, but not identified.
  const bool identified = radar != nullptr && radar->HasCapability() && local != nullptr &&
                          std::fabs(local->ataFrom) < 0.7853982f &&
                          local->range < rangeFeet * 8.0f / static_cast<float>(16 - ai_->skill);
  subject->SetSpotted(GetTeam(), GetCampaignTime(), identified);
}

// Keeps the leader standing while the unit's radar acquires or guides. Each vehicle with a
// battalion lead runs this on the same leader record, so canMoveSaved below 0 marks "not held":
// only the first call saves canMove, and a later one cannot overwrite it with the 0 of the hold.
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

// Only a leader measures its speed; the others copy its fraction, so a battalion shares one value.
// A vehicle that runs before its leader gets the leader's value of the previous frame.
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

void GroundClass::DebugLabels() {
  SimDrawable* drawable = Drawable();
  const auto mask = static_cast<uint32_t>(g_nShowDebugLabels);
  if (drawable == nullptr || (mask & (kStrengthLabels | kRadarLabels)) == 0) return;
  const VehicleClassData* data = VehicleData();
  const char* name = data != nullptr ? data->Name() : "";
  VortanEntity* unit = GetCampaignObject();
  char text[256];
  if ((mask & kStrengthLabels) != 0) {
    std::snprintf(text, sizeof text, "%s, %.1f CampID: %lu", name, static_cast<double>(StrengthRatio() * 100.0f),
                  static_cast<unsigned long>(unit != nullptr ? unit->GetCampID() : 0));
    drawable->SetLabel(text);
  }
  // With both label bits set, a radar vehicle's strength label is overwritten by the one built
  // below.
  if ((mask & kRadarLabels) == 0 || (gndFlags & kHasRadar) == 0) return;
  const SimTargetEntry* target = CurrentTarget();
  const SimTargetLocalData* local = target != nullptr ? target->LocalData() : nullptr;
  int best = 0;
  if (local != nullptr) {
    // The highest state among the sensors counts; above 1 it is shown as "Track".
    for (const int32_t state : local->sensorState) best = std::max(best, static_cast<int>(state));
  }
  std::string state = best > 1 ? "Track" : "Detect";
  state += RadarStateText(unit != nullptr ? unit->GetRadarMode() : 0);
  if (unit == nullptr || unit->GetRadarMode() == 0) state += " Not Emitting";
  char range[128];
  std::snprintf(range, sizeof range, " %5.2f (%s)",
                static_cast<double>(local != nullptr ? local->range * kFeetToNm : 0.0f),
                TargetName(target != nullptr ? target->BaseData() : nullptr).c_str());
  state += range;
  std::snprintf(text, sizeof text, "%s %s", name, state.c_str());
  drawable->SetLabel(text);
}

// A slow vehicle's label is blanked, a fast one's shown again, by the threshold the label mode
// picks; the debug labels and label mode 15 keep theirs.
void GroundClass::MotionLabels() {
  SimDrawable* drawable = Drawable();
  if (drawable == nullptr || ai_ == nullptr || ai_->labelMode == kLabelModeNone || g_nShowDebugLabels != 0) return;
  // Bit 0x2 wins over 0x4. With neither, the threshold of 1.1 blanks the label even at full speed,
  // where the fraction is 1.0.
  const float threshold = (ai_->labelMode & 0x2) != 0 ? 0.5f : (ai_->labelMode & 0x4) != 0 ? 0.925f : 1.1f;
  if (speedFraction_ < threshold) {
    if (!labelBlanked_) {
      // Saved only on the change to blank; saving on later slow frames would store the empty text.
      normalLabel_ = drawable->Label();
      drawable->SetLabel("");
      labelBlanked_ = true;
    }
  } else if (labelBlanked_) {
    drawable->SetLabel(normalLabel_.c_str());
    labelBlanked_ = false;
  }
}
