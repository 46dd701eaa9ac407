#pragma once
// A message of the campaign family that does nothing when processed: it only waits in the
// campaign's queue.
#include "vortlib/messages/base/VortanMessage.h"

class QueuedCampaignNote : public VortanMessage {
 public:
  QueuedCampaignNote() : VortanMessage(kType, 2, VU_ID(), VU_ID()) {}
  int Process(bool) override { return 0; }

 private:
  static constexpr uint8_t kType = 60;
};
