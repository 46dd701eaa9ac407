// The target picture: the list the brain fights from (rebuilt at its time from the flight's
// campaign target, the ordered target and the objects near the aircraft), and for every object in
// it how it is known, its spotting by the aircraft's team, its kind and how soon it could threaten
// the aircraft or be engaged by it.
#include <algorithm>
#include <cmath>

#include "app/ConfigVars.h"
#include "campaign/core/CampaignTime.h"
#include "campaign/entities/CampBase.h"
#include "campaign/planning/MissionRequests.h"
#include "campaign/teams/TeamRelations.h"
#include "campaign/units/air/Flight.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/ai/brain/GameEntityOf.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/base/SimSensor.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/LocalSession.h"
#include "vu/core/VuDatabase.h"

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kNever = DigitalBrain::kNeverSeconds;
constexpr float kTenNm = 60762.11f;
constexpr float kEightNm = 48609.69f;
constexpr float kFortyNm = 243048.44f;
// Seconds per foot inside the close range, the angle term's degrees per second, the time of the
// last 10 nm, and the run-in to the MAR beyond which an object is no threat yet.
constexpr float kCloseSpeed = 2500.0f;
constexpr float kDegreesPerSecond = 15.9f;
constexpr float kLastTenNmSeconds = 24.304844f;
constexpr float kRunInSeconds = 30.0f;
constexpr float kNoseCone = 0.7853981f;
constexpr float kHalfPi = 1.5707963f;
constexpr VU_TIME kSkillMemoryMs = 6000;
constexpr VU_TIME kCampaignTargetPointingMs = 30000;
constexpr int kAirToAir = 1;

VU_TIME Now() { return gSimElapsedMs.load(); }
bool Dogfight() { return LocalGameType() == GameType::dogfight; }

CampBaseClass* CampaignObjectOf(VortanEntity* entity) {
  if (entity == nullptr) return nullptr;
  VortanEntity* unit = entity->IsSimEntity() ? entity->GetCampaignObject() : entity;
  return AsCampBase(unit != nullptr ? unit : entity);
}

bool Detected(const SimTargetLocalData& data) {
  return std::any_of(std::begin(data.sensorState), std::end(data.sensorState), [](int32_t s) { return s > 0; });
}

bool DetectedSince(const SimTargetLocalData& data, VU_TIME cutoff) {
  if (Detected(data)) return true;
  return std::any_of(std::begin(data.sensorTime), std::end(data.sensorTime),
                     [cutoff](uint32_t t) { return t != 0 && static_cast<int32_t>(t - cutoff) > 0; });
}

bool IsCampaignTarget(VortanEntity& object, VU_ID campaignTarget) {
  if (campaignTarget == VU_ID{}) return false;
  const CampBaseClass* camp = CampaignObjectOf(&object);
  return object.Id() == campaignTarget || (camp != nullptr && camp->Id() == campaignTarget);
}

}  // namespace

int DigitalBrain::PictureFrame::KindOf(const VortanEntity& object) {
  if (object.IsMissile()) return 2;
  if (object.IsBomb()) return 3;
  const uint8_t other = object.GetTeam();
  if (other >= kinds.size()) return KindOfRelation(GetRelations(team, other));
  if (kinds[other] == 0) kinds[other] = KindOfRelation(GetRelations(team, other));
  return kinds[other];
}

int DigitalBrain::PictureFrame::KindOfRelation(int relation) {
  switch (relation) {
    case 3: return 3;
    case 4: case 5: return 1;
    default: return 4;
  }
}

float AirThreatTime(float range, float mar, float ownSpeed, float objectSpeed, float ata, float ataFrom,
                    bool noAngleTerm) {
  if (mar <= 0.0f) return kNever;
  const float angle = noAngleTerm ? 0.0f : ataFrom * kDegreesPerRadian / kDegreesPerSecond;
  const float closure = ownSpeed * std::cos(ata) + objectSpeed;
  const bool inside = range < mar;
  // Outside the MAR an object that does not close never gets there.
  if (!inside && closure <= 0.0f) return kNever;
  float time = inside ? range / kCloseSpeed : (range - mar) / closure + mar / kCloseSpeed;
  time += angle;
  const float m = std::min(mar, kTenNm);
  const bool longRunIn = closure != 0.0f && (range - mar) / closure > kRunInSeconds;
  if (range > mar + 2.0f * m || longRunIn) return kNever;
  if (range > mar + m) time *= 2.0f;
  return time;
}

float AirTargetTime(float range, float ownSpeed, float objectSpeed, float ata, float ataFrom, bool noAngleTerm) {
  const float angle = noAngleTerm ? 0.0f : ata * kDegreesPerRadian / kDegreesPerSecond;
  const float closure = objectSpeed * std::cos(ataFrom) + ownSpeed;
  if (range <= kTenNm) return range / kCloseSpeed + angle;
  if (closure <= 0.0f) return kNever;
  return (range - kTenNm) / closure + kLastTenNmSeconds + angle;
}

float MissileThreatTime(float range, int warningCount) { return range / (warningCount >= 3 ? 2500.0f : 2000.0f); }

const DigitalBrain::PictureEntry* DigitalBrain::PictureOf(const VuEntity* object) const {
  if (object == nullptr) return nullptr;
  const auto found = picture_.find(object->Id());
  return found != picture_.end() ? &found->second : nullptr;
}

void DigitalBrain::UpdateTargetPicture() {
  targetList = self->targetList;
  if (targetEntry != nullptr && targetEntry->LocalData() != nullptr) {
    targetData = targetEntry->LocalData();
    // A paused frame has no time to measure the change over: the last rate stands.
    if (gMajorFrameSec > 0.0f) {
      ataDot = (targetData->ata - previousAta) / gMajorFrameSec;
      previousAta = targetData->ata;
    }
  }
  const VU_TIME now = Now();
  const bool rebuild = static_cast<int32_t>(now - pictureRebuildTime) >= 0;
  if (rebuild) {
    pictureRebuildTime = now + targetUpdateRateMs;
    RebuildPictureList();
  } else if (self->IsLocal()) {
    CalcRelGeom(self, targetList, nullptr, gMajorFrameSec > 0.0f ? 1.0f / gMajorFrameSec : 1.0f);
  }
  // The aircraft's own list is not rebuilt while the brain flies it, so its sensors look at the
  // brain's list here: what they detect this frame is what the pilot knows.
  if (self->IsLocal() && self->autopilotType == AircraftClass::kCombatAP) {
    self->SensorsExec();
    targetList = self->targetList;
  }
  PictureFrame frame;
  frame.now = now;
  frame.cutoff = now - static_cast<VU_TIME>(skillLevel + 1) * kSkillMemoryMs;
  frame.dogfight = Dogfight();
  frame.team = self->GetTeam();
  frame.stamp = ++pictureStamp_;
  for (SimTargetEntry* entry = targetList; entry != nullptr; entry = entry->next) PictureEntryStep(entry, &frame);
  // The objects that left the list leave the picture.
  if (rebuild) std::erase_if(picture_, [&frame](const auto& kept) { return kept.second.stamp != frame.stamp; });
}

void DigitalBrain::RebuildPictureList() {
  // An aircraft put to sleep earlier in its own frame keeps no picture: its list was released
  // for the last time, and entries made now would hold their objects (and, through them, it).
  if (!self->IsAwake()) return;
  const bool ownChoice = orderTargetId == VU_ID{} && (flightLead == nullptr || IsPlayerVehicle(flightLead));
  if (flightPosition == 0 || ownChoice) {
    if (missionClass != kAirToAir && !missionComplete && groundAttackPhase == 0) SelectGroundWeapon();
    // The nearby objects first: the merge keeps only the objects of interest it is given, and the
    // campaign target's objects go in after it.
    self->targetList = UpdateTargetList(self->targetList, self, SimDriver.SimDcomb);
    AddPictureEntity(CampaignTarget());
  } else if (vuDatabase != nullptr) {
    AddPictureEntity(vuDatabase->Find(orderTargetId));
  }
  PruneDeadEntries();
  targetList = self->targetList;
  CalcRelGeom(self, targetList, nullptr, gMajorFrameSec > 0.0f ? 1.0f / gMajorFrameSec : 1.0f);
  FuelCheck();
  if (missionClass == 0) CheckIP();
}

void DigitalBrain::AddPictureEntity(VuEntity* entity) {
  auto* game = dynamic_cast<VortanEntity*>(entity);
  if (game == nullptr || game->OnGround()) return;
  if (CampBaseClass* camp = AsCampBase(entity); camp != nullptr) {
    for (int i = 0; i < camp->CountComponents(); ++i) {
      if (VortanEntity* part = camp->GetComponentByIndex(i); part != nullptr) InsertTargetInList(&self->targetList, self, part);
    }
    return;
  }
  if (targetEntry == nullptr || targetEntry->BaseData() != entity) InsertTargetInList(&self->targetList, self, entity);
}

void DigitalBrain::PruneDeadEntries() {
  for (SimTargetEntry* entry = self->targetList; entry != nullptr;) {
    SimTargetEntry* const next = entry->next;
    const SimBaseClass* sim = AsSimBase(entry->BaseData());
    if (sim != nullptr && sim->IsDead()) RemoveTargetFromList(&self->targetList, entry);
    entry = next;
  }
}

bool DigitalBrain::EntryKnown(SimTargetEntry* entry, const PictureFrame& frame) const {
  const SimTargetLocalData& data = *entry->LocalData();
  if (frame.dogfight || DetectedSince(data, frame.cutoff)) return true;
  if (entry->BaseData()->Id() == orderTargetId && data.range > kEightNm) return true;
  if (skillLevel < g_nLowestSkillForGCI || data.range >= kFortyNm) return false;
  const CampBaseClass* camp = CampaignObjectOf(GameEntityOf(entry->BaseData()));
  return camp != nullptr && (camp->GetSpotted() & (1u << frame.team)) != 0;
}

bool DigitalBrain::TargetFlagSeen(VuEntity* object) const {
  CampBaseClass* camp = CampaignObjectOf(GameEntityOf(object));
  return camp != nullptr && (camp->GetSpotted() & (1u << self->GetTeam())) != 0;
}

void DigitalBrain::SpotDetected(SimTargetEntry* entry) {
  CampBaseClass* camp = CampaignObjectOf(GameEntityOf(entry->BaseData()));
  if (camp == nullptr) return;
  const uint8_t team = self->GetTeam();
  if ((camp->GetSpotted() & (1u << team)) == 0 && camp->IsFlight()) RequestIntercept(camp, team);
  const SimTargetLocalData& data = *entry->LocalData();
  bool identified = false;
  for (int type = 0; type < SimTargetLocalData::kSensorTypes; ++type) {
    if (data.sensorState[type] > 0 && type != SimSensor::kRWR && type != SimSensor::kRadar) identified = true;
  }
  const SimSensor* radar = self->FindSensor(SimSensor::kRadar);
  const SimTargetEntry* locked = radar != nullptr ? radar->LockedTarget() : nullptr;
  if (locked != nullptr && locked->BaseData() == entry->BaseData() && radar->HasCapability() && data.ata < kNoseCone &&
      data.range < radar->RangeNm() * kNm * 8.0f / static_cast<float>(16 - skillLevel)) {
    identified = true;
  }
  camp->SetSpotted(team, GetCampaignTime(), identified);
}

void DigitalBrain::PictureEntryStep(SimTargetEntry* entry, PictureFrame* frame) {
  VortanEntity* object = GameEntityOf(entry->BaseData());
  SimTargetLocalData* data = entry->LocalData();
  if (object == nullptr || data == nullptr) return;
  const VU_TIME now = frame->now;
  PictureEntry& p = picture_[object->Id()];
  p.stamp = frame->stamp;
  p.known = EntryKnown(entry, *frame);
  if (Detected(*data) && skillLevel >= g_nLowestSkillForGCI) SpotDetected(entry);
  p.kind = frame->KindOf(*object);
  const bool current = entry == targetEntry || (targetEntry != nullptr && targetEntry->BaseData() == object);
  const bool helicopter = object->IsHelicopter();
  const float ownSpeed = self->GetVt(), speed = object->GetSpeed();
  p.threatTime = kNever;
  if (p.known && object->IsMissile()) {
    if (object->GetTeam() != self->GetTeam()) p.threatTime = MissileThreatTime(data->range, data->sensorState[SimSensor::kRWR]);
  } else if (p.known && p.kind == 1 && (object->IsAirplane() || object->IsFlight()) && !helicopter) {
    const bool flagSeen = TargetFlagSeen(object);
    if ((flagSeen && !p.marComputed) || data->mar < 0.0f) {
      data->mar = CalculateMAR(entry);
      p.marComputed = p.marComputed || flagSeen;
    }
    p.threatTime = AirThreatTime(data->range, data->mar, ownSpeed, speed, data->ata, data->ataFrom, current);
  }
  p.targetTime = kNever;
  if (p.known && p.kind == 1 && (object->IsAirplane() || object->IsFlight() || helicopter)) {
    p.targetTime = AirTargetTime(data->range, ownSpeed, speed, data->ata, data->ataFrom, current || helicopter);
  }
  const bool recentlyPointed =
      p.pointed && static_cast<int32_t>(now - p.pointedTime) < static_cast<int32_t>(g_nLastTimePointedTowardUsTimeout);
  if (data->ataFrom < kHalfPi || recentlyPointed || frame->dogfight) {
    p.pointed = true;
    p.pointedTime = now;
  } else if (IsCampaignTarget(*object, missionTarget)) {
    p.pointed = true;
    p.pointedTime = now + kCampaignTargetPointingMs;
  } else {
    // An object turned away is no threat; it stays worth chasing only while the aircraft gains on
    // it faster than the threshold's closing speed.
    p.threatTime = kNever;
    if (data->rangeDot > g_fLastTimePointedTowardUsSpeedThreshold) p.targetTime = kNever;
  }
}

VuEntity* DigitalBrain::CampaignTarget() {
  FlightClass* flight = Flight();
  CampBaseClass* target = flight != nullptr ? flight->GetTarget() : nullptr;
  if (target == nullptr) return nullptr;
  const bool onGround = target->OnGround() || target->GetDomain() != 2;
  const bool reachedIP = (atcFlags & 0x200000u) != 0;
  if (onGround && agStores && (missionClass == kAirToAir || missionComplete || reachedIP)) {
    if (groundTarget == nullptr) {
      auto* entry = new SimTargetEntry(target);
      entry->Reference();
      SetGroundTargetEntry(entry);
      entry->Release();
    }
    return nullptr;
  }
  return target;
}

void DigitalBrain::RequestIntercept(CampBaseClass* enemyFlight, int team) { RequestInterceptMission(enemyFlight, team, 0); }
