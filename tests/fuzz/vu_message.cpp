// Reads: VuBuildReceivedMessage (the entity library's messages)
// Received library messages: the first byte is the type, the rest the body. Whatever the bytes,
// the decoder reads nothing past them, a decoded message encodes again at its size, and posting
// and processing it in a small library (a local and a remote session, the global group, a game,
// one queue) neither crashes nor leaks.
#include <cstdint>
#include <vector>

#include "FuzzVuLibrary.h"
#include "app/log/LogFile.h"
#include "vu/Vu.h"
#include "vu/base/VuxHooks.h"
#include "vu/core/VuEvents.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuMessageQueue.h"
#include "vu/core/VuMessageWire.h"
#include "vu/core/VuSessionEntity.h"

namespace {

VuEntity* CreateFromRecord(uint16_t, uint16_t size, const VU_BYTE* data) {
  if (size != VuEntity::kRecordSize) return nullptr;
  platform::ByteReader record(data, size);
  return new VuEntity(record);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (TheLogFile.SetEnabled(false), VuxSetCreateEntityHook(CreateFromRecord), true);
  (void)quiet;
  if (size < 1) return 0;
  // A copy of exactly the body, so that any read past it is caught.
  const std::vector<VU_BYTE> body(data + 1, data + size);
  FuzzVuLibrary library;
  VuMessage* message = VuBuildReceivedMessage(data[0], VuSessionId(FuzzVuLibrary::kRemote), VuSessionId(FuzzVuLibrary::kLocal), body.data(), body.size());
  if (message == nullptr) return 0;
  // What was decoded encodes again at its own size (a lobby event of sub-type 0 drops its data).
  const int length = message->Size();
  if (length > static_cast<int>(body.size())) __builtin_trap();
  std::vector<VU_BYTE> wire(static_cast<size_t>(length) + 3);
  message->Ref();
  if (VuEncodeMessage(message, wire.data(), wire.size()) != length + (length < 128 ? 2 : 3)) __builtin_trap();
  message->Unref();
  message = VuBuildReceivedMessage(data[0], VuSessionId(FuzzVuLibrary::kRemote), VuSessionId(FuzzVuLibrary::kLocal), body.data(), body.size());
  PostVuMessage(message);
  library.Queue()->DispatchMessages(false);
  library.Queue()->DispatchMessages(true);
  return 0;
}
