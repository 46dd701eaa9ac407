#pragma once
// The campaign entities of the network targets: the unit classes of FuzzUnitClasses.h and, beside
// them, a team (100: 1 3 1), a package (110: 2 6 2 1), an objective of six features (111: 3 4 1 1,
// each feature worth 20) and a plain vehicle (112: 2 7 1 1), with the game-message factory; and
// the library they live in.
#include <cstdint>

#include "FuzzUnitClasses.h"
#include "FuzzVuLibrary.h"
#include "VuTestCollections.h"
#include "vortlib/EntityLibraryGlue.h"
#include "vortlib/entities/VortanGameEntity.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuMessageQueue.h"
#include "vu/core/VuSessionEntity.h"

namespace fuzzworld {

constexpr uint16_t kTeam = 100, kBattalion = 105, kFlight = 108, kSquadron = 109, kPackage = 110, kObjective = 111, kVehicle = 112;
constexpr int kFeatures = 6;

inline void AddEntry(uint16_t type, const uint8_t (&keys)[4], uint8_t kind, void* data) {
  ClassTableEntry& entry = gClassTables.entries[static_cast<size_t>(type - 100)];
  entry.vuClassData.id = type;
  for (int b = 0; b < 4; ++b) entry.vuClassData.classInfo[b] = keys[b];
  entry.vuClassData.fullUpdateInterval = 5000;
  entry.dataType = kind;
  entry.dataPtr = data;
}

inline void SetUp() {
  RegisterEntityLibraryHooks();
  fuzzunits::SetUpUnitClasses();
  gClassTables.entries.resize(13);
  gClassTables.units.resize(13);
  gClassTables.objectives.resize(1);
  gClassTables.featureEntries.resize(kFeatures);
  ObjectiveClassData& objective = gClassTables.objectives[0];
  objective.FeatureCount = kFeatures;
  objective.FirstFeature = 0;
  for (FeatureEntry& feature : gClassTables.featureEntries) feature.Value = 20;
  AddEntry(kTeam, {1, 3, 1, 0}, ClassDataKind::none, nullptr);
  AddEntry(kPackage, {2, 6, 2, 1}, ClassDataKind::unit, &gClassTables.units[10]);
  AddEntry(kObjective, {3, 4, 1, 1}, ClassDataKind::objective, &objective);
  AddEntry(kVehicle, {2, 7, 1, 1}, ClassDataKind::none, nullptr);
  // The unit entries' pointers were taken before the resize.
  for (const uint16_t type : {kBattalion, kFlight, kSquadron}) {
    const auto index = static_cast<size_t>(type - 100);
    gClassTables.entries[index].dataPtr = &gClassTables.units[index];
  }
}

// The small library of FuzzVuLibrary.h with the game layer's sessions (a local and a remote one)
// and a game the remote session owns, which the local session has joined: what the remote session
// sends is the game owner's. Torn down in the library's order.
class Library {
 public:
  explicit Library(VuMessageFilter* filter = nullptr) {
    BuildVuCollections(FuzzVuLibrary::kLocal, 61, 9);
    vuLocalSessionEntity = new Session(FuzzVuLibrary::kLocal);
    vuDatabase->SilentInsert(vuLocalSessionEntity);
    vuDatabase->SilentInsert(new Session(FuzzVuLibrary::kRemote));
    vuGlobalGroup = new VuGlobalGroup;
    vuDatabase->SilentInsert(vuGlobalGroup);
    auto* game = new Game;
    if (vuDatabase->SilentInsert(game) == 1) vuLocalSessionEntity->JoinGame(game);
    queue_ = filter != nullptr ? new VuMessageQueue(8, filter) : new VuMessageQueue(8);
  }
  ~Library() {
    delete queue_;
    TearDownVuCollections();
  }
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  VuMessageQueue* Queue() const { return queue_; }
  VuSessionEntity* Remote() const {
    return static_cast<VuSessionEntity*>(vuDatabase->Find(VuSessionId(FuzzVuLibrary::kRemote)));
  }

 private:
  class Session : public VortanSessionEntity {
   public:
    explicit Session(uint32_t address) : VortanSessionEntity(0xFFFFFFFF, "fuzz") {
      SetId(VuSessionId(address));
      SetOwnerIdQuietly(VuSessionId(address));
    }
  };
  class Game : public VortanGameEntity {
   public:
    Game() : VortanGameEntity(0, "remote game") { SetOwnerIdQuietly(VuSessionId(FuzzVuLibrary::kRemote)); }
  };

  VuMessageQueue* queue_;
};

// The entity, owned by the remote session, in the database; null when the database refused it.
template <class Entity>
Entity* RemoteOwned(Entity* entity) {
  entity->SetOwnerId(VuSessionId(FuzzVuLibrary::kRemote));
  if (vuDatabase->SilentInsert(entity) == 1) return entity;
  VuReferenceEntity(entity);
  VuDeReferenceEntity(entity);
  return nullptr;
}

}  // namespace fuzzworld
