/*
 * Takes a snapshot of the other sessions' cameras, then measures entities against it. Now copies
 * each position and notes whether it is exactly the origin; Nearest works from those copies and
 * uses the camera pointer only to recognise the entity itself.
 */
#include "vu/core/VuCameraSpots.h"

#include <algorithm>

#include "app/ConfigVars.h"
#include "vu/core/VuEntity.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuLibraryState.h"
#include "vu/core/VuLinkedList.h"
#include "vu/core/VuSessionEntity.h"

VuCameraSpots VuCameraSpots::Now() {
  VuCameraSpots spots;
  VuGameEntity* game = VuLocalGame();
  if (game == nullptr) return spots;
  // Set before the member list is checked: a game without cameras makes Nearest answer its upper
  // limit, not 0.
  spots.game_ = true;
  VuOrderedList* members = game->SessionCollection();
  if (members == nullptr) return spots;
  members->VisitEach([&](VuEntity* member) {
    if (!member->IsSession()) return;
    auto* session = static_cast<VuSessionEntity*>(member);
    if (session == vuLocalSessionEntity) return;
    // With g_nMPCameras at 0, a session with three cameras gives min(3, 1) = 1 and one with none
    // gives 0.
    const int cameras = g_nMPCameras != 0 ? session->CameraCount() : std::min(session->CameraCount(), 1);
    for (int i = 0; i < cameras; ++i) {
      const VuEntity* camera = session->Camera(i);
      if (camera == nullptr) continue;
      const bool atOrigin = camera->XPos() == 0.0 && camera->YPos() == 0.0 && camera->ZPos() == 0.0;
      spots.spots_.push_back({camera, VuNarrow(VuPositionOf(camera)), atOrigin});
    }
  });
  return spots;
}

float VuCameraSpots::Nearest(const VuEntity* entity) const {
  if (!game_) return 0.0f;
  const VuEntityType* type = entity->EntityType();
  // The starting value is also the limit: a scale of 1000 never yields more than 8000.
  float nearest = 8.0f * type->positionUpdateScale;
  const VuVec3f here = VuNarrow(VuPositionOf(entity));
  for (const Spot& spot : spots_) {
    if (spot.camera == entity) continue;
    const float distance = spot.atOrigin ? type->originCameraDistance + 1.0f : VuAxisDistance(here, spot.at);
    nearest = std::min(nearest, distance);
  }
  return nearest;
}
