#pragma once
// The MFD tests' world: the avionics tests' player aircraft with a radar the pages ask for, the
// four MFDs made on it (no image: nothing is drawn to a surface), and the pages' MFD services
// the MFD library gives.
#include "AvionicsTestSupport.h"
#include "sim/avionics/mfd/MFDClass.h"
#include "sim/sensors/Sensor.h"

namespace avionicstest {

// A radar the MFD pages find on the player's aircraft.
class PageRadar : public SensorClass {
 public:
  explicit PageRadar(SimMoverClass* platform) : SensorClass(platform) { sensorType = kRadar; }
};

// A page that draws onto a recorder of its own: the MFD frame's fills and colours show on it.
class RecordingPage : public DrawableClass {
 public:
  void Display(Display2D* renderer) override {
    ++frames;
    colourAtDisplay = renderer->GetColor();
  }
  Display2D* GetDisplay() override { return &recorder; }
  void DisplayExit() override {}
  RecordingDisplay recorder;
  int frames = 0;
  uint32_t colourAtDisplay = 0;
};

class MfdTest : public AvionicsTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  MFDClass& Mfd(int id) { return *MfdDisplay[id]; }
  // The MFD's pending request applied, as its next frame begins.
  static void Apply(MFDClass& mfd) { mfd.ApplyPending(); }

  PageRadar* radar = nullptr;
};

}  // namespace avionicstest
