/*
 * Limits how much each traffic class may send by keeping byte credits that refill with time.
 * Update tops up a total credit, then grants each class its part by a share that drifts towards
 * what the classes asked for. Request and Allows bring the credits up to date and answer whether a
 * send may go, but take nothing; the credit falls only when Consume is called for the send.
 */
#include "comms/BandwidthControl.h"

#include <algorithm>

#include "platform/Time.h"

namespace {

constexpr uint32_t kMaxRefillMs = 1000;
constexpr uint32_t kReshareMs = 1000;
constexpr uint32_t kMaxReshareMs = 2000;
constexpr float kAdaptPerMs = 0.05f / 1000.0f;
constexpr float kMinShare[BandwidthControl::kClasses] = {0.1f, 0.2f, 0.3f};
constexpr float kMaxShare[BandwidthControl::kClasses] = {0.3f, 0.6f, 0.7f};

}  // namespace

BandwidthControl::BandwidthControl(uint32_t now) : lastUpdate_(now), lastReshare_(now) {
  for (int i = 0; i < kClasses; ++i) classCredit_[i] = static_cast<int32_t>(static_cast<float>(capacity_) * share_[i]);
}

BandwidthControl::BandwidthControl() : BandwidthControl(platform::GetTickCount()) {}

void BandwidthControl::Update(uint32_t now) {
  // A clock that stood still or went back earns no credit; counting simply restarts from the new
  // time.
  if (now <= lastUpdate_) {
    lastUpdate_ = now;
    return;
  }
  // However long the pause, one refill is worth at most a second of capacity. The 64-bit product
  // keeps capacity times milliseconds from overflowing.
  const uint32_t dt = std::min(now - lastUpdate_, kMaxRefillMs);
  const int64_t refilled = credit_ + int64_t{capacity_} * dt / 1000;
  credit_ = static_cast<int32_t>(std::min<int64_t>(refilled, capacity_));

  if (now - lastReshare_ > kReshareMs) Reshare(now);
  Normalise();

  for (int i = 0; i < kClasses; ++i) {
    const float grant = static_cast<float>(credit_) * share_[i] * static_cast<float>(dt) / 1000.0f;
    const int32_t ceiling = static_cast<int32_t>(static_cast<float>(capacity_) * share_[i]);
    // The ceiling follows the share, so a class whose share shrank also loses the credit above its
    // new ceiling.
    classCredit_[i] = std::min(classCredit_[i] + static_cast<int32_t>(grant), ceiling);
  }
  lastUpdate_ = now;
}

void BandwidthControl::Reshare(uint32_t now) {
  const uint32_t dt = std::min(now - lastReshare_, kMaxReshareMs);
  lastReshare_ = now;
  uint64_t total = 0;
  for (uint32_t asked : asked_) total += asked;
  const float weight = static_cast<float>(dt) * kAdaptPerMs;
  for (int i = 0; i < kClasses; ++i) {
    if (total != 0) {
      const float wanted = static_cast<float>(asked_[i]) / static_cast<float>(total);
      // The longer the gap, the stronger the pull: after 2000 ms the weight is 0.1, so a share of
      // 0.3 with 0.6 wanted becomes 0.27 + 0.06 = 0.33.
      share_[i] = share_[i] * (1.0f - weight) + weight * wanted;
    }
    share_[i] = std::clamp(share_[i], kMinShare[i], kMaxShare[i]);
    asked_[i] = 0;
  }
}

void BandwidthControl::Normalise() {
  // Clamping can leave the sum off 1. The lower bounds keep it well above 0, so the division
  // holds.
  const float sum = share_[0] + share_[1] + share_[2];
  for (float& share : share_) share /= sum;
}

bool BandwidthControl::Request(int bytes, int trafficClass, uint32_t now) {
  if (!ValidClass(trafficClass)) return false;
  // Demand is counted before the answer, so refused requests and position traffic also pull on the
  // shares.
  asked_[trafficClass] += static_cast<uint32_t>(std::max(bytes, 0));
  Update(now);
  if (trafficClass == kPosition) return true;
  return credit_ >= 1 && classCredit_[trafficClass] >= 1;
}

bool BandwidthControl::Allows(int bytes, int sends, int trafficClass, uint32_t now) {
  if (!ValidClass(trafficClass)) return false;
  Update(now);
  if (trafficClass == kPosition || sends < 1) return true;
  // Asks whether the last of several sends could still start once the earlier ones are charged:
  // for 3 sends, two payloads with headers come off first.
  const int64_t before = int64_t{sends - 1} * (std::max(bytes, 0) + kHeaderBytes);
  return credit_ - before >= 1 && classCredit_[trafficClass] - before >= 1;
}

bool BandwidthControl::Request(int bytes, int trafficClass) {
  return Request(bytes, trafficClass, platform::GetTickCount());
}

void BandwidthControl::Consume(int bytes, int trafficClass) {
  if (!ValidClass(trafficClass)) return;
  // Either credit may go below 0, since a send needs just 1 byte of credit to start; later refills
  // pay the debt back.
  credit_ -= bytes + kHeaderBytes;
  classCredit_[trafficClass] -= bytes + kHeaderBytes;
}
