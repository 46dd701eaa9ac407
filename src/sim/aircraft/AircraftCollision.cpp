// AircraftClass: the player's aircraft against the objects of its target list. A ship's deck is
// something to land on: within the deck's height band the aircraft touches down on it and stands
// on it while it stays there. Anything else it runs into damages both, each by the other's mass
// and the speed at which they met. A tanker is flown close to and tested over a short span only.
#include <algorithm>
#include <cmath>

#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "app/log/LogFile.h"
#include "graphics/otw/DrawableObject.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/aircraft/AircraftCollision.h"
#include "sim/aircraft/AircraftEffectHooks.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimBrain.h"
#include "sim/core/base/SimDrawable.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimTarget.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/connection/UIComms.h"
#include "vortlib/messages/game/CombatMessages.h"
#include "vu/base/VuEntityType.h"
#include "vu/base/VuTime.h"

namespace {

constexpr uint32_t kNoCollisionsOption = 0x20;
constexpr int32_t kTankerFlag = 0x1000;
constexpr int kShipType = 4;
constexpr int kShipGround = 15;
constexpr float kMaxStrength = 1000.0f;
constexpr float kTankerSpan = 0.1f, kSpan = 1.0f;  // seconds of relative motion tested
constexpr float kDeckRaise = 5.0f;                 // feet: the test starts above a deck
constexpr VU_TIME kCrashWait = 60000;

int gCollisions = 0;

const uint8_t* ClassBytes(const SimBaseClass* object) {
  const VuEntityType* type = object->EntityType();
  return type != nullptr ? type->classInfo : nullptr;
}

const char* ReadableName(const SimBaseClass* object) {
  const char* name = GetClassName(object->Type() - VU_LAST_ENTITY_TYPE);
  return name != nullptr ? name : "object";
}

}  // namespace

int AircraftClass::CollisionCount() { return gCollisions; }

// The height of a ship's deck under a point, from its model (0 when the model has none there).
float ShipDeckHeight(const SimBaseClass* ship, float x, float y) {
  auto* model = dynamic_cast<DrawableObject*>(ship->Drawable());
  if (model == nullptr) return 0.0f;
  const float top = static_cast<float>(ship->ZPos()) - 2.0f * model->Radius();
  const Tpoint from{x, y, top}, down{0.0f, 0.0f, 4.0f * model->Radius()};
  Tpoint hit{};
  return model->GetRayHit(&from, &down, &hit, 1.0f) != 0 ? hit.z : 0.0f;
}

float CollisionStrength(float mass, float relativeSpeed) {
  if (!std::isfinite(mass) || mass <= 0.0f || !std::isfinite(relativeSpeed)) return 0.0f;
  return std::min(kMaxStrength, (mass * 0.0001f + mass * relativeSpeed * 2e-6f) * relativeSpeed);
}

void AircraftClass::CollisionCheck() {
  if (!theAirframe) return;
  AirframeClass& af = *theAirframe;
  const bool onDeck = af.IsSet(AirframeClass::OnCarrier);
  if (IsOnGround() && !onDeck && af.vt == 0.0f) return;
  if (IsOnGround() && af.vcas < 50.0f && gCommsMgr != nullptr && gCommsMgr->Online()) return;
  const float ownRadius = Drawable() != nullptr ? Drawable()->Radius() : 0.0f;
  bool touchedDown = false;
  for (SimTargetEntry* entry = targetList; entry != nullptr; entry = entry->next) {
    SimBaseClass* other = AsSimBase(entry->BaseData());
    if (other == nullptr || other == this || other->IsDead() || entry->LocalData() == nullptr) continue;
    if (aircrafteffect::OwnObject(other, this)) continue;
    if (IsOnGround() && !other->OnGround()) continue;
    SimDrawable* model = other->Drawable();
    if (model == nullptr) continue;
    const float range = entry->LocalData()->range;
    const float otherRadius = model->Radius();
    const float rel[3] = {XDelta() - other->XDelta(), YDelta() - other->YDelta(), ZDelta() - other->ZDelta()};
    const auto x = static_cast<float>(XPos()), y = static_cast<float>(YPos()), z = static_cast<float>(ZPos());
    if (IsOnGround() && !onDeck) {
      if (range > otherRadius) continue;
    } else if (IsSetFlag(kTankerFlag) || other->IsSetFlag(kTankerFlag)) {
      if (range > otherRadius + 0.2f * ownRadius) continue;
      if (!model->SegmentHits(x, y, z, rel[0] * kTankerSpan, rel[1] * kTankerSpan, rel[2] * kTankerSpan)) continue;
    } else {
      if (range > otherRadius + ownRadius) continue;
      const float from = onDeck ? z - kDeckRaise : z;
      if (!model->SegmentHits(x, y, from, rel[0] * kSpan, rel[1] * kSpan, rel[2] * kSpan)) continue;
    }
    const uint8_t* bytes = ClassBytes(other);
    if (bytes != nullptr && bytes[VU_TYPE] == kShipType && IsAirplane()) {
      float deck = ShipDeckHeight(other, x, y);
      if (deck >= -194.0f && deck <= -193.0f) deck = -72.0f;
      const bool inBand = z <= 0.96f * deck && z > 1.02f * deck;
      const bool atRest = std::fabs(z) < g_fCarrierStartTolerance && af.vt == 0.0f;
      if (inBand || atRest) {
        touchedDown = DeckTouchdown(other, deck) || touchedDown;
        continue;
      }
      if (z > 0.96f * deck) continue;
    }
    CollideWith(other);
  }
  if (!touchedDown && af.IsSet(AirframeClass::OnCarrier)) {
    onDeck_ = nullptr;
    af.flags &= ~(AirframeClass::OnCarrier | AirframeClass::OnRunway | AirframeClass::WeightOnWheels);
    UnSetFlag(SimFlag::onGround);
    af.flags |= AirframeClass::InAir;
  }
}

// Standing on (or landing on) the ship: the airframe's deck flags, contact and ground height;
// a landing without the gear down is a crash. True: the aircraft stands on the deck this frame.
bool AircraftClass::DeckTouchdown(SimBaseClass* ship, float deck) {
  AirframeClass& af = *theAirframe;
  const bool wasOnDeck = af.IsSet(AirframeClass::OnCarrier);
  onDeck_ = ship;
  if (!wasOnDeck) LogPrint(LogCat::airframe, LogLevel::trace, "%s touched down on %s\n", ReadableName(this), ReadableName(ship));
  af.flags |= AirframeClass::OnCarrier | AirframeClass::OnRunway;
  af.xBase = static_cast<float>(af.x), af.yBase = static_cast<float>(af.y);
  af.xDelta = af.yDelta = 0.0f;
  SetFlag(SimFlag::onGround);
  af.deckHeight = deck;
  af.groundBumpPitch = af.groundBumpRoll = af.groundBumpYaw = 0.0f;
  if ((af.gearPos <= 0.1f || af.IsSet(AirframeClass::GearFailed)) && !IsDead() && theBrain) {
    theBrain->atcStatus = SimBrain::kCrashedStatus;
    theBrain->atcFlags |= SimBrain::kCrashLanded;
    if (af.IsSet(AirframeClass::ComputerFlown)) theBrain->waitTimer = vuxGameTime.load() + kCrashWait;
  }
  // The deck is level: its normal points up (z down).
  const float normal[3] = {0.0f, 0.0f, -1.0f};
  const float speed = std::sqrt(af.xdot * af.xdot + af.ydot * af.ydot + af.zdot * af.zdot);
  const float vertical = af.xdot * normal[0] + af.ydot * normal[1] + af.zdot * normal[2];
  const float sinkRatio = speed > 0.0f ? std::fabs(vertical / speed) : 0.0f;
  const float* t = af.AngleTable();
  const float nose[3] = {t[AngleEntry::cosPsi] * t[AngleEntry::cosTheta], t[AngleEntry::sinPsi] * t[AngleEntry::cosTheta],
                         -t[AngleEntry::sinTheta]};
  const float noseAngle = nose[0] * normal[0] + nose[1] * normal[1] + nose[2] * normal[2];
  const bool nearSea = std::fabs(static_cast<float>(ZPos())) < g_fCarrierStartTolerance;
  if (nearSea) SetAutopilot(kAPOff);
  af.groundZ = nearSea ? deck : static_cast<float>(af.z);
  if (!af.IsSet(AirframeClass::InAir) || LandingCheck(noseAngle, sinkRatio, kShipGround)) {
    af.flags &= ~AirframeClass::InAir;
  }
  return true;
}

// Both objects are damaged: each by the other's mass and the speed they met at.
void AircraftClass::CollideWith(SimBaseClass* other) {
  if (!IsEntityFlagSet(LocalFlag::flownByPlayer) || (gPlayerOptions.SimFlags & kNoCollisionsOption) != 0) return;
  const uint8_t* bytes = ClassBytes(other);
  if (bytes != nullptr && bytes[VU_TYPE] == 2 && bytes[VU_STYPE] == 1 && (bytes[VU_SPTYPE] == 1 || bytes[VU_SPTYPE] == 2)) {
    return;
  }
  ++gCollisions;
  simhook::CountCollision();
  const float dx = XDelta() - other->XDelta(), dy = YDelta() - other->YDelta(), dz = ZDelta() - other->ZDelta();
  const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
  const float toOther = CollisionStrength(GetMass(), d);
  const float toSelf = CollisionStrength(other->GetMass(), d);
  if (toOther > 0.0f) SendObjectDamage(other, this, toOther, DamageKind::ObjectCollisionDamage, 1.0f);
  if (toSelf > 0.0f) SendObjectDamage(this, other, toSelf, DamageKind::ObjectCollisionDamage, 1.0f);
}
