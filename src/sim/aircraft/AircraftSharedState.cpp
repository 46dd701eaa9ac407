// AircraftClass::WriteSharedCockpitState: the player's cockpit lamps, fuel gauges, engine gauges
// and power state in the shared flight-data block outside programs read.
//
// Offset  Type    Field (written here)
//     68  float   nozzle position (percent, smoothed)
//    104  float   engine (oil) gauge (percent, smoothed)
//    108  uint32  lamp word 1
//    124  uint32  lamp word 2 (RWR lamps while the player controls the aircraft, power, gear)
//    128  uint32  lamp word 3 (electrical)
//    232  uint32  instrument word (bits 0x20 .. 0x2000; the low five bits are the display's)
//   1888  float   fuel gauge first pointer, second pointer, totaliser (1892, 1896)
//   1916  int32   main power (0, 1 or 2)
#include <cstring>

#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/aircraft/AircraftLights.h"
#include "sim/aircraft/AircraftSharedState.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimFaults.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimSensor.h"
#include "sim/core/base/SimStores.h"
#include "sim/core/objects/SimDriver.h"

namespace {

// How long refuelIndicator may stay at 3 before WriteSharedCockpitState sets it back to 0.
constexpr uint32_t kRefuelResetMs = 3000;
constexpr int32_t kPlayerControlled = 0x10000;
constexpr int kRwrSensor = 2;
constexpr uint32_t kRwrPowerBus = 0x20000;

// Copies byte by byte because the block is raw memory: reading through a cast pointer would break
// the aliasing rules and could be misaligned. Offsets are not checked against the block's size.
template <class T>
T Read(const uint8_t* block, int offset) {
  T value;
  std::memcpy(&value, block + offset, sizeof value);
  return value;
}

template <class T>
void Write(uint8_t* block, int offset, T value) {
  std::memcpy(block + offset, &value, sizeof value);
}

// A word whose bits of `mask` follow `bits` and whose other bits stay.
void WriteBits(uint8_t* block, int offset, uint32_t mask, uint32_t bits) {
  // With 0xF0 in the word, mask 0x30 and bits 0x10, the result is 0xD0: the masked bits are
  // replaced and 0xC0 stays.
  Write(block, offset, (Read<uint32_t>(block, offset) & ~mask) | (bits & mask));
}

// Collects the bits of one word.
class Bits {
 public:
  // The mask takes the bit even when the lamp is off; that is how WriteBits knows to clear it. A
  // bit that is not passed to Set keeps its old value in the block.
  void Set(uint32_t bit, bool on) {
    mask_ |= bit;
    if (on) {
      bits_ |= bit;
    } else {
      bits_ &= ~bit;
    }
  }
  uint32_t mask() const { return mask_; }
  uint32_t bits() const { return bits_; }

 private:
  uint32_t mask_ = 0, bits_ = 0;
};

}  // namespace

float EngineGaugeTarget(float rpm) {
  if (rpm < 0.7f) return 40.0f * rpm / 0.7f;
  if (rpm <= 0.85f) return 40.0f + (rpm - 0.7f) * 399.9999f;
  if (rpm <= 1.0f) return 100.0f;
  if (rpm <= 1.03f) return 100.0f + (rpm - 1.0f) * 100.0001f;
  return 103.0f;
}

// Open at rest, closed in the middle, open again at the top: 0 gives 100, 0.415 about 50, 0.83 to
// 0.99 gives 0, 1.01 about 50, and from 1.03 on 100.
float NozzleTarget(float rpm) {
  if (rpm <= 0.0f) return 100.0f;
  if (rpm <= 0.83f) return 100.0f - 120.48193f * rpm;
  if (rpm <= 0.99f) return 0.0f;
  if (rpm <= 1.03f) return (rpm - 0.99f) * 2500.0024f;
  return 100.0f;
}

// The refuel timer comes before the check for the block, so the indicator also runs out when no
// shared block exists. It is the one part here that changes state beyond the block and its two
// smoothed gauges.
void AircraftClass::WriteSharedCockpitState() {
  const uint32_t now = gSimElapsedMs.load();
  if (refuelIndicator == 3) {
    // Zero means the timer is not running, which is why leaving state 3 sets it back to 0.
    if (refuelIndicatorTime == 0) refuelIndicatorTime = now;
    // Started at 10000, the indicator resets at 13001 or later. The unsigned difference stays
    // right even if the clock wraps.
    if (now - refuelIndicatorTime > kRefuelResetMs) refuelIndicator = 0, refuelIndicatorTime = 0;
  } else {
    refuelIndicatorTime = 0;
  }
  uint8_t* block = simhook::SharedFlightBlock();
  // The write methods called below use the airframe and the faults without testing them, so this
  // check has to come first.
  if (block == nullptr || theAirframe == nullptr || mFaults == nullptr) return;
  WriteLampWord1(block);
  WriteLampWord2(block);
  WriteLampWord3(block);
  WriteInstrumentWord(block);
  const AirframeClass& af = *theAirframe;
  float fuel[3] = {};
  af.GetFuelGauge(&fuel[0], &fuel[1], &fuel[2]);
  // Three floats in a row, four bytes apart.
  for (int i = 0; i < 3; ++i) Write(block, shared::kFuelGauges + 4 * i, fuel[i]);
  // Each call closes a tenth of the gap: from 0 towards 100 the gauge shows 10, 19, 27.1. The
  // speed of the needle thus depends on how often this method is called.
  sharedEngineGauge += (EngineGaugeTarget(af.rpm) - sharedEngineGauge) * 0.1f;
  sharedNozzle += (NozzleTarget(af.rpm) - sharedNozzle) * 0.1f;
  Write(block, shared::kEngineGauge, sharedEngineGauge);
  Write(block, shared::kNozzle, sharedNozzle);
  // A switch value outside 0 to 2 is written as 0.
  Write(block, shared::kMainPower, static_cast<int32_t>(mainPower >= 0 && mainPower <= 2 ? mainPower : 0));
}

// faulted asks whether a subsystem has a fault of some kind, lit whether a numbered warning is on;
// the lamps draw on either, and some on the airframe directly.
void AircraftClass::WriteLampWord1(uint8_t* block) {
  const AirframeClass& af = *theAirframe;
  const SimFaults& faults = *mFaults;
  const auto faulted = [&faults](int subsystem) { return faults.GetFault(subsystem) != 0; };
  const auto lit = [&faults](int n) { return faults.GetWarning(n); };
  const bool engine = faulted(SimFaults::eng);
  // Read from the shared block and not from the airframe, so the angle of attack must already have
  // been written there for the three lamps below to be current.
  const float alpha = Read<float>(block, shared::kAlpha);
  Bits w;
  w.Set(0x1, faults.MasterCaution());
  w.Set(0x2, rfSwitch == kRFSilent);
  w.Set(0x8, lit(2));
  w.Set(0x20, (faults.GetFault(SimFaults::eng) & SimFaults::kEngineFire) != 0);
  w.Set(0x40, lit(kStoresLight));
  w.Set(0x80, af.hydraulics != 3);
  // Lit below about 0.405 of engine speed (15 / 37), or at any speed with an engine fault.
  w.Set(0x100, af.rpm * 37.0f < 15.0f || engine);
  w.Set(0x200, faulted(SimFaults::fcc));
  w.Set(0x400, af.canopyOpen != 0 || lit(kHudFccLight));
  w.Set(0x800, GearWarningCondition(static_cast<float>(ZPos()), GetKias(), ZDelta(), af.gearPos));
  // The three ranges meet without overlap, so one lamp is lit at a time: 11.4 lights 0x4000, 13
  // lights 0x2000 and 14 lights 0x1000.
  w.Set(0x1000, alpha >= 14.0f);
  w.Set(0x2000, alpha >= 11.5f && alpha < 14.0f);
  w.Set(0x4000, alpha < 11.5f);
  // The refuel lamps follow the indicator: 0 or 1 with the door open, then 2, then 3. The middle
  // one can also be lit by an airframe flag.
  w.Set(0x8000, (af.fuelSwitches & AirframeClass::kRefuelDoorOpen) != 0 && refuelIndicator <= 1);
  w.Set(0x10000, (af.flags & 0x400000) != 0 || refuelIndicator == 2);
  w.Set(0x20000, refuelIndicator == 3);
  w.Set(0x40000, faulted(SimFaults::flcs));
  w.Set(0x80000, lit(11));
  w.Set(0x100000, engine);
  // Narrower than the lamp before it: the same engine fault, but only at 0.75 of engine speed or
  // less.
  w.Set(0x200000, engine && af.rpm <= 0.75f);
  w.Set(0x400000, sharedLowFuel != 0);
  bool subsystemFault = faulted(SimFaults::amux) || faulted(SimFaults::bmux);
  if (IsRealisticAvionics()) {
    // Realistic avionics replace the two-subsystem test by one over each subsystem numbered below
    // unknown.
    subsystemFault = false;
    for (int subsystem = 0; subsystem < SimFaults::unknown; ++subsystem) subsystemFault = subsystemFault || faulted(subsystem);
  }
  w.Set(0x800000, subsystemFault);
  w.Set(0x1000000, lit(kRadarAltimeterLight));
  w.Set(0x2000000, faulted(SimFaults::iff));
  w.Set(0x4000000, lit(kRwrLight));
  w.Set(0x8000000, lit(18));
  w.Set(0x10000000, lit(kRwrSecondLight));
  w.Set(0x20000000, lit(kCabinPressureLight));
  // Bits 0x4 and 0x10 and the top two are not in the mask, so they keep what the block holds.
  WriteBits(block, shared::kLampWord1, w.mask(), w.bits());
}

void AircraftClass::WriteLampWord2(uint8_t* block) {
  const AirframeClass& af = *theAirframe;
  const SimFaults& faults = *mFaults;
  const auto faulted = [&faults](int subsystem) { return faults.GetFault(subsystem) != 0; };
  const auto lit = [&faults](int n) { return faults.GetWarning(n); };
  Bits w;
  const SimSensor* rwr = FindSensor(kRwrSensor);
  // If the player does not control the aircraft or it has no receiver, these bits stay out of the
  // mask and the block keeps its earlier values.
  if (IsSetFlag(kPlayerControlled) && rwr != nullptr) {
    w.Set(0x1, rwr->IsPowered());
    // The receiver's lamps by the cockpit's cases: 1 launch, 2 priority, 3 naval, 5 unknowns,
    // 4 target separation, 6 search, 8 activity, 9 ground priority.
    w.Set(0x2, rwr->RwrLampValue(1) != 0);
    w.Set(0x4, rwr->RwrLampValue(2) != 0);
    w.Set(0x8, rwr->RwrLampValue(3) != 0);
    // Cases 5 and 4 are crossed against the bit order: 5 goes to 0x10 and 4 to 0x20.
    w.Set(0x10, rwr->RwrLampValue(5) != 0);
    w.Set(0x20, rwr->RwrLampValue(4) != 0);
    w.Set(0x1000, rwr->RwrLampValue(6) != 0);
    w.Set(0x2000, rwr->RwrLampValue(8) != 0);
    w.Set(0x4000, rwr->RwrLampValue(9) != 0);
    // Asks for the option, the receiver's bus and the receiver itself, where bit 0x1 asks for the
    // last alone.
    w.Set(0x8000, g_bRWR && HasPower(kRwrPowerBus) && rwr->IsPowered());
  }
  // Without an ECM fit neither lamp below can light, even if the flag is on or a fault is set.
  const bool ecm = Sms != nullptr && Sms->HasEcm();
  w.Set(0x10000, ecm && IsSetFlag(SimFlag::ecmOn));
  w.Set(0x20000, ecm && (faulted(SimFaults::epod) || faulted(SimFaults::blkr)));
  w.Set(0x40000, lit(22));
  w.Set(0x80000, lit(23));
  w.Set(0x100000, (af.engineSystems & AirframeClass::kEpuRunning) != 0);
  w.Set(0x200000, (af.flags & AirframeClass::JfsRunning) != 0);
  w.Set(0x400000, lit(kLowRpmLight));
  w.Set(0x800000, lit(21));
  w.Set(0x1000000, lit(27));
  w.Set(0x2000000, lit(kSeatArmLight));
  w.Set(0x4000000, lit(29));
  w.Set(0x8000000, lit(30));
  w.Set(0x10000000, lit(31));
  w.Set(0x20000000, autopilotType == kTerrainFollowing);
  const bool gearFault = faulted(SimFaults::gear);
  bool gearLamp = false;
  // With main power off the lamp stays dark whatever the gear does.
  if (mainPower != kMainPowerOff) {
    // The lamp shows that gear and handle disagree: handle down with the gear at 0.6 lights it
    // until the position reaches 1.0, handle up until it reaches 0. A gear fault lights it either
    // way, the gear warning only with the handle up.
    gearLamp = af.gearHandle <= 0.0f ? (af.gearPos != 0.0f || gearFault || lit(kGearLight))
                                     : (af.gearPos != 1.0f || gearFault);
  }
  w.Set(0x40000000, gearLamp);
  WriteBits(block, shared::kLampWord2, w.mask(), w.bits());
}

void AircraftClass::WriteLampWord3(uint8_t* block) {
  const AirframeClass& af = *theAirframe;
  Bits w;
  // Pairs of power source bit and lamp bit. They do not line up, because lamp bits 0x2 and 0x4
  // belong to the generators: source 0x2 lights 0x8.
  constexpr uint32_t kSourceBits[6][2] = {{0x1, 0x1}, {0x2, 0x8}, {0x4, 0x10}, {0x8, 0x20}, {0x10, 0x40}, {0x20, 0x80}};
  for (const auto& source : kSourceBits) w.Set(source[1], (powerSource & source[0]) != 0);
  // Inverted: the two generator lamps light when the generator is not online.
  w.Set(0x2, (af.engineSystems & AirframeClass::kMainGenerator) == 0);
  w.Set(0x4, (af.engineSystems & AirframeClass::kStandbyGenerator) == 0);
  w.Set(0x100, (af.epuState & 0x1) != 0);
  w.Set(0x200, (af.epuState & 0x2) != 0);
  w.Set(0x400, mFaults->GetWarning(SimFaults::kNoMainPower) || (g_bINS && (insFlags & kInsCharged) == 0));
  // This bit and the next follow one condition and change together. The comparison relies on the
  // power states being numbered in order.
  w.Set(0x800, currentPower < kPowerEPU);
  w.Set(0x1000, currentPower < kPowerEPU);
  WriteBits(block, shared::kLampWord3, w.mask(), w.bits());
}

void AircraftClass::WriteInstrumentWord(uint8_t* block) {
  Bits w;
  w.Set(0x2000, simhook::Recording());
  // Set means the instrument is not working: either its mode is 0 or the aircraft has no power.
  w.Set(0x80, !(instrumentMode[0] != 0 && currentPower != kPowerNone));
  w.Set(0x100, !(instrumentMode[1] != 0 && currentPower != kPowerNone));
  // Without the INS option these three bits are left out of the mask and stay as they are in the
  // block. With it, each is set while its INS flag is clear.
  if (g_bINS) {
    w.Set(0x20, (insFlags & 0x80) == 0);
    w.Set(0x40, (insFlags & 0x100) == 0);
    w.Set(0x200, (insFlags & 0x800) == 0);
  }
  WriteBits(block, shared::kInstrumentWord, w.mask(), w.bits());
}
