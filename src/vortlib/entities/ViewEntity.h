#pragma once
// The view entity: a distributed point of view. The out-the-window camera of the local player and
// the point the stores display looks from each own one; other machines know it like any entity,
// by its position (the position updates it gets ranked by, for one). It has no fields of its own;
// both constructors stop its rotation. Its type is the class table's view-entity class (key
// 1, 0, 1) plus 100 (ViewEntityType).
//
// Its driver, ViewEntityDriver, is a master that sends the position at a low fixed cadence instead
// of on every change: its owner calls Exec every frame, and at most every 2000 ms (every 500 ms
// when called with 0, which takes the game time) it compares the position with the one at the last
// check. A move of less than 4000 ft (summed over the three axes) lets the master decide about an
// update, with the entity's velocity set to 0 for a move below 1 ft and to a token 0.001 ft/s on
// each axis otherwise; a larger jump sends nothing at that check.
#include <cstdint>

#include "vortlib/entities/VortanEntity.h"
#include "vu/drivers/VuMaster.h"

class ViewEntity : public VortanEntity {
 public:
  explicit ViewEntity(uint16_t type);
  // A view entity another machine sent (the entity factory's); a short record fails the reader.
  explicit ViewEntity(platform::ByteReader& stream);

  // A point of view has nothing in the sim to wake or put to sleep.
  void Wake() override {}
  void Sleep() override {}
};

// The class table's view-entity type (its index + 100).
uint16_t ViewEntityType();
// The factory of received view entities (the game hooks' createViewEntity): null for a short record.
VuEntity* CreateViewEntityFromRecord(uint16_t type, uint16_t size, const VU_BYTE* data);

class ViewEntityDriver : public VuMaster {
 public:
  static constexpr VU_TIME kInterval = 2000;
  static constexpr VU_TIME kGameTimeInterval = 500;
  static constexpr float kJump = 4000.0f;
  static constexpr float kStill = 1.0f;
  static constexpr float kTokenSpeed = 0.001f;

  explicit ViewEntityDriver(VuEntity* entity);

  void Exec(VU_TIME time) override;
  // The owner moves the entity; the model has nothing to step.
  bool ExecModel(VU_TIME) override { return false; }

  VU_TIME LastCheck() const { return lastCheck_; }

 private:
  VU_TIME lastCheck_ = 0;
  float lastX_ = 0.0f;
  float lastY_ = 0.0f;
  float lastZ_ = 0.0f;
};
