#pragma once
// VuTargetEntity: an entity to which messages can be addressed, a session or a group of sessions.
// So far only its kind; the send contexts come with the network layer.
#include "vu/VuEntity.h"

class VuTargetEntity : public VuEntity {
 public:
  explicit VuTargetEntity(uint16_t typeId) : VuEntity(typeId) {}
  bool IsTarget() const override { return true; }
};
