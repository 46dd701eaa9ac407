/*
 * Converts an instrument value into a needle position and draws it, as two triangles or as a
 * rotated picture. Exec runs the callback and then Update, which interpolates the calibration
 * table and stores the screen points of tip, tail and sides. DisplayDraw and DisplayBlit3D work
 * from those stored points, so Exec or Update has to come first. One static angle links two dials:
 * the slot 34 dial writes it in Update and the slot 97 dial reads it in DisplayBlit3D.
 */
#include "sim/cockpit/instruments/CPDial.h"

#include <algorithm>
#include <cmath>

#include "graphics/device/ContextQLR.h"
#include "graphics/device/TextureHandle.h"
#include "graphics/device/TimeOfDayLight.h"
#include "graphics/render/Render2D.h"
#include "sim/cockpit/instruments/CPMath.h"
#include "sim/cockpit/instruments/CPTemplateImages.h"
#include "sim/cockpit/instruments/CockpitHost.h"
#include "sim/core/environment/SkyClock.h"

float CPDial::sharedAirspeedAngle = 0.0f;

namespace {

constexpr float kTurn = 6.2831855f, kHalfTurn = 3.1415927f;
// The needle's sides lie 0.7854 rad (as a float holds it) either side of its angle: that angle's
// cosine and sine.
constexpr double kSideCos = 0.7071055013256238, kSideSin = 0.7071080610451548;

int Nearest(float v) { return NearestInt(v); }

}  // namespace

CPDial::CPDial(const CPObjectInit& init, const Setup& r)
    : CPObject(init),
      tipRadius(r.radii[0]),
      tailRadius(r.radii[1]),
      sideRadius(r.radii[2]),
      hidden(r.tail[0] > 0),
      needleImageRect(r.needleImage),
      needleDest(r.needleDest),
      pivotX(static_cast<float>(r.tail[1])),
      pivotY(static_cast<float>(r.tail[2])) {
  cx = ClampInt(int64_t{r.dial.left} + width / 2);
  cy = ClampInt(int64_t{r.dial.top} + height / 2);
  for (int i = 0; i < 3; ++i) {
    colour[i] = static_cast<uint32_t>(r.colours[i]);
    nvgColour[i] = NVGColor(colour[i]);
  }
  // The first list holds the angles, the second the values; a shorter second list shortens the table.
  numPoints = static_cast<int>(std::min(r.angles.size(), r.values.size()));
  pointAngles.assign(r.angles.begin(), r.angles.begin() + numPoints);
  pointValues.assign(r.values.begin(), r.values.begin() + numPoints);
  // Cosine and sine are kept for the table's points so that a needle resting at either end needs
  // no trigonometry.
  for (const float a : pointAngles) cosTable.push_back(std::cos(a)), sinTable.push_back(std::sin(a));
  needleDest3D = ScaledDestination(needleDest, scale, xOffset, yOffset);
  needleDest3D.right = ClampInt(int64_t{needleDest3D.right} - 1);
  needleDest3D.bottom = ClampInt(int64_t{needleDest3D.bottom} - 1);
  if (numPoints > 0) angle = pointAngles[0];
}

// The qualified call names this class's own version, which frees the needle picture while the
// members still exist.
CPDial::~CPDial() { CPDial::DiscardLit(); }

// Takes an offset from the dial centre in unscaled pixels. The centre is added before scaling:
// with cx 100, offset 20, scale 1.5 and xOffset 10, x is 120 * 1.5 + 10 = 190.
CPPoint CPDial::ToScreen(int offsetX, int offsetY) const {
  return {TruncInt(static_cast<float>(static_cast<float>(int64_t{cx} + offsetX) * scale + static_cast<float>(xOffset))),
          TruncInt(static_cast<float>(static_cast<float>(int64_t{cy} + offsetY) * scale + static_cast<float>(yOffset)))};
}

void CPDial::PlaceNeedle(float cosine, float sine) {
  const float fTip = static_cast<float>(tipRadius), fTail = static_cast<float>(tailRadius);
  const float fSide = static_cast<float>(sideRadius);
  // The sine is negated because screen y grows downwards: at a sine of 1 a tip radius of 40 gives
  // an offset of -40, above the centre. The tail uses the same direction as the tip, so it lies on
  // the far side of the centre when its radius is negative.
  tip = ToScreen(Nearest(fTip * cosine), Nearest(-fTip * sine));
  tail = ToScreen(Nearest(fTail * cosine), Nearest(-fTail * sine));
  // The sides at the needle's angle +- the side angle, from its cosine and sine by the sum rules
  // (in double): no further trigonometry.
  const double c = cosine, s = sine;
  const float c1 = static_cast<float>(c * kSideCos - s * kSideSin), s1 = static_cast<float>(s * kSideCos + c * kSideSin);
  const float c2 = static_cast<float>(c * kSideCos + s * kSideSin), s2 = static_cast<float>(s * kSideCos - c * kSideSin);
  side1 = ToScreen(Nearest(fSide * c1), Nearest(-fSide * s1));
  side2 = ToScreen(Nearest(fSide * c2), Nearest(-fSide * s2));
}

void CPDial::Update() {
  angle = 0.0f;
  if (numPoints < 1) return;
  const size_t last = static_cast<size_t>(numPoints - 1);
  // The values must rise along the table for these end tests and the search below to hold. With a
  // single point, any comparable value ends here.
  if (value <= pointValues[0] || value >= pointValues[last]) {
    // At an end the table's own cosine and sine place the tip and tail; the angle reads 0.
    const size_t end = value <= pointValues[0] ? 0 : last;
    PlaceNeedle(cosTable[end], sinTable[end]);
  } else {
    size_t i = 0;
    while (i < last && !(pointValues[i] <= value && value < pointValues[i + 1])) ++i;
    // A value in no segment (one that compares with nothing) keeps the needle where it was.
    if (i == last) return;
    float d = pointAngles[i + 1] - pointAngles[i];
    // A positive difference would turn the needle anticlockwise, so a full turn is taken off. From
    // -3.0 to 3.0 the difference 6.0 becomes about -0.283, the short clockwise way across the half
    // turn.
    if (d > 0.0f) d -= kTurn;
    // The divisor is above zero, because the search accepts a segment only when its lower value is
    // at most the value and its upper value is greater. Two points with equal values are thus
    // passed over.
    float t = pointAngles[i] + (value - pointValues[i]) * d / (pointValues[i + 1] - pointValues[i]);
    // Brings the angle back to within half a turn of zero. Three quarters along the segment from
    // -3.0 to 3.0 the sum is about -3.212, which becomes 3.071. One correction is enough as long
    // as the table's angles lie within that range.
    if (t < -kHalfTurn) {
      t += kTurn;
    } else if (t > kHalfTurn) {
      t -= kTurn;
    }
    angle = t;
    PlaceNeedle(std::cos(t), std::sin(t));
  }
  if (callbackSlot == kAirspeedSlot) {
    // The same expression as in DisplayBlit3D, so that the two angles can be subtracted there.
    sharedAirspeedAngle = static_cast<float>(ArcTan2(static_cast<double>(tip.x) - tail.x, static_cast<double>(tip.y) - tail.y));
  }
}

void CPDial::Exec(SimVehicleClass* vehicle) {
  ownship = vehicle;
  // The callback goes first, so a value it sets is placed in the same pass.
  if (execFunction != nullptr) execFunction(this);
  Update();
  dirty = 1;
}

void CPDial::DisplayDraw() {
  dirty = 1;
  if (callbackSlot == kMachSlot) return;
  if (hidden) {
    dirty = 0;
    return;
  }
  Render2D* renderer = host != nullptr ? host->HostRenderer() : nullptr;
  if (renderer == nullptr) return;
  const bool nvg = CurrentTimeOfDayLight().nightVision;
  const auto f = [](int v) { return static_cast<float>(v); };
  // The needle's points are screen pixels, so the viewport is opened to the whole screen first.
  // The two triangles share the edge from tip to tail, and a colour for each gives the needle two
  // shades.
  renderer->SetViewport(-1.0f, 1.0f, 1.0f, -1.0f);
  renderer->SetColor(nvg ? nvgColour[1] : colour[1]);
  renderer->PixelTriangle(f(tip.x), f(tip.y), f(tail.x), f(tail.y), f(side1.x), f(side1.y), 0, 0, 0);
  renderer->SetColor(nvg ? nvgColour[2] : colour[2]);
  renderer->PixelTriangle(f(tip.x), f(tip.y), f(tail.x), f(tail.y), f(side2.x), f(side2.y), 0, 0, 0);
  dirty = 0;
}

void CPDial::DisplayBlit3D() {
  if (!DrawnThrough3D(*this) || needleImage.tiles.empty()) return;
  ContextQLR* context = HostContext(*this);
  if (context == nullptr) return;
  float a = static_cast<float>(ArcTan2(static_cast<double>(tip.x) - tail.x, static_cast<double>(tip.y) - tail.y));
  // The slot 97 picture turns by the difference between the two needles, so the slot 34 dial must
  // have been updated earlier for this to be current.
  if (callbackSlot == kMachSlot) a = sharedAirspeedAngle - a;
  const int rect[4] = {needleDest3D.left, needleDest3D.top, needleDest3D.right, needleDest3D.bottom};
  ContextQLR::ComposeArgs args;
  args.mode = transparencyType == 1 ? 1u : 0u;
  args.unused = static_cast<uint32_t>(persistence);
  args.destRect = rect;
  args.imageWidth = needleImage.width;
  args.imageHeight = needleImage.height;
  for (const std::unique_ptr<TextureHandle>& t : needleImage.tiles) args.tiles.push_back(t.get());
  args.scale = 1.0f;
  args.pixelScale = scale;
  args.angle = -a;
  // The pivot is recorded in the template's coordinates and is wanted within the cut picture: a
  // pivot at 130 in a picture starting at 100 becomes 30.
  args.centreX = TruncInt(pivotX - static_cast<float>(needleImageRect.left));
  args.centreY = TruncInt(pivotY - static_cast<float>(needleImageRect.top));
  context->Compose(args);
  dirty = 0;
}

void CPDial::CreateLit() {
  if (!DrawnThrough3D(*this) || panelImage == nullptr) return;
  needleImage = CutTemplateImage(*this, needleImageRect);
  static const LitNames kNames{"CPDial", "CPDial - Tile", "", "CPDial::CreateLit - Error 0x%X (%s)\n", false};
  CreateLitImages(panelImage, palette, {&needleImage}, kNames, LitFlags(*this), idNum);
}

void CPDial::DiscardLit() {
  FreeLitImages(palette, {&needleImage});
  CPObject::DiscardLit();
}
