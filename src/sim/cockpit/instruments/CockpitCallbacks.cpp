// The callback table and what every exec function reads and writes.
#include "sim/cockpit/instruments/CockpitCallbacks.h"

#include <array>

#include "app/PlayerOptions.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/cockpit/instruments/CPDial.h"
#include "sim/cockpit/instruments/CPDigits.h"
#include "sim/cockpit/instruments/CPIndicator.h"
#include "sim/cockpit/instruments/CPLight.h"
#include "sim/cockpit/instruments/CPLogDial.h"
#include "sim/cockpit/instruments/CPSABox.h"
#include "sim/cockpit/instruments/CockpitOwnship.h"
#include "sim/cockpit/instruments/CockpitSwitches.h"
#include "sim/core/base/SimFaults.h"

namespace cockpitcb {

AircraftClass* Player() { return CockpitPlayerAircraft(); }
bool OwnPlayer() { return CockpitOwnPlayerVehicle(); }
// Null stands for no player as well as for a player without an airframe, so callers need one test.
// The aircraft keeps ownership of what is returned.
AirframeClass* PlayerAirframe() {
  AircraftClass* player = Player();
  return player != nullptr ? player->theAirframe.get() : nullptr;
}
SimFaults* PlayerFaults() {
  AircraftClass* player = Player();
  return player != nullptr ? player->mFaults.get() : nullptr;
}
// False also means that there is no failure system. A caller that must tell the two apart tests
// PlayerFaults first, as FaultLight does.
bool Fault(int subsystem) {
  const SimFaults* faults = PlayerFaults();
  return faults != nullptr && faults->GetFault(subsystem) != 0;
}
bool Warning(int n) {
  const SimFaults* faults = PlayerFaults();
  return faults != nullptr && faults->GetWarning(n);
}

// A null object fails the cast just as one of another kind does, so neither is written.
void SetLight(CPObject* object, int state) {
  if (auto* light = dynamic_cast<CPLight*>(object)) light->state = state;
}
// The two dial classes are tried in turn, so one exec function can serve a slot whichever dial the
// data file gives it.
void SetDial(CPObject* object, float value) {
  if (auto* dial = dynamic_cast<CPDial*>(object)) {
    dial->value = value;
  } else if (auto* logDial = dynamic_cast<CPLogDial*>(object)) {
    logDial->value = value;
  }
}
void SetTape(CPObject* object, int tape, float value) {
  auto* indicator = dynamic_cast<CPIndicator*>(object);
  // The test for a negative tape has to come before the conversion to size_t, which would turn -1
  // into a huge index.
  if (indicator != nullptr && tape >= 0 && tape < static_cast<int>(indicator->values.size())) {
    indicator->values[static_cast<size_t>(tape)] = value;
  }
}
// An object of another kind counts as 0 tapes, so a loop up to this count does nothing for it.
int TapeCount(CPObject* object) {
  const auto* indicator = dynamic_cast<const CPIndicator*>(object);
  return indicator != nullptr ? static_cast<int>(indicator->values.size()) : 0;
}
void SetDigits(CPObject* object, long value) {
  if (auto* digits = dynamic_cast<CPDigits*>(object)) digits->SetValue(value);
}
// This goes through SetLine, so the text is cut to the box's line size and the value remembered by
// SetLineFor is forgotten.
void SetSABoxLine(CPObject* object, int line, const std::string& text) {
  if (auto* box = dynamic_cast<CPSABox*>(object)) box->SetLine(line, text.c_str());
}

}  // namespace cockpitcb

namespace {

using namespace cockpitcb;

// A light of a fault or a warning of the player vehicle's failure system.
template <int N>
void FaultLight(CPObject* o) {
  // Without a failure system the light keeps its last state instead of going dark; Fault alone
  // could not show that difference.
  if (PlayerFaults() != nullptr) SetLight(o, Fault(N) ? 1 : 0);
}
template <int N>
void WarningLight(CPObject* o) {
  if (PlayerFaults() != nullptr) SetLight(o, Warning(N) ? 1 : 0);
}
// The callback signature has room for the object alone, so the other two arguments of RwrLight are
// fixed at compile time, giving one function per combination.
template <int Which, bool Ownship>
void Rwr(CPObject* o) {
  RwrLight(o, Which, Ownship);
}
template <uint32_t Bits>
void PowerLight(CPObject* o) {
  // Without a player the light keeps its last state.
  const AircraftClass* player = Player();
  if (player != nullptr) SetLight(o, player->HasPower(Bits) ? 1 : 0);
}
// With realistic avionics: lit without a vehicle or while its avionics status bit is clear.
template <uint32_t Bit>
void AvionicsStatusLight(CPObject* o) {
  // The two fallbacks differ: without realistic avionics the light goes dark, but with them a
  // missing vehicle lights it. For bit 7, insFlags of 0x80 gives 0 and insFlags of 0 gives 1.
  if (!IsRealisticAvionics()) return SetLight(o, 0);
  const AircraftClass* player = Player();
  SetLight(o, player == nullptr || (player->insFlags & Bit) == 0 ? 1 : 0);
}
// The airframe's flag word: lit while bit `Bit` is set (Clear false) or clear (Clear true).
template <uint32_t Bit, bool Clear>
void AirframeFlagLight(CPObject* o) {
  const AirframeClass* af = PlayerAirframe();
  // Comparing with Clear inverts the test when Clear is true: a clear bit gives false != true, so
  // the light is lit, and a set bit gives true != true, so it is dark.
  if (af != nullptr) SetLight(o, ((af->flags & Bit) != 0) != Clear ? 1 : 0);
}
// Takes a bit number and shifts it here, whereas AirframeFlagLight takes a ready-made mask; mixing
// the two up compiles but tests the wrong bit.
template <int Bit>
void EpuStateLight(CPObject* o) {
  const AirframeClass* af = PlayerAirframe();
  if (af != nullptr) SetLight(o, (af->epuState & (1u << Bit)) != 0 ? 1 : 0);
}
template <int Bit>
void HydraulicBitLight(CPObject* o) {
  const AirframeClass* af = PlayerAirframe();
  if (af != nullptr) SetLight(o, (af->hydraulics & (1u << Bit)) != 0 ? 1 : 0);
}
// With realistic avionics: lit unless the vehicle has both its navigation flag and main power.
template <int Flag>
void NavigationPowerLight(CPObject* o) {
  const AircraftClass* player = Player();
  // A missing player gives a dark light here, unlike in AvionicsStatusLight, where it gives a lit
  // one.
  if (!IsRealisticAvionics() || player == nullptr) return SetLight(o, 0);
  // Either value at zero is enough to light the lamp: a non-zero mode with currentPower 0 gives 1.
  const bool both = player->instrumentMode[Flag] != 0 && player->currentPower != 0;
  SetLight(o, both ? 0 : 1);
}
// The lamps whose vehicle members (the cockpit light bits, the three-way switches, flag bytes 1
// to 3) the aircraft does not keep: dark while a player vehicle exists.
void VehicleRoleLight(CPObject* o) {
  if (Player() != nullptr) SetLight(o, 0);
}
// Writes its state whether or not there is a player, unlike the lights above that return early.
void AlwaysLit(CPObject* o) { SetLight(o, 1); }
void TerrainFollowingLight(CPObject* o) {
  const AircraftClass* player = Player();
  if (player != nullptr) SetLight(o, player->autopilotType == AircraftClass::kTerrainFollowing ? 1 : 0);
}
void RfSilentLight(CPObject* o) {
  const AircraftClass* player = Player();
  if (player != nullptr) SetLight(o, player->rfSwitch == AircraftClass::kRFSilent ? 1 : 0);
}
// Gives the third member of slots 9 and 10 a callable function, where rows made by Row hold null.
void Nothing(CPObject*) {}

// Sets the exec function alone; a slot that needs another member spells out its row in braces, as
// slots 9 and 10 do.
constexpr CPCallbackRow Row(CPCallback exec) { return {exec, nullptr, nullptr}; }

constexpr int kSlots = kCPCallbackSlots;
// The array starts out empty, so slots that are not assigned below, such as 54, 57, 74 to 76, 79
// and 115 to 118, keep rows without functions. The index is the number stored in the data file's
// records, so rows cannot be renumbered or closed up.
constexpr std::array<CPCallbackRow, kSlots> BuildTable() {
  std::array<CPCallbackRow, kSlots> t{};
  t[0] = Row(EcmLight);
  t[1] = Row(EcmFailLight);
  // The light numbers do not follow the slot order: slots 2 to 5 show 6, 7, 9 and 8. Slots 58 to
  // 61 repeat that sequence with the ownship argument true, so a change to one group usually
  // concerns the other.
  t[2] = Row(Rwr<6, false>);
  t[3] = Row(Rwr<7, false>);
  t[4] = Row(Rwr<9, false>);
  t[5] = Row(Rwr<8, false>);
  t[6] = Row(AoaIndexerLight);
  t[7] = Row(RefuelLight);
  t[8] = Row(RefuelDisconnectLight);
  t[9] = {AoaTape, nullptr, Nothing};
  t[10] = {VerticalSpeedTape, nullptr, Nothing};
  t[11] = Row(FuelFlowDrums);
  t[12] = Row(OilPressureDial);
  t[13] = Row(NozzleDial);
  t[14] = Row(RpmDial);
  t[15] = Row(LowAlphaLight);
  t[16] = Row(RadioChannelDigits);
  t[17] = Row(GearHandleLamp);
  t[18] = Row(MasterCautionLight);
  t[19] = Row(SABoxText);
  // Here too the order is particular: slots 20 to 25 show 1, 0, 2, 5, 3 and 4.
  t[20] = Row(Rwr<1, false>);
  t[21] = Row(Rwr<0, false>);
  t[22] = Row(Rwr<2, false>);
  t[23] = Row(Rwr<5, false>);
  t[24] = Row(Rwr<3, false>);
  t[25] = Row(Rwr<4, false>);
  // The argument is a mask, while the 28 of WarningLight two rows down is a warning number; the
  // two are unrelated.
  t[26] = Row(AirframeFlagLight<1u << 28, false>);
  t[27] = Row(AirframeFlagLight<1u << 2, false>);
  t[28] = Row(WarningLight<28>);
  t[29] = Row(VehicleRoleLight);
  t[30] = Row(VehicleRoleLight);
  t[31] = Row(VehicleRoleLight);
  t[32] = Row(AltitudeDrums);
  t[33] = Row(AltimeterHundredsDial);
  t[34] = Row(AirspeedDial);
  t[35] = Row(MachDigits);
  for (int s = 36; s <= 39; ++s) t[static_cast<size_t>(s)] = Row(VehicleRoleLight);
  t[40] = Row(Rpm3D);
  t[41] = Row(Nozzle3D);
  t[42] = Row(EngineTemp3D);
  t[43] = Row(OilPressure3DDial);
  t[44] = Row(AltimeterHundreds3D);
  // The bits run against the slots: 45 shows bit 1 and 46 shows bit 0.
  t[45] = Row(EpuStateLight<1>);
  t[46] = Row(EpuStateLight<0>);
  t[47] = Row(WarningLight<34>);
  t[48] = Row(VehicleRoleLight);
  t[49] = Row(VehicleRoleLight);
  t[50] = Row(TerrainFollowingLight);
  t[51] = Row(GearHandleLampPowered);
  t[52] = Row(VehicleRoleLight);
  t[53] = Row(VehicleRoleLight);
  t[55] = Row(ChaffDigits);
  t[56] = Row(FlareDigits);
  t[58] = Row(Rwr<6, true>);
  t[59] = Row(Rwr<7, true>);
  t[60] = Row(Rwr<9, true>);
  t[61] = Row(Rwr<8, true>);
  t[62] = Row(FaultLight<12>);
  t[63] = Row(WarningLight<11>);
  t[64] = Row(EngineFaultLowRpmLight);
  t[65] = Row(FuelLowLight);
  t[66] = Row(FaultAckLight);
  t[67] = Row(FaultLight<23>);
  t[68] = Row(FaultLight<18>);
  t[69] = Row(FaultLight<24>);
  t[70] = Row(WarningLight<18>);
  t[71] = Row(WarningLight<19>);
  t[72] = Row(WarningLight<20>);
  t[73] = Row(FaultLight<8>);
  t[77] = Row(HsiDistanceDigits);
  t[78] = Row(HsiCourseDigits);
  t[80] = Row(LeadingEdgeTape);
  t[81] = Row(TrailingEdgeTape);
  t[82] = Row(SpeedBrakeTape);
  t[83] = Row(GearWarningLight);
  t[84] = Row(SpeedBrakeLight);
  t[85] = Row(HydraulicLight);
  t[86] = Row(EngineFaultBitsLight);
  t[87] = Row(WarningLight<2>);
  t[88] = Row(WarningLight<22>);
  t[89] = Row(WarningLight<23>);
  t[90] = Row(WarningLight<26>);
  t[91] = Row(WarningLight<21>);
  t[92] = Row(WarningLight<27>);
  t[93] = Row(WarningLight<32>);
  t[94] = Row(WarningLight<29>);
  t[95] = Row(WarningLight<30>);
  t[96] = Row(WarningLight<31>);
  t[97] = Row(MachDial);
  t[98] = Row(ThrottleDial);
  // With Clear true, slots 99 and 100 light while their flag is clear, the reverse of slots 26 and
  // 27.
  t[99] = Row(AirframeFlagLight<1u << 10, true>);
  t[100] = Row(AirframeFlagLight<1u << 6, true>);
  t[101] = Row(RfSilentLight);
  t[102] = Row(PowerLight<0x100000u>);
  t[103] = Row(SpeedBrakeOpenLight);
  t[104] = Row(AvionicsStatusLight<1u << 7>);
  t[105] = Row(AvionicsStatusLight<1u << 8>);
  t[106] = Row(AvionicsStatusLight<1u << 11>);
  t[107] = Row(WarningLight<35>);
  t[108] = Row(VehicleRoleLight);
  t[109] = Row(AvionicsStatusLight<1u << 13>);
  t[110] = Row(TankerLinkLight);
  t[111] = Row(NavigationPowerLight<0>);
  t[112] = Row(NavigationPowerLight<1>);
  t[113] = Row(MainPowerLowLight);
  t[114] = Row(AlwaysLit);
  t[119] = Row(FuelPointerA);
  t[120] = Row(FuelPointerB);
  t[121] = Row(FuelTotalDigits);
  t[122] = Row(HydraulicBitLight<0>);
  t[123] = Row(EpuFuelDial);
  t[124] = Row(ClockHourDial);
  t[125] = Row(ClockMinuteDial);
  t[126] = Row(ClockSecondDial);
  t[127] = Row(HeadingTape);
  t[128] = Row(HydraulicBitLight<1>);
  // The three rows are identical because the leg depends on the slot number, which GearLightLeg
  // maps for 129 to 131; moving a row to another slot would break that mapping.
  t[129] = Row(GearLight);
  t[130] = Row(GearLight);
  t[131] = Row(GearLight);
  t[132] = Row(PitchTrimDial);
  t[133] = Row(RollTrimDial);
  t[134] = Row(VerticalVelocityDial);
  t[135] = Row(EngineValueDial);
  t[136] = Row(TrailingEdgeDial);
  t[137] = Row(LeadingEdgeDial);
  t[138] = Row(GunRoundsDial);
  t[139] = Row(GunRoundsTapes);
  t[140] = Row(TurnRateTape);
  t[141] = Row(BankRatioTape);
  return t;
}

// The initialiser is a constant expression, so the table is ready before dynamic initialisation
// starts and other static objects can look slots up.
const std::array<CPCallbackRow, kSlots> kTable = BuildTable();

}  // namespace

// A slot outside the table gives the same empty row as an unassigned one, so callers need a single
// null test on exec. The row is returned by value, and changing the copy leaves the table as it
// is.
CPCallbackRow CPObjectCallbacks(int slot) {
  if (slot < 0 || slot >= kSlots) return {};
  return kTable[static_cast<size_t>(slot)];
}
