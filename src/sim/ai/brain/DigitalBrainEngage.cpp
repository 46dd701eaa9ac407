// Which targets the maneuver table lets the pilot take on, the choice of a WVR tactic and the
// tactics' small actions.
#include <cmath>

#include "app/ConfigVars.h"
#include "campaign/entities/CampBase.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/ai/data/ManeuverData.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/AeroData.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/entities/VortanEntity.h"

namespace {

constexpr float kKnotsPerFps = 0.592474f;
constexpr float kOneAndHalfNm = 9114.316f;
constexpr float kTwoNm = 12152.421875f;
constexpr float kBugoutAngle = 0.43633226f;  // 25 degrees
constexpr float kAbeam = 1.5707961f;
constexpr float kPi = 3.14159265f;
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kQuarterTurn = 0.785398f;
constexpr VU_TIME kCountermeasureGapMs = 500;

// The class a target shows to someone who has not identified it.
int GuessedClass(const VortanEntity* target) {
  // Speed is converted to knots before the bands are tested. Z grows downward, so a Z below -10000
  // means higher than 10,000 feet, and that alone gives class 4. For example, 280 knots at 5,000
  // feet gives class 1, and 240 knots at the same height gives class 0.
  const float knots = target->GetSpeed() * kKnotsPerFps;
  if (knots > 300.0f || target->ZPos() < -10000.0f) return 4;
  return knots <= 250.0f ? 0 : 1;
}

// A sim entity is judged through the campaign object it belongs to, any other entity as it is. The
// result is null when that object is not a campaign unit, and CanEngage then keeps the real combat
// class.
CampBaseClass* CampaignOf(VortanEntity* object) {
  VortanEntity* unit = object->IsSimEntity() ? object->GetCampaignObject() : object;
  return dynamic_cast<CampBaseClass*>(unit);
}

}  // namespace

float WrapPi(float angle) {
  while (angle > kPi) angle -= 2.0f * kPi;
  while (angle < -kPi) angle += 2.0f * kPi;
  return angle;
}

// Whatever is not an aircraft with loaded airframe data gets kMaxClass, so the result can be used
// with the maneuver table without a further test.
int CombatClassOf(const VuEntity* object) {
  const auto* aircraft = dynamic_cast<const AircraftClass*>(object);
  if (aircraft == nullptr || aircraft->theAirframe == nullptr || aircraft->theAirframe->auxaeroData == nullptr) {
    return ManeuverTable::kMaxClass;
  }
  return ManeuverTable::ClampClass(aircraft->theAirframe->auxaeroData->CombatClass);
}

// The entry may be null or carry no local data; the table is then asked with an angle of 0, as if
// the target were dead ahead.
bool DigitalBrain::CanEngage(VuEntity* target, int ownClass, SimTargetEntry* entry, int flags) const {
  auto* object = dynamic_cast<VortanEntity*>(target);
  if (object == nullptr || !(object->IsAirplane() || object->IsHelicopter() || object->IsFlight())) return false;
  int targetClass = CombatClassOf(object);
  if (g_bUseNewCanEnage) {
    CampBaseClass* unit = CampaignOf(object);
    // The guess replaces the real class only while our own team has not identified the target's
    // unit, so the decision does not rest on knowledge the team lacks.
    if (unit != nullptr && !unit->IsIdentifiedBy(self->GetTeam())) targetClass = GuessedClass(object);
  }
  const SimTargetLocalData* data = entry != nullptr ? entry->LocalData() : nullptr;
  return gManeuverTable.CanEngage(ownClass, targetClass, data != nullptr ? data->ata : 0.0f, flags);
}

// Missing target data reads as zero range and zero angles. Without a target, an aircraft with no
// weapon range therefore gets tactic 4, and an armed one gets 5 or 1 by speed alone.
void DigitalBrain::ChooseWvrTactic() {
  const SimTargetLocalData* data = targetData;
  const float range = data != nullptr ? data->range : 0.0f;
  const float ata = data != nullptr ? data->ata : 0.0f;
  const float ataFrom = data != nullptr ? data->ataFrom : 0.0f;
  const float knots = self->GetKias();
  if (weaponRMax == 0.0f) {
    wvrTactic = range > kOneAndHalfNm || ataFrom > kBugoutAngle ? 6 : 4;
  } else {
    // With a corner speed of 330, tactic 5 needs a target no further off the nose than abeam and
    // less than 99 knots.
    wvrTactic = ata <= kAbeam && knots < 0.3f * cornerSpeed ? 5 : 1;
  }
  // Comes last so that a configured tactic overrides the choice above; -1 leaves that choice
  // alone.
  if (g_nFixedWVRTactic != -1) wvrTactic = g_nFixedWVRTactic;
}

void DigitalBrain::WvrRollOutOfPlane() {
  const float bank = self->Roll();
  // wvrWord2 marks this tactic as begun, so the bank to reach is fixed on the first pass.
  // Recomputing it each time would move the goal along with the roll. A bank of 1.0 rad gives a
  // goal of about 0.215, and the first roll command is about -45 degrees.
  if (wvrWord2 != 3) {
    wvrBank = bank < 0.0f ? bank + kQuarterTurn : bank - kQuarterTurn;
    wvrWord2 = 3;
  }
  MachHold(0.3f * cornerSpeed, self->GetKias(), 0);
  stickCmd(airframe != nullptr ? airframe->curMaxGs : 0.0f, maxGs, kGClamped);
  RollCmd((wvrBank - bank) * kDegreesPerRadian);
}

void DigitalBrain::WvrOverbank(float angle) {
  const float bank = self->Roll();
  // As in WvrRollOutOfPlane, the goal is latched once, here under the mark 2. The side comes from
  // the bank at that moment: with droll 0.5 and angle 0.7, a left bank gives -0.2 and a right bank
  // gives 1.2.
  if (wvrWord2 != 2) {
    const float droll = targetData != nullptr ? targetData->droll : 0.0f;
    wvrBank = WrapPi(bank <= 0.0f ? droll - angle : droll + angle);
    wvrWord2 = 2;
  }
  MachHold(cornerSpeed, self->GetKias(), 0);
  RollCmd((wvrBank - bank) * kDegreesPerRadian);
  stickCmd(airframe != nullptr ? airframe->curMaxGs : 0.0f, maxGs, kGClamped);
}

void DigitalBrain::WvrStraight() {
  // Altitudes are negative Z values, so a holdAlt of zero or more is not flown to and the pitch
  // stick is centred instead.
  if (holdAlt < 0.0f) {
    HoldAltitude(holdAlt);
  } else {
    pStick = 0.0f;
  }
  MachHold(2.0f * cornerSpeed, self->GetKias(), 0);
  // Placed after the altitude hold so that the push at high angle of attack has the last word on
  // pitch.
  if (airframe != nullptr && airframe->alpha > 15.0f) stickCmd(-1.0f, maxGs, kGClamped);
}

void DigitalBrain::WvrAvoid() {
  HoldAltitudeAndHeading(holdHdg, holdAlt);
  MachHold(2.0f * cornerSpeed, self->GetKias(), 1);
}

void DigitalBrain::WvrBeam() {
  WvrAvoid();
  const VU_TIME now = gSimElapsedMs.load();
  // The time is stored only when something is dropped, so drops are more than 500 ms apart however
  // often the tactic runs.
  if (self->HasPilot() && now - lastCountermeasure > kCountermeasureGapMs) {
    DropChaffAndFlare();
    lastCountermeasure = now;
  }
}

void DigitalBrain::WvrBugout() {
  // The point is laid out again from the present position on each call, so it stays two miles
  // ahead along holdHdg and is not reached.
  SetTrackPoint(static_cast<float>(self->XPos()) + kTwoNm * std::cos(holdHdg),
                static_cast<float>(self->YPos()) + kTwoNm * std::sin(holdHdg), holdAlt);
  FlyBvrTrackPoint(kSpeedDrag);
}
