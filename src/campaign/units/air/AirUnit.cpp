/*
 * Answers speed, movement type, move interval and attack rating for air units, largely from the
 * class data and the gCampAIInputs settings. The speed methods build on each other: GetUnitSpeed
 * picks the figure, GetSpeedFeetPerSecond converts it and GetSpeedKnots converts that result
 * again. Loading and saving leave the record to UnitClass and add a dump line when the dump files
 * are open.
 */
#include "campaign/units/air/AirUnit.h"

#include <cmath>

#include "campaign/files/CampAIInputs.h"
#include "campaign/files/CampDump.h"
#include "vortlib/classtable/ClassData.h"

namespace {

constexpr uint8_t kHelicopterFlag = 0x80;
constexpr int kScheduleTactic = 6;
constexpr float kKmhToFeetPerSecond = 0.9111053f;
constexpr float kFeetPerSecondToKnots = 0.592474f;

}  // namespace

AirUnitClass::AirUnitClass(platform::ByteReader& stream, int campaignVersion) : UnitClass(stream, campaignVersion) {
  if (!stream.Failed() && CampDumpFilesOpen()) LoadDump("%08x AirUnitClass ", LoadDumpOffset(stream.Position()));
}

int AirUnitClass::Save(platform::ByteWriter& out) const {
  const int size = UnitClass::Save(out);
  if (size != 0 && CampDumpFilesOpen()) SaveDump("%08x AirUnitClass ", SaveDumpOffset(out.Position()));
  return size;
}

bool AirUnitClass::IsHelicopter() const {
  const UnitClassData* data = GetUnitClassData();
  const uint8_t stype = ClassByte(VU_STYPE);
  return data != nullptr && (data->Flags & kHelicopterFlag) != 0 && (stype == 4 || stype == 12 || stype == 14);
}

// A unit speed of 800 km/h gives 728.9 feet per second here and 431.8 knots below.
float AirUnitClass::GetSpeedFeetPerSecond() const { return static_cast<float>(GetUnitSpeed()) * kKmhToFeetPerSecond; }
float AirUnitClass::GetSpeedKnots() const { return GetSpeedFeetPerSecond() * kFeetPerSecondToKnots; }

int AirUnitClass::GetMovementType() const {
  return GetUnitAltitude() >= gCampAIInputs.LowAltitudeCutoff ? MoveAir : MoveLowAir;
}

int AirUnitClass::GetUnitSpeed() const {
  if (!IsFlight()) return 0;
  return GetTactic() > kScheduleTactic ? GetSpeedForSchedule() : GetCombatSpeed();
}

CampaignTime AirUnitClass::GetMoveCheckInterval() const {
  return static_cast<CampaignTime>(gCampAIInputs.AirUpdateCheckInterval) * 1000;
}

int GetUnitAttackRating(UnitClass* unit, int movementType) {
  if (unit == nullptr) return 0;
  if (unit->IsPackage() || unit->IsBrigade()) {
    // Each element is rated by its own role, so the thirds are taken and truncated per element,
    // before the sum.
    return unit->SumOverElements([&](UnitClass& element) { return GetUnitAttackRating(&element, movementType); });
  }
  const UnitClassData* data = unit->GetUnitClassData();
  if (data == nullptr || movementType < 0 || movementType >= kClassMovementTypes) return 0;
  const int rating = unit->CountVehicles() * data->HitChance[movementType];
  // Whole-number division: 4 vehicles with a hit chance of 30 rate 120 in role 1 and 40 in another
  // role.
  return unit->GetUnitRole() == 1 ? rating : rating / 3;
}
