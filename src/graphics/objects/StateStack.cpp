/*
 * Places, culls and draws 3D objects for the camera through one shared state, TheStateStack.
 * SetCamera sets the world-to-camera transform, which PushState saves and CompoundTransform
 * narrows to a part's own axes, until PopState brings it back. DrawObject runs that cycle, tests
 * the bounding sphere, picks the detail level and tables, and calls the root node's Draw. Points
 * and normals are appended to fixed pools at the write positions, and each frame numbers its own
 * entries from 0. SyncPools must follow a change of frame, pool or colour table before the pools
 * struct shows it.
 */
#include "graphics/objects/StateStack.h"

#include <algorithm>
#include <cmath>

#include "app/ConfigVars.h"
#include "app/crash/DebugPointers.h"
#include "graphics/device/ContextQLR.h"
#include "graphics/device/RenderOptions.h"
#include "graphics/objects/BSPNodes.h"
#include "graphics/objects/ColorBank.h"
#include "graphics/objects/ObjectInstance.h"
#include "graphics/objects/ObjectLOD.h"
#include "graphics/objects/ObjectParent.h"
#include "graphics/objects/PolyLib.h"
#include "graphics/objects/PolyLibClip.h"

StateStackClass TheStateStack;

namespace {

// Flag bit of the private DrawObject: the scale goes into M per axis instead of dividing T.
constexpr int kStretched = 2;

// A channel from 0 to 1 as a byte: value x 255.9, truncated, held to 0..255.
uint32_t Channel(float value) {
  // The factor 255.9 lets 1.0 reach 255 after truncation; 0.5 gives 127.95, so 127.
  const float scaled = value * 255.9f;
  // Written as a negated comparison so that NaN also ends as 0 and never reaches the integer cast.
  if (!(scaled > 0.0f)) return 0;
  return scaled >= 255.0f ? 255u : static_cast<uint32_t>(scaled);
}

Dpoint Times(const Pmatrix& m, const Dpoint& p) {
  return Dpoint{m(0, 0) * p.x + m(0, 1) * p.y + m(0, 2) * p.z, m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2) * p.z,
                m(2, 0) * p.x + m(2, 1) * p.y + m(2, 2) * p.z};
}

// Multiplies by the transpose, which for a rotation is its inverse: it takes a vector from the
// parent's axes into the child's.
Dpoint TransposeTimes(const Pmatrix& m, const Dpoint& p) {
  return Dpoint{m(0, 0) * p.x + m(1, 0) * p.y + m(2, 0) * p.z, m(0, 1) * p.x + m(1, 1) * p.y + m(2, 1) * p.z,
                m(0, 2) * p.x + m(1, 2) * p.y + m(2, 2) * p.z};
}

Ppoint TransposeTimes(const Pmatrix& m, const Ppoint& p) {
  return Ppoint{m(0, 0) * p.x + m(1, 0) * p.y + m(2, 0) * p.z, m(0, 1) * p.x + m(1, 1) * p.y + m(2, 1) * p.z,
                m(0, 2) * p.x + m(1, 2) * p.y + m(2, 2) * p.z};
}

// Transforms into the vertex pool (and, with kClip, the clip pool) with matrix m and the current
// translation. The pools never overlap the model's points.
template <bool kClip>
void Transform(const Pmatrix& m, const Dpoint& t, const Ppoint* __restrict points, int count, float* __restrict out,
               ClipRecord* __restrict clips, float scaleX, float scaleY, float centreX, float centreY) {
  // T stays in double while frames are compounded, because world positions are large; it is
  // narrowed here, when it is already relative to the camera.
  const float tx = static_cast<float>(t.x), ty = static_cast<float>(t.y), tz = static_cast<float>(t.z);
  const float m00 = m.m[0], m01 = m.m[1], m02 = m.m[2], m10 = m.m[3], m11 = m.m[4], m12 = m.m[5], m20 = m.m[6],
              m21 = m.m[7], m22 = m.m[8];
  for (int i = 0; i < count; ++i) {
    const Ppoint& p = points[i];
    const float x = m00 * p.x + m01 * p.y + m02 * p.z + tx;
    const float y = m10 * p.x + m11 * p.y + m12 * p.z + ty;
    const float z = m20 * p.x + m21 * p.y + m22 * p.z + tz;
    if constexpr (kClip) {
      // The sides are compared with the depth itself, as the camera matrix has scaled y and z by
      // the cotangents. A point with x 10, y 12, z -3 gets only the right flag; one with x 0.5 and
      // y and z 0 gets only the near flag.
      int32_t flags = x < 1.0f ? ClipFlag::nearPlane : 0;
      if (std::fabs(z) > x) flags |= z > x ? ClipFlag::bottom : ClipFlag::top;
      if (std::fabs(y) > x) flags |= y > x ? ClipFlag::right : ClipFlag::left;
      // Keeps the position before the perspective divide. New vertices on an edge must be worked
      // out from it, since the projected pair means nothing for a point at or behind the eye.
      clips[i] = ClipRecord{flags, y, z, x};
    }
    // The third float stored is the camera depth x, not its inverse.
    const float inverse = 1.0f / x;
    out[3 * i] = y * inverse * scaleX + centreX;
    out[3 * i + 1] = z * inverse * scaleY + centreY;
    out[3 * i + 2] = x;
  }
}

}  // namespace

StateStackClass::StateStackClass() {
  // The textured tables of the first family, without fog, until the renderer chooses.
  tables_ = Tables{polytables::kNearA,
                   polytables::kFarA,
                   polytables::kNearFogA,
                   polytables::kFarFogA,
                   polytables::kDraw[polytables::textured],
                   polytables::kDraw[polytables::texturedFog],
                   polytables::kClipped[polytables::textured],
                   polytables::kClipped[polytables::texturedFog]};
  ApplyFogTables();
  // These two copies must come after ApplyFogTables, which fills nearTable and plainTable;
  // fogPercent starts at 0, so they are the tables without fog.
  renderTable = nearTable;
  drawTable = plainTable;
}

void StateStackClass::SetContext(ContextQLR* context) {
  context_ = context;
  // The context gets the address of the pools struct, which SyncPools, SetObjectFog and
  // SetNoDepthTest later write in place.
  if (context != nullptr) context->SetObjectPools(&pools_);
}

void StateStackClass::SetProjection(float cotH, float cotV, float sx, float sy, float cx, float cy) {
  // A is the sine of the half angle, and A + B comes to sqrt(1 + cot²), the length of a side
  // plane's normal in the scaled camera space. CheckBoundingSphere multiplies a radius by that
  // sum. For a half angle of 45 degrees the cotangent is 1, A and B are both 0.7071, and the sum
  // is 1.4142.
  horizontalA = 1.0f / std::sqrt(1.0f + cotH * cotH);
  horizontalB = cotH * cotH * horizontalA;
  verticalA = 1.0f / std::sqrt(1.0f + cotV * cotV);
  verticalB = cotV * cotV * verticalA;
  scaleX = sx;
  scaleY = sy;
  centreX = cx;
  centreY = cy;
}

void StateStackClass::SetLight(float ambient, float diffuse, const Ppoint& direction) {
  lightAmbient = ambient;
  lightDiffuse = diffuse;
  // The diffuse strength is folded into the vector, so a dot product with a unit normal already
  // gives the diffuse part. CompoundTransform turns objectLight into each part's axes, while
  // lightVector keeps the unturned one.
  lightVector = Ppoint{diffuse * direction.x, diffuse * direction.y, diffuse * direction.z};
  objectLight = lightVector;
}

void StateStackClass::SetCamera(const Dpoint& position, const Pmatrix& camera, const Pmatrix& facing,
                                const Pmatrix& upright) {
  cameraPosition = position;
  cameraMatrix = camera;
  facingMatrix = facing;
  uprightMatrix = upright;
  M = camera;
  const Dpoint t = Times(camera, position);
  // With T = -(M x position), M x p + T equals M x (p - position), so world points come out
  // relative to the camera. The viewpoint is the same camera position expressed in the current
  // frame's axes, here the world's.
  T = Dpoint{-t.x, -t.y, -t.z};
  viewpoint = position;
}

void StateStackClass::SelectPolyTables(bool textured) {
  texturedTables = textured;
  using namespace polytables;
  if (textured) {
    const bool familyB = PlayerObjectStateFamilyB();
    tables_.nearNoFog = familyB ? kNearB : kNearA;
    tables_.farNoFog = familyB ? kFarB : kFarA;
    tables_.nearFog = familyB ? kNearFogB : kNearFogA;
    // Both families share this one table; the other three textured state tables depend on the
    // player's option.
    tables_.farFog = kFarFogA;
    tables_.plainNoFog = kDraw[polytables::textured];
    tables_.plainFog = kDraw[texturedFog];
    tables_.clipNoFog = kClipped[polytables::textured];
    tables_.clipFog = kClipped[texturedFog];
  } else {
    tables_.nearNoFog = tables_.farNoFog = tables_.nearFog = tables_.farFog = kUntextured;
    tables_.plainNoFog = kDraw[untextured];
    tables_.plainFog = kDraw[untexturedFog];
    tables_.clipNoFog = kClipped[untextured];
    tables_.clipFog = kClipped[untexturedFog];
  }
  // The chosen set takes effect only through this call, which copies the fog or plain half into
  // the tables drawing reads.
  ApplyFogTables();
}

// Must run after any change of tables_ or fogPercent. It leaves renderTable and drawTable alone:
// DrawObject picks those for each object, so an object already being drawn keeps its choice.
void StateStackClass::ApplyFogTables() {
  const bool fog = fogPercent > 0.0f;
  nearTable = fog ? tables_.nearFog : tables_.nearNoFog;
  farTable = fog ? tables_.farFog : tables_.farNoFog;
  plainTable = fog ? tables_.plainFog : tables_.plainNoFog;
  clipTable = fog ? tables_.clipFog : tables_.clipNoFog;
}

void StateStackClass::SetObjectFog(float percent, const float* colour) {
  fogPercent = percent;
  pools_.fogPercent = std::max(percent, 0.0f);
  ApplyFogTables();
  // Without fog the colour, remainder and alpha keep their last values; the tables without fog are
  // already in place.
  if (percent <= 0.0f) return;
  if (colour != nullptr) {
    for (int c = 0; c < 3; ++c) {
      fogColour[c] = colour[c];
      fogColourTimesPercent[c] = colour[c] * percent;
    }
  }
  fogRemainder = 1.0f - percent;
  // The alpha byte holds the share of the object's own colour: percent 0.25 leaves 0.75, which
  // gives 191, or 0xBF000000 once shifted.
  fogAlpha = static_cast<uint32_t>(static_cast<int32_t>(fogRemainder * 255.9f)) << 24;
  pools_.fogRemainder = fogRemainder;
  for (int c = 0; c < 3; ++c) pools_.fogColour[c] = fogColourTimesPercent[c];
  pools_.fogAlpha = fogAlpha;
  if ((g_nFogRenderState & 2) != 0 && context_ != nullptr) {
    // Sends the full fog colour, not the one multiplied by percent, with red in the lowest byte.
    context_->SetState(14, Channel(fogColour[0]) | Channel(fogColour[1]) << 8 | Channel(fogColour[2]) << 16);
  }
}

void SetObjectFog(float percent, const float* colour) { TheStateStack.SetObjectFog(percent, colour); }

// The new frame begins at the write positions, so its vertices number from 0 and the parent's stay
// untouched below. M, T, light and the rest are not reset: the child starts from the parent's
// values. After false no frame was opened, and PopState must not be called.
bool StateStackClass::PushState() {
  if (stackDepth_ >= kStackDepth) {
    CountDropped();
    return false;
  }
  stack_[stackDepth_++] = Frame{vertBase,  intensBase, M,    T,   viewpoint, objectLight, textureRun, textureRunLength,
                                textureRunSize, instance, lod, drawTable, clippedTransform};
  vertBase = vertWrite;
  intensBase = intensWrite;
  return true;
}

void StateStackClass::PopState() {
  // The child's base is where the parent stopped writing, so the write positions must be set from
  // it before the saved bases overwrite it. With a parent at base 0 and write 100 and a child that
  // wrote 40 more, write goes from 140 back to 100 and base to 0.
  vertWrite = vertBase;
  intensWrite = intensBase;
  const Frame& frame = stack_[--stackDepth_];
  vertBase = frame.vertBase;
  intensBase = frame.intensBase;
  M = frame.M;
  T = frame.T;
  viewpoint = frame.viewpoint;
  objectLight = frame.objectLight;
  textureRun = frame.textureRun;
  textureRunLength = frame.textureRunLength;
  textureRunSize = frame.textureRunSize;
  instance = frame.instance;
  lod = frame.lod;
  drawTable = frame.drawTable;
  clippedTransform = frame.clippedTransform;
}

// A lighter frame for fresh vertex and intensity numbering under the same transform. Only the two
// bases are stored in the slot, the other fields keep whatever an earlier frame left there, so it
// must be closed by PopVerts and not by PopState.
bool StateStackClass::PushVerts() {
  if (stackDepth_ >= kStackDepth) {
    CountDropped();
    return false;
  }
  Frame& frame = stack_[stackDepth_++];
  frame.vertBase = vertBase;
  frame.intensBase = intensBase;
  vertBase = vertWrite;
  intensBase = intensWrite;
  return true;
}

void StateStackClass::PopVerts() {
  vertWrite = vertBase;
  intensWrite = intensBase;
  const Frame& frame = stack_[--stackDepth_];
  vertBase = frame.vertBase;
  intensBase = frame.intensBase;
}

void StateStackClass::CompoundTransform(const Pmatrix& r, const Dpoint& t) {
  // A child point p lies at r x p + t in the parent, so its camera position is (M x r) x p + (M x
  // t + T). The offset needs the parent's M and must be taken before M is replaced.
  const Dpoint moved = Times(M, t);
  T = Dpoint{T.x + moved.x, T.y + moved.y, T.z + moved.z};
  M = MatrixMult(M, r);
  // The viewpoint and the light go the opposite way, from parent to child, through the transpose.
  // This holds only while r is a pure rotation, which is why DrawObject applies scale separately.
  viewpoint = TransposeTimes(r, Dpoint{viewpoint.x - t.x, viewpoint.y - t.y, viewpoint.z - t.z});
  objectLight = TransposeTimes(r, objectLight);
}

bool StateStackClass::Room(int vertices, int intensities) const {
  // Compares with the space left rather than adding to the write position, so a huge count cannot
  // overflow. At write position 8000, 192 vertices fit and 193 do not.
  return vertices >= 0 && intensities >= 0 && vertices <= kPoolSize - vertWrite &&
         intensities <= kPoolSize - intensWrite;
}

bool StateStackClass::TransformPoints(const Ppoint* points, int count) {
  return clippedTransform ? TransformPointsClip(points, count) : TransformPointsPlain(points, count);
}

bool StateStackClass::TransformPointsPlain(const Ppoint* points, int count) {
  if (!Room(count, 0)) {
    CountDropped();
    return false;
  }
  Transform<false>(M, T, points, count, verts_ + 3 * vertWrite, nullptr, scaleX, scaleY, centreX, centreY);
  vertWrite += count;
  transformedVertices_ += static_cast<uint64_t>(count);
  return true;
}

bool StateStackClass::TransformPointsClip(const Ppoint* points, int count) {
  if (!Room(count, 0)) {
    CountDropped();
    return false;
  }
  // The clip records go to the same index as the vertices, so one vertex number serves both pools.
  Transform<true>(M, T, points, count, verts_ + 3 * vertWrite, clips_ + vertWrite, scaleX, scaleY, centreX, centreY);
  vertWrite += count;
  transformedVertices_ += static_cast<uint64_t>(count);
  return true;
}

bool StateStackClass::TransformBillboardPoints(const Ppoint* points, int count, int kind) {
  if (!Room(count, 0)) {
    CountDropped();
    return false;
  }
  // The camera's own matrix replaces M and only T is kept, so the points ignore the object's
  // rotation. Clip records are written whatever clippedTransform says.
  const Pmatrix& m = kind == 2 ? uprightMatrix : facingMatrix;
  Transform<true>(m, T, points, count, verts_ + 3 * vertWrite, clips_ + vertWrite, scaleX, scaleY, centreX, centreY);
  vertWrite += count;
  transformedVertices_ += static_cast<uint64_t>(count);
  return true;
}

bool StateStackClass::ComputeIntensities(const Ppoint* normals, int count) {
  if (!Room(0, count)) {
    CountDropped();
    return false;
  }
  float* out = intens_ + intensWrite;
  if (evenLight) {
    // One value for all normals, never below ambient. With ambient and diffuse 0.5 it is 0.75 at
    // factor 1; at factor 0.5 the product is 0.375 and ambient 0.5 wins.
    const float even = std::max(lightAmbient, (lightAmbient + lightDiffuse) * lightFactor * 0.75f);
    std::fill(out, out + count, even);
  } else {
    const Ppoint l = objectLight;
    const bool shadowed = lightFactor >= 0.0f && lightFactor < 1.0f;
    for (int i = 0; i < count; ++i) {
      // The light was brought into the model's axes, so normals are used as stored. A normal
      // facing away gives a negative product and gets plain ambient.
      float d = l.x * normals[i].x + l.y * normals[i].y + l.z * normals[i].z;
      if (shadowed) d *= lightFactor;
      out[i] = d > 0.0f ? lightAmbient + d : lightAmbient;
    }
  }
  intensWrite += count;
  return true;
}

int StateStackClass::CheckBoundingSphere(float s) const {
  const ObjectParent* parent = instance != nullptr ? instance->Parent() : nullptr;
  // Without an object or parent the radius is 0 and the test is that of a single point.
  const double r = parent != nullptr ? parent->radius * s : 0.0;
  const double kv = r * (verticalA + verticalB), kh = r * (horizontalA + horizontalB);
  // Each side is tested against the radius times its normal's length, and the first plane crossed
  // ends the search, so a code says nothing about the planes after it. With radius 10 and
  // cotangent 1 the bound is 14.14: at x 100, z 90 the difference 10 is within it and gives 8; at
  // z 120 it is -20, wholly outside, and gives 255.
  if (T.x + T.z <= kv) return T.x + T.z < -kv ? 255 : 4;
  if (T.x - T.z <= kv) return T.z - T.x > kv ? 255 : 8;
  if (T.x + T.y <= kh) return T.x + T.y < -kh ? 255 : 1;
  if (T.x - T.y <= kh) return T.y - T.x > kh ? 255 : 2;
  if (T.x - r < 1.0) return T.x + r < 1.0 ? 255 : 16;
  return 0;
}

void StateStackClass::DrawObject(ObjectInstance* object, const Pmatrix& rotation, const Dpoint& position,
                                 float scale) {
  DrawObject(0, object, rotation, position, 1.0f, 1.0f, 1.0f, scale);
}

void StateStackClass::DrawObjectStretched(ObjectInstance* object, const Pmatrix& rotation, const Dpoint& position,
                                          float sx, float sy, float sz, float scale) {
  DrawObject(kStretched, object, rotation, position, sx, sy, sz, scale);
}

void StateStackClass::DrawObject(int flags, ObjectInstance* object, const Pmatrix& rotation, const Dpoint& position,
                                 float sx, float sy, float sz, float scale) {
  if (object == nullptr) return;
  ++objectDraws_;
  // A full stack drops the object here, before anything has changed, so there is nothing to pop.
  if (!PushState()) return;
  CompoundTransform(rotation, position);
  const bool stretched = (flags & kStretched) != 0;
  if (stretched) {
    Pmatrix stretch;
    stretch.m[0] = sx * scale;
    stretch.m[4] = sy * scale;
    stretch.m[8] = sz * scale;
    M = MatrixMult(M, stretch);
  } else if (scale != 1.0f) {
    // Dividing the translation by the scale projects to the same screen point as enlarging every
    // vertex, since both sides of y / x shrink alike. Radius, range and depth are then in model
    // units: scale 2 at depth 100 is treated as depth 50.
    T = Dpoint{T.x / scale, T.y / scale, T.z / scale};
    viewpoint = Dpoint{viewpoint.x / scale, viewpoint.y / scale, viewpoint.z / scale};
  }
  // Must be set before CheckBoundingSphere, which reads the radius through it.
  instance = object;
  const float range = static_cast<float>(T.x) * lodRangeFactor;
  ObjectParent* parent = object->Parent();
  lod = nullptr;
  if (parent != nullptr && !(g_bSlowButSafe && DebugIsBadCodePtr(parent)) && object->Drawable() &&
      object->TextureSet() >= 0) {
    lod = parent->ChooseLOD(range);
  }
  // A missing detail level counts as outside, so a code other than 255 also guarantees that lod
  // and parent are not null below. The uniform case passes 1 because T already carries the scale.
  const int code = lod != nullptr ? CheckBoundingSphere(stretched ? scale : 1.0f) : 255;
  if (code != 255 && lod->Root() != nullptr) {
    // The transform and the table must agree: ClipTestPrim needs the clip records that only the
    // clipping transform writes.
    clippedTransform = code != 0;
    drawTable = code == 0 ? plainTable : kClipTestTable;
    if (preDrawHook != nullptr) preDrawHook(preDrawArgs[0], preDrawArgs[1], preDrawArgs[2]);
    // The far table serves objects deeper than three radii, for radius 20 beyond 60, unless bit 1
    // of the level's flags holds it to the near table.
    renderTable = parent->radius * 3.0f < T.x && (lod->Flags() & 1) == 0 ? farTable : nearTable;
    // Only the outermost object resets the count; objects attached to it and drawn from within its
    // root add to the same total.
    if (++drawDepth == 1) polyVertexCount = 0;
    // Applies to objects flat in their own z = 0 plane, with both extents within 0.001 of it.
    SetNoDepthTest(g_bZBuffer && parent->minZ > -0.001f && parent->minZ < 0.001f && parent->maxZ > -0.001f &&
                   parent->maxZ < 0.001f);
    lod->Root()->Draw();
    --drawDepth;
    SetNoDepthTest(false);
  }
  PopState();
}

// While set, every state the context applies is followed by the depth test passing always; the
// context applies its state again when the flag changes.
void StateStackClass::SetNoDepthTest(bool on) {
  // Leaving early when nothing changes spares the context from applying its whole state again for
  // every object.
  if (noDepthTest == on) return;
  noDepthTest = on;
  pools_.noDepthTest = on;
  if (context_ != nullptr) context_->InvalidateState();
}

void StateStackClass::SyncPools() {
  pools_.points = verts_ + 3 * vertBase;
  // Scratch entries made by clipping lie just past the write position and are counted in, so their
  // numbers are valid while the clipped primitive is drawn.
  pools_.pointCount = vertWrite - vertBase + scratchVertices;
  pools_.intensities = intens_ + intensBase;
  pools_.intensityCount = intensWrite - intensBase + scratchIntensities;
  pools_.colours = reinterpret_cast<const float*>(ColorBankClass::Current());
  pools_.colourCount = pools_.colours != nullptr ? ColorBankClass::ColorCount() + ColorBankClass::kSpareColors : 0;
}

bool StateStackClass::SetPolyColor(int i, int flags, int c) {
  const bool colourFlag = (flags & 1) != 0, intensityFlag = (flags & 2) != 0, fogFlag = (flags & 8) != 0;
  float intensity = 0.0f;
  if (intensityFlag) {
    // Numbers are checked before the context is touched, so a false return leaves the previous
    // colour in force.
    if (i < 0 || i >= FrameIntensityCount() + scratchIntensities) return false;
    intensity = intens_[intensBase + i];
  }
  const float p = fogPercent;
  float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
  if (colourFlag) {
    const BankColor* table = ColorBankClass::Current();
    if (table == nullptr || c < 0 || c >= ColorBankClass::ColorCount() + ColorBankClass::kSpareColors) return false;
    const BankColor& colour = table[c];
    r = colour.r;
    g = colour.g;
    b = colour.b;
    a = colour.a;
    // Colours without an intensity get the shadow here, as ComputeIntensities has already put
    // lightFactor into the others. Ambient 0.5, diffuse 0.5 and factor 0.4 give 0.7. Numbers from
    // LitColorCount on keep full brightness.
    if (!intensityFlag && lightFactor < 1.0f && lightDiffuse > 0.0f && c < ColorBankClass::LitColorCount()) {
      const float k = std::clamp(lightAmbient + lightDiffuse * lightFactor, 0.0f, 1.0f);
      r *= k;
      g *= k;
      b *= k;
    }
    const auto fog = [&] {
      r = (1.0f - p) * r + p * fogColour[0];
      g = (1.0f - p) * g + p * fogColour[1];
      b = (1.0f - p) * b + p * fogColour[2];
    };
    const auto light = [&] {
      r *= intensity;
      g *= intensity;
      b *= intensity;
    };
    // The order changes the result. Red 0.8, intensity 0.5, fog 0.25 and fog red 1 give 0.55 when
    // lit first, and 0.425 when fogged first, because the light then darkens the fog too.
    if ((g_nFogRenderState & 8) != 0) {
      if (intensityFlag) light();
      if (fogFlag) fog();
    } else {
      if (fogFlag) fog();
      if (intensityFlag) light();
    }
  } else {
    if (intensityFlag) r = g = b = intensity;
    // With no colour number, alpha carries the fog: at 0.25 it is 0.75 or 0.25 by the state bit.
    // Without the fog flag it stays 0.
    if (fogFlag) a = (g_nFogRenderState & 4) != 0 ? 1.0f - p : p;
  }
  if (context_ != nullptr) context_->SetColor(Channel(r) | Channel(g) << 8 | Channel(b) << 16 | Channel(a) << 24);
  return true;
}
