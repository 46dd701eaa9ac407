// Reads: ReceiveChatLine, InRadioRange
// A chat line as it reaches the game window in flight, where it shows as an on-screen message
// when a radio hears its sender. The first byte picks the sender (modulo 4: none, the remote
// session, the local session, an id no session has); the rest is the line's text. Whatever the
// bytes: the line is freed, no dot-command runs (those are for lines typed here), and a message
// shown ends with the line's text up to its first zero byte.
#include <cstdint>
#include <string>

#include "FuzzCampaignWorld.h"
#include "sound/VoiceManager.h"
#include "ui/screens/comms/CommsChat.h"

namespace {

std::string gShown;
bool gAnyShown = false;

void Fail() { __builtin_trap(); }

ChatHooks Hooks() {
  ChatHooks hooks;
  hooks.showMessage = [](const char* text, float) {
    gShown = text;
    gAnyShown = true;
  };
  // A received line never reaches what the dot-commands do.
  hooks.loadTacticalEngagement = [](const char*) { Fail(); };
  hooks.recorder = [](int) { Fail(); };
  hooks.endCampaign = [] { Fail(); };
  hooks.toggleBounds = [] { Fail(); };
  hooks.missileTrailMode = [](int) { Fail(); };
  hooks.missileOverride = [](int, float) { Fail(); };
  hooks.toggleLineOfSightTest = [] { Fail(); };
  hooks.logBrainState = [](int) { Fail(); };
  hooks.timingReportInterval = [](int) { Fail(); };
  hooks.activationCount = [](int, int) { Fail(); };
  hooks.deactivationCount = [](int, int) { Fail(); };
  return hooks;
}

VU_ID Sender(uint8_t pick) {
  switch (pick % 4) {
    case 0: return vuNullId;
    case 1: return VuSessionId(FuzzVuLibrary::kRemote);
    case 2: return VuSessionId(FuzzVuLibrary::kLocal);
    default: return VuSessionId(0x0A0000EEu);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The voice manager is up (not started: its radios keep their first tuning, package and guard).
  static VoiceManager voices;
  static const bool ready = (fuzzworld::SetUp(), SetChatHooks(Hooks()), gVoiceManager = &voices, true);
  (void)ready;
  if (size < 1) return 0;
  fuzzworld::Library library;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  gAnyShown = false;
  ReceiveChatLine(new ChatLine{Sender(data[0]), text});
  if (gAnyShown) {
    const std::string line(text.c_str());
    if (gShown.size() < line.size() || gShown.compare(gShown.size() - line.size(), line.size(), line) != 0) Fail();
  }
  return 0;
}
