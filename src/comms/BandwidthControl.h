#pragma once
// The send allocator: a token bucket for the whole send capacity, split into three traffic
// classes whose shares follow what each class asked for. Channels ask before they send
// (Request) and charge after (Consume). Figures are bytes per second; times are the 32-bit
// millisecond tick count, compared unsigned.
//
// The layer owns one for all outgoing traffic (ComAPIBandwidth()); every session carries its own
// for its upload and download figures. Not locked: the owner's lock covers it.
#include <array>
#include <cstdint>

class BandwidthControl {
 public:
  // Traffic classes.
  enum : int {
    kUnreliable = 0,  // UDP sends of message class 0 or less, and all TCP sends
    kReliable = 1,    // reliable-UDP sends of message class 0 or less, reliable flushes
    kPosition = 2,    // sends of a positive message class and position updates; never refused
  };
  static constexpr int kClasses = 3;
  static constexpr int kInitialCapacity = 3300;
  static constexpr int kHeaderBytes = 28;  // the IP and UDP headers charged with each send

  // Starts at the given tick count.
  explicit BandwidthControl(uint32_t now);
  // Starts now.
  BandwidthControl();

  // Refills the credits for the time since the last update and, once a second, adapts the shares.
  void Update(uint32_t now);
  // Counts the bytes as asked by the class, updates to now (or to the current tick count), and
  // answers: always for the position class, else when both the credit and the class's credit
  // are at least 1. An unknown class is refused.
  bool Request(int bytes, int trafficClass, uint32_t now);
  bool Request(int bytes, int trafficClass);
  // Whether `sends` sends of `bytes` each would all be granted now, one after the other (each
  // charged as Consume charges it), without counting anything as asked.
  bool Allows(int bytes, int sends, int trafficClass, uint32_t now);
  // Takes bytes + 28 from the credit and the class's credit; both may go negative.
  void Consume(int bytes, int trafficClass);

  void SetCapacity(int bytesPerSecond) { capacity_ = bytesPerSecond; }
  int Capacity() const { return capacity_; }
  void SetReceiveFigure(int bytesPerSecond) { receiveFigure_ = bytesPerSecond; }
  int ReceiveFigure() const { return receiveFigure_; }

  int Credit() const { return credit_; }
  int ClassCredit(int trafficClass) const { return ValidClass(trafficClass) ? classCredit_[trafficClass] : 0; }
  float Share(int trafficClass) const { return ValidClass(trafficClass) ? share_[trafficClass] : 0.0f; }
  uint32_t Asked(int trafficClass) const { return ValidClass(trafficClass) ? asked_[trafficClass] : 0; }

 private:
  static bool ValidClass(int trafficClass) { return trafficClass >= 0 && trafficClass < kClasses; }
  void Reshare(uint32_t now);
  void Normalise();

  int32_t capacity_ = kInitialCapacity;
  int32_t credit_ = kInitialCapacity;
  uint32_t lastUpdate_;
  uint32_t lastReshare_;
  std::array<uint32_t, kClasses> asked_{};
  std::array<float, kClasses> share_{0.2f, 0.3f, 0.5f};
  std::array<int32_t, kClasses> classCredit_{};
  int32_t receiveFigure_ = kInitialCapacity;
};
