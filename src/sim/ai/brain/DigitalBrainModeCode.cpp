// The entries the brain calls in other parts: the mode code, which is not built yet (each entry
// reports itself once and does the least its caller needs: nothing changes, no call is made), the
// airbase's tower, the flight's wingman messages and the airbase's point data.
#include "app/log/NotBuiltYet.h"
#include "campaign/entities/CampBase.h"
#include "campaign/objectives/ObjectivePoints.h"
#include "platform/Rand.h"
#include "sim/ai/atc/ATCBrain.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/aircraft/Aircraft.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/messages/controllers/WingmanMessages.h"

void DigitalBrain::SensorFusion() { NotBuiltYet("DigitalBrain::UpdateTargetPicture"); }
void DigitalBrain::Actions() { NotBuiltYet("DigitalBrain::Actions"); }
void DigitalBrain::RunMode() { NotBuiltYet("DigitalBrain::RunMode"); }

float DigitalBrain::CalculateMAR(SimTargetEntry*) {
  NotBuiltYet("DigitalBrain::CalculateMAR");
  return 0.0f;
}

void DigitalBrain::SetGroundTarget(SimTargetEntry*) { NotBuiltYet("DigitalBrain::SetGroundTarget"); }
void DigitalBrain::AiShooterMode() { NotBuiltYet("DigitalBrain::AiShooterMode"); }
void DigitalBrain::SendRadioCall(const BrainRadioCall&) { NotBuiltYet("DigitalBrain::SendRadioCall"); }
int DigitalBrain::RadarDraw() { return platform::Rand() % 100; }

void DigitalBrain::SendCommand(int extent, uint32_t command, VU_ID target) {
  AiSendCommand(self, extent, command, target);
}

// The tower's answers: the runway it gives this aircraft, and how far out on that runway's final the
// next injected aircraft goes.
int DigitalBrain::FindBestRunway(ATCBrain* tower, int followTraffic) {
  return tower != nullptr ? tower->FindBestRunway(self, followTraffic != 0) : 0;
}

float DigitalBrain::GetInjectDistance(ATCBrain* tower, int runway) {
  return tower != nullptr ? tower->GetInjectDistance(runway) : 0.0f;
}

void DigitalBrain::AddInjectDistance(ATCBrain* tower, int runway, float nm) {
  if (tower != nullptr) tower->AddInjectDistance(runway, nm);
}

bool DigitalBrain::FindRunwayEnd(VortanEntity* airbase, int runway, RunwayEnd* end) {
  const PointHeader* header = GetPointHeader(runway);
  const int point = GetPointHeaderFirstPoint(runway);
  auto* objective = dynamic_cast<CampBaseClass*>(airbase);
  if (header == nullptr || point == 0 || objective == nullptr) return false;
  GetPointPosition(objective, point, &end->x, &end->y);
  end->dx = header->directionX;
  end->dy = header->directionY;
  return true;
}

void DigitalBrain::MachHold(float, float, int) { NotBuiltYet("DigitalBrain::MachHold"); }
void DigitalBrain::StickCommand(float, float, int) { NotBuiltYet("stickCmd"); }
void DigitalBrain::RollTowards(float) { NotBuiltYet("DigitalBrain::SetRollRate"); }
void DigitalBrain::AltitudeHold(float) { NotBuiltYet("DigitalBrain::AltitudeHold"); }
void DigitalBrain::HeadingAndAltitudeHold(float, float) { NotBuiltYet("DigitalBrain::HeadingAndAltitudeHold"); }
void DigitalBrain::DropChaffAndFlare() { NotBuiltYet("AircraftClass::DropProgrammed"); }
void DigitalBrain::FlyBvrTrackPoint() { NotBuiltYet("DigitalBrain::FlyBvrTrackPoint"); }
