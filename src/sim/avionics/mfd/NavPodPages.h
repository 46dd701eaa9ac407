#pragma once
// The navigation pod's MFD pages: the TFR page (page 2) over the pod's terrain view, with its
// scan and bottom scales, the mode, ride, autopilot and clearance buttons, the warnings and a
// debug listing of the pod's values; the FLIR page (page 3) with its field-of-view and pitch
// buttons. Both show "Off" without their sensor.
#include "sim/avionics/mfd/MfdPages.h"

class AircraftClass;
class NavPodClass;

class TfrMfd : public MfdPage {
 public:
  static constexpr float kViewFov = 0.48869213f;  // 28 degrees
  // The slow blink: the bit of the millisecond clock the warnings show in.
  static constexpr uint32_t kSlowBlink = 0x200;
  static const char* const kModeNames[5];
  static const char* const kRideNames[3];
  static constexpr int kClearances[5] = {1000, 500, 300, 200, 100};

  void DisplayInit(ImageBuffer* image) override;
  void Display(Display2D* renderer) override;
  void PushButton(int button, int mfd) override;

  bool debug = false;

 private:
  void DrawTerrainView(Display2D* renderer, const AircraftClass& aircraft);
  void DrawScales(const NavPodClass& pod);
  void DrawLabels(const NavPodClass& pod, const AircraftClass& aircraft);
  void DrawDebugRows(const NavPodClass& pod);
  void DrawWarning(const NavPodClass& pod, const AircraftClass& aircraft);
};

class FlirMfd : public MfdPage {
 public:
  static constexpr float kFovStep = 1.1f, kPitchStep = 0.01745329f;
  // The view code gives the FLIR at most 60 degrees before the factor: a factor below 1.5 keeps
  // the field of view below 90 degrees, where the projection's tangent would change sign.
  static constexpr float kMaxFovFactor = 1.5f;

  void Display(Display2D* renderer) override;
  void PushButton(int button, int mfd) override;
};
