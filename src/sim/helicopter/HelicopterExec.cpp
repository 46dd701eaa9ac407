// The helicopter's frame: ground hold, death, the rotor, formation keeping, the brain's outputs,
// the model, ground contact and landing, and the entity and campaign unit from the model.
#include <cmath>

#include "app/ConfigVars.h"
#include "platform/Rand.h"
#include "sim/airframe/Airframe.h"
#include "sim/airframe/HeliModel.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/helicopter/HeliBrain.h"
#include "sim/helicopter/Helicopter.h"
#include "sim/weapons/Gun.h"
#include "vortlib/entities/GameRandom.h"

namespace {

constexpr float kSoftLanding = 20.0f;   // ft/s of sink
constexpr float kBounce = -30.0f;       // ft/s upwards
// Flat ground has a normal of -1 in z, so this allows slopes up to roughly 45 degrees.
constexpr float kLevelEnough = -0.7f;   // the normal's z component
constexpr float kClearance = 5.0f;
constexpr int kGunSound = 49, kGunEffect = 58;
constexpr int kGunFixFireMessages = 0x10;

// The signed difference stays right when the 32-bit clock wraps: now 5 and a due time 10 ms
// earlier, just below the wrap, give 10.
bool Passed(uint32_t now, uint32_t at) { return static_cast<int32_t>(now - at) >= 0; }

// Zero counts as positive.
float Signed(float value, float magnitude) { return value < 0.0f ? -magnitude : magnitude; }

}  // namespace

void HelicopterClass::EntityFromModel() {
  const HeliModel& m = *heliModel;
  SetPosition(m.x, m.y, m.z);
  SetDelta(m.xdot, m.ydot, m.zdot);
  SetYPR(m.psi, m.theta, m.phi);
  SetRotationRates(m.psiDot, m.thetaDot, m.phiDot);
  SetVt(m.vt);
  SetKias(m.vcas);
}

// Keeps a helicopter standing on the ground at the terrain's height, looked up again every five
// seconds.
void HelicopterClass::GroundHold() {
  HeliBrain& brain = *hBrain;
  const uint32_t now = gSimElapsedMs.load();
  if (!brain.IsSet(HeliBrain::kOnGround) || !Passed(now, brain.nextGroundCheck)) return;
  HeliModel& m = *heliModel;
  float ground = simhook::GroundLevel(static_cast<float>(m.x), static_cast<float>(m.y));
  // A ground height of exactly 0 is taken as no answer, and the helicopter keeps its height.
  if (ground != 0.0f) {
    if (brain.padHeight != 0.0f) ground -= brain.padHeight;
    // With ground at -500, a pad of 20 and a ground height of 8, z becomes -520 - 8 - 5 = -533.
    m.z = ground - GetGroundHeight() - kClearance;
    SetPosition(m.x, m.y, m.z);
  }
  brain.nextGroundCheck = now + kGroundCheckInterval;
}

void HelicopterClass::BrainOutputs() {
  HeliBrain& brain = *hBrain;
  // The target is settled before the brain's frame runs, and the flags and commands are read only
  // after it.
  brain.SelectTarget();
  brain.FrameExec();
  gunTrigger = brain.IsSet(HeliBrain::kGunFire) ? 1 : 0;
  if (FCC != nullptr) FCC->releaseConsent = brain.IsSet(HeliBrain::kWeaponRelease);
  const float strength = StrengthRatio();
  if (strength > 0.0f) {
    // Damage weakens the controls in proportion: a pitch command of 0.8 at half strength becomes
    // 0.4. The collective is not reduced.
    brain.pitchCmd *= strength, brain.rollCmd *= strength, brain.yawCmd *= strength;
  } else {
    // A dead pilot's hands: half deflection the way they were, no collective.
    gunTrigger = 0;
    if (FCC != nullptr) FCC->releaseConsent = false;
    brain.pitchCmd = Signed(brain.pitchCmd, 0.5f), brain.rollCmd = Signed(brain.rollCmd, 0.5f);
    brain.yawCmd = Signed(brain.yawCmd, 0.5f);
    brain.collective = 0.0f;
  }
}

// The firing flag remembers the previous frame, so the messages go out when the trigger changes
// and not in each frame of a burst.
void HelicopterClass::GunStep() {
  if (gun != nullptr) {
    gun->Exec(&gunTrigger, gunAimMatrix, CurrentTarget(), 0);
    const auto x = static_cast<float>(XPos()), y = static_cast<float>(YPos()), z = static_cast<float>(ZPos());
    if (gunTrigger != 0) {
      simhook::PlaySfxAt(kGunSound, x, y, z, 1.0f);
      SimSfxRequest flash = SimSfxRequest::At(kGunEffect, x, y, z - 5.0f, 2.3f, 2.0f);
      flash.flags = 1;
      flash.dx = 30.0f * RandomSigned(), flash.dy = 30.0f * RandomSigned(), flash.dz = -30.0f * RandomUnitFloat();
      flash.moving = true;
      flash.form = SimSfxRequest::Form::moving;
      simhook::AddSfx(flash);
      if (!IsSetFlag(SimFlag::firing)) {
        // The message that firing began depends on this setting; the one that it ended is sent
        // regardless.
        if ((g_nGunFix & kGunFixFireMessages) != 0) SendFireMessage(gun, 0, true, CurrentTarget(), vuNullId);
        SendTrackMessage(CurrentTarget(), kTracerTrack);
        SetFlag(SimFlag::firing);
      }
    } else if (IsSetFlag(SimFlag::firing)) {
      SendFireMessage(gun, 0, false, CurrentTarget(), vuNullId);
      UnSetFlag(SimFlag::firing);
    }
  }
  if (Sms != nullptr) Sms->Exec();
}

// A sink rate below 20 ft/s ends in a full stop on the ground. A harder touch throws the
// helicopter back up at 30 ft/s.
void HelicopterClass::CheckLanding() {
  HeliModel& m = *heliModel;
  if (m.zdot < kSoftLanding) {
    m.xdot = m.ydot = m.zdot = 0.0f;
    m.phiDot = m.thetaDot = m.psiDot = 0.0f;
    SetFlag(SimFlag::onGround);
  } else {
    m.zdot = kBounce;
  }
}

void HelicopterClass::GroundContact() {
  HeliModel& m = *heliModel;
  float ground = 0.0f, normal[3] = {};
  TerrainUnder(m.x, m.y, &ground, normal);
  // Heights are negative upwards, so a smaller z means still in the air.
  if (m.z < ground) return;
  const float length = std::sqrt(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2]);
  // Scaled to unit length because the slope limit assumes it. A zero normal stays zero, fails that
  // limit and leads to the bounce.
  if (length > 0.0f) normal[2] /= length;
  if (ground != 0.0f) {
    if (hBrain->padHeight != 0.0f) ground -= hBrain->padHeight;
    m.z = ground - GetGroundHeight() - kClearance;
    SetPosition(m.x, m.y, m.z);
  }
  if (normal[2] < kLevelEnough) {
    CheckLanding();
  } else {
    m.zdot = kBounce;
  }
}

// Runs death, smoke and rotor for local and remote helicopters alike; from the IsLocal test on,
// only the owner's machine flies it. The order from brain to controls, model, ground and entity
// matters, as each step uses the result of the one before.
bool HelicopterClass::Exec() {
  if (IsDead()) return true;
  SimVehicleClass::Exec();
  if (heliModel == nullptr || hBrain == nullptr) return IsLocal();
  GroundHold();
  if (IsExploding()) {
    // The flag makes the explosion and the promotion happen once.
    if (IsSetFlag(SimFlag::deathHandled)) return true;
    CrashEffects();
    SetFlag(SimFlag::deathHandled);
    if (IsLocal() && flightLead == this) PromoteSubordinates();
    SetDead(true);
    return true;
  }
  DamageSmoke();
  RotorStep();
  Record();
  if (!IsLocal()) return false;

  if (flightLead == this) {
    UpdateProximity();
  } else {
    // A follower uses its lead's factor instead of working out its own; without a lead it is 0.
    proximityFactor = flightLead != nullptr ? flightLead->proximityFactor : 0.0f;
  }
  // A sliding member is done for this frame, without brain, sensors or model.
  if (FormationSlide()) return true;

  HeliBrain& brain = *hBrain;
  const uint32_t now = gSimElapsedMs.load();
  if (Passed(now, timers[0])) {
    brain.Plan();
    // The even timers hold the next due time, the odd ones the interval: at 10000 with an interval
    // of 500 the next plan is due at 10500.
    timers[0] = timers[1] + now;
  }
  if (Passed(now, timers[2])) {
    // The sensors' own steps come with the helicopter's sensors.
    CalcRelGeom(this, targetList, dmxCopy, 1.0f / gMajorFrameSec);
    timers[2] = timers[3] + now;
  }
  BrainOutputs();
  GunStep();

  heliModel->SetControls(brain.pitchCmd, brain.rollCmd, brain.collective, brain.yawCmd);
  if (!brain.IsSet(HeliBrain::kModelHeld) && SimDriver.motionOn.load() != 0) heliModel->Step();
  // Must come before EntityFromModel, so that the entity receives the height and speeds corrected
  // by the ground and not those of a model below it.
  GroundContact();
  EntityFromModel();
  SetPowerLevel(brain.collective);
  if (VortanEntity* unit = GetCampaignObject(); unit != nullptr && brain.noCampaignUpdate == 0) {
    unit->SetPosition(heliModel->x, heliModel->y, heliModel->z);
  }
  return true;
}
