#pragma once
// The sample fighter with the flight recorder on, through the recorder's own sim-hook answers,
// into a folder of the test's own; the recording stops and the options come back afterwards.
#include <cstdint>
#include <string>
#include <vector>

#include "AircraftTestSupport.h"
#include "TempFolder.h"
#include "acmi/recorder/ACMIRecorder.h"
#include "acmi/tape/ACMITape.h"
#include "app/GlobalSettings.h"
#include "app/PlayerOptions.h"
#include "shell/RecorderHooks.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/objects/SimDriver.h"

namespace simtest {

class RecordedFlightFixture : public AircraftTest {
 protected:
  void SetUp() override {
    AircraftTest::SetUp();
    savedFolder_ = gFolders.acmibin;
    savedSize_ = gPlayerOptions.RecordingSizeMB;
    gFolders.acmibin = folder_.Path();
    gPlayerOptions.RecordingSizeMB = 5;
    saved_ = CurrentSimHooks();
    SimHooks hooks = saved_;
    AddRecorderSimHooks(hooks);
    SetSimHooks(hooks);
    SetTapeEventSource([] { return std::vector<EvaluationEvent>{}; });
  }
  void TearDown() override {
    gACMIRec.StopRecording();
    SetTapeEventSource(nullptr);
    SetSimHooks(saved_);
    gFolders.acmibin = savedFolder_;
    gPlayerOptions.RecordingSizeMB = savedSize_;
    AircraftTest::TearDown();
  }

  // The sample fighter airborne as the player's, fuelled and running, at 50 frames a second,
  // with the recorder started at sim time 100 s.
  AircraftClass* StartRecordedFlight() {
    AircraftClass* a = Airborne();
    MakePlayer(a);
    a->theAirframe->AddFuel(4000.0f);
    a->HotStart();
    SimDriverClass::SetFrameTiming(20, 1);
    gSimElapsedMs = 100000;
    gSimFrameCount = 1;
    gACMIRec.StartRecording();
    return a;
  }

  TempFolder folder_;
  SimHooks saved_;
  std::string savedFolder_;
  int32_t savedSize_ = 0;
};

}  // namespace simtest
