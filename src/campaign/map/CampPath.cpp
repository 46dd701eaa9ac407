/*
 * Packs route steps two to a byte beside a length, a cost and a read index. AddStep appends
 * through SetStep, and a read at or past the length yields 8.
 */
#include "campaign/map/CampPath.h"

#include <algorithm>

int CampPath::GetStep(int index) const {
  if (index < 0 || index >= length_) return kNoStep;
  const uint8_t byte = steps_[static_cast<size_t>(index / 2)];
  return index % 2 == 0 ? byte & 0x0F : byte >> 4;
}

void CampPath::SetStep(int index, int value) {
  if (index < 0 || index >= maximum_) return;
  const auto nibble = static_cast<uint8_t>(value < 0 ? kNoStep : value & 0x0F);
  uint8_t& byte = steps_[static_cast<size_t>(index / 2)];
  byte = index % 2 == 0 ? static_cast<uint8_t>((byte & 0xF0) | nibble) : static_cast<uint8_t>((byte & 0x0F) | (nibble << 4));
}

int CampPath::AddStep(int value, float cost) {
  if (length_ >= maximum_) return 0;
  SetStep(length_, value);
  ++length_;
  cost_ = cost;
  return length_;
}

bool CampPath::CopyFrom(const CampPath& other) {
  cost_ = other.cost_;
  const bool whole = other.length_ <= maximum_;
  length_ = std::min(other.length_, maximum_);
  current_ = std::min(other.current_, maximum_);
  // The byte count rounds up so an odd length keeps its last step: 5 steps copy 3 bytes.
  std::copy_n(other.steps_.begin(), (length_ + 1) / 2, steps_.begin());
  return whole;
}
