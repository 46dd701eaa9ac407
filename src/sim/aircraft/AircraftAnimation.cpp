// AircraftClass: the 3D model's animation. Once a frame the model's DOFs (radians) and switches
// follow the airframe: surfaces, flaps, speed brake, spoilers, canopy, wing fold, hook, swing wing,
// propeller, afterburner and nozzle, vapour, refuelling door and drag chute; the gear, wheels and
// lights are AircraftGear.cpp's. Two numbering layouts exist: the complex model's and the simple
// one's (AnimationLayout below holds the numbers they share the meaning of).
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Rand.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/AeroData.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/objects/SimDriver.h"
#include "app/ConfigVars.h"
#include "sound/Sfx.h"

namespace {

constexpr float kDegreesToRadians = 0.01745329f;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kRotorRate = 31.415922f;  // radians per second
constexpr int32_t kSpeedBrakeFlag = 0x4;
constexpr int32_t kCanopyOpenStatus = 0x40000;
constexpr int32_t kGearDownStatus = 0x1000;
constexpr int kRefuelDoorBit = 0x4;
constexpr int kNozzleSwitch = 10, kNozzleStages = 10, kExhaustSizes = 6;
constexpr float kSwingWingRate = 5.0f;
constexpr float kSwingWingBack = 0.8727f, kSwingWingMid = 0.4363f;

float WrapTurn(float angle) {
  angle = std::fmod(angle, kTwoPi);
  return angle < 0.0f ? angle + kTwoPi : angle;
}

}  // namespace

// The DOF and switch numbers of one layout; -1: the layout has no such part.
struct AnimationLayout {
  int elevators[2];
  int ailerons[2];
  bool aileronsMove;  // moved at tefRate (complex) or set (simple)
  int flaps[2];       // first and second flap
  int rudder[2];
  float rudderSign;
  int leadingEdges[2];
  int speedBrake, speedBrakeCount;
  int vapourSwitch;
  bool recordVapour;
  int chuteSwitch;
  int canopy, propeller;
  int spoilers[2];
  int wingFold;
  bool foldMoves;
  int hook;
  bool hookMoves;
  int swingWing, swingCopies, swingCopyCount;
};

namespace {

constexpr AnimationLayout kComplexLayout{{0, 1}, {2, 3}, true, {28, 29}, {4, -1}, -1.0f, {9, 10}, 15, 4, 6, true, 24,
                                         30, 40, {42, 43}, 44, true, 45, true, 49, 50, 7};
constexpr AnimationLayout kSimpleLayout{{0, 1}, {6, 7}, false, {20, 19}, {8, 9}, 1.0f, {22, 21}, 10, 1, 3, false, 6,
                                        23, 24, {25, 26}, 27, false, 28, false, 11, 12, 7};

}  // namespace

void AircraftClass::AnimateModel() {
  if (!theAirframe) return;
  const AirframeClass& af = *theAirframe;
  if (af.modelKind == AirframeClass::kHeliModel) {
    AnimateHelicopter();
    return;
  }
  const float k = 100.0f / std::max(af.vcas, 100.0f);
  if ((acFlags & kComplexModel) != 0) {
    AnimateComplexModel(k);
  } else {
    AnimateSimpleModel(k);
  }
  StallBuffet();
}

void AircraftClass::AnimateHelicopter() {
  if (GetSwitch(0) != 1) {
    SetSwitch(0, 1);
    SetDOF(2, 0.0f);
    SetDOF(4, 0.0f);
  }
  const float rotor = WrapTurn(GetDOFValue(2) + kRotorRate * gMajorFrameSec);
  SetDOF(2, rotor);
  SetDOF(4, rotor);
}

void AircraftClass::AnimateComplexModel(float k) {
  AirframeClass& af = *theAirframe;
  // The speed brake travels to the other machines as a flag; a remote copy opens it from that.
  if (IsLocal()) {
    if (af.speedBrake < 0.4f) UnSetFlag(kSpeedBrakeFlag);
    if (af.speedBrake > 0.6f) SetFlag(kSpeedBrakeFlag);
    if (af.canopyOpen != 0) {
      SetStatusBit(kCanopyOpenStatus);
    } else {
      ClearStatusBit(kCanopyOpenStatus);
    }
  } else {
    af.speedBrake = IsSetFlag(kSpeedBrakeFlag) ? 1.0f : 0.0f;
  }
  AnimateCommonParts(kComplexLayout, k);
  AnimateGear();
  AnimateEngine();
  const uint32_t door = (af.fuelSwitches & kRefuelDoorBit) != 0 ? 1 : 0;
  if (GetSwitch(13) != door) {
    SetSwitch(13, door);
    RecordSwitch(13, static_cast<int>(door));
  }
}

void AircraftClass::AnimateSimpleModel(float k) {
  AirframeClass& af = *theAirframe;
  AnimateCommonParts(kSimpleLayout, k);
  const uint32_t gear = af.gearPos > 0.5f ? 1 : 0;
  if (GetSwitch(2) != gear) {
    SetSwitch(2, gear);
    RecordSwitch(2, static_cast<int>(gear));
  }
  if (gear != 0) {
    SetStatusBit(kGearDownStatus);
  } else {
    ClearStatusBit(kGearDownStatus);
  }
  SetSwitch(0, af.rpm > 1.0f ? 1 : 0);
}

void AircraftClass::AnimateCommonParts(const AnimationLayout& layout, float k) {
  AirframeClass& af = *theAirframe;
  const AuxAeroData* aux = af.auxaeroData;
  if (aux == nullptr) return;
  float elevator[2];
  ElevatorAngles(k, &elevator[0], &elevator[1]);
  SetDOF(layout.elevators[0], -elevator[0]);
  SetDOF(layout.elevators[1], -elevator[1]);

  float aileron[2], flap[2];
  AileronAndFlapAngles(k, &aileron[0], &aileron[1], &flap[0], &flap[1]);
  const bool flaperons = aux->hasFlapperons != 0;
  for (int side = 0; side < 2; ++side) {
    const float value = flaperons ? aileron[side] + flap[side] : aileron[side];
    if (layout.aileronsMove) {
      MoveDOF(layout.ailerons[side], value, aux->tefRate, -1, -1, -1);
    } else {
      SetDOF(layout.ailerons[side], value);
    }
  }
  if (!flaperons) {
    const bool sounds = aux->hasTef == 1;
    MoveDOF(layout.flaps[0], flap[0], aux->tefRate, sounds ? aux->sndFlapStart : -1, sounds ? aux->sndFlapLoop : -1,
            sounds ? aux->sndFlapEnd : -1);
    MoveDOF(layout.flaps[1], flap[1], aux->tefRate, -1, -1, -1);
  }

  const float rudder = layout.rudderSign * RudderAngle(k);
  for (int dof : layout.rudder) {
    if (dof >= 0) SetDOF(dof, rudder);
  }

  if (aux->hasLef != 0) {
    UpdateLeadingEdge();
    MoveDOF(layout.leadingEdges[0], leadingEdge[0], aux->lefRate, -1, -1, -1);
    MoveDOF(layout.leadingEdges[1], leadingEdge[1], aux->lefRate, -1, -1, -1);
  }

  const float brake = aux->airbrakeMaxAngle * kDegreesToRadians * af.speedBrake;
  for (int i = 0; i < layout.speedBrakeCount; ++i) SetDOF(layout.speedBrake + i, brake);

  const auto vapour = static_cast<uint32_t>(std::clamp(static_cast<int>(std::lround((af.nzcgb - 4.0f) * 1.5f)), 0, 7));
  if (GetSwitch(layout.vapourSwitch) != vapour) {
    SetSwitch(layout.vapourSwitch, vapour);
    if (layout.recordVapour) RecordSwitch(layout.vapourSwitch, static_cast<int>(vapour));
  }

  if (aux->dragChuteCd > 0.0f) AnimateDragChute(layout.chuteSwitch);

  MoveDOF(layout.canopy, af.canopyOpen != 0 ? aux->canopyMaxAngle * kDegreesToRadians : 0.0f, aux->canopyRate, -1, -1,
          -1);

  const float propeller = static_cast<float>(aux->PropRPM) * af.rpm * g_fPropMulti * kDegreesToRadians;
  SetDOF(layout.propeller, WrapTurn(GetDOFValue(layout.propeller) + propeller));

  const float spoiler = aux->maxSpoilerAngle * af.rstick * k * kDegreesToRadians;
  SetDOF(layout.spoilers[0], std::min(spoiler, 0.0f));
  SetDOF(layout.spoilers[1], std::max(spoiler, 0.0f));

  const float fold = af.wingsFolded != 0 ? aux->WingFoldAngle * kDegreesToRadians : 0.0f;
  if (layout.foldMoves) {
    MoveDOF(layout.wingFold, fold, aux->WingFoldRate, -1, -1, -1);
  } else {
    SetDOF(layout.wingFold, fold);
  }
  const float hook = af.hookPos > 0.0f ? aux->HookAngle * kDegreesToRadians : 0.0f;
  if (layout.hookMoves) {
    MoveDOF(layout.hook, hook, aux->HookSpeed, -1, -1, -1);
  } else {
    SetDOF(layout.hook, hook);
  }

  if ((acFlags & kSwingWing) != 0) AnimateSwingWing(layout.swingWing, layout.swingCopies, layout.swingCopyCount);
}

// The wing sweeps back with speed and forward again with a margin, so that it does not hunt
// around one Mach number.
void AircraftClass::AnimateSwingWing(int dof, int firstCopy, int copies) {
  const float mach = theAirframe->mach;
  const float now = GetDOFValue(dof);
  float target = 0.0f;
  if (mach > 0.8f || (mach > 0.7f && now > 30.0f * kDegreesToRadians)) {
    target = kSwingWingBack;
  } else if (mach > 0.6f || (mach > 0.5f && now < 5.0f * kDegreesToRadians)) {
    target = kSwingWingMid;
  }
  MoveDOF(dof, target, kSwingWingRate, -1, -1, -1);
  const float value = GetDOFValue(dof);
  for (int i = 0; i < copies; ++i) SetDOF(firstCopy + i, value);
}

// The nozzle's stage and the afterburner's plume: a local aircraft derives them from its rpm and
// tells the others through the afterburner state; a remote one reads them back from that state.
void AircraftClass::AnimateEngine() {
  AirframeClass& af = *theAirframe;
  float rpm = af.rpm;
  int stage = 0;
  if (IsLocal()) {
    stage = rpm <= 1.0f ? std::max(static_cast<int>(std::lround((rpm - 0.7f) * 13.3333f)), 0)
                        : static_cast<int>(std::lround((rpm - 1.0f) * 233.0f)) + 4;
    SetAfterburnerState(rpm > 1.0f ? 11 : 0);
  } else {
    const int state = GetAfterburnerState();
    stage = state;
    rpm = state < 4 ? static_cast<float>(state) / 13.3333f + 0.7f : static_cast<float>(state - 4) / 233.0f + 1.0f;
  }
  const uint32_t burner = rpm > 1.0f ? 1 : 0;
  if (GetSwitch(0) != burner) {
    SetSwitch(0, burner);
    RecordSwitch(0, static_cast<int>(burner));
  }
  if (rpm >= 1.0f) {
    const float size = std::max(18.0f - (rpm - 1.0f) * 600.0f, 0.0f);
    for (int i = 0; i < kExhaustSizes; ++i) SetVertexDOF(i, size);
  }
  // The model has ten nozzle stages: a higher stage shows the last (a shift past the mask's 32
  // bits would mean nothing).
  stage = std::clamp(stage, 0, kNozzleStages);
  SetSwitch(kNozzleSwitch, 1u << stage);
}

// The chute collapses once the aircraft has all but stopped, and tears off when deployed too
// fast (the faster, the likelier each frame).
void AircraftClass::AnimateDragChute(int switchNumber) {
  AirframeClass& af = *theAirframe;
  const AuxAeroData* aux = af.auxaeroData;
  if (aux == nullptr) return;
  if (af.dragChute == 1) {
    if (af.vcas < 20.0f) {
      af.dragChute = 2;
    } else if (af.vcas > aux->dragChuteMaxSpeed) {
      const float chance = (af.vcas - aux->dragChuteMaxSpeed) / 100.0f;
      if (static_cast<float>(platform::Rand()) / static_cast<float>(platform::kRandMax) < chance) af.dragChute = 8;
    }
  }
  if (af.dragChute == 1 && chuteState_ != 1) {
    simhook::PlaySfxAt(aux->sndDragChute, static_cast<float>(XPos()), static_cast<float>(YPos()),
                       static_cast<float>(ZPos()));
  }
  chuteState_ = af.dragChute;
  SetSwitch(switchNumber, static_cast<uint32_t>(af.dragChute));
}

// A DOF moves towards its target by at most rate x frame; while it moves its sounds play: the
// start sound when neither it nor the loop plays, else the loop, and the end sound on arrival.
void AircraftClass::MoveDOF(int dof, float target, float rate, int startSound, int loopSound, int endSound) {
  if (dof < 0 || dof >= DOFCount()) return;
  const float now = GetDOFValue(dof);
  if (now == target) return;
  const float step = std::fabs(rate) * kDegreesToRadians * gMajorFrameSec;
  const float next = std::fabs(target - now) <= step ? target : now + std::copysign(step, target - now);
  SetDOF(dof, next);
  if (startSound < 0 && loopSound < 0 && endSound < 0) return;
  const auto x = static_cast<float>(XPos()), y = static_cast<float>(YPos()), z = static_cast<float>(ZPos());
  if (next == target) {
    if (endSound >= 0) simhook::PlaySfxAt(endSound, x, y, z);
  } else if ((startSound < 0 || IsSfxPlaying(startSound) == 0) && (loopSound < 0 || IsSfxPlaying(loopSound) == 0)) {
    if (startSound >= 0) simhook::PlaySfxAt(startSound, x, y, z);
  } else if (loopSound >= 0) {
    simhook::PlaySfxAt(loopSound, x, y, z);
  }
}
