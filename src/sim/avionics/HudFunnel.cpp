// HudClass: the EEGS funnel — where the bullets fired 0.2 to 4.8 s ago are now, as seen from the
// boresight, and the funnel's two smoothed edges a target wingspan apart — with the scoring marks.
#include <cmath>

#include "app/PlayerOptions.h"
#include "graphics/render/Display2D.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/avionics/FireControlComputer.h"
#include "sim/avionics/Hud.h"
#include "sim/core/base/SimStores.h"
#include "sim/core/objects/SimBase.h"
#include "sim/core/objects/SimDriver.h"

namespace {

// Multiplied by the square of the time in seconds, so it is half an acceleration. The drop is 16
// after 1 s and about 371 after 4.8 s, and is added because z grows downwards.
constexpr float kGravityDrop = 16.0885f;
// Seconds over which the edges catch up; a frame step this long or longer takes the new value
// whole.
constexpr float kSmoothing = 0.5f;
// Eleven points give ten line segments an edge, reaching bullets 2.2 s old; the later points are
// still computed for the sights that look further along.
constexpr int kDrawnPoints = 11;
constexpr int kScoringBullets = 6;

// RadToHudUnits with the half angle's tangent taken once for the frame's 48 conversions.
struct HudScale {
  explicit HudScale(float halfAngleDegrees)
      : h(halfAngleDegrees * 0.01745329f), tanH(std::tan(halfAngleDegrees * 0.01745329f)) {}
  // The half angle maps to 1.0. Beyond twice that angle the tangent gives way to a straight ratio,
  // which stays finite and keeps its sign past 90 degrees: with a half angle of 10 degrees, 30
  // degrees gives 3.0.
  float Units(float radians) const { return std::fabs(radians) > 2.0f * h ? radians / h : std::tan(radians) / tanH; }
  float h, tanH;
};

}  // namespace

// Takes the gun line recorded when the bullet left, flies it on for t seconds with gravity, and
// expresses the result in the aircraft's present axes. Point 0 is 0.2 s old and point 23 is 4.8 s
// old. Callers sharing one scan must ask in rising k, because the look-up resumes where the last
// one stopped.
HudClass::BulletPoint HudClass::BulletAt(int k, int* scan) const {
  const float t = static_cast<float>(k + 1) * 0.2f;
  const HistoryPair pair = FindHistoryPairFrom((k + 1) * 200, scan);
  const float f = pair.fraction;
  const float px = HistoryX(f, pair.older, pair.newer) + HistoryXDot(f, pair.older, pair.newer) * t -
                   static_cast<float>(ownship->XPos());
  const float py = HistoryY(f, pair.older, pair.newer) + HistoryYDot(f, pair.older, pair.newer) * t -
                   static_cast<float>(ownship->YPos());
  const float pz = HistoryZ(f, pair.older, pair.newer) + HistoryZDot(f, pair.older, pair.newer) * t -
                   static_cast<float>(ownship->ZPos()) + kGravityDrop * t * t;
  const float(*m)[3] = ownship->DmxRows();
  BulletPoint b;
  b.forward = m[0][0] * px + m[0][1] * py + m[0][2] * pz;
  b.right = m[1][0] * px + m[1][1] * py + m[1][2] * pz;
  b.down = m[2][0] * px + m[2][1] * py + m[2][2] * pz;
  return b;
}

// Fills the raw centre line and ranges; the smoothed edges are left to DrawFunnel. DrawGuns calls
// it ahead of the sights, which all read these points.
void HudClass::CalcFunnel() {
  const HudScale scale(halfAngle);
  // Carried through the loop, so the history ring is walked once for all the points together.
  int scan = 0;
  for (int k = 0; k < kFunnelPoints; ++k) {
    const BulletPoint b = BulletAt(k, &scan);
    funnel[kFunnelAz][k] = scale.Units(std::atan2(b.right, b.forward));
    // The 0.1 keeps the division defined for a bullet directly above or below. Down is negated so
    // that positive elevation is up: 50 down at 1000 ahead gives about -2.9 degrees.
    funnel[kFunnelEl][k] = scale.Units(std::atan(-b.down / std::sqrt(b.right * b.right + b.forward * b.forward + 0.1f)));
    funnel[kFunnelRange][k] = std::sqrt(b.right * b.right + b.forward * b.forward + b.down * b.down);
  }
}

// Zero while motion is stopped, which makes the blend weight zero and holds the funnel's edges
// still.
float HudClass::FrameStep() const { return SimDriver.motionOn.load() != 0 ? gMajorFrameSec : 0.0f; }

void HudClass::DrawFunnel() {
  const float dt = FrameStep();
  // A step of 0.05 s gives 0.1, so an edge moves a tenth of the way to its new place in that
  // frame.
  const float b = dt < kSmoothing ? dt / kSmoothing : 1.0f;
  const HudScale scale(halfAngle);
  for (int k = 0; k < kFunnelPoints; ++k) {
    const float h = scale.Units(std::atan2(wingspan * 0.5f, funnel[kFunnelRange][k]));
    // The order must match the funnel rows that follow kFunnelLeftX: left x, left y, right x,
    // right y. Both edges share the centre line's elevation.
    const float fresh[4] = {funnel[kFunnelAz][k] - h, funnel[kFunnelEl][k], funnel[kFunnelAz][k] + h, funnel[kFunnelEl][k]};
    for (int edge = 0; edge < 4; ++edge) {
      float& value = funnel[kFunnelLeftX + edge][k];
      value = b * fresh[edge] + (1.0f - b) * value;
    }
  }
  const float bx = BoresightX(), by = BoresightY();
  display->AdjustOriginInViewport(bx, by);
  const bool realistic = IsRealisticAvionics();
  // Just the lines are withheld in the firing stage. The smoothing above has already run, so the
  // edges are current when the funnel returns and for the director.
  if (!(realistic && eegsStage2 != 0)) {
    for (int k = kDrawnPoints - 1; k > 0; --k) {
      display->Line(funnel[kFunnelLeftX][k], funnel[kFunnelLeftY][k], funnel[kFunnelLeftX][k - 1], funnel[kFunnelLeftY][k - 1]);
      display->Line(funnel[kFunnelRightX][k], funnel[kFunnelRightY][k], funnel[kFunnelRightX][k - 1],
                    funnel[kFunnelRightY][k - 1]);
    }
  }
  const SimStores* stores = ownship->GetSMS();
  const bool scoring = stores != nullptr && stores->GunScoring();
  if (realistic && targetData == nullptr && !ownship->OnGround() && ownship->IsSetFlag(SimFlag::firing) && scoring) {
    DrawScoringBullets();
  }
  display->AdjustOriginInViewport(-bx, -by);
}

// Each of the bullets fired 200 .. 1200 ms ago as a pair of dots half the funnel's width either
// side of the bullet's present direction.
void HudClass::DrawScoringBullets() {
  for (int k = 0; k < kScoringBullets; ++k) {
    // The width comes from the smoothed edges but the centre from the raw azimuth, so the pair
    // follows the bullet without lag.
    const float half = (funnel[kFunnelRightX][k] - funnel[kFunnelLeftX][k]) / 2.0f;
    display->Circle(funnel[kFunnelAz][k] - half, funnel[kFunnelEl][k], 0.003f);
    display->Circle(funnel[kFunnelAz][k] + half, funnel[kFunnelEl][k], 0.003f);
  }
}
