/*
 * Works out how strongly the sun dazzles the current camera and draws that as a white disc and an
 * optional lens flare. One strength from 0 to 1 drives everything: it is computed once per draw,
 * then sets the disc's distance and alpha and the flare's alpha and spread. Discs and rings are
 * built from the same 32-point rim, turned to face the camera and drawn as triangles without
 * culling.
 */
#include "graphics/weather/SunGlare.h"

#include <algorithm>

#include "app/ConfigVars.h"
#include "graphics/device/RenderOptions.h"
#include "graphics/otw/RenderOTW.h"
#include "graphics/sprites/Drawable2DTextures.h"
#include "graphics/sprites/EffectShapes.h"

const LensFlareElement kLensFlare[10] = {
    {-12.0f, 0.28f, 2.02f, {1.0f, 1.0f, 0.6f}, {0.3f, 0.3f, 1.0f}, false},
    {-32.0f, 0.37f, 3.06f, {1.0f, 0.8f, 1.0f}, {0.6f, 0.2f, 0.3f}, false},
    {-70.0f, 0.2f, 1.05f, {0.9f, 1.0f, 0.8f}, {0.2f, 0.2f, 1.0f}, true},
    {-121.0f, 0.24f, 0.45f, {1.0f, 0.8f, 0.8f}, {0.7f, 0.3f, 1.0f}, false},
    {-181.0f, 0.28f, 0.75f, {1.0f, 0.9f, 1.0f}, {0.2f, 0.2f, 0.8f}, false},
    {70.0f, 0.3f, 1.38f, {0.8f, 0.95f, 0.6f}, {1.0f, 0.4f, 0.9f}, false},
    {125.0f, 0.26f, 0.87f, {1.0f, 0.4f, 0.8f}, {0.7f, 0.7f, 1.0f}, false},
    {10.0f, 0.35f, 6.03f, {1.0f, 1.0f, 0.5f}, {0.3f, 1.0f, 0.9f}, false},
    {165.0f, 0.25f, 7.09f, {1.0f, 0.2f, 1.0f}, {0.4f, 0.9f, 1.0f}, true},
    {105.0f, 0.22f, 10.78f, {0.7f, 0.7f, 1.0f}, {0.1f, 1.0f, 0.6f}, true},
};

namespace {

// Rim reads this many entries of the ring32 table, and the wrap-around in the triangle loops
// relies on the same number.
constexpr int kRim = 32;
constexpr float kSin18 = 0.309017f, kSin20 = 0.34202f;
constexpr float kNarrowFov = 1.0471975f;  // 60 degrees

bool ClipperFlag() { return (g_nGfxFix & 4) != 0; }

// A step, not a ramp: a half angle of 0.5 radians makes a field of 1.0, below 60 degrees, so radii
// shrink to 0.3 of their size in a magnified view.
float FovFactor(const RenderOTW* renderer) { return 2.0f * renderer->HalfFovH() < kNarrowFov ? 0.3f : 1.0f; }

void Paint(ClipVertex* v, const float rgb[3], float alpha) {
  v->r = rgb[0];
  v->g = rgb[1];
  v->b = rgb[2];
  v->a = alpha;
  v->specular = 0xFFFFFFFFu;
}

// The ring's points of radius r about a camera-space centre, in a colour.
void Rim(RenderOTW* renderer, const float centre[3], float r, const float rgb[3], float alpha, ClipVertex out[kRim]) {
  const auto& ring = TheEffectTables().ring32;
  for (int i = 0; i < kRim; ++i) {
    const float offset[3] = {ring[i][0] * r, ring[i][1] * r, ring[i][2] * r};
    renderer->TransformFacingPoint(offset, centre, &out[i]);
    Paint(&out[i], rgb, alpha);
  }
}

void Fan(RenderOTW* renderer, ClipVertex* centre, ClipVertex rim[kRim]) {
  for (int i = 0; i < kRim; ++i) {
    // The previous index wraps, so i = 0 joins point 31 to point 0 and closes the circle.
    renderer->DrawTriangle(centre, &rim[(i + kRim - 1) % kRim], &rim[i], Render3D::kCullNone, ClipperFlag());
  }
}

}  // namespace

// Multiplies haze, cloud, sun height and view angle into one factor, returning 0 as soon as one of
// them rules the glare out.
float SunGlareStrength(RenderOTW* renderer) {
  const OTWEnvironment& environment = CurrentOTWEnvironment();
  float sun[3];
  environment.CelestialVector(0, sun);
  // World z points down, so a sun at or below the horizon has z of zero or more.
  if (sun[2] >= 0.0f || renderer->alphaEffects == 0) return 0.0f;
  const double* camera = renderer->CameraPosition();
  const float h = std::clamp(renderer->HazeAboveCeiling(static_cast<float>(camera[2])), 0.0f, 1.0f);
  if (h >= 1.0f) return 0.0f;
  float c = 1.0f;
  if (!PlayerCloudsOff() && !PlayerNoCloudShadowFactor()) {
    const float at[3] = {static_cast<float>(camera[0]), static_cast<float>(camera[1]), static_cast<float>(camera[2])};
    float ground[3];
    renderer->GetShadowPoint(at, ground);
    // The shade is looked up at the shadow point's x and y, but for the camera's own height.
    c = renderer->CloudShadowFactor(ground[0], ground[1], at[2]);
    if (c <= 0.0f) return 0.0f;
  }
  float light[3];
  environment.LightDirection(light);
  const float e = -light[2];
  if (e < kSin18) return 0.0f;
  // The divisor is kSin20 - kSin18, so the factor climbs from 0 to 1 without a jump: e = 0.325
  // gives about 0.48.
  if (e < kSin20) c *= (e - kSin18) / 0.033003f;
  // The camera's rows: forward, right, down.
  const auto& m = renderer->CameraRotation();
  // Cosine of the angle between the view's forward axis and the light. The last line maps 0.7..1
  // to 0..1, so k = 0.85 halves the glare.
  const float k = light[0] * m[0][0] + light[1] * m[0][1] + light[2] * m[0][2];
  if (k < 0.7f) return 0.0f;
  return (1.0f - h) * c * (k - 0.7f) / 0.3f;
}

void DrawSunGlare(RenderOTW* renderer, bool withFlare) {
  const float s = SunGlareStrength(renderer);
  if (s <= 0.0f) return;
  float sun[3];
  CurrentOTWEnvironment().CelestialVector(0, sun);
  // A stronger glare is nearer and more opaque: s = 1 gives a = 20 and alpha 0.7, s = 0.5 gives 30
  // and 0.35. As the rim radius doesn't depend on s, the nearer disc also looks larger.
  DrawGlareDisc(renderer, sun, 40.0f - 20.0f * s, 0.7f * s);
  if (withFlare) DrawLensFlare(renderer, s);
}

void DrawGlareDisc(RenderOTW* renderer, const float d[3], float a, float alpha) {
  if (renderer->alphaEffects == 0 || alpha < 0.0001f) return;
  const float point[3] = {d[0] * 0.3f * a, d[1] * 0.3f * a, d[2] * 0.3f * a};
  constexpr float white[3] = {1.0f, 1.0f, 1.0f};
  renderer->Context().RestoreState(15);
  ClipVertex centre;
  renderer->TransformRelativePoint(point, &centre);
  Paint(&centre, white, alpha);
  // Rim wants the centre with the forward axis first, so the depth csZ leads.
  const float camera[3] = {centre.csZ, centre.csX, centre.csY};
  ClipVertex rim[kRim];
  // Zero alpha at the rim lets the white fade out from the centre.
  Rim(renderer, camera, 1.8f * FovFactor(renderer), white, 0.0f, rim);
  Fan(renderer, &centre, rim);
}

int DrawLensFlare(RenderOTW* renderer, float s) {
  float light[3];
  CurrentOTWEnvironment().LightDirection(light);
  const double* camera = renderer->CameraPosition();
  const auto& m = renderer->CameraRotation();
  double base[3];
  // The line's origin lies 90 units ahead of the camera and 40 back from the light, in doubles
  // like the camera position.
  for (int i = 0; i < 3; ++i) base[i] = camera[i] + 90.0 * m[0][i] - 40.0 * light[i];
  renderer->Context().RestoreState(15);
  const float level = EffectLightLevel();
  int drawn = 0;
  for (const LensFlareElement& element : kLensFlare) {
    const float a = s * element.alpha * level * 0.8f;
    if (a < 0.001f) continue;
    const float r = element.radius * FovFactor(renderer);
    double at[3];
    // The spread shrinks as the glare grows: position -70 lands 14 units from the base at s = 1,
    // but 49 at s = 0.5.
    for (int i = 0; i < 3; ++i) at[i] = base[i] + light[i] * element.position * (1.2f - s);
    float centre[3];
    renderer->TransformToCamera(at, centre);
    ClipVertex outer[kRim];
    Rim(renderer, centre, r, element.rim, a, outer);
    if (!element.ring) {
      ClipVertex middle;
      renderer->TransformPoint(at, &middle);
      // The reverse of the glare disc: clear in the middle and strongest at the rim.
      Paint(&middle, element.inner, 0.0f);
      Fan(renderer, &middle, outer);
    } else {
      ClipVertex inner[kRim];
      Rim(renderer, centre, 0.8f * r, element.inner, a, inner);
      inner[0].a = 0.0f;
      for (int i = 0; i < kRim; ++i) {
        const int p = (i + kRim - 1) % kRim;
        // Each step fills one four-sided piece of the band between 0.8 r and r with two triangles.
        renderer->DrawTriangle(&inner[p], &outer[p], &outer[i], Render3D::kCullNone, ClipperFlag());
        renderer->DrawTriangle(&inner[p], &outer[i], &inner[i], Render3D::kCullNone, ClipperFlag());
      }
    }
    ++drawn;
  }
  return drawn;
}
