// Chat lines: posted from any thread, shown on the main thread in the chat windows or in flight,
// sent to the lobby's chat targets; and the dot-commands of lines typed here.
#include "ui/screens/comms/CommsChat.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <mutex>
#include <sstream>
#include <vector>

#include "app/ConfigVars.h"
#include "app/DisplayConfig.h"
#include "app/GameFlowMessages.h"
#include "app/GlobalSettings.h"
#include "app/PlayerOptions.h"
#include "app/ProgramState.h"
#include "app/Version.h"
#include "app/log/LogFile.h"
#include "app/log/NotBuiltYet.h"
#include "campaign/Campaign.h"
#include "campaign/units/air/Flight.h"
#include "platform/desktop/GameWindow.h"
#include "sound/VoiceManager.h"
#include "ui/controls/C_Custom.h"
#include "ui/controls/C_EditBox.h"
#include "ui/controls/C_PlayerItem.h"
#include "ui/controls/C_Text.h"
#include "ui/controls/C_TreeList.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/comms/CommsEventQueue.h"
#include "ui/screens/comms/CommsLobby.h"
#include "ui/screens/core/MenuState.h"
#include "ui/screens/core/ScreenLoaders.h"
#include "ui/screens/core/WindowGroups.h"
#include "ui/screens/data/CommsPeers.h"
#include "ui/screens/logbook/LogbookScreen.h"
#include "ui/screens/shared/MessageWindows.h"
#include "ui/text/C_FontList.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/connection/UIComms.h"
#include "vortlib/entities/VortanGameEntity.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vu/VuMainThread.h"
#include "vu/base/VuLock.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuSessionEntity.h"
#include "vu/drivers/VuSlave.h"

namespace {

VU_ID LocalSessionId() { return vuLocalSessionEntity != nullptr ? vuLocalSessionEntity->Id() : vuNullId; }

constexpr int32_t kChatWindow = 60014, kSecondChatWindow = 60226, kMainWindow = 5000, kChatButton = 60225;
constexpr int32_t kChatLinesClient = 2;
constexpr int32_t kChatLineGroup = 0x70000000, kSecondLineGroup = 0x70000001;
constexpr size_t kMostLines = 500;
constexpr uint32_t kLocalColour = 0xCCCCCC, kOtherColour = 0x00FF00, kProgramColour = 0x0000FF;
constexpr int32_t kChatBoxText = 153;
constexpr float kFlightMessageSeconds = 15.0f;
// One foot in nautical miles, about 1 / 6076. The 40 mile radio limit is thus about 243000 feet.
constexpr double kFeetToMiles = 0.0001646;
constexpr double kRadioMiles = 40.0;
constexpr int32_t kBlinkTicks = 20;

// The y of the next line, shared by both chat windows so that a message stands at the same height
// in each. It grows with every line and isn't lowered when old lines are removed.
int32_t gNextLineY = 0;
// Every line's number, so the oldest is known whatever the lines' heights.
constexpr int32_t kLineNumberIndex = 8;
// Only ever counts up, also when the line positions start again at 0, so a smaller number always
// means an older line.
int32_t gLineNumber = 0;
// Set when a line arrives while the chat window is hidden, and makes BlinkChatButton blink until
// ClearUnreadChat.
bool gUnread = false;
ChatHooks gChatHooks;

// Guards gRecent, which RecentChatLines copies out under the same lock.
std::mutex gRecentLock;
std::deque<RecentChatLine> gRecent;

// Keeps the newest kRecentChatLines lines, each cut to kRecentChatLength bytes. One line goes in
// per call, so dropping one from the front is enough to hold the limit.
void RememberChatLine(const std::string& sender, const std::string& text, uint32_t colour) {
  const std::lock_guard<std::mutex> hold(gRecentLock);
  gRecent.push_back({sender, text.substr(0, kRecentChatLength), colour});
  if (gRecent.size() > kRecentChatLines) gRecent.pop_front();
}

VortanSessionEntity* AsSession(VuEntity* entity) {
  return entity != nullptr && entity->IsSession() ? dynamic_cast<VortanSessionEntity*>(entity) : nullptr;
}
VortanSessionEntity* FindSession(VU_ID id) {
  return vuDatabase != nullptr && id != vuNullId ? AsSession(vuDatabase->Find(id)) : nullptr;
}
// The callsign of the session with the id, copied under the library lock (the main thread's pass,
// on another thread, takes a remote session's new callsign under it); the fallback when none.
std::string SessionCallsign(VU_ID id, const char* fallback) {
  // The string returned is built before this lock is released, so the callsign can't change while
  // it is being copied.
  const VuScopedLock lock;
  const VortanSessionEntity* session = FindSession(id);
  return session != nullptr ? std::string(session->Callsign()) : std::string(fallback);
}
C_Window* FindWindow(int32_t id) { return gMainHandler != nullptr ? gMainHandler->FindWindow(id) : nullptr; }
bool Visible(int32_t window) {
  return gMainHandler != nullptr && (gMainHandler->GetWindowFlags(window) & C_BIT_ENABLED) != 0;
}

std::string TimeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r writes to the caller's own buffer, while localtime shares one between threads;
  // lines may be posted from several at once.
  localtime_r(&now, &local);
  char stamp[21];
  std::strftime(stamp, sizeof stamp, "%H:%M ", &local);
  return stamp;
}

// The bytes a line's text keeps: the text's fixed width counts bytes, so a width counted in
// characters would cut a line of several multi-byte characters short. The width is a 16-bit
// count; a longer line keeps its first bytes.
constexpr size_t kLongestLine = 32000;
// The extra one is for the terminator. In UTF-8 "é" takes two bytes, so "café" counts 5 and gets
// width 6.
int32_t LineWidth(const std::string& line) { return static_cast<int32_t>(std::min(line.size(), kLongestLine)) + 1; }

// Adds the line to one chat window; its height, or 0 when the window has no room for it.
int32_t AddLineTo(C_Window* window, int32_t group, int32_t width, const std::string& line, uint32_t colour, bool trim) {
  auto* text = new C_Text();
  text->Setup(-2, C_TYPE_NORMAL);
  text->SetFixedWidth(LineWidth(line));
  text->SetFont(window->GetFont());
  text->SetText(line.c_str());
  // The height is passed as 0 because it depends on how the text wraps within the width; GetH
  // gives the real one at the end.
  text->SetXYWH(3, gNextLineY, width, 0);
  text->SetFGColor(colour);
  text->SetClient(kChatLinesClient);
  text->SetGroup(group);
  text->SetUserNumber(kDynamicTagIndex, DynamicControlTag);
  text->SetUserNumber(kLineNumberIndex, ++gLineNumber);
  text->SetFlagBitOn(C_BIT_WORDWRAP | C_BIT_LEFT);
  // The window takes over the text only if it accepts it. Height 0 tells AddChatLine that nothing
  // was placed here.
  if (!window->AddControl(text)) {
    delete text;
    return 0;
  }
  if (trim) {
    // Held over the search and the removal, so that the entries gathered in the vector stay valid
    // until the oldest is taken out.
    C_WindowLock lock(window);
    for (;;) {
      std::vector<C_Window::ControlEntry*> lines;
      for (auto* entry = window->GetControlList(); entry != nullptr; entry = entry->next) {
        if (entry->control->GetGroup() == group) lines.push_back(entry);
      }
      // The list is gathered anew on each turn, and one line is removed per turn until 500 of this
      // group are left. Other controls in the window don't count.
      if (lines.size() <= kMostLines) break;
      C_Window::ControlEntry* oldest = lines.front();
      for (auto* entry : lines) {
        // Compares line numbers because neither the place in the control list nor the y position
        // is relied on to tell the age.
        if (entry->control->GetUserNumber(kLineNumberIndex) < oldest->control->GetUserNumber(kLineNumberIndex)) {
          oldest = entry;
        }
      }
      window->RemoveControlEntry(oldest);
    }
  }
  // A line added to a window that isn't showing starts hidden, so it isn't drawn over whatever is
  // on screen instead.
  if (!Visible(window->GetID())) text->SetFlagBitOn(C_BIT_INVISIBLE);
  text->Refresh();
  return text->GetH();
}

void ScrollToLine(C_Window* window, int32_t lineY) {
  const platform::Rect* area = window->ClientRect(kChatLinesClient);
  window->SetVerticalScroll(kChatLinesClient, lineY - (area != nullptr ? 0 : 0));
  window->RefreshScrollBars(kChatLinesClient);
  window->RefreshClient(kChatLinesClient);
  window->ScanClientArea(kChatLinesClient);
}

// Sends the text as one chat message to the session.
void SendTo(VuSessionEntity* session, const std::string& text) { SendChatMessage(session, text.c_str()); }

// ---- Dot-commands ----

std::vector<std::string> Words(const char* text) {
  // Only the first 99 bytes are looked at and at most two words kept: ".acmi on now" gives ".acmi"
  // and "on".
  std::string copy(text, strnlen(text, 99));
  std::istringstream in(copy);
  std::vector<std::string> words;
  for (std::string word; in >> word && words.size() < 2;) words.push_back(word);
  return words;
}

bool Is(const std::string& word, const char* command) { return strcasecmp(word.c_str(), command) == 0; }

void ShowSpeeds() {
  VuGameEntity* game = vuLocalSessionEntity != nullptr ? vuLocalSessionEntity->Game() : nullptr;
  if (game == nullptr) return;
  const bool lan = gCommsMgr != nullptr && gCommsMgr->IsLan();
  // The lines are gathered first and posted after the walk over the sessions. They go out with the
  // null id, so they appear as the program's own lines without a callsign.
  std::vector<std::string> lines = {lan ? "Callsign" : "Callsign       Up Down", "============================"};
  VuSessionsIterator sessions(game);
  for (VuEntity* s = sessions.GetFirst(); s != nullptr; s = sessions.GetNext()) {
    auto* session = AsSession(s);
    if (session == nullptr) continue;
    char line[80];
    if (lan) {
      std::snprintf(line, sizeof line, "%-12.12s   LAN", session->Callsign());
    } else {
      std::snprintf(line, sizeof line, "%-12.12s %4d %4d", session->Callsign(), session->Bandwidth().Capacity() / 100,
                    session->Bandwidth().ReceiveFigure() / 100);
    }
    std::string text = line;
    // The session that owns the game is its host. A host running on this machine gets both marks.
    if (game->OwnerId() == session->Id()) text += " HOST";
    if (session == vuLocalSessionEntity) text += " LOCAL";
    lines.push_back(text);
  }
  for (const std::string& line : lines) PostChatLine(vuNullId, line.c_str());
}

void ShowFlightMessage(const std::string& text, float seconds) {
  if (gChatHooks.showMessage != nullptr) {
    gChatHooks.showMessage(text.c_str(), seconds);
  } else {
    NotBuiltYet("OTWDriverClass::ShowMessage");
  }
}

// The position in this table is the number handed to the missileOverride hook, so entries can't be
// reordered without changing what the hook receives. Number 14 follows the table and belongs to
// ".gimlim".
constexpr const char* kMissileOverrides[] = {".bgs",  ".tgr",  ".bgsp", ".sgsp", ".tgsp", ".bgl",  ".sgl",
                                             ".tgl",  ".bggn", ".sggn", ".tggn", ".bgbw", ".sgbw", ".tgbw"};

// ".quit": the server's game ends and its menus go back to the main screen.
void QuitServerGame() {
  // Without a menu handler only the flag is cleared and the campaign ended. With one, the handler
  // stays locked from before the campaign ends until the main menu is up, so each EnterCritical
  // needs its LeaveCritical on every path.
  TheCampaign.ClearFlags(CampFlag::teEdit);
  C_Handler* handler = gMainHandler;
  if (handler != nullptr) handler->EnterCritical();
  CallHook(gChatHooks.endCampaign, "EndCampaign");
  if (handler != nullptr) {
    CallHook(gChatHooks.cleanupCampaignUI, "CleanupCampaignUI");
    for (C_Window* window : handler->Windows()) {
      // Only windows of section 200 are hidden; windows of other sections keep their state.
      if (window->GetSection() == 200) handler->HideWindow(window);
    }
    handler->SetSection(100);
    handler->ShowGroup(kMainMenuGroup);
    if (gCurrentWindowGroup != kNoGroup) handler->ShowGroup(gCurrentWindowGroup);
    handler->LeaveCritical();
  }
}

// True means the command was used up, also when its argument was missing or refused, and
// RunDotCommand then stops. False passes the line on to the debug and general commands, as always
// happens outside server mode.
bool ServerCommand(const std::string& command, const std::string& argument, bool hasArgument) {
  if (Program().serverMode == 0) return false;
  if (Is(command, ".loadte")) {
    // A base name only: the file is looked for in the campaign save folder, never elsewhere.
    if (!hasArgument || argument.find_first_of("/\\:") != std::string::npos || argument.find("..") != std::string::npos) {
      LogPrint(LogCat::mp, LogLevel::notice, ".loadte takes a file's base name: \"%s\" refused", argument.c_str());
      return true;
    }
    CallHook(gChatHooks.loadTacticalEngagement, "LoadTacticalEngagement", argument.c_str());
    return true;
  }
  if (Is(command, ".acmi")) {
    if (!hasArgument) return true;
    // Stays -1 for a word that isn't known, and then the recorder isn't called, though the command
    // still counts as handled. "on" or "1" gives 1, "off" or "0" gives 0, "dofile" gives 2.
    int mode = -1;
    if (Is(argument, "on") || argument == "1") mode = 1;
    if (Is(argument, "off") || argument == "0") mode = 0;
    if (Is(argument, "dofile")) mode = 2;
    if (mode >= 0) CallHook(gChatHooks.recorder, "ACMIRecorder", mode);
    return true;
  }
  if (Is(command, ".quit")) {
    QuitServerGame();
    return true;
  }
  return false;
}

void DebugCommand(const std::string& command, const std::string& argument, bool hasArgument) {
  if (!g_bActivateDebugStuff) return;
  if (Is(command, ".boundb")) {
    CallHook(gChatHooks.toggleBounds, "DrawableBSP::drawBounds");
    return;
  }
  if (!hasArgument) return;
  // atof returns 0 for text that isn't a number, so ".tf abc" sets the offset to 0 rather than
  // being ignored.
  const float number = static_cast<float>(std::atof(argument.c_str()));
  if (Is(command, ".mistrail")) {
    CallHook(gChatHooks.missileTrailMode, "MissileClass trail mode", std::atoi(argument.c_str()));
  } else if (Is(command, ".tf")) {
    vuDelaySlaveTimeOffset = number;
  } else if (Is(command, ".gimlim")) {
    // The argument is in degrees and the hook receives radians: 30 becomes about 0.524.
    CallHook(gChatHooks.missileOverride, "MissileClass overrides", 14, number * 0.01745329f);
  } else if (Is(command, ".shadow")) {
    // The bit works the other way round from the argument: 1 clears it, and any other value, text
    // included, sets it.
    if (std::atoi(argument.c_str()) == 1) {
      gPlayerOptions.SimFlags &= ~0x800u;
    } else {
      gPlayerOptions.SimFlags |= 0x800u;
    }
  } else {
    // A command found nowhere in the table ends here without effect.
    for (int n = 0; n < 14; ++n) {
      if (Is(command, kMissileOverrides[n])) CallHook(gChatHooks.missileOverride, "MissileClass overrides", n, number);
    }
  }
}

void OtherCommand(const std::string& command, const std::string& argument, bool hasArgument) {
  // The toggles and ".sfd" come before the argument test because they work without one; ".sfd"
  // alone passes 0. Every command after that test needs a value.
  if (Is(command, ".TestLOS")) {
    CallHook(gChatHooks.toggleLineOfSightTest, "OTWDriverClass line-of-sight test");
  } else if (Is(command, ".DTD")) {
    g_bDisplayTimingData = !g_bDisplayTimingData;
  } else if (Is(command, ".sfd")) {
    CallHook(gChatHooks.logBrainState, "DigitalBrain state", hasArgument ? std::atoi(argument.c_str()) : 0);
  } else if (!hasArgument) {
    return;
  } else if (Is(command, ".pos")) {
    gPositionUpdateSize = static_cast<float>(std::atof(argument.c_str()));
  } else if (Is(command, ".framerate")) {
    CallHook(gChatHooks.timingReportInterval, "CampaignClass timing report", std::atoi(argument.c_str()));
  } else if (Is(command, ".PanSpeed")) {
    g_fPOVSpeed = static_cast<float>(std::atof(argument.c_str()));
  } else if (Is(command, ".ActivateBattalions") || Is(command, ".ActivateSquadrons")) {
    // One hook serves both commands: its first number is 1 for squadrons and 0 for battalions, the
    // second is the count typed.
    CallHook(gChatHooks.activationCount, "CampaignClass activation counts", Is(command, ".ActivateSquadrons") ? 1 : 0,
            std::atoi(argument.c_str()));
  } else if (Is(command, ".DeactivateBattalions") || Is(command, ".DeactivateSquadrons")) {
    CallHook(gChatHooks.deactivationCount, "C_UnitViewManager deactivation counts",
            Is(command, ".DeactivateSquadrons") ? 1 : 0, std::atoi(argument.c_str()));
  }
}

}  // namespace

void SetChatHooks(const ChatHooks& hooks) { gChatHooks = hooks; }
ChatHooks CurrentChatHooks() { return gChatHooks; }

void RunDotCommand(const char* text) {
  if (text == nullptr || text[0] == '\0') return;
  const std::vector<std::string> words = Words(text);
  // Blanks before the dot don't matter, since Words skips them. Any line whose first word doesn't
  // start with a dot is ordinary chat and does nothing here.
  if (words.empty() || words[0][0] != '.') return;
  const std::string& command = words[0];
  const bool hasArgument = words.size() > 1;
  LogPrint(LogCat::mp, LogLevel::notice, "Chat command: %s%s%s", command.c_str(), hasArgument ? " " : "",
           hasArgument ? words[1].c_str() : "");
  const std::string argument = hasArgument ? words[1] : "";
  // This command and ".version" don't return early, but no later handler knows their names, so
  // each runs once.
  if (Is(command, ".showspeed")) ShowSpeeds();
  if (Is(command, ".version")) {
    ShowFlightMessage(std::string("Exe version: ") + kVersionText, kFlightMessageSeconds);
    ShowFlightMessage(std::string("Data files:  ") + gGlobalSettings.dataFilesVersion, kFlightMessageSeconds);
  }
  if (ServerCommand(command, argument, hasArgument)) return;
  DebugCommand(command, argument, hasArgument);
  OtherCommand(command, argument, hasArgument);
}

// ---- Lines ----

void PostChatLine(VU_ID sender, const char* text) {
  // The line travels by pointer in a window message and ReceiveChatLine deletes it. The time is
  // stamped here, so it tells when the line was posted and not when the main thread got to it.
  // Null text leaves just the stamp.
  auto* line = new ChatLine{sender, TimeStamp() + (text != nullptr ? text : "")};
  // If the message can't be posted nobody will receive the pointer, so it is freed here.
  if (!platform::PostMessage(GameWindowHandle(), GameFlow::kCommsChat, 0, reinterpret_cast<intptr_t>(line))) {
    delete line;
  }
}

void ReceiveChatLine(ChatLine* line) {
  // From here on this function owns the line: every path below runs down to the delete at the end,
  // so an early return added in between would leak it.
  if (line == nullptr) return;
  // With the menus up the line goes to the chat windows, and is dropped if the lobby's player list
  // doesn't exist. Without them it is shown as a flight message, provided there is a voice
  // manager.
  if (gMainHandler != nullptr) {
    C_TreeList* list = LobbyPlayerList();
    if (list != nullptr) {
      const C_TreeList::Item* item = list->Find(static_cast<int32_t>(line->sender.creator));
      const auto* player = item != nullptr ? dynamic_cast<const C_PlayerItem*>(item->control) : nullptr;
      // The program's own lines carry the null id and can't be ignored. A sender missing from the
      // list isn't ignored either.
      const bool ignored = line->sender != vuNullId && player != nullptr && player->IsIgnored();
      if (!ignored) {
        AddChatLine(line->sender, line->text.c_str());
        if (!Visible(kChatWindow)) gUnread = true;
      }
    }
  } else if (gVoiceManager != nullptr) {
    VortanSessionEntity* sender = FindSession(line->sender);
    // The range test applies only to senders whose session is still known. Program lines and lines
    // from a session that has left pass without it.
    if (sender == nullptr || InRadioRange(sender)) {
      std::string shown;
      if (sender != nullptr) {
        shown = SessionCallsign(line->sender, "Unknown");
      } else if (line->sender != vuNullId) {
        shown = "Unknown";
      }
      RememberChatLine(shown, line->text, line->sender == vuNullId ? kProgramColour : kOtherColour);
      // Program lines have an empty name and are shown bare; a sender who has left appears as
      // "Unknown: " before the text.
      ShowFlightMessage(shown.empty() ? line->text : shown + ": " + line->text, kFlightMessageSeconds);
    }
  }
  delete line;
}

void AddChatLine(VU_ID sender, const char* text) {
  if (text == nullptr) return;
  uint32_t colour = kProgramColour;
  std::string callsign;
  if (sender != vuNullId) {
    colour = sender == LocalSessionId() ? kLocalColour : kOtherColour;
    callsign = SessionCallsign(sender, "Unknown");
  }
  RememberChatLine(callsign, text, colour);
  const std::string line = callsign.empty() ? std::string(text) : callsign + ": " + text;
  LogPrint(LogCat::mp, LogLevel::notice, "Chat window: %s", line.c_str());
  const int32_t lineY = gNextLineY;
  int32_t height = 0;
  C_Window* chat = FindWindow(kChatWindow);
  if (chat != nullptr) height = AddLineTo(chat, kChatLineGroup, 420, line, colour, true);
  C_Window* second = FindWindow(kSecondChatWindow);
  // The narrower window may wrap the text into more rows, so the greater height counts. If the
  // line takes 14 pixels at width 420 and 28 at 330, the next line starts 28 lower in both.
  if (second != nullptr) height = std::max(height, AddLineTo(second, kSecondLineGroup, 330, line, colour, true));
  // Neither window took the line: the position still moves on by one row of the chat window's
  // font.
  if (height == 0 && gFontList != nullptr && chat != nullptr) height = gFontList->FontHeight(chat->GetFont());
  // Must wait until both windows have the line, because AddLineTo reads gNextLineY for its
  // position.
  gNextLineY += height;
  for (C_Window* window : {chat, second}) {
    if (window != nullptr) ScrollToLine(window, lineY);
  }
}

void SendChatCB(int32_t, int16_t event, C_Base* control) {
  if (event != 28 || gCommsMgr == nullptr || !gCommsMgr->Online()) return;
  auto* box = dynamic_cast<C_EditBox*>(control);
  if (box == nullptr || box->GetText() == nullptr) return;
  // Copied because the text is used again for every receiver, and the box gets a new text at the
  // end.
  const std::string text = box->GetText();
  // A line typed here: its command runs here, once, before it is shown and sent.
  RunDotCommand(text.c_str());
  AddChatLine(LocalSessionId(), text.c_str());
  if (C_TreeList* list = LobbyPlayerList()) {
    for (C_TreeList::Item* item = list->GetRoot(); item != nullptr; item = item->next) {
      const auto* player = dynamic_cast<const C_PlayerItem*>(item->control);
      // Only entries of the player list in state 1 that aren't excluded receive the line; entries
      // that aren't players are skipped.
      if (player == nullptr || player->GetState() != 1 || player->IsExcluded()) continue;
      VortanSessionEntity* session = FindSession(player->GetVUID());
      // The local session is left out because AddChatLine above has already shown the line here.
      if (session != nullptr && session != vuLocalSessionEntity) SendTo(session, text);
    }
  }
  box->SetText(MenuString(kChatBoxText));
  box->Refresh();
}

// ---- Radio chat ----

namespace {

VortanSessionEntity* LocalSessionOf() { return AsSession(vuLocalSessionEntity); }

bool SamePackage(const VortanSessionEntity* a, const VortanSessionEntity* b) {
  const auto* fa = dynamic_cast<const FlightClass*>(a->PlayerFlight());
  const auto* fb = dynamic_cast<const FlightClass*>(b->PlayerFlight());
  // Both sides need a flight: two sessions without one are not in the same package.
  return fa != nullptr && fb != nullptr && fa->FindPackage() == fb->FindPackage();
}

// The horizontal distance in nautical miles between two sessions' aircraft, or a negative value
// when either has none.
double MilesApart(const VortanSessionEntity* a, const VortanSessionEntity* b) {
  const VuEntity* pa = a->PlayerEntity();
  const VuEntity* pb = b->PlayerEntity();
  if (pa == nullptr || pb == nullptr) return -1.0;
  // The differences are in feet: 30000 by 40000 gives 50000 feet, or about 8.23 miles. Height is
  // left out.
  const double dx = pa->XPos() - pb->XPos(), dy = pa->YPos() - pb->YPos();
  return std::sqrt(dx * dx + dy * dy) * kFeetToMiles;
}

// Tells whether a channel connects two sessions: 1 the same flight, 2 and 3 the same package, 4
// within 40 miles, 5 the same team, 6 everyone, and any other value no one. Each test gives the
// same answer with the two sessions swapped, which lets SendRadioChat and InRadioRange share it
// for sending and receiving.
bool Admits(int channel, const VortanSessionEntity* sender, const VortanSessionEntity* local) {
  switch (channel) {
    case 1: return sender->PlayerFlightId() == local->PlayerFlightId();
    case 2:
    case 3: return SamePackage(sender, local);
    case 4: {
      const double miles = MilesApart(sender, local);
      // The lower bound rejects the -1 that MilesApart returns when either side has no aircraft.
      return miles >= 0.0 && miles <= kRadioMiles;
    }
    case 5: return sender->GetTeam() == local->GetTeam();
    case 6: return true;
    default: return false;
  }
}

}  // namespace

bool InRadioRange(VuSessionEntity* sender) {
  const VortanSessionEntity* local = LocalSessionOf();
  const VortanSessionEntity* from = AsSession(sender);
  if (local == nullptr || from == nullptr || gVoiceManager == nullptr) return false;
  // Listening covers both radios, so a match on either one is enough, while SendRadioChat uses
  // only the radio currently chosen.
  for (const int radio : {0, 1}) {
    if (Admits(gVoiceManager->GetRadioFrequency(radio), from, local)) return true;
  }
  return false;
}

void SendRadioChat(const char* text) {
  const VortanSessionEntity* local = LocalSessionOf();
  VuGameEntity* game = vuLocalSessionEntity != nullptr ? vuLocalSessionEntity->Game() : nullptr;
  if (local == nullptr || game == nullptr || gVoiceManager == nullptr || text == nullptr) return;
  const int channel = gVoiceManager->GetRadioFrequency(gVoiceManager->CurrentRadio());
  // Without an aircraft here no distance can be measured, so channel 4 would reach nobody.
  if (channel == 4 && local->PlayerEntity() == nullptr) return;
  VuSessionsIterator sessions(game);
  for (VuEntity* s = sessions.GetFirst(); s != nullptr; s = sessions.GetNext()) {
    VortanSessionEntity* session = AsSession(s);
    // The receivers are chosen here by this machine's channel; InRadioRange then tests the line
    // again against the receiver's own radios.
    if (session != nullptr && Admits(channel, session, local)) SendTo(session, text);
  }
}

namespace {

constexpr int kKeyDown = 0x8;

void SendTypedRadioChat() {
  // The text is fetched only when the entry calls back, so it is what was finally typed.
  if (gChatHooks.entryText != nullptr) SendRadioChat(gChatHooks.entryText());
}

}  // namespace

void StartRadioChatEntry(int, int state) {
  // Reacts to the key going down only, otherwise the release would open the entry a second time.
  if ((state & kKeyDown) == 0) return;
  if (gChatHooks.openTextEntry == nullptr) {
    NotBuiltYet("the in-flight text entry");
    return;
  }
  // Returns before anything is typed. The entry gets the routine to call later, and
  // SendTypedRadioChat then reads the text through the entryText hook.
  gChatHooks.openTextEntry(&SendTypedRadioChat, kRadioChatLength);
  CallHook(gChatHooks.showChatEntry, "OTWDriverClass chat entry box");
}

// ---- The chat button's blinker ----

void AddChatBlinker() {
  // Lines start from the top again, and this happens even if the main window is missing and no
  // blinker is added.
  gNextLineY = 0;
  C_Window* main = FindWindow(kMainWindow);
  if (main == nullptr) return;
  auto* blinker = new C_Custom();
  blinker->Setup(-2, C_TYPE_TIMER);
  blinker->SetUserNumber(4, kBlinkTicks);
  blinker->SetUserNumber(5, kBlinkTicks);
  blinker->SetTimerCallback([](int32_t, int16_t, C_Base* control) { CountdownTimerCallback(control); });
  // The visible change is made by the refresh callback; the timer callback only does the counting.
  blinker->SetRefreshCallback(BlinkChatButton);
  blinker->SetReady(0);
  if (!main->AddControl(blinker)) delete blinker;
}

void BlinkChatButton(int32_t, int16_t, C_Base* control) {
  // Nothing blinks while offline or when all lines have been read, though the timer itself keeps
  // running.
  if (gCommsMgr == nullptr || !gCommsMgr->Online() || !gUnread || control == nullptr) return;
  C_Window* window = control->GetParent();
  C_Base* button = window != nullptr ? window->FindControl(kChatButton) : nullptr;
  if (button == nullptr) return;
  // Each call flips the forced mouse-over look, so two calls make one full blink.
  if ((button->GetFlags() & C_BIT_FORCEMOUSEOVER) != 0) {
    button->SetFlagBitOff(C_BIT_FORCEMOUSEOVER);
  } else {
    button->SetFlagBitOn(C_BIT_FORCEMOUSEOVER);
  }
  button->Refresh();
}

void ClearUnreadChat() { gUnread = false; }
bool UnreadChat() { return gUnread; }
void ResetChatLines() { gNextLineY = 0; }

std::vector<RecentChatLine> RecentChatLines() {
  // The caller gets its own copy and can walk through it without the lock while new lines arrive.
  const std::lock_guard<std::mutex> hold(gRecentLock);
  return {gRecent.begin(), gRecent.end()};
}

// ---- The game window's messages ----

void CommsChatRoutine(intptr_t record) { ReceiveChatLine(reinterpret_cast<ChatLine*>(record)); }
