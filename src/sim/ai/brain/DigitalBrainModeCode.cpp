// The mode code's entries the brain's frame calls. The mode code is not built yet: each entry
// reports itself once and does the least its caller needs (nothing changes, no call is made).
#include "app/log/NotBuiltYet.h"
#include "platform/Rand.h"
#include "sim/ai/brain/DigitalBrain.h"

void DigitalBrain::SensorFusion() { NotBuiltYet("DigitalBrain::UpdateTargetPicture"); }
void DigitalBrain::Actions() { NotBuiltYet("DigitalBrain::Actions"); }
void DigitalBrain::RunMode() { NotBuiltYet("DigitalBrain::RunMode"); }

float DigitalBrain::CalculateMAR(SimTargetEntry*) {
  NotBuiltYet("DigitalBrain::CalculateMAR");
  return 0.0f;
}

void DigitalBrain::SetGroundTarget(SimTargetEntry*) { NotBuiltYet("DigitalBrain::SetGroundTarget"); }
void DigitalBrain::AiShooterMode() { NotBuiltYet("AiSendCommand"); }
void DigitalBrain::SendRadioCall(const BrainRadioCall&) { NotBuiltYet("DigitalBrain::SendRadioCall"); }
int DigitalBrain::RadarDraw() { return platform::Rand() % 100; }

VU_ID DigitalBrain::NearestFriendlyAirbase() {
  NotBuiltYet("FindNearestFriendlyAirbase");
  return VU_ID{};
}

void DigitalBrain::CountMissiles() { NotBuiltYet("SMSClass station weapon types"); }

int DigitalBrain::FindBestRunway(int) {
  NotBuiltYet("ATCBrain::FindBestRunway");
  return 0;
}

void DigitalBrain::MachHold(float, float, int) { NotBuiltYet("DigitalBrain::MachHold"); }
void DigitalBrain::StickCommand(float, float, int) { NotBuiltYet("stickCmd"); }
void DigitalBrain::RollTowards(float) { NotBuiltYet("DigitalBrain::SetRollRate"); }
void DigitalBrain::AltitudeHold(float) { NotBuiltYet("DigitalBrain::AltitudeHold"); }
void DigitalBrain::HeadingAndAltitudeHold(float, float) { NotBuiltYet("DigitalBrain::HeadingAndAltitudeHold"); }
void DigitalBrain::DropChaffAndFlare() { NotBuiltYet("AircraftClass::DropProgrammed"); }
void DigitalBrain::FlyBvrTrackPoint() { NotBuiltYet("DigitalBrain::FlyBvrTrackPoint"); }
