#pragma once
// AirUnitClass: the base of flights, squadrons and packages. It adds no field and no record part
// (its record is exactly the unit record, UnitData.h); it answers how an air unit stands to the
// sim and the campaign: on the ground or not, helicopters, speed, movement type, update interval.
#include "campaign/units/base/Unit.h"

class AirUnitClass : public UnitClass {
 public:
  explicit AirUnitClass(uint16_t typeId) : UnitClass(typeId) {}
  AirUnitClass(platform::ByteReader& stream, int campaignVersion);

  // The unit record; the dump files note where the (empty) air unit part begins.
  using UnitClass::Save;
  int Save(platform::ByteWriter& out) const override;

  // On the ground while z is 0 or above (no altitude).
  bool IsOnGround() const { return ZPos() >= 0.0; }
  bool OnGround() const override { return IsOnGround(); }
  // A helicopter unit: the class data's flag 0x80 and stype 4, 12 or 14.
  bool IsHelicopter() const override;
  float GetSpeedFeetPerSecond() const;
  float GetSpeedKnots() const;
  // 5 (air) at or above "LowAltitudeCutoff" feet, else 4 (low air).
  int GetMovementType() const override;
  // Only flights move: a flight with a tactic above 6 flies its schedule's speed, else its combat
  // speed; other air units 0.
  int GetUnitSpeed() const override;
  // "AirUpdateCheckInterval" seconds.
  CampaignTime GetMoveCheckInterval() const override;
};

// The unit's attack rating against targets of the movement type: a package's or brigade's the sum
// of its elements'; otherwise vehicles x the class data's hit chance against it, a third of that
// unless the unit's role is 1; 0 for no unit.
int GetUnitAttackRating(UnitClass* unit, int movementType);
