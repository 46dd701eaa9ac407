// Whether an entity is inside a session's player bubble.
#include <cmath>

#include "app/ConfigVars.h"
#include "vortlib/entities/GameHooks.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/VortanGameEntity.h"
#include "vortlib/entities/VortanSessionEntity.h"

namespace {

// Ranges below this count as no bubble at all.
constexpr float kSmallestRange = 0.01f;
constexpr uint32_t kViewCameraKind = 2;
constexpr int kLimitViewCameraFlag = 0x01;

// A negative type, the default, matches every type; an entity without a type record matches
// nothing.
bool HasClass(const VuEntity* entity, uint8_t domain, uint8_t kind, int type = -1) {
  const VuEntityType* record = entity->EntityType();
  if (record == nullptr || record->classInfo[VU_DOMAIN] != domain || record->classInfo[VU_CLASS] != kind) return false;
  return type < 0 || record->classInfo[VU_TYPE] == type;
}

bool IsObjective(const VuEntity* entity) {
  const VuEntityType* record = entity->EntityType();
  return record != nullptr && record->classInfo[VU_CLASS] == 4;
}

bool IsFlight(const VuEntity* entity) { return HasClass(entity, 2, 6, 1); }

bool InDogfight() {
  VortanSessionEntity* local = LocalSession();
  return local != nullptr && VortanGameEntity::GetGameType(local->Game()) == GameType::dogfight;
}

}  // namespace

// Compares squares to avoid a root, and a distance of exactly r is outside. With x 1000, cx 0, dx
// -300, cdx 300 and no y offset or movement, the distance drops from 1000 to 400, which is inside
// an r of 500.
bool WithinBubble(float x, float y, float dx, float dy, float cx, float cy, float cdx, float cdy, float r) {
  // Closing speed shrinks the distance, but never below nothing: a fast entity is near, not far.
  const float distanceX = std::fmax(0.0f, std::fabs(x - cx) - std::fabs(dx - cdx));
  const float distanceY = std::fmax(0.0f, std::fabs(y - cy) - std::fabs(dy - cdy));
  return distanceX * distanceX + distanceY * distanceY < r * r;
}

// One camera in reach is enough. The range is scaled by the entity's own factor and again by each
// camera's; bubbleRatio_ applies to everything but objectives.
bool VortanSessionEntity::IsInPlayerBubble(VuEntity* entity, float range) const {
  if (entity == nullptr || CameraCount() == 0 || range < kSmallestRange) return false;
  float factor = 0.0f;
  if (IsObjective(entity)) {
    factor = HookBubbleDistance(entity);
  } else {
    // In a dogfight a flight is inside at any distance, but only after the checks above have found
    // a camera and a usable range.
    if (IsFlight(entity) && InDogfight()) return true;
    factor = HookBubbleDistance(entity) * bubbleRatio_;
  }
  for (int i = 0; i < CameraCount(); ++i) {
    VuEntity* camera = Camera(i);
    if (camera == nullptr) continue;
    const float cameraFactor = HookCameraBubbleFactor(camera);
    float r = range * factor * cameraFactor;
    // Takes the reduction of such a camera back: range 1000, factor 1 and cameraFactor 0.5 give r
    // 500, and dividing by 0.5 restores 1000. Camera 0 keeps its reduction, factors of 1 or more
    // stay as they are, and excluding zero avoids a division by zero.
    if ((g_nLimitViewCamera & kLimitViewCameraFlag) != 0 && i > 0 && CameraValue(i) == kViewCameraKind &&
        cameraFactor < 1.0f && cameraFactor > 0.0f) {
      r /= cameraFactor;
    }
    if (WithinBubble(static_cast<float>(entity->XPos()), static_cast<float>(entity->YPos()), entity->XDelta(),
                     entity->YDelta(), static_cast<float>(camera->XPos()), static_cast<float>(camera->YPos()),
                     camera->XDelta(), camera->YDelta(), r)) {
      return true;
    }
  }
  return false;
}
