#pragma once
// The library's message types that the entities and the database build and handle. Their
// constructors and fields are here; their processing and wire bodies come with the message layer.
#include <cstdint>

#include "vu/VuMessage.h"

class VuErrorMessage : public VuMessage {
 public:
  VuErrorMessage(uint16_t errorCode, VU_ID badId, VU_ID entityId, VuTargetEntity* target);
  uint16_t ErrorCode() const { return errorCode_; }
  VU_ID BadId() const { return badId_; }
  int Process(bool flush) override;

 protected:
  VU_ID badId_;
  uint16_t errorCode_;
};

// A request carries the requesting session's id.
class VuRequestMessage : public VuMessage {
 public:
  VU_ID RequesterId() const { return requesterId_; }

 protected:
  VuRequestMessage(uint8_t type, VU_ID entityId, VuTargetEntity* target);
  VU_ID requesterId_;
};

class VuPushRequest : public VuRequestMessage {
 public:
  VuPushRequest(VU_ID entityId, VuTargetEntity* target);
  int Process(bool flush) override;
};

class VuPullRequest : public VuRequestMessage {
 public:
  VuPullRequest(VU_ID entityId, VuTargetEntity* target);
  int Process(bool flush) override;
};

// An event carries its time: vuxGameTime at construction.
class VuEvent : public VuMessage {
 public:
  VU_TIME EventTime() const { return eventTime_; }

 protected:
  VuEvent(uint8_t type, VU_ID entityId, VuTargetEntity* target, bool loopback);
  VU_TIME eventTime_;
};

class VuReleaseEvent : public VuEvent {
 public:
  explicit VuReleaseEvent(VuEntity* entity);
  int Process(bool flush) override;
};

class VuDeleteEvent : public VuEvent {
 public:
  // To the local session only, or to the entity's event target.
  VuDeleteEvent(VuEntity* entity, bool localOnly);
  int Process(bool flush) override;
};

class VuCreateEvent : public VuEvent {
 public:
  VuCreateEvent(VuEntity* entity, VuTargetEntity* target, bool loopback = false);
  ~VuCreateEvent() override;
  uint16_t EntityType() const { return entityType_; }
  // The copy of the entity decoded from a received record; null for a sent event.
  VuEntity* ExpandedData() const { return expandedData_; }
  int Process(bool flush) override;

 protected:
  VuCreateEvent(uint8_t type, VuEntity* entity, VuTargetEntity* target, bool loopback);
  // Holds a reference on the copy.
  void SetExpandedData(VuEntity* copy);

  uint16_t entityType_;
  VuEntity* expandedData_ = nullptr;
};

class VuFullUpdateEvent : public VuCreateEvent {
 public:
  VuFullUpdateEvent(VuEntity* entity, VuTargetEntity* target, bool loopback = false);
};

class VuTransferEvent : public VuEvent {
 public:
  // The new owner is the entity's current owner.
  VuTransferEvent(VuEntity* entity, VuTargetEntity* target, bool loopback = false);
  VU_ID NewOwnerId() const { return newOwnerId_; }
  int Process(bool flush) override;

 protected:
  VU_ID newOwnerId_;
};

class VuPositionUpdateEvent : public VuEvent {
 public:
  VuPositionUpdateEvent(VuEntity* entity, VuTargetEntity* target, bool loopback = false);
  float X() const { return x_; }
  float Y() const { return y_; }
  float Z() const { return z_; }
  float Dx() const { return dx_; }
  float Dy() const { return dy_; }
  float Dz() const { return dz_; }
  float Yaw() const { return yaw_; }
  float Pitch() const { return pitch_; }
  float Roll() const { return roll_; }
  int Process(bool flush) override;

 protected:
  float x_, y_, z_, dx_, dy_, dz_, yaw_, pitch_, roll_;
};

class VuDoublePositionUpdateEvent : public VuEvent {
 public:
  VuDoublePositionUpdateEvent(VuEntity* entity, VuTargetEntity* target, bool loopback = false);
  double X() const { return x_; }
  double Y() const { return y_; }
  float Z() const { return z_; }
  float Dx() const { return dx_; }
  float Dy() const { return dy_; }
  float Dz() const { return dz_; }
  float Yaw() const { return yaw_; }
  float Pitch() const { return pitch_; }
  float Roll() const { return roll_; }
  int Process(bool flush) override;

 protected:
  double x_, y_;
  float z_, dx_, dy_, dz_, yaw_, pitch_, roll_;
};
