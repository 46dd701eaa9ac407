#pragma once
// Chat: lines typed into a chat window go to every chat target of the lobby player list; lines
// that arrive are shown in the chat windows 60014 and 60226 with the sender's callsign in front,
// in flight as on-screen messages filtered by the radios. A line typed on this machine may begin
// with a dot-command; lines received from other machines never run one.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/toolkit/C_Base.h"
#include "vu/base/VU_ID.h"

class VuSessionEntity;

// The record window message 1073 carries (owned by the message until ReceiveChatLine frees it).
struct ChatLine {
  VU_ID sender;
  std::string text;  // begins with the time stamp "%H:%M "
};

// Any thread: stamps the line with the local time and posts it to the game window (1073).
void PostChatLine(VU_ID sender, const char* text);
// 1073, main thread: shows the line (the menus) or the on-screen message (in flight); frees it.
void ReceiveChatLine(ChatLine* line);
// The line in both chat windows with its sender's callsign (60014 keeps 500 lines, 60226 too).
void AddChatLine(VU_ID sender, const char* text);
// The last ten lines shown, in the chat windows or in flight, oldest first, each with its sender's
// callsign (empty for the program's own lines), at most 30 characters of its text and its colour:
// the flight's dogfight result box shows them. Any thread.
struct RecentChatLine {
  std::string sender, text;
  uint32_t colour = 0;
};
inline constexpr size_t kRecentChatLines = 10, kRecentChatLength = 30;
std::vector<RecentChatLine> RecentChatLines();
// The chat edit box 60015: Enter sends the line.
void SendChatCB(int32_t id, int16_t event, C_Base* control);
// The in-flight radio chat: whether a radio hears the sender, and the typed line sent on the
// current radio's channel (1 flight, 2 and 3 package, 4 within 40 nautical miles, 5 team, 6 all).
bool InRadioRange(VuSessionEntity* sender);
void SendRadioChat(const char* text);
// The chat key's command (StartRadioChatEntry, below) opens the entry line for a radio chat
// line of at most 60 characters on its key-down (state bit 0x8); Enter sends it (SendRadioChat).
inline constexpr int kRadioChatLength = 60;
// The chat button's blinker of window 5000, and the blinkers' action.
void AddChatBlinker();
void BlinkChatButton(int32_t id, int16_t event, C_Base* control);
void ClearUnreadChat();
bool UnreadChat();
// What the dot-commands and the in-flight lines reach in the sim and the campaign, registered by
// the program; an unset hook reports its owner as not built yet.
struct ChatHooks {
  void (*showMessage)(const char* text, float seconds) = nullptr;  // the out-the-window message line
  void (*loadTacticalEngagement)(const char* baseName) = nullptr;   // ".loadte", server-only mode
  void (*recorder)(int mode) = nullptr;                             // ".acmi": 0 off, 1 on, 2 stop and convert
  void (*endCampaign)() = nullptr;                                  // ".quit", server-only mode
  void (*cleanupCampaignUI)() = nullptr;                            // ".quit": the campaign screen goes
  void (*toggleBounds)() = nullptr;                                 // ".boundb"
  void (*missileTrailMode)(int mode) = nullptr;                     // ".mistrail"
  void (*missileOverride)(int index, float value) = nullptr;        // ".bgs" ... ".tgbw" 0-13, ".gimlim" 14
  void (*toggleLineOfSightTest)() = nullptr;                        // ".TestLOS"
  void (*logBrainState)(int entry) = nullptr;                       // ".sfd"
  void (*timingReportInterval)(int seconds) = nullptr;              // ".framerate"
  void (*activationCount)(int squadrons, int count) = nullptr;      // ".ActivateBattalions" / "Squadrons"
  void (*deactivationCount)(int squadrons, int count) = nullptr;    // ".DeactivateBattalions" / "Squadrons"
  // The in-flight entry line: opened for text of any character up to the limit, calling `enter`
  // on Enter with a line typed; its text; the out-the-window display's chat entry box shown.
  void (*openTextEntry)(void (*enter)(), int limit) = nullptr;
  const char* (*entryText)() = nullptr;
  void (*showChatEntry)() = nullptr;
};
void SetChatHooks(const ChatHooks& hooks);
ChatHooks CurrentChatHooks();

// Runs the line's dot-command, if it begins with one; main thread, lines typed here only.
void RunDotCommand(const char* text);
// The chat windows' next line goes to their top again.
void ResetChatLines();

// The game window's messages to the chat.
void CommsChatRoutine(intptr_t record);       // 1073
// The in-flight radio chat: on a key-down opens the entry line for a chat message.
void StartRadioChatEntry(int key, int state);
