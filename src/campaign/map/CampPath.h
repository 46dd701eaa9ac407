#pragma once
// CampPath: a compact route, up to 96 steps of 4 bits (two a byte, the even step in the low
// nibble). On the grid a step is a compass octant 0..7; on the objective network it is a link
// index; 8 means no step. Search results hold up to 96 steps; battalions and task forces keep a
// short path of 8.
#include <array>
#include <cstdint>

class CampPath {
 public:
  static constexpr uint8_t kMaxSteps = 96;
  static constexpr uint8_t kShortSteps = 8;
  static constexpr int kNoStep = 8;

  explicit CampPath(uint8_t capacity = kMaxSteps) : maximum_(capacity > kMaxSteps ? kMaxSteps : capacity) {}

  // The step at the current index; 8 past the end.
  int GetNextStep() const { return GetStep(current_); }
  int GetStep(int index) const;
  // Negative values store 8; indexes beyond the capacity are ignored.
  void SetStep(int index, int value);
  // 0 when full; else stores the step, sets the cost and returns the new length.
  int AddStep(int value, float cost);
  void Advance() { ++current_; }
  void Clear() { length_ = 0; }
  // The cost, the current index and as many steps as fit; false when some did not.
  bool CopyFrom(const CampPath& other);

  float GetCost() const { return cost_; }
  void SetCost(float cost) { cost_ = cost; }
  int GetLength() const { return length_; }
  int GetCapacity() const { return maximum_; }
  int GetCurrent() const { return current_; }
  void SetCurrent(int index) { current_ = static_cast<uint8_t>(index); }

 private:
  float cost_ = 0.0f;
  uint8_t length_ = 0;
  uint8_t maximum_;
  uint8_t current_ = 0;
  std::array<uint8_t, kMaxSteps / 2> steps_{};
};
