#pragma once
// VuTargetEntity: an entity to which messages can be addressed, a session or a group of sessions.
// So far the hand-over to the send path: SendMessage, which the target's send contexts fill.
#include "vu/VuEntity.h"

class VuMessage;

class VuTargetEntity : public VuEntity {
 public:
  explicit VuTargetEntity(uint16_t typeId) : VuEntity(typeId) {}
  bool IsTarget() const override { return true; }

  // Sends one message towards this target (posting's remote leg): the bytes written (above 0),
  // 0 when the channel cannot take a reliable message now, or a negative error.
  virtual int SendMessage(VuMessage* message);

  // For a session that arrived through another machine: that machine's address; 0 otherwise.
  uint32_t RelayAddress() const { return relayAddress_; }
  void SetRelayAddress(uint32_t address) { relayAddress_ = address; }

 protected:
  uint32_t relayAddress_ = 0;
};
