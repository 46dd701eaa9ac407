#include "graphics/drawables/DrawableGroundVehicle.h"

#include <cmath>

#include "graphics/drawables/DrawableBridge.h"
#include "graphics/drawables/DrawableFeature.h"
#include "graphics/otw/RenderOTW.h"

namespace {

constexpr float kShortestAxis = 1e-6f;

}  // namespace

DrawableGroundVehicle::DrawableGroundVehicle(int id, const Tpoint& p, float heading, float s) : DrawableBSP(s, id) {
  type = kGroundVehicle;
  SetPosition(p, heading);
  positionZ = p.z;
  position.z = p.z;
  orientation = Pmatrix::Identity();
}

void DrawableGroundVehicle::SetPosition(const Tpoint& p, float heading) { SetPosition(p.x, p.y, p.z, heading); }

void DrawableGroundVehicle::SetPosition(double x, double y, double, float heading) {
  heading_ = heading;
  cosHeading_ = std::cos(heading);
  sinHeading_ = std::sin(heading);
  positionX = x;
  positionY = y;
  position.x = static_cast<float>(x);
  position.y = static_cast<float>(y);
  lastTerrainLevel = -1;
}

void DrawableGroundVehicle::SetParentList(DrawableList* list) {
  bridge = nullptr;
  lastTerrainLevel = -1;
  DrawableBSP::SetParentList(list);
}

void DrawableGroundVehicle::HeadingRotation() {
  const float rows[9] = {cosHeading_, -sinHeading_, 0.0f, sinHeading_, cosHeading_, 0.0f, 0.0f, 0.0f, 1.0f};
  orientation = Pmatrix::FromRows(rows);
}

void DrawableGroundVehicle::TiltToNormal(const Tpoint& n) {
  const float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
  if (!(length >= kShortestAxis)) {
    HeadingRotation();
    return;
  }
  const float d[3] = {-n.x / length, -n.y / length, -n.z / length};
  const float c = cosHeading_, s = sinHeading_;
  // Forward keeps the heading seen from above and lies in the ground plane.
  float forward[3] = {d[2] * c, d[2] * s, -d[0] * c - d[1] * s};
  const float forwardLength = std::sqrt(forward[0] * forward[0] + forward[1] * forward[1] + forward[2] * forward[2]);
  if (forwardLength < kShortestAxis) {
    HeadingRotation();
    return;
  }
  for (float& v : forward) v /= forwardLength;
  // Right = down x forward: square to both, so the model keeps its shape on a slope across the
  // heading too (on flat ground and along a slope this is the right axis of the heading).
  const float right[3] = {d[1] * forward[2] - d[2] * forward[1], d[2] * forward[0] - d[0] * forward[2],
                          d[0] * forward[1] - d[1] * forward[0]};
  const float rows[9] = {forward[0], right[0], d[0], forward[1], right[1], d[1], forward[2], right[2], d[2]};
  orientation = Pmatrix::FromRows(rows);
}

void DrawableGroundVehicle::SampleGround(RenderOTW* renderer, int terrainLevel) {
  if (!GroundSampleDue(terrainLevel, lastTerrainLevel, &resampleTime)) return;
  Tpoint n{0.0f, 0.0f, -1.0f};
  float z = 0.0f;
  if (bridge != nullptr) {
    z = bridge->GetBridgeHeight(position.x, position.y, &n);
  } else {
    z = renderer->Viewpoint()->GetGroundLevel(positionX, positionY, &n);
    // With no terrain loaded the viewpoint answers a normal pointing down: the ground is flat.
    if (n.z > 0.0f) n.z = -n.z;
  }
  positionZ = z;
  position.z = z;
  lastTerrainLevel = terrainLevel;
  TiltToNormal(n);
}

void DrawableGroundVehicle::Draw(RenderOTW* renderer, int terrainLevel) {
  SampleGround(renderer, terrainLevel);
  DrawableBSP::Draw(renderer, terrainLevel);
}
