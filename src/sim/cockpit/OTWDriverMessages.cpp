// The on-screen message store: 35 lines of at most 254 characters, each with the real time it
// expires. Lines come in at the first free line and leave from the top, so a line leaves at its
// own time once the lines above it have gone.
#include <cstring>

#include "sim/cockpit/OTWDriver.h"
#include "sim/core/base/SimLoopState.h"
#include "sound/Sfx.h"

std::atomic<OTWDriverClass*> showMessageHook{nullptr};

namespace {
constexpr int kMessageSound = 120;
}  // namespace

void ShowMessageCallback(void* driver, const char* text, float seconds) {
  if (driver != nullptr) static_cast<OTWDriverClass*>(driver)->ShowMessage(text, seconds);
}

void ShowHookedMessage(const char* text, float seconds) { ShowMessageCallback(showMessageHook.load(), text, seconds); }

void OTWDriverClass::ClearMessages() {
  const std::lock_guard<std::mutex> hold(messageLock_);
  std::memset(messageExpiry, 0, sizeof messageExpiry);
  std::memset(messageLines, 0, sizeof messageLines);
  messageFlags = 0;
}

void OTWDriverClass::ShowMessage(const char* text, float seconds) {
  if (text == nullptr) return;
  const std::lock_guard<std::mutex> hold(messageLock_);
  // The sound tables belong to the SimLoop thread: the next display cycle plays the sound.
  messageSoundPending_ = true;
  messageFlags |= kShowMessages;
  if (messageLines[kMessageLines - 1][0] != '\0') ScrollMessagesLocked();
  for (int i = 0; i < kMessageLines; ++i) {
    if (messageLines[i][0] != '\0') continue;
    std::strncpy(messageLines[i], text, kMessageLength - 1);
    messageLines[i][kMessageLength - 1] = '\0';
    messageExpiry[i] = gRealTimeMs.load() + static_cast<uint32_t>(seconds * 1000.0f);
    break;
  }
}

void OTWDriverClass::ScrollMessages() {
  const std::lock_guard<std::mutex> hold(messageLock_);
  ScrollMessagesLocked();
}

void OTWDriverClass::ScrollMessagesLocked() {
  int i = 1;
  for (; i < kMessageLines && messageLines[i - 1][0] != '\0'; ++i) {
    std::memcpy(messageLines[i - 1], messageLines[i], kMessageLength);
    messageExpiry[i - 1] = messageExpiry[i];
  }
  std::memset(messageLines[i - 1], 0, kMessageLength);
  messageExpiry[i - 1] = 0;
  if (messageLines[0][0] != '\0') {
    messageFlags |= kShowMessages;
  } else {
    messageFlags &= ~kShowMessages;
  }
}

void OTWDriverClass::PlayMessageSound() {
  bool pending = false;
  {
    const std::lock_guard<std::mutex> hold(messageLock_);
    pending = messageSoundPending_;
    messageSoundPending_ = false;
  }
  if (pending) PlaySfx(kMessageSound, 0, 0.0f, 1.0f, 0.0f);
}

bool OTWDriverClass::ScrollExpiredMessage(uint32_t now) {
  const std::lock_guard<std::mutex> hold(messageLock_);
  if (messageExpiry[0] == 0 || static_cast<int32_t>(now - messageExpiry[0]) <= 0) return false;
  ScrollMessagesLocked();
  return true;
}

void OTWDriverClass::CopyMessages(MessageCopy* out) const {
  const std::lock_guard<std::mutex> hold(messageLock_);
  out->flags = messageFlags;
  std::memcpy(out->expiry, messageExpiry, sizeof messageExpiry);
  std::memcpy(out->lines, messageLines, sizeof messageLines);
}

void OTWDriverClass::SetMessageFlags(int bits, bool on) {
  const std::lock_guard<std::mutex> hold(messageLock_);
  if (on) {
    messageFlags |= bits;
  } else {
    messageFlags &= ~bits;
  }
}

int OTWDriverClass::MessageFlags() const {
  const std::lock_guard<std::mutex> hold(messageLock_);
  return messageFlags;
}
