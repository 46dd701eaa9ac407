// The minimum abort range (MAR) of an air target: how close this brain may let it come before the
// target's missiles threaten it, from the type data of an identified target or the configured
// defaults, by altitude band and the time the target has locked us; and the brain's own missile
// range the BVR plans compare it with.
#include <algorithm>

#include "app/ConfigVars.h"
#include "campaign/entities/CampBase.h"
#include "campaign/units/base/Unit.h"
#include "sim/ai/brain/BrainRegistration.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/ai/brain/GameEntityOf.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/AeroData.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimBase.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/VortanEntity.h"

namespace {

constexpr float kNm = DigitalBrain::kNm;
constexpr float kFiveNm = 30381.055f;
constexpr float kEightNm = 48609.69f;
constexpr float kTenNm = 60762.11f;
constexpr float kTwelveNm = 72914.53f;
constexpr float kThirteenNm = 78990.74f;
constexpr float kSeventeenNm = 103295.586f;
constexpr float kTwentyTwoNm = 133676.64f;
constexpr float kWeaponClassRangeFeet = 3279.98f;
constexpr float kKnotsPerFps = 0.592474f;

// Altitude bands of a z (down positive): 3 above 28000 ft, 2 above 18000, 1 above 5000, else 0.
int Band(float z) {
  if (z < -28000.0f) return 3;
  if (z < -18000.0f) return 2;
  return z < -5000.0f ? 1 : 0;
}

// Fighters whose missiles reach far (class specific bytes 1 to 4, 6 and 7) and those of 14, 15.
bool LongRangeFighter(int s) { return (s >= 1 && s <= 4) || s == 6 || s == 7; }
bool MediumRangeFighter(int s) { return s == 14 || s == 15; }

int SpecificByte(const VuEntity* object) {
  const VuEntityType* type = object != nullptr ? object->EntityType() : nullptr;
  return type != nullptr ? type->classInfo[VU_SPTYPE] : 0;
}

// The campaign object that carries the entity's spotting: its own for a sim object that has one,
// else the entity itself when it is a campaign entity.
CampBaseClass* CampaignObjectOf(VortanEntity* entity) {
  VortanEntity* unit = entity->IsSimEntity() ? entity->GetCampaignObject() : entity;
  return AsCampEntity(unit != nullptr ? unit : entity);
}

const AuxAeroData* AuxOfAirframeIndex(int index) {
  const AeroDataSet* set = AeroDataSetAt(index);
  return set != nullptr ? set->auxaeroData.get() : nullptr;
}

// The aux aero data of the object's type: an aircraft's own, or slot 0's of a campaign flight.
const AuxAeroData* TypeAuxData(VuEntity* object) {
  if (auto* aircraft = dynamic_cast<AircraftClass*>(object); aircraft != nullptr) {
    const VehicleClassData* vehicle = aircraft->VehicleData();
    return vehicle != nullptr ? AuxOfAirframeIndex(vehicle->AirframeIndex) : nullptr;
  }
  auto* entity = dynamic_cast<VortanEntity*>(object);
  auto* unit = dynamic_cast<UnitClass*>(object);
  if (entity == nullptr || unit == nullptr || !entity->IsFlight()) return nullptr;
  const VehicleClassData* vehicle = GetVehicleData(unit->GetSlotVehicleType(0));
  return vehicle != nullptr ? AuxOfAirframeIndex(vehicle->AirframeIndex) : nullptr;
}

float IdentifiedByClass(int s, int band) {
  static constexpr float kMediumBase[4] = {kFiveNm, kEightNm, kTenNm, kThirteenNm};
  static constexpr float kLongAdded[4] = {0.0f, kFiveNm, kTwelveNm, kSeventeenNm};
  float mar = MediumRangeFighter(s) ? kMediumBase[band] : kFiveNm;
  if (LongRangeFighter(s)) mar = std::max(mar, kTenNm) + kLongAdded[band];
  return mar;
}

// The asker's brain rates the threat; 0 for an asker without one.
float MinimumAbortRange(SimBaseClass* asker, VuEntity* threat) {
  auto* aircraft = dynamic_cast<AircraftClass*>(asker);
  auto* brain = aircraft != nullptr ? dynamic_cast<DigitalBrain*>(aircraft->theBrain.get()) : nullptr;
  return brain != nullptr && threat != nullptr ? brain->CalcMAR(threat, false, false) : 0.0f;
}

float UnidentifiedMar(float knots, float z) {
  const int band = Band(z);
  if (knots > 300.0f || -z > 10000.0f) {
    const float added[4] = {0.0f, g_fMinMARNoId5kA, g_fMinMARNoId18kA, g_fMinMARNoId28kA};
    return std::max(g_fMaxMARNoIdA * kNm, kFiveNm) + added[band] * kNm;
  }
  if (knots > 250.0f) {
    const float added[4] = {0.0f, g_fMinMARNoId5kB, g_fMinMARNoId18kB, g_fMinMARNoId28kB};
    return std::max(g_fMaxMARNoIdB * kNm, kFiveNm) + added[band] * kNm;
  }
  return g_fMinMARNoIdC * kNm;
}

}  // namespace

float DigitalBrain::OwnMissileRange() const {
  float range = weaponRMax;
  if (curMissile != nullptr) {
    const float dataRange = const_cast<DigitalBrain*>(this)->SelectedMissileDataRange();
    if (dataRange != 0.0f) {
      range = dataRange;
    } else {
      const ClassTableEntry* entry = GetClassEntry(curMissile->Type());
      const auto* weapon = entry != nullptr && entry->dataType == ClassDataKind::weapon
                               ? static_cast<const WeaponClassData*>(entry->dataPtr)
                               : nullptr;
      const float classRange = weapon != nullptr ? weapon->Range * kWeaponClassRangeFeet : 0.0f;
      range = std::max(classRange, weaponRMax);
    }
  }
  if (weaponRMax > 6000.0f) {
    const AuxAeroData* aux = airframe != nullptr ? airframe->auxaeroData : nullptr;
    const int s = SpecificByte(self);
    if (aux != nullptr && aux->MinTGTMAR >= 0.0f) {
      range = std::max(range, aux->MinTGTMAR * kNm);
    } else if (MediumRangeFighter(s)) {
      range = std::max(range, kThirteenNm);
    } else if (LongRangeFighter(s)) {
      range = std::max(range, kTwentyTwoNm);
    }
  }
  if (numAim9 != 0) range = std::max(range, maxAim9Range);
  if (numAim120 != 0) range = std::max(range, maxAim120Range);
  return range;
}

float DigitalBrain::CalcMAR(VuEntity* object, bool useSpike, bool store) {
  if (store) ownMissileRange = OwnMissileRange();
  if (object == nullptr) object = targetEntry != nullptr ? targetEntry->BaseData() : nullptr;
  if (object == nullptr) return 0.0f;
  // Every air object the brain rates is a game entity; anything else has no MAR.
  VortanEntity* entity = GameEntityOf(object);
  if (entity == nullptr) return 0.0f;
  const auto z = static_cast<float>(entity->ZPos());
  const int band = Band(z);
  CampBaseClass* unit = CampaignObjectOf(entity);
  const bool identified = unit != nullptr && unit->IsIdentifiedBy(self->GetTeam());
  float mar = 0.0f;
  if (identified) {
    const AuxAeroData* aux = TypeAuxData(object);
    if (aux != nullptr && aux->MaxMARIdedStart >= 0.0f) {
      const float added[4] = {0.0f, aux->AddMARIded5k, aux->AddMARIded18k, aux->AddMARIded28k};
      mar = (aux->MaxMARIdedStart + added[band]) * kNm;
      if (useSpike) mar += std::min(aux->AddMARIdedSpike, static_cast<float>(spikeTime) / 3.0f) * kNm;
    } else {
      mar = IdentifiedByClass(SpecificByte(object), band);
      if (useSpike) mar += std::min(kTenNm, static_cast<float>(spikeTime) / 3.0f * kNm);
    }
  } else {
    mar = UnidentifiedMar(entity->GetSpeed() * kKnotsPerFps, z);
    if (useSpike) mar += std::min(g_fAddMARSpiked, static_cast<float>(spikeTime) / 3.0f) * kNm;
  }
  if (store) {
    targetMAR = mar;
    targetDOR = mar + g_fAddDOR * kNm;
  }
  return mar;
}

float DigitalBrain::CalculateMAR(SimTargetEntry* entry) {
  return entry != nullptr ? CalcMAR(entry->BaseData(), false, false) : 0.0f;
}

float DigitalBrain::SelectedMissileDataRange() { return 0.0f; }

void AddBrainAbortRangeHook(SimHooks& hooks) { hooks.minimumAbortRange = &MinimumAbortRange; }
