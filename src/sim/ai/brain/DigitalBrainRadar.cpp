// The AI's radar management: the emission state 0..4 and its sweep time.
#include <cmath>

#include "campaign/entities/CampBase.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/base/SimFireControl.h"
#include "sim/core/base/SimSensor.h"
#include "sim/core/base/SimTarget.h"
#include "vortlib/entities/VortanEntity.h"

namespace {

constexpr float kSweepSeconds[5] = {0.5f, 3.0f, 3.0f, 6.0f, 9999.0f};
constexpr float kFastTurn = 0.1f;           // rad/s
constexpr float kNoseOn = 0.3490658f;       // 20 degrees
constexpr float kTailOn = 2.3561943f;       // 135 degrees
constexpr float kAbeam = 1.5707961f;
constexpr int kSilentState = 4;
constexpr int kSearchState = 3;
constexpr int kBvrProfileQuiet = 18;

// The campaign object whose spotting counts for a sim object or a campaign entity.
CampBaseClass* CampaignOf(VortanEntity* object) {
  if (object == nullptr) return nullptr;
  VortanEntity* unit = object->IsSimEntity() ? object->GetCampaignObject() : object;
  return dynamic_cast<CampBaseClass*>(unit);
}

bool SpottedBy(VortanEntity* object, uint8_t team) {
  CampBaseClass* unit = CampaignOf(object);
  return unit != nullptr && unit->IsSpottedBy(team);
}

}  // namespace

void DigitalBrain::ManageRadar() {
  SimSensor* radar = self->FindSensor(SimSensor::kRadar);
  if (radar == nullptr || (moreFlags & kRadarOff) != 0) return;
  const int state = RadarStateFor(targetEntry, radar);
  if (radar->IsPowered() && state != radarState) {
    radarState = state;
    radar->SetSweepTime(kSweepSeconds[state]);
    radar->SetAIMode(state);
  }
}

int DigitalBrain::RadarStateFor(SimTargetEntry* target, SimSensor* radar) const {
  auto* object = target != nullptr ? dynamic_cast<VortanEntity*>(target->BaseData()) : nullptr;
  const SimTargetLocalData* data = target != nullptr ? target->LocalData() : nullptr;
  if (object == nullptr || data == nullptr || object->OnGround() || radar->IsFailed()) return kSearchState;
  const float range = data->range;
  const auto skill = static_cast<float>(skillLevel);
  const bool capable = radar->HasCapability();
  const bool ownSpotted = SpottedBy(self, object->GetTeam());
  int state = -1;
  // 1. Close in: track, unless the target turns hard or is nose-on to us.
  const bool turning = object->IsSimEntity() && std::fabs(object->YawDelta()) > kFastTurn;
  if (range < (10.0f - skill) * 2.0f * kNm && !turning && data->ataFrom >= kNoseOn) state = 0;
  // 2. A skilled pilot behind an unaware target goes silent; else by the missile's range.
  if (state < 0) {
    if (skillLevel >= 3 && data->ataFrom > kTailOn && data->ata < kAbeam && !ownSpotted) {
      state = kSilentState;
    } else {
      const SimFireControl* fcc = self->GetFCC();
      const float missileRange = fcc != nullptr ? fcc->MissileRMax() : 0.0f;
      if (range >= missileRange) {
        state = range > missileRange + (10.0f - skill) * kNm || !capable ? kSearchState : 2;
      } else {
        state = capable ? 2 : 0;
      }
    }
  }
  // 3. Once seen, the pilot may as well track.
  const bool quietProfile = curMode == BVREngageMode && flightLead != nullptr && flightLead != self &&
                            flightRecord[0].bvrProfile == kBvrProfileQuiet;
  if (!quietProfile && ownSpotted) {
    const int first = const_cast<DigitalBrain*>(this)->RadarDraw();
    bool track = first > 85;
    if (!track) {
      const int second = const_cast<DigitalBrain*>(this)->RadarDraw();
      const SimSensor* rwr = self->FindSensor(SimSensor::kRWR);
      track = second < (skillLevel * 5 + 25) * 2 && rwr != nullptr && rwr->HasContact(object);
    }
    if (track) state = 0;
  }
  // 4. A mover we have spotted that cannot hear us.
  if (object->IsMover() && SpottedBy(object, self->GetTeam())) {
    const auto* mover = dynamic_cast<SimMoverClass*>(object);
    if (mover != nullptr && mover->FindSensor(SimSensor::kRWR) == nullptr) state = 0;
  }
  return state;
}
