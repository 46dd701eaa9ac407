// The entity's handling of received updates: full updates carry a decoded copy of the entity,
// position updates its position, velocity and orientation. A driver, when there is one, is
// offered each update first.
#include "app/log/LogFile.h"
#include "vu/core/VuDriver.h"
#include "vu/core/VuEntity.h"
#include "vu/core/VuEvents.h"

void VuEntity::CopyFromUpdate(const VuEntity& copy) {
  type_ = copy.type_;
  flags_ = copy.flags_;
  entityTypePtr_ = copy.entityTypePtr_;
  domain_ = copy.domain_;
  // The database and the collections file the entity under its id: a copy that names another
  // id must not move it there unseen.
  if (copy.id_ != id_) {
    LogPrint(LogCat::vu, LogLevel::warn, "Full update for %08x:%08x carries id %08x:%08x; id kept", id_.num,
             id_.creator, copy.id_.num, copy.id_.creator);
  }
  ownerId_ = copy.ownerId_;
  assocId_ = copy.assocId_;
  SetPosition(copy.x_, copy.y_, copy.z_);
  SetDelta(copy.dx_, copy.dy_, copy.dz_);
  SetYPR(copy.yaw_, copy.pitch_, copy.roll_);
  SetRotationRates(copy.yawRate_, copy.pitchRate_, copy.rollRate_);
}

int VuEntity::Handle(VuFullUpdateEvent* event) {
  if (event == nullptr) return 0;
  if (driver_) return driver_->HandleFullUpdate(event) > 0 ? 1 : 0;
  VuEntity* copy = event->ExpandedData();
  if (copy != nullptr && copy != this) {
    CopyFromUpdate(*copy);
    lastUpdateTime_ = vuxGameTime;
  }
  return 0;
}

template <class XY>
void VuEntity::TakePositionUpdate(const VuPositionUpdate<XY>& event) {
  SetPosition(event.X(), event.Y(), event.Z());
  SetDelta(event.Dx(), event.Dy(), event.Dz());
  SetYPR(event.Yaw(), event.Pitch(), event.Roll());
  lastUpdateTime_ = vuxGameTime;
}

int VuEntity::Handle(VuPositionUpdateEvent* event) {
  if (event == nullptr) return 0;
  if (driver_ && driver_->HandlePositionUpdate(event) > 0) return 1;
  TakePositionUpdate(*event);
  return 1;
}

int VuEntity::Handle(VuDoublePositionUpdateEvent* event) {
  if (event == nullptr) return 0;
  if (driver_ && driver_->HandleDoublePositionUpdate(event) > 0) return 1;
  TakePositionUpdate(*event);
  return 1;
}
