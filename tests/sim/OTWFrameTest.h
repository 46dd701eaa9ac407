#pragma once
// The fixtures of the headless flight-frame tests: the game window, the aircraft test's sim, the
// sample installation's graphics and the program's own hooks; the on-mains one also reports the
// machine on mains power for the battery text.
#include <gtest/gtest.h>

#include "AircraftTestSupport.h"
#include "OTWFrameSupport.h"
#include "platform/PowerStatus.h"
#include "shell/SubsystemHooks.h"
#include "sim/cockpit/BatteryText.h"

namespace otwframe {

class FrameTest : public simtest::AircraftTest {
 protected:
  void SetUp() override {
    OpenGameWindow();
    AircraftTest::SetUp();
    ASSERT_TRUE(StartSampleGraphics());
    RegisterAllHooks();
  }
  void TearDown() override {
    StopSampleGraphics();
    AircraftTest::TearDown();
  }
};

class OnMainsFrameTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    if (HasFatalFailure()) return;
    SetPowerStatusSource(&OnMains);
  }
  void TearDown() override {
    SetPowerStatusSource(nullptr);
    FrameTest::TearDown();
  }
};

}  // namespace otwframe
