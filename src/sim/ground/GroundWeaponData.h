#pragma once
// What the ground vehicles' gunnery reads of the weapon and radar data and of their campaign unit:
// a weapon's reach, ceiling and floor; the data set of the radar that guides their missiles (its
// launch interval, the intercept speed and the two loft angles), the spacing of a unit's missile
// launches and its missiles in flight.
#include <cstdint>

class GroundClass;
class SimWeapon;
class VortanEntity;
struct RadarDataType;
struct WeaponClassData;

// The weapon class data of a weapon object (null without one).
const WeaponClassData* WeaponClassOf(const SimWeapon& weapon);
// A weapon's reach in feet: its range value x 3,279.98 (0 without data).
float WeaponReachFeet(const WeaponClassData* data);
// Its ceiling in thousands of feet (0: it cannot fire at air targets) and its floor in units of
// 32 feet.
int WeaponCeiling(const WeaponClassData* data);
int WeaponFloor(const WeaponClassData* data);
// The loft (radians) a weapon of that reach adds at a range for a loft angle in degrees: the range
// over the reach times the angle; 0 for a weapon without a range value.
float LoftFor(float range, float reach, float loftDegrees);

// The radar data set of the vehicle's radar type, or of its campaign unit's when the vehicle has
// none; null when neither gives one.
const RadarDataType* GroundRadarData(const GroundClass& vehicle);
// The radar data set of the campaign unit's radar type (its principal vehicle's); null for none.
const RadarDataType* UnitRadarData(const VortanEntity* unit);
// The loft angle (whole degrees) of a data set: with preferSecond the second value when it is not
// 0, else the first when it is above 0, else 0; without it the first. A value above 90 becomes
// 90 - value. 0 without a data set.
int LoftDegrees(const RadarDataType* data, bool preferSecond);
// The loft of the vehicle's missiles: preferring the second value while its unit reports a radar
// mode.
float GroundLoftDegrees(const GroundClass& vehicle);
// How long (ms) the unit leader waits before its unit launches again after a launch at a flight of
// `vehicles` aircraft: (2R - R / (5 - skill)) / n with R the launch interval (30,000 ms for 0), the
// skill held in 0..4 and n = vehicles / 2, at least 1.
uint32_t MissileReadyDelay(uint32_t interval, int skill, int vehicles);
// The count of the unit's missiles in flight (battalions and task forces keep one), 0 otherwise.
int UnitMissilesInFlight(const VortanEntity* unit);
