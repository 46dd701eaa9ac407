#include "sim/cockpit/PadlockIndicator.h"

#include <cmath>

#include "graphics/render/Display2D.h"

namespace {

constexpr float kTickLength = 0.08f;
constexpr float kLiftTickHalf = 0.02f;
constexpr float kMarkerBarHalf = 0.08f;

}  // namespace

PadlockIndicator::Point PadlockIndicator::Project(float az, float el) const {
  const float c = std::cos(el);
  const float r = scale_ * c / (2.0f - c);
  return {r * std::sin(az), -r * std::cos(az)};
}

void PadlockIndicator::Arc(std::vector<Segment>& out, float el, float fromAz, float toAz, int steps) const {
  Point last = Project(fromAz, el);
  for (int i = 1; i <= steps; ++i) {
    const Point next = Project(fromAz + (toAz - fromAz) * static_cast<float>(i) / static_cast<float>(steps), el);
    out.push_back({last, next});
    last = next;
  }
}

void PadlockIndicator::Init(float scale) {
  scale_ = scale;
  side_.clear();
  top_.clear();
  ticks_.clear();
  lift_.clear();
  // The canopy's side: the horizon and the lower limit from one side limit to the other, closed
  // at the side limits.
  Arc(side_, 0.0f, -kCanopySide, kCanopySide, 30);
  Arc(side_, kLowerLimit, -kCanopySide, kCanopySide, 30);
  for (const float az : {-kCanopySide, kCanopySide}) side_.push_back({Project(az, 0.0f), Project(az, kLowerLimit)});
  // The top: the ring at 60 degrees up, and behind the seat the 40-degree line the head keeps to.
  Arc(top_, -kUpperHigh, -3.1415927f, 3.1415927f, 36);
  Arc(top_, -kUpperLow, kSeatLimit, 3.1415927f, 4);
  Arc(top_, -kUpperLow, -3.1415927f, -kSeatLimit, 4);
  // Marks just outside the rim at the nose, the seat limits and the canopy side limits.
  for (const float az : {0.0f, -kSeatLimit, kSeatLimit, -kCanopySide, kCanopySide}) {
    const Point rim = Project(az, 0.0f);
    const float k = 1.0f + kTickLength / scale_;
    ticks_.push_back({rim, {rim.x * k, rim.y * k}});
  }
  // The lift line from the zenith to the nose, with cross ticks along it.
  const Point nose = Project(0.0f, 0.0f);
  lift_.push_back({{0.0f, 0.0f}, nose});
  for (float y = -kLiftTickSpacing; y > nose.y; y -= kLiftTickSpacing) {
    lift_.push_back({{-kLiftTickHalf, y}, {kLiftTickHalf, y}});
  }
}

std::vector<PadlockIndicator::Segment> PadlockIndicator::HeadMarker(float pan, float tilt, float roll) const {
  const Point head = Project(pan, tilt);
  // The bar lies across the line of sight, turned by the head's roll.
  const float across = pan + roll;
  const Point bar{kMarkerBarHalf * std::cos(across), kMarkerBarHalf * std::sin(across)};
  return {{{0.0f, 0.0f}, head}, {{head.x - bar.x, head.y - bar.y}, {head.x + bar.x, head.y + bar.y}}};
}

void PadlockIndicator::Draw(Display2D& display, float pan, float tilt, float roll,
                            const PadlockIndicatorColours& colours) const {
  const float width = display.RightPx() - display.LeftPx();
  const float height = display.BottomPx() - display.TopPx();
  const float aspect = height > 0.0f ? width / height : 1.0f;
  const auto lines = [&](const std::vector<Segment>& segments, uint32_t colour) {
    display.SetColor(colour);
    for (const Segment& s : segments) display.Line(s.a.x, s.a.y * aspect, s.b.x, s.b.y * aspect);
  };
  lines(side_, colours.side);
  lines(lift_, colours.liftLine);
  lines(top_, colours.top);
  lines(ticks_, colours.tick);
  lines(HeadMarker(pan, tilt, roll), colours.tick);
}
