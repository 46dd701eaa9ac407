#pragma once
// What campaign damage tells the parts above the entities: a hit credited through the recorder
// the kill scoring registers (nothing without one), and the team's air tasking manager told that
// an airbase or a carrier lost its use.
#include "vu/base/VU_ID.h"

class CampBaseClass;
class DeathMsg;

// One vehicle or feature of a campaign entity destroyed by a shooter: the evaluation's death
// record to fill (null: credit the shooting flight directly), the shooter, the target, the pilot
// index (flights) or vehicle slot and the vehicle's or feature's class index.
struct CampaignHit {
  DeathMsg* record = nullptr;
  CampBaseClass* shooter = nullptr;
  CampBaseClass* target = nullptr;
  int pilot = 255;
  int vehicleClass = 0;
};
using CampaignHitRecorder = void (*)(const CampaignHit& hit);
void SetCampaignHitRecorder(CampaignHitRecorder recorder);
// Credits the hit through the registered recorder (nothing without one).
void RecordCampaignHit(const CampaignHit& hit);

// The air tasking message of kind 6 about the entity to its team's air tasking manager, reliably
// (nothing when the team has none).
void SendAirbaseDamaged(const CampBaseClass* entity);
