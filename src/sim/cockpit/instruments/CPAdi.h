#pragma once
// The attitude indicator of the 2D cockpit: a ball picture (a tall strip of the template with its
// horizon in the middle) that moves with pitch and turns with roll inside a round window, a fixed
// aircraft symbol and the two ILS steering bars. The ball shows 25 degrees of pitch between its
// centre and its rim; pitch is held a little inside +-90 degrees.
//
// A cockpit may hold a main ADI and a standby ADI (persistence 1): with realistic avionics and the
// INS each follows its own attitude source and freezes at the last good attitude while the
// source has failed. The ILS bars are the cockpit's (CockpitIlsBars): they follow the localizer
// and glide slope with a lag of a tenth per update in the ILS modes and slide off to the lower
// left of the ball when there is no ILS.
#include <vector>

#include "graphics/device/ContextQLR.h"
#include "graphics/device/ImageBuffer.h"
#include "sim/cockpit/instruments/CPDial.h"
#include "graphics/device/TextureHandle.h"
#include "sim/cockpit/instruments/CPLitImage.h"
#include "sim/cockpit/instruments/CPObject.h"
#include "sim/cockpit/instruments/CockpitOwnship.h"

struct CockpitIlsBars;

class CPAdi : public CPObject {
 public:
  static constexpr float kMaxPitch = 1.5690508f, kMinPitch = -1.5690508f;
  static constexpr float kPitchPerRadius = 0.43633226f;
  static constexpr int kDiscVertices = 30;

  // What an ADI is made of, from its record (kind 15): the ball strip A, the ILS window B, the
  // background flag C with its destination D and source E, the five colours.
  struct Setup {
    CockpitRect a, b;
    int flagC = 0;
    CockpitRect d, e;
    int colours[5] = {};
  };
  CPAdi(const CPObjectInit& init, const Setup& setup);
  template <class Record>
  CPAdi(const CPObjectInit& init, const Record& r)
      : CPAdi(init, Setup{r.a, r.b, r.flagC, r.d, r.e,
                          {r.colours[0], r.colours[1], r.colours[2], r.colours[3], r.colours[4]}}) {}
  ~CPAdi() override;

  void Exec(SimVehicleClass* vehicle) override;
  void DisplayBlit() override;
  void DisplayDraw() override;
  void DisplayBlit3D() override;
  void CreateLit() override;
  void DiscardLit() override;

  // The attitude shown for live values under the vehicle's state (realistic avionics and the INS
  // on: the holds), then the pitch clamp and pitchPixels.
  void UpdateAttitude(float livePitch, float liveRoll, const CockpitVehicleState& vehicle, bool withHolds);
  // The shared bars for an instrument mode (0 NAV, 1 ILS/NAV, 2 ILS/TACAN, 3 TACAN) and, when the
  // navigation system gives them, the localizer and glide-slope deviations (radians).
  void UpdateIls(CockpitIlsBars& bars, int mode, bool hasDeviation, float localizer, float glideslope);
  // The template rectangle the ball is copied from (right and bottom exclusive).
  platform::Rect BallSource() const;
  bool IsStandby() const { return persistence == 1; }

  float pitch = 0.0f, roll = 0.0f;
  CockpitRect ballStrip;
  int halfHeight = 0;
  CPScreenRect ilsRect;
  float lateralScale = 0.0f, verticalScale = 0.0f;
  int centreX = 0, centreY = 0;
  int localizerX = 0, glideslopeY = 0;
  int radius = 0;
  float pitchPixels = 0.0f;
  std::vector<ImageBuffer::Span> spanTable;
  CPPoint symbolPoints[7];
  uint32_t colours[5] = {}, nvgColours[5] = {};
  float mainHold[2] = {}, standbyHold[2] = {};
  bool hasBackground = false;
  CockpitRect backgroundSourceRect;
  CPScreenRect backgroundDestRect;
  std::unique_ptr<ImageBuffer> backgroundImage;
  CPImageRecord ballImage;
  CPScreenRect dest3D;
  std::vector<ContextQLR::VertexRecord> disc;

 private:
  void PlaceBars(const CockpitIlsBars& bars, const CPScreenRect& limits);
  void DrawBar(float left, float top, float right, float bottom, bool vertical) const;
};
