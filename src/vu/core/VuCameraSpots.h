#pragma once
// Where the game's other sessions watch from, as the drivers' update priorities measure an entity
// against them: taken once and then asked for many entities (the main-thread update takes them
// once a pass for its whole queue), so that each entity costs no database look-up of a camera.
// Valid while no camera moves, comes or goes.
#include <vector>

#include "vu/core/VuDeadReckoning.h"

class VuEntity;

class VuCameraSpots {
 public:
  // The cameras now: of every session of the local game but the local one, its first camera or,
  // with g_nMPCameras set, all of them, in the game's session order.
  static VuCameraSpots Now();

  // The nearest camera's distance (largest axis) to the entity, a camera at the origin counting
  // as the entity's type's origin distance plus one and the entity itself not counting: at most
  // eight times the type's position update scale, and 0 without a local game.
  float Nearest(const VuEntity* entity) const;

 private:
  struct Spot {
    const VuEntity* camera;
    VuVec3f at;
    bool atOrigin;
  };
  bool game_ = false;
  std::vector<Spot> spots_;
};
