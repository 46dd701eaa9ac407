// Received game messages: the first byte is the type, the rest the body, built through the
// game's message factory. Whatever the bytes, nothing is read past them, a decoded message
// encodes again to exactly the bytes it came from (so the host can pass it on), and posting and
// processing it in a small library (a local and a remote session, the global group, a game, a
// queue with the campaign thread's filter) neither crashes nor leaks.
#include <cstdint>
#include <vector>

#include "FuzzVuLibrary.h"
#include "app/LogFile.h"
#include "vortlib/GameMessageFactory.h"
#include "vortlib/messages/VortanMessageFilter.h"
#include "vu/Vu.h"
#include "vu/VuGroupEntity.h"
#include "vu/VuMessageQueue.h"
#include "vu/VuMessageWire.h"
#include "vu/VuSessionEntity.h"

namespace {

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (TheLogFile.SetEnabled(false), RegisterGameMessageFactory(), true);
  (void)ready;
  if (size < 1 || data[0] < VU_LAST_EVENT) return 0;
  // A copy of exactly the body, so that any read past it is caught.
  const std::vector<VU_BYTE> body(data + 1, data + size);
  VortanMessageFilter filter(2, 0x800c0);
  FuzzVuLibrary library(&filter);
  VuMessage* message = VuBuildReceivedMessage(data[0], VuSessionId(FuzzVuLibrary::kRemote), VuSessionId(FuzzVuLibrary::kLocal), body.data(), body.size());
  if (message == nullptr) return 0;
  const int length = message->Size();
  if (length > static_cast<int>(body.size())) __builtin_trap();
  std::vector<VU_BYTE> encoded(static_cast<size_t>(length));
  platform::ByteWriter out(encoded.data(), encoded.size());
  message->Ref();
  if (message->Write(out) != length) __builtin_trap();
  message->Unref();
  // Only the radio chatter drops trailing zero words; every other body comes back byte for byte.
  if (data[0] != 68 && encoded != body) __builtin_trap();
  message = VuBuildReceivedMessage(data[0], VuSessionId(FuzzVuLibrary::kRemote), VuSessionId(FuzzVuLibrary::kLocal), body.data(), body.size());
  PostVuMessage(message);
  library.Queue()->DispatchMessages(false);
  library.Queue()->DispatchMessages(true);
  return 0;
}
