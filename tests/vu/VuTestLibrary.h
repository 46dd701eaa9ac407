#pragma once
// The entity library's collections for one test: the collection manager, the database and the
// anti-database (as the library start builds them), a local session id, fresh entity numbers,
// and a small class table for types 100 and up. Torn down in the library's order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/NotBuiltYet.h"
#include "vu/Vu.h"
#include "vu/VuEvents.h"
#include "vu/VuGroupEntity.h"
#include "vu/VuSessionEntity.h"
#include "vu/VuxHooks.h"

// The test class table: type 100 + index.
enum TestType : uint16_t {
  kPlainType = 100,         // transferable, domain 3
  kPrivatePersistent = 101, // private and persistent
  kGlobalType = 102,        // global
  kPrivateType = 103,       // private only
  kRadiusType = 104,        // collision radius 10 ft, conflict priority 7
  kBigDomainType = 105,     // management domain 200 (clamped to 31), persistent and transferable
  kTestTypeEnd = 106,
};

const VuEntityType* TestClassEntry(uint16_t type);

inline constexpr uint32_t kLocalAddress = 0x0A000001;
inline constexpr uint32_t kRemoteAddress = 0x0A000002;

class VuLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A new local entity of the type, inserted into the database (which then holds it).
  VuEntity* Insert(uint16_t type = kPlainType);
  // The calls into unbuilt parts since the last call, in order.
  std::vector<std::string> TakeTrace() { return TakeNotBuiltYetTrace(); }
  // The posting lines of the trace.
  std::vector<std::string> TakePosts();
};

// An entity that tells when it is destroyed and counts its callbacks.
class ProbeEntity : public VuEntity {
 public:
  explicit ProbeEntity(uint16_t type, bool* destroyed = nullptr) : VuEntity(type), destroyed_(destroyed) {}
  ~ProbeEntity() override {
    if (destroyed_ != nullptr) *destroyed_ = true;
  }
  int InsertionCallback() override { return ++insertions; }
  int RemovalCallback() override { return ++removals; }
  using VuEntity::SetId;
  using VuEntity::SetOwnerIdQuietly;

  int insertions = 0;
  int removals = 0;

 private:
  bool* destroyed_;
};

// A session of another machine (or of this one), with an address of its own.
class TestSession : public VuSessionEntity {
 public:
  TestSession(uint32_t address, uint32_t domainMask) : VuSessionEntity(domainMask, "test") {
    SetId(VuSessionId(address));
    SetOwnerIdQuietly(VuSessionId(address));
  }
};

// Accepts entities whose type is in [low, high]; the weaker test accepts every entity.
class TypeRangeFilter : public VuFilter {
 public:
  TypeRangeFilter(uint16_t low, uint16_t high) : low_(low), high_(high) {}
  int Compare(VuEntity* a, VuEntity* b) override {
    const VU_KEY ka = a->Id().Key();
    const VU_KEY kb = b->Id().Key();
    return ka < kb ? -1 : (ka > kb ? 1 : 0);
  }
  bool Test(VuEntity* entity) override { return entity->Type() >= low_ && entity->Type() <= high_; }
  VuFilter* Copy() override { return new TypeRangeFilter(*this); }

 private:
  uint16_t low_;
  uint16_t high_;
};

// Keys from positions in feet: one key per `scale` feet; negative coordinates give key 0.
class TestGridFilter : public VuBiKeyFilter {
 public:
  explicit TestGridFilter(float scale = 1.0f) : factor_(1.0f / scale) {}
  bool Test(VuEntity*) override { return true; }
  VuFilter* Copy() override { return new TestGridFilter(*this); }
  VU_KEY CoarseKey(float y) override { return ToKey(y); }
  VU_KEY FineKey(float x) override { return ToKey(x); }
  VU_KEY CoarseSpan(float d) override { return ToKey(d); }
  VU_KEY FineSpan(float d) override { return ToKey(d); }

 private:
  VU_KEY ToKey(float v) const { return v > 0.0f ? static_cast<VU_KEY>(v * factor_) : 0; }
  float factor_;
};
