#pragma once
// The teams' tasking managers: each team owns an air, a ground and a naval tasking manager
// (class-table domains 2, 3 and 4 with class 3, type 1). They are distributed entities like every
// other game object: every machine holds a copy of each, and the machine that owns one plans with
// it. CampManagerClass is their common base: the owning team, the slot it takes in its team while
// it is in the entity database, the common part of its file and stream forms, and the two passes
// the campaign cycle drives (DoCalculations, Task) on the owning machine.
//
// The managers themselves plan with units, objectives and routes, so they live above the teams;
// each registers how it is made (SetCampManagerMakers) when the planning starts. A domain nobody
// registered has no manager: teams are made without it and report it once as not built.
//
// File header of a manager's block in the teams file (13 bytes), followed by the subclass's fields:
// Offset  Size  Field
//      0     8  entity id (number, then creator)
//      8     2  entity type
//     10     2  managerFlags
//     12     1  owner (team number)
//
// Stream header (21 bytes), the start of a manager's network record:
// Offset  Size  Field
//      0     8  entity id
//      8     8  owner id (the owning session)
//     16     2  entity type
//     18     2  managerFlags
//     20     1  owner (team number)
//
// Threads: the network factory runs under "campCritical"; insertion and removal swap one team
// pointer each, on the thread that changes the entity database.
#include <cstdint>
#include <vector>

#include "platform/ByteCursor.h"
#include "vortlib/entities/VortanEntity.h"
#include "vu/base/VuByteCursor.h"

class TeamClass;

class CampManagerClass : public VortanEntity {
 public:
  static constexpr int kFileHeaderSize = 13;
  static constexpr int kStreamHeaderSize = 21;
  // Selects the teams file form of the constructor.
  struct FromFile {};

  CampManagerClass(uint16_t entityType, uint8_t team);
  // From the stream header; the cursor ends past its 21 bytes (failed when short).
  explicit CampManagerClass(platform::ByteReader& stream);
  // From the file header; in a game hosted elsewhere the game's owner becomes the owner.
  CampManagerClass(platform::ByteReader& file, FromFile);
  ~CampManagerClass() override;

  void Wake() override {}
  void Sleep() override {}
  uint8_t GetTeam() const override { return owner; }
  int SaveSize() const override { return kStreamHeaderSize; }
  int Save(platform::ByteWriter& out) const override;
  int Save(FILE* file) const override;
  // Appends the manager's block of the teams file (the header, then the subclass's fields).
  virtual void AppendFileBlock(std::vector<uint8_t>& out) const;
  int InsertionCallback() override;
  int RemovalCallback() override;

  // The tasking pass: the base does nothing and returns 0.
  virtual int Task() { return 0; }
  // The planning pass: the base does nothing.
  virtual void DoCalculations() {}
  // A campaign entity of the team leaving the database: the manager's own lists, which hold no
  // reference on their members, let it go before it is destroyed. The base keeps none.
  virtual void EntityLeft(VuEntity*) {}

  // The team's slot for the manager's class-table domain (2, 3 or 4); null for another domain.
  static VortanEntity** TeamSlot(TeamClass* team, int domain);

  uint16_t managerFlags = 0;
  uint8_t owner = 0;

 private:
  void JoinGame();
  // Whether the manager still holds the reference it took on entering the database (a manager
  // that another replaced in its team gave it up then).
  bool holdsReference_ = false;
};

// How the managers of one domain are made: for a team, from a network record and from the teams
// file (the cursor past the block; null or a failed cursor for a damaged one).
struct CampManagerMakers {
  CampManagerClass* (*forTeam)(uint16_t entityType, uint8_t team) = nullptr;
  CampManagerClass* (*fromStream)(uint16_t entityType, platform::ByteReader& stream) = nullptr;
  CampManagerClass* (*fromFile)(platform::ByteReader& file, int version) = nullptr;
};
// Registers the makers of domain 2 (air), 3 (ground) or 4 (naval); empty makers unregister.
void SetCampManagerMakers(int domain, const CampManagerMakers& makers);

// The factory of managers and teams that arrive from the network, under "campCritical": the
// domain of the type's class-table entry makes a team (1) or a manager (2, 3, 4) from the record;
// any other domain, an unregistered one or a record that does not read gives nothing.
VuEntity* NewCampManager(uint16_t entityType, platform::ByteReader& stream);
// The same for the entity library (the record must read to its end).
VuEntity* CreateCampManagerFromRecord(uint16_t entityType, uint16_t size, const VU_BYTE* data);

// Creates the team's three managers and enters them into the entity database.
void NewTeamManagers(TeamClass* team);
// Takes the team's managers out of the database.
void RemoveTeamManagers(TeamClass* team);
// Appends the file blocks of the team's air, ground and naval managers.
void WriteTeamManagerBlocks(const TeamClass* team, std::vector<uint8_t>& out);
// Reads them back (campaign data of the version) and enters each into the database: the blocks
// that follow the team, in air, ground, naval order (a file without them, the team alone); false
// for a damaged block or one of a domain nobody registered.
bool ReadTeamManagerBlocks(TeamClass* team, platform::ByteReader& in, int version);
