/*
 * Poses one library model and draws it. The setters write to orientation, instance and two copies
 * of the position: doubles for drawing the model, floats for ray tests and child placement. Both
 * Draw methods set the fog before DrawModel and add label and bounds after it; the one with a
 * terrain level also scales by distance and installs ShadowCallback. That hook and the light
 * settings go through the shared TheStateStack and are reset after the draw. Model colours are
 * relit separately, for all models together, once SetupLighting has run.
 */
#include "graphics/drawables/DrawableBSP.h"

#include <algorithm>
#include <cmath>

#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "app/Version.h"
#include "app/log/LogFile.h"
#include "graphics/device/Palette.h"
#include "graphics/device/RenderOptions.h"
#include "graphics/device/TimeOfDayLight.h"
#include "graphics/loader/TimeManager.h"
#include "graphics/objects/ColorBank.h"
#include "graphics/objects/ObjectParent.h"
#include "graphics/objects/PaletteBank.h"
#include "graphics/objects/StateStack.h"
#include "graphics/otw/RenderOTW.h"

namespace {

// The player options' bit for distance scaling of small models (object flags).
constexpr int32_t kObjectScalingOption = 0x4;

constexpr float kFeetPerNauticalMile = 6076.0f;
constexpr float kSmartScaleStart = 1200.0f;
constexpr float kSmartScaleLargestRadius = 150.0f;

// The light the model colours were last lit with.
struct RememberedLight {
  // Without this flag a first light of 0, 0, 0 with night vision off would equal the defaults, and
  // RelightCallback would skip it.
  bool valid = false;
  float red = 0.0f, green = 0.0f, blue = 0.0f;
  bool nightVision = false;
};
RememberedLight gLastLight;

bool ScalingOn() { return g_bSmartScaling || (gPlayerOptions.ObjectFlags & kObjectScalingOption) != 0; }

Pmatrix FromArray(const float m[3][3]) {
  Pmatrix out;
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) out.m[3 * r + c] = m[r][c];
  }
  return out;
}

}  // namespace

bool DrawableBSP::drawLabels = false;
bool DrawableBSP::drawFarLabels = false;
bool DrawableBSP::drawBounds = false;

// Leaves type, position and orientation to the caller. The radius is the parent's, not multiplied
// by scale.
DrawableBSP::DrawableBSP(float s, int id) : DrawableObject(s), instance(id), id_(id) {
  if (const ObjectParent* parent = instance.Parent()) radius = parent->radius;
}

DrawableBSP::DrawableBSP(int id, const Tpoint& p, const Pmatrix& rotation, float s) : DrawableBSP(s, id) {
  type = kBSP;
  initialZ_ = p.z;
  DrawableObject::SetPosition(p);
  orientation = rotation;
}

DrawableBSP::DrawableBSP(int id, const Tpoint& p, const float rotation[3][3], float s)
    : DrawableBSP(id, p, FromArray(rotation), s) {}

DrawableBSP::~DrawableBSP() = default;

// Keeps at most 254 characters; null gives an empty label. The half width doubles as the draw
// methods' test for having a label: 101 pixels give 50, while a width rounding to 0 or 1 gives 0
// and no label is drawn.
void DrawableBSP::SetLabel(const char* text, uint32_t colour) {
  size_t n = 0;
  if (text != nullptr) {
    while (n < kMaxLabelLength && text[n] != '\0') ++n;
    std::copy(text, text + n, label_);
  }
  label_[n] = '\0';
  labelColour_ = colour;
  labelHalfWidth_ = static_cast<int>(std::lround(Display2D::ScreenTextWidth(label_))) >> 1;
}

void DrawableBSP::Update(const Tpoint& p, const Pmatrix& rotation) { Update(p.x, p.y, p.z, rotation); }

// A ground vehicle keeps its z in both copies of the position. The copies must change together,
// since drawing reads the doubles and GetRayHit the floats.
void DrawableBSP::Update(double x, double y, double z, const Pmatrix& rotation) {
  positionX = x;
  positionY = y;
  position.x = static_cast<float>(x);
  position.y = static_cast<float>(y);
  if (type != kGroundVehicle) {
    positionZ = z;
    position.z = static_cast<float>(z);
  }
  orientation = rotation;
}

void DrawableBSP::SetSwitchMask(int switchNumber, uint32_t mask) {
  if (switchNumber >= 0 && switchNumber < instance.SwitchCount()) instance.switches[static_cast<size_t>(switchNumber)] = mask;
}

// Skips numbers 31 to 39, which SetDOFoffset still accepts.
void DrawableBSP::SetDOFangle(int dof, float angle) {
  if (dof < 0 || dof >= instance.DOFCount() || (dof >= kFirstFixedDOF && dof <= kLastFixedDOF)) return;
  instance.DOFs[static_cast<size_t>(dof)].rotation = angle;
}

void DrawableBSP::SetDOFoffset(int dof, float offset) {
  if (dof >= 0 && dof < instance.DOFCount()) instance.DOFs[static_cast<size_t>(dof)].translation = offset;
}

void DrawableBSP::SetDynamicVertex(int n, float dx, float dy, float dz) { instance.SetDynamicVertex(n, dx, dy, dz); }

// The slot holds the address of the child's own instance, so the child must stay alive while
// attached. A child already in the slot is replaced without being repositioned.
void DrawableBSP::AttachChild(DrawableBSP* child, int slot) {
  if (child == nullptr || slot < 0 || slot >= instance.SlotCount()) return;
  instance.slotChildren[static_cast<size_t>(slot)] = &child->instance;
}

void DrawableBSP::DetachChild(DrawableBSP* child, int slot) {
  if (child == nullptr || slot < 0 || slot >= instance.SlotCount()) return;
  if (instance.slotChildren[static_cast<size_t>(slot)] != &child->instance) return;
  Tpoint offset;
  GetChildOffset(slot, &offset);
  const Pmatrix& m = orientation;
  // Leaves the child where the slot was, by turning the scaled offset with the parent's
  // orientation and adding the parent's position. With identity orientation, a parent at (100,
  // 200, -50) and offset (2, 0, 1) give (102, 200, -49).
  child->DrawableObject::SetPosition(m(0, 0) * offset.x + m(0, 1) * offset.y + m(0, 2) * offset.z + position.x,
                                     m(1, 0) * offset.x + m(1, 1) * offset.y + m(1, 2) * offset.z + position.y,
                                     m(2, 0) * offset.x + m(2, 1) * offset.y + m(2, 2) * offset.z + position.z);
  child->orientation = orientation;
  instance.slotChildren[static_cast<size_t>(slot)] = nullptr;
}

void DrawableBSP::GetChildOffset(int slot, Tpoint* out) const {
  const ObjectParent* parent = instance.Parent();
  if (out == nullptr || parent == nullptr || slot < 0 || slot >= instance.SlotCount() ||
      parent->pSlotAndDynamicPositions == nullptr) {
    return;
  }
  const Ppoint& p = parent->pSlotAndDynamicPositions[static_cast<size_t>(slot)];
  *out = Tpoint{p.x * scale, p.y * scale, p.z * scale};
}

// The box is in model axes and without scale; BoxHeight, BoxExtent and GetRayHit apply scale
// themselves. Without a parent it shrinks to a point at the origin.
void DrawableBSP::GetBoundingBox(Tpoint* min, Tpoint* max) const {
  const ObjectParent* parent = instance.Parent();
  if (parent == nullptr) {
    *min = *max = Tpoint{};
    return;
  }
  *min = Tpoint{parent->minX, parent->minY, parent->minZ};
  *max = Tpoint{parent->maxX, parent->maxY, parent->maxZ};
}

float DrawableBSP::BoxHeight() const {
  Tpoint low, high;
  GetBoundingBox(&low, &high);
  return (high.z - low.z) * scale;
}

int DrawableBSP::TextureSetCount() const {
  const ObjectParent* parent = instance.Parent();
  return parent != nullptr ? parent->nTextureSets : 0;
}

bool DrawableBSP::SegmentHits(float x, float y, float z, float dx, float dy, float dz) const {
  const Tpoint from{x, y, z}, vector{dx, dy, dz};
  Tpoint hit;
  return const_cast<DrawableBSP*>(this)->GetRayHit(&from, &vector, &hit, 1.0f) != 0;
}

float DrawableBSP::BoxExtent() const {
  Tpoint low, high;
  GetBoundingBox(&low, &high);
  return std::max(high.x - low.x, high.y - low.y) * scale;
}

bool DrawableBSP::RayHit(const float* from, const float* vector, float boxScale, float* hit) const {
  const Tpoint start{from[0], from[1], from[2]}, along{vector[0], vector[1], vector[2]};
  Tpoint point;
  if (const_cast<DrawableBSP*>(this)->GetRayHit(&start, &along, &point, boxScale) == 0) return false;
  hit[0] = point.x, hit[1] = point.y, hit[2] = point.z;
  return true;
}

void DrawableBSP::SetGroundHeight(float height, uint32_t refreshAt) {
  groundHeight_ = height;
  groundRefresh_ = refreshAt;
}

// Also clears the angles of 31 to 39, which SetDOFangle cannot change. Children stay in their
// slots.
void DrawableBSP::ResetDynamicParts() {
  for (int i = 0; i < instance.SwitchCount(); ++i) instance.switches[static_cast<size_t>(i)] = 0;
  for (int i = 0; i < instance.DOFCount(); ++i) instance.DOFs[static_cast<size_t>(i)] = DOFvalue{};
  for (int i = 0; i < instance.DynamicCount(); ++i) instance.SetDynamicVertex(i, 0.0f, 0.0f, 0.0f);
}

// --- Lighting ---

void DrawableBSP::SetupLighting() {
  // Forgetting the last light makes the direct call below relight even when the light has not
  // changed since an earlier set-up.
  gLastLight = RememberedLight{};
  TheTimeManager.RegisterTimeUpdateCB(&DrawableBSP::RelightCallback, nullptr);
  RelightCallback(nullptr);
}

void DrawableBSP::CleanupLighting() { TheTimeManager.ReleaseTimeUpdateCB(&DrawableBSP::RelightCallback, nullptr); }

void DrawableBSP::RelightCallback(void*) {
  const TimeOfDayLight now = CurrentTimeOfDayLight();
  const RememberedLight& last = gLastLight;
  if (last.valid && last.red == now.red && last.green == now.green && last.blue == now.blue &&
      last.nightVision == now.nightVision) {
    return;
  }
  // last refers to gLastLight itself, so this must come before the assignment or it would print
  // the new light twice.
  LogPrint(LogCat::graphics, LogLevel::notice, "Relight LOD textures %g %g %g != %g %g %g", now.red, now.green,
           now.blue, last.red, last.green, last.blue);
  gLastLight = RememberedLight{true, now.red, now.green, now.blue, now.nightVision};
  ColorBankClass::SetLight(now.red, now.green, now.blue);
  const LightColor light{now.red, now.green, now.blue};
  PaletteBankClass::LightPaletteWithLights(2, light);
  PaletteBankClass::LightPaletteWithAlpha(3, light);
}

// --- Drawing ---

float DrawableBSP::SmartScale(float modelRadius, int kind, float d) {
  float s = 1.0f;
  if (modelRadius <= kSmartScaleLargestRadius && (kind == kBSP || kind == kGroundVehicle || kind == kInfantry)) {
    const float t = (d - kSmartScaleStart) / kFeetPerNauticalMile;
    // At 7276 feet t is 1: the linear form gives 2, the logarithmic one ln(2.2) + 1, about 1.79.
    // The inner maximum keeps the logarithm's argument at 1 or more when t is negative, nearer
    // than 1200 feet.
    s = g_bNewSmartScaling ? std::log(std::max(1.2f * t + 1.0f, 1.0f)) + 1.0f : t + 1.0f;
    s = std::max(s, 1.0f);
  }
  // The configured maximum also caps models that kept the factor 1.
  return std::min(s, g_fMaxSmartScale);
}

void DrawableBSP::ShadowCallback(uintptr_t self, uintptr_t renderer, uintptr_t) {
  if (PlayerCloudsOff() || PlayerNoCloudShadowFactor()) return;
  auto* drawable = reinterpret_cast<DrawableBSP*>(self);
  auto* render = reinterpret_cast<Render3D*>(renderer);
  const float at[3] = {drawable->position.x, drawable->position.y, drawable->position.z};
  float ground[3];
  if (!render->GetShadowPoint(at, ground)) return;
  drawable->shadowPoint = Tpoint{ground[0], ground[1], ground[2]};
  const float light = render->CloudShadowFactor(ground[0], ground[1], ground[2]);
  // Blends full light with the cloud's factor: intensity 0.4 and factor 0.5 give 0.4 * 0.5 + 0.6 =
  // 0.8; intensity 0 gives 1.
  TheStateStack.lightFactor = g_fShadowIntensity * light + (1.0f - g_fShadowIntensity);
}

void DrawableBSP::DrawModel(RenderOTW*, float scaleFactor) {
  // Doubles keep the model steady far from the origin: near 1,000,000 a float can only step by
  // 0.0625.
  const Dpoint at{positionX, positionY, positionZ};
  TheStateStack.DrawObject(&instance, orientation, at, scale * scaleFactor);
}

void DrawableBSP::Draw(RenderOTW* renderer, int terrainLevel) {
  const double at[3] = {positionX, positionY, positionZ};
  if (renderer->hazing != 0) {
    const float depth = renderer->DepthOfPoint(at);
    const float h = renderer->HazeByRangeAndHeights(std::fabs(depth), position.z,
                                                    static_cast<float>(renderer->CameraPosition()[2]));
    // A negative result switches the fog off. Above 1 it is capped, so the model is still drawn,
    // fully hazed.
    if (h >= 0.0f) {
      const float colour[3] = {renderer->hazeGroundColor.r, renderer->hazeGroundColor.g, renderer->hazeGroundColor.b};
      SetObjectFog(std::min(h, 1.0f), colour);
    } else {
      SetObjectFog(0.0f, nullptr);
    }
  } else {
    SetObjectFog(0.0f, nullptr);
  }
  // The flag lasts for one call: this draw is skipped and the next one goes ahead.
  if (inhibit_ != 0) {
    SetInhibitFlag(0);
    return;
  }
  float s = 1.0f;
  ClipVertex screen{};
  bool transformed = false;
  if (ScalingOn()) {
    // The result is kept so that DrawRangeLabel need not transform the point again.
    renderer->TransformPoint(at, &screen);
    transformed = true;
    s = SmartScale(radius, type, screen.csZ);
  }
  if (treeFlag != 0) TheStateStack.evenLight = true;
  if (terrainLevel >= 0) {
    TheStateStack.preDrawHook = &DrawableBSP::ShadowCallback;
    TheStateStack.preDrawArgs[0] = reinterpret_cast<uintptr_t>(this);
    // ShadowCallback reads this number back as a Render3D pointer, so the upcast must come first:
    // a base part may lie at another address than the whole RenderOTW.
    TheStateStack.preDrawArgs[1] = reinterpret_cast<uintptr_t>(static_cast<Render3D*>(renderer));
    TheStateStack.preDrawArgs[2] = reinterpret_cast<uintptr_t>(&position);
  }
  DrawModel(renderer, ScalingOn() ? s : 1.0f);
  // A hook left in the shared stack could run for the next object with this drawable's address,
  // and the light settings would carry over too.
  TheStateStack.preDrawHook = nullptr;
  TheStateStack.preDrawArgs[0] = TheStateStack.preDrawArgs[1] = TheStateStack.preDrawArgs[2] = 0;
  TheStateStack.lightFactor = 1.0f;
  TheStateStack.evenLight = false;
  if (drawLabels && labelHalfWidth_ != 0) DrawRangeLabel(renderer, transformed ? &screen : nullptr);
  if (drawBounds) DrawBoundingBox(renderer);
}

void DrawableBSP::Draw(RenderOTW* renderer) {
  // Cleared first, so that neither the early return nor a negative haze value leaves an earlier
  // object's fog in force.
  SetObjectFog(0.0f, nullptr);
  if (treeFlag != 0) LogError("Should we be trying to display Trees here?", 838, "Drawbsp", kBuildDate);
  const double at[3] = {positionX, positionY, positionZ};
  const float depth = renderer->DepthOfPoint(at);
  const float h = renderer->HazeByRangeAndHeights(std::fabs(depth), initialZ_,
                                                  initialZ_ + static_cast<float>(renderer->CameraPosition()[2]));
  // Past full haze the model, bounds and label are all left out, whereas the other Draw caps the
  // value and goes on.
  if (h > 1.0f) return;
  if (h >= 0.0f) {
    const OTWColor haze = CurrentOTWEnvironment().Color(OTWColorName::kHazeSky);
    const float colour[3] = {haze.r, haze.g, haze.b};
    SetObjectFog(std::min(h, 1.0f), colour);
  }
  DrawModel(renderer, 1.0f);
  if (drawBounds) DrawBoundingBox(renderer);
  // No range limit or fading applies here, unlike in DrawRangeLabel: the label keeps its plain
  // colour.
  if (drawLabels && labelHalfWidth_ != 0) {
    ClipVertex screen{};
    renderer->TransformPoint(at, &screen);
    if (screen.clipFlag == 0) DrawLabel(renderer, screen, screen.csZ, labelColour_);
  }
}

void DrawableBSP::DrawBoundingBox(Render3D* renderer) const {
  Tpoint low, high;
  GetBoundingBox(&low, &high);
  double corner[8][3];
  for (int k = 0; k < 8; ++k) {
    // The bits of k pick the high side, 1 for x, 2 for y and 4 for z, so corner 5 is high x, low
    // y, high z.
    const float mx = (k & 1) != 0 ? high.x : low.x, my = (k & 2) != 0 ? high.y : low.y, mz = (k & 4) != 0 ? high.z : low.z;
    const Pmatrix& m = orientation;
    corner[k][0] = m(0, 0) * mx + m(0, 1) * my + m(0, 2) * mz + positionX;
    corner[k][1] = m(1, 0) * mx + m(1, 1) * my + m(1, 2) * mz + positionY;
    corner[k][2] = m(2, 0) * mx + m(2, 1) * my + m(2, 2) * mz + positionZ;
  }
  renderer->SetColor(kBoundsColour);
  // Corners differing in one bit share an edge.
  for (int a = 0; a < 8; ++a) {
    for (const int bit : {1, 2, 4}) {
      // Starting only from the corner whose bit is clear draws each of the 12 edges once.
      if ((a & bit) == 0) renderer->Render3DLine(corner[a], corner[a | bit]);
    }
  }
}
