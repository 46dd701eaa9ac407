// Reads: ReceiveChatLine, InRadioRange, AddChatLine
// A chat line as it reaches the game window, in flight or in the menus. The first byte picks the
// sender (modulo 4: none, the remote session, the local session, an id no session has), where the
// line goes (bit 2: the menus' chat windows and lobby list, else flight, where it shows as an
// on-screen message when a radio hears its sender) and, in the menus, whether the remote player
// is ignored (bit 3); the rest is the line's text. Whatever the bytes: the line is freed, no
// dot-command runs (those are for lines typed here), a message or chat line shown ends with the
// line's text up to its first zero byte, an ignored player's line is not shown, and each chat
// window keeps at most its 500 lines.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCampaignWorld.h"
#include "sound/VoiceManager.h"
#include "ui/controls/C_PlayerItem.h"
#include "ui/controls/C_Text.h"
#include "ui/controls/C_TreeList.h"
#include "ui/screens/comms/CommsChat.h"
#include "ui/screens/comms/CommsLobby.h"
#include "ui/screens/shared/MessageWindows.h"
#include "ui/text/C_Font.h"
#include "ui/text/C_FontList.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"

namespace {

constexpr int32_t kChatWindows[] = {60014, 60226};
constexpr size_t kMostLines = 500;
// Where the chat keeps each line's number.
constexpr int kLineNumberIndex = 8;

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

// A font of the characters 32..126, each glyph 8 wide and 6 high, advancing 10.
C_Font* LineFont() {
  std::vector<FontCharMetric> metrics;
  std::vector<uint8_t> bitmap;
  for (int c = 32; c <= 126; ++c) {
    metrics.push_back(c == ' ' ? FontCharMetric{0, 0, 0, 10} : FontCharMetric{0, 8, 0, 2});
    for (int row = 0; row < 6; ++row) bitmap.push_back(0xFF);
  }
  auto* font = new C_Font;
  if (!font->Set("Chat", 6, 32, 126, 1, metrics, {}, bitmap)) Fail();
  return font;
}

// The menus as the lobby shows them: both chat windows, the lobby's player list in the first,
// and the remote player listed in it. Kept for the whole run, so the windows fill up to their
// most lines and go on trimming.
struct Menus {
  Menus() {
    fonts.Setup(nullptr);
    fonts.GetTable()->Add(1, LineFont());
    for (const int32_t id : kChatWindows) {
      auto* window = new C_Window();
      window->Setup(id, 0, 700, 480);
      window->SetFlagBitOff(C_BIT_REMOVE);
      window->SetClientArea(10, 40, 420, 330, 2);
      handler.AddWindow(window, 0);
      if (id != kChatWindows[0]) continue;
      auto* tree = new C_TreeList();
      tree->Setup(60050, C_TYPE_NORMAL);
      tree->SetFont(1);
      window->AddControl(tree);
      SetLobbyPlayerList(tree);
      remote = new C_PlayerItem();
      const auto remoteId = static_cast<int32_t>(FuzzVuLibrary::kRemote);
      remote->Setup(remoteId, 0);
      remote->SetVUID(VuSessionId(FuzzVuLibrary::kRemote));
      C_TreeList::Item* item = tree->CreateItem(remoteId, C_TYPE_ITEM, remote);
      if (item == nullptr || tree->AddItem(tree->GetRoot(), item) == 0) Fail();
    }
  }
  // The chat lines the window shows, and the newest of them.
  size_t Lines(int32_t id, std::string* newest) {
    size_t count = 0;
    int32_t newestNumber = -1;
    for (auto* entry = handler.FindWindow(id)->GetControlList(); entry != nullptr; entry = entry->next) {
      auto* text = dynamic_cast<C_Text*>(entry->control);
      if (text == nullptr || entry->control->GetUserNumber(kDynamicTagIndex) != DynamicControlTag) continue;
      ++count;
      if (text->GetUserNumber(kLineNumberIndex) > newestNumber) {
        newestNumber = text->GetUserNumber(kLineNumberIndex);
        *newest = text->GetText() != nullptr ? text->GetText() : "";
      }
    }
    return count;
  }

  C_FontList fonts;
  C_Handler handler;
  C_PlayerItem* remote = nullptr;
};

bool EndsWith(const std::string& shown, const std::string& line) {
  return shown.size() >= line.size() && shown.compare(shown.size() - line.size(), line.size(), line) == 0;
}

void InFlight(VU_ID sender, const std::string& text) {
  gAnyShown = false;
  ReceiveChatLine(new ChatLine{sender, text});
  if (gAnyShown && !EndsWith(gShown, std::string(text.c_str()))) Fail();
}

void InTheMenus(Menus& menus, VU_ID sender, bool ignoreRemote, const std::string& text) {
  gMainHandler = &menus.handler;
  gFontList = &menus.fonts;
  menus.remote->SetIgnored(ignoreRemote);
  std::string before, after;
  const size_t had = menus.Lines(kChatWindows[0], &before);
  ReceiveChatLine(new ChatLine{sender, text});
  const size_t has = menus.Lines(kChatWindows[0], &after);
  gFontList = nullptr;
  gMainHandler = nullptr;
  if (ignoreRemote && sender == VuSessionId(FuzzVuLibrary::kRemote)) {
    if (has != had || after != before) Fail();
    return;
  }
  if (!EndsWith(after, std::string(text.c_str()))) Fail();
  for (const int32_t id : kChatWindows) {
    std::string newest;
    if (menus.Lines(id, &newest) > kMostLines || newest != after) Fail();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The voice manager is up (not started: its radios keep their first tuning, package and guard).
  static VoiceManager voices;
  static const bool ready = (fuzzworld::SetUp(), SetChatHooks(Hooks()), gVoiceManager = &voices, true);
  // Never torn down: the windows own their lines until the program ends.
  static Menus* menus = new Menus;
  (void)ready;
  if (size < 1) return 0;
  fuzzworld::Library library;
  // A line's text keeps at most its first 32,000 bytes in the chat windows.
  if (size > 32000) return 0;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  if ((data[0] & 4) != 0) {
    InTheMenus(*menus, Sender(data[0]), (data[0] & 8) != 0, text);
  } else {
    InFlight(Sender(data[0]), text);
  }
  return 0;
}
