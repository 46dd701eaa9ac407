#pragma once
// A needle dial: the needle's angle follows the value through a table of calibration points
// (engine gauges, airspeed, fuel flow, clock hands). Between two points the needle always turns
// clockwise as the value grows; below the first point or above the last it stops there. The
// needle is two filled triangles (tip, tail and one side each); through the 3D device a needle
// picture turned about its pivot.
//
// The airspeed needle (callback slot 34) publishes its angle; the Mach dial (slot 97) draws no
// needle of its own and turns its picture with it.
#include <vector>

#include "graphics/device/TextureHandle.h"
#include "sim/cockpit/instruments/CPLitImage.h"
#include "sim/cockpit/instruments/CPObject.h"

struct CPPoint {
  int x = 0, y = 0;
  bool operator==(const CPPoint&) const = default;
};

class CPDial : public CPObject {
 public:
  static constexpr int kAirspeedSlot = 34, kMachSlot = 97;
  // The airspeed needle's angle, as the last update of a slot-34 dial left it.
  static float sharedAirspeedAngle;

  // What a dial is made of, from its record (kind 6): the angle and value lists, the three radii,
  // the three colours, the dial rectangle, the needle picture and its 3D destination, the hidden
  // flag and the pivot.
  struct Setup {
    std::vector<float> angles, values;
    int radii[3] = {}, colours[3] = {};
    CockpitRect dial, needleImage, needleDest;
    int tail[3] = {};
  };
  CPDial(const CPObjectInit& init, const Setup& setup);
  template <class Record>
  CPDial(const CPObjectInit& init, const Record& r)
      : CPDial(init, Setup{r.listA, r.listB, {r.values[0], r.values[1], r.values[2]},
                           {r.colours[0], r.colours[1], r.colours[2]}, r.dial, r.second, r.third,
                           {r.tail[0], r.tail[1], r.tail[2]}}) {}
  ~CPDial() override;

  void Exec(SimVehicleClass* vehicle) override;
  void DisplayDraw() override;
  void DisplayBlit3D() override;
  void CreateLit() override;
  void DiscardLit() override;

  // The needle's geometry for the current value (the update without its callback).
  void Update();

  float value = 0.0f;
  int cx = 0, cy = 0;
  int tipRadius = 0, tailRadius = 0, sideRadius = 0;
  uint32_t colour[3] = {}, nvgColour[3] = {};
  int numPoints = 0;
  std::vector<float> pointValues, pointAngles, cosTable, sinTable;
  bool hidden = false;
  CockpitRect needleImageRect, needleDest;
  CPScreenRect needleDest3D;
  float pivotX = 0.0f, pivotY = 0.0f;
  CPPoint tip, tail, side1, side2;
  float angle = 0.0f;
  CPImageRecord needleImage;

 private:
  CPPoint ToScreen(int offsetX, int offsetY) const;
  void PlaceNeedle(float cosine, float sine);
};
