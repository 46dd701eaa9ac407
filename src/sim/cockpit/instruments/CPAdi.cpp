/*
 * Turns attitude and ILS deviations into pixels in Exec, then draws them along one of two paths
 * chosen by DrawnThrough3D. The constructor works out what depends on layout alone: bar scales,
 * circle spans, symbol points and colours. BallSource turns pitch into a strip rectangle that both
 * ball paths use: DisplayBlit copies it rotated into the panel image, DisplayBlit3D draws it as a
 * textured disc. DisplayDraw adds the symbol and bars whichever path is taken. CreateLit has to
 * run before the disc or the background can appear. Bar deflections live in the host and are
 * shared, while each instrument keeps its own bar pixels.
 */
#include "sim/cockpit/instruments/CPAdi.h"

#include <algorithm>
#include <cmath>

#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "graphics/device/TextureHandle.h"
#include "graphics/device/TimeOfDayLight.h"
#include "graphics/render/Render2D.h"
#include "sim/avionics/navigation/NavigationSystem.h"
#include "sim/cockpit/instruments/CPMath.h"
#include "sim/cockpit/instruments/CPTemplateImages.h"
#include "sim/cockpit/instruments/CockpitHost.h"
#include "sim/core/objects/SimMover.h"

namespace {

// Radians, about 5 degrees and 1 degree to either side; the constructor's scales put these limits
// on the edges of the ILS window.
constexpr float kLocalizerLimit = 0.0872665f, kGlideslopeLimit = 0.0174533f;
constexpr float kStowLateral = -0.2617994f, kStowVertical = -0.0523599f;
// Deflections recorded when the bars are parked: twice the window limits, to the lower left.
constexpr float kStowedLateral = -0.1745329f, kStowedVertical = -0.03490658f;
constexpr float kSymbol[7][2] = {{0.1f, 0.5f}, {0.3f, 0.5f}, {0.4f, 0.6f}, {0.5f, 0.5f},
                                 {0.6f, 0.6f}, {0.7f, 0.5f}, {0.9f, 0.5f}};

int Nearest(float v) { return NearestInt(v); }

// No ball is wider than a screen of the largest art: a larger record keeps its table that size.
constexpr int kLargestRadius = 2048;

CPScreenRect Placed(const CockpitRect& r, float s, int x, int y) {
  return {ScalePixel(r.left, s) + x, ScalePixel(r.top, s) + y, ScalePixel(r.right, s) + x, ScalePixel(r.bottom, s) + y};
}

}  // namespace

// Strip rows are counted inclusively, so a strip from 0 to 399 has a halfHeight of 200, its
// horizon row. The 64-bit sums keep extreme record values from overflowing before the clamp.
CPAdi::CPAdi(const CPObjectInit& init, const Setup& r)
    : CPObject(init),
      ballStrip(r.a),
      halfHeight(ClampInt((int64_t{r.a.bottom} - r.a.top + 1) / 2)),
      ilsRect(Placed(r.b, init.scale, init.xOffset, init.yOffset)),
      hasBackground(r.flagC != 0),
      backgroundSourceRect(r.e),
      backgroundDestRect(ScaledDestination(r.d, init.scale, init.xOffset, init.yOffset)) {
  const auto f = [](int v) { return static_cast<float>(v); };
  // Pixels per radian over the full swing of 10 degrees across and 2 degrees down. A window 100
  // pixels wide gives about 573, so the localizer limit moves the bar 50 pixels from the centre.
  lateralScale = (f(ilsRect.right) - f(ilsRect.left)) / 0.1745329f;
  verticalScale = (f(ilsRect.bottom) - f(ilsRect.top)) / 0.03490658f;
  centreX = TruncInt(std::fabs(f(ilsRect.right) - f(ilsRect.left)) * 0.5f + f(ilsRect.left));
  centreY = TruncInt(std::fabs(f(ilsRect.bottom) - f(ilsRect.top)) * 0.5f + f(ilsRect.top));
  localizerX = ilsRect.left, glideslopeY = ilsRect.top;
  // Half the larger side, rounded up, in unscaled template pixels: a side of 101 gives 51.
  radius = static_cast<int>(std::clamp<int64_t>((int64_t{std::max(width, height)} + 1) / 2, 0, kLargestRadius));
  // Enough rows for the rotated copy of the destination or of its source, the circle's first.
  const int64_t rows = std::max<int64_t>({2 * radius, int64_t{destRect.bottom} - destRect.top, height});
  // ComposeRotated receives only a pointer to this table, with no length, so the rows are
  // allocated here in advance. Rows past the circle keep a default span.
  spanTable.assign(static_cast<size_t>(std::clamp<int64_t>(rows, 0, 4 * kLargestRadius)), ImageBuffer::Span{});
  for (int i = 0; i < 2 * radius; ++i) {
    const int v = std::abs(i - radius);
    // Half the chord at this row. With radius 50, row 20 lies 30 from the centre, so b is 40 and
    // the span runs from 10 to 90.
    const int b = static_cast<int>(std::sqrt(static_cast<float>(radius * radius - v * v)));  // radius <= 2048
    spanTable[static_cast<size_t>(i)] = {radius - b, radius + b};
  }
  for (int i = 0; i < 7; ++i) {
    // Fractions of the unscaled size, scaled and then offset: width 100, scale 2 and left 10 put
    // the middle point at x 110.
    symbolPoints[i] = {ClampInt(int64_t{TruncInt(f(width) * kSymbol[i][0] * scale)} + destRect.left),
                       ClampInt(int64_t{TruncInt(f(height) * kSymbol[i][1] * scale)} + destRect.top)};
  }
  for (int i = 0; i < 5; ++i) colours[i] = static_cast<uint32_t>(r.colours[i]), nvgColours[i] = NVGColor(colours[i]);
  // The 3D path takes inclusive edges, hence one less on the right and bottom.
  dest3D = {destRect.left, destRect.top, ClampInt(int64_t{destRect.right} - 1), ClampInt(int64_t{destRect.bottom} - 1)};
}

CPAdi::~CPAdi() { CPAdi::DiscardLit(); }

// Without holds the live values pass straight through and the stored ones are left untouched. With
// no vehicle present the source counts as live.
void CPAdi::UpdateAttitude(float livePitch, float liveRoll, const CockpitVehicleState& vehicle, bool withHolds) {
  pitch = livePitch, roll = liveRoll;
  if (withHolds) {
    float* hold = mainHold;
    bool live = true;
    if (vehicle.present && IsStandby()) {
      hold = standbyHold;
      live = (vehicle.avionicsStatus & CockpitVehicleState::kStandbyAttitude) != 0;
    } else if (vehicle.present) {
      live = (vehicle.avionicsStatus & CockpitVehicleState::kAttitudeValid) != 0;
    }
    if (live) {
      hold[0] = pitch, hold[1] = roll;
    } else {
      // Holds start at zero, so a source that has failed since the start shows a level attitude.
      pitch = hold[0], roll = hold[1];
    }
  }
  // The clamp comes after the hold logic, so held and live pitch are both limited before pixels
  // are derived. With radius 50, a pitch of 0.218 moves the ball about 25 pixels.
  pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
  pitchPixels = static_cast<float>(radius) * pitch / kPitchPerRadius;
}

// Positive lateral moves the bar right and positive vertical moves it up, since y grows downwards.
// The inner max keeps the upper bound from falling below the lower one, which std::clamp does not
// allow.
void CPAdi::PlaceBars(const CockpitIlsBars& bars, const CPScreenRect& limits) {
  localizerX = ClampInt(std::llabs(int64_t{Nearest(bars.lateral * lateralScale + static_cast<float>(centreX))}));
  glideslopeY = ClampInt(std::llabs(int64_t{Nearest(static_cast<float>(centreY) - bars.vertical * verticalScale)}));
  localizerX = std::clamp(localizerX, limits.left, std::max(limits.left, limits.right));
  glideslopeY = std::clamp(glideslopeY, limits.top, std::max(limits.top, limits.bottom));
}

void CPAdi::UpdateIls(CockpitIlsBars& bars, int mode, bool hasDeviation, float localizer, float glideslope) {
  const bool ilsMode = mode == NavigationSystem::ILS_NAV || mode == NavigationSystem::ILS_TACAN;
  if (bars.stowed != 0 && (mode == NavigationSystem::NAV || mode == NavigationSystem::TACAN)) return;
  if (ilsMode && hasDeviation) {
    localizer = std::clamp(localizer, -kLocalizerLimit, kLocalizerLimit);
    glideslope = std::clamp(glideslope, -kGlideslopeLimit, kGlideslopeLimit);
    // The outer clamp matters when the bars leave their parked values: a tenth of the way back
    // from -0.1745 is still outside the limit, so the localizer bar reappears at the window's left
    // edge.
    bars.lateral = std::clamp(bars.lateral + (localizer - bars.lateral) * 0.1f, -kLocalizerLimit, kLocalizerLimit);
    bars.vertical = std::clamp(bars.vertical + (glideslope - bars.vertical) * 0.1f, -kGlideslopeLimit, kGlideslopeLimit);
    PlaceBars(bars, ilsRect);
    bars.stowed = 0;
    return;
  }
  if (bars.stowed != 0) return;
  // Tests the pixels left by the previous update; both bars must have reached the ball's lower
  // left corner before they count as stowed.
  if (destRect.left >= localizerX && glideslopeY >= destRect.bottom) {
    bars.stowed = 1;
    localizerX = destRect.left, glideslopeY = destRect.bottom;
    bars.lateral = kStowedLateral, bars.vertical = kStowedVertical;
    return;
  }
  // The target lies one and a half window widths from the centre, so the shrinking steps still
  // carry the bar past the window's edge. The limits are the ball's rectangle here, not the ILS
  // window, to let it leave.
  bars.lateral += (kStowLateral - bars.lateral) * 0.1f;
  bars.vertical += (kStowVertical - bars.vertical) * 0.1f;
  PlaceBars(bars, destRect);
}

void CPAdi::Exec(SimVehicleClass* vehicle) {
  ownship = vehicle;
  // The live attitude is the player vehicle's, as the display frame hands it to the flight data.
  SimMoverClass* player = CockpitPlayerVehicle();
  // With no player vehicle the attitude falls back to level.
  const float livePitch = player != nullptr ? player->Pitch() : 0.0f;
  const float liveRoll = player != nullptr ? player->Roll() : 0.0f;
  UpdateAttitude(livePitch, liveRoll, ReadCockpitVehicle(player), IsRealisticAvionics() && g_bINS);
  if (gNavigationSys != nullptr && host != nullptr) {
    float localizer = 0.0f, glideslope = 0.0f;
    const bool has = gNavigationSys->GetILSValue(NavigationSystem::Localizer, &localizer);
    if (has) gNavigationSys->GetILSValue(NavigationSystem::GlideSlope, &glideslope);
    UpdateIls(host->HostIlsBars(), gNavigationSys->GetInstrumentMode(), has, localizer, glideslope);
  }
  dirty = 1;
}

// With halfHeight 200, strip top 0, radius 50 and pitchPixels 25, top is 125, so the view centres
// on row 175, 25 rows above the horizon. Right and bottom come from the destination divided by
// scale, because the strip is unscaled.
platform::Rect CPAdi::BallSource() const {
  platform::Rect source;
  source.top = ClampInt(int64_t{halfHeight} + ballStrip.top - TruncInt(pitchPixels) - radius);
  source.left = ballStrip.left;
  source.right = ClampInt(int64_t{source.left} +
                          TruncInt(static_cast<float>(int64_t{destRect.right} - destRect.left) / scale));
  source.bottom = ClampInt(int64_t{source.top} +
                           TruncInt(static_cast<float>(int64_t{destRect.bottom} - destRect.top) / scale));
  return source;
}

void CPAdi::DisplayBlit() {
  dirty = 1;
  // Returning here leaves dirty set, which DisplayBlit3D requires before it draws.
  if (DrawnThrough3D(*this) || panelImage == nullptr || templateImage == nullptr) return;
  // The background goes first so that the ball lands on top of it.
  if (hasBackground && backgroundImage != nullptr) {
    const CockpitRect& s = backgroundSourceRect;
    const CPScreenRect& d = backgroundDestRect;
    panelImage->Compose(backgroundImage.get(), platform::Rect{s.left, s.top, s.right, s.bottom},
                        platform::Rect{d.left, d.top, d.right, d.bottom});
  }
  const platform::Rect dest{destRect.left, destRect.top, destRect.right, destRect.bottom};
  panelImage->ComposeRotated(templateImage, BallSource(), dest, -roll, spanTable.data());
  dirty = 0;
}

// Builds the bar from two halves meeting at its midline, two triangles each. It uses the colour
// DisplayDraw has already set and relies on that method's check for a null renderer.
void CPAdi::DrawBar(float left, float top, float right, float bottom, bool vertical) const {
  Render2D* renderer = host->HostRenderer();
  if (vertical) {
    const float mid = (left + right) / 2.0f;
    renderer->PixelTriangle(left, top, mid, top, mid, bottom, 0, 0, 0);
    renderer->PixelTriangle(left, top, mid, bottom, left, bottom, 0, 0, 0);
    renderer->PixelTriangle(mid, top, right, top, right, bottom, 0, 0, 0);
    renderer->PixelTriangle(mid, top, right, bottom, mid, bottom, 0, 0, 0);
  } else {
    const float mid = (top + bottom) / 2.0f;
    renderer->PixelTriangle(left, top, right, top, right, mid, 0, 0, 0);
    renderer->PixelTriangle(left, top, right, mid, left, mid, 0, 0, 0);
    renderer->PixelTriangle(left, mid, right, mid, right, bottom, 0, 0, 0);
    renderer->PixelTriangle(left, mid, right, bottom, left, bottom, 0, 0, 0);
  }
}

void CPAdi::DisplayDraw() {
  dirty = 1;
  Render2D* renderer = host != nullptr ? host->HostRenderer() : nullptr;
  if (renderer == nullptr) return;
  const int c = IsStandby() ? 2 : 4;
  renderer->SetViewport(-1.0f, 1.0f, 1.0f, -1.0f);
  renderer->SetColor(CurrentTimeOfDayLight().nightVision ? nvgColours[c] : colours[c]);
  const auto f = [](int v) { return static_cast<float>(v); };
  for (int i = 0; i + 1 < 7; ++i) {
    renderer->PixelLine(f(symbolPoints[i].x), f(symbolPoints[i].y), f(symbolPoints[i + 1].x), f(symbolPoints[i + 1].y),
                        0, 0);
  }
  if (host->HostIlsBars().stowed == 0) {
    // d is half the bar's thickness and e its overhang past the window: realistic avionics give 2
    // pixels and 3, otherwise 4 and 6.
    const int d = IsRealisticAvionics() ? 1 : 2, e = 3 * d;
    DrawBar(f(localizerX - d), f(ilsRect.top - e), f(localizerX + d), f(ilsRect.bottom + e), true);
    DrawBar(f(ilsRect.left - e), f(glideslopeY - d), f(ilsRect.right + e), f(glideslopeY + d), false);
  }
  dirty = 0;
}

void CPAdi::DisplayBlit3D() {
  // The ball is drawn with a single texture, so an image cut into several tiles, or none, is
  // skipped.
  if (dirty == 0 || !DrawnThrough3D(*this) || ballImage.tiles.size() != 1 || disc.empty()) return;
  Render2D* renderer = host != nullptr ? host->HostRenderer() : nullptr;
  if (renderer == nullptr) return;
  const platform::Rect s = BallSource();
  // The texture holds only the strip, so template coordinates are made relative to the strip's top
  // left corner.
  const int source[4] = {0, ClampInt(int64_t{s.top} - ballStrip.top), ClampInt(int64_t{s.right} - s.left),
                        ClampInt(int64_t{s.bottom} - ballStrip.top)};
  const int dest[4] = {dest3D.left, dest3D.top, dest3D.right, dest3D.bottom};
  renderer->SetViewport(-1.0f, 1.0f, 1.0f, -1.0f);
  renderer->Context().ComposeRoundRotated(ballImage.tiles[0].get(), source, dest, -roll, kDiscVertices, disc.data());
}

void CPAdi::CreateLit() {
  if (DrawnThrough3D(*this)) {
    if (panelImage == nullptr) return;
    ballImage = CutTemplateImage(*this, ExclusiveRect(ballStrip));
    static const LitNames kNames{"CPAdi", "CPAdi - Tile", "", "CPAdi::CreateLit - Error 0x%X (%s)\n", false};
    CreateLitImages(panelImage, palette, {&ballImage}, kNames, LitFlags(*this), idNum);
    // The disc depends only on the fixed destination, and DiscardLit leaves it in place, so it is
    // built once.
    if (disc.empty()) {
      const float r = static_cast<float>(dest3D.right - dest3D.left) / 2.0f;
      disc.assign(kDiscVertices, ContextQLR::VertexRecord{});
      for (int i = 0; i < kDiscVertices; ++i) {
        // The step is a full turn divided by 29, which brings the thirtieth vertex back to the
        // first; the copy after the loop closes the ring exactly despite rounding.
        const float a = static_cast<float>(i) * 0.21666154f;
        ContextQLR::VertexRecord& v = disc[static_cast<size_t>(i)];
        v.x = std::cos(a) * r, v.y = std::sin(a) * r, v.u = std::cos(a), v.v = std::sin(a);
      }
      disc.back() = disc.front();
    }
    return;
  }
  if (!hasBackground || panelImage == nullptr || panelImage->Device() == nullptr) return;
  ImageBuffer::SetupRecord record;
  record.device = panelImage->Device();
  // Sized by the source's right and bottom, not its width and height, because DisplayBlit reads it
  // at the original offsets: a source from 10 to 110 needs 110 columns.
  record.width = backgroundSourceRect.right;
  record.height = backgroundSourceRect.bottom;
  record.kind = ImageBuffer::kSystemRender;
  record.format = &panelImage->Format();
  auto image = std::make_unique<ImageBuffer>();
  // The size test precedes Setup, and a failure leaves backgroundImage unchanged; DisplayBlit
  // skips the background while it is null.
  if (record.width < 1 || record.height < 1 || !image->Setup(record)) return;
  image->SetChromaKey(kLitKeyColour);
  backgroundImage = std::move(image);
}

// Also runs from the destructor, so it has to cope with a background that was never created.
void CPAdi::DiscardLit() {
  if (backgroundImage != nullptr) backgroundImage->Cleanup();
  backgroundImage.reset();
  FreeLitImages(palette, {&ballImage});
  CPObject::DiscardLit();
}
