#pragma once
// NavigationSystem: the instrument mode and the ILS receiver as the fire control computer and the
// HUD read them. One program-wide instance (gNavigationSys, null until the campaign start builds
// it).
//
// The receiver's values are what the ILS step writes each pass: localizer and glide-slope
// deviations (radians, positive: the course or glide path lies right of or above the aircraft)
// and the course (degrees). The step itself, TACAN, the steerpoints and the data link are not
// built yet: ExecILS reports itself and leaves the values as they are.
class NavigationSystem {
 public:
  // Instrument modes.
  enum Mode : int { NAV = 0, ILS_NAV = 1, ILS_TACAN = 2, TACAN = 3 };

  int GetInstrumentMode() const { return mode_; }
  // 0..3; outside that "Bad NAV Mode" is logged and nothing changes.
  void SetNavMode(int mode);
  bool HasIlsReceiver() const { return ilsReceiver; }
  // The ILS update of one pass.
  void ExecILS();

  bool ilsReceiver = true;
  float localizerDeviation = 0.0f;
  float glideSlopeDeviation = 0.0f;
  float ilsCourse = 0.0f;

 private:
  int mode_ = NAV;
};

extern NavigationSystem* gNavigationSys;
