/*
 * Draws a horizontal situation indicator: a compass card turned with the heading, and over the
 * same dial the course arrow, deviation bar, bearing pointer, heading marker and warning flags.
 * Exec has the shared HsiData object compute its values, and the drawing methods read them from
 * it, so it has to run first for them to be current. The card is composed by DisplayBlit on the
 * flat panel or by DisplayBlit3D from a picture prepared in CreateLit. DisplayDraw adds the moving
 * parts as triangles, lines and circles in units of the dial's viewport.
 */
#include "sim/cockpit/instruments/CPHSI.h"

#include <algorithm>
#include <cmath>

#include "app/PlayerOptions.h"
#include "graphics/device/ContextQLR.h"
#include "graphics/device/TextureHandle.h"
#include "graphics/device/TimeOfDayLight.h"
#include "graphics/render/Render2D.h"
#include "sim/avionics/navigation/LatLong.h"
#include "sim/avionics/navigation/NavigationSystem.h"
#include "sim/cockpit/instruments/CPMath.h"
#include "sim/cockpit/instruments/CPTemplateImages.h"
#include "sim/cockpit/instruments/CockpitHost.h"
#include "sim/cockpit/instruments/HsiData.h"

namespace {

constexpr int kLargestRadius = 2048;
constexpr float kQuarterTurn = 1.5707964f;

CPScreenRect Placed(const CockpitRect& r, float s, int x, int y) {
  return {ScalePixel(r.left, s) + x, ScalePixel(r.top, s) + y, ScalePixel(r.right, s) + x, ScalePixel(r.bottom, s) + y};
}

// Takes off one turn at most: 440 becomes 80, 360 stays as it is, and negative angles pass
// unchanged.
float Wrapped(float degrees) { return degrees > 360.0f ? degrees - 360.0f : degrees; }

}  // namespace

CPHSI::CPHSI(const CPObjectInit& init, const Setup& r)
    : CPObject(init),
      cardSource(r.e),
      cardDest(ScaledDestination(r.b, init.scale, init.xOffset, init.yOffset)),
      flagRect(Placed(r.a, init.scale, init.xOffset, init.yOffset)),
      dest3D(Placed(r.d, init.scale, init.xOffset, init.yOffset)),
      storedC(r.c) {
  data = host != nullptr ? host->HostHsi() : nullptr;
  const CPScreenRect d = dest3D;
  // The fixed size stands in when there is no panel image or it reports no size.
  const int w = panelImage != nullptr && panelImage->Width() > 0 ? panelImage->Width() : 1024;
  const int h = panelImage != nullptr && panelImage->Height() > 0 ? panelImage->Height() : 768;
  const float halfW = static_cast<float>(w / 2), halfH = static_cast<float>(h / 2);
  // Pixels become viewport units from -1 to 1, with y pointing up. On a 1024 by 768 panel a left
  // edge of 256 gives -0.5 and a top edge of 192 gives 0.5.
  viewport[0] = (static_cast<float>(d.left) - halfW) / halfW;
  viewport[1] = (halfH - static_cast<float>(d.top)) / halfH;
  viewport[2] = (static_cast<float>(d.right) - halfW) / halfW;
  viewport[3] = (halfH - static_cast<float>(d.bottom)) / halfH;
  const int64_t sourceW = int64_t{r.e.right} - r.e.left, sourceH = int64_t{r.e.bottom} - r.e.top;
  const int radius = static_cast<int>(std::clamp<int64_t>((std::max(sourceW, sourceH) + 1) / 2, 0, kLargestRadius));
  // ComposeRotated receives just a pointer to this table and no length, so the table is sized for
  // the largest of the circle, the destination and the source. Rows beyond the circle keep their
  // initial span.
  const int64_t rows = std::max<int64_t>({2 * radius, int64_t{cardDest.bottom} - cardDest.top, sourceH});
  spanTable.assign(static_cast<size_t>(std::clamp<int64_t>(rows, 0, 4 * kLargestRadius)), ImageBuffer::Span{});
  for (int i = 0; i < 2 * radius; ++i) {
    const int v = std::abs(i - radius);
    // Half the width of the circle on this row, by Pythagoras. With radius 100, row 40 lies 60
    // from the centre, so the half width is 80 and the span runs from 20 to 180. The clamp on the
    // radius keeps the squares well inside an int.
    const int b = static_cast<int>(std::sqrt(static_cast<float>(radius * radius - v * v)));
    spanTable[static_cast<size_t>(i)] = {radius - b, radius + b};
  }
  for (int i = 0; i < kColours; ++i) colours[i] = static_cast<uint32_t>(r.colours[i]), nvgColours[i] = NVGColor(colours[i]);
  // Makes the pivot relative to the top left corner of its picture rectangle, as Compose is given
  // it in DisplayBlit3D.
  pivotX = static_cast<float>(int64_t{r.pivot[0]} - r.f.left);
  pivotY = static_cast<float>(int64_t{r.pivot[1]} - r.f.top);
}

CPHSI::~CPHSI() { CPHSI::DiscardLit(); }

// Shared by both card paths so that they turn alike. A heading of 350 gives 440, wrapped to 80
// before the conversion.
float CPHSI::CardAngle(float heading) { return BearingToMathAngle(Wrapped(heading + 90.0f)); }

// Gives the sideways shift of the deviation bar in viewport units, where one dot is 0.24 and the
// bar stops at two dots, 0.48.
float CPHSI::DeviationOffset(float deviation, float fullScale, float degreesPerDot) {
  float b = deviation;
  // Deviations past 90 degrees are folded back as seen from the opposite course, keeping their
  // sign: 170 becomes 10 and -170 becomes -10.
  if (b > 90.0f) b = 180.0f - b;
  const float t = b < -90.0f ? -(b + 180.0f) : b;
  if (t > fullScale) return 0.48f;
  if (t < -fullScale) return -0.48f;
  // With 5 degrees per dot and a full scale of 10, a deviation of 2.5 gives 0.12, half a dot. A
  // spacing of zero centres the bar instead of dividing by it.
  return degreesPerDot != 0.0f ? t / degreesPerDot * 0.24f : 0.0f;
}

void CPHSI::Exec(SimVehicleClass*) {
  if (data != nullptr) data->Execute();
  dirty = 1;
}

void CPHSI::DisplayBlit() {
  dirty = 1;
  if (DrawnThrough3D(*this) || data == nullptr || panelImage == nullptr || templateImage == nullptr) return;
  const platform::Rect source{cardSource.left, cardSource.top, PastEdge(cardSource.right), PastEdge(cardSource.bottom)};
  const platform::Rect dest{cardDest.left, cardDest.top, cardDest.right, cardDest.bottom};
  panelImage->ComposeRotated(templateImage, source, dest, CardAngle(data->GetValue(HsiData::kCurrentHeading)),
                             spanTable.data());
  dirty = 0;
}

uint32_t CPHSI::Colour(int n) const { return CurrentTimeOfDayLight().nightVision ? nvgColours[n] : colours[n]; }

// Two triangles sharing a diagonal, in the current transform and colour. Note the argument order:
// left, right, bottom, top. The renderer is not checked here, so callers must have made sure of
// it, as DisplayDraw does.
void CPHSI::Rectangle(float left, float right, float bottom, float top) const {
  Render2D* renderer = host->HostRenderer();
  renderer->Triangle(left, top, right, top, right, bottom);
  renderer->Triangle(left, top, right, bottom, left, bottom);
}

void CPHSI::DrawCourse(float heading) const {
  Render2D* renderer = host->HostRenderer();
  const float course = data->GetValue(HsiData::kDesiredCourse);
  // The course relative to the nose: heading 30 and course 90 give 420, wrapped to 60. Adding 360
  // first keeps the sum from going negative for headings up to 360.
  const float g = BearingToMathAngle(Wrapped(360.0f - heading + course));
  renderer->ResetTransform();
  // From here the x axis runs along the course, so the shapes below are given as if the course
  // pointed right.
  renderer->AdjustRotationAboutOrigin(-g);
  int toFrom = data->GetFlag(HsiData::kToFrom);
  if (IsRealisticAvionics() && gNavigationSys != nullptr && gNavigationSys->GetInstrumentMode() == NavigationSystem::NAV) {
    // In this mode neither triangle is filled, whatever the flag says; both are drawn as outlines.
    toFrom = HsiData::kNoToFrom;
  }
  const float to[6] = {0.055f, -0.13f, 0.157f, -0.25f, 0.055f, -0.37f};
  // The mirror image of the other triangle across the line x = 0.
  const float from[6] = {-0.055f, -0.13f, -0.157f, -0.25f, -0.055f, -0.37f};
  const auto fill = [&](const float* p) {
    renderer->SetColor(Colour(kToFromFill));
    renderer->Triangle(p[0], p[1], p[2], p[3], p[4], p[5]);
  };
  const auto outline = [&](const float* p) {
    renderer->SetColor(Colour(kToFromOutline));
    renderer->Line(p[0], p[1], p[2], p[3]);
    renderer->Line(p[2], p[3], p[4], p[5]);
    renderer->Line(p[4], p[5], p[0], p[1]);
  };
  if (toFrom == HsiData::kTo) {
    fill(to), outline(from);
  } else if (toFrom == HsiData::kFrom) {
    fill(from), outline(to);
  } else {
    outline(to), outline(from);
  }
  renderer->SetColor(Colour(kCourseArrow));
  renderer->Triangle(0.5f, 0.05f, 0.5f, -0.05f, 0.61f, 0.0f);
  Rectangle(0.25f, 0.5f, -0.02f, 0.02f);
  Rectangle(-0.6f, -0.4f, -0.02f, 0.02f);
  renderer->SetColor(Colour(kDots));
  // The dots stand at one and two steps of 0.24 on either side, the same scale that
  // DeviationOffset uses.
  for (const float y : {0.24f, -0.24f, 0.48f, -0.48f}) renderer->Circle(0.0f, y, 0.04f);
  const float u = DeviationOffset(data->GetValue(HsiData::kCourseDeviation), data->GetValue(HsiData::kDeviationLimit),
                                  data->GetValue(HsiData::kHalfDeviationLimit));
  // The bar starts again from a clean transform, because its shift is worked out in the viewport's
  // own axes. The quarter turn added to the course angle makes the shift run across the course,
  // and the rotation then lines the bar up with it.
  renderer->ResetTransform();
  renderer->AdjustOriginInViewport(u * std::cos(g + kQuarterTurn), u * std::sin(g + kQuarterTurn));
  renderer->AdjustRotationAboutOrigin(-g);
  renderer->SetColor(Colour(kDeviationBar));
  Rectangle(-0.39f, 0.48f, -0.02f, 0.02f);
  if (data->GetFlag(HsiData::kRangeWarning) != 0) {
    // Places the flag at 0.2 along and 0.24 across the course. The distance 0.3124 is the square
    // root of 0.2 squared plus 0.24 squared, and the arctangent is that point's angle from the
    // course.
    const float a = g + std::atan2(0.24f, 0.2f);
    renderer->ResetTransform();
    renderer->AdjustOriginInViewport(0.3124f * std::cos(a), 0.3124f * std::sin(a));
    renderer->AdjustRotationAboutOrigin(-g);
    renderer->SetColor(Colour(kRangeFlag));
    Rectangle(-0.04f, 0.04f, -0.08f, 0.08f);
  }
}

void CPHSI::DisplayDraw() {
  dirty = 1;
  Render2D* renderer = host != nullptr ? host->HostRenderer() : nullptr;
  if (renderer == nullptr || data == nullptr) return;
  renderer->SetViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  const float heading = data->GetValue(HsiData::kCurrentHeading);
  DrawCourse(heading);
  // Each pointer resets the transform before turning, since otherwise its rotation would add to
  // the one left by the part before.
  renderer->ResetTransform();
  renderer->AdjustRotationAboutOrigin(-BearingToMathAngle(360.0f - heading + data->GetValue(HsiData::kBearingToBeacon)));
  renderer->SetColor(Colour(kBearingPointer));
  renderer->Triangle(0.69f, 0.05f, 0.8f, 0.0f, 0.69f, -0.05f);
  Rectangle(-0.8f, -0.69f, -0.02f, 0.02f);
  renderer->ResetTransform();
  renderer->AdjustRotationAboutOrigin(-BearingToMathAngle(360.0f - heading + data->GetValue(HsiData::kDesiredHeading)));
  renderer->SetColor(Colour(kHeadingMarker));
  Rectangle(0.56f, 0.61f, -0.04f, 0.04f);
  // The aircraft symbol is drawn without rotation, so it stays upright while the rest turns around
  // it.
  renderer->ResetTransform();
  renderer->SetColor(Colour(kAircraft));
  Rectangle(-0.017f, 0.017f, -0.2f, 0.133f);
  Rectangle(-0.133f, 0.133f, -0.017f, 0.017f);
  Rectangle(-0.067f, 0.067f, -0.158f, -0.133f);
  // The warning flag's rectangle is in screen pixels, not in dial units, so the whole screen
  // becomes the viewport again.
  renderer->SetViewport(-1.0f, 1.0f, 1.0f, -1.0f);
  if (data->GetFlag(HsiData::kCourseWarning) != 0) {
    const auto f = [](int v) { return static_cast<float>(v); };
    const CPScreenRect& r = flagRect;
    renderer->SetColor(Colour(kWarningFlag));
    renderer->PixelTriangle(f(r.left), f(r.top), f(r.right), f(r.top), f(r.right), f(r.bottom), 0, 0, 0);
    renderer->PixelTriangle(f(r.left), f(r.top), f(r.right), f(r.bottom), f(r.left), f(r.bottom), 0, 0, 0);
  }
  // Leaves no rotation or shift behind for whatever uses the renderer next.
  renderer->ResetTransform();
  dirty = 0;
}

void CPHSI::DisplayBlit3D() {
  // The card has no tiles until CreateLit has cut and prepared it.
  if (!DrawnThrough3D(*this) || data == nullptr || cardImage.tiles.empty()) return;
  ContextQLR* context = HostContext(*this);
  if (context == nullptr) return;
  const int rect[4] = {dest3D.left, dest3D.top, dest3D.right, dest3D.bottom};
  ContextQLR::ComposeArgs args;
  args.mode = transparencyType == 1 ? 1u : 0u;
  args.unused = static_cast<uint32_t>(persistence);
  args.destRect = rect;
  args.imageWidth = cardImage.width;
  args.imageHeight = cardImage.height;
  // The tiles are passed as plain pointers; cardImage goes on owning them and must outlive the
  // call.
  for (const std::unique_ptr<TextureHandle>& t : cardImage.tiles) args.tiles.push_back(t.get());
  args.scale = 1.0f;
  args.pixelScale = scale;
  args.angle = CardAngle(data->GetValue(HsiData::kCurrentHeading));
  args.centreX = TruncInt(pivotX);
  args.centreY = TruncInt(pivotY);
  context->Compose(args);
  dirty = 0;
}

void CPHSI::CreateLit() {
  if (!DrawnThrough3D(*this) || panelImage == nullptr) return;
  cardImage = CutTemplateImage(*this, ExclusiveRect(cardSource));
  static const LitNames kNames{"CPHSI", "CPHSI - Tile", "", "CPHSI::CreateLit - Error 0x%X (%s)\n", false};
  CreateLitImages(panelImage, palette, {&cardImage}, kNames, LitFlags(*this), idNum);
}

void CPHSI::DiscardLit() {
  // The card picture is freed first, then the base class releases its own part.
  FreeLitImages(palette, {&cardImage});
  CPObject::DiscardLit();
}
