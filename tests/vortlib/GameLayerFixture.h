#pragma once
// The game layer's entity library, started for one test: a small class table in memory (the
// library's own classes and one class of every kind the entity factory tells apart), InitVU with
// its local session of this machine's address, and stopped again at the end. Helpers make sessions
// and games of other machines.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/NotBuiltYet.h"
#include "vortlib/ClassTable.h"
#include "vortlib/EntityLibraryGlue.h"
#include "vortlib/GameHooks.h"
#include "vortlib/VortanGameEntity.h"
#include "vortlib/VortanLibrary.h"
#include "vortlib/VortanSessionEntity.h"
#include "vu/VuDatabase.h"
#include "vu/VuEntityNumbers.h"
#include "vu/VuMainThread.h"
#include "vu/VuxHooks.h"

namespace gamelayer {

// Class-table indices (type = index + 100).
enum Class : int {
  view = 0, session, game, group, feature, manager, objective, flight, aircraft, ejectedPilot, count
};

inline constexpr uint32_t kLocalAddress = 0x0A000001;

inline ClassTableEntry MakeEntry(int index, std::initializer_list<uint8_t> key) {
  ClassTableEntry entry;
  entry.vuClassData.id = static_cast<uint16_t>(index + 100);
  int byte = 0;
  for (const uint8_t k : key) entry.vuClassData.classInfo[byte++] = k;
  return entry;
}

inline void BuildClassTable() {
  gClassTables.Clear();
  gClassTables.entries = {
      MakeEntry(view, {1, 0, 1}),        MakeEntry(session, {1, 10}),    MakeEntry(game, {1, 11}),
      MakeEntry(group, {1, 12}),         MakeEntry(feature, {3, 2, 1}),  MakeEntry(manager, {2, 3, 1}),
      MakeEntry(objective, {3, 4, 1}),   MakeEntry(flight, {2, 6, 1}),   MakeEntry(aircraft, {2, 7, 1, 1, 1}),
      MakeEntry(ejectedPilot, {2, 8, 9}),
  };
  // As the load leaves the library's classes.
  for (int index : {session, game, group}) gClassTables.entries[static_cast<size_t>(index)].vuClassData.global = 1;
  gClassTables.entries[session].vuClassData.persistent = 1;
  gClassTables.entries[session].vuClassData.fullUpdateInterval = 5000;
  gClassTables.entries[session].vuClassData.dropTime = 15000;
  gClassTables.cache.sessionClass = session;
  gClassTables.cache.gameClass = game;
  gClassTables.cache.groupClass = group;
  gClassTables.cache.viewEntityClass = view;
  VuxSetClassEntryHook([](uint16_t type) -> const VuEntityType* {
    const ClassTableEntry* entry = GetClassEntry(type);
    return entry != nullptr ? &entry->vuClassData : nullptr;
  });
}

// A session of another machine, made here as its machine would make it.
class RemoteSession : public VortanSessionEntity {
 public:
  explicit RemoteSession(uint32_t address) : VortanSessionEntity(0xFFFFFFFFu, "remote") {
    SetSessionId(address);
    SetId(VuSessionId(address));
    SetOwnerIdQuietly(VuSessionId(address));
  }
  // Says the session is in the game without joining it (nothing is sent or connected); a game
  // keeps only sessions that are in it as members.
  void EnterGameQuietly(VU_ID game) {
    game_ = nullptr;
    gameId_ = game;
  }
};

// The record of an entity as the create event carries it.
inline std::vector<uint8_t> RecordOf(const VuEntity& entity) {
  std::vector<uint8_t> record(static_cast<size_t>(entity.SaveSize()));
  platform::ByteWriter out(record.data(), record.size());
  EXPECT_EQ(entity.Save(out), static_cast<int>(record.size()));
  return record;
}

inline VuEntity* Build(uint16_t type, const std::vector<uint8_t>& record) {
  return VuxCreateGameEntity(type, static_cast<uint16_t>(record.size()), record.data());
}

// Drops the only reference of an entity no database holds.
inline void Release(VuEntity* entity) {
  VuReferenceEntity(entity);
  VuDeReferenceEntity(entity);
}

class GameLayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BuildClassTable();
    InitVU();
    // The machine's address, as opening the session would give it.
    local_ = LocalSession();
    ASSERT_NE(local_, nullptr);
    SetNotBuiltYetTrace(true);
  }
  void TearDown() override {
    SetNotBuiltYetTrace(false);
    SetVortanGameHooks(nullptr);
    ExitVU();
    VuxSetClassEntryHook(nullptr);
    gClassTables.Clear();
  }

  // A remote session put into the database (which then holds it).
  RemoteSession* InsertRemote(uint32_t address, VU_ID game = vuNullId) {
    auto* session = new RemoteSession(address);
    session->EnterGameQuietly(game);
    EXPECT_EQ(vuDatabase->SilentInsert(session), 1);
    return session;
  }

  VortanSessionEntity* local_ = nullptr;
};

}  // namespace gamelayer
