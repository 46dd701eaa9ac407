#pragma once
// The padlock view's head-position diagram: a plan of the pilot's field of regard with the zenith
// at the centre and the nose at the bottom. A direction (az, el; el positive below the horizon)
// lies at radius m cos el / (2 - cos el) along its azimuth, so the horizon is the rim, the
// canopy's lower limit sits just inside it and the top closes to the centre. On it: the canopy's
// side outline, its top rings, the lift line from the zenith to the nose, marks at the limits and
// the head marker, each in its padlock colour.
#include <cstdint>
#include <vector>

class Display2D;

struct PadlockIndicatorColours {
  uint32_t liftLine = 0, side = 0, top = 0, tick = 0;
};

class PadlockIndicator {
 public:
  struct Point {
    float x = 0.0f, y = 0.0f;
  };
  struct Segment {
    Point a, b;
  };

  static constexpr float kCanopySide = 2.6179936f;  // 150 degrees
  static constexpr float kSeatLimit = 2.4434607f;   // 140 degrees
  static constexpr float kLowerLimit = 0.43633226f; // 25 degrees down
  static constexpr float kUpperLow = 0.6981316f;    // 40 degrees up
  static constexpr float kUpperHigh = 1.0471975f;   // 60 degrees up
  static constexpr float kLiftTickSpacing = 0.04f;

  // Builds the outline for a scale (1.0 in the cockpit).
  void Init(float scale);
  float Scale() const { return scale_; }
  // The diagram point of a direction.
  Point Project(float az, float el) const;
  // The diagram in the display's current viewport: y is scaled by the viewport's pixel aspect so
  // the rings stay round; the head marker is a line from the centre to the head's direction with
  // a cross bar turned by the roll.
  void Draw(Display2D& display, float pan, float tilt, float roll, const PadlockIndicatorColours& colours) const;

  const std::vector<Segment>& Side() const { return side_; }
  const std::vector<Segment>& Top() const { return top_; }
  const std::vector<Segment>& Ticks() const { return ticks_; }
  const std::vector<Segment>& LiftLine() const { return lift_; }
  // The head marker's segments for a pan, tilt and roll.
  std::vector<Segment> HeadMarker(float pan, float tilt, float roll) const;

 private:
  void Arc(std::vector<Segment>& out, float el, float fromAz, float toAz, int steps) const;

  float scale_ = 1.0f;
  std::vector<Segment> side_, top_, ticks_, lift_;
};
