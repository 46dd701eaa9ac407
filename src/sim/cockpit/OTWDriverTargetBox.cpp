// The radar's locked target boxed on the screen in the cockpit views of the simplest avionics.
#include "sim/cockpit/OTWDriverTargetBox.h"

#include "app/ConfigVars.h"
#include "graphics/otw/RenderOTW.h"
#include "graphics/render/ClipVertex.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimMover.h"
#include "sim/sensors/Sensor.h"

namespace {

constexpr uint32_t kBoxColour = 0xff0000ffu;

// One axis: a box crossing the low edge spans 2..6 sizes above it, the high edge 6..2 below it.
void KeepInside(float* low, float* high, float edgeLow, float edgeHigh, float size) {
  if (*low < edgeLow) {
    *low = edgeLow + 2.0f * size;
    *high = edgeLow + 6.0f * size;
  } else if (*high > edgeHigh) {
    *low = edgeHigh - 6.0f * size;
    *high = edgeHigh - 2.0f * size;
  }
}

}  // namespace

TargetBoxRect PlaceTargetBox(float x, float y, int boxSize, float viewLeft, float viewTop, float viewRight,
                             float viewBottom) {
  const float size = static_cast<float>(boxSize), half = 2.0f * size;
  TargetBoxRect box{x - half, y - half, x + half, y + half};
  KeepInside(&box.left, &box.right, viewLeft, viewRight, size);
  KeepInside(&box.top, &box.bottom, viewTop, viewBottom, size);
  return box;
}

void OTWDriverClass::DrawTargetBox() {
  if (renderer == nullptr || !InCockpit()) return;
  auto* player = dynamic_cast<SimMoverClass*>(SimDriver.PlayerEntity());
  SensorClass* radar = FindSensor(player, SensorClass::kRadar);
  const SimTargetEntry* locked = radar != nullptr ? radar->CurrentTarget() : nullptr;
  const VuEntity* target = locked != nullptr ? locked->BaseData() : nullptr;
  if (target == nullptr) return;
  const double relative[3] = {target->XPos() - player->XPos(), target->YPos() - player->YPos(),
                              target->ZPos() - player->ZPos()};
  ClipVertex point;
  TransformFromEye(relative, &point);
  if (point.csZ < 1.0f) return;  // behind the eye
  const TargetBoxRect box = PlaceTargetBox(point.x, point.y, g_nPadlockBoxSize, renderer->LeftPx(), renderer->TopPx(),
                                           renderer->RightPx(), renderer->BottomPx());
  renderer->SetColor(kBoxColour);
  renderer->PixelLine(box.left, box.top, box.right, box.top, 0.0f, 0.0f);
  renderer->PixelLine(box.right, box.top, box.right, box.bottom, 0.0f, 0.0f);
  renderer->PixelLine(box.right, box.bottom, box.left, box.bottom, 0.0f, 0.0f);
  renderer->PixelLine(box.left, box.bottom, box.left, box.top, 0.0f, 0.0f);
}
