// The sky of the out-the-window renderer: lighting and sky colour from the environment, the flat
// sky above the horizon band, the band with the glow of a low sun, the ground colour below the
// horizon down to the edge of the drawn terrain, and the screen-space polygon clipper they use.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "app/ConfigVars.h"
#include "graphics/device/Palette.h"
#include "graphics/device/TextureHandle.h"
#include "graphics/otw/RenderOTW.h"
#include "resmgr/ResMgr.h"

namespace {

// Paints the backdrop for a frame in feet, radians and pixels, with z pointing down, so altitude
// is -cameraPos[2], and screen y growing downwards. UpdateLighting must have loaded the haze and
// ground colours and the sun's bearing before DrawSkyDome runs. DrawSkyDome then refreshes
// skyColor and skyGlare, turns three elevations into rolled screen lines and hands these to the
// sky, band and ground passes, with stars, sun and moon in between. The dome's parts are flat
// screen polygons that go through DrawPolygon2D, while the sun, moon and cloud disc are
// transformed as points relative to the camera. The cloud layer is a separate pass that needs its
// textures loaded beforehand.
constexpr float kUnitsPerRadian = 2607.5945f;  // 16384 units a turn
constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;
constexpr float kDegree = std::numbers::pi_v<float> / 180.0f;
constexpr float kCelestialDistance = 1000.0f;  // feet per unit of a celestial square

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// t is not clamped: 0 gives base, 1 gives towards, and a value outside that range runs past the
// end colours. SkyVertex clamps the channels later.
OTWColor Mix(const OTWColor& base, const OTWColor& towards, float t) {
  return {base.r + (towards.r - base.r) * t, base.g + (towards.g - base.g) * t, base.b + (towards.b - base.b) * t};
}

// A pixel-viewport polygon clipped against one edge; each vertex's attributes interpolated.
constexpr int kPolygonMax = 32;

// One pass of a polygon clip: a vertex with distance >= 0 is inside and is passed on by pointer,
// and a new vertex is taken from pool wherever an edge crosses the limit. used counts pool entries
// across successive passes, because later passes still point at vertices made by earlier ones.
// Returns the number of vertices in out; below 3 nothing is left to draw.
int ClipEdge(ClipVertex* const* in, int n, ClipVertex** out, ClipVertex* pool, int* used,
             float (*distance)(const ClipVertex&, float), float limit) {
  int m = 0;
  // One turn can add two vertices, a kept one and a crossing, so the loop needs two free places in
  // out and one in the pool before it goes on.
  for (int i = 0; i < n && m + 2 <= kPolygonMax && *used < kPolygonMax; ++i) {
    const ClipVertex& p = *in[i];
    const ClipVertex& q = *in[(i + 1) % n];
    const float dp = distance(p, limit), dq = distance(q, limit);
    if (dp >= 0.0f) out[m++] = in[i];
    if ((dp >= 0.0f) != (dq >= 0.0f)) {
      // The signs of dp and dq differ here, so the divisor is not zero. With dp = 3 and dq = -1, t
      // is 0.75 and the new vertex lies three quarters of the way from p to q.
      const float t = dp / (dp - dq);
      ClipVertex& v = pool[(*used)++];
      const ClipVertex& inside = dp >= 0.0f ? p : q;
      // Starting from the inside endpoint gives sensible values to the fields that are not
      // interpolated below.
      v = inside;
      v.x = p.x + (q.x - p.x) * t;
      v.y = p.y + (q.y - p.y) * t;
      InterpolateClipAttributes(p, q, &v, t);
      // Done after InterpolateClipAttributes, so with the depth buffer on the new vertex has the
      // depth values of the inside endpoint whatever the interpolation wrote.
      if (g_bZBuffer) {
        v.z = inside.z;
        v.Rhw() = inside.unused;
      }
      out[m++] = &v;
    }
  }
  return m;
}

}  // namespace

void RenderOTW::UpdateLighting() {
  const OTWEnvironment& environment = CurrentOTWEnvironment();
  ambient = environment.Ambient();
  diffuse = environment.Diffuse();
  float direction[3];
  environment.LightDirection(direction);
  SetLightDirection(direction);
  // The direction is read back after it is set, so both sun angles below come from the direction
  // the renderer itself holds.
  GetLightDirection(lightDir);
  sunAzimuth = std::atan2(lightDir[1], lightDir[0]);
  // z points down, so it is negated to make a light above the horizon give a positive elevation.
  // atan2 with the horizontal length also copes with a light straight overhead.
  sunElevation = std::atan2(-lightDir[2], std::hypot(lightDir[0], lightDir[1]));
  skyColor = environment.Color(OTWColorName::kSky);
  hazeSkyColor = environment.Color(OTWColorName::kHazeSky);
  groundColor = environment.Color(OTWColorName::kGround);
  hazeGroundColor = environment.Color(OTWColorName::kHazeGround);
  // ProcessColor changes its argument in place. The four colours were just read anew, so its
  // effect does not pile up from one call to the next.
  for (OTWColor* c : {&skyColor, &hazeSkyColor, &groundColor, &hazeGroundColor}) ProcessColor(c);
}

// Works out skyColor for the camera's altitude and the sun's glare, and leaves skyGlare behind for
// DrawSun and DrawMoon. It therefore has to run before them, as DrawSkyDome does.
void RenderOTW::UpdateSkyColor() {
  OTWEnvironment& environment = CurrentOTWEnvironment();
  skyColor = environment.Color(OTWColorName::kSky);
  ProcessColor(&skyColor);
  const float a = -static_cast<float>(cameraPos[2]);
  if (a > 45000.0f) {
    // d falls from 1 at 45000 ft to its floor of 0.2 at 65000 ft. At 57500 ft it is 0.5: red and
    // green are halved but blue is only cut to 0.7, so the sky turns a deeper blue as it darkens.
    const float d = std::max((70000.0f - a) / 25000.0f, 0.2f);
    skyColor.r *= d;
    skyColor.g *= d;
    skyColor.b *= 0.6f * d + 0.4f;
  }
  // skyGlare is refreshed only while the sun is up. After sunset it keeps an old value, which is
  // why DrawMoon passes 0 instead of it then.
  if (environment.SunPitch() > 0) {
    skyGlare = environment.SunGlare(static_cast<int>(yaw * kUnitsPerRadian + 0.5f),
                                    static_cast<int>(pitch * kUnitsPerRadian + 0.5f));
    if (skyGlare != 0.0f && a < 70000.0f) {
      // 4096 units are a quarter turn, so the sine is 1 at altitude 0, about 0.71 at 35000 ft and
      // 0 at 70000 ft. Full glare thus adds at most 0.25 to a channel, and additions up to 0.05
      // are dropped.
      const float g = std::sin((70000.0f - a) * 4096.0f / 70000.0f / kUnitsPerRadian) * skyGlare * 0.25f;
      if (g > 0.05f) {
        skyColor.r = std::min(1.0f, skyColor.r + g);
        skyColor.g = std::min(1.0f, skyColor.g + g);
        skyColor.b = std::min(1.0f, skyColor.b + g);
      }
    }
  }
  environment.SetSkyColor(skyColor);
}

// The depth for things that must lie behind the terrain. It follows the same bits as
// TransformStrip: with bit 2 a vertex's z is its forward distance, so a very large distance is
// returned, and with bit 1 alone it is the constant 1. Bit 2 wins if both are set.
float RenderOTW::FarDepth() const {
  if ((g_nZBufferTest & 2) != 0) return 1300000.0f;
  return (g_nZBufferTest & 1) != 0 ? 1.0f : 0.0f;
}

// Finds where the elevation e appears on screen: point is the foot of the line nearest the view
// centre, direction a unit vector along it. With no roll and the nose 10 degrees above e, the line
// is level and lies tan(10 degrees) * projX * scaleX pixels below the centre.
void RenderOTW::ElevationLine(float e, float point[2], float direction[2], float* halfLength) const {
  const float angle = pitch - e;
  // At a quarter turn or more the tangent would blow up or change sign, so a fixed offset far off
  // the screen, on the correct side, is used instead.
  float t = std::abs(angle) >= kHalfPi ? std::copysign(10.0f * scaleX, angle) : std::tan(angle) * projX * scaleX;
  t = std::clamp(t, -1e6f, 1e6f);
  point[0] = shiftX + t * std::sin(roll);
  point[1] = shiftY + t * std::cos(roll);
  // This is at right angles to the offset (sin roll, cos roll). It depends on roll alone, so lines
  // for different elevations are parallel.
  direction[0] = std::cos(roll);
  direction[1] = -std::sin(roll);
  *halfLength = std::sqrt(scaleX * scaleX + scaleY * scaleY);
}

OTWColor RenderOTW::HazedSkyColor() {
  const float h = std::min(HazeAboveCeiling(static_cast<float>(cameraPos[2])), 1.0f);
  return h <= 0.0f ? skyColor : Mix(skyColor, hazeSkyColor, h);
}

// Fills in the sun's tint of the horizon. Bit 1 of flags says there is a glow, bit 2 that px and
// py hold a usable point; readers must test the bits first, since the early return leaves only the
// defaults.
void RenderOTW::ComputeCelestialGlow(CelestialGlow* glow) {
  *glow = CelestialGlow{};
  const OTWEnvironment& environment = CurrentOTWEnvironment();
  const float a = std::max(1.0f, -static_cast<float>(cameraPos[2]));
  // The band's top is 3.75 degrees at 70000 ft and grows as the camera descends, until it stops at
  // 10 degrees below 26250 ft. DrawSkyDome uses the same formula, so the two must change together.
  const float bandTop = std::min(0.06544985f * 70000.0f / a, 0.17453294f) * kUnitsPerRadian;
  const float e = static_cast<float>(environment.SunPitch());
  if (e <= 0.0f || e - bandTop >= 784.0f) return;
  float s;
  // Above the band the strength fades from 0.6 to 0 over 784 units, and inside it rises from 0.6
  // at the top to 1 at the horizon. With a band of 455 units, a sun 847 units up gives 0.3 and one
  // at 228 units about 0.8.
  if (e - bandTop >= 1.0f) s = 0.6f - 0.6f * (e - bandTop) / 784.0f;
  else if (e >= 0.0f) s = std::min(1.0f, 0.6f - 0.4f * (e - bandTop) / bandTop);
  else if (e < -256.0f) s = 0.0f;
  else s = std::max(0.0f, 0.8f + e / 256.0f);
  glow->flags = 1;
  glow->strength = s;
  glow->colour = environment.Color(OTWColorName::kHorizon);
  ProcessColor(&glow->colour);
  // The sun's bearing on the horizon, in front of the camera or not.
  const float towards[3] = {std::cos(sunAzimuth) * 100000.0f, std::sin(sunAzimuth) * 100000.0f, 0.0f};
  ClipVertex sun;
  TransformRelativePoint(towards, &sun);
  // Only a point in front of the camera has a meaningful screen position. For a sun behind the
  // viewer bit 2 stays clear and just the edge strengths count.
  if (sun.csZ >= 1.0f) {
    float p[2], d[2], h;
    ElevationLine(0.0f, p, d, &h);
    // Projects the sun's point onto the horizon line, so the glow vertex lies on the line that the
    // band and the ground share.
    const float along = (sun.x - p[0]) * d[0] + (sun.y - p[1]) * d[1];
    glow->px = p[0] + along * d[0];
    glow->py = p[1] + along * d[1];
    glow->flags |= 2;
  }
  const float sunYaw = sunAzimuth * kUnitsPerRadian;
  const float half = halfFovDiag * kUnitsPerRadian;
  // Strength at a screen edge: s when the edge points at the sun, falling in a straight line to 0
  // at two half fields of view away. With half = 1024, a distance of 1024 gives s / 2. The test
  // comes before the division, so a zero field of view returns 0.
  const auto strengthAt = [&](float edge) {
    float distance = std::fmod(std::abs(edge - sunYaw), 16384.0f);
    // Takes the shorter way round the circle. An edge at 100 and a sun at 16284 are 16184 apart
    // one way, which becomes 200.
    if (distance > 8192.0f) distance = 16384.0f - distance;
    return distance < 2.0f * half ? s - distance * s / (2.0f * half) : 0.0f;
  };
  glow->left = strengthAt(yaw * kUnitsPerRadian - half);
  glow->right = strengthAt(yaw * kUnitsPerRadian + half);
}

// The dome's lines across the screen: the band's top, the horizon and the terrain's far edge (a
// point on each, their common direction and half length), and the depth the dome is drawn at.
struct SkyDomeLines {
  float band[2], horizon[2], edge[2], d[2], h;
  float c;      // the band's top elevation
  float dip;    // the terrain's far edge below the horizon
  float depth;
};

namespace {

// A screen vertex of the dome in the colour.
void SkyVertex(ClipVertex& v, float x, float y, float depth, const OTWColor& colour) {
  // Cleared first so that the fields not set here, such as the texture coordinates, have known
  // values.
  v = ClipVertex{};
  v.x = x;
  v.y = y;
  v.z = depth;
  v.Rhw() = 1.0f;
  // Mixing, glare and ProcessColor can push a channel out of range, so it is brought back to 0..1
  // here for the dome's vertices.
  v.r = Clamp01(colour.r);
  v.g = Clamp01(colour.g);
  v.b = Clamp01(colour.b);
  v.a = 1.0f;
  // The top byte carries the fog factor, where 255 means no fog, as in DrawCelestialQuad.
  v.specular = 0xFFFFFFFFu;
}

}  // namespace

// Draws the backdrop in a fixed order: sky, horizon band, stars, sun, moon, then the ground
// colour. UpdateSkyColor comes first because the hazed sky colour and the glare used further down
// depend on it.
void RenderOTW::DrawSkyDome() {
  UpdateSkyColor();
  const float a = -static_cast<float>(cameraPos[2]);
  SkyDomeLines lines;
  // The altitude is tested first, so at or below zero there is no division and the band has its
  // full 10 degrees.
  lines.c = a > 0.0f ? std::min(0.06544985f * 70000.0f / a, 0.17453294f) : 0.17453294f;
  // The diagonal half field of view is used, so these limits hold at any roll. At worst a pass is
  // run that turns out to be off screen.
  const float top = pitch + halfFovDiag, bottom = pitch - halfFovDiag;
  const int finest = viewpoint != nullptr ? std::max(viewpoint->FirstDrawnLevel(), viewpoint->MinimumLevel()) : 0;
  const float terrainRange = 0.65f * (viewpoint != nullptr ? viewpoint->Range(finest) : farRange);
  // The angle down to the drawn terrain's edge. At 10000 ft with a terrain range of 65000 ft it is
  // atan(10000 / 65000), about 8.7 degrees. The range is kept at 1 or more so that it cannot be
  // zero.
  lines.dip = std::atan2(a, std::max(terrainRange, 1.0f));
  lines.depth = FarDepth();
  const OTWColor sky = HazedSkyColor();
  // These three calls write the same d and h, which depend only on roll and viewport scale, so it
  // does not matter which one comes last.
  ElevationLine(lines.c, lines.band, lines.d, &lines.h);
  ElevationLine(0.0f, lines.horizon, lines.d, &lines.h);
  ElevationLine(-lines.dip, lines.edge, lines.d, &lines.h);
  if (pitch + lines.dip >= kHalfPi) {
    lines.edge[0] = shiftX + 10.0f * scaleX * std::sin(roll);
    lines.edge[1] = shiftY + 10.0f * scaleX * std::cos(roll);
  }

  if (top > lines.c) DrawSkyAboveBand(lines, sky);
  CelestialGlow glow;
  ComputeCelestialGlow(&glow);
  if (top > 0.0f && bottom < lines.c) DrawHorizonBand(lines, glow, sky);
  const float rotation[3][3] = {{cameraRot[0][0], cameraRot[0][1], cameraRot[0][2]},
                                {cameraRot[1][0], cameraRot[1][1], cameraRot[1][2]},
                                {cameraRot[2][0], cameraRot[2][1], cameraRot[2][2]}};
  DrawStars(rotation);
  if (CurrentOTWEnvironment().SunPitch() > 0) DrawSun(rotation);
  if (CurrentOTWEnvironment().MoonPitch() > 0) DrawMoon(rotation);
  if (top > -lines.dip && bottom < 0.0f) DrawGroundHaze(lines, glow);
}

// Fills the part above the band with one flat colour. The result has at most five corners, or none
// if the viewport lies wholly below the line.
void RenderOTW::DrawSkyAboveBand(const SkyDomeLines& lines, const OTWColor& sky) {
  // The viewport's part on the sky side of the band's top line.
  const float depth = lines.depth;
  ClipVertex corners[4];
  SkyVertex(corners[0], leftPx, topPx, depth, sky);
  SkyVertex(corners[1], rightPx, topPx, depth, sky);
  SkyVertex(corners[2], rightPx, bottomPx, depth, sky);
  SkyVertex(corners[3], leftPx, bottomPx, depth, sky);
  ClipVertex pool[4];
  ClipVertex* in[4] = {&corners[0], &corners[1], &corners[2], &corners[3]};
  ClipVertex* out[8];
  int used = 0, m = 0;
  const float nx = std::sin(roll), ny = std::cos(roll);
  for (int i = 0; i < 4; ++i) {
    const ClipVertex& p = *in[i];
    const ClipVertex& q = *in[(i + 1) % 4];
    // The normal (nx, ny) points down the screen at zero roll, so the sign is turned to make the
    // sky side positive. With the band line at y = 200, an edge from y = 0 to y = 600 gives 200
    // and -400, so t is 1/3 and the cut lands at y = 200.
    const float sp = -((p.x - lines.band[0]) * nx + (p.y - lines.band[1]) * ny);
    const float sq = -((q.x - lines.band[0]) * nx + (q.y - lines.band[1]) * ny);
    if (sp >= 0.0f) out[m++] = in[i];
    if ((sp >= 0.0f) != (sq >= 0.0f)) {
      const float t = sp / (sp - sq);
      ClipVertex& v = pool[used++];
      // The polygon has a single colour, so the new corner needs only its position worked out.
      SkyVertex(v, p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, depth, sky);
      out[m++] = &v;
    }
  }
  if (m >= 3) {
    context.RestoreState(0);
    DrawPolygon2D(out, m);
  }
}

// Shades from the sky colour at the band's top to the haze colour at the horizon. The corners run
// band left, band right, horizon right, horizon left, which is a positive turn in DrawPolygon2D's
// test.
void RenderOTW::DrawHorizonBand(const SkyDomeLines& lines, const CelestialGlow& glow, const OTWColor& sky) {
  const bool glowing = (glow.flags & 1) != 0;
  const bool glowOnScreen = (glow.flags & 2) != 0;
  const float* d = lines.d;
  const float h = lines.h, depth = lines.depth;
  ClipVertex v[5];
  SkyVertex(v[0], lines.band[0] - d[0] * h, lines.band[1] - d[1] * h, depth, sky);
  SkyVertex(v[1], lines.band[0] + d[0] * h, lines.band[1] + d[1] * h, depth, sky);
  SkyVertex(v[2], lines.horizon[0] + d[0] * h, lines.horizon[1] + d[1] * h, depth,
            Mix(hazeSkyColor, glow.colour, glowing ? glow.right : 0.0f));
  int n = 3;
  // The extra vertex lies on the horizon edge, so the outline stays the same while the colour
  // peaks under the sun. It goes between the right and left ends to keep the corners in order.
  if (glowing && glowOnScreen) {
    SkyVertex(v[n++], glow.px, glow.py, depth, Mix(hazeSkyColor, glow.colour, glow.strength));
  }
  SkyVertex(v[n++], lines.horizon[0] - d[0] * h, lines.horizon[1] - d[1] * h, depth,
            Mix(hazeSkyColor, glow.colour, glowing ? glow.left : 0.0f));
  // Only the first n pointers are used. Without the glow vertex n is 4 and v[4] is never filled.
  ClipVertex* fan[5] = {&v[0], &v[1], &v[2], &v[3], &v[4]};
  context.RestoreState(1);
  DrawPolygon2D(fan, n);
}

// Shades from the haze colour at the horizon to the plain ground colour at the terrain's far edge.
// The horizon ends take only half the glow that the sky side gets there, and the corners turn the
// same way as the band's.
void RenderOTW::DrawGroundHaze(const SkyDomeLines& lines, const CelestialGlow& glow) {
  const bool glowing = (glow.flags & 1) != 0;
  const bool glowOnScreen = (glow.flags & 2) != 0;
  const float* d = lines.d;
  const float h = lines.h, depth = lines.depth;
  ClipVertex v[5];
  SkyVertex(v[0], lines.horizon[0] - d[0] * h, lines.horizon[1] - d[1] * h, depth,
            Mix(hazeGroundColor, glow.colour, glowing ? 0.5f * glow.left : 0.0f));
  int n = 1;
  if (glowing && glowOnScreen) {
    SkyVertex(v[n++], glow.px, glow.py, depth, Mix(hazeGroundColor, glow.colour, 0.4f * glow.strength));
  }
  SkyVertex(v[n++], lines.horizon[0] + d[0] * h, lines.horizon[1] + d[1] * h, depth,
            Mix(hazeGroundColor, glow.colour, glowing ? 0.5f * glow.right : 0.0f));
  SkyVertex(v[n++], lines.edge[0] + d[0] * h, lines.edge[1] + d[1] * h, depth, groundColor);
  SkyVertex(v[n++], lines.edge[0] - d[0] * h, lines.edge[1] - d[1] * h, depth, groundColor);
  ClipVertex* fan[5] = {&v[0], &v[1], &v[2], &v[3], &v[4]};
  context.RestoreState(1);
  DrawPolygon2D(fan, n);
}

// With trim the vertices go to DrawFan without being clipped here, less any part of the fan that
// turns the wrong way. Without trim the polygon is clipped to the viewport first. The caller's
// array of pointers is left as it was.
void RenderOTW::DrawPolygon2D(ClipVertex* const* vertices, int count, bool trim) {
  constexpr int kMax = kPolygonMax;
  // A convex polygon gains at most one vertex per viewport edge but uses two pool entries. The
  // margin of 8 covers four edges, so 24 corners still fit the arrays.
  if (count < 3 || count > kMax - 8) return;
  if (trim) {
    // A fan around the first vertex, from the first turn that is positive while it stays so.
    const ClipVertex& p = *vertices[0];
    ClipVertex* kept[kMax];
    int n = 0;
    kept[n++] = vertices[0];
    for (int i = 1; i + 1 < count; ++i) {
      const ClipVertex& a = *vertices[i];
      const ClipVertex& b = *vertices[i + 1];
      // Twice the signed area of the triangle p, a, b, positive when it runs clockwise on screen.
      // For (0,0), (10,0), (10,10) it is 100.
      const float k = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
      if (k > 0.0f) {
        // The first good triangle brings in both of its outer corners; later ones share an edge
        // with it and add just one.
        if (n == 1) kept[n++] = vertices[i];
        kept[n++] = vertices[i + 1];
      } else if (n > 1) {
        break;
      }
    }
    if (n >= 3) DrawFan(kept, n);
    return;
  }
  ClipVertex pool[kMax];
  int used = 0;
  // The two arrays swap roles as input and output at each edge. After four passes the result is
  // back in a.
  ClipVertex* a[kMax];
  ClipVertex* b[kMax];
  int n = count;
  for (int i = 0; i < count; ++i) a[i] = vertices[i];
  // Bottom, top, right, left.
  n = ClipEdge(a, n, b, pool, &used, [](const ClipVertex& v, float l) { return l - v.y; }, bottomPx);
  if (n < 3) return;
  n = ClipEdge(b, n, a, pool, &used, [](const ClipVertex& v, float l) { return v.y - l; }, topPx);
  if (n < 3) return;
  n = ClipEdge(a, n, b, pool, &used, [](const ClipVertex& v, float l) { return l - v.x; }, rightPx);
  if (n < 3) return;
  n = ClipEdge(b, n, a, pool, &used, [](const ClipVertex& v, float l) { return v.x - l; }, leftPx);
  if (n < 3) return;
  DrawFan(a, n);
}

bool RenderOTW::DrawCelestialQuad(const float dir[3], float size, float alpha) {
  const float h = HazeAboveCeiling(static_cast<float>(cameraPos[2]));
  // Haze lowers the fog byte from 255, which is clear. With h = 0.5 it is 127.
  const uint32_t fog = h > 0.0f ? static_cast<uint32_t>(std::clamp(255.9f * (1.0f - h), 0.0f, 255.0f)) : 255u;
  // A square facing the viewer around the direction: half-size 1 at distance `size`, both scaled
  // far out so that no corner comes near the near plane. The side vector lies across the
  // direction's (y, z) part, or along y for a direction on the x axis.
  const float distance = std::max(size, 1.0f) * kCelestialDistance;
  const float l = std::hypot(dir[1], dir[2]);
  float across[3] = {0.0f, 1.0f, 0.0f};
  if (l > 1e-4f) {
    across[1] = -dir[2] / l;
    across[2] = dir[1] / l;
  }
  // The cross product of the direction and the side vector. For a unit direction it also has
  // length 1, so the shape is a true square.
  const float up[3] = {dir[1] * across[2] - dir[2] * across[1], dir[2] * across[0] - dir[0] * across[2],
                       dir[0] * across[1] - dir[1] * across[0]};
  const float sx[4] = {1, -1, -1, 1}, sa[4] = {1, 1, -1, -1};
  const float tu[4] = {0, 1, 1, 0}, tv[4] = {0, 0, 1, 1};
  ClipVertex v[4];
  int common = ~0;
  for (int k = 0; k < 4; ++k) {
    float p[3];
    for (int i = 0; i < 3; ++i) p[i] = dir[i] * distance + (sx[k] * up[i] + sa[k] * across[i]) * kCelestialDistance;
    TransformRelativePoint(p, &v[k]);
    if (g_bZBuffer) v[k].z = FarDepth();
    v[k].r = v[k].g = v[k].b = 1.0f;
    v[k].a = alpha;
    v[k].u = tu[k];
    v[k].v = tv[k];
    v[k].specular = fog << 24 | 0xFFFFFFu;
    // A clip bit survives only if the four corners share it. A square that merely crosses a screen
    // edge ends with 0 and is drawn.
    common &= v[k].clipFlag;
  }
  if (common != 0) return false;
  DrawSquare(&v[0], &v[1], &v[2], &v[3], kCullNone);
  return true;
}

void RenderOTW::DrawSun(const float (*)[3]) {
  if (viewpoint == nullptr || !viewpoint->sunTexture.handle) return;
  const OTWEnvironment& environment = CurrentOTWEnvironment();
  const float fov = 2.0f * halfFovH / kDegree;
  // Dividing by the field of view in degrees keeps the disc at roughly the same share of the
  // screen when zooming: 60 degrees gives a distance of 2.3, 20 degrees gives 6.9.
  float c = fov != 0.0f ? 137.70363f / fov : 30.0f;
  const int e = environment.SunPitch();
  // Below 256 units, about 5.6 degrees, the distance shrinks and the sun looks larger. At 128
  // units 8 is taken off; a result below 1 is raised to 1 in DrawCelestialQuad.
  if (e < 256) c -= 16.0f - static_cast<float>(e) / 16.0f;
  const float glare = std::max(skyGlare, 0.0f);
  float direction[3];
  environment.CelestialVector(0, direction);
  context.RestoreState(34);
  context.SelectTexture(viewpoint->sunTexture.handle.get());
  // Glare serves twice: as the opacity, and to move the distance from c at no glare to 12 at full
  // glare.
  DrawCelestialQuad(direction, c + glare * (12.0f - c), glare);
}

void RenderOTW::DrawMoon(const float (*)[3]) {
  if (viewpoint == nullptr) return;
  const OTWEnvironment& environment = CurrentOTWEnvironment();
  const Texture& texture = environment.NightVision() ? viewpoint->nvgMoonPhase : viewpoint->moonPhase;
  if (!texture.handle) return;
  const float a = -static_cast<float>(cameraPos[2]);
  // skyGlare is refreshed only with the sun up, so otherwise 0 is passed in place of an old value.
  float alpha = environment.MoonBrightness(environment.SunPitch() > 0 ? skyGlare : 0.0f);
  if (a > 70000.0f) {
    alpha = 1.0f;
  } else if (a > 70000.0f - 16384.0f) {
    alpha = std::min(1.0f, alpha + std::sin((70000.0f - a) / 4.0f / kUnitsPerRadian));
  }
  const float fov = 2.0f * halfFovH / kDegree;
  float direction[3];
  environment.CelestialVector(1, direction);
  context.RestoreState(46);
  context.SelectTexture(texture.handle.get());
  DrawCelestialQuad(direction, fov != 0.0f ? 221.175f / fov : 40.0f, alpha);
}

void RenderOTW::DrawStars(const float (*)[3]) {
  starsDrawn = 0;
  const OTWEnvironment& environment = CurrentOTWEnvironment();
  float intensity = environment.StarIntensity();
  const float a = -static_cast<float>(cameraPos[2]);
  // Adds exactly what the sky loses in UpdateSkyColor: nothing at 45000 ft, 0.5 at 57500 ft and
  // 0.8 from 65000 ft up, so stars come out as the sky darkens.
  if (a > 45000.0f) intensity = std::min(1.0f, intensity + 1.0f - std::max((70000.0f - a) / 25000.0f, 0.2f));
  if (intensity <= 0.000001f) return;
  // The image is loaded the first time it is wanted. A failed load clears the global switch, so it
  // is not tried again for the next frame.
  if (g_nTexturedStars != 0 && !starTexture_.handle) {
    if (!starTexture_.LoadAndCreate("star_small.apl", TextureFlags::palettised)) g_nTexturedStars = 0;  // points from now on
  }
  const bool textured = g_nTexturedStars != 0 && starTexture_.handle;
  const bool nightVision = environment.NightVision();
  if (textured) {
    context.RestoreState(29);
    context.SetState(5, 1);
    context.SelectTexture(starTexture_.handle.get());
  } else {
    context.RestoreState(14);
  }
  // Half the side of a textured star in pixels, in step with the viewport: shiftX = 960 gives 4.8,
  // so a star just under 10 pixels wide.
  const float half = shiftX / 200.0f;
  const float depth = FarDepth();
  for (int i = 0; i < environment.VisibleStarCount(); ++i) {
    float direction[3];
    int magnitude = 0;
    if (!environment.VisibleStar(i, direction, &magnitude)) continue;
    const float b = std::min(255.0f, static_cast<float>(magnitude) * intensity);
    OTWColor grey{b / 255.0f, b / 255.0f, b / 255.0f};
    ProcessColor(&grey);
    ClipVertex s;
    TransformRelativePoint(direction, &s);
    // The near-plane flag is left out of this test on purpose of distance: the star is only a
    // direction, not a real position. The csZ check takes its place and rejects stars behind the
    // camera.
    if (s.csZ < 0.000001f || (s.clipFlag & (ClipFlag::left | ClipFlag::right | ClipFlag::top | ClipFlag::bottom)) != 0) {
      continue;
    }
    if (!textured) {
      // Packed with blue in bits 16 to 23 and red lowest. Red 1, green 0.5 and blue 0 give
      // 0xFF007FFF.
      context.SetColor(0xFF000000u | static_cast<uint32_t>(grey.b * 255.0f) << 16 |
                       static_cast<uint32_t>(grey.g * 255.0f) << 8 | static_cast<uint32_t>(grey.r * 255.0f));
      PixelPoint(s.x, s.y, depth);
      ++starsDrawn;
      continue;
    }
    // The square goes to DrawFan without DrawPolygon2D's clipping, so a star that would stick out
    // of the viewport is left out whole.
    if (s.x - half < leftPx || s.x + half > rightPx || s.y - half < topPx || s.y + half > bottomPx) continue;
    ClipVertex corner[4];
    const float dx[4] = {-half, half, half, -half}, dy[4] = {-half, -half, half, half};
    // Night vision triples the brightness up to the limit and draws in pure green: b = 60 gives
    // 0.71 instead of 0.24.
    const float alpha = nightVision ? std::min(1.0f, 3.0f * b / 255.0f) : b / 255.0f;
    ClipVertex* fan[4];
    for (int k = 0; k < 4; ++k) {
      corner[k] = ClipVertex{};
      corner[k].x = s.x + dx[k];
      corner[k].y = s.y + dy[k];
      corner[k].z = depth;
      corner[k].Rhw() = 1.0f;
      corner[k].r = nightVision ? 0.0f : 1.0f;
      corner[k].g = 1.0f;
      corner[k].b = nightVision ? 0.0f : 1.0f;
      corner[k].a = alpha;
      corner[k].u = dx[k] < 0 ? 0.0f : 1.0f;
      corner[k].v = dy[k] < 0 ? 0.0f : 1.0f;
      corner[k].specular = 0xFFFFFFFFu;
      fan[k] = &corner[k];
    }
    DrawFan(fan, 4);
    ++starsDrawn;
  }
}

// Turning the layer off only clears the flag; the textures stay loaded, and turning it on again
// finds their handles and skips the files.
void RenderOTW::LoadCloudLayerTextures(bool on) {
  if (cloudLayers == on) return;
  if (on && !overcastTop_.handle && !overcastBottom_.handle) {
    OTWEnvironment& environment = CurrentOTWEnvironment();
    const int n = std::clamp(environment.OvercastLayerNumber(), 1, 5);
    const OTWColor light = environment.TextureLighting();
    // The first of the numbered and the plain images that loads; a missing one is no error.
    const auto load = [&](Texture& texture, char side) {
      const std::string number = std::to_string(n);
      for (const std::string& name : {std::string("OVClayer") + side + "_" + number + ".apl",
                                      std::string("OVClayer") + side + "_" + number + ".gif",
                                      std::string("OVClayer") + side + ".apl", std::string("OVClayer") + side + ".gif"}) {
        // The existence check needs the full path, while LoadAndCreate is given the bare name.
        // With n = 3 and side T the first candidate is OVClayerT_3.apl.
        if (!ResExistFile((Texture::TexturePath() + name).c_str())) continue;
        if (texture.LoadAndCreate(name.c_str(), TextureFlags::palettised)) break;
        // Drops what a failed attempt may have left in the texture before the next name is tried.
        texture.FreeImage();
      }
      if (texture.palette != nullptr) texture.palette->Relight(LightColor{light.r, light.g, light.b});
    };
    load(overcastTop_, 'T');
    load(overcastBottom_, 'B');
  }
  cloudLayers = on;
}

void RenderOTW::TintCloudLayerTextures(const OTWColor& light) {
  for (Texture* t : {&overcastTop_, &overcastBottom_}) {
    // Every entry, the first too: a tint must leave no colour of the plain images behind.
    if (t->palette != nullptr) t->palette->RelightRange(LightColor{light.r, light.g, light.b}, 0, 255);
  }
}

void RenderOTW::ReleaseSkyTextures() {
  for (Texture* t : {&overcastTop_, &overcastBottom_, &starTexture_}) {
    t->FreeTexture();
    t->FreeImage();
  }
}

void RenderOTW::DrawCloudLayerFromBelow() { DrawCloudLayer(true); }
void RenderOTW::DrawCloudLayerFromAbove() { DrawCloudLayer(false); }

// Draws the roof as a disc of 24 triangles centred straight above or below the camera at 45000 ft.
// It moves with the camera, so only the texture coordinates tie it to the world.
void RenderOTW::DrawCloudLayer(bool fromBelow) {
  constexpr float kRoofZ = -45000.0f, kRadius = 200000.0f;
  OTWEnvironment& environment = CurrentOTWEnvironment();
  if (!overcastBottom_.handle) return;
  const float a = -static_cast<float>(cameraPos[2]);
  if (fromBelow) {
    // The roof's rim sets the lowest elevation at which it can be seen. From 5000 ft that is
    // atan(40000 / 200000), about 11 degrees, and a view whose top stays below it shows no roof.
    if (pitch + halfFovDiag <= std::atan2(45000.0f - a, kRadius) || environment.CloudDetail() <= 1) return;
  } else if (pitch - halfFovDiag >= -std::atan2(a - 45000.0f, kRadius)) {
    return;
  }
  float alpha = std::min(1.0f, 2.0f * (ambient + diffuse));
  const float gap = std::abs(static_cast<float>(cameraPos[2]) - kRoofZ);
  // Fades the layer out over the last 4000 ft and makes it fully transparent at its own height, so
  // flying through it shows no sudden jump. A gap of 1000 ft leaves a quarter.
  if (gap < 4000.0f) alpha *= gap / 4000.0f;
  uint32_t fogWord = 0xFFFFFFFFu;
  if (fromBelow) {
    const float h = HazeAboveCeiling(static_cast<float>(cameraPos[2]));
    if (h > 0.0f) {
      SetFog(std::min(h, 1.0f), PackColour(groundColor));
      fogWord = static_cast<uint32_t>(std::clamp(255.9f * (1.0f - h), 0.0f, 255.0f)) << 24 | 0xFFFFFFu;
    }
  }
  // Three tiles per radius; the roof drifts with the weather map. Only the camera's and the
  // drift's whole tiles are dropped, so the coordinates run on smoothly across the disc.
  float driftX = 0.0f, driftY = 0.0f;
  environment.WeatherDrift(&driftX, &driftY);
  const float tiles = 3.0f / kRadius;
  const auto fraction = [](double v) { return static_cast<float>(v - std::floor(v)); };
  // With no drift, a camera at x = 250000 ft is 3.75 tiles along and keeps 0.75. Dropping whole
  // tiles makes no visible difference to a repeating image and keeps the numbers small.
  const float u0 = fraction((cameraPos[0] + driftX) * tiles), v0 = fraction((cameraPos[1] + driftY) * tiles);
  const float up = kRoofZ - static_cast<float>(cameraPos[2]);
  const auto vertex = [&](ClipVertex& v, float x, float y) {
    const float p[3] = {x, y, up};
    TransformRelativePoint(p, &v);
    v.r = v.g = v.b = 1.0f;
    v.a = alpha;
    v.u = u0 + x * tiles;
    v.v = 1.0f - (v0 + y * tiles);  // the second axis mirrored
    v.specular = fogWord;
  };
  ClipVertex centre, rim[25];
  vertex(centre, 0.0f, 0.0f);
  for (int k = 0; k <= 24; ++k) {
    // The modulus makes the 25th rim point the same as the first, so the disc closes without a
    // seam.
    const float angle = static_cast<float>(k % 24) * 15.0f * kDegree;
    vertex(rim[k], kRadius * std::cos(angle), kRadius * std::sin(angle));
  }
  context.RestoreState(29);
  context.SelectTexture(overcastBottom_.handle.get());
  for (int k = 0; k < 24; ++k) {
    // Neighbouring triangles share the centre and a rim point. Working on copies keeps anything
    // DrawTriangle does to its vertices from reaching the next one.
    ClipVertex c = centre, p = rim[k], q = rim[k + 1];
    if (fromBelow) {
      DrawTriangle(&c, &q, &p, kCullNone);
    } else {
      DrawTriangle(&c, &p, &q, kCullNone);
    }
  }
}
