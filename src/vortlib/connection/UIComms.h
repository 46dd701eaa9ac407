#pragma once
// UIComms (gCommsMgr): the one object through which the menus' comms and lobby screens start and
// stop networking. It remembers whether this machine hosts and whether the game is a LAN game,
// the game the player is joining, and the password the player typed; Connect brings the
// connection up (InitCommsStuff, CommsConnection.h), CommsUp hears how that went, Disconnect and
// LeaveGame bring it down. While connected it keeps the logbooks the other players sent, by
// their session address (PlayerTable); the pilot record file (PilotRecords.h) keeps the player's
// results per campaign game.
//
// Flags are read by the library's update on the sim loop's thread, set by the menus: atomics.
// The password text is kept for the joining machine's proof and the host's check; it is never
// logged, sent or stored.
#include <atomic>
#include <memory>
#include <cstdint>
#include <mutex>
#include <string>

#include "platform/desktop/GameWindow.h"
#include "vortlib/connection/PilotRecords.h"
#include "vortlib/connection/PlayerTable.h"
#include "vortlib/messages/game/MenuMessages.h"
#include "vu/base/VU_ID.h"

class VuGameEntity;
struct ComConnectionRecord;

// What the game's messages ask of the comms manager (its logbooks, its target game), answered while
// there is one; added to the table start-up registers.
struct MenuMessageHooks;
void AddCommsManagerHooks(MenuMessageHooks& hooks);

class UIComms {
 public:
  UIComms();
  ~UIComms();
  UIComms(const UIComms&) = delete;
  UIComms& operator=(const UIComms&) = delete;

  // Keeps the menus' window and the user name (64 characters at most).
  void Setup(platform::WindowHandle window, const char* userName);
  void Cleanup();

  // Makes the menus' comms event queue when it is missing (the menus register the maker), sets
  // the host and LAN flags and brings the connection up: the connection's result (CommsStatus,
  // CommsConnection.h). Already connected: nothing more, and 1.
  int Connect(const ComConnectionRecord& record, bool host, bool lan);
  void SetEventQueueMaker(void (*make)()) { queueMaker_.store(make); }
  // The comms screens' choice: whether this machine hosts, and whether it is a LAN game (no
  // password, unlimited bandwidth). A host's password key follows.
  void SetRole(bool host, bool lan);
  // The connection's outcome (CommsReady): 1 up, anything else down. With the progress display
  // on, a host hears it as 1061 (result, 100).
  void CommsUp(int result);
  // Ends the running game and the connection; the target game is forgotten.
  void Disconnect();
  // When connected: forgets the password and the host flag, then Disconnect.
  void LeaveGame();

  const std::string& UserName() const { return userName_; }
  // The menus' window, given at set-up (the comms event queue posts to it).
  platform::WindowHandle Window() const { return window_; }
  bool Online() const { return connected_.load(); }
  bool IsHost() const { return isHost_.load(); }
  bool IsLan() const { return isLan_.load(); }
  // Connected and playing a game joined online (a target game other than the player pool).
  bool InOnlineGame();
  // Whether the comms screen shows the connection's progress (1061 codes 2 and 3).
  void SetProgressDisplay(bool on) { progressDisplay_.store(on); }
  bool ProgressDisplay() const { return progressDisplay_.load(); }

  // The game this machine is joining or playing: a game other than null or the player pool is
  // kept by its id; the player pool or null forget it. Get forgets an id whose game is gone.
  void SetTargetGame(VuGameEntity* game);
  VuGameEntity* GetTargetGame();
  bool HasTargetGame() const;
  bool TargetGameIsPlayerPool() const;

  // The game password the player typed: a host's game asks for it, a joining machine proves it.
  // On the host the text becomes the key the handshake checks (HostAdmission.h).
  void SetPassword(const char* password);
  std::string Password() const;

  // The comms screens' callbacks (index 0..4; others are ignored), and the one of an index (null
  // when none).
  using Callback = void (*)();
  static constexpr int kCallbacks = 5;
  void SetCallback(int index, Callback callback);
  Callback GetCallback(int index) const;

  // The other players' logbooks, by session address; null when none has come (or not connected).
  const PlayerEntry* FindPlayerRecord(uint32_t address) const;
  // Keeps a received logbook; when the screens asked for one, 1070 (lParam the address) tells them.
  void StorePlayerLogbook(uint32_t address, const LogbookRecordBytes& record);
  // The screens ask for the next logbook that arrives to be shown.
  void SetLogbookRequested(bool requested) { logbookRequested_.store(requested); }
  // The local logbook to a known session, its password field zeroed; reliably.
  void SendLogbook(VU_ID session);
  // Where the local logbook comes from (the logbook screen registers it; false: none).
  using LogbookSource = bool (*)(LogbookRecordBytes* record);
  void SetLogbookSource(LogbookSource source) { logbookSource_.store(source); }

  // The pilot record file of a pilot: nothing when that file (ignoring case) is loaded; else read,
  // and in a campaign or tactical engagement the current game's record applied.
  void LoadPilotRecords(const std::string& fileName);
  const PilotRecordList* PilotRecords() const { return pilotRecords_.get(); }
  // The current game's keys (the campaign's creator address, creation stamp and sequence).
  void SetPilotRecordKeys(int32_t key1, int32_t key2, int32_t key3);
  // The local session's tallies, missions and average rating from the record of the current keys
  // (all zero when none).
  void ApplyPilotRecord();
  // The local session's values stored under the current keys.
  void SavePilotRecord();
  // The same under a campaign's three save identifiers, which become the current keys.
  void SavePilotRecord(int32_t creatorId, int32_t creationStamp, int32_t saveSequence);
  // Saves, then the third key takes the value (the host's new sequence).
  void SavePilotRecordAndSetKey3(int32_t value);
  // Keeps the local pilot's settings in the pilot record list.
  void StoreLocalPilotSettings();

 private:
  platform::WindowHandle window_ = nullptr;
  std::string userName_;
  std::atomic<bool> connected_{false};
  std::atomic<bool> isHost_{false};
  std::atomic<bool> isLan_{false};
  std::atomic<bool> progressDisplay_{false};
  mutable std::mutex lock_;
  VU_ID targetGameId_;
  std::string password_;
  std::atomic<Callback> callbacks_[kCallbacks] = {};
  std::atomic<LogbookSource> logbookSource_{nullptr};
  std::atomic<void (*)()> queueMaker_{nullptr};
  std::atomic<bool> logbookRequested_{false};
  std::unique_ptr<PlayerTable<PlayerEntry>> players_;
  std::unique_ptr<PilotRecordList> pilotRecords_;
  int32_t keys_[3] = {};
};

extern UIComms* gCommsMgr;

class VuGroupEntity;
// Records the local session's game (its type, or none: the player pool, or the game it is leaving)
// and whether the comms are online, for a crash report; called wherever either changes.
void NoteLocalGameForCrashReport(const VuGroupEntity* leaving = nullptr);
