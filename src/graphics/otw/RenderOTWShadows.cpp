// The out-the-window renderer's shadows: where a point's shadow falls on the ground, the cloud
// shadow casters of the weather list kept per weather-map cell, and the light factor they leave
// at a terrain point.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "graphics/device/RenderOptions.h"
#include "graphics/otw/CloudFogDrawable.h"
#include "graphics/otw/CloudShadowCell.h"
#include "graphics/otw/RenderOTW.h"

namespace {

// The sines of 15 and 18 degrees; 15 degrees rounds up, so that a sun at 15 degrees casts nothing.
constexpr float kSin15 = 0.2588191f;
constexpr float kSin18 = 0.309017f;
constexpr float kUpdateMs = 1000.0f;

int CellIndex(float v, float drift, float cellSize) { return static_cast<int>(std::floor((v - drift) / cellSize)); }

// The fraction of the cell a coordinate lies at (0..1).
float CellFraction(float v, float drift, float cellSize) {
  float f = std::fmod(v - drift, cellSize) / cellSize;
  if (f < 0.0f) f += 1.0f;
  return f;
}

// The run of cells a shadow of c cells' radius covers along one axis.
void CoveredRun(int index, float fraction, float c, int* first, int* last) {
  if (c == 0.0f) {
    *first = *last = index;
    return;
  }
  *first = index + static_cast<int>(std::floor(fraction - c));
  *last = index + static_cast<int>(std::ceil(fraction + c)) - 1;
}

// How much light one caster lets through at (dx, dy) from its centre: 1 outside it.
float CasterShade(const CloudShadowCaster& caster, float dx, float dy) {
  const float r = caster.radius;
  const float q = dx * dx + dy * dy;
  if (caster.type == CloudShadowCaster::kCircular) {
    if (std::fabs(dx) > r || std::fabs(dy) > r || q >= r * r) return 1.0f;
    return std::max(0.0f, 2.0f * q / (r * r) - 1.0f);
  }
  const float b = 1.05f * r, twoB2 = 2.0f * b * b;
  if (std::fabs(dx) > b || std::fabs(dy) > b || q > 1.1f * twoB2) return 1.0f;
  return std::clamp((q / twoB2 - 1.0f) * 10.0f, 0.0f, 1.0f);
}

// The caster's strength at altitude z: full below the base, scaled inside the layer (a layer with
// no depth keeps it whole).
float CasterStrength(const CloudShadowCaster& caster, float z) {
  float l = caster.strength;
  const float depth = -caster.topZ + caster.baseZ;
  if (-z > -caster.baseZ && depth > 0.0f) l *= (-caster.topZ + z) / depth;
  return l;
}

}  // namespace

bool RenderOTW::GetShadowPoint(const double point[3], double out[3]) {
  const float in[3] = {static_cast<float>(point[0]), static_cast<float>(point[1]), static_cast<float>(point[2])};
  float shadow[3];
  const bool found = GetShadowPoint(in, shadow);
  for (int i = 0; i < 3; ++i) out[i] = shadow[i];
  return found;
}

bool RenderOTW::GetShadowPoint(const float point[3], float out[3]) {
  out[0] = point[0];
  out[1] = point[1];
  out[2] = 0.0f;
  if (viewpoint == nullptr) return false;
  const float ground = viewpoint->GetGroundLevelApprox(point[0], point[1]);
  out[2] = ground;
  const float e = -lightDir[2];
  if (point[2] - 200.0f > ground || e < kSin15) return false;
  const float h = ground - point[2];
  out[0] = point[0] - h * lightDir[0] / e;
  out[1] = point[1] - h * lightDir[1] / e;
  out[2] = viewpoint->GetGroundLevelApprox(out[0], out[1]);
  return true;
}

float RenderOTW::CloudShadowRamp(float e) {
  if (e <= kSin15) return 0.0f;
  if (e < kSin18) return (e - kSin15) / 0.05019799f;
  return 1.0f;
}

void RenderOTW::UpdateCloudShadows() {
  OTWEnvironment& environment = CurrentOTWEnvironment();
  // The window is read once a frame here, not at every terrain vertex; without cloud shadows the
  // factor stays 1.
  shadowWindow_ = PlayerCloudsOff() ? OTWShadowWindow{} : environment.ShadowWindow();
  if (shadowWindow_.cells == nullptr) return;
  const float now = environment.NowMs();
  if (std::fabs(now - lastCloudShadowUpdate) < kUpdateMs) return;
  lastCloudShadowUpdate = now;
  const OTWShadowWindow& window = shadowWindow_;
  std::memset(window.cells, 0,
              static_cast<size_t>(window.width) * static_cast<size_t>(window.height) * sizeof(CloudShadowCell));
  const float e = -lightDir[2];
  const float ramp = CloudShadowRamp(e);
  // A map without a cell size (no weather data) casts nothing.
  if (e <= kSin15 || !(window.cellSize > 0.0f) || viewpoint == nullptr) return;
  for (DrawableObject* o = viewpoint->WeatherList()->Head(); o != nullptr; o = o->Next()) {
    if (o->GetType() == DrawableObject::kOvercast || o->GetType() == DrawableObject::kCloud) {
      AddCloudShadow(o, ramp, window);
    }
  }
}

void RenderOTW::AddCloudShadow(DrawableObject* drawable, float ramp, const OTWShadowWindow& window) {
  const float at[3] = {drawable->X(), drawable->Y(), drawable->Z()};
  float ground[3];
  if (!GetShadowPoint(at, ground)) return;
  drawable->shadowPoint = Tpoint{ground[0], ground[1], ground[2]};
  drawable->shadowRamp = ramp;
  const float s = window.cellSize;
  const float c = drawable->Radius() / s;
  const int row = CellIndex(ground[0], window.driftX, s), column = CellIndex(ground[1], window.driftY, s);
  int firstRow, lastRow, firstColumn, lastColumn;
  CoveredRun(row, CellFraction(ground[0], window.driftX, s), c, &firstRow, &lastRow);
  CoveredRun(column, CellFraction(ground[1], window.driftY, s), c, &firstColumn, &lastColumn);
  CloudShadowCaster caster;
  caster.x = ground[0];
  caster.y = ground[1];
  caster.z = ground[2];
  caster.radius = drawable->Radius();
  const auto* cloud = dynamic_cast<const CloudFogDrawable*>(drawable);
  const OTWEnvironment& environment = CurrentOTWEnvironment();
  if (drawable->GetType() == DrawableObject::kOvercast) {
    caster.type = CloudShadowCaster::kSquare;
    caster.baseZ = environment.CloudBaseAt(row, column);
    caster.topZ = std::min(environment.CloudTopAt(row, column), caster.baseZ - 100.0f);
    float cover = 0.0f;
    if (cloud != nullptr) {
      for (const float u : {0.05f, 0.95f}) {
        for (const float v : {0.05f, 0.95f}) cover += cloud->ShadowCoverageAt(u, v);
      }
    }
    caster.strength = std::min(1.0f, 0.2f * (1.0f + cover)) * ramp;
  } else {
    caster.type = CloudShadowCaster::kCircular;
    float top = -200.0f, base = 0.0f;
    if (cloud == nullptr || !cloud->ModelExtent(&top, &base)) {
      top = -200.0f;
      base = 0.0f;
    }
    caster.topZ = drawable->Z() + top;
    caster.baseZ = drawable->Z() + base;
    caster.strength = ramp;
  }
  if (-caster.baseZ > -caster.topZ) caster.strength = 0.0f;
  for (int i = firstRow; i <= lastRow; ++i) {
    for (int j = firstColumn; j <= lastColumn; ++j) {
      CloudShadowCell* cell = ShadowCellAt(window, i, j);
      if (cell != nullptr && cell->count < CloudShadowCell::kMaxCasters) cell->casters[cell->count++] = caster;
    }
  }
}

float RenderOTW::CloudShadowFactor(float x, float y, float z) {
  const OTWShadowWindow& window = shadowWindow_;
  if (!(window.cellSize > 0.0f)) return 1.0f;
  const CloudShadowCell* cell = ShadowCellAt(window, CellIndex(x, window.driftX, window.cellSize),
                                             CellIndex(y, window.driftY, window.cellSize));
  if (cell == nullptr) return 1.0f;
  const int count = std::clamp(cell->count, 0, CloudShadowCell::kMaxCasters);
  float result = 1.0f;
  for (int i = 0; i < count && result > 0.0f; ++i) {
    const CloudShadowCaster& caster = cell->casters[i];
    if (-z >= -caster.topZ) continue;
    const float m = CasterShade(caster, x - caster.x, y - caster.y);
    if (m >= 1.0f) continue;
    result = std::min(result, result * (1.0f - (1.0f - m) * CasterStrength(caster, z)));
  }
  return result;
}
