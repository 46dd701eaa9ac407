// Over-G and over-speed with realistic avionics: the warning sounds, and the stores' stations of
// the hardpoint groups damaged in three stages, each stage moving its margin further out.
#include <algorithm>

#include "app/PlayerOptions.h"
#include "platform/Rand.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/AeroData.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimFaults.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimStores.h"

namespace {

// currentMargins and stageMargins columns.
enum Margin : int { kFuelSpeed = 0, kOtherSpeed = 1, kFuelG = 2, kOtherG = 3 };
// Added to a G limit of 5.5 this asks for more than 105.5 G, so once stage 3 has set it the G
// checks no longer reach the group.
constexpr float kOutOfReach = 100.0f;
constexpr int kFuelGroup = 5;
// These six groups share one G margin, one speed margin and one pair of stage counters; group 5
// has its own set.
constexpr int kOtherGroups[] = {1, 2, 6, 7, 8, 9};
// The first of five consecutive sound numbers, 173 to 177; PlayCrashSound picks one at random.
constexpr int kCrashSounds = 173;
constexpr float kMinimumRealism = 0.76f;

}  // namespace

// Stage 1 moves a margin to the stage-2 value, stage 2 to the stage-3 value, stage 3 out of reach.
static float NextMargin(const int (&stages)[3][4], int column, int stage, bool tenths) {
  // The stage number is also the row: stage 1 reads row 1 and stage 2 row 2, and the clamp keeps a
  // stage below 1 on row 1. The G columns hold whole tenths, so 15 becomes 1.5 G, while the speed
  // columns are used as they stand.
  if (stage >= 3) return kOutOfReach;
  const float value = static_cast<float>(stages[std::clamp(stage, 1, 2)][column]);
  return tenths ? value / 10.0f : value;
}

// These four setters move only the margin. The stage counters belong to OverstressG and
// OverstressSpeed, which have to advance them in step.
void AircraftClass::SetFuelOverspeedStage(int stage) { currentMargins[kFuelSpeed] = NextMargin(stageMargins, kFuelSpeed, stage, false); }
void AircraftClass::SetOverspeedStage(int stage) { currentMargins[kOtherSpeed] = NextMargin(stageMargins, kOtherSpeed, stage, false); }
void AircraftClass::SetFuelOverGStage(int stage) { currentMargins[kFuelG] = NextMargin(stageMargins, kFuelG, stage, true); }
void AircraftClass::SetOverGStage(int stage) { currentMargins[kOtherG] = NextMargin(stageMargins, kOtherG, stage, true); }

// The warning sounds as soon as the limit is passed; damage waits for limit plus margin. The limit
// also picks the groups: 5.5 asks the other groups, 6.5 or 7.0 the fuel group, and another limit
// gives the sound alone. The airframe must exist, because it is read before OverstressAllowed is
// asked.
void AircraftClass::CheckOverG() {
  const AirframeClass& af = *theAirframe;
  const float g = af.nzcgb;
  if (g <= af.gsLimit) return;
  PlayOverGSound();
  // The later stages pass at the margin itself, so the group is asked from there on.
  const float otherLimit = af.gsLimit + currentMargins[kOtherG];
  // With a margin of 1.5 the first stage needs more than 7.0 G. The counter goes from 0 straight
  // to 2, so the second half of the test applies once stage 1 is done. Comparing floats exactly
  // works here because 5.5, 6.5 and 7.0 have exact binary values.
  if (af.gsLimit == 5.5f && (g > otherLimit || (otherGStage >= 2 && g >= otherLimit))) {
    // An earlier group may move the shared margin, and later groups are then measured against the
    // new one.
    for (int group : kOtherGroups) OverstressGroup(group);
  }
  if ((af.gsLimit == 6.5f || af.gsLimit == 7.0f) && g > af.gsLimit + currentMargins[kFuelG]) OverstressGroup(kFuelGroup);
}

// Nothing happens up to the airspeed limit, whatever the Mach number. Past it, the G limit chooses
// sound and groups as in CheckOverG, but a limit other than 5.5, 6.5 or 7.0 gives no sound either.
void AircraftClass::CheckOverSpeed() {
  const AirframeClass& af = *theAirframe;
  const float v = GetKias(), vmax = af.maxVcasCopy;
  if (v <= vmax) return;
  if (af.gsLimit == 5.5f) {
    PlayOverSpeedSound();
    // Mach 2.05 passes the last stage whatever the margin, so it asks the groups too.
    if (v > vmax + currentMargins[kOtherSpeed] || af.mach >= 2.05f) {
      // Asking the groups is not yet damage: OverstressSpeed lets Mach 2.05 stand in for the
      // margin at its last stage only, so the first two still need the speed itself.
      for (int group : kOtherGroups) OverstressGroup(group);
    }
  } else if (af.gsLimit == 6.5f || af.gsLimit == 7.0f) {
    PlayOverGSound();
    if (v > vmax + currentMargins[kFuelSpeed] || af.mach >= 2.05f) OverstressGroup(kFuelGroup);
  }
}

// Gate for all the damage. It also vouches for the Sms, mFaults and theAirframe pointers, which
// OverstressG and OverstressSpeed use without checking.
bool AircraftClass::OverstressAllowed() const {
  if (!IsRealisticAvionics()) return false;
  // The realism floor binds only an aircraft with isDigital 0; the others pass at any setting.
  if (isDigital == 0 && gPlayerOptions.Realism < kMinimumRealism) return false;
  return Sms != nullptr && Sms->NumHardpoints() > 0 && mFaults != nullptr && theAirframe != nullptr;
}

// Each station of the group goes through both tests, so a call made for G can also advance a speed
// stage. The counters belong to the aircraft and not to the station: the first station to pass
// takes the stage, and the next one meets the advanced counter and the moved margin.
void AircraftClass::OverstressGroup(int group) {
  if (!OverstressAllowed()) return;
  for (int station = 0; station < Sms->NumHardpoints(); ++station) {
    if (Sms->HardpointGroup(station) != group) continue;
    OverstressG(station);
    OverstressSpeed(station);
  }
}

namespace {

// A fault the over-stress sets: only on a subsystem without one yet.
void SetFaultOnce(SimFaults& faults, int subsystem, uint32_t bits, int severity) {
  // The first fault stays as it was set. If fuel stage 1 has put severity 1 on fms, stage 2 does
  // not raise it to 2.
  if (faults.GetFault(subsystem) == 0) faults.SetFault(subsystem, bits, severity, 0);
}

}  // namespace

// The counter runs 0, 2, 3, 4 and rests at 4. The three tests follow each other without else, so
// one hard pull can pass several stages in a single call if it also beats each new margin.
void AircraftClass::OverstressG(int station) {
  const AirframeClass& af = *theAirframe;
  SimFaults& faults = *mFaults;
  const float g = af.nzcgb;
  const bool fuel = Sms->HardpointGroup(station) == kFuelGroup;
  int& counter = fuel ? fuelGStage : otherGStage;
  // A lambda and not a stored value, because stage() changes currentMargins and the next test has
  // to see the new margin.
  const auto margin = [&] { return af.gsLimit + currentMargins[fuel ? kFuelG : kOtherG]; };
  // DamageStation runs before advance() and so sees the old counter: 2 during the other groups'
  // second stage, 3 during the fuel group's third. Its severity 2 fault depends on this order.
  const auto stage = [&](int n) { fuel ? SetFuelOverGStage(n) : SetOverGStage(n); DamageStation(station); };
  const auto advance = [&](int to) { counter = to; PlayCrashSound(); };
  if (counter == 0 && g > margin()) {
    stage(1);
    SetFaultOnce(faults, fuel ? SimFaults::fms : SimFaults::isa, fuel ? 0x1 : 0x40, fuel ? 1 : 2);
    advance(2);
  }
  // The fuel group has to exceed this margin, while the other groups pass at exact equality,
  // matching the test in CheckOverG.
  if (counter == 2 && (fuel ? g > margin() : g >= margin())) {
    stage(2);
    SetFaultOnce(faults, fuel ? SimFaults::fms : SimFaults::sms, 0x1, fuel ? 2 : 1);
    advance(3);
  }
  if (counter == 3 && g >= margin()) {
    stage(3);
    SetFaultOnce(faults, SimFaults::flcs, fuel ? 0x40 : 0x20, 2);
    advance(4);
  }
}

// Built like OverstressG, but the counter runs 0, 1, 2, 3 and rests at 3.
void AircraftClass::OverstressSpeed(int station) {
  const AirframeClass& af = *theAirframe;
  SimFaults& faults = *mFaults;
  const float v = GetKias();
  const bool fuel = Sms->HardpointGroup(station) == kFuelGroup;
  int& counter = fuel ? fuelSpeedStage : otherSpeedStage;
  // Evaluated anew at each test, so after stage() the same speed is measured against the next
  // margin.
  const auto over = [&] { return v > af.maxVcasCopy + currentMargins[fuel ? kFuelSpeed : kOtherSpeed]; };
  const auto stage = [&](int n) { fuel ? SetFuelOverspeedStage(n) : SetOverspeedStage(n); DamageStation(station); };
  const auto advance = [&](int to) { counter = to; PlayCrashSound(); };
  if (counter == 0 && over()) {
    stage(1);
    if (fuel) SetFaultOnce(faults, SimFaults::fms, 0x1, 2);
    advance(1);
  }
  if (counter == 1 && over()) {
    stage(2);
    SetFaultOnce(faults, SimFaults::fms, 0x1, 2);
    if (!fuel) SetFaultOnce(faults, SimFaults::isa, 0x40, 2);
    advance(2);
  }
  // At Mach 2.05 or more the last stage passes even if the speed is still inside the third margin.
  if (counter == 2 && (af.mach >= 2.05f || over())) {
    stage(3);
    SetFaultOnce(faults, SimFaults::flcs, 0x40, 2);
    SetFaultOnce(faults, SimFaults::cadc, 0x1, 1);
    if (!fuel) {
      SetFaultOnce(faults, SimFaults::amux, 0x1, 1);
      SetFaultOnce(faults, SimFaults::fcc, 0x1, 1);
    }
    advance(3);
  }
}

// Stations 1 to 9 are accepted and other numbers ignored, which covers the station 0 that
// OverstressGroup's loop also passes in. The low byte of stationsStressed records stress, the next
// byte failure.
void AircraftClass::DamageStation(int n) {
  if (mFaults == nullptr || n < 1 || n > 9) return;
  // Station 3 gives stressed 0x4, failed 0x400 and sms bit 0x800000. Station 9 has a two-bit
  // pattern, so the tests below compare the whole pattern and not just one bit of it.
  const uint32_t stressed = n == 9 ? 0x90u : 1u << (n - 1);
  const uint32_t failed = n == 9 ? 0x9000u : 0x100u << (n - 1);
  const uint32_t smsBit = 0x200000u << (n - 1);
  const bool wasStressed = (stationsStressed & stressed) == stressed;
  const bool wasFailed = (stationsStressed & failed) == failed;
  // A fresh station is merely stressed about 95 times in 100, station 1 about 94. The rest, and a
  // station already stressed or failed, fall through to failure.
  if (platform::Rand() % 100 < (n == 1 ? 94 : 95) && !wasStressed && !wasFailed) {
    mFaults->SetFault(SimFaults::sms, smsBit, 1, 0);
    stationsStressed |= stressed;
    return;
  }
  stationsStressed |= failed;
  // The failure bits are set in any case, but the severity 2 fault comes only on the first failure
  // and only while a G counter stands at one of these values.
  if (!wasFailed && (otherGStage == 2 || fuelGStage == 3)) mFaults->SetFault(SimFaults::sms, smsBit, 2, 0);
}

void AircraftClass::PlayOverGSound() {
  if (IsExploding() || IsDead() || gPlayerOptions.AvionicsLevel == 2 || theAirframe->auxaeroData == nullptr) return;
  simhook::PlaySfxAt(theAirframe->auxaeroData->sndOverSpeed1, static_cast<float>(XPos()), static_cast<float>(YPos()),
                     static_cast<float>(ZPos()), 1.0f);
}

void AircraftClass::PlayOverSpeedSound() {
  if (IsExploding() || IsDead() || gPlayerOptions.AvionicsLevel == 2 || theAirframe->auxaeroData == nullptr) return;
  // The pitch grows with the excess: 25 knots over gives 1.0, 50 knots 2.0. CheckOverSpeed calls
  // this only above the limit, so the pitch is positive.
  const float pitch = (GetKias() - theAirframe->maxVcasCopy) / 25.0f;
  simhook::PlaySfxAt(theAirframe->auxaeroData->sndOverSpeed2, static_cast<float>(XPos()), static_cast<float>(YPos()),
                     static_cast<float>(ZPos()), pitch);
}

void AircraftClass::PlayCrashSound() {
  simhook::PlaySfxAt(kCrashSounds + platform::Rand() % 5, static_cast<float>(XPos()), static_cast<float>(YPos()),
                     static_cast<float>(ZPos()));
}
