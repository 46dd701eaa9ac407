/*
 * Builds the globals that the benchmarks work through and deletes them in reverse order, so only
 * one BenchLibrary may exist at a time. Collections are registered before the entities are
 * inserted, so that insertion has them to fill. MakeEntities hands back raw pointers, which the
 * caller either inserts into vuDatabase or deletes.
 */
#include "VuBenchLibrary.h"

#include <random>

namespace {

// Types in [low, high].
class TypeFilter : public VuFilter {
 public:
  TypeFilter(uint16_t low, uint16_t high) : low_(low), high_(high) {}
  int Compare(VuEntity*, VuEntity*) override { return 0; }
  bool Test(VuEntity* entity) override { return entity->Type() >= low_ && entity->Type() <= high_; }
  VuFilter* Copy() override { return new TypeFilter(*this); }

 private:
  uint16_t low_;
  uint16_t high_;
};

}  // namespace

BenchLibrary::BenchLibrary(unsigned int buckets) {
  vuLocalSession = VuSessionId(0x0A000001);
  vuEntityCounter = vuEntityLow = VU_FIRST_ENTITY_ID;
  vuEntityHigh = 0xFFFFFFFFu;
  vuCollectionManager = new VuCollectionManager;
  vuDatabase = new VuDatabase("globDB", buckets, 59);
  // 10529 buckets give 1317 here; the + 1 keeps the count above zero when fewer than 8 are asked
  // for.
  vuAntiDB = new VuAntiDatabase("AntiDB", buckets / 8 + 1, 59);
}

BenchLibrary::~BenchLibrary() {
  // Left to member destruction, the collections would go after this body, when the manager and the
  // database no longer exist.
  for (auto& collection : collections_) collection->Unregister();
  collections_.clear();
  vuAntiDB->Purge(true);
  vuDatabase->Purge(true);
  delete vuAntiDB;
  delete vuDatabase;
  delete vuCollectionManager;
  vuAntiDB = nullptr;
  vuDatabase = nullptr;
  vuCollectionManager = nullptr;
}

void BenchLibrary::RegisterEightCollections() {
  // Each type from 100 to 199 falls into exactly three of these inclusive ranges: type 130, for
  // example, into the first, second and fifth.
  const uint16_t shares[6][2] = {{100, 199}, {100, 149}, {150, 199}, {100, 124}, {125, 174}, {175, 199}};
  for (const auto& share : shares) {
    TypeFilter filter(share[0], share[1]);
    collections_.push_back(std::make_unique<VuFilteredHashTable>("share", &filter, 10529));
  }
  BenchGridFilter gridFilter(1000000.0f / 65535.0f);
  collections_.push_back(std::make_unique<VuGridTree>("prox", &gridFilter, 100, 500000.0f, 500000.0f, false));
  TypeFilter rare(100, 100);
  collections_.push_back(std::make_unique<VuFilteredList>("rare", &rare));
  for (auto& collection : collections_) collection->Register();
}

std::vector<VuEntity*> BenchLibrary::MakeEntities(int count, unsigned seed,
                                                  const std::function<void(VuEntity*)>& made) const {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> where(0.0, 1000000.0);
  std::vector<VuEntity*> entities;
  entities.reserve(count);
  for (int i = 0; i < count; ++i) {
    auto* entity = new VuEntity(static_cast<uint16_t>(100 + random() % 100));
    entity->SetPosition(where(random), where(random), 0.0);
    entities.push_back(entity);
    // The entity already has its position here. An empty function tests false, so the default
    // argument skips the call.
    if (made) made(entity);
  }
  return entities;
}
