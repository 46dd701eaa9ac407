#pragma once
// A seeded flight for the dead-reckoning agreement tests: an entity that flies level and straight
// between turns, at 100 to 900 ft/s (a fast mover, which the delay slave smooths), in frames of
// 10 to 100 ms, turning every 0.5 to 5 s. Its owner sends a double-precision position update at
// each turn and after 5 s without one.
//
// The sender is a master whose model moves the entity by the same step the dead-reckoned copies
// take; the receiver is a delay slave on a client, its entity made from the first update. So
// every copy starts from the same state and the smoothing has nothing to correct: the position
// the receiver shows must be, to the bit, the dead-reckoned copy the sender keeps of it. Both
// sides fold their state after each frame into a digest (FNV-1a over the frame time and the
// three coordinates' bytes).
#include <cstdint>
#include <memory>
#include <vector>

#include "vu/core/VuDeadReckoning.h"
#include "vu/core/VuEntity.h"
#include "vu/drivers/VuMaster.h"
#include "vu/drivers/VuSlave.h"

namespace drflight {

struct Step {
  VU_TIME time = 0;
  bool update = false;  // the owner sends a position update after this frame
  VuVec3f velocity;     // from this frame on
};

// The first step is the start: the entity exists from its time, at `start`.
struct Flight {
  VuVec3d start;
  std::vector<Step> steps;
};
Flight MakeFlight(uint32_t seed, int frames, VU_TIME startTime);

class Digest {
 public:
  void Add(VU_TIME time, VuVec3d position);
  uint64_t Value() const { return value_; }

 private:
  void Fold(const void* bytes, size_t size);
  uint64_t value_ = 14695981039346656037ull;
};

// The owner's machine: the entity owned by the local session and its master.
class Sender {
 public:
  Sender(uint16_t type, const Flight& flight);

  // The frame at the step's time; with an update, the encoded update that goes out.
  std::vector<uint8_t> Frame(const Step& step);
  // The dead-reckoned copy the master keeps of what the others see.
  VuVec3d Copy() const;
  const Digest& StateDigest() const { return digest_; }

 private:
  std::vector<uint8_t> Send();

  VuScopedReference entity_;
  VuMaster* master_ = nullptr;  // the entity's
  Digest digest_;
};

// A machine that sees the entity: its copy, owned by `owner`, driven by a delay slave.
class Receiver {
 public:
  Receiver(uint16_t type, VU_ID owner) : type_(type), owner_(owner) {}

  // The frame at the time (nothing before the first update), then the update sent at that time,
  // if any (empty: none); false when the update is not one the copy takes.
  bool Frame(VU_TIME time, const std::vector<uint8_t>& update);
  // Where the copy is shown.
  VuVec3d Shown() const;
  bool HasCopy() const { return entity_.Get() != nullptr; }
  const Digest& StateDigest() const { return digest_; }

 private:
  bool Take(const std::vector<uint8_t>& wire);

  uint16_t type_;
  VU_ID owner_;
  VuScopedReference entity_;
  VuDelaySlave* slave_ = nullptr;  // the copy's
  Digest digest_;
};

}  // namespace drflight
