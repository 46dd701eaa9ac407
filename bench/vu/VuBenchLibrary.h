#pragma once
// The library's collections for a benchmark, and 100,000 entities to put into them.
#include <functional>
#include <memory>
#include <vector>

#include "vu/Vu.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuSessionEntity.h"

inline constexpr int kEntityCount = 100000;

// Keys of one key per `scale` feet, from 0.
class BenchGridFilter : public VuBiKeyFilter {
 public:
  explicit BenchGridFilter(float scale) : factor_(1.0f / scale) {}
  bool Test(VuEntity*) override { return true; }
  VuFilter* Copy() override { return new BenchGridFilter(*this); }
  VU_KEY CoarseKey(float v) override { return ToKey(v); }
  VU_KEY FineKey(float v) override { return ToKey(v); }
  VU_KEY CoarseSpan(float d) override { return ToKey(d); }
  VU_KEY FineSpan(float d) override { return ToKey(d); }

 private:
  VU_KEY ToKey(float v) const { return v > 0.0f ? static_cast<VU_KEY>(v * factor_) : 0; }
  float factor_;
};

// A session of the given address; EnterGameQuietly makes it a member of a game without sending
// or counting anything.
class BenchSession : public VuSessionEntity {
 public:
  explicit BenchSession(uint32_t address) : VuSessionEntity(0xFFFFFFFF, "bench") {
    SetSessionId(address);
    SetId(VuSessionId(address));
    SetOwnerIdQuietly(VuSessionId(address));
  }
  void EnterGameQuietly(VuGameEntity* game) {
    game_ = game;
    gameId_ = game->Id();
  }
  using VuEntity::SetOwnerIdQuietly;
};

// Builds the manager, the database (with the given bucket count) and the anti-database; tears
// them down again.
class BenchLibrary {
 public:
  explicit BenchLibrary(unsigned int buckets);
  ~BenchLibrary();
  // The eight registered collections of the insertion and removal benchmarks: six filtered hash
  // tables (each taking a share of the types), a grid tree of 100 rows and a filtered list that
  // takes one entity in a hundred.
  void RegisterEightCollections();
  // Entities of types 100..199 at random positions in a 1,000,000 ft square; not inserted.
  // `made`, when given, is called with each one as soon as it is made, before the next.
  std::vector<VuEntity*> MakeEntities(int count, unsigned seed,
                                      const std::function<void(VuEntity*)>& made = {}) const;

 private:
  std::vector<std::unique_ptr<VuCollection>> collections_;
};
