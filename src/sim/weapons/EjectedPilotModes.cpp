// The ejected pilot's frame: the eject modes, their entries and work, the chute and landing
// animations and the flight's radio calls.
#include <algorithm>
#include <cmath>

#include "app/log/LogFile.h"
#include "campaign/units/air/Flight.h"
#include "platform/Rand.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/base/SimDrawable.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/objects/GameManager.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimGeometry.h"
#include "sim/weapons/EjectedPilot.h"
#include "vortlib/entities/GameRandom.h"
#include "vortlib/entities/GridCell.h"
#include "vortlib/messages/base/MessageTargets.h"
#include "vortlib/messages/base/RadioCalls.h"
#include "vortlib/messages/base/RadioMessages.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vu/core/VuDatabase.h"

namespace {

// Drives an ejected pilot through its modes, one frame at a time. Exec waits for the crew member's
// start time, then AdvanceMode moves the pilot and picks the mode, EnterMode does the one-time
// work of a change, and RunMode does the mode's repeated work. Ground contact is tested last, so a
// landing changes the mode on the next frame. Copies owned by another machine follow the same
// modes but take their motion from their driver and make no seat or landing call.
constexpr const char* kSource = "simeject";
constexpr int kChuteLastFrame = EjectedPilotClass::kChuteFrames - 1;

// Gives null for an empty id, a missing database or an entity that is no flight; the IsFlight test
// is what makes the static_cast valid.
FlightClass* FindFlight(VU_ID id) {
  if (id == vuNullId || vuDatabase == nullptr) return nullptr;
  auto* entity = dynamic_cast<VortanEntity*>(vuDatabase->Find(id));
  return entity != nullptr && entity->IsFlight() ? static_cast<FlightClass*>(entity) : nullptr;
}

RadioChatterMsg* FlightCall(FlightClass* flight, int number) {
  return NewRadioCall(vuNullId, flight->Id(), flight->GetPlayerVoiceId(), number, LocalGameTarget());
}

// Rounds to the nearest frame and clamps, so progress below 0 or past the end still gives a valid
// switch bit.
int Frame(float f, float scale, int last) { return std::clamp(static_cast<int>(std::lround(f * scale)), 0, last); }

}  // namespace

bool EjectedPilotClass::Exec() {
  if (IsDead()) return true;
  SimMoverClass::Exec();
  if (SimDriver.motionOn.load() == 0) return IsLocal();
  // A copy of another machine's pilot goes where its driver puts it and only keeps its models: the
// owner alone calls on the radio and removes it.
  if (!IsLocal()) {
    // The mode work, sounds and ground test read these fields, so a copy refreshes them from the
    // entity first.
    x = static_cast<float>(XPos()), y = static_cast<float>(YPos()), z = static_cast<float>(ZPos());
    vx = XDelta(), vy = YDelta(), vz = ZDelta();
    yaw = Yaw(), pitch = Pitch(), roll = Roll();
  }
  // The signed difference survives a wrap of the clock: with a start at 5000 and the clock at 4000
  // it is -1000, and the pilot stays with the aircraft.
  if (static_cast<int32_t>(gSimElapsedMs.load() - startTime) < 0) {
    FollowParent();
    if (IsLocal()) PushState();
    return IsLocal();
  }
  AdvanceMode();
  RunMode();
  WrapAngles();
  if (IsLocal()) PushState();
  Record();
  CalcTransformMatrix(this);
  if (!onGround) onGround = GroundContact();
  return IsLocal();
}

// World z grows downwards, so contact means z has reached the ground value or passed it. From mode
// 4 on, half the model's radius counts too: with ground at -100 and radius 6, contact starts at z
// = -103.
bool EjectedPilotClass::GroundContact() const {
  const float ground = simhook::GroundLevel(x, y);
  if (ejectMode <= 3) return ground <= z;
  const float radius = model_ != nullptr ? model_->Radius() : 0.0f;
  return ground <= z + 0.5f * radius;
}

void EjectedPilotClass::AdvanceMode() {
  // The first frame takes no time, so run time starts at exactly 0 when mode 0 is entered.
  frameTime = ejectMode == -1 ? 0.0f : gMajorFrameSec;
  if (IsLocal()) {
    x += vx * frameTime, y += vy * frameTime, z += vz * frameTime;
    // Roll and pitch decay towards level: a roll of 0.2 over a 0.05 s frame gets the rate -0.3 and
    // becomes 0.185.
    rollRate = -1.5f * roll;
    pitchRate = -1.5f * pitch;
    roll += rollRate * frameTime, pitch += pitchRate * frameTime, yaw += yawRate * frameTime;
  }
  runTime += frameTime;
  // Landing is tested before a hit, so a pilot hit in the frame it touches down goes to a landed
  // mode. The test for modes below 6 makes that entry happen once.
  if (onGround) {
    if (ejectMode < 6) EnterMode(ejectMode == 4 ? 6 : 7);
    return;
  }
  if (hit && ejectMode != 5) {
    EnterMode(5);
    return;
  }
  // Several modes can pass in one frame. With an AI parent, modes 0 and 1 are both entered at run
  // time 0, and modes 2 and 3 at 1.5 s. A player's offset of 0.5 s moves these changes to 0.5 s
  // and 2 s, after mode 0 at 0 s.
  while (ejectMode < 4 && ModeEnd(ejectMode) <= runTime) {
    const int next = ejectMode + 1;
    if (next < 0 || next > 4) LogError("Bad Eject Mode", 1168, kSource, __DATE__);
    EnterMode(next);
  }
}

void EjectedPilotClass::RunMode() {
  const bool local = IsLocal();
  switch (ejectMode) {
    case 0: FollowParent(); break;
    case 1: if (local) SeatStep(); break;
    case 2: if (local) FreeStep(); break;
    case 3:
      if (local) FreeStep();
      ChuteAnimation();
      break;
    case 4: if (local) CanopyStep(); break;
    case 5: if (local) FreeStep(); break;
    case 6:
      // RemovalCheck may drop the model, which is why LandingAnimation tests it for null
      // afterwards.
      if (local) RemovalCheck();
      LandingAnimation(12.5f, 13);
      break;
    case 7:
      if (local) RemovalCheck();
      LandingAnimation(11.5f, 12);
      break;
    default: LogError("Bad Eject Mode", 678, kSource, __DATE__); break;
  }
}

void EjectedPilotClass::EnterMode(int mode) {
  ejectMode = mode;
  animTime = 0.0f;
  switch (mode) {
    case 0: {
      AircraftClass* aircraft = GetParentAircraft();
      // Without the parent aircraft the mode still stands, but no seat model is made and no player
      // switch is announced.
      if (aircraft == nullptr) return;
      aircraft->SetSwitch(5, 0);
      FollowParent();
      SetModel(0);
      if (playerPilot && OwnerId() == vuLocalSession) GameManager.AnnouncePlayerSwitched(this, aircraft);
      return;
    }
    case 1: {
      FollowParent();
      // The angle is measured up from the body x axis, and body z points down, hence the minus
      // sign. Without the random part, 1.5708 rad gives about (0, 0, -1), straight up out of the
      // cockpit.
      const float a = modeData->ejectionAngle + RandomSigned() * 0.5235987f;
      const float body[3] = {std::cos(a), 0.0f, -std::sin(a)};
      float world[3];
      BodyToWorld(body, world);
      // The ejection speed is added to the velocity the pilot already has, so the aircraft's
      // motion carries on.
      vx += world[0] * modeData->ejectionSpeed;
      vy += world[1] * modeData->ejectionSpeed;
      vz += world[2] * modeData->ejectionSpeed;
      rollRate = pitchRate = yawRate = 0.0f;
      if (auto* view = CurrentEjectedPilotGraphicsHooks().startEjectionView; playerPilot && view != nullptr) view(this);
      return;
    }
    case 2:
      SeatCall();
      Upright();
      rollRate = pitchRate = 0.0f;
      yawRate = 0.5235988f;
      return;
    case 3:
      SetModel(1);
      roll = pitch = 0.0f;
      // Faces the chute along the horizontal velocity; equal vx and vy give 45 degrees. With no
      // horizontal motion the yaw is set to 0.
      yaw = vx == 0.0f && vy == 0.0f ? 0.0f : std::atan2(vy, vx);
      rollRate = pitchRate = yawRate = 0.0f;
      simhook::PlaySfxAt(kChuteSound, x, y, z);
      return;
    case 4:
      Upright();
      pitch = modeData->canopyPitch;
      rollRate = 0.0f;
      pitchRate = modeData->canopyPitchRate;
      yawRate = modeData->canopyYawRate;
      return;
    case 5:
      SetModel(2);
      Upright();
      rollRate = pitchRate = yawRate = 0.0f;
      // EntryStart returns this time for the model of mode 5, so the view's focus shift starts at
      // the hit.
      deathTime = runTime;
      return;
    case 6:
    case 7:
      if (mode == 6) LandingCall();
      SetModel(mode == 6 ? 3 : 4);
      Upright();
      rollRate = pitchRate = yawRate = 0.0f;
      vx = vy = vz = 0.0f;
      // Rests the pilot 3 ft above the ground, since up is negative.
      z = simhook::GroundLevel(x, y) - 3.0f;
      // RemovalCheck counts its ten seconds from here.
      landTime = runTime;
      return;
    default: return;
  }
}

// The canopy unfolds through its 32 frames over mode 3.
void EjectedPilotClass::ChuteAnimation() {
  // Both ends carry the same time offset, so the span is 6 s for any parent. With an AI parent,
  // 4.5 s is halfway: 0.5 x 30.5 = 15.25 gives frame 15. At the end 30.5 rounds up to 31, the last
  // frame.
  const float start = ModeEnd(2);
  const float span = ModeEnd(3) - start;
  if (span <= 0.0f) return;
  const int frame = Frame((runTime - start) / span, 30.5f, kChuteLastFrame);
  // The last frame's picture is worked out again from its time, so the recording gets a switch
  // entry only when the picture changes.
  const int previous = Frame((runTime - frameTime - start) / span, 30.5f, kChuteLastFrame);
  if (simhook::Recording() && frame != previous) {
    const float time = static_cast<float>(gSimElapsedMs.load()) * 0.001f + simhook::RecordingTimeOffset();
    simhook::RecordSwitch(time, Type(), this, 0, static_cast<int>(1u << frame));
  }
  if (model_ != nullptr) model_->SetSwitchMask(0, 1u << frame);
}

void EjectedPilotClass::LandingAnimation(float rate, int lastFrame) {
  animTime += frameTime;
  // The collapse takes 2 s: at that point a rate of 12.5 rounds up to frame 13, and 11.5 to frame
  // 12. The clamp then holds the last frame.
  const int frame = Frame(animTime / 2.0f, rate, lastFrame);
  if (model_ != nullptr) model_->SetSwitchMask(0, 1u << frame);
}

// The seat call, either way by an even draw: where the pilot is, or the first wingman still
// flying with his call number.
void EjectedPilotClass::SeatCall() {
  // Only the owner looks up the flight, so one machine makes the call and the copies stay silent.
  FlightClass* unit = IsLocal() ? FindFlight(flight) : nullptr;
  if (unit == nullptr) return;
  if ((platform::Rand() & 1) == 0) {
    RadioChatterMsg* call = FlightCall(unit, kSeatCall);
    call->words[0] = static_cast<int16_t>(FeetToGrid(y));
    call->words[1] = static_cast<int16_t>(FeetToGrid(x));
    VortanSendMessage(call, false);
    return;
  }
  RadioChatterMsg* call = FlightCall(unit, kSeatCallWingman);
  const int count = unit->CountComponents();
  for (int i = 0; i < count; ++i) {
    auto* member = dynamic_cast<SimVehicleClass*>(unit->GetComponentByIndex(i));
    // Passes over members that are gone, dead, flown by a player or without a pilot. The index i
    // of the first one left also picks the call number word.
    if (member == nullptr || member->IsDead() || member->IsEntityFlagSet(LocalFlag::flownByPlayer) || !member->HasPilot()) continue;
    call->words[0] = static_cast<int16_t>(unit->GetCallsignId());
    call->words[1] = static_cast<int16_t>(GetCallNumberWord(unit->GetCallsignNumber(), i));
    break;
  }
  VortanSendMessage(call, false);
}

void EjectedPilotClass::LandingCall() {
  FlightClass* unit = IsLocal() ? FindFlight(flight) : nullptr;
  if (unit == nullptr) return;
  RadioChatterMsg* call = FlightCall(unit, kLandingCall);
  call->words[0] = static_cast<int16_t>(unit->GetCallsignId());
  call->words[1] = static_cast<int16_t>(unit->GetPlayerCallNumber());
  // As in the seat call, the grid position goes out with y before x.
  call->words[2] = static_cast<int16_t>(FeetToGrid(y));
  call->words[3] = static_cast<int16_t>(FeetToGrid(x));
  VortanSendMessage(call, false);
}

// ApplyDamage calls this before it sets the hit flag and returns early once that is set, so a
// pilot makes this call at most once.
void EjectedPilotClass::HitCall() {
  FlightClass* unit = FindFlight(flight);
  if (unit == nullptr) return;
  RadioChatterMsg* call = FlightCall(unit, kHitCall);
  call->words[0] = 32767;
  VortanSendMessage(call, false);
}
