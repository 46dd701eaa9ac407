/*
 * Creates view entities, new or from a received record, and paces how often their position is
 * considered for sending. Exec returns early until its interval has passed, then measures the move
 * since the last check and hands over to VuMaster::Exec only when that move is small.
 */
#include "vortlib/entities/ViewEntity.h"

#include <cmath>

#include "vortlib/classtable/ClassTable.h"

ViewEntity::ViewEntity(uint16_t type) : VortanEntity(type) { SetRotationRates(0.0f, 0.0f, 0.0f); }

ViewEntity::ViewEntity(platform::ByteReader& stream) : VortanEntity(stream) { SetRotationRates(0.0f, 0.0f, 0.0f); }

uint16_t ViewEntityType() { return static_cast<uint16_t>(gClassTables.cache.viewEntityClass + 100); }

VuEntity* CreateViewEntityFromRecord(uint16_t, uint16_t size, const VU_BYTE* data) {
  platform::ByteReader stream(data, size);
  auto* entity = new ViewEntity(stream);
  if (!stream.Failed()) return entity;
  delete entity;
  return nullptr;
}

ViewEntityDriver::ViewEntityDriver(VuEntity* entity) : VuMaster(entity) {}

void ViewEntityDriver::Exec(VU_TIME time) {
  VU_TIME interval = kInterval;
  if (time == 0) {
    interval = kGameTimeInterval;
    time = vuxGameTime.load();
  }
  // Strictly more than the interval must pass: a call exactly 2000 ms after the last check still
  // returns.
  if (time - lastCheck_ <= interval) return;
  lastCheck_ = time;
  VuEntity* entity = Entity();
  const auto x = static_cast<float>(entity->XPos());
  const auto y = static_cast<float>(entity->YPos());
  const auto z = static_cast<float>(entity->ZPos());
  const float moved = std::fabs(x - lastX_) + std::fabs(y - lastY_) + std::fabs(z - lastZ_);
  if (moved < kJump) {
    const float speed = moved < kStill ? 0.0f : kTokenSpeed;
    entity->SetDelta(speed, speed, speed);
    VuMaster::Exec(time);
  }
  // Stored after a jump too, so the next check measures from the new place instead of seeing the
  // same jump again.
  lastX_ = x;
  lastY_ = y;
  lastZ_ = z;
}
