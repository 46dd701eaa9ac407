#pragma once
// VuSessionEntity: one machine and its player. Its id is (3, the machine's address), it owns
// itself, it belongs to at most one game and to any number of groups, it names the entities its
// player watches from (its cameras, at most 255), and its domain mask says for which management
// domains it takes ownership. The local session (vuLocalSessionEntity) is the one whose id is
// the local session id (vuLocalSession).
//
// Joining and leaving games and groups, closing and opening a session are here; each tells the
// other machines with a session event (VuEvents.h) and the game layer through its connection
// hooks (VuxHooks.h). JoinGame, CloseSession and OpenSession dispatch every message queue, so
// that messages queued under the old membership are handled before it changes. The group list
// is read and changed under the library lock.
//
// Record: the 14-byte head of every target, then the session's fields (RecordFields in
// VuSessionEntity.cpp has the byte table); 54 + L + 8n + 12m bytes with n groups, a name of L
// bytes and m cameras. The file form leaves out the writer's two clocks (8 bytes).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "vu/core/VuTargetEntity.h"

class VuGameEntity;
class VuGroupEntity;

// What a session is doing with its game.
enum VuSessionAction : int32_t {
  VU_SESSION_NO_ACTION = 0,
  VU_SESSION_JOINING = 1,   // joining a game from none
  VU_SESSION_CHANGING = 2,  // changing game
  VU_SESSION_LEAVING = 3,   // leaving: from the first step until the entity is destroyed
};

class VuSessionEntity : public VuTargetEntity {
 public:
  static constexpr size_t kMaxName = 255;
  static constexpr int kMaxCameras = 255;

  // A new session of this machine; its session id is 0 until OpenSession.
  VuSessionEntity(uint32_t domainMask, const char* name);
  // A session read from its record (VuCreateLibraryEntity); a short or malformed record marks the
  // reader failed.
  explicit VuSessionEntity(platform::ByteReader& record);
  ~VuSessionEntity() override;

  bool IsSession() const override { return true; }
  int SaveSize() const override;
  int Save(platform::ByteWriter& out) const override;
  int Save(FILE* file) const override;

  uint32_t SessionId() const { return sessionId_; }
  uint32_t DomainMask() const { return domainMask_; }
  uint8_t Load() const { return load_; }
  void SetLoad(uint8_t load) { load_ = load; }
  const std::string& Name() const { return name_; }
  // Marks the session dirty and keeps a copy (null: "anonymous"; cut to 255 characters); a new
  // name of the local session is told to the global group.
  void SetName(const char* name);
  // The name shown in the comms screen's lines; the game's session class supplies its own.
  virtual const char* PlayerName() const { return name_.c_str(); }
  int32_t Action() const { return action_; }

  VU_ID GameId() const { return gameId_; }
  // The cached game, else the database's entity with the game id when it is a game.
  VuGameEntity* Game();

  // Cameras: the entities the player watches from, each with a value.
  int AddCamera(VU_ID id, uint32_t value);
  int RemoveCamera(VU_ID id);
  void ClearCameras();
  // The database's camera entity at the index; null beyond the count.
  VuEntity* Camera(int index) const;
  VU_ID CameraId(int index) const;
  uint32_t CameraValue(int index) const;
  int CameraCount() const { return cameraCount_; }
  VuEntity* GetCameraEntity(int index) const { return Camera(index); }
  int AddCameraEntity(VU_ID id, uint32_t value) { return AddCamera(id, value); }
  int RemoveCameraEntity(VU_ID id) { return RemoveCamera(id); }
  void ClearCameraEntities() { ClearCameras(); }

  // The group list: 1 added; 0 for the global group; -1 already listed.
  int AddGroup(VU_ID id);
  // 1 removed, -1 not listed.
  int RemoveGroup(VU_ID id);
  // Whether any were listed.
  bool RemoveAllGroups();
  std::vector<VU_ID> Groups() const;
  int GroupCount() const;

  int JoinGroup(VuGroupEntity* group);
  int LeaveGroup(VuGroupEntity* group);
  void LeaveAllGroups();
  // Leaves the current game (if any) and joins the given one; null leaves without a new game,
  // which brings the local session into the player pool. 0 when the game is the current one.
  int JoinGame(VuGameEntity* game);
  // The session leaves its game and everything; a remote session also leaves the database.
  int CloseSession();
  // The local session takes the address of the global group's channel; the session id, 0 when
  // nothing was done.
  uint32_t OpenSession();
  // The local session takes the address as its session id; when the address is new the session
  // is re-keyed to (3, address) (out of the database and back in, every entity it owned
  // following it to the new id): 1. 0 when the id holds the address already, -1 for a remote
  // session.
  int ChangeAddress(uint32_t address);

  // Half the round trip of the last timing exchange, ms, and the other clock's offset from ours.
  uint32_t Latency() const { return latency_; }
  void SetLatency(uint32_t ms) { latency_ = ms; }
  int32_t ClockOffset() const { return clockOffset_; }
  void SetClockOffset(int32_t ms) { clockOffset_ = ms; }
  // The game's latency probe: when (tick count, ms) this machine last asked the session for a round
  // trip, and whether that request's reply is still awaited.
  uint32_t LatencyRequestTime() const { return latencyRequestTime_; }
  bool LatencyReplyAwaited() const { return latencyReplyAwaited_; }
  void NoteLatencyRequest(uint32_t now) {
    latencyRequestTime_ = now;
    latencyReplyAwaited_ = true;
  }
  void NoteLatencyReply() { latencyReplyAwaited_ = false; }

  using VuEntity::Handle;
  int Handle(VuSessionEvent* event) override;
  int Handle(VuFullUpdateEvent* event) override;
  int Handle(VuEvent* event) override;
  int InsertionCallback() override;
  int RemovalCallback() override;
  bool HasTarget(VU_ID id) override;
  bool InTarget(VU_ID id) override;
  VuTargetEntity* ForwardingTarget() override;

 protected:
  void SetSessionId(uint32_t sessionId) { sessionId_ = sessionId; }

  uint32_t sessionId_ = 0;
  uint32_t domainMask_ = 0;
  std::string name_;
  uint8_t load_ = 1;
  VU_ID gameId_;
  std::vector<VU_ID> groups_;
  uint8_t cameraCount_ = 0;
  std::array<VU_ID, kMaxCameras + 1> cameraIds_{};
  std::array<uint32_t, kMaxCameras + 1> cameraValues_{};
  VuGameEntity* game_ = nullptr;
  int32_t action_ = VU_SESSION_NO_ACTION;
  uint32_t latency_ = 0;
  int32_t clockOffset_ = 0;
  uint32_t latencyRequestTime_ = 0;
  bool latencyReplyAwaited_ = false;
  // The sender's clocks from the last record read.
  VU_TIME echoedRealTime_ = 0;
  VU_TIME echoedGameTime_ = 0;

 private:
  // The fields after the head; the clocks only in the wire form.
  template <class Io>
  void RecordFields(Io& io, bool withClocks);
  // The whole record: head and fields.
  size_t RecordSize(bool withClocks) const;
  bool WriteRecord(platform::ByteWriter& out, bool withClocks) const;
  void ReadRecord(platform::ByteReader& in);
  void CopyFromUpdate(VuSessionEntity& copy);
  int HandleChangeGame(VuSessionEvent* event);
  void CloseRemote(VuGameEntity* game);
  bool IsLocalSession() const;
};

// The local session; null until the library starts.
extern VuSessionEntity*& vuLocalSessionEntity;
