#pragma once
// UIComms (gCommsMgr): the one object through which the menus' comms and lobby screens start and
// stop networking. It remembers whether this machine hosts and whether the game is a LAN game,
// the game the player is joining, and the password the player typed; Connect brings the
// connection up (InitCommsStuff, CommsConnection.h), CommsUp hears how that went, Disconnect and
// LeaveGame bring it down. The player list with the other players' logbooks and the pilot record
// file are not built yet.
//
// Flags are read by the library's update on the sim loop's thread, set by the menus: atomics.
// The password text is kept for the joining machine's proof and the host's check; it is never
// logged, sent or stored.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "platform/desktop/GameWindow.h"
#include "vu/VU_ID.h"

class VuGameEntity;
struct ComConnectionRecord;

class UIComms {
 public:
  UIComms() = default;
  ~UIComms();
  UIComms(const UIComms&) = delete;
  UIComms& operator=(const UIComms&) = delete;

  // Keeps the menus' window and the user name (64 characters at most).
  void Setup(platform::WindowHandle window, const char* userName);
  void Cleanup();

  // Sets the host and LAN flags and brings the connection up: the connection's result
  // (CommsStatus, CommsConnection.h). Already connected: nothing, and 1.
  int Connect(const ComConnectionRecord& record, bool host, bool lan);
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

  // Keeps the local pilot's settings in the pilot record list.
  void StoreLocalPilotSettings();
  // Stores the local session's pilot settings in the per-pilot record list under a campaign's
  // three save identifiers.
  void SavePilotRecord(int32_t creatorId, int32_t creationStamp, int32_t saveSequence);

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
};

extern UIComms* gCommsMgr;

class VuGroupEntity;
// Records the local session's game (its type, or none: the player pool, or the game it is leaving)
// and whether the comms are online, for a crash report; called wherever either changes.
void NoteLocalGameForCrashReport(const VuGroupEntity* leaving = nullptr);
