#pragma once
// The groups of sessions. A VuGroupEntity is a target whose member sessions are held in an
// ordered list ("sessionColl", ascending by id key, so that every machine sees the members in
// the same order); messages addressed to it reach all of them.
//
// - VuGlobalGroup (vuGlobalGroup, id (1, 0)): every session this machine knows; connected while
//   the library's communications are up, and posting sends nothing before that.
// - VuGameEntity: a game that sessions join. Every member computes the same split of the game's
//   shared entities from the members' domain masks and loads (Distribute), so ownership is shared
//   out without negotiation.
// - VuPlayerPoolGroup (vuPlayerpoolGroup, id (2, 0)): where sessions wait outside any game.
//
// Adding and removing members tells the game layer (VuxGroupAddSession and the connection hooks,
// VuxHooks.h); a game also counts its clients in the communications layer. A member list walk
// is a list walk under the library lock; Distribute walks the database once.
//
// Record: the 14-byte head of every target, then the group's fields (GroupFields in
// VuGroupEntity.cpp has the byte table): 35 + L + 8n bytes with a name of L bytes and n members.
// A game's record continues with its game value and name (VuGameEntity.cpp): 40 + L + G + 8n.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vu/core/VuTargetEntity.h"

class VuFilter;
class VuOrderedList;
class VuSessionEntity;

class VuGroupEntity : public VuTargetEntity {
 public:
  static constexpr size_t kMaxName = 255;
  static constexpr uint16_t kDefaultMaxSessions = 6;

  // The members are kept with the filter given, else with a session filter on the group's id.
  VuGroupEntity(uint16_t typeId, const char* name, VuFilter* filter = nullptr);
  // A group read from its record; members already in the database join it.
  explicit VuGroupEntity(platform::ByteReader& record);
  ~VuGroupEntity() override;

  bool IsGroup() const override { return true; }
  int SaveSize() const override;
  int Save(platform::ByteWriter& out) const override;
  int Save(FILE* file) const override;

  const std::string& GroupName() const { return groupName_; }
  // Replaces the name (cut to 255 characters); a local group tells the global group.
  virtual void SetName(const char* name);
  // The name its session events carry: the group's, or for a game the game's.
  virtual const std::string& EventName() const { return groupName_; }

  uint16_t MaxSessions() const { return maxSessions_; }
  void SetMaxSessions(uint16_t count) { maxSessions_ = count; }
  VuOrderedList* SessionCollection() const { return sessionCollection_.get(); }
  int SessionCount() const;
  bool IsMember(VuSessionEntity* session) const;
  // The members in list order.
  std::vector<VuSessionEntity*> Members() const;
  // Shows each member in list order to the visitor, under the library lock, without a copy; the
  // visitor must not change the membership.
  void ForEachMember(const std::function<void(VuSessionEntity*)>& visit) const;
  // In a group read from a record: the local session's position in the record's member list,
  // -1 when absent.
  int32_t LocalIndex() const { return localIndex_; }

  // -1 when the group is full; 0 when the session is a member already; else the insertion result.
  virtual int AddSession(VuSessionEntity* session);
  virtual int RemoveSession(VuSessionEntity* session);
  int AddSessionById(VU_ID id);
  // For a group read from a record: adds the listed members that the database holds (through
  // AddSession, so a game connects them). Whoever builds the group from its record calls it once
  // the object is complete.
  void JoinRecordedMembers();
  // Who owns which shared entity when a session joins or leaves (null: everything anew). 0 for a
  // plain group.
  virtual int Distribute(VuSessionEntity* session);

  using VuEntity::Handle;
  int Handle(VuSessionEvent* event) override;
  int InsertionCallback() override;
  int RemovalCallback() override;
  bool HasTarget(VU_ID id) override;
  bool InTarget(VU_ID id) override;
  VuTargetEntity* ForwardingTarget() override;

 protected:
  // For a subclass that reads the rest of its own record: the 14-byte head only, no members yet.
  struct HeadOnly {};
  VuGroupEntity(platform::ByteReader& record, HeadOnly);
  // Replaces the member list with an empty one kept by a session filter on the id.
  void RebuildSessionCollection(VU_ID groupId);
  void SetGroupName(const char* name);
  // The group's fields after the head.
  template <class Io>
  void GroupFields(Io& io);
  // Head and group fields: their size, writing them, reading the group fields.
  size_t GroupRecordSize() const;
  bool WriteGroupRecord(platform::ByteWriter& out) const;
  void ReadGroupRecord(platform::ByteReader& in);
  int PlainAddSession(VuSessionEntity* session);
  int PlainRemoveSession(VuSessionEntity* session);

  std::string groupName_;
  uint16_t maxSessions_ = kDefaultMaxSessions;
  std::unique_ptr<VuOrderedList> sessionCollection_;
  int32_t localIndex_ = -1;
  std::vector<VU_ID> recordedMembers_;
};

class VuGlobalGroup : public VuGroupEntity {
 public:
  VuGlobalGroup();
  // Set while the library's communications are up; only then does posting send anything.
  bool Connected() const { return connected_; }
  void SetConnected(bool connected) { connected_ = connected; }
  bool HasTarget(VU_ID) override { return true; }
  int InsertionCallback() override { return 0; }

 private:
  bool connected_ = false;
};

class VuGameEntity : public VuGroupEntity {
 public:
  VuGameEntity(uint32_t gameValue, const char* gameName);
  explicit VuGameEntity(platform::ByteReader& record);

  bool IsGame() const override { return true; }
  int SaveSize() const override;
  // (The group's Save to a file writes a game's record through these two.)
  int Save(platform::ByteWriter& out) const override;

  uint32_t GameValue() const { return gameValue_; }
  const std::string& GameName() const { return gameName_; }
  // Replaces the game's name (the group name stays "Vu2 Game").
  void SetName(const char* name) override;
  const std::string& EventName() const override { return gameName_; }

  int AddSession(VuSessionEntity* session) override;
  int RemoveSession(VuSessionEntity* session) override;
  int Distribute(VuSessionEntity* session) override;
  int RemovalCallback() override;

 protected:
  VuGameEntity(uint16_t typeId, const char* groupName, uint32_t gameValue, const char* gameName);
  // The 14-byte head only; the group name is "Vu2 Game" and the rest is the subclass's to read.
  VuGameEntity(platform::ByteReader& record, HeadOnly);
  bool IsLocalSessionsGame() const;
  // The library's game record (group record and game fields): its size, and writing it.
  size_t GameRecordSize() const;
  bool WriteGameRecord(platform::ByteWriter& out) const;
  // Removes the database's entities owned by the departed session that the rule picks.
  void RemoveEntitiesOf(VuSessionEntity* session, bool (*picked)(const VuEntity*, bool sessionGone));

  uint32_t gameValue_ = 0;
  std::string gameName_;

 private:
  // The game's fields after the group's (VuGameEntity.cpp).
  template <class Io>
  void GameFields(Io& io);
};

class VuPlayerPoolGroup : public VuGameEntity {
 public:
  explicit VuPlayerPoolGroup(uint32_t gameValue);
  // A session that left the pool: its entities that are not persistent go.
  int Distribute(VuSessionEntity* session) override;
};

// The library's own entity types received from other machines (1 session, 2 group, 4 game),
// built from their records; null for any other type (the global group and the player pool are
// never received).
VuEntity* VuCreateLibraryEntity(uint16_t type, platform::ByteReader& record);

// Null until the library starts (the player pool: while the communications are up).
extern VuGlobalGroup*& vuGlobalGroup;
extern VuPlayerPoolGroup*& vuPlayerpoolGroup;
