// AirframeClass: the speed brake, landing gear and tail hook with their sounds, the gear's failure
// when it is lowered too fast, the parking brake, the flaps, canopy and wing fold, and the small
// questions about the type (parking spot, smoke, limiters).
//
// Every surface moves at 0.3 of its travel per second.
#include <algorithm>
#include <cmath>

#include "platform/Rand.h"
#include "sim/airframe/AirframeInternal.h"
#include "sim/airframe/AirframeOwner.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/base/SimFaults.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/objects/SimMover.h"
#include "vortlib/entities/GameRandom.h"

using airframe::kDegreesToRadians;

namespace {

constexpr float kSurfaceRate = 0.3f;
// The most the speed brake stays open while the gear is down. MoveSurfaces closes it to this
// value.
constexpr float kGearSpeedBrakeLimit = 0.7166667f;  // 43 of 60 degrees
constexpr float kParkingBrakeHold = 15.0f;
constexpr float kParkingBrakeSpeed = 1.687836f;     // 1 knot
// While this bit is set in the platform's status, GearOverspeed does nothing.
constexpr int32_t kNoOverspeedStatus = 0x20;
constexpr int kFailureSounds[] = {178, 173, 177};
constexpr int kGearCrashSound = 9;
constexpr int kDebrisEffect = 62;
constexpr int kDebrisFlags = 35;
// The model's degrees of freedom of the gear struts (19 + leg) and doors (22 + leg).
constexpr int kStrutDof = 19, kDoorDof = 22;
constexpr int kHookSwitch = 7, kComplexHookSwitch = 23;

// A fraction from 0 to 1 for Rand values from 0 to 32767.
float Random() { return static_cast<float>(platform::Rand()) / 32767.0f; }

// Which sounds of a moving surface played: the start near the end it left, the end near the end
// it moves to.
enum : uint8_t { kStartPlayed = 0x1, kEndPlayed = 0x2 };

// The sounds are chosen by the direction of the move, so a surface can sound different opening and
// closing. The loop is shared by both.
struct SurfaceSounds {
  int openStart, openEnd, closeStart, closeEnd, loop;
};

}  // namespace

void AirframeClass::PlayAtAirframe(int sound, float value) const {
  simhook::PlaySfxAt(sound, static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), value);
}

namespace {

// A surface's position moved by its command, with its sounds. Returns the new position.
float MoveSurface(const AirframeClass& af, float position, float command, float T, const SurfaceSounds& sounds,
                  uint8_t& played) {
  // The clamp yields exactly 0 or 1 at the ends, which lets callers compare the position with ==
  // to see that the travel is over. From 0.5 with command 1 and T 0.1 the surface goes to 0.53.
  const float moved = std::clamp(position + T * command * kSurfaceRate, 0.0f, 1.0f);
  const bool opening = command > 0.0f;
  // Start and end swap with the direction: at 0.95 an opening surface is near its end, a closing
  // one near its start. A reversal at a stop therefore finds the start bit clear and plays the
  // start sound.
  const bool nearStart = opening ? moved <= 0.1f : moved >= 0.9f;
  const bool nearEnd = opening ? moved >= 0.9f : moved <= 0.1f;
  const auto play = [&](int sound) {
    simhook::PlaySfxAt(sound, static_cast<float>(af.x), static_cast<float>(af.y), static_cast<float>(af.z));
  };
  // The bit keeps a sound from repeating on each step spent in the zone, also when the command
  // stays on at a stop. Leaving the zone clears it, so the next move sounds again.
  if (nearStart) {
    if ((played & kStartPlayed) == 0) play(opening ? sounds.openStart : sounds.closeStart);
    played |= kStartPlayed;
  } else {
    played &= ~kStartPlayed;
  }
  if (nearEnd) {
    if ((played & kEndPlayed) == 0) play(opening ? sounds.openEnd : sounds.closeEnd);
    played |= kEndPlayed;
  } else {
    played &= ~kEndPlayed;
  }
  if (moved >= 0.05f && moved <= 0.95f) play(sounds.loop);
  return moved;
}

}  // namespace

// Runs one step of T seconds. The gear moves before the overspeed check, so that check sees this
// step's gear position.
void AirframeClass::MoveSurfaces(float T) {
  const AuxAeroData& aux = airframe::Aux(*this);
  // With the gear down the speed brake closes to where it clears the gear doors.
  if (gearPos == 1.0f && (hydraulics & kHydraulicA) != 0 && speedBrakeCmd == 0.0f && speedBrake > kGearSpeedBrakeLimit) {
    const bool restingNoseDown = !IsSet(InAir) && theta <= 0.0f;
    if (!restingNoseDown) {
      speedBrake = std::max(speedBrake - kSurfaceRate * T, kGearSpeedBrakeLimit);
      PlayAtAirframe(aux.sndSpdBrakeLoop);
    }
  }
  // Hydraulic system B keeps the timer full. Without it, wheel brakes set on the ground hold for
  // 15 seconds of steps and then let go.
  if ((hydraulics & kHydraulicB) != 0) {
    parkingBrakeTimer = kParkingBrakeHold;
  } else if (!IsSet(InAir) && IsSet(WheelBrakes)) {
    parkingBrakeTimer -= T;
    if (parkingBrakeTimer <= 0.0f) flags &= ~WheelBrakes;
  }
  SpeedBrakeStep(T);
  GearStep(T);
  HookStep(T);
  GearOverspeed(T);
  thrustRemaining = 1.0f - thrustLoss;
  // Efficiency falls faster than thrust: a thrust loss of 0.3 leaves 0.7 of the thrust but an
  // efficiency of about 0.44.
  engineEfficiency = 1.0f - thrustLoss - 0.8666f * thrustLoss;
}

void AirframeClass::SpeedBrakeStep(float T) {
  if (speedBrakeCmd == 0.0f) return;
  const AuxAeroData& aux = airframe::Aux(*this);
  const SurfaceSounds sounds{aux.sndSpdBrakeStart, aux.sndSpdBrakeEnd, aux.sndSpdBrakeStart, aux.sndSpdBrakeEnd,
                             aux.sndSpdBrakeLoop};
  speedBrake = MoveSurface(*this, speedBrake, speedBrakeCmd, T, sounds, speedBrakeSounds_);
  // A one-shot command, as ToggleSpeedBrake gives, ends itself at either stop. Without the
  // one-shot mark the command stays until something else clears it.
  if ((speedBrake == 0.0f || speedBrake == 1.0f) && speedBrakeOneShot != 0) {
    speedBrakeOneShot = 0;
    speedBrakeCmd = 0.0f;
  }
}

// The gear moves only in the air and only while it has not failed. The handle is not cleared at
// the stops; the clamp and the played bits keep the gear still and quiet there.
void AirframeClass::GearStep(float T) {
  if (gearHandle == 0.0f || IsSet(GearFailed) || !IsSet(InAir)) return;
  const AuxAeroData& aux = airframe::Aux(*this);
  const SurfaceSounds sounds{aux.sndGearOpenStart, aux.sndGearOpenEnd, aux.sndGearCloseStart, aux.sndGearCloseEnd,
                             aux.sndGearLoop};
  gearPos = MoveSurface(*this, gearPos, gearHandle, T, sounds, gearSounds_);
}

void AirframeClass::HookStep(float T) {
  if (hookCmd == 0.0f) return;
  const AuxAeroData& aux = airframe::Aux(*this);
  // The hook's two sounds belong to the ends of its travel, not to the direction: the start sound
  // plays near the stowed end and the end sound near the lowered end, so they swap for raising.
  const SurfaceSounds sounds{aux.sndHookStart, aux.sndHookEnd, aux.sndHookEnd, aux.sndHookStart, aux.sndHookLoop};
  hookPos = MoveSurface(*this, hookPos, hookCmd, T, sounds, hookSounds_);
}

// Draws once per step whether too much dynamic pressure damages the extended gear. The null check
// on the faults here also covers both failure methods, which use them unchecked.
void AirframeClass::GearOverspeed(float T) {
  if (platform != nullptr && (platform->Status() & kNoOverspeedStatus) != 0) return;
  if (gearPos <= 0.1f || IsSet(GearFailed) || IsSet(ComputerFlown) || Owner().Faults() == nullptr) return;
  // Gear still in transit stands less than gear that is down: 300 against 350, each 100 higher
  // with Forgiving set.
  const float limit = (gearPos <= 0.9f ? 300.0f : 350.0f) + (IsSet(Forgiving) ? 100.0f : 0.0f);
  if (qbar <= limit) return;
  // Scaling by T makes the risk a rate per second, whatever the step length. With the gear down
  // and a limit of 350, a qbar of 425 gives a chance of 1 times T.
  const float chance = (qbar - limit) / 75.0f * T;
  if (Random() >= chance) return;
  // T cancels out, so this asks whether the excess is at most 225. Up to there one leg or door
  // suffers, with damage of a third of the excess plus up to 25; beyond it the whole gear goes.
  if (chance <= 3.0f * T) {
    PartialGearFailure((qbar - limit) / 3.0f + Random() * 25.0f);
  } else {
    TotalGearFailure();
  }
}

// Hits one of the first three legs at random, either its strut or its door, then judges the gear
// as a whole. The sound and perhaps debris follow even if the drawn leg doesn't exist.
void AirframeClass::PartialGearFailure(float damage) {
  const int legs = NumGear();
  if (legs < 2) return;
  SimFaults& faults = *Owner().Faults();
  const AuxAeroData& aux = airframe::Aux(*this);
  const bool model = IsComplexModel() && platform != nullptr;
  // Events 0 to 2 strike the strut and 3 to 5 the door; the remainder by 3 is the leg. Event 4 is
  // thus the door of leg 1.
  const int event = platform::Rand() % 6;
  const int leg = event % 3;
  if (leg < legs) {
    GearData& g = gear[static_cast<size_t>(leg)];
    const float legAngle = TypeInput(AeroInput::gearFirst + leg * AeroInput::kGearRowSize + AeroInput::GearColumn::restAngle);
    if (event < 3) {
      g.strength -= damage;
      // A strut with 50 or more left shows no fault yet. Below 50 it is damaged (fault value 1),
      // at 0 or less broken (fault value 2). A leg at 70 hit by 30 drops to 40 and is marked
      // damaged.
      if (g.strength > 0.0f && g.strength < 50.0f) {
        g.status |= GearData::kDamaged;
        faults.SetFault(SimFaults::gear, SimFaults::kGearFailed, 1, 0);
      } else if (g.strength <= 0.0f) {
        g.status |= GearData::kBroken;
        PlayAtAirframe(aux.sndWheelBrakes);
        flags |= GearBroken;
        faults.SetFault(SimFaults::gear, SimFaults::kGearFailed, 2, 0);
      }
      if (model) {
        const float strut = platform->GetDOFValue(kStrutDof + leg);
        if (leg == 0) {
          const float bent = strut - Random() * 5.0f * kDegreesToRadians;
          // The bend is applied only while the strut stays above 20 degrees, so repeated hits
          // cannot fold leg 0 past that.
          if (bent > 20.0f * kDegreesToRadians) platform->SetDOF(kStrutDof, bent);
        } else {
          const float bent = strut + Random() * 5.0f * kDegreesToRadians;
          // The other legs bend the opposite way, and at most to 15 degrees beyond the type's rest
          // angle.
          if (bent < (legAngle + 15.0f) * kDegreesToRadians) platform->SetDOF(kStrutDof + leg, bent);
          const float now = platform->GetDOFValue(kStrutDof + leg);
          const float door = platform->GetDOFValue(kDoorDof + leg);
          if ((leg == 1 && now < door) || (leg == 2 && now > door)) {
            const float swing = now + Random() * 10.0f * kDegreesToRadians > 0.0f ? now + Random() * 10.0f * kDegreesToRadians : 0.0f;
            platform->SetDOF(kDoorDof + leg, swing);
          }
        }
      }
    } else {
      const float angle = (event == 3 ? 40.0f + Random() * 50.0f : 25.0f + Random() * 50.0f) * kDegreesToRadians;
      // The random margins put the thresholds at 25 to 29 and 15 to 19. Damage of 30 marks the leg
      // as shown broken, 20 only holds the door, and 10 sets neither.
      if (damage > 25.0f + Random() * 4.0f) {
        g.status |= GearData::kShownBroken;
      } else if (damage > 15.0f + Random() * 4.0f) {
        g.status |= GearData::kDoorHeld;
      }
      if (model && angle > platform->GetDOFValue(kStrutDof + leg)) platform->SetDOF(kDoorDof + leg, angle);
    }
  }
  // Only legs an event can hit are counted. With at least two legs here, the loop always runs, so
  // neither flag stays true without a leg having been looked at.
  const int first = std::min(legs, 3);
  bool allBroken = true, allDamaged = true;
  for (int i = 0; i < first; ++i) {
    allBroken = allBroken && (gear[static_cast<size_t>(i)].status & GearData::kBroken) != 0;
    allDamaged = allDamaged && (gear[static_cast<size_t>(i)].status & GearData::kDamaged) != 0;
  }
  // GearFailed stops GearStep and GearOverspeed, so a gear broken leg by leg neither moves nor
  // takes further overspeed damage.
  if (allBroken) flags |= GearFailed;
  if (allBroken || allDamaged) faults.SetFault(SimFaults::gear, SimFaults::kGearFailed, 2, 0);
  PlayAtAirframe(kFailureSounds[platform::Rand() % 3]);
  if (platform::Rand() % 2 == 0) ThrowDebris();
}

void AirframeClass::TotalGearFailure() {
  Owner().Faults()->SetFault(SimFaults::gear, SimFaults::kGearFailed, 2, 0);
  // At 0.1 the gear no longer counts as extended for GearOverspeed, and GearFailed below keeps
  // GearStep from moving it.
  gearPos = 0.1f;
  for (int i = 0; i < NumGear(); ++i) {
    gear[static_cast<size_t>(i)].status |= GearData::kDamaged | GearData::kBroken | GearData::kDoorHeld | GearData::kShownBroken;
    if (IsComplexModel() && platform != nullptr) platform->SetDOF(kStrutDof + i, 0.0f);
  }
  flags &= ~WheelBrakes;
  flags |= GearFailed;
  PlayAtAirframe(airframe::Aux(*this).sndWheelBrakes);
  PlayAtAirframe(kGearCrashSound);
  // Five to eight pieces.
  const int pieces = 5 + platform::Rand() % 4;
  for (int i = 0; i < pieces; ++i) ThrowDebris();
}

void AirframeClass::ThrowDebris() {
  SimSfxRequest debris;
  debris.kind = kDebrisEffect;
  debris.flags = kDebrisFlags;
  // z points down, so the debris starts 3 feet below the aircraft's position. It keeps the
  // aircraft's velocity, with a random horizontal part added.
  debris.x = static_cast<float>(x), debris.y = static_cast<float>(y), debris.z = static_cast<float>(z) + 3.0f;
  debris.dx = xdot + RandomSigned() * 30.0f;
  debris.dy = ydot + RandomSigned() * 30.0f;
  debris.dz = zdot;
  debris.scale = 3.0f;
  debris.timeToLive = 1.0f;
  debris.moving = true;
  simhook::AddSfx(debris);
}

// Above 1 knot a toggle always releases, whatever the latch holds, so the brake cannot be set
// while rolling.
void AirframeClass::ToggleParkingBrake() {
  if (vt > kParkingBrakeSpeed) {
    ReleaseParkingBrake();
  } else if (parkingBrakeLatch == 0) {
    parkingBrakeLatch = 1;
    flags |= WheelBrakes;
  } else {
    ReleaseParkingBrake();
  }
}

// Unlike the toggle, a repeated call when slow leaves the brake set.
void AirframeClass::SetParkingBrake() {
  if (vt > kParkingBrakeSpeed) {
    ReleaseParkingBrake();
    return;
  }
  parkingBrakeLatch = 1;
  flags |= WheelBrakes;
}

void AirframeClass::ReleaseParkingBrake() {
  parkingBrakeLatch = 0;
  flags &= ~WheelBrakes;
}

// Any opening counts as open: a brake at 0.4 is told to close. SpeedBrakeStep carries the command
// to the stop and clears it.
void AirframeClass::ToggleSpeedBrake() {
  if ((hydraulics & kHydraulicA) == 0) return;
  speedBrakeCmd = speedBrake > 0.0f ? -1.0f : 1.0f;
  speedBrakeOneShot = 1;
}

// Writes the switch change to a running recording, timed in seconds, and sets it on the model in
// either case. The switch number depends on which model the aircraft uses.
void AirframeClass::RecordHookSwitch(bool down) {
  const int number = IsComplexModel() ? kComplexHookSwitch : kHookSwitch;
  if (simhook::Recording() && platform != nullptr) {
    const float time = static_cast<float>(gSimElapsedMs.load()) * 0.001f + simhook::RecordingTimeOffset();
    simhook::RecordSwitch(time, platform->Type(), platform, number, down ? 1 : 0);
  }
  if (platform != nullptr) platform->SetSwitch(number, down ? 1u : 0u);
}

void AirframeClass::ToggleHook() {
  // The flag follows the last command, not hookPos, so a toggle in mid-travel reverses the hook.
  if (IsSet(TailHookDown)) {
    HookUp();
  } else {
    HookDown();
  }
}

void AirframeClass::HookDown() {
  hookCmd = 1.0f;
  flags |= AirframeClass::TailHookDown;
  RecordHookSwitch(true);
}

void AirframeClass::HookUp() {
  hookCmd = -1.0f;
  flags &= ~AirframeClass::TailHookDown;
  RecordHookSwitch(false);
}

void AirframeClass::TEFClose() { tefCmd = 0.0f; }

void AirframeClass::TEFInc() {
  const AuxAeroData& aux = airframe::Aux(*this);
  // One stage is the full angle divided by the stage count: 40 degrees in 4 stages steps by 10 and
  // stops at 40. The test for stages also prevents a division by zero.
  if (aux.tefNStages > 0) tefCmd = std::min(tefCmd + aux.tefMaxAngle / static_cast<float>(aux.tefNStages), aux.tefMaxAngle);
}

void AirframeClass::TEFDec() {
  const AuxAeroData& aux = airframe::Aux(*this);
  if (aux.tefNStages > 0) tefCmd = std::max(tefCmd - aux.tefMaxAngle / static_cast<float>(aux.tefNStages), 0.0f);
}

void AirframeClass::TEFTakeoff() { tefCmd = airframe::Aux(*this).tefTakeoff; }

void AirframeClass::LEFClose() { lefCmd = 0.0f; }

void AirframeClass::LEFMax() { lefCmd = airframe::Aux(*this).lefMaxAngle; }

void AirframeClass::LEFInc() {
  const AuxAeroData& aux = airframe::Aux(*this);
  if (aux.lefNStages > 0) lefCmd = std::min(lefCmd + aux.lefMaxAngle / static_cast<float>(aux.lefNStages), aux.lefMaxAngle);
}

void AirframeClass::LEFDec() {
  const AuxAeroData& aux = airframe::Aux(*this);
  if (aux.lefNStages > 0) lefCmd = std::max(lefCmd - aux.lefMaxAngle / static_cast<float>(aux.lefNStages), 0.0f);
}

void AirframeClass::LEFGround() { lefCmd = airframe::Aux(*this).lefGround; }

// Sets both flap commands from the calibrated airspeed. Types whose hasTef is not 1 keep their
// commands.
void AirframeClass::ScheduleFlaps(bool on) {
  const AuxAeroData& aux = airframe::Aux(*this);
  if (aux.hasTef != 1) return;
  const float most = aux.maxFlapVcas, range = aux.flapVcasRange, least = most - range;
  if (!on) {
    // Switched off, the flaps take the takeoff and ground settings up to the middle of the speed
    // range and retract above it. With a maximum of 370 and a range of 130 the change comes at
    // 305.
    if (vcas <= most - range / 2.0f) {
      tefCmd = aux.tefTakeoff;
      lefCmd = aux.lefGround;
    } else {
      tefCmd = lefCmd = 0.0f;
    }
    return;
  }
  if (vcas > most) {
    tefCmd = lefCmd = 0.0f;
  } else if (vcas < least) {
    tefCmd = aux.tefMaxAngle;
    lefCmd = aux.lefMaxAngle;
  } else {
    // Fewer stages the faster: all but one at the slow end, none at the fast end.
    const float f = range != 0.0f ? (vcas - least) / range : 0.0f;
    auto stages = [f](int n) {
      // With 4 stages, f 0 gives 3, f 0.25 gives 2 and f 0.75 gives 0. At f 1 the result is -1,
      // which the clamp raises to 0.
      const int s = static_cast<int>(static_cast<float>(n) - static_cast<float>(n) * f - 1.0f);
      return std::clamp(s, 0, n);
    };
    if (aux.tefNStages > 0) {
      tefCmd = static_cast<float>(stages(aux.tefNStages)) * aux.tefMaxAngle / static_cast<float>(aux.tefNStages);
    }
    if (aux.hasLef == 1 && aux.lefNStages > 0) {
      lefCmd = static_cast<float>(stages(aux.lefNStages)) * aux.lefMaxAngle / static_cast<float>(aux.lefNStages);
    }
  }
}

void AirframeClass::ToggleCanopy() {
  if (canopyOpen != 0) {
    canopyOpen = 0;
  } else if (!IsSet(InAir)) {
    canopyOpen = 1;
  }
}

void AirframeClass::ToggleWingFold() {
  if (wingsFolded != 0) {
    wingsFolded = 0;
  } else if (!IsSet(InAir)) {
    wingsFolded = 1;
  }
}

int AirframeClass::GetParkType() const { return airframe::Aux(*this).largePark != 0 ? 12 : 11; }

float AirframeClass::EngineSmokeScale() const {
  const int smokes = airframe::Aux(*this).engineSmokes;
  if (smokes < 0) return 2.0f;
  if (smokes <= 1) return 1.0f;
  if (smokes == 3) return 4.0f;
  return 2.0f;
}

int AirframeClass::EngineTrailType() const {
  const int smokes = airframe::Aux(*this).engineSmokes;
  switch (smokes) {
    case 1:
      return 1;
    case 2:
      return 5;
    case 3:
      return 17;
    default:
      // Settings 4 to 22 map to trails 1 to 19. Anything else not handled above, 0 included, gives
      // -1.
      return smokes >= 4 && smokes <= 22 ? smokes - 3 : -1;
  }
}

// Puts the type's own roll limit back in place of whatever maxRoll holds.
void AirframeClass::ResetMaxRoll() { maxRoll = TypeInput(AeroInput::maxRoll); }
