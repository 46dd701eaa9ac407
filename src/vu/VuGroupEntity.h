#pragma once
// The groups of sessions: VuGroupEntity, the global group of every session, games and the player
// pool. So far their kinds and ids; membership, records and the ownership distribution come with
// the session layer.
#include <cstdint>
#include <string>

#include "vu/VuTargetEntity.h"

class VuOrderedList;

class VuGroupEntity : public VuTargetEntity {
 public:
  VuGroupEntity(uint16_t typeId, const char* name);
  bool IsGroup() const override { return true; }
  const std::string& GroupName() const { return groupName_; }
  // The member sessions in id order; null until membership is built.
  VuOrderedList* SessionCollection() const { return sessionCollection_; }

 protected:
  std::string groupName_;
  VuOrderedList* sessionCollection_ = nullptr;
};

class VuGlobalGroup : public VuGroupEntity {
 public:
  VuGlobalGroup();
  // Set while the library's communications are up; only then does posting send anything.
  bool Connected() const { return connected_; }
  void SetConnected(bool connected) { connected_ = connected; }

 private:
  bool connected_ = false;
};

class VuGameEntity : public VuGroupEntity {
 public:
  VuGameEntity(uint32_t gameValue, const char* gameName);
  bool IsGame() const override { return true; }
  const std::string& GameName() const { return gameName_; }

 protected:
  VuGameEntity(uint16_t typeId, const char* groupName, uint32_t gameValue, const char* gameName);
  uint32_t gameValue_;
  std::string gameName_;
};

class VuPlayerPoolGroup : public VuGameEntity {
 public:
  explicit VuPlayerPoolGroup(uint32_t gameValue);
};

// The library's own entity types received from other machines (1 session, 2 group, 4 game),
// built from their records; null for any other type.
VuEntity* VuCreateLibraryEntity(uint16_t type, platform::ByteReader& record);

// Null until the library starts (the player pool: while the communications are up).
extern VuGlobalGroup* vuGlobalGroup;
extern VuPlayerPoolGroup* vuPlayerpoolGroup;
