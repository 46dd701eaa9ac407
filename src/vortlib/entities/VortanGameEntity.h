#pragma once
// VortanGameEntity: the game's game. It adds to the library's game the game type, the rules the
// host chose and the editor flag, and travels in a full-update form of its own (RecordFields in
// VortanGameEntity.cpp has the byte table): 171 + 8n + L bytes with n members and a name of L.
//
// The campaign creates the game when the player starts or hosts one; every other machine
// receives it through the entity factory. Games and groups received from the network are both
// built as this class.
//
// The password. The host keeps a key of its game's password (GamePassword.h); neither the text
// nor anything derived from it leaves the machine: the rules block of the full update carries only
// "has a password" in its password field (byte 0: 1 with a password, 0 without; bytes 1-19 zero),
// and a joining machine proves it knows the password to the host by the challenge exchange.
// CheckPassword therefore answers only on the host; on another machine only "no password" can be
// matched (an empty text against a game without one).
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "app/Rules.h"
#include "vortlib/entities/GamePassword.h"
#include "vortlib/entities/GameTypes.h"
#include "vu/core/VuGroupEntity.h"

class VortanGameEntity : public VuGameEntity {
 public:
  static constexpr size_t kRulesSize = RulesClass::kRecordSize;
  // The fixed part of the full update (171) without members and name.
  static constexpr int kFixedRecordSize = 171;

  // A new game of this machine: the rules zero, type 0, not in the editor. A game made before
  // the session has an address gets creator 1.
  VortanGameEntity(uint32_t word, const char* name);
  // A game read from its full update; a short or malformed record marks the reader failed. The
  // member sessions are added by JoinRecordedMembers (the entity factory calls it).
  explicit VortanGameEntity(platform::ByteReader& record);

  // 0 for a null game and the player pool, else its type.
  static int GetGameType(VuGameEntity* game);
  // 0 for a null game, else its editor flag.
  static int GetEditMode(VuGameEntity* game);

  int GameType() const { return gameType_.load(); }
  void SetGameType(int type) { gameType_.store(type); }
  int EditMode() const { return editMode_; }
  // Stores the flag and sends a full update.
  void SetEditMode(int value);

  // The rules; their password field is always empty here.
  const RulesClass& Rules() const { return rules_; }
  // Copies the record (null changes nothing); its password becomes the game's and leaves the
  // record. A game in the database sends a full update.
  void SetRules(const RulesClass* rules);
  bool HasPassword() const { return hasPassword_; }
  // 1 when the text is the game's password (GamePassword: 20 characters, case ignored), else 0.
  int CheckPassword(const char* text) const;
  // The host's check of joining machines.
  GamePassword& Password() { return password_; }

  // Posts a full update of the game to the global group.
  void SendGameUpdate();

  int SaveSize() const override;
  int Save(platform::ByteWriter& out) const override;
  // The library's game record, then the game type (4 bytes) and the rules block (124); the bytes
  // written, 0 for a null file.
  int Save(FILE* file) const override;

  using VuEntity::Handle;
  // An update from the game's owner: type, rules and editor flag, new members added; a game of
  // this machine ignores it.
  int Handle(VuFullUpdateEvent* event) override;
  // The owner left: the library's redistribution, with the new host reported.
  int Distribute(VuSessionEntity* session) override;

  // The member ids of the record this game was read from.
  const std::vector<VU_ID>& ReceivedMembers() const { return receivedMembers_; }

 private:
  // The fields after the 14-byte head.
  template <class Io>
  void RecordFields(Io& io);
  void RulesToWire(uint8_t* bytes) const;
  void RulesFromWire(const uint8_t* bytes);
  void AddReceivedMembers(const VortanGameEntity& copy, uint32_t senderAddress);

  // Set by the sim thread's updates of a remote game while the menus read it.
  std::atomic<int32_t> gameType_{0};
  RulesClass rules_;
  int32_t editMode_ = 0;
  bool hasPassword_ = false;
  GamePassword password_;
  std::vector<VU_ID> receivedMembers_;
};
