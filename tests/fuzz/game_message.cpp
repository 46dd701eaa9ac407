// Reads: VuBuildReceivedMessage (every game message body), the message processing
// Received game messages: the first byte is the type, the rest the body, built through the
// game's message factory. Whatever the bytes, nothing is read past them, a decoded message
// encodes again to exactly the bytes it came from (so the host can pass it on; unused bytes come
// back as zeros, texts up to their terminating zero), and posting and processing it in a small
// library (a local and a remote session, the global group, a game, a queue with the campaign
// thread's filter) neither crashes nor leaks.
#include <cstdint>
#include <vector>

#include "FuzzVuLibrary.h"
#include "app/log/LogFile.h"
#include "vortlib/EntityLibraryGlue.h"
#include "vortlib/GameMessageFactory.h"
#include "vortlib/messages/base/VortanMessageFilter.h"
#include "vu/Vu.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuMessageQueue.h"
#include "vu/core/VuMessageWire.h"
#include "vu/core/VuSessionEntity.h"

namespace {

// Where a body carries unused bytes: the decoder passes over them and the encoder writes zeros, so
// a peer's other bytes there do not come back. Behind the 12 bytes every game message starts with
// (entity id, family), the campaign preload (type 30) has four at 14, the objective and unit delta
// blocks (59, 60) four at 18, the weapon fire (23) four at 48, the missile endgame (43) one at 26,
// the wind change (41) twelve at 0 and twelve at 48, the control surfaces (50) sixteen at 16, the
// text display (56) eight at 0 and four at 12, the effect (57) two at 4 and twelve at 22; the
// weather message (42), whose class fields come first, two at 8; the campaign, tasking and
// controller bodies have theirs where their tables say.
struct UnusedBytes {
  uint8_t type;
  size_t offset, size;
};
constexpr size_t kHead = 12;
constexpr UnusedBytes kUnused[] = {
    {30, kHead + 14, 4}, {59, kHead + 18, 4}, {60, kHead + 18, 4},  {23, kHead + 48, 4}, {43, kHead + 26, 1},
    {41, kHead, 12},     {41, kHead + 48, 12}, {50, kHead + 16, 16}, {56, kHead + 0, 8}, {56, kHead + 12, 4},
    {57, kHead + 4, 2},  {57, kHead + 22, 12}, {42, 8, 2},           {25, kHead + 16, 4}, {28, kHead + 8, 8},
    {32, kHead + 8, 8},  {33, kHead + 8, 8},   {35, kHead + 8, 25},  {36, kHead + 16, 2}, {39, kHead + 1, 1},
    {39, kHead + 36, 2}, {39, kHead + 75, 3},  {48, kHead + 6, 2},   {48, kHead + 14, 2}, {63, kHead + 16, 4},
    {71, kHead + 18, 8},
};

// Where a body carries a zero-terminated text in a field of fixed size: the text is at most one
// byte shorter than the field, so it comes back to its first zero byte (or the field's last byte,
// which is always zero) and zeros after it. The player status (69) has its callsign's 20 at 16.
constexpr UnusedBytes kTexts[] = {{69, kHead + 16, 20}};

// The body as the encoder writes it back: its unused bytes zero, its texts cut at their ends.
std::vector<VU_BYTE> AsWrittenBack(uint8_t type, std::vector<VU_BYTE> body) {
  for (const UnusedBytes& unused : kUnused) {
    if (unused.type != type) continue;
    for (size_t i = unused.offset; i < unused.offset + unused.size && i < body.size(); ++i) body[i] = 0;
  }
  for (const UnusedBytes& text : kTexts) {
    if (text.type != type) continue;
    const size_t last = text.offset + text.size - 1;
    bool ended = false;
    for (size_t i = text.offset; i <= last && i < body.size(); ++i) {
      ended = ended || body[i] == 0 || i == last;
      if (ended) body[i] = 0;
    }
  }
  return body;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (TheLogFile.SetEnabled(false), RegisterEntityLibraryHooks(), true);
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
  // Only the radio chatter drops trailing zero words; every other body comes back byte for byte,
  // but for its unused bytes.
  if (data[0] != 68 && encoded != AsWrittenBack(data[0], body)) __builtin_trap();
  message = VuBuildReceivedMessage(data[0], VuSessionId(FuzzVuLibrary::kRemote), VuSessionId(FuzzVuLibrary::kLocal), body.data(), body.size());
  PostVuMessage(message);
  library.Queue()->DispatchMessages(false);
  library.Queue()->DispatchMessages(true);
  return 0;
}
