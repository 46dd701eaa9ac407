#pragma once
// What the units' damage rules (UnitDamage.cpp) need of the parts above them, and the steps they
// share with the sim. The mission evaluation and the kill scoring lie above the units: they
// register the hit recorder at start-up; until then a hit is credited to nobody.
#include "vu/VU_ID.h"

class CampBaseClass;
class DeathMsg;
class UnitClass;

// One vehicle of a campaign unit destroyed by a shooter: the evaluation's death record to fill
// (null: credit the shooting flight directly), the shooter, the unit, the pilot index (flights)
// or vehicle slot and the vehicle's class index.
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

// A carrier lost its last ship of slot 0: marked dead for the moment, every unit of its team
// based on it (class type 3) moves away when a coin says so and its move step succeeds (clearing
// unit flag 0x10), else it is killed; then the dead mark is cleared again.
void LoseCarrierBasedUnits(UnitClass* carrier);
