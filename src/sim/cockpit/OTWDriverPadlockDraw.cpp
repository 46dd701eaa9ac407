// OTWDriverClass: the padlock's symbols over the scene: the box around the target (coloured by its
// label and faded with range) and the diamond on the next candidate.
#include <algorithm>
#include <cmath>

#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "graphics/drawables/DrawableBSP.h"
#include "graphics/otw/RenderOTW.h"
#include "graphics/render/ClipVertex.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/core/objects/SimBase.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/LocalSession.h"

namespace {

constexpr uint32_t kFarBoxColour = 0xffc0c0c0u, kPlainBoxColour = 0xff0000ffu, kCandidateColour = 0xff27eaffu;
constexpr float kCandidateHalf = 4.0f;

// The screen point of an object seen from the cockpit (the camera at the eye offset, the point
// relative to the viewed object); false behind the eye.
bool CockpitScreenPoint(RenderOTW& renderer, const VuEntity& viewer, const VuEntity& object, const double offset[3],
                        const float rotation[3][3], float* x, float* y) {
  const double* was = renderer.CameraPosition();
  const double keptPosition[3] = {was[0], was[1], was[2]};
  float keptRotation[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) keptRotation[i][j] = renderer.CameraRotation()[i][j];
  }
  renderer.SetCamera(offset, rotation);
  const double relative[3] = {object.XPos() - viewer.XPos(), object.YPos() - viewer.YPos(), object.ZPos() - viewer.ZPos()};
  ClipVertex point;
  renderer.TransformPoint(relative, &point);
  renderer.SetCamera(keptPosition, keptRotation);
  *x = point.x;
  *y = point.y;
  return point.csZ >= 1.0f;
}

}  // namespace

uint32_t PadlockBoxColour(int padlockMode, float range, uint32_t labelColour, int nearLabelLimitNm) {
  if ((padlockMode & 1) == 0) return kPlainBoxColour;
  const float limit = static_cast<float>(nearLabelLimitNm) * 6076.0f + 8.0f;
  if (range > limit) return kFarBoxColour;
  const auto fade = static_cast<uint32_t>(range / (limit / 8.0f) * 32.0f);
  uint32_t colour = labelColour & 0xff000000u;
  for (const int shift : {0, 8, 16}) {
    const uint32_t channel = (labelColour >> shift) & 0xffu;
    colour |= (channel - std::min(channel, fade)) << shift;
  }
  return colour;
}

void OTWDriverClass::DrawPadlockBoxes(int drawTarget) {
  if (glanceState != 0 || renderer == nullptr || viewObject == nullptr) return;
  const bool dogfight = LocalGameType() == GameType::dogfight;
  if (padlockTarget != nullptr && drawTarget == 1 && (gPlayerOptions.PadlockLevel == 0 || (boxTimer > 0.0f && dogfight))) {
    DrawPadlockTargetBox();
  }
  const auto* candidate = dynamic_cast<const SimBaseClass*>(padlockCandidate);
  float x = 0.0f, y = 0.0f;
  if (candidate != nullptr && !candidate->IsDead() && !g_bNoPadlockBoxes &&
      CockpitScreenPoint(*renderer, *viewObject, *candidate, cameraOffset, cameraRot, &x, &y)) {
    renderer->SetColor(kCandidateColour);
    const float h = kCandidateHalf;
    renderer->PixelLine(x, y - h, x + h, y, 0.0f, 0.0f);
    renderer->PixelLine(x + h, y, x, y + h, 0.0f, 0.0f);
    renderer->PixelLine(x, y + h, x - h, y, 0.0f, 0.0f);
    renderer->PixelLine(x - h, y, x, y - h, 0.0f, 0.0f);
  }
}

void OTWDriverClass::DrawPadlockTargetBox() {
  float x = 0.0f, y = 0.0f;
  if (!CockpitScreenPoint(*renderer, *viewObject, *padlockTarget, cameraOffset, cameraRot, &x, &y)) return;
  const auto half = static_cast<float>(g_nPadlockBoxSize);
  if (x - half < renderer->LeftPx() || x + half > renderer->RightPx() || y - half < renderer->TopPx() ||
      y + half > renderer->BottomPx()) {
    return;
  }
  const auto* target = dynamic_cast<const SimBaseClass*>(padlockTarget);
  const auto* drawable = target != nullptr ? dynamic_cast<const DrawableBSP*>(target->Drawable()) : nullptr;
  if (drawable == nullptr) return;
  const double d[3] = {padlockTarget->XPos() - viewObject->XPos(), padlockTarget->YPos() - viewObject->YPos(),
                       padlockTarget->ZPos() - viewObject->ZPos()};
  const auto range = static_cast<float>(std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]));
  lastPadlockBoxColour = PadlockBoxColour(g_nPadlockMode, range, drawable->LabelColour(), g_nNearLabelLimit);
  if (g_bNoPadlockBoxes) return;
  renderer->SetColor(lastPadlockBoxColour);
  renderer->PixelLine(x - half, y - half, x + half, y - half, 0.0f, 0.0f);
  renderer->PixelLine(x + half, y - half, x + half, y + half, 0.0f, 0.0f);
  renderer->PixelLine(x + half, y + half, x - half, y + half, 0.0f, 0.0f);
  renderer->PixelLine(x - half, y + half, x - half, y - half, 0.0f, 0.0f);
}
