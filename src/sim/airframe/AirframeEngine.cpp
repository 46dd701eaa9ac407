// AirframeClass: the engine. One jet engine with idle, military and afterburner thrust from the
// type's tables, spool lags for thrust and engine speed, a jet-fuel starter (JFS) that spins the
// engine to a quarter of its speed for a relight, an emergency power unit (EPU), two generators
// and two hydraulic systems. A step, in order:
//
//   EPU, hydraulics, EPU fuel, EPU arming, JFS recharge, fuel transfer,
//   engine off | engine hold | running engine (thrust, spool, burn, speed, temperature),
//   generators, thrust adjustments (catapult, forgiving handling), thrust axes.
#include <algorithm>
#include <cmath>

#include "platform/Rand.h"
#include "sim/airframe/AirframeInternal.h"
#include "sim/airframe/AirframeOwner.h"
#include "sim/core/base/SimFaults.h"
#include "sim/core/base/SimHooks.h"
#include "vortlib/messages/game/CombatMessages.h"

namespace {

constexpr float kRunningRpm = 0.68f;   // below it the engine is still starting
constexpr float kIdleRpm = 0.7f;
constexpr float kLoadedEpuRpm = 0.8f;  // below it the EPU carries the load
constexpr float kHotStartRpm = 0.75f;
constexpr float kRelightRpm = 0.2f;
constexpr float kJfsDropOutRpm = 0.5f;
constexpr float kWindmillKnots = 450.0f;
constexpr float kWindmillRpm = 0.12f;
constexpr int kJfsSound = 27;
constexpr float kEngineFireLimit = 60.0f;  // seconds of burning at full throttle
constexpr float kCatapultKnots = 175.0f;

// An afterburner stage's ceiling over Mach: linear between break points; beyond the last break
// point nothing is blocked.
struct StageCeiling {
  // Break points must rise and feet must hold as many entries as mach. The search stops at the
  // last segment, so i + 1 stays inside both arrays.
  const float* mach;
  const float* feet;
  int count;
  bool Blocks(float m, float altitude) const {
    if (m > mach[count - 1]) return false;
    int i = 0;
    while (i < count - 2 && m > mach[i + 1]) ++i;
    // For stage 1 at Mach 0.225, f is 0.5 between 20000 and 52000 ft, so the stage is blocked
    // above 36000 ft.
    const float f = (m - mach[i]) / (mach[i + 1] - mach[i]);
    return altitude > feet[i] + f * (feet[i + 1] - feet[i]);
  }
};

constexpr float kStage1Mach[] = {0.0f, 0.45f, 1.7f, 10.0f};
constexpr float kStage1Feet[] = {20000.0f, 52000.0f, 70000.0f, 70000.0f};
constexpr float kStage2Mach[] = {0.0f, 1.1f, 1.7f, 10.0f};
constexpr float kStage2Feet[] = {35000.0f, 55000.0f, 70000.0f, 70000.0f};
// The close pair 1.09 and 1.1 makes a near step: the ceiling jumps from 44000 to 55000 ft within
// 0.01 Mach.
constexpr float kStage3Mach[] = {0.0f, 0.4f, 1.09f, 1.1f, 1.7f, 10.0f};
constexpr float kStage3Feet[] = {27000.0f, 30000.0f, 44000.0f, 55000.0f, 70000.0f, 70000.0f};
constexpr StageCeiling kStage1{kStage1Mach, kStage1Feet, 4};
constexpr StageCeiling kStage2{kStage2Mach, kStage2Feet, 4};
constexpr StageCeiling kStage3{kStage3Mach, kStage3Feet, 6};

}  // namespace

float velocityScale = 1.0f;
float nwsCommand = 0.0f;
float nwsLastInput = 0.0f;
bool supercruiseOn = false;
float engineFireTimer = 0.0f;
float groundRumbleSpeed = 0.0f;
bool gEndOfFlightAsked = false;
int gTaxiStartChoice = 0;

// The aircraft begins cold. Clearing EngineOff alone is not enough to keep the engine running,
// because FuelBurnStep sets it again while kMasterFuelOff is set.
void AirframeClass::EngineConstruction() {
  flags |= EngineOff;
  epuFuel = 100.0f;
  engineEfficiency = 1.0f;
  fuelSwitches = kMasterFuelOff;
  jfsTimeLeft = 240.0f;
}

// The bit just above the given one blocks it: while that bit is set the system cannot be switched
// on. Flags passed here must therefore be laid out in pairs.
void AirframeClass::SetEngineSystem(int32_t bit) {
  if ((engineSystems & (bit * 2)) == 0) engineSystems |= bit;
}

// A system marked as failed stays without pressure, so EpuStep can call this every step without
// reviving what FailHydraulics took out.
void AirframeClass::PressuriseHydraulics(int mask) {
  if ((mask & kHydraulicA) != 0 && (hydraulics & kHydraulicAFailed) == 0) hydraulics |= kHydraulicA;
  if ((mask & kHydraulicB) != 0 && (hydraulics & kHydraulicBFailed) == 0) hydraulics |= kHydraulicB;
}

// Dropping the pressure bit alone would not last, as the next EpuStep would raise it again. The
// failed bit is what makes the loss stick.
void AirframeClass::FailHydraulics(int mask) {
  if ((mask & kHydraulicA) != 0) {
    hydraulics &= ~kHydraulicA;
    hydraulics |= kHydraulicAFailed;
  }
  if ((mask & kHydraulicB) != 0) {
    hydraulics &= ~kHydraulicB;
    hydraulics |= kHydraulicBFailed;
  }
}

void AirframeClass::SetFault(int subsystem, uint32_t bits) {
  if (SimFaults* faults = Owner().Faults(); faults != nullptr) faults->SetFault(subsystem, bits, 2, 0);
}

// The order matters. EpuStep sees the generator bits left by the previous step, GeneratorStep
// needs the new rpm, and ThrustAxes must come last because it resolves thrustAccel after every
// scaling.
void AirframeClass::EngineModel(float T) {
  const AuxAeroData& aux = airframe::Aux(*this);
  EpuStep(T);
  // The charge is a percentage refilled evenly over jfsRechargeTime seconds: with 50 s and a step
  // of 0.1 s it gains 0.2. A negative charge is never refilled, and a recharge time of 0 is kept
  // out of the division.
  if (rpm > aux.jfsMinRechargeRpm && jfsCharge >= 0.0f && jfsCharge < 100.0f && aux.jfsRechargeTime > 0.0f) {
    jfsCharge = std::min(jfsCharge + T * 100.0f / aux.jfsRechargeTime, 100.0f);
  }
  FuelTransferStep(T);
  if (IsSet(EngineOff)) {
    EngineOffStep(T);
  } else if (IsSet(EngineHold)) {
    EngineHoldStep();
  } else {
    RunningEngineStep(T);
  }
  GeneratorStep();
  ThrustAdjustments();
  ThrustAxes();
}

void AirframeClass::EpuStep(float T) {
  const bool generator = (engineSystems & (kMainGenerator | kStandbyGenerator)) != 0;
  auto stop = [this] {
    engineSystems &= ~kEpuRunning;
    epuState = 0;
  };
  if (epuFuel > 0.0f) {
    // The EPU starts by switch, or by itself when both generators are out in flight and it has
    // been armed. The automatic case is tested before the off position and so wins over it. In any
    // other position a running EPU keeps running.
    if (epuSwitch == kEpuOn || (!generator && IsSet(InAir) && epuArmed != 0)) {
      SetEngineSystem(kEpuRunning);
    } else if (epuSwitch == kEpuOff) {
      stop();
    }
  } else {
    stop();
  }
  // A generator holds up both systems, the EPU system A alone. This is settled before the fuel is
  // burnt below, so an EPU that runs dry in this step still feeds system A until the next one.
  if (generator) {
    PressuriseHydraulics(kHydraulicA | kHydraulicB);
  } else if ((engineSystems & kEpuRunning) != 0) {
    hydraulics &= ~kHydraulicB;
    PressuriseHydraulics(kHydraulicA);
  } else {
    hydraulics &= ~(kHydraulicA | kHydraulicB);
  }
  if ((engineSystems & kEpuRunning) != 0) {
    epuState = 0;
    // Fuel is used only below this engine speed; above it the EPU runs without burning any. The
    // tank is a percentage: with an epuBurnTime of 600 s, a step of 0.06 s costs 0.01.
    if (rpm < kLoadedEpuRpm) {
      epuState = 1;
      const float burnTime = airframe::Aux(*this).epuBurnTime;
      if (burnTime > 0.0f) epuFuel -= T * 100.0f / burnTime;
      if (epuFuel <= 0.0f) {
        epuFuel = 0.0f;
        stop();
        engineSystems |= kEpuExhausted;
      }
    }
    epuState |= 2;
  }
  // Arming latches once the engine has run with main power on. Until then a dead generator does
  // not start the EPU by itself.
  if (rpm > kRunningRpm && Owner().MainPowerOnMain()) epuArmed = 1;
}

void AirframeClass::EngineTemperatureStep(float T) {
  // This is rpm to the power 4.5, so heat climbs steeply: about 0.2 at 0.7 rpm and 1 at full rpm.
  // The clamp keeps the square root from a negative speed.
  const float heat = std::sqrt(std::max(rpm, 0.0f)) * rpm * rpm * rpm * rpm;
  const LagState& lag = engineTempLag.lag;
  // Warming takes 4 s. Otherwise the constant is 2 s while the lagged value is at most 1, and 7 s
  // above that.
  const float tau = rpm > lag.output ? 4.0f : lag.output <= 1.0f ? 2.0f : 7.0f;
  FirstOrderLag(heat, tau, T, engineTempLag.lag);
}

void AirframeClass::EngineOffStep(float T) {
  const AuxAeroData& aux = airframe::Aux(*this);
  fuelFlow = thrustCmd = thrustAccel = 0.0f;
  // Shutting the engine down restarts the fire count, including the -1 that marks a fire whose
  // damage has already been sent.
  if (IsPlayer()) engineFireTimer = 0.0f;
  EngineTemperatureStep(T);
  float tau = aux.flameoutSpoolRate;
  const SimFaults* faults = Owner().Faults();
  const uint32_t engineFaults = faults != nullptr ? faults->GetFault(SimFaults::eng) : 0;
  // A flameout alone leaves the engine free to turn. Any other engine fault takes the speed target
  // to 0, so neither starter nor airflow can spin it up.
  if ((engineFaults & ~SimFaults::kEngineFlameout) == 0) {
    if (IsSet(JfsRunning)) {
      // The starter spins the engine up to a quarter of its speed for a relight.
      rpmTarget = aux.jfsSpoolUpLimit;
      tau = aux.jfsSpoolUpRate;
      jfsTimeLeft -= T;
      // When the time is used up the starter lets go, and from the next step the target falls back
      // to the windmilling speed.
      if (jfsTimeLeft <= 0.0f) flags &= ~JfsRunning;
    } else {
      // Airflow turns the engine in proportion to speed: 225 knots gives 0.06 and 450 knots 0.12.
      // The 0.2 that ThrottleIdleDetent wants for a relight would take 750 knots, so in practice
      // the starter is needed.
      rpmTarget = vcas / kWindmillKnots * kWindmillRpm;
    }
  } else {
    rpmTarget = 0.0f;
  }
  rpm = FirstOrderLag(rpmTarget, tau, T, rpmLag.lag);
}

// The engine is frozen without thrust or fuel flow until the throttle moves more than 0.1 from its
// held position, or gTaxiStartChoice is 2. With AfterburnerLock set, release takes two stages: the
// first move clears the lock and takes the new position as reference, and a later step clears the
// hold.
void AirframeClass::EngineHoldStep() {
  const bool moved = std::fabs(throtl - effectiveThrottle) > 0.1f || gTaxiStartChoice == 2;
  if (IsSet(AfterburnerLock)) {
    if (throtl >= 1.5f) throtl = effectiveThrottle;
    if (moved) flags &= ~AfterburnerLock;
    effectiveThrottle = throtl;
  } else if (moved) {
    flags &= ~EngineHold;
  }
  thrustAccel = fuelFlow = 0.0f;
  // The speed is read from the lag without stepping it, so the running engine later carries on
  // from the same value.
  rpm = rpmLag.lag.output;
}

void AirframeClass::RunningEngineStep(float T) {
  const AuxAeroData& aux = airframe::Aux(*this);
  const SimFaults* faults = Owner().Faults();
  const uint32_t engineFaults = faults != nullptr ? faults->GetFault(SimFaults::eng) : 0;
  // The flag takes effect in the next step, when EngineModel goes to EngineOffStep. The rest of
  // this step still runs, with the throttle at 0.
  if ((engineFaults & SimFaults::kEngineFlameout) != 0) {
    flags |= EngineOff;
    throtl = 0.0f;
  }
  // LimitThrottle reads the previous effectiveThrottle to know which stages are lit, so it must be
  // called before that value is replaced.
  effectiveThrottle = IsF16() ? LimitThrottle() : throtl;
  // The chance is one in ten for each step, not for each second, so the step rate decides how soon
  // the engine flames out.
  if (aux.DeepStallEngineStall != 0 && departureMode > 3 && effectiveThrottle >= 1.0f && platform::Rand() % 10 == 1) {
    flags |= EngineOff;
    SetFault(SimFaults::eng, SimFaults::kEngineFlameout);
  }
  if (IsPlayer()) {
    // Holding the throttle under 1 keeps the fire and the fuel flow out of the afterburner branch.
    if ((engineFaults & SimFaults::kEngineAfterburner) != 0) effectiveThrottle = std::min(effectiveThrottle, 0.99f);
    if ((engineFaults & SimFaults::kEngineFire) != 0) {
      effectiveThrottle *= 0.5f;
      if (engineFireTimer >= 0.0f) {
        // The count runs faster with more throttle: 60 s at 1.0, 40 s at 1.5, and 200 s at 0.3 or
        // less. It uses the lever itself, not the halved effective throttle.
        engineFireTimer += T * std::max(throtl, 0.3f);
        if (engineFireTimer > kEngineFireLimit) {
          // The negative value closes the test above, so the damage is sent once per fire.
          engineFireTimer = -1.0f;
          Owner().SendSelfDamage(2.0f * Owner().MaxStrength(), DamageKind::CollisionDamage, 1.5f);
        }
      }
    }
  }
  const bool afterburner = engineData != nullptr && engineData->hasAB != 0;
  effectiveThrottle = std::clamp(effectiveThrottle, 0.0f, afterburner ? 1.5f : 1.0f);
  float rpmTau = aux.normSpoolRate;
  if (rpm >= kRunningRpm && engineData != nullptr) {
    const EngineData& e = *engineData;
    const float altitude = static_cast<float>(-z);
    const float military = airframe::ThrustTable(e, 1, altitude, mach, &engineAltIndex, &engineMachIndex);
    float thrust;
    if (effectiveThrottle > 1.0f) {
      const float k = effectiveThrottle - 1.0f;
      const float full = airframe::ThrustTable(e, 2, altitude, mach, &engineAltIndex, &engineMachIndex);
      // Afterburner throttle spans 1.0 to 1.5, hence the factor 2: at 1.25, k is 0.25, the thrust
      // lies halfway between military and full, and the speed target is 1.015.
      thrust = military + 2.0f * k * (full - military);
      rpmTarget = 1.0f + 0.06f * k;
    } else {
      const float idle = airframe::ThrustTable(e, 0, altitude, mach, &engineAltIndex, &engineMachIndex);
      thrust = idle + effectiveThrottle * (military - idle);
      rpmTarget = kIdleRpm + 0.3f * effectiveThrottle;
    }
    // Thrust is kept as an acceleration from here on. FuelBurnStep multiplies by mass again to get
    // the force back.
    thrustCmd = mass > 0.0f ? e.thrustFactor * thrust / mass : 0.0f;
  } else {
    // Still starting: no thrust; the engine lights up towards idle and the starter drops out.
    thrustCmd = 0.0f;
    // The target has to lie above kRunningRpm. With 0.7 against 0.68 the lagged speed passes the
    // threshold and the engine begins to give thrust.
    rpmTarget = kIdleRpm;
    rpmTau = aux.lightupSpoolRate;
    if (rpm > kJfsDropOutRpm) flags &= ~JfsRunning;
  }
  float lagged;
  if (IsSet(InitialSpeedPending)) {
    // All four lag values are set alike, so the aircraft begins at its settled thrust and speed
    // with no spool-up transient.
    thrustLag.lag = {thrustCmd, thrustCmd, thrustCmd, thrustCmd};
    rpm = rpmTarget;
    rpmLag.lag = {rpmTarget, rpmTarget, rpmTarget, rpmTarget};
    engineEfficiency = 1.0f;
    lagged = thrustCmd;
  } else {
    lagged = FirstOrderLag(thrustCmd, effectiveThrottle > 1.0f ? aux.abSpoolRate : aux.normSpoolRate, T, thrustLag.lag);
  }
  // Fuel is charged on the lagged thrust before efficiency, supercruise, departure loss and the
  // catapult change it, so none of those alters the burn. The rpm tested inside is still that of
  // the previous step.
  FuelBurnStep(T, lagged);
  rpm = FirstOrderLag(rpmTarget, rpmTau, T, rpmLag.lag);
  if (fuel > 0.0f) rpm = std::max(rpm, 0.01f);
  EngineTemperatureStep(T);
  thrustAccel = lagged * engineEfficiency;
  if (IsPlayer() && supercruiseOn) thrustAccel *= 1.5f;
  if (departureMode > 2) thrustAccel *= 0.1f;
}

void AirframeClass::FuelBurnStep(float T, float lagged) {
  const AuxAeroData& aux = airframe::Aux(*this);
  // Starvation and a closed master switch both end in a flameout. The fault stays until
  // ThrottleIdleDetent clears it, so restoring the fuel does not restart the engine.
  if (FuelAvailable() <= 0.0f || (fuelSwitches & kMasterFuelOff) != 0) {
    flags |= EngineOff;
    SetFault(SimFaults::eng, SimFaults::kEngineFlameout);
    return;
  }
  const bool afterburner = rpm >= kRunningRpm && effectiveThrottle > 1.0f;
  float flow = lagged * mass * (afterburner ? aux.fuelFlowFactorAb : aux.fuelFlowFactorNormal);
  if (IsSet(Forgiving)) flow *= 0.75f;
  if (!IsPlayer()) flow *= 0.75f;
  // The indicated flow closes a tenth of the gap per step, from 2000 to 2100 when the true flow is
  // 3000. The burn below uses the unsmoothed flow.
  fuelFlow += (flow - fuelFlow) / 10.0f;
  flow = std::max(flow, aux.minFuelFlow);
  fuelFlow = std::max(fuelFlow, aux.minFuelFlow);
  if (IsSet(NoFuelBurn)) return;
  // Flow is in pounds per hour: 7200 over a step of 0.5 s burns 1 pound.
  const float burnt = flow * T / 3600.0f;
  DrawFuel(burnt);
  // DrawFuel changes only the tanks, so weight and mass must follow here. The totals in fuel and
  // externalFuel catch up at the next SumTanks.
  weight -= burnt;
  mass = weight * kSlugsPerPound;
}

// Each generator needs its own minimum rpm and main power. Both drop out as soon as either is lost
// and return by themselves, unless SetEngineSystem finds them blocked.
void AirframeClass::GeneratorStep() {
  const AuxAeroData& aux = airframe::Aux(*this);
  const bool mainPower = Owner().MainPowerOnMain();
  if (rpm > aux.stbyGenRpm && mainPower) {
    SetEngineSystem(kStandbyGenerator);
  } else {
    engineSystems &= ~kStandbyGenerator;
  }
  if (rpm > aux.mainGenRpm && mainPower) {
    SetEngineSystem(kMainGenerator);
  } else {
    engineSystems &= ~kMainGenerator;
  }
}

void AirframeClass::ThrustAdjustments() {
  if (IsSet(OnCarrier) && vcas < kCatapultKnots) {
    thrustAccel *= 4.0f;  // the catapult stroke
  } else if (IsSet(Forgiving) && effectiveThrottle > 0.9f && cornerVcas > 0.0f) {
    const float a = std::clamp((effectiveThrottle - 0.9f) / 0.1f, 0.0f, 1.0f);
    // The bonus is whole up to 0.8 of corner speed and gone at corner speed. At full throttle and
    // 0.9 of corner speed, b is 0.5 and thrust grows by 10 percent.
    const float b = std::clamp(1.0f - (vcas / cornerVcas - 0.8f) / 0.2f, 0.0f, 1.0f);
    thrustAccel *= 1.0f + 0.2f * a * b;
  }
}

void AirframeClass::ThrustAxes() {
  const float* t = AngleTable();
  const float sa = t[AngleEntry::sinAlpha], ca = t[AngleEntry::cosAlpha];
  const float sb = t[AngleEntry::sinBeta], cb = t[AngleEntry::cosBeta];
  xprop = thrustAccel * std::cos(thrustVectorAngle);
  yprop = 0.0f;
  // The z axis points down, so a positive nozzle angle pushes up and gives a negative value.
  zprop = -thrustAccel * std::sin(thrustVectorAngle);
  xwprop = xprop * ca;
  ywprop = 0.0f;
  // The thrust is turned through alpha here and through beta below. With a straight nozzle, a
  // thrust of 10 at 30 degrees alpha gives -5, which is lift.
  zwprop = zprop * ca - xprop * sa;
  xsprop = xwprop * cb;
  ysprop = -xwprop * sb;
  zsprop = zwprop;
}

bool AirframeClass::AbStage1Blocked() const { return kStage1.Blocks(mach, static_cast<float>(-z)); }
bool AirframeClass::AbStage2Blocked() const { return kStage2.Blocks(mach, static_cast<float>(-z)); }
bool AirframeClass::AbStage3Blocked() const { return kStage3.Blocks(mach, static_cast<float>(-z)); }

float AirframeClass::LimitThrottle() const {
  // A stage that was lit before its ceiling was crossed stays lit.
  if (throtl > 1.0f && AbStage1Blocked()) return 1.0f;
  // With the lever at 1.5 above both upper ceilings, an engine at 1.0 is held to 1.1, while one
  // already at 1.3 keeps stage 2 and is held to 1.4. Stage 1 has no such memory and goes out at
  // its ceiling.
  if (throtl > 1.1f && AbStage2Blocked() && effectiveThrottle <= 1.1f) return 1.1f;
  if (throtl > 1.4f && AbStage3Blocked() && effectiveThrottle <= 1.4f) return 1.4f;
  return throtl > 0.0f ? throtl : 0.0f;
}

void AirframeClass::JfsStart() {
  if (jfsCharge < 90.0f) return;
  PlayAtAirframe(kJfsSound);
  // The charge is spent before the checks below, so a failed attempt costs as much as a good one.
  jfsCharge = 0.0f;
  if (fuel <= 0.0f) return;
  // The odds worsen with speed: at 450 knots half the attempts fail, and from 500 knots up all of
  // them do.
  if (vcas > 400.0f && vcas - 400.0f > static_cast<float>(platform::Rand() % 100)) return;
  const float altitude = static_cast<float>(-z);
  // The same scheme for height: half the attempts fail at 22500 ft, all from 25000 ft up.
  if (altitude > 20000.0f && altitude - 20000.0f > static_cast<float>(platform::Rand() % 5000)) return;
  flags |= JfsRunning;
  jfsTimeLeft = airframe::Aux(*this).jfsSpinTime;
}

void AirframeClass::JfsSwitch() {
  if (IsSet(JfsRunning)) {
    flags &= ~JfsRunning;
  } else if (throtl < 0.1f) {
    JfsStart();
  }
}

// With the lever at idle and the engine on, this cuts the engine. In the other cases it lights it,
// provided the starter or airflow has brought it to 0.2 rpm. The flameout fault must be cleared
// too, or RunningEngineStep would shut the engine down again at once.
void AirframeClass::ThrottleIdleDetent() {
  if (throtl < 0.1f && !IsSet(EngineOff)) {
    flags |= EngineOff;
  } else if (rpm >= kRelightRpm) {
    flags &= ~EngineOff;
    if (SimFaults* faults = Owner().Faults(); faults != nullptr) faults->ClearFault(SimFaults::eng, SimFaults::kEngineFlameout);
  }
}

void AirframeClass::HotStartEngine() {
  flags &= ~(EngineOff | JfsRunning);
  // The generator bits are set by hand because EpuStep runs before GeneratorStep and would
  // otherwise drop the hydraulics in the first step.
  SetEngineSystem(kMainGenerator);
  SetEngineSystem(kStandbyGenerator);
  rpm = kHotStartRpm;
  // The lag must match rpm, or the next step would pull the speed back to its old state. At 0.75
  // the engine is past kRunningRpm and gives thrust straight away.
  rpmLag.lag = {kHotStartRpm, kHotStartRpm, kHotStartRpm, kHotStartRpm};
  PressuriseHydraulics(kHydraulicA | kHydraulicB);
}
