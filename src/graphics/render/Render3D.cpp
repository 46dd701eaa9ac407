// Render3D: set-up, camera, field of view, detail and light, the hand-over to the object library,
// and the point transforms.
#include "graphics/render/Render3D.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/ConfigVars.h"
#include "graphics/objects/ColorBank.h"
#include "graphics/objects/StateStack.h"

namespace {

// Keeps the camera, field of view, detail and light of a 3D view, turns world points into
// clip-flagged screen vertices, and hands the same settings to the shared object library. SetFOV
// derives the projection factors, SetCamera multiplies them into the view rows, and the transforms
// apply those rows and finish in Project. A new field of view therefore reaches the point
// transforms with the next SetCamera. StartFrame makes this renderer's context the library's
// target and sends its projection, light and detail again, because the library's state is shared.
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kSixtyDegrees = 1.0471976f;
constexpr float kOneDegree = 0.017453292f;
// The widest full field of view that still draws objects at the fine detail.
constexpr float kNarrowView = static_cast<float>(20.0 * std::numbers::pi / 180.0);
constexpr float kDetailPerPixel = 0.0016362462f;  // pi / 1920

}  // namespace

// The view rows are scaled so that the visible volume is |x| <= depth and |y| <= depth from depth
// 1 on. Depth 2 with x 3 and y -1 sets just right; a point exactly on a plane sets no flag for it.
int ClipFlagsOf(float x, float y, float depth) {
  int flags = depth < 1.0f ? ClipFlag::nearPlane : 0;
  if (std::fabs(x) > depth) flags |= x > depth ? ClipFlag::right : ClipFlag::left;
  if (std::fabs(y) > depth) flags |= y > depth ? ClipFlag::bottom : ClipFlag::top;
  return flags;
}

void Render3D::Setup(ImageBuffer* buffer) {
  // SetViewport rebuilds the projection from this angle, so it needs a value before the base
  // set-up runs.
  halfFovH = kOneDegree;
  objectDetail = 1.0f;
  Render2D::Setup(buffer);
  // Must come before SetCamera, which multiplies projX and projY into the view rows.
  SetFOV(kSixtyDegrees);
  const double position[3] = {0.0, 0.0, 0.0};
  const float identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  SetCamera(position, identity);
  // Set before SetLightDirection, which sends both intensities along with the direction.
  ambient = diffuse = 0.5f;
  const float up[3] = {0.0f, 0.0f, -1.0f};
  SetLightDirection(up);
  objectTextures = 1;
}

Render3D::~Render3D() { ReleaseObjectContext(); }

void Render3D::Cleanup() {
  ReleaseObjectContext();
  Render2D::Cleanup();
}

// The object library draws into the context of the renderer that last started a frame; once that
// renderer is cleaned up or gone, nothing may reach its context through the library.
void Render3D::ReleaseObjectContext() {
  // Lets go only if the library still points at this context; another renderer may have started a
  // frame since.
  if (TheStateStack.Context() == &context) TheStateStack.SetContext(nullptr);
}

void Render3D::SetViewport(float l, float t, float r, float b) {
  Render2D::SetViewport(l, t, r, b);
  // The vertical angle and the detail depend on the viewport's scale, so the same horizontal angle
  // is applied again.
  SetFOV(2.0f * halfFovH);
}

void Render3D::StartFrame() {
  Render2D::StartFrame();
  TheStateStack.SetContext(&context);
  SendProjection();
  TheStateStack.SetLight(ambient, diffuse, Ppoint{lightDir[0], lightDir[1], lightDir[2]});
  // A scale that is not positive leaves the library's previous factor in place and avoids a
  // division by zero.
  if (lodScale > 0.0f) TheStateStack.lodRangeFactor = 1.0f / lodScale;
  TheStateStack.SelectPolyTables(objectTextures != 0);
  ColorBankClass::SetColorMode(ColorBankClass::kLit);
}

void Render3D::SendProjection() const { TheStateStack.SetProjection(projX, projY, scaleX, scaleY, shiftX, shiftY); }

void Render3D::SendCamera() const {
  TheStateStack.SetCamera(Dpoint{cameraPos[0], cameraPos[1], cameraPos[2]}, Pmatrix::FromRows(&viewRows[0][0]),
                          Pmatrix::FromRows(&rollOnly[0][0]), Pmatrix::FromRows(&pitchRoll[0][0]));
}

void Render3D::SetCamera(const double position[3], const float rotation[3][3]) {
  for (int i = 0; i < 3; ++i) {
    cameraPos[i] = position[i];
    // Stores the transpose: the columns of the given rotation become rows, so a row times a world
    // vector gives one camera axis.
    for (int j = 0; j < 3; ++j) cameraRot[i][j] = rotation[j][i];
  }
  // Rounding can push the element just past 1, where asin would return NaN.
  pitch = -std::asin(std::clamp(cameraRot[0][2], -1.0f, 1.0f));
  roll = std::atan2(cameraRot[1][2], cameraRot[2][2]);
  yaw = std::atan2(cameraRot[0][1], cameraRot[0][0]);
  // Brings yaw from atan2's range of -pi to pi into 0 to 2 pi.
  if (yaw < 0.0f) yaw += kTwoPi;
  // The depth row stays unscaled; the other two are stretched so the view's edges fall where x or
  // y equals depth. With a 60 degree view projX is about 1.732, so a point 5.77 to the side at
  // depth 10 lands on the edge.
  const float factor[3] = {1.0f, projX, projY};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) viewRows[i][j] = factor[i] * cameraRot[i][j];
    // With this offset, rows times point plus origin gives zero for the camera's own position.
    origin[i] = -(viewRows[i][0] * position[0] + viewRows[i][1] * position[1] + viewRows[i][2] * position[2]);
  }
  const float cr = std::cos(roll), sr = std::sin(roll), cp = std::cos(pitch), sp = std::sin(pitch);
  // The view rows as they would be without yaw and pitch; the matrix after it leaves out yaw
  // alone. They serve the facing and upright-facing transforms.
  const float rolled[3][3] = {{1.0f, 0.0f, 0.0f}, {0.0f, projX * cr, projX * sr}, {0.0f, -projY * sr, projY * cr}};
  const float pitched[3][3] = {{cp, 0.0f, -sp},
                               {projX * sr * sp, projX * cr, projX * sr * cp},
                               {projY * cr * sp, -projY * sr, projY * cr * cp}};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      rollOnly[i][j] = rolled[i][j];
      pitchRoll[i][j] = pitched[i][j];
    }
  }
  SendCamera();
}

void Render3D::SetFOV(float angle) {
  halfFovH = std::clamp(angle / 2.0f, kMinHalfFov, kMaxHalfFov);
  const float t = std::tan(halfFovH);
  // Before a viewport has set the scales, a 4:3 picture is assumed; the 5 below is the diagonal of
  // a 3 by 4 rectangle.
  if (scaleX == 0.0f || scaleY == 0.0f) {
    halfFovV = std::atan2(3.0f * t, 4.0f);
    halfFovDiag = std::atan2(5.0f * t, 4.0f);
  } else {
    halfFovV = std::atan2(t * scaleY, scaleX);
    halfFovDiag = std::atan2(t * std::sqrt(scaleX * scaleX + scaleY * scaleY), scaleX);
  }
  projX = 1.0f / t;
  projY = 1.0f / std::tan(halfFovV);
  // Each change of angle or viewport resets the detail, replacing a value set through
  // SetObjectDetail.
  SetObjectDetail(2.0f * halfFovH <= kNarrowView ? 6.0f : 1.0f);
  SendProjection();
}

void Render3D::SetObjectDetail(float detail) {
  // Written this way round, the test turns away NaN as well as zero and negative values.
  if (!(detail > 0.0f)) return;
  objectDetail = detail;
  // With detail 1, projX 1 (a 90 degree view) and scaleX 320, this gives about 0.524, and the
  // library's range factor becomes about 1.91.
  lodScale = detail * projX * scaleX * kDetailPerPixel;
  if (lodScale > 0.0f) TheStateStack.lodRangeFactor = 1.0f / lodScale;
}

void Render3D::SetObjectTextureState(bool on) {
  if ((objectTextures != 0) == on) return;
  objectTextures = on ? 1 : 0;
  TheStateStack.SelectPolyTables(on);
}

void Render3D::SetLightDirection(const float direction[3]) {
  for (int i = 0; i < 3; ++i) lightDir[i] = direction[i];
  TheStateStack.SetLight(ambient, diffuse, Ppoint{lightDir[0], lightDir[1], lightDir[2]});
}

void Render3D::GetLightDirection(float out[3]) const {
  for (int i = 0; i < 3; ++i) out[i] = lightDir[i];
}

// Both overloads drop the point onto z = 0 and return false, whatever the light direction.
bool Render3D::GetShadowPoint(const double point[3], double out[3]) {
  out[0] = point[0];
  out[1] = point[1];
  out[2] = 0.0;
  return false;
}

bool Render3D::GetShadowPoint(const float point[3], float out[3]) {
  out[0] = point[0];
  out[1] = point[1];
  out[2] = 0.0f;
  return false;
}

// Divides by depth even for points at or behind the camera, so the screen position is usable only
// when the near flag is clear. The near cut works from csX, csY and csZ and computes its own.
void Render3D::Project(float depth, float x, float y, ClipVertex* out) const {
  out->clipFlag = ClipFlagsOf(x, y, depth);
  out->csX = x;
  out->csY = y;
  out->csZ = depth;
  out->DepthValue() = depth * 0.001f;
  out->x = scaleX * x / depth + shiftX;
  out->y = scaleY * y / depth + shiftY;
  if (g_bZBuffer) {
    if ((g_nZBufferTest & 2) != 0) {
      out->z = depth;
    } else if ((g_nZBufferTest & 1) != 0) {
      out->z = 1.0f - 1.0f / depth;
    }
    out->Rhw() = 1.0f;
  }
}

void Render3D::TransformToCamera(const double p[3], float out[3]) const {
  for (int i = 0; i < 3; ++i) {
    // The products are formed in double and narrowed only after the origin is added, so large
    // world coordinates cancel before precision is lost.
    out[i] = static_cast<float>(viewRows[i][0] * p[0] + viewRows[i][1] * p[1] + viewRows[i][2] * p[2] + origin[i]);
  }
}

void Render3D::TransformPoint(const double p[3], ClipVertex* out) const {
  float camera[3];
  TransformToCamera(p, camera);
  Project(camera[0], camera[1], camera[2], out);
}

void Render3D::TransformPoint(const float p[3], ClipVertex* out) const {
  const double point[3] = {p[0], p[1], p[2]};
  TransformPoint(point, out);
}

// Takes an offset from the camera along the world axes, hence no origin is added.
void Render3D::TransformRelativePoint(const float p[3], ClipVertex* out) const {
  float camera[3];
  for (int i = 0; i < 3; ++i) camera[i] = viewRows[i][0] * p[0] + viewRows[i][1] * p[1] + viewRows[i][2] * p[2];
  Project(camera[0], camera[1], camera[2], out);
}

// Places an offset o around a centre c already in camera space, as TransformToCamera returns it.
// The offset follows the camera's roll but not its yaw or pitch, and its first component adds
// directly to the depth.
void Render3D::TransformFacingPoint(const float o[3], const float c[3], ClipVertex* out) const {
  const float depth = o[0] + c[0];
  const float x = rollOnly[1][0] * o[0] + rollOnly[1][1] * o[1] + rollOnly[1][2] * o[2] + c[1];
  const float y = rollOnly[2][0] * o[0] + rollOnly[2][1] * o[1] + rollOnly[2][2] * o[2] + c[2];
  Project(depth, x, y, out);
}

void Render3D::TransformUprightFacingPoint(const float o[3], const float c[3], ClipVertex* out) const {
  float camera[3];
  for (int i = 0; i < 3; ++i) camera[i] = pitchRoll[i][0] * o[0] + pitchRoll[i][1] * o[1] + pitchRoll[i][2] * o[2] + c[i];
  Project(camera[0], camera[1], camera[2], out);
}

float Render3D::DepthOfPoint(const double p[3]) const {
  // The first view row is not scaled by the field of view, so this is the true distance along the
  // viewing direction.
  return static_cast<float>(viewRows[0][0] * p[0] + viewRows[0][1] * p[1] + viewRows[0][2] * p[2] + origin[0]);
}

void Render3D::Render3DPoint(const double p[3]) {
  ClipVertex v{};
  TransformPoint(p, &v);
  if (v.clipFlag != 0) return;
  PixelPoint(std::trunc(v.x), std::trunc(v.y), v.z);
}

void Render3D::Render3DTriangle(const double a[3], const double b[3], const double c[3]) {
  ClipVertex v[3]{};
  TransformPoint(a, &v[0]);
  TransformPoint(b, &v[1]);
  TransformPoint(c, &v[2]);
  // Triangles are not cut here: one corner beyond a plane drops the whole triangle.
  if ((v[0].clipFlag | v[1].clipFlag | v[2].clipFlag) != 0) return;
  PixelTriangle(std::trunc(v[0].x), std::trunc(v[0].y), std::trunc(v[1].x), std::trunc(v[1].y), std::trunc(v[2].x),
                std::trunc(v[2].y), v[0].z, v[1].z, v[2].z);
}

void Render3D::Render3DLine(const double p0[3], const double p1[3]) {
  ClipVertex a{}, b{};
  TransformPoint(p0, &a);
  TransformPoint(p1, &b);
  if ((a.clipFlag & b.clipFlag) != 0) return;
  using Cut = void (Render3D::*)(const ClipVertex&, const ClipVertex&, ClipVertex*) const;
  // Each plane in turn moves the end beyond it onto it; a line wholly beyond a plane is dropped
  // after the near cut and after the top and bottom cuts.
  const struct {
    int flag;
    Cut cut;
    bool retest;
  } planes[] = {{ClipFlag::nearPlane, &Render3D::IntersectNear, true},
                {ClipFlag::bottom, &Render3D::IntersectBottom, false},
                {ClipFlag::top, &Render3D::IntersectTop, true},
                {ClipFlag::right, &Render3D::IntersectRight, false},
                {ClipFlag::left, &Render3D::IntersectLeft, false}};
  for (const auto& plane : planes) {
    // At most one end can be beyond the plane here, since the test before the loop and the retests
    // drop lines with both ends outside. That is why else-if is enough.
    if ((a.clipFlag & plane.flag) != 0) {
      // The cut goes into a separate vertex because the intersection still reads both ends while
      // it writes its result.
      ClipVertex cut{};
      (this->*plane.cut)(a, b, &cut);
      a = cut;
    } else if ((b.clipFlag & plane.flag) != 0) {
      ClipVertex cut{};
      (this->*plane.cut)(b, a, &cut);
      b = cut;
    }
    // A cut gives the moved end new side flags, so both ends may now share a plane that neither
    // test had seen before.
    if (plane.retest && (a.clipFlag & b.clipFlag) != 0) return;
  }
  PixelLine(std::trunc(a.x), std::trunc(a.y), std::trunc(b.x), std::trunc(b.y), a.z, b.z);
}
