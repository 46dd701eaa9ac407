#pragma once
// CockpitDial3D: a needle dial on a flat panel of the 3D cockpit, built from a DIAL block of
// 3dckpit.dat. Each frame its callback (the 2D cockpit's instrument callback of its slot) sets
// the value, and the needle turns through the table of breakpoints: below the first point it
// shows the first angle, above the last the last, and between two points it always turns the
// negative way. Slots outside 0..150 have no callback and draw nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include "sim/cockpit/Cockpit3DFile.h"

class CPDial;
class Render3D;
class PanelDisplay3D;
class SimVehicleClass;

class CockpitDial3D {
 public:
  // The panel is set up on `renderer` with the block's corners (null: no panel drawing).
  CockpitDial3D(const Dial3DSpec& spec, Render3D* renderer);
  ~CockpitDial3D();
  CockpitDial3D(const CockpitDial3D&) = delete;
  CockpitDial3D& operator=(const CockpitDial3D&) = delete;

  // Runs the callback for the ownship and draws the needle in the dial's colour (its
  // night-vision variant when asked).
  void Draw(SimVehicleClass* ownship, bool nightVision);
  // The needle angle (radians, -pi..pi) for a value.
  float NeedleAngle(float input) const;
  bool HasCallback() const;

  float radius = 0.0f;
  uint32_t color = 0, nvgColor = 0;
  float value = 0.0f;
  int callbackSlot = 0;
  int count = 0;
  std::vector<float> points, values, cosines, sines;
  SimVehicleClass* ownship = nullptr;
  std::unique_ptr<PanelDisplay3D> panel;
  // The angle of the last needle drawn.
  float lastAngle = 0.0f;

 private:
  // The callbacks set the value of an instrument object: the dial keeps one for them.
  std::unique_ptr<CPDial> input_;
};
