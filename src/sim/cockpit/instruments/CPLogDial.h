#pragma once
// A needle on a logarithmic scale: angle = startAngle - ln(value) x logFactor, the value held
// between the dial's stops (and above 1e-6, so a stop at or below zero still has a logarithm).
// The needle is two filled triangles from the centre to the tip and each side point.
#include "sim/cockpit/instruments/CPDial.h"
#include "sim/cockpit/instruments/CPObject.h"

class CPLogDial : public CPObject {
 public:
  static constexpr float kSmallestValue = 1e-6f;

  // What a log dial is made of, from its record (kind 9: floats E to H, int I, colours A and B,
  // floats C and D).
  struct Setup {
    float minValue = 0, maxValue = 0, startAngle = 0, logFactor = 0;
    int length = 0;
    uint32_t colour1 = 0, colour2 = 0;
    float sideAngle = 0, tailFactor = 0;
  };
  CPLogDial(const CPObjectInit& init, const Setup& setup);
  template <class Record>
  CPLogDial(const CPObjectInit& init, const Record& r)
      : CPLogDial(init, Setup{r.eToH[0], r.eToH[1], r.eToH[2], r.eToH[3], r.i, static_cast<uint32_t>(r.a),
                              static_cast<uint32_t>(r.b), r.c, r.d}) {}

  void Exec(SimVehicleClass* vehicle) override;
  void DisplayDraw() override;
  // The needle for the current value (the update without its callback).
  void Update();

  float value = 0.0f, minValue = 0.0f, maxValue = 0.0f, startAngle = 0.0f, logFactor = 0.0f;
  int cx = 0, cy = 0;
  int length = 0;
  float tailFactor = 0.0f, sideAngle = 0.0f;
  uint32_t colour1 = 0, colour2 = 0, nvgColour1 = 0, nvgColour2 = 0;
  float angle = 0.0f;
  CPPoint tip, side1, side2;
};
