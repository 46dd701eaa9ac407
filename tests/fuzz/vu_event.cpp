// Reads: VuMainThread::ReceivePass, VuMainThread::GetMessages, VuReceiveMessages, VuBuildReceivedMessage, VuMessage::Read, VuFieldsMessage::Decode
// Packets arriving at a running library: the main thread's pass reads them from the global
// group's channel, splits them into messages, decodes and posts them, and dispatches its queue.
// The input is a first byte, then packets, each a 2-byte length (least significant byte first)
// and that many bytes. Bit 0 of the first byte picks the sender (the remote session of the game,
// else an address no session has); bit 1 whether the local session has joined the remote
// session's game first. Whatever the bytes, the pass neither crashes nor leaks, and the library
// comes down cleanly after it.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "VuTestChannel.h"
#include "app/log/LogFile.h"
#include "vu/Vu.h"
#include "vu/VuMainThread.h"
#include "vu/base/VuxHooks.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuSessionEntity.h"

namespace {

constexpr uint32_t kLocal = 0x0A000001;
constexpr uint32_t kRemote = 0x0A000002;

VuEntity* CreateFromRecord(uint16_t, uint16_t size, const VU_BYTE* data) {
  if (size != VuEntity::kRecordSize) return nullptr;
  platform::ByteReader record(data, size);
  return new VuEntity(record);
}

class RemoteSession : public VuSessionEntity {
 public:
  RemoteSession() : VuSessionEntity(0xFFFFFFFF, "remote") {
    SetId(VuSessionId(kRemote));
    SetOwnerIdQuietly(VuSessionId(kRemote));
  }
};

// The remote session's game, which the local session joins as a client.
void JoinRemoteGame() {
  auto* game = new VuGameEntity(0, "game");
  VU_ID owner = VuSessionId(kRemote);
  game->SetOwnerId(owner);
  if (vuDatabase->SilentInsert(game) != 1) return;
  vuLocalSessionEntity->JoinGame(game);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (TheLogFile.SetEnabled(false), VuxSetCreateEntityHook(CreateFromRecord), true);
  (void)ready;
  if (size < 1) return 0;
  vuxRealTime = 100000;
  vuxGameTime = 100000;
  auto* main = new VuMainThread(1031);
  TestChannel* channel = TestChannel::Open(1024, CAPI_UDP, kLocal);
  if (main->InitializeComms(channel, 0, 0, nullptr, 0, 0, 100) >= 0) {
    main->FlushAll();
    vuDatabase->SilentInsert(new RemoteSession);
    if ((data[0] & 2) != 0) JoinRemoteGame();
    const uint32_t from = (data[0] & 1) != 0 ? kRemote : 0x0A0000EEu;
    for (size_t at = 1; at + 2 <= size;) {
      const size_t length = static_cast<size_t>(data[at] | data[at + 1] << 8);
      at += 2;
      std::vector<uint8_t> packet(data + at, data + at + std::min(length, size - at));
      at += packet.size();
      channel->Queue(from, std::move(packet));
    }
    main->Update();
    main->ShutdownComms();
  }
  delete main;
  ComAPIClose(channel);
  return 0;
}
