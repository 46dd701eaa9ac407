#pragma once
// The view tests' world: the player's fighter flying level at 10000 ft, the local session flying,
// the driver's two cockpit managers, and the view state put back after each test.
#include "AircraftTestSupport.h"
#include "app/PlayerOptions.h"
#include "sim/cockpit/panels/CockpitManager.h"
#include "sim/cockpit/panels/CockpitRecordReader.h"
#include "sim/cockpit/OTWDriver.h"
#include "vortlib/entities/LocalSession.h"

namespace viewtest {

class ViewTest : public simtest::AircraftTest {
 protected:
  void SetUp() override {
    AircraftTest::SetUp();
    player = Airborne(0);
    MakePlayer(player);
    SetLocalFlyState(3);
    ResetDriver();
    OTWDriver.cockpit = new CockpitManager;
    OTWDriver.padlockCockpit = new CockpitManager;
    for (CockpitManager* manager : {OTWDriver.cockpit, OTWDriver.padlockCockpit}) AddPanels(*manager);
    savedPadlock = gPlayerOptions.PadlockLevel;
    gPlayerOptions.PadlockLevel = 1;
  }
  void TearDown() override {
    gPlayerOptions.PadlockLevel = savedPadlock;
    ResetDriver();
    delete OTWDriver.cockpit;
    delete OTWDriver.padlockCockpit;
    OTWDriver.cockpit = OTWDriver.padlockCockpit = nullptr;
    SetLocalFlyState(0);
    AircraftTest::TearDown();
  }
  // The panels the view modes ask for, read as a cockpit file's panel records.
  static void AddPanels(CockpitManager& manager) {
    std::vector<CockpitRecord> panels;
    for (const int id : {100, 1100, 1200, 91100, 151100, 391100}) {
      CPPanelRecord panel;
      panel.idNum = id;
      panels.push_back({CockpitRecordKind::panel, panel});
    }
    const std::vector<uint8_t> file = EncodeCockpitFile(panels);
    CockpitRecordReader reader(std::vector<uint8_t>(file.begin() + 8, file.end()));
    manager.ReadBinaryFile(reader, kCockpitFileVersion);
    manager.ResolveReferences();
  }
  // The panel a manager shows from the next frame's start (-1 none).
  static int Shown(CockpitManager* manager) {
    manager->ActivatePendingPanel();
    return manager->ActivePanelId();
  }
  static void ResetDriver() {
    OTWDriver.SetViewObject(nullptr);
    OTWDriver.SetTrackObject(nullptr);
    OTWDriver.viewMode = 0;
    OTWDriver.ejectCamera = 0;
    OTWDriver.actionCamera = 0;
    OTWDriver.narrowFOV = 0;
    OTWDriver.fieldOfView = 1.0471976f;
    OTWDriver.flybyTimeout = 0;
    OTWDriver.endFlightTimer = 0;
    OTWDriver.azDir = OTWDriver.elDir = 0.0f;
    OTWDriver.chaseAz = OTWDriver.chaseEl = 0.0f;
    OTWDriver.chaseRange = -500.0f;
    OTWDriver.chaseRoll = 0.0f;
    OTWDriver.frameTimeMs = 0;
    OTWDriverClass::orbitAtEye = 0;
    OTWDriverClass::ejectedPilotParent = nullptr;
    for (int i = 0; i < 3; ++i) {
      OTWDriver.cameraOffset[i] = OTWDriver.chaseOffset[i] = OTWDriver.towerPos[i] = 0.0;
    }
  }
  // The driver outside, in a mode, viewing an object.
  // The first view object after none brings up the 2D cockpit, whose set-up views the player's
  // vehicle: the object is set again after it.
  static void Outside(int mode, VuEntity* object) {
    OTWDriver.SetViewObject(object);
    OTWDriver.SetViewObject(object);
    OTWDriver.viewMode = mode;
  }

  AircraftClass* player = nullptr;
  int savedPadlock = 0;
};

}  // namespace viewtest
