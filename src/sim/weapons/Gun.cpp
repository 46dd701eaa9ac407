// GunClass: construction from the weapon class data, the rounds, the muzzle and the tracers.
#include "sim/weapons/Gun.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/ConfigVars.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/weapons/WeaponData.h"
#include "sim/weapons/WeaponGraphics.h"
#include "vortlib/classtable/ClassData.h"
#include "vu/base/VuEntityType.h"

namespace {

constexpr int32_t kGunSimFlag = 0x100000;
constexpr uint8_t kTracerBit = 0x20;
constexpr int kDefaultRate = 100;
// This g_nGunFix bit acts in two places that belong together: InitRounds sizes the pool from the
// rate, and FiringInterval then never shifts faster than that rate.
constexpr uint32_t kGunFixSlotsByRate = 0x8;
constexpr float kRangeUnit = 6000.0f;
constexpr float kMinRangeShare = 0.3f, kMaxRangeShare = 1.7f;
constexpr int kMinAircraftSmokes = 4;
constexpr float kAircraftSmokes = 12.0f;

// A missing record or a zero rate becomes 100, so FiringInterval never divides by a zero rate.
int RateOf(const WeaponClassData* data) {
  const int rate = data != nullptr ? data->fields56[3] : 0;
  return rate == 0 ? kDefaultRate : rate;
}

}  // namespace

// Shared by all guns. Whatever changes a gun's bulletsInFlight must change this by the same
// amount, and the destructor gives back what is still in flight.
int GunClass::totalBulletsInFlight = 0;

GunClass::GunClass(uint16_t typeId) : SimWeapon(typeId) {
  wcPtr = WeaponDataOfType(typeId);
  const WeaponClassData* data = wcPtr;
  const uint8_t byte45 = data != nullptr ? data->field45 : 0;
  // Byte 0x53 gives (10 + 1) x 256 = 2816 ft/s here and a burst factor of 3 + 1 = 4 below.
  initBulletVelocity = static_cast<float>(((byte45 >> 3) + 1) * 256);
  burstFactor = (byte45 & 7) + 1;
  roundsPerSecond = RateOf(data);
  if (data != nullptr) {
    // Classes 4 and 5 are the two air classes that FlakVictim asks ranges for; a chance against
    // any other class sets the second bit.
    if (data->HitChance[4] != 0 || data->HitChance[5] != 0) targetDomains |= 0x1;
    for (int c : {0, 1, 2, 3, 6, 7}) {
      if (data->HitChance[c] != 0) targetDomains |= 0x2;
    }
    const int range = static_cast<uint16_t>(data->Range);
    // A range of 2 gives 3600 to 20400 ft; a range of 1 has no near limit and reaches 10200 ft.
    minShellRange = range == 1 ? 0.0f : kMinRangeShare * kRangeUnit * static_cast<float>(range);
    maxShellRange = kMaxRangeShare * kRangeUnit * static_cast<float>(range);
  }
  // This name makes a shell gun even when the tracer bit is set.
  const bool heavyFlak = data != nullptr && std::strcmp(data->Name, "30mm AAA HE") == 0;
  if (data == nullptr || heavyFlak || (data->Flags & kTracerBit) == 0) {
    mode = kShellGun;
  } else {
    const VuEntityType* entry = EntityType();
    mode = entry != nullptr && entry->classInfo[3] == 1 ? kGroundTracerGun : kTracerGun;
  }
}

GunClass::~GunClass() {
  for (const Tracer& t : tracers) weapongraphics::FreeTracer(t.drawable);
  for (const Smoke& s : smokes) weapongraphics::FreeTracer(s.drawable);
  weapongraphics::FreeFlash(muzzleFlash);
  if (shellTarget != nullptr) shellTarget->Release();
  shellTarget = nullptr;
  totalBulletsInFlight -= bulletsInFlight;
}

SimVehicleClass* GunClass::Carrier() const { return dynamic_cast<SimVehicleClass*>(parent); }

// Needs mode and parent already set, since the carrier's kind decides pool size, streak count and
// ammunition.
void GunClass::InitRounds(int count) {
  SimVehicleClass* carrier = Carrier();
  const bool aircraft = carrier != nullptr && carrier->IsAirplane();
  if (IsTracerGun()) {
    unlimitedAmmo = carrier != nullptr && carrier->IsGroundVehicle() ? 1 : 0;
    const int most = std::max(2, static_cast<int>(aircraft ? g_nNumBullets : g_nNumAGBullets));
    numBullets = most;
    // Ten rounds per second with a burst factor of 2 asks for 20 slots; the configured pool size
    // caps it and 2 is the least.
    if ((g_nGunFix & kGunFixSlotsByRate) != 0) numBullets = std::clamp(roundsPerSecond * burstFactor, 2, most);
    bullet.assign(static_cast<size_t>(numBullets), Bullet{});
    numSmokes = aircraft ? std::max(kMinAircraftSmokes, static_cast<int>(kAircraftSmokes * simhook::EffectsDetail())) : 1;
    // A tracer gun counts ten rounds for each unit loaded, so a count of 50 gives 500; a shell gun
    // takes the count as it is.
    numRoundsRemaining = maxRounds = 10 * count;
  } else {
    numRoundsRemaining = maxRounds = count;
    roundsPerSecond = 1;
    numBullets = numSmokes = 0;
    bullet.clear();
  }
  // Makes the first airborne burst take its victim's altitude at once instead of waiting out the
  // hold time.
  flakAltHeld = 1;
  flakAltHoldTime = gSimElapsedMs.load();
}

void GunClass::SetPosition(float x, float y, float z, float a, float b) {
  muzzleX = x, muzzleY = y, muzzleZ = z, muzzleA = a, muzzleB = b;
}

// One tracer a bullet slot, the newest bullets' brightest and thinnest; one muzzle streak a puff
// slot, yellow and orange in turn.
void GunClass::CreateTracers() {
  // Freeing the old drawables first lets this be called again. It must follow InitRounds, whose
  // slot counts size both lists.
  for (const Tracer& t : tracers) weapongraphics::FreeTracer(t.drawable);
  tracers.assign(static_cast<size_t>(numBullets), Tracer{});
  const float n = static_cast<float>(std::max(numBullets, 1));
  for (size_t i = 0; i < tracers.size(); ++i) {
    // With 10 slots, slot 5 has age 0.5: red and green 0.725, blue 0.25, and a last argument of
    // 1.25.
    const float age = static_cast<float>(i) / n;
    const float warm = 0.45f + 0.55f * (1.0f - age);
    tracers[i].drawable = weapongraphics::CreateTracer(warm, warm, 0.5f * (1.0f - age), i == 0 ? 0.8f : 1.0f,
                                                       0.5f + 0.15f * static_cast<float>(i));
  }
  for (const Smoke& s : smokes) weapongraphics::FreeTracer(s.drawable);
  smokes.assign(static_cast<size_t>(numSmokes), Smoke{});
  for (size_t i = 0; i < smokes.size(); ++i) {
    const auto f = static_cast<float>(i);
    const bool even = i % 2 == 0;
    smokes[i].drawable =
        weapongraphics::CreateTracer(1.0f, even ? 1.0f : 0.2f, even ? 0.2f : 0.0f, 0.7f + 0.1f * f, 0.5f + 0.15f * f);
  }
}

// Without option bits the interval is 2 x burstFactor frames: 0.05 s frames and a factor of 2
// shift the pool every 0.2 s. With bit 0x4 it no longer depends on the frame: factor 4 over 40
// slots gives 0.1 s.
float GunClass::FiringInterval(float frameTime) const {
  float interval = (g_nGunFix & 0x4) != 0 && numBullets > 0
                       ? static_cast<float>(burstFactor) / static_cast<float>(numBullets)
                       : 2.0f * frameTime * static_cast<float>(burstFactor);
  if ((g_nGunFix & kGunFixSlotsByRate) != 0) interval = std::max(interval, 1.0f / static_cast<float>(roundsPerSecond));
  return interval;
}

// A shell gun ignores the trigger and returns no hit bits; its shot starts in SetShellTarget.
int GunClass::Exec(int* trigger, const float (*dmx)[3], SimTargetEntry* targetList, int precise) {
  if (IsTracerGun()) return ExecTracers(trigger, dmx, targetList, precise);
  ExecShell();
  return 0;
}

SimWeapon* CreateGun(SimVehicleClass* vehicle, int weaponId, int count) {
  const uint16_t typeId = WeaponTypeIdOf(weaponId);
  if (typeId == 0) return nullptr;
  auto* gun = new GunClass(typeId);
  // The parent must be set before InitRounds, which would otherwise treat the gun as having no
  // carrier.
  gun->parent = vehicle;
  if (vehicle != nullptr) gun->SetCountry(vehicle->GetCountry());
  gun->SetFlagNoDirty(kGunSimFlag);
  gun->InitRounds(count);
  return gun;
}
