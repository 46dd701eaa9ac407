#pragma once
// Traffic counters with smoothed rates: bytes per statistics slot, sent and received, turned
// into rates (bytes per second) by Update. One instance (ComAPIStats()), used under the layer's
// lock; Update costs a pass over twelve records.
#include <array>
#include <cstdint>

class ComStats {
 public:
  // Statistics slots.
  enum : int {
    kReliable = 0,        // reliable UDP: ordinary channel and control packets (send), all (receive)
    kReliableUrgent = 1,  // reliable UDP urgent channel (send only)
    kUdp = 2,
    kUdpOutOfBand = 3,    // send only
    kTcp = 4,
    kTcpOutOfBand = 5,    // send only
  };
  static constexpr int kSlots = 6;

  struct Rate {
    uint32_t count = 0;  // bytes since the last update
    float rate = 0.0f;
    float smoothed = 0.0f;
    float peak = 0.0f;
  };

  void CountSent(int slot, int bytes);
  void CountReceived(int slot, int bytes, uint32_t now);

  // Recomputes the rates from the counts of the time since the last update (nothing when no time
  // passed): rate = count * 1000 / elapsed, smoothed = 0.95 smoothed + 0.05 rate, peak the
  // highest rate; the counts restart. The first call only starts the clock.
  void Update(uint32_t now);

  const Rate& Sent(int slot) const { return sent_[Slot(slot)]; }
  const Rate& Received(int slot) const { return received_[Slot(slot)]; }
  float SmoothedSendRate() const { return smoothedSendRate_; }
  float SmoothedReceiveRate() const { return smoothedReceiveRate_; }
  uint32_t TotalSent() const { return totalSent_; }
  uint32_t TotalReceived() const { return totalReceived_; }
  // Bytes received in the current one-second window.
  uint32_t ReceivedThisSecond() const { return secondCount_; }

 private:
  static int Slot(int slot) { return slot >= 0 && slot < kSlots ? slot : 0; }
  static uint32_t UpdateRates(std::array<Rate, kSlots>& rates, float elapsed);

  std::array<Rate, kSlots> sent_{};
  std::array<Rate, kSlots> received_{};
  bool started_ = false;
  uint32_t lastUpdate_ = 0;
  float smoothedSendRate_ = 0.0f;
  float smoothedReceiveRate_ = 0.0f;
  uint32_t totalSent_ = 0;
  uint32_t totalReceived_ = 0;
  uint32_t secondStart_ = 0;
  uint32_t secondCount_ = 0;
};
