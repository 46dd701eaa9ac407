/*
 * Implements the two station records: the plain one answers zeros, the detailed one stores a
 * position and rotation for the station and for its rack points. SetupPoints must run before a
 * sub-point accessor is used, because it aims the five point pointers at the station's own fields
 * or at one allocated block.
 */
#include "sim/weapons/WeaponStation.h"

#include "sim/weapons/SimWeapon.h"

WeaponStation::~WeaponStation() = default;

void WeaponStation::GetPosition(float* x, float* y, float* z) const { *x = *y = *z = 0.0f; }
void WeaponStation::GetRotation(float* az, float* el) const { *az = *el = 0.0f; }
void WeaponStation::GetSubPosition(int, float* x, float* y, float* z) const { *x = *y = *z = 0.0f; }
void WeaponStation::GetSubRotation(int, float* az, float* el) const { *az = *el = 0.0f; }

SimWeapon* WeaponStation::GetGun() const {
  return weapons != nullptr && weapons->IsGun() ? weapons : nullptr;
}

DetailedWeaponStation::~DetailedWeaponStation() { DetailedWeaponStation::Cleanup(); }

// Frees just the point storage; the rack, pod and gun objects are not deleted. numPoints keeps its
// value, so run SetupPoints again before using points.
void DetailedWeaponStation::Cleanup() {
  pointStorage.reset();
  xSub = ySub = zSub = azSub = elSub = nullptr;
}

void DetailedWeaponStation::SetPosition(float x, float y, float z) {
  xPos = x;
  yPos = y;
  zPos = z;
}

void DetailedWeaponStation::SetRotation(float azimuth, float elevation) {
  az = azimuth;
  el = elevation;
}

void DetailedWeaponStation::GetPosition(float* x, float* y, float* z) const {
  *x = xPos;
  *y = yPos;
  *z = zPos;
}

void DetailedWeaponStation::GetRotation(float* azimuth, float* elevation) const {
  *azimuth = az;
  *elevation = el;
}

void DetailedWeaponStation::SetSubPosition(int i, float x, float y, float z) {
  xSub[i] = x;
  ySub[i] = y;
  zSub[i] = z;
}

void DetailedWeaponStation::SetSubRotation(int i, float azimuth, float elevation) {
  azSub[i] = azimuth;
  elSub[i] = elevation;
}

void DetailedWeaponStation::GetSubPosition(int i, float* x, float* y, float* z) const {
  *x = xSub[i];
  *y = ySub[i];
  *z = zSub[i];
}

void DetailedWeaponStation::GetSubRotation(int i, float* azimuth, float* elevation) const {
  *azimuth = azSub[i];
  *elevation = elSub[i];
}

void DetailedWeaponStation::SetupPoints(int n) {
  Cleanup();
  numPoints = n;
  if (n == 1) {
    // These pointers aim into this object itself, which holds because the base class forbids
    // copying.
    xSub = &xPos, ySub = &yPos, zSub = &zPos, azSub = &az, elSub = &el;
    return;
  }
  // With no points the pointers stay null.
  if (n <= 0) return;
  const auto size = static_cast<size_t>(n);
  // One zeroed block holds all five arrays: for n = 3 it has 15 floats, x at 0 to 2, y at 3 to 5,
  // z at 6 to 8, azimuth at 9 to 11 and elevation at 12 to 14.
  pointStorage = std::make_unique<float[]>(5 * size);
  xSub = pointStorage.get();
  ySub = xSub + size;
  zSub = ySub + size;
  azSub = zSub + size;
  elSub = azSub + size;
}
