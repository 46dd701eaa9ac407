#include "sim/cockpit/OTWDriverSharedData.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <numbers>

#include "app/lcd/LcdPanel.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/AeroData.h"
#include "sim/airframe/Airframe.h"
#include "sim/avionics/Hud.h"
#include "sim/avionics/icp/ICPClass.h"
#include "sim/avionics/navigation/NavigationSystem.h"
#include "sim/cockpit/MiscKeyCommands.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/cockpit/instruments/CockpitCallbacks.h"
#include "sim/cockpit/panels/CockpitManager.h"
#include "sim/core/base/SimFaults.h"
#include "sim/core/environment/Weather.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/input/HeadTracker.h"
#include "sim/input/SimInputs.h"
#include "vortlib/joindata/GameClock.h"

namespace {

constexpr float kDegreesToRadians = 0.01745329f;
constexpr int kFirstGearDof = 19;
constexpr uint32_t kDedBus = 0x8;
constexpr uint8_t kEntityFlagBit6 = 64;

// The full travel of each gear part of an aircraft type (radians), converted once per run.
const float* GearTravel(const AirframeClass& af) {
  static int type = -1;
  static float travel[3] = {};
  if (type != af.vehicleIndex) {
    type = af.vehicleIndex;
    for (int i = 0; i < 3; ++i) travel[i] = af.GearValue(i, AeroInput::GearColumn::restAngle) * kDegreesToRadians;
  }
  return travel;
}

void WriteBlockA(SharedFlightBlock& b, const AircraftClass& a, const AirframeClass& af) {
  b.x = static_cast<float>(a.XPos());
  b.y = static_cast<float>(a.YPos());
  b.z = static_cast<float>(a.ZPos());
  b.xDot = a.XDelta(), b.yDot = a.YDelta(), b.zDot = a.ZDelta();
  b.alpha = a.GetAlpha(), b.beta = a.GetBeta(), b.gamma = a.GetGamma();
  b.pitch = a.Pitch(), b.roll = a.Roll(), b.yaw = a.Yaw();
  b.mach = af.mach, b.kias = a.GetKias(), b.vt = a.GetVt(), b.gs = a.GetNz();
  float heading = a.Yaw();
  if (heading < 0.0f) heading += 2.0f * std::numbers::pi_v<float>;
  float windSpeed = 0.0f, windHeading = 0.0f;
  if (TheWeather != nullptr) {
    windSpeed = TheWeather->WindSpeed(b.x, b.y, b.z);
    windHeading = TheWeather->WindHeading(b.x, b.y, b.z);
  }
  b.windOffset = std::atan2(windSpeed * std::sin(windHeading - heading), b.vt);
}

bool NavigationSourcesFailed(const AircraftClass& a) {
  const SimFaults* f = a.mFaults.get();
  return f != nullptr && f->GetFault(SimFaults::cadc) != 0 && f->GetFault(SimFaults::ins) != 0 &&
         f->GetFault(SimFaults::gps) != 0;
}

void WriteAirframe(SharedFlightBlock& b, const AircraftClass& a, const AirframeClass& af) {
  const float r = af.rpm;
  // The aircraft's own cockpit step smooths the nozzle and oil gauge into the block in the same
  // frame; only an aircraft without that step has them computed here.
  const bool aircraftWrote = a.mFaults != nullptr;
  if (!aircraftWrote) b.nozzle = cockpitcb::NozzlePosition3D(r);
  b.fuel1 = af.fuel, b.fuel2 = af.externalFuel, b.fuelFlow = af.fuelFlow;
  b.rpm = 100.0f * r;
  b.engineTemp = 700.0f + 135.0f * r;
  b.gearPos = af.gearPos;
  b.brake = af.IsSet(AirframeClass::WheelBrakes) ? 1.0f : 0.0f;
  b.airframeValue = af.speedBrake;
  if (!aircraftWrote) b.oilGauge = cockpitcb::OilPressure3D(r);
  b.chaffCount = a.counterMeasureStation[1].count;
  b.flareCount = a.counterMeasureStation[0].count;
  const float* travel = GearTravel(af);
  for (int i = 0; i < 3; ++i) {
    const bool broken = i < af.NumGear() && af.gear != nullptr && (af.gear[static_cast<size_t>(i)].status & 0xF) != 0;
    b.gearDof[i] = broken || travel[i] == 0.0f ? 0.0f : a.GetDOFValue(kFirstGearDof + i) / travel[i];
  }
}

// The display's texts, their marks and the keyboard LCD's copy.
void WriteTexts(SharedFlightBlock& b, const AircraftClass& a, CockpitManager* cockpit) {
  if (cockpit == nullptr || cockpit->Icp() == nullptr || !cockpit->HasDataEntryDisplay()) return;
  ICPClass& icp = *cockpit->Icp();
  icp.RefreshRows();
  icp.UpdatePFLText();
  const SimFaults* f = a.mFaults.get();
  if (f == nullptr || !a.HasPower(kDedBus) || f->GetFault(SimFaults::ufc) != 0) return;
  char lcd[LcdPanel::kDedLines][LcdPanel::kDedColumns];
  for (int row = 0; row < SharedFlightBlock::kTextLines; ++row) {
    std::memcpy(b.dedLines[row], icp.dedRows[row], SharedFlightBlock::kTextColumns);
    std::memcpy(b.pflLines[row], icp.pflRows[row], SharedFlightBlock::kTextColumns);
    std::memcpy(b.dedInvert[row], icp.dedAttributes[row], SharedFlightBlock::kTextColumns);
    std::memcpy(b.pflInvert[row], icp.pflAttributes[row], SharedFlightBlock::kTextColumns);
    std::memcpy(lcd[row], icp.dedRows[row], LcdPanel::kDedColumns);
    if (char* p = static_cast<char*>(std::memchr(lcd[row], 1, LcdPanel::kDedColumns))) *p = '^';
    if (char* p = static_cast<char*>(std::memchr(lcd[row], 4, LcdPanel::kDedColumns))) *p = '*';
    if (char* p = static_cast<char*>(std::memchr(lcd[row], 4, LcdPanel::kDedColumns))) *p = '*';
  }
  if (gLcdPanel != nullptr) gLcdPanel->ShowDed(lcd);
  if (gNavigationSys != nullptr) b.tacanChannel0 = gNavigationSys->GetTacanChannel(0);
}

void WriteHsi(SharedFlightBlock& b, const AircraftClass& a, CockpitManager* cockpit) {
  if (cockpit == nullptr) return;
  const CockpitIlsBars& bars = cockpit->HostIlsBars();
  b.adiHorz = bars.vertical;
  b.adiVert = bars.lateral;
  HsiData* hsi = cockpit->Hsi();
  if (hsi == nullptr) return;
  const bool live = !a.IsDead() && !a.IsExploding() && a.IsAwake() && TheHud != nullptr && TheHud->Ownship() != nullptr &&
                    SimDriver.PlayerEntity() != nullptr;
  if (live) hsi->Execute();
  for (int i = 0; i < 3; ++i) b.hsiState[i] = hsi->GetState(i);
  for (int i = 0; i < SharedFlightBlock::kHsiValues; ++i) b.hsiValues[i] = hsi->GetValue(i);
  uint32_t bits = b.hsiBits & ~0x1Fu;
  for (int i = 0; i < HsiData::kFlags; ++i) {
    if (hsi->GetFlag(i) != 0) bits |= 1u << i;
  }
  b.hsiBits = bits;
}

bool Within(float value, float limit) { return std::isfinite(value) && value >= -limit && value <= limit; }

}  // namespace

void TakeHeadValues(SharedFlightBlock& block, const SharedFlightBlock& area) {
  constexpr float pi = std::numbers::pi_v<float>;
  const auto take = [](float& mine, float theirs, float limit) {
    if (Within(theirs, limit)) mine = theirs;
  };
  take(block.headPitch, area.headPitch, pi);
  take(block.headRoll, area.headRoll, pi);
  take(block.headYaw, area.headYaw, pi);
  take(block.headX, area.headX, 1.0f);
  take(block.headY, area.headY, 1.0f);
  take(block.headZ, area.headZ, 1.0f);
}

void ShareFlightData(OTWDriverClass& driver) {
  // A new frame: the data entry display's rows are formatted again once.
  if (driver.cockpit != nullptr && driver.cockpit->Icp() != nullptr) driver.cockpit->Icp()->MarkRowsStale();
  auto* aircraft = dynamic_cast<AircraftClass*>(driver.viewObject);
  if (aircraft == nullptr || driver.viewObject != static_cast<VuEntity*>(SimDriver.PlayerEntity())) return;
  const AirframeClass* af = aircraft->theAirframe.get();
  if (af == nullptr) return;
  SharedFlightBlock& b = gSharedFlightBlock;
  if (!NavigationSourcesFailed(*aircraft)) WriteBlockA(b, *aircraft, *af);
  WriteAirframe(b, *aircraft, *af);
  WriteTexts(b, *aircraft, driver.cockpit);
  b.versionNum = SharedFlightBlock::kVersion;
  if (gNavigationSys != nullptr) b.tacanChannel1 = gNavigationSys->GetTacanChannel(1);
  WriteHsi(b, *aircraft, driver.cockpit);
  b.trim1 = UserInputs.pitchTrim;
  b.trim2 = UserInputs.rollTrim;
  b.trimYaw = UserInputs.yawTrim;
  uint8_t* area = driver.SharedArea();
  if (area == nullptr) return;
  if (!HeadTrackerOn()) {
    // Only the head values are an outside program's to write: those are read back.
    SharedFlightBlock outside;
    std::memcpy(&outside.headPitch, area + offsetof(SharedFlightBlock, headPitch), 3 * sizeof(float));
    std::memcpy(&outside.headX, area + offsetof(SharedFlightBlock, headX), 3 * sizeof(float));
    TakeHeadValues(b, outside);
  }
  std::memcpy(area, &b, sizeof b);
}

void ShareTactileData(OTWDriverClass& driver, const double camera[3]) {
  uint8_t* area = driver.TactileArea();
  if (driver.viewObject == nullptr || area == nullptr) return;
  TactileStateBlock& t = gTactileStateBlock;
  const auto* entity = dynamic_cast<const VortanEntity*>(driver.viewObject);
  t.flagBit6 = entity != nullptr && (entity->EntityFlags() & kEntityFlagBit6) != 0 ? 1 : 0;
  t.ejecting = entity != nullptr && entity->IsEject() ? 1 : 0;
  t.paused = gRequestedTimeCompression.load() == 0 ? 1 : 0;
  t.notFrozen = gMiscKeys.motionFreeze ? 0 : 1;
  t.viewFlag = entity != nullptr && entity->IsSimEntity() ? 1 : 0;
  t.camX = static_cast<float>(camera[0]);
  t.camY = static_cast<float>(camera[1]);
  t.camZ = static_cast<float>(camera[2]);
  if (const auto* aircraft = dynamic_cast<const AircraftClass*>(driver.viewObject)) t.gs = aircraft->GetNz();
  std::memcpy(area, &t, sizeof t);
}
