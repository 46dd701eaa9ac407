#pragma once
// The campaign entities of the network targets: the unit classes of FuzzUnitClasses.h and, beside
// them, a package (110: 2 6 2 1), an objective of six features (111: 3 4 1 1, each feature worth
// 20) and a plain vehicle (112: 2 7 1 1), with the game-message factory. The local session joins
// a game that the remote session owns, so what the remote session sends is the game owner's.
#include <cstdint>

#include "FuzzUnitClasses.h"
#include "FuzzVuLibrary.h"
#include "vortlib/EntityLibraryGlue.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuSessionEntity.h"

namespace fuzzworld {

constexpr uint16_t kBattalion = 105, kFlight = 108, kSquadron = 109, kPackage = 110, kObjective = 111, kVehicle = 112;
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
  AddEntry(kPackage, {2, 6, 2, 1}, ClassDataKind::unit, &gClassTables.units[10]);
  AddEntry(kObjective, {3, 4, 1, 1}, ClassDataKind::objective, &objective);
  AddEntry(kVehicle, {2, 7, 1, 1}, ClassDataKind::none, nullptr);
  // The unit entries' pointers were taken before the resize.
  for (const uint16_t type : {kBattalion, kFlight, kSquadron}) {
    gClassTables.entries[static_cast<size_t>(type - 100)].dataPtr = &gClassTables.units[static_cast<size_t>(type - 100)];
  }
}

class RemoteGame : public VuGameEntity {
 public:
  RemoteGame() : VuGameEntity(0, "remote game") { SetOwnerIdQuietly(VuSessionId(FuzzVuLibrary::kRemote)); }
};

// The library of FuzzVuLibrary.h with the local session in the remote session's game.
class Library : public FuzzVuLibrary {
 public:
  explicit Library(VuMessageFilter* filter = nullptr) : FuzzVuLibrary(filter) {
    auto* game = new RemoteGame;
    if (vuDatabase->SilentInsert(game) == 1) vuLocalSessionEntity->JoinGame(game);
  }
  VuSessionEntity* Remote() const {
    return static_cast<VuSessionEntity*>(vuDatabase->Find(VuSessionId(FuzzVuLibrary::kRemote)));
  }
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
