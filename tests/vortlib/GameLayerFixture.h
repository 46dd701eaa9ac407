#pragma once
// The game layer's entity library, started for one test: a small class table in memory (the
// library's own classes and one class of every kind the entity factory tells apart), InitVU with
// its local session of this machine's address, and stopped again at the end. Helpers make sessions
// and games of other machines.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "GameClassTable.h"
#include "app/DisplayConfig.h"
#include "app/log/NotBuiltYet.h"
#include "platform/desktop/GameWindow.h"
#include "vortlib/EntityLibraryGlue.h"
#include "vortlib/VortanLibrary.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/GameHooks.h"
#include "vortlib/entities/VortanGameEntity.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vu/VuMainThread.h"
#include "vu/base/VuxHooks.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuEntityNumbers.h"
#include "vu/core/VuEvents.h"
#include "vu/core/VuMessageWire.h"

namespace gamelayer {

// This thread as the main one, with a game window (a headless one unless start-up made one) for
// the messages the game layer posts.
inline void OpenGameWindowOnThisThread() {
  platform::SetMainThread();
  if (GameWindowHandle() == nullptr) {
    gDisplayConfig.Setup([](platform::WindowHandle, uint32_t, uintptr_t, intptr_t) -> intptr_t { return 0; });
  }
}

// A loopback address of this process's own (127.<pid>.<host>), which channels opened for real can
// bind beside other test processes.
inline uint32_t ProcessLoopbackAddress(uint32_t host) {
  return (127u << 24) | ((static_cast<uint32_t>(getpid()) & 0xffffu) << 8) | host;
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
  // As a session that is closing.
  void MarkLeaving() { action_ = VU_SESSION_LEAVING; }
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

// A full update of `source` as the machine at `sender` sends it, rebuilt here from its bytes and
// processed for the entity this machine holds under the same id.
inline void DeliverFullUpdate(VuEntity* source, VuEntity* held, uint32_t sender) {
  const VuScopedReference hold(source);
  auto* sent = new VuFullUpdateEvent(source, vuGlobalGroup);
  sent->Ref();
  std::vector<uint8_t> wire(static_cast<size_t>(sent->Size()) + 3);
  const int length = VuEncodeMessage(sent, wire.data(), wire.size());
  sent->Unref();
  VuMessageHeader header;
  ASSERT_TRUE(VuReadMessageHeader(wire.data(), static_cast<size_t>(length), &header));
  VuMessage* got = VuBuildReceivedMessage(header.type, VuSessionId(sender), vuLocalSession,
                                          wire.data() + header.headerSize, static_cast<size_t>(header.length));
  ASSERT_NE(got, nullptr);
  got->Ref();
  got->Activate(held);
  got->Process(false);
  got->Unref();
}

class GameLayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BuildClassTable();
    RegisterEntityLibraryHooks();
    InitVU();
    // The machine's address, as opening the session would give it.
    local_ = LocalSession();
    ASSERT_NE(local_, nullptr);
    SetNotBuiltYetTrace(true);
  }
  void TearDown() override {
    SetNotBuiltYetTrace(false);
    SetVortanGameHooks({});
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
