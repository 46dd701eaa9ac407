// HudClass: one frame of the HUD in its fifteen steps, the flight data it reads, the
// ground-collision cue and the engine text.
#include <cmath>
#include <cstdio>

#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "graphics/render/Display2D.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/avionics/AvionicsHooks.h"
#include "sim/avionics/FireControlComputer.h"
#include "sim/avionics/Hud.h"
#include "sim/avionics/HudMath.h"
#include "sim/avionics/Icp.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/base/SimFaults.h"
#include "sim/input/SimInputs.h"

namespace {

using hudmath::kDegToRad;
// Each constant picks one bit of the millisecond clock, so a phase flips every time that bit does:
// 0x80 gives 128 ms on and 128 ms off, 0x100 gives 256 ms each way and 0x200 gives 512 ms each
// way.
constexpr uint32_t kFastBlinkBit = 0x80, kSlowBlinkBit = 0x200, kDogfightBlinkBit = 0x100;
constexpr uint32_t kFlcsBlankingFault = 0x10;
// The two bits have opposite senses: the INS is unusable when kInsOff is set, but also when
// kInsAttitude is clear.
constexpr uint32_t kInsOff = 0x1, kInsAttitude = 0x400;
constexpr float kGroundCueDepression = -0.10471974f;  // 6 degrees
constexpr float kSteepPitch = 0.1745329f;              // 10 degrees

}  // namespace

// Takes the aircraft's own values first, then lets the airframe overwrite kias and vt and add what
// it alone supplies. Without an airframe, angles such as alpha and gamma, the gear position and
// the rpm keep the values a new HudFlightData starts with.
HudFlightData ReadHudFlightData(const AircraftClass& aircraft) {
  HudFlightData data;
  data.pitch = aircraft.Pitch();
  data.roll = aircraft.Roll();
  data.heading = aircraft.Yaw();
  data.x = static_cast<float>(aircraft.XPos());
  data.y = static_cast<float>(aircraft.YPos());
  data.z = static_cast<float>(aircraft.ZPos());
  data.xDot = aircraft.XDelta();
  data.yDot = aircraft.YDelta();
  data.zDot = aircraft.ZDelta();
  data.onGround = aircraft.OnGround();
  data.fuel = aircraft.GetFuel();
  data.kias = aircraft.GetKias();
  data.vt = aircraft.GetVt();
  if (const AirframeClass* af = aircraft.theAirframe.get()) {
    data.alphaDegrees = af->alpha;
    data.betaDegrees = af->beta;
    data.gamma = af->gmma;
    data.mach = af->mach;
    data.kias = af->vcas;
    data.vt = af->vt;
    data.loadFactor = af->nzcgb;
    data.gearPos = af->gearPos;
    data.rpm = af->rpm;
    // The drift is the ground track's heading less the air-mass flight path's.
    const float groundSpeed = std::sqrt(data.xDot * data.xDot + data.yDot * data.yDot);
    // Near standstill the velocity has no useful direction, so the drift is left at its initial
    // value on the ground and at 1 unit of ground speed or less. The wrap matters near south: a
    // track of 179 degrees less a sigma of -179 gives 358, which stands for a drift of -2.
    if (!data.onGround && groundSpeed > 1.0f) data.windDrift = hudmath::WrapPi(std::atan2(data.yDot, data.xDot) - af->sigma);
  }
  return data;
}

// Samples the clock once, so the drawing steps that use frame_ see the same blink phases, modes
// and flight data through the whole frame. It dereferences ownship, which Display has tested
// before calling.
void HudClass::ReadFrame() {
  const uint32_t t = gSimElapsedMs.load();
  frame_.fastBlink = (t & kFastBlinkBit) != 0;
  frame_.slowBlink = (t & kSlowBlinkBit) != 0;
  frame_.dogfightBlink = (t & kDogfightBlinkBit) != 0;
  frame_.realistic = IsRealisticAvionics();
  frame_.level = gPlayerOptions.AvionicsLevel;
  frame_.flight = ReadHudFlightData(*ownship);
  frame_.ins = ownship->insFlags;
  if (fcc != nullptr) {
    frame_.masterMode = fcc->GetMasterMode();
    frame_.subMode = fcc->GetSubMode();
    frame_.group = fcc->GetMasterModeGroup();
  } else {
    // Without a fire control computer the frame counts as navigation, so DrawModeSymbology ends up
    // in DrawNavMode.
    frame_.masterMode = FireControlComputer::Nav;
    frame_.subMode = FireControlComputer::ETE;
    frame_.group = FireControlComputer::NavGroup;
  }
}

// False whenever realistic avionics or g_bINS is off, so the INS state then hides nothing in the
// methods that ask here.
bool HudClass::InsAttitudeInvalid() const {
  return frame_.realistic && g_bINS && (frame_.ins & kInsAttitude) == 0;
}

// Stricter than InsAttitudeInvalid: an INS that is switched off counts as bad even while its
// attitude bit is still set.
bool HudClass::InsOffOrAttitudeInvalid() const {
  return frame_.realistic && g_bINS && ((frame_.ins & kInsOff) != 0 || (frame_.ins & kInsAttitude) == 0);
}

bool HudClass::StandbyManual() const {
  return reticleSwitch == kReticleStandby && frame_.subMode == FireControlComputer::MAN;
}

// The order of the tests matters: faults come before power, so the standby reticle is drawn on a
// faulted HUD without the power test being reached. The early returns also skip the axis read at
// the end, so the manual reticle's setting is not updated from the axis while the HUD is dark.
void HudClass::Display(Display2D* renderer) {
  if (renderer == nullptr || ownship == nullptr) return;
  // 1. A failed HUD, display multiplexer or flight-control blanking draws nothing but the standby
  // manual reticle.
  const SimFaults* faults = ownship->mFaults.get();
  // For the flight controls just the blanking bit counts, while any non-zero dmux or hud fault
  // darkens the HUD.
  if (faults != nullptr && ((faults->GetFault(SimFaults::flcs) & kFlcsBlankingFault) != 0 ||
                            faults->GetFault(SimFaults::dmux) != 0 || faults->GetFault(SimFaults::hud) != 0)) {
    // ReadFrame has not run yet, so frame_ still holds an earlier frame and StandbyManual would
    // judge by an old sub mode. The computer is asked directly instead.
    const int subMode = fcc != nullptr ? fcc->GetSubMode() : FireControlComputer::ETE;
    if (subMode == FireControlComputer::MAN && reticleSwitch == kReticleStandby) {
      // The normal assignment comes after this return path, so the renderer must be set here
      // before anything is drawn.
      display = renderer;
      DrawManualReticle();
    }
    return;
  }
  // 2. Power.
  if (!ownship->HasPower(kHudPowerBit)) return;
  // 3.-5. The renderer, the blink phases, the flight path marker's offset.
  display = renderer;
  // Must come before the marker offsets and every later step that reads frame_.
  ReadFrame();
  const HudFlightData& f = frame_.flight;
  // Positive fpmY means below the boresight, since users of it draw at BoresightY() - fpmY. With
  // wings level and 5 degrees of alpha the marker sits 5 degrees down; the sine brings in the
  // drift as the aircraft banks, wholly at 90 degrees of roll.
  fpmY = RadToHudUnits(f.alphaDegrees * kDegToRad - f.windDrift * std::sin(f.roll));
  // The condition covers both tests: on the ground, or with the drift cutout at 1, the marker is
  // held on the boresight's vertical line. Otherwise sideslip and the level part of the drift move
  // it sideways.
  fpmX = f.onGround || driftCOSwitch == 1 ? 0.0f
                                          : RadToHudUnits(f.windDrift * std::cos(f.roll) + f.betaDegrees * kDegToRad);
  const bool dogfight = frame_.masterMode == FireControlComputer::Dogfight;
  // 6. Boresight, scales and heading.
  if (!(frame_.realistic && StandbyManual())) {
    // Left out just when realistic avionics show the standby reticle in the MAN sub mode, which
    // keeps the glass clear for it.
    DrawBoresight();
    DrawAirspeedScale();
    DrawAltitudeScale();
    if (!dogfight) DrawHeadingScale();
  }
  // 7. The ladder.
  if (fpmSwitch == kFpmLevel0) {
    // This switch position applies in Dogfight too: a pitch of 12 degrees, up or down, brings the
    // full ladder, one of 8 degrees just the horizon line. In the other positions a gear more than
    // half down is enough to show the ladder outside Dogfight.
    if (std::fabs(f.pitch) > kSteepPitch) {
      DrawPitchLadder();
    } else {
      DrawHorizonLine();
    }
  } else if (!dogfight && (fpmSwitch == kFpmAttFpm || f.gearPos > 0.5f)) {
    DrawPitchLadder();
  }
  // 8. The sensor-of-interest mark.
  if (IsSOI()) {
    if (frame_.realistic) {
      const char mark[2] = {4, 0};
      display->TextTopLeft(-0.8f, 0.65f, mark);
    } else {
      display->TextTopLeft(-0.8f, 0.65f, "SOI");
    }
  }
  // 9. Texts and warnings.
  DrawTexts();
  // 10. The marker (blinking after a release).
  if (fpmSwitch != kFpmOff && !dogfight && (fcc == nullptr || !fcc->postDrop || frame_.slowBlink)) {
    // After a release the marker shows during the slow blink's on phase, 512 ms out of 1024.
    // Without a fire control computer it is steady.
    DrawFlightPathMarker();
  }
  // 11.-13.
  DrawModeSymbology();
  DrawGroundCollisionCue();
  DrawRpm();
  // 14. The renderer back to its plain frame.
  display->ResetTransform();
  // 15. The manual-bombing reticle's axis.
  if (UserInputs.IsJoystickAxis(InputAxis::hudAxisB)) SetManualReticle(UserInputs.GetAxisValue(InputAxis::hudAxisB) * 10.0f);
}

// Chooses one group of symbols by master mode; a mode without a case adds nothing. Guns split by
// sub mode, as strafing uses the air-to-ground symbols instead of the gun sights.
void HudClass::DrawModeSymbology() {
  switch (frame_.masterMode) {
    case FireControlComputer::Gun:
      if (frame_.subMode == FireControlComputer::STRAF) {
        DrawAirGround();
      } else {
        DrawTargetBoxLegacy();
        DrawGuns();
      }
      break;
    case FireControlComputer::Missile: DrawMissileMode(); break;
    case FireControlComputer::ILS: {
      DrawIlsBars();
      const ICPClass* icp = avionicshook::UpFrontControls();
      // This call does not depend on the heading scale, which returns early when the scales are
      // switched off.
      if (icp != nullptr && icp->commandSteering) DrawIlsSteeringCue();
      break;
    }
    case FireControlComputer::Nav: DrawNavMode(); break;
    case FireControlComputer::AirGroundBomb: DrawAirGround(); break;
    case FireControlComputer::AirGroundMissile: DrawAgmMode(); break;
    case FireControlComputer::AirGroundHARM: DrawHarmMode(); break;
    case FireControlComputer::AirGroundLaser: DrawLaserGuidedBomb(); break;
    case FireControlComputer::Dogfight: DrawDogfight(); break;
    case FireControlComputer::MissileOverride: DrawMissileOverride(); break;
    case FireControlComputer::AirGroundCamera: DrawReconCamera(); break;
    default: break;
  }
}

// Draws a cross centred 6 degrees below the boresight, flashing with the slow blink for as long as
// the pull-up warning stands.
void HudClass::DrawGroundCollisionCue() {
  const SimFaults* faults = ownship->mFaults.get();
  if (!frame_.slowBlink || faults == nullptr || !faults->GetWarning(SimFaults::kPullUp)) return;
  const float dy = BoresightY() + RadToHudUnits(kGroundCueDepression);
  display->AdjustOriginInViewport(0.0f, dy);
  display->Line(0.4f, 0.4f, -0.4f, -0.4f);
  display->Line(0.4f, -0.4f, -0.4f, 0.4f);
  // Undoes the shift by its exact opposite; a return added between the two calls would leave the
  // later symbols displaced.
  display->AdjustOriginInViewport(0.0f, -dy);
}

void HudClass::DrawRpm() {
  // The option hides the text just at non-zero avionics levels; level 0 keeps it.
  if (g_bNoRPMOnHUD && frame_.level != 0) return;
  // Adding 0.99 before truncating rounds a part percent up: 0.873 becomes 88.29 and shows as 88.
  const int rpm = hudmath::Truncate(frame_.flight.rpm * 100.0f + 0.99f, 999);
  char text[16];
  std::snprintf(text, sizeof text, "RPM %3d", rpm);
  display->TextTopLeft(-0.85f, -0.75f, text);
}
