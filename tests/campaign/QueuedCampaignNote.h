#pragma once
// A message of the campaign family that does nothing when processed: it only waits in the
// campaign's queue; and the end of a campaign watched for a hang.
#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "campaign/Campaign.h"
#include "vortlib/messages/base/VortanMessage.h"

class QueuedCampaignNote : public VortanMessage {
 public:
  QueuedCampaignNote() : VortanMessage(kType, 2, VU_ID(), VU_ID()) {}
  int Process(bool) override { return 0; }

 private:
  static constexpr uint8_t kType = 60;
};

// Ends the campaign on a thread of its own: true when it returned within the limit. A hang leaves
// that thread behind, not the test.
inline bool EndCampaignWithin(std::chrono::seconds limit) {
  auto ended = std::make_shared<std::promise<void>>();
  std::future<void> done = ended->get_future();
  std::thread([ended] {
    EndCampaign();
    ended->set_value();
  }).detach();
  return done.wait_for(limit) == std::future_status::ready;
}
