#pragma once
// The places in the shared flight-data block the aircraft writes (AircraftSharedState.cpp) and the
// two gauge curves it smooths towards.
namespace shared {
constexpr int kBlockSize = 1920;
constexpr int kAltitude = 8;
constexpr int kVerticalSpeed = 20;
constexpr int kAlpha = 24;
constexpr int kNozzle = 68;
constexpr int kEngineGauge = 104;
constexpr int kLampWord1 = 108;
constexpr int kLampWord2 = 124;
constexpr int kLampWord3 = 128;
constexpr int kInstrumentWord = 232;
constexpr int kFuelGauges = 1888;
constexpr int kMainPower = 1916;
}  // namespace shared

// The engine gauge's and the nozzle's positions (percent) for an rpm fraction.
float EngineGaugeTarget(float rpm);
float NozzleTarget(float rpm);
