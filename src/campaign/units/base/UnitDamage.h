#pragma once
// What the units' damage rules (UnitDamage.cpp) need of the parts above them, and the steps they
// share with the sim. The mission evaluation and the kill scoring lie above the units: they
// register the hit recorder at start-up; until then a hit is credited to nobody.
#include "campaign/entities/CampaignNotices.h"
#include "vu/base/VU_ID.h"

class CampBaseClass;
class DeathMsg;
class UnitClass;

// A carrier lost its last ship of slot 0: marked dead for the moment, every unit of its team
// based on it (class type 3) moves away when a coin says so and its move step succeeds (clearing
// unit flag 0x10), else it is killed; then the dead mark is cleared again.
void LoseCarrierBasedUnits(UnitClass* carrier);
