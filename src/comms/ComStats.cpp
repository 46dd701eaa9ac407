/*
 * Adds up traffic per slot as it is reported and turns the counts into rates when Update runs.
 * CountSent and CountReceived feed a slot's count and a running total; Update passes both tables
 * to UpdateRates, which empties the counts and returns their sum for the overall smoothed rates.
 */
#include "comms/ComStats.h"

#include <algorithm>

namespace {
constexpr float kKeep = 0.95f;
constexpr float kTake = 0.05f;
constexpr uint32_t kSecondMs = 1000;
}  // namespace

void ComStats::CountSent(int slot, int bytes) {
  if (slot < 0 || slot >= kSlots || bytes <= 0) return;
  sent_[slot].count += static_cast<uint32_t>(bytes);
  totalSent_ += static_cast<uint32_t>(bytes);
}

void ComStats::CountReceived(int slot, int bytes, uint32_t now) {
  if (slot < 0 || slot >= kSlots || bytes <= 0) return;
  received_[slot].count += static_cast<uint32_t>(bytes);
  totalReceived_ += static_cast<uint32_t>(bytes);
  // The window restarts only when bytes arrive more than a second after its start, so during a
  // silence the last figure stands.
  if (now - secondStart_ > kSecondMs) {
    secondStart_ = now;
    secondCount_ = 0;
  }
  secondCount_ += static_cast<uint32_t>(bytes);
}

uint32_t ComStats::UpdateRates(std::array<Rate, kSlots>& rates, float elapsed) {
  uint32_t total = 0;
  for (Rate& record : rates) {
    record.rate = static_cast<float>(record.count) * 1000.0f / elapsed;
    record.smoothed = kKeep * record.smoothed + kTake * record.rate;
    record.peak = std::max(record.peak, record.rate);
    total += record.count;
    record.count = 0;
  }
  return total;
}

void ComStats::Update(uint32_t now) {
  if (!started_) {
    started_ = true;
    lastUpdate_ = now;
    return;
  }
  const uint32_t elapsedMs = now - lastUpdate_;
  // Avoids a division by zero; the counts are kept for the next call.
  if (elapsedMs == 0) return;
  const float elapsed = static_cast<float>(elapsedMs);
  const uint32_t sent = UpdateRates(sent_, elapsed);
  const uint32_t received = UpdateRates(received_, elapsed);
  smoothedSendRate_ = kKeep * smoothedSendRate_ + kTake * static_cast<float>(sent) * 1000.0f / elapsed;
  smoothedReceiveRate_ = kKeep * smoothedReceiveRate_ + kTake * static_cast<float>(received) * 1000.0f / elapsed;
  lastUpdate_ = now;
}
