#pragma once
// VuEntityType: the type record of an entity, 60 bytes. The library's own six records are
// vuTypeTable; the game's class table (types 100 and up) begins each of its entries with the same
// 60 bytes and hands them to the library through the class-entry hook (VuxHooks.h).
#include <cstdint>

#include "platform/ByteFields.h"

// Indices of the classification bytes.
enum VuClassInfo : int {
  VU_DOMAIN = 0, VU_CLASS = 1, VU_TYPE = 2, VU_STYPE = 3, VU_SPTYPE = 4, VU_OWNER = 5, VU_FIELD6 = 6, VU_FIELD7 = 7,
};

// The library's own entity types; 100 and above index the game's class table.
enum VuEntityTypeId : uint16_t {
  VU_UNKNOWN_ENTITY_TYPE = 0,
  VU_SESSION_ENTITY_TYPE = 1,
  VU_GROUP_ENTITY_TYPE = 2,
  VU_GLOBAL_GROUP_ENTITY_TYPE = 3,
  VU_GAME_ENTITY_TYPE = 4,
  VU_PLAYER_POOL_GROUP_ENTITY_TYPE = 5,
  VU_LAST_ENTITY_TYPE = 100,
};

// Offset  Size  Field
//      0     2  type id
//      2     2  (not read by the library; kept)
//      4     4  collision radius, feet (float)
//      8     8  classification bytes: domain, class, type, subtype, specific, owner, two more
//     16     4  full-update interval, ms
//     20     4  drop time, ms: a session whose ping exceeds it is dropped
//     24     4  position-update distance scale of the drivers (float); 0: no position updates
//     28     4  distance the drivers use while a camera sits at the origin (float)
//     32     4  second driver scale (float)
//     36    12  (not read by the library; kept)
//     48     2  conflict priority (see VuSelectWinner)
//     50     1  management domain
//     51     1  transferable flag source
//     52     1  private flag source
//     53     1  flag source of entity flag 0x04
//     54     1  flag source of entity flag 0x08
//     55     1  global flag source
//     56     1  persistent flag source
//     57     3  (not read by the library; kept)
struct VuEntityType {
  static constexpr int kRecordSize = 60;

  uint16_t id = 0;
  uint8_t reserved2[2] = {};
  float collisionRadius = 0.0f;
  uint8_t classInfo[8] = {};
  uint32_t fullUpdateInterval = 0;
  uint32_t dropTime = 0;
  float positionUpdateScale = 0.0f;
  float originCameraDistance = 0.0f;
  float secondDriverScale = 0.0f;
  uint8_t reserved36[12] = {};
  uint16_t conflictPriority = 0;
  uint8_t managementDomain = 0;
  uint8_t transferable = 0;
  uint8_t isPrivate = 0;
  uint8_t flagSource53 = 0;
  uint8_t flagSource54 = 0;
  uint8_t global = 0;
  uint8_t persistent = 0;
  uint8_t reserved57[3] = {};

  template <class Io>
  constexpr void Fields(Io& io) {
    io.U16(id);
    io.Bytes(reserved2, sizeof reserved2);
    io.F32(collisionRadius);
    io.Bytes(classInfo, sizeof classInfo);
    io.U32(fullUpdateInterval);
    io.U32(dropTime);
    io.F32(positionUpdateScale);
    io.F32(originCameraDistance);
    io.F32(secondDriverScale);
    io.Bytes(reserved36, sizeof reserved36);
    io.U16(conflictPriority);
    io.U8(managementDomain);
    io.U8(transferable);
    io.U8(isPrivate);
    io.U8(flagSource53);
    io.U8(flagSource54);
    io.U8(global);
    io.U8(persistent);
    io.Bytes(reserved57, sizeof reserved57);
  }
  // Reads the 60 bytes; false (the reader failed, nothing read) when they are not all there.
  bool Decode(platform::ByteReader& in) { return platform::DecodeWhole(*this, in); }
  // Writes the 60 bytes; false (nothing written) when the writer has no room.
  bool Encode(platform::ByteWriter& out) const { return platform::EncodeWhole(*this, out); }
};
static_assert(platform::FieldsSize(VuEntityType{}) == VuEntityType::kRecordSize);

// Records 0 (the fallback for unknown types) to 5 (session, group, global group, game, player pool).
inline constexpr int kVuTypeTableSize = 6;
extern const VuEntityType vuTypeTable[kVuTypeTableSize];
