// AircraftClass::ApplyDamage: the hit's direction in body axes, the push of a collision, the hit
// record of the tactile block and the failures a hit causes by the side it came from.
#include <cmath>
#include <cstring>
#include <numbers>

#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "app/log/LogFile.h"
#include "platform/Rand.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/aircraft/AircraftDamage.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimFaults.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/entities/VortanEntity.h"
#include "vortlib/messages/game/CombatMessages.h"
#include "vu/core/VuDatabase.h"

namespace {

// Turns a damage message into its effects on the aircraft. ApplyDamage first finds the direction
// of the hit in body axes, and that one result drives the collision push, the tactile record and
// the choice of faults. The pushes change position, speed and attitude in the airframe directly,
// before the base class takes the damage off the strength. Wing, cockpit and system failures come
// last, and only for a local aircraft that is not invulnerable.
constexpr float kPi = std::numbers::pi_v<float>;
// The push of a collision without a known partner: a still mass straight ahead.
constexpr float kDefaultCollisionMass = 2500.0f;
// The tactile block's hit record: direction + 1, damage points, time.
constexpr int kHitRecordOffset = 40;

float WrapPi(float a) {
  while (a > kPi) a -= 2.0f * kPi;
  while (a < -kPi) a += 2.0f * kPi;
  return a;
}

// Works in half turns, so the result lies in -pi/2..pi/2: 2.0 becomes -1.14.
float WrapHalfPi(float a) {
  while (a > kPi / 2.0f) a -= kPi;
  while (a < -kPi / 2.0f) a += kPi;
  return a;
}

float Random01() { return static_cast<float>(platform::Rand()) / 32767.0f; }

// The failures of a hit by octant: count, subsystem mask, the wing side (0 none, 1 left, 2 right)
// and whether the cockpit can be damaged.
struct OctantFaults {
  int count;
  uint32_t mask;
  int wing;
  bool cockpit;
};
// Indexed by the octant: 1 is added for a hit from ahead, 2 from the right, 4 from below. Entry 1
// is therefore ahead, left and above, and entry 3 the same on the right. Only entries from ahead
// name a wing, and only the two from above can damage the cockpit.
constexpr OctantFaults kOctantFaults[8] = {
    {6, 0x01221500u, 0, false}, {6, 0xFF3FBED9u, 1, true}, {6, 0x01221500u, 0, false}, {6, 0xFF3FBED9u, 2, true},
    {4, 0xF7DE0019u, 0, false}, {5, 0xF7DDFF19u, 1, false}, {4, 0xF7DE0019u, 0, false}, {5, 0xF7DDFF19u, 2, false},
};

void WriteTactileWord(int offset, const void* value) {
  uint8_t bytes[4];
  // The raw four bytes are copied, so the same routine serves integers and floats.
  std::memcpy(bytes, value, 4);
  for (int i = 0; i < 4; ++i) simhook::SetTactileByte(offset + i, bytes[i]);
}

}  // namespace

HitDirection ComputeHitDirection(const float toShooter[3], const float (*body)[3]) {
  HitDirection hit;
  const float* d = toShooter;
  // The floor of 1 keeps the divisions below off zero when both objects stand at the same point.
  const float r2 = std::max(1.0f, d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  // The rows of the matrix are the body axes, so each dot product is the offset along one of them.
  hit.ax = d[0] * body[0][0] + d[1] * body[0][1] + d[2] * body[0][2];
  hit.ay = d[0] * body[1][0] + d[1] * body[1][1] + d[2] * body[1][2];
  hit.az = d[0] * body[2][0] + d[1] * body[2][1] + d[2] * body[2][2];
  // A component of exactly 0 adds nothing, so an offset of zero gives octant 0.
  hit.octant = (hit.ax > 0.0f ? 1 : 0) + (hit.ay > 0.0f ? 2 : 0) + (hit.az > 0.0f ? 4 : 0);
  // Rounding can make the square of ax larger than r2; the inner floor of 0 keeps the root real.
  hit.e = std::sqrt(std::max(0.0f, r2 - hit.ax * hit.ax)) / r2;
  hit.w = hit.ax / r2;
  return hit;
}

HitDirection RandomHitDirection() {
  HitDirection hit;
  // Rounding 0..7 makes octants 0 and 7 half as likely as the others.
  hit.octant = static_cast<int>(std::lround(Random01() * 7.0f));
  // With no direction known, the push acts at full weight.
  hit.w = 1.0f;
  return hit;
}

namespace {

// A mass that is not a positive number (a peer's message can name any entity) gives the still
// default partner.
CollisionPartner PartnerOf(const SimBaseClass* shooter) {
  CollisionPartner partner;
  if (shooter == nullptr) return partner;
  const float mass = shooter->GetMass();
  if (!std::isfinite(mass) || mass <= 0.0f) {
    LogPrint(LogCat::general, LogLevel::warn, "collision partner %08x:%08x has mass %g: taken as a still %g\n",
             static_cast<unsigned>(shooter->Id().creator), static_cast<unsigned>(shooter->Id().num),
             static_cast<double>(mass), static_cast<double>(kDefaultCollisionMass));
    return partner;
  }
  partner.known = true;
  partner.mass = mass;
  partner.velocity[0] = shooter->XDelta(), partner.velocity[1] = shooter->YDelta(), partner.velocity[2] = shooter->ZDelta();
  const auto* aircraft = dynamic_cast<const AircraftClass*>(shooter);
  if (aircraft != nullptr && aircraft->theAirframe != nullptr) {
    // An aircraft gives its airframe's angles, the same psi and theta that ObjectCollisionPush
    // compares them with; other objects give their entity's yaw and pitch.
    partner.heading = aircraft->theAirframe->psi;
    partner.pitch = aircraft->theAirframe->theta;
  } else {
    partner.heading = shooter->Yaw();
    partner.pitch = shooter->Pitch();
  }
  return partner;
}

}  // namespace

void AircraftClass::ApplyDamage(const DamageMsg& message) {
  if (IsDead() || IsExploding()) return;
  VuEntity* found = vuDatabase != nullptr ? vuDatabase->Find(message.parties.fEntityID) : nullptr;
  // An entity that is not a SimBaseClass still gives the hit its direction, but as a collision
  // partner it counts as unknown.
  auto* shooter = dynamic_cast<SimBaseClass*>(found);
  HitDirection hit;
  if (found != nullptr) {
    const float d[3] = {static_cast<float>(found->XPos() - XPos()), static_cast<float>(found->YPos() - YPos()),
                        static_cast<float>(found->ZPos() - ZPos())};
    hit = ComputeHitDirection(d, DmxRows());
  } else {
    hit = RandomHitDirection();
  }
  const bool invulnerable = IsEntityFlagSet(LocalFlag::invulnerable);
  if (theAirframe != nullptr) {
    if (message.damageType == DamageKind::ObjectCollisionDamage) {
      ObjectCollisionPush(PartnerOf(shooter), hit, invulnerable);
    } else if (message.damageType == DamageKind::FeatureCollisionDamage) {
      FeatureCollisionPush(hit.w, invulnerable);
    }
  }
  // The strength is read on both sides of the base class call, so the record holds the points
  // really lost and not those the message asked for.
  const float before = Strength();
  SimVehicleClass::ApplyDamage(message);
  const float after = Strength();
  if (IsPlayerVehicle(this)) {
    const int32_t direction = hit.octant + 1;
    // Each strength is rounded before the subtraction: 80.6 down to 75.4 gives 81 - 75 = 6.
    const float points = static_cast<float>(std::lround(before) - std::lround(after));
    const int32_t time = static_cast<int32_t>(gSimElapsedMs.load());
    WriteTactileWord(kHitRecordOffset, &direction);
    WriteTactileWord(kHitRecordOffset + 4, &points);
    WriteTactileWord(kHitRecordOffset + 8, &time);
    simhook::CopyTactileBlock();
  }
  // A copy of an aircraft that is not local takes the strength loss and the push, but draws no
  // failures of its own.
  if (!IsLocal() || invulnerable || mFaults == nullptr) return;
  const OctantFaults& faults = kOctantFaults[hit.octant & 7];
  if (IsRealisticAvionics() && g_bNewDamageEffects) {
    // One hit in ten on these octants damages the cockpit, and one in four on a wing octant the
    // wing.
    if (faults.cockpit && platform::Rand() % 100 < 10) cockpitDamaged = 1;
    if (faults.wing != 0 && platform::Rand() % 100 < 25) DamageWing(faults.wing == 2, hit.octant == 7);
  }
  ApplyFaults(faults.count, faults.mask);
}

void AircraftClass::ObjectCollisionPush(const CollisionPartner& partner, HitDirection hit, bool invulnerable) {
  AirframeClass& af = *theAirframe;
  const float ownMass = std::max(1.0f, GetMass());
  if (partner.known) {
    // The share of the heading and pitch difference that the aircraft is turned by: equal masses
    // and an e of 0.4 give 0.3.
    const float turn = partner.mass * hit.e * 0.75f / ownMass;
    const float dHeading = WrapPi(partner.heading - af.psi) * turn;
    const float dPitch = WrapHalfPi(partner.pitch - af.theta) * turn;
    // The flight path angles turn by the same amounts as the nose, so the path follows it, and the
    // body orientation is then rebuilt from the new angles.
    af.psi -= dHeading, af.sigma -= dHeading;
    af.theta -= dPitch, af.gmma -= dPitch;
    af.CalcBodyOrientation();
  } else {
    // An unknown partner has no heading to turn against, so only the push remains, at full weight.
    // The hit is a copy, so the caller's direction keeps its own w.
    hit.w = 1.0f;
  }
  const float relative[3] = {af.xdot - partner.velocity[0], af.ydot - partner.velocity[1], af.zdot - partner.velocity[2]};
  // With equal masses, a w of 0.01 and a closing speed of 300, the aircraft is set back by 3 and
  // loses 3 of its speed. A partner behind gives a negative w, which pushes forward and adds
  // speed.
  const float scale = partner.mass / ownMass * hit.w;
  af.x -= relative[0] * scale, af.y -= relative[1] * scale, af.z -= relative[2] * scale;
  const float speed = std::sqrt(relative[0] * relative[0] + relative[1] * relative[1] + relative[2] * relative[2]);
  if (invulnerable) {
    af.vt *= 0.9f;
  } else {
    af.vt = std::max(0.0f, af.vt - hit.w * partner.mass * speed / ownMass);
  }
}

void AircraftClass::FeatureCollisionPush(float w, bool invulnerable) {
  AirframeClass& af = *theAirframe;
  // The aircraft is set back along its own path: a w of 1 undoes a full second of travel.
  af.x -= w * af.xdot, af.y -= w * af.ydot, af.z -= w * af.zdot;
  af.vt = invulnerable ? af.vt * 0.9f : af.vt - 0.01f;
}

void AircraftClass::DamageWing(bool right, bool fromFlaps) {
  // Each wing has two flags, for the first and the final stage; once the final one is set, further
  // hits on that wing change nothing.
  const uint32_t first = right ? 0x8u : 0x1u, final = right ? 0x10u : 0x2u;
  if ((damageFlags & final) != 0) return;
  const bool firstHit = (damageFlags & first) == 0;
  float value = 0.0f;
  if (fromFlaps) {
    const bool complex = (acFlags & kComplexModel) != 0;
    // The angle is read from the model's moving part; the stage of damage and the kind of model
    // choose which one.
    value = GetDOFValue(firstHit ? (complex ? 10 : 21) : (complex ? 9 : 22));
  } else if (theAirframe != nullptr && theAirframe->alpha > 0.0f) {
    // Alpha is capped at 25 degrees and turned into radians, so the value is at most 0.436; at
    // zero or negative alpha it stays 0.
    value = std::min(theAirframe->alpha, 25.0f) * 0.01745329f;
  }
  if (firstHit) {
    damageFlags |= first;
    // Draws of 21 to 99 pass, so 79 first hits in 100 go straight to the final stage.
    if (platform::Rand() % 100 > 20) damageFlags |= final;
  } else {
    damageFlags |= final;
  }
  wingDamage[right ? 1 : 0] = value;
}

void AircraftClass::ApplyFaults(int count, uint32_t mask) {
  if (mFaults == nullptr) return;
  const int alert = isDigital == 0 ? 1 : 0;
  for (int i = 0; i < count; ++i) mFaults->SetRandomFault(mask, alert);
  // The masks of octants 0 and 2, from behind and above, lack this bit, so those hits end here.
  if ((mask & 0x8) == 0 || theAirframe == nullptr) return;
  AirframeClass& af = *theAirframe;
  // The fault is read after the draws, so one set by this hit counts as well as an older one. Each
  // hydraulic system then fails on its own draw, both together in 4 cases of 100.
  if ((mFaults->GetFault(SimFaults::eng) & SimFaults::kEngineHydraulics) != 0) {
    if (platform::Rand() % 100 < 20) af.FailHydraulics(AirframeClass::kHydraulicA);
    if (platform::Rand() % 100 < 20) af.FailHydraulics(AirframeClass::kHydraulicB);
  }
  if (platform::Rand() % 7 == 0) {
    // The working bit is cleared as the failed bit is set, so the generator does not show both
    // states.
    af.engineSystems &= ~AirframeClass::kStandbyGenerator;
    af.engineSystems |= AirframeClass::kStandbyGeneratorFailed;
  }
  if (platform::Rand() % 7 == 0) {
    af.engineSystems &= ~AirframeClass::kMainGenerator;
    af.engineSystems |= AirframeClass::kMainGeneratorFailed;
  }
}
