#pragma once
// The caution panel's light numbers the aircraft's caution step sets and clears
// (AircraftCautions.cpp), and the gear warning's condition it shares with the shared cockpit words.
constexpr int kRfSilentLight = 0;
constexpr int kHydraulicsLight = 5;
constexpr int kEngineLight = 6;
constexpr int kFccLight = 7;
constexpr int kHudFccLight = 8;
constexpr int kGearLight = 9;
constexpr int kEngineFaultLight = 12;
constexpr int kFuelLowLight = 13;
constexpr int kMuxLight = 14;
constexpr int kRadarAltimeterLight = 15;
constexpr int kIffLight = 16;
constexpr int kRwrLight = 17;
constexpr int kRwrSecondLight = 19;
constexpr int kCabinPressureLight = 20;
constexpr int kExternalFuelLight = 24;
constexpr int kBingoLight = 25;
constexpr int kLowRpmLight = 26;
constexpr int kStoresLight = 28;
constexpr int kSeatArmLight = 32;

// Below 10000 ft, slower than 190 knots, sinking at 250 ft/min or more, the gear not fully down.
bool GearWarningCondition(float z, float kias, float zDelta, float gearPos);
// Whether warning 28 (the stores' G limit against the CAT III switch) is shown, once per process.
bool StoresWarningShown();
