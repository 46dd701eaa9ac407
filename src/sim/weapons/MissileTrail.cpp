// The missile's smoke trail: started behind the missile when the motor burns, a point 30 ft behind
// it each frame of powered flight, handed over to fade when the missile sleeps. The trail itself
// is the display's (the sim's effect hooks make and keep it).
#include <cmath>

#include "app/log/NotBuiltYet.h"
#include "sim/core/base/SimHooks.h"
#include "sim/weapons/Missile.h"
#include "sim/weapons/MissileData.h"
#include "sim/weapons/WeaponData.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/ClassTable.h"
#include "vu/base/VuEntityType.h"

namespace {

constexpr float kStartBehind = 7.0f;
constexpr float kPointBehind = 30.0f;
constexpr float kBurningPower = 0.25f;
constexpr uint16_t kNoTrailFlag = 0x200;  // bit 0x2 of the weapon class data's byte 11

// The trail kind of a missile without its own in the data: by its class-table type and specific.
int BuiltInTrail(const ClassTableEntry* entry) {
  if (entry == nullptr) return 2;
  const uint8_t type = entry->Key(VU_TYPE);
  const uint8_t specific = entry->Key(VU_SPTYPE);
  if (type == 8) return 14;
  if (specific >= 16 && specific <= 18) return 16;
  if ((specific >= 3 && specific <= 5) || specific == 13) return 0;
  return 2;
}

}  // namespace

void MissileClass::StartTrail() {
  trailStarted = true;
  const float(*m)[3] = DmxRows();
  float sx = x - kStartBehind * m[0][0], sy = y - kStartBehind * m[0][1], sz = z - kStartBehind * m[0][2];
  const float dx = sx - x, dy = sy - y, dz = sz - z;
  if (dx * dx + dy * dy + dz * dz > 100.0f) {
    // The matrix is not orthonormal: start at the missile.
    sx = x, sy = y, sz = z;
  }
  const WeaponClassData* data = WeaponDataOfType(Type());
  if (data != nullptr && (data->Flags & kNoTrailFlag) != 0) return;
  const bool ownTrail = auxData != nullptr && (auxData->mistrail != 0 || auxData->misengGlow != 0 ||
                                               auxData->misengGlowBSP != 0 || auxData->misgroundGlow != 0);
  const int kind = ownTrail ? auxData->mistrail : BuiltInTrail(GetClassEntry(Type()));
  trail = simhook::StartTrail(kind, sx, sy, sz);
  if (trail != nullptr) simhook::AddTrailPoint(trail, sx, sy, sz);
}

void MissileClass::UpdateTrail() {
  if (!trailStarted) {
    if (IsExploding()) return;
    if (powerOutput > 0.0f) StartTrail();
  }
  if (trail == nullptr || powerOutput <= kBurningPower) return;
  const bool smokeless = auxData != nullptr && auxData->IsSmokeless != 0;
  if (smokeless) return;
  const float(*m)[3] = DmxRows();
  simhook::AddTrailPoint(trail, x - kPointBehind * m[0][0], y - kPointBehind * m[0][1], z - kPointBehind * m[0][2]);
}

void MissileClass::EndTrail() {
  if (trail != nullptr) simhook::FadeTrail(trail);
  trail = nullptr;
}
