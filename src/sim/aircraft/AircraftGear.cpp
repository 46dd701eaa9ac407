// AircraftClass: the complex model's gear, wheels, nose wheel and exterior lights. The gear legs
// swing down in the second half of the gear's travel, their doors open in the first; a leg or
// door the damage holds stays where it is. Wheels turn while they touch the ground and run down
// in the air. The lights follow the cockpit's light switches for the player and are simply on for
// the computer's aircraft; a remote copy reads them from the owner's status bits.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "app/PlayerOptions.h"
#include "app/log/LogFile.h"
#include "platform/Rand.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/aircraft/AircraftEffectHooks.h"
#include "sim/airframe/AeroData.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/input/ForceFeedback.h"
#include "sim/input/SimInputs.h"
#include "vortlib/joindata/GameClock.h"

namespace {

constexpr float kDegreesToRadians = 0.01745329f;
constexpr float kPi = 3.14159265f;
constexpr float kFiveDegrees = 0.08726645f;
constexpr float kNoseWheelMax = 0.52359873f;  // 30 degrees
constexpr int kLegDof = 19, kDoorDof = 22, kWheelDof = 46, kNoseWheelDof = 5;
constexpr int kLegSwitch = 1, kGearDownLightSwitch = 4, kDoorSwitch = 14, kDoorOpenSwitch = 17;
constexpr int kAntiCollisionSwitch = 7, kWingLightSwitch = 8, kLandingLightSwitch = 9;
constexpr int32_t kGearDownStatus = 0x1000;
constexpr int32_t kLandingLightShown = 0x2000, kWingLightsStatus = 0x4000, kAntiCollisionStatus = 0x8000,
                  kLandingLightOn = 0x10000, kFlashingStatus = 0x20000;
constexpr int32_t kLandingLightBoth = kLandingLightShown | kLandingLightOn;
constexpr int32_t kAllLights = 0x3E000;
constexpr uint32_t kBlinkBit = 0x200;  // of the sim time in ms: about 2 blinks a second
constexpr int kBuffetEffects[2] = {7, 8};
constexpr float kBuffetLow = 15.0f, kBuffetHigh = 20.0f;

// A leg past the type's count is reported as whole, which keeps the index inside the gear array
// and lets callers ask for leg 1 of any type.
bool Broken(const AirframeClass& af, int leg) {
  return leg < af.NumGear() && (af.gear[static_cast<size_t>(leg)].status & GearData::kBroken) != 0;
}

uint32_t LegStatus(const AirframeClass& af, int leg) {
  return leg < af.NumGear() ? af.gear[static_cast<size_t>(leg)].status : 0;
}

// At gearPos 1 the leg formula in AnimateGear gives exactly 1 x this angle, which is why a fully
// extended leg can be tested with ==.
float RestAngle(const AirframeClass& af, int leg) {
  return af.GearValue(leg, AeroInput::GearColumn::restAngle) * kDegreesToRadians;
}

}  // namespace

// The switches and DOFs AnimateGear may change, as they were before it ran.
struct GearSnapshot {
  // A switch that AnimateGear sets but this list lacks would change without being recorded.
  static constexpr int kSwitches[] = {1, 2, 3, 4, 7, 8, 9, 14, 15, 16, 17, 18, 19};
  // DOFs 19 to 24 are the three legs and their three doors; the wheel and nose wheel angles lie
  // outside and are not recorded.
  static constexpr int kFirstDof = 19, kDofCount = 6;
  uint32_t switches[std::size(kSwitches)] = {};
  float dofs[kDofCount] = {};
};

// Takes the snapshot before anything moves, since RecordChanges compares against it at the end.
// The legs move before the lights, because the landing light reads leg 0's new angle.
void AircraftClass::AnimateGear() {
  AirframeClass& af = *theAirframe;
  GearSnapshot before;
  for (size_t i = 0; i < std::size(GearSnapshot::kSwitches); ++i) before.switches[i] = GetSwitch(GearSnapshot::kSwitches[i]);
  for (int i = 0; i < GearSnapshot::kDofCount; ++i) before.dofs[i] = GetDOFValue(GearSnapshot::kFirstDof + i);

  // The bit stays set while the gear is still travelling, and on the ground even at gearPos 0;
  // GearFailed clears it in either case. A remote copy leaves it untouched here.
  if (IsLocal()) {
    if ((af.gearPos <= 0.0f && !IsOnGround()) || af.IsSet(AirframeClass::GearFailed)) {
      ClearStatusBit(kGearDownStatus);
    } else {
      SetStatusBit(kGearDownStatus);
    }
  }

  // The model numbers three legs' parts; the data's reader allows no more, but a type that
  // lists more is told of once and only its first three move.
  const float listed = af.inputData != nullptr ? af.inputData[AeroInput::numGear] : 0.0f;
  if (listed > static_cast<float>(AeroInput::kMaxGear) && !gearCountLogged_) {
    gearCountLogged_ = true;
    LogPrint(LogCat::airframe, LogLevel::warn, "AnimateGear: aircraft type %d lists %d gear legs: the first %d move\n",
             GetTypeNumber(), static_cast<int>(listed), AeroInput::kMaxGear);
  }
  const int legs = std::min(af.NumGear(), AeroInput::kMaxGear);
  for (int i = 0; i < legs; ++i) {
    const uint32_t status = LegStatus(af, i);
    const float rest = RestAngle(af, i);
    // Both old angles are read first: a held door or a damaged leg keeps its old value, and the
    // other part is then limited by it.
    float door = GetDOFValue(kDoorDof + i);
    float leg = GetDOFValue(kLegDof + i);
    if ((status & GearData::kDoorHeld) == 0) {
      // With a rest angle of 1.6, gearPos 0.25 gives a door of 0.8 and a leg of 0; gearPos 0.75
      // gives 1.6 and 0.8.
      door = rest * std::min(2.0f * af.gearPos, 1.0f);
      // The door may not close past its leg, so a leg stuck down holds the door open.
      if (door < leg) door = leg;
      SetDOF(kDoorDof + i, door);
    }
    if ((status & GearData::kDamaged) == 0) {
      leg = std::max((af.gearPos - 0.5f) * 2.0f, 0.0f) * rest;
      if (leg > door) leg = door;
      SetDOF(kLegDof + i, leg);
    }
    // A whole door at 0 has both switches off, one well open has both on; a part shown broken has
    // kDoorSwitch off and kDoorOpenSwitch on whatever the angle.
    SetSwitch(kDoorSwitch + i, door >= kFiveDegrees && (status & GearData::kShownBroken) == 0 ? 1 : 0);
    SetSwitch(kDoorOpenSwitch + i, door > kFiveDegrees || (status & GearData::kShownBroken) != 0 ? 1 : 0);
    SetSwitch(kLegSwitch + i, leg > kFiveDegrees && (status & GearData::kBroken) == 0 ? 1 : 0);
  }
  AnimateWheels(legs);
  AnimateNoseWheel();
  AnimateLights(legs);
  const bool down = legs > 0 && GetDOFValue(kLegDof) == RestAngle(af, 0) && (LegStatus(af, 0) & GearData::kShownBroken) == 0;
  SetSwitch(kGearDownLightSwitch, down ? 1 : 0);
  RecordChanges(before);
}

void AircraftClass::AnimateWheels(int legs) {
  AirframeClass& af = *theAirframe;
  const float frame = gMajorFrameSec;
  const float compression = static_cast<float>(std::max(gTimeCompression.load(), 1));
  const bool onGround = !af.IsSet(AirframeClass::InAir);
  const bool onDeck = af.IsSet(AirframeClass::OnCarrier);
  const float* m = Dmx();
  for (int i = 0; i < legs; ++i) {
    const float radius = af.GearValue(i, AeroInput::GearColumn::spare);
    // A radius of 0 would divide by zero below, so such a wheel is passed over together with the
    // broken ones.
    if (radius <= 0.0f || Broken(af, i) || Drawable() == nullptr) continue;
    GearData& gear = af.gear[static_cast<size_t>(i)];
    if ((Status() & kGearDownStatus) == 0) {
      gear.wheelSpeed = 0.0f;
      continue;
    }
    // The wheel's lowest point: the extended leg below the reference point, turned with the body.
    const float wheelZ = static_cast<float>(af.z) + af.GearValue(i, AeroInput::GearColumn::z) * m[8];
    // A carrier deck skips the height test; elsewhere the wheel must be within 0.1 of the ground
    // height, above or below.
    const bool touching = onDeck || std::fabs(af.groundZ - wheelZ) <= 0.1f;
    if (onGround && touching) {
      gear.wheelSpeed = af.vt / (radius * kPi) * compression;
    } else {
      // A fresh loss of 0.4 to 5.3 per second is drawn for each wheel in each frame. Speed 10 with
      // a loss of 2.4 over 0.05 s falls to 8.8; the floor of 0 catches long frames where loss x
      // frame passes 1.
      const float slowing = static_cast<float>(platform::Rand() % 50) / 10.0f + 0.4f;
      gear.wheelSpeed = std::max(gear.wheelSpeed - slowing * gear.wheelSpeed * frame, 0.0f);
    }
    // wheelSpeed counts turns per second: 2 turns a second over 0.05 s add 0.628 radians. Whole
    // turns are dropped, so the angle stays small.
    const float turned = GetDOFValue(kWheelDof + i) + gear.wheelSpeed * 360.0f * kDegreesToRadians * frame;
    SetDOF(kWheelDof + i, std::fmod(turned, 2.0f * kPi));
  }
}

void AircraftClass::AnimateNoseWheel() {
  const AirframeClass& af = *theAirframe;
  if (!af.IsSet(AirframeClass::NoseSteering)) {
    // Each call takes a tenth off the angle, whatever the frame time: 0.5 becomes 0.45, then
    // 0.405.
    SetDOF(kNoseWheelDof, GetDOFValue(kNoseWheelDof) * 0.9f);
    return;
  }
  if ((LegStatus(af, 0) & GearData::kDamaged) != 0) return;
  // Steering weakens with speed: the share is 1 at vt 0, 0.5 at about 135 and 0 at about 270.
  const float share = (135.02689f - af.vt) / 270.05377f + 0.5f;
  // The pedals steer for the player with a bound rudder axis while the computer is not flying;
  // otherwise rstick does, with the opposite sign.
  const bool rudderAxis = IsPlayerVehicle(this) && UserInputs.IsJoystickAxis(InputAxis::rudder) &&
                          !af.IsSet(AirframeClass::ComputerFlown);
  SetDOF(kNoseWheelDof, rudderAxis ? share * -kNoseWheelMax * af.ypedal : share * kNoseWheelMax * af.rstick);
}

// Takes one of three ways: a player's aircraft with realistic avionics writes its settings into
// the status bits and shows what they say, any other remote copy shows its bits, and any other
// local aircraft follows the master switch and the gear.
void AircraftClass::AnimateLights(int legs) {
  AirframeClass& af = *theAirframe;
  const bool lightsOn = (exteriorLights & kLightsOn) != 0;
  const bool local = IsLocal();
  if (IsEntityFlagSet(LocalFlag::flownByPlayer) && IsRealisticAvionics()) {
    if (local) {
      if (lightsOn) {
        const bool bright = (exteriorLights & kWingLightsBright) != 0, flashing = (exteriorLights & kFlashing) != 0;
        // kFlashingStatus outranks the wing-light bit when the switch is set below, so that bit
        // can stay as it was.
        if (bright && flashing) {
          SetStatusBit(kFlashingStatus);
        } else if (bright) {
          SetStatusBit(kWingLightsStatus);
          ClearStatusBit(kFlashingStatus);
        } else {
          ClearStatusBit(kWingLightsStatus | kFlashingStatus);
        }
        if ((exteriorLights & kAntiCollision) != 0) {
          SetStatusBit(kAntiCollisionStatus);
        } else {
          ClearStatusBit(kAntiCollisionStatus);
        }
      } else {
        ClearStatusBit(kWingLightsStatus | kAntiCollisionStatus | kFlashingStatus);
      }
      // The lamp needs the landing light setting, a whole leg 0 and that leg fully down. Turning
      // it off clears kLandingLightOn and leaves kLandingLightShown as it was.
      if (legs > 0 && !Broken(af, 0) && af.landingLight != 0 && GetDOFValue(kLegDof) == RestAngle(af, 0)) {
        SetSwitch(kLandingLightSwitch, 1);
        SetStatusBit(kLandingLightBoth);
      } else {
        SetSwitch(kLandingLightSwitch, 0);
        ClearStatusBit(kLandingLightOn);
      }
    } else {
      const bool on = (Status() & kLandingLightOn) != 0;
      SetSwitch(kLandingLightSwitch, on ? 1 : 0);
      if (on) {
        SetStatusBit(kLandingLightShown);
      } else {
        ClearStatusBit(kLandingLightShown);
      }
      af.landingLight = on ? 1 : 0;
    }
    const uint8_t antiCollision = (Status() & kAntiCollisionStatus) != 0 ? 1 : 0;
    // Bit 0x200 flips every 512 ms: at 400 ms the light is off, at 600 ms on and at 1100 ms off
    // again.
    const uint8_t wing = (Status() & kFlashingStatus) != 0 ? ((gSimElapsedMs.load() & kBlinkBit) != 0 ? 1 : 0)
                                                            : ((Status() & kWingLightsStatus) != 0 ? 1 : 0);
    SetSwitch(kAntiCollisionSwitch, antiCollision);
    SetSwitch(kWingLightSwitch, wing);
    SetCockpitAntiCollisionLight(antiCollision);
    SetCockpitWingLights(wing);
    return;
  }
  // Goes by a gearPos of exactly 1 and the damage of leg 1, without reading af.landingLight. While
  // the gear travels the switch is off but the status bits stay.
  const auto landingLight = [&](bool remote) {
    if (af.gearPos != 1.0f) {
      SetSwitch(kLandingLightSwitch, 0);
    } else if (!Broken(af, 1)) {
      SetSwitch(kLandingLightSwitch, 1);
      SetStatusBit(kLandingLightBoth);
    } else {
      SetSwitch(kLandingLightSwitch, 0);
      ClearStatusBit(kLandingLightOn);
      // Light bits of 0x2000 alone are cleared; at 0x6000, where the wing lights are still on,
      // they stay.
      if (remote && (Status() & kAllLights) == kLandingLightShown) ClearStatusBit(kLandingLightShown);
    }
  };
  if (!local) {
    SetSwitch(kAntiCollisionSwitch, (Status() & kAntiCollisionStatus) != 0 ? 1 : 0);
    SetSwitch(kWingLightSwitch, (Status() & kWingLightsStatus) != 0 ? 1 : 0);
    landingLight(true);
    return;
  }
  if (!lightsOn) {
    SetSwitch(kAntiCollisionSwitch, 0);
    SetSwitch(kWingLightSwitch, 0);
    SetSwitch(kLandingLightSwitch, 0);
    // 0x2C000 joins the wing, anti-collision and flashing bits (0x4000 + 0x8000 + 0x20000);
    // kLandingLightOn is not among them.
    ClearStatusBit(kLandingLightShown | 0x2C000);
    return;
  }
  SetSwitch(kAntiCollisionSwitch, 1);
  SetSwitch(kWingLightSwitch, 1);
  landingLight(false);
  SetStatusBit(0x2E000);
}

void AircraftClass::RecordChanges(const GearSnapshot& before) {
  if (!simhook::Recording()) return;
  const float time = static_cast<float>(gSimElapsedMs.load()) * 0.001f + simhook::RecordingTimeOffset();
  for (size_t i = 0; i < std::size(GearSnapshot::kSwitches); ++i) {
    const int number = GearSnapshot::kSwitches[i];
    if (GetSwitch(number) != before.switches[i]) RecordSwitch(number, static_cast<int>(GetSwitch(number)));
  }
  for (int i = 0; i < GearSnapshot::kDofCount; ++i) {
    const int dof = GearSnapshot::kFirstDof + i;
    const float now = GetDOFValue(dof);
    if (now != before.dofs[i]) simhook::RecordDOF(time, Type(), this, dof, now, before.dofs[i]);
  }
}

// The player feels the stall coming: a buffet between 15 and 20 degrees of alpha.
void AircraftClass::StallBuffet() {
  if (!IsPlayerVehicle(this)) return;
  const float alpha = theAirframe->alpha;
  const bool buffet = alpha > kBuffetLow && alpha < kBuffetHigh;
  // The effects are switched at a change of state only: alpha going 14, 16, 18, 21 starts them at
  // 16 and stops them at 21, with no call at 18.
  if (buffet == buffeting_) return;
  buffeting_ = buffet;
  for (int effect : kBuffetEffects) {
    if (buffet) {
      JoystickPlayEffect(effect, 0);
    } else {
      JoystickStopEffect(effect);
    }
  }
}
