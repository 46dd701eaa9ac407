#include "vu/core/VuDriver.h"

#include <algorithm>

#include "app/ConfigVars.h"
#include "vu/core/VuDeadReckoning.h"
#include "vu/core/VuEntity.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuLibraryState.h"
#include "vu/core/VuLinkedList.h"
#include "vu/core/VuSessionEntity.h"

namespace {

// Cameras closer than this shrink the tolerances in proportion.
constexpr float kScaleDistance = 12152.0f;
// Beyond this no camera asks for updates.
constexpr float kWatchDistance = 607621.125f;

// Registered once, when the first drivers' settings are built.
VuDriverForgetHook gForget = nullptr;

}  // namespace

void VuSetDriverForgetHook(VuDriverForgetHook hook) { gForget = hook; }

VuDriver::~VuDriver() {
  VuDriverSettings* settings = vuLibrary.driverSettings;
  if (g_bMPFix4 && settings != nullptr && gForget != nullptr) gForget(settings, entity_);
}

void VuDriver::DebugString(char* buffer, size_t size) {
  if (buffer != nullptr && size > 0) buffer[0] = '\0';
}

bool VuCameraCheck(VuDriver* driver, VuEntity* entity) {
  VuGameEntity* game = VuLocalGame();
  if (game == nullptr) return false;
  driver->SetScale(1.0f);
  for (VuSessionEntity* session : game->Members()) {
    if (session == vuLocalSessionEntity) continue;
    for (int i = 0; i < session->CameraCount(); ++i) {
      VuEntity* camera = session->Camera(i);
      if (camera == nullptr || camera == entity) continue;
      const float distance = VuAxisDistance(entity, camera);
      if (distance < kScaleDistance) driver->SetScale(distance / kScaleDistance);
      if (distance < kWatchDistance) return true;
    }
  }
  // A client always informs the host.
  return game->OwnerId() != vuLocalSessionEntity->Id();
}

