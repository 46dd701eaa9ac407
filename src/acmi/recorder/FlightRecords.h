#pragma once
// The records of a flight recording (.flt): a plain stream of fixed-size records with no file
// header, little-endian and packed. Every record begins with the same 5-byte header; its type
// fixes the payload. Each record below is one field list (Fields) that the recorder's writer, the
// import's reader and the size table all walk, so the sizes in the comments are checked against
// the lists at compile time (FlightRecordSize).
//
// Offset  Size  Field (every record)
//      0     1  record type (0..14)
//      1     4  time, seconds (32-bit float): sim clock ms x 0.001 + the recorder's time offset
//
// | type | record                                   | size        |
// |------|------------------------------------------|-------------|
// |    0 | generic position                         | 53          |
// |    1 | missile position                         | 53          |
// |    2 | ground-feature position                  | 49          |
// |    3 | aircraft position                        | 57          |
// |    4 | gun tracer                               | 29          |
// |    5 | effect at a point                        | 29          |
// |    6 | effect with velocity or object           | 49          |
// |    7 | model switch change                      | 25          |
// |    8 | degree-of-freedom change                 | 25          |
// |    9 | chaff position                           | 53          |
// |   10 | flare position                           | 53          |
// |   11 | time-offset mark (header only)           | 5           |
// |   12 | ground-feature status change             | 17          |
// |   13 | callsign list                            | 9 + 20 x n  |
// |   14 | failed-missile position                  | 53          |
#include <cstddef>
#include <cstdint>

#include "platform/ByteFields.h"

enum FlightRecordType : uint8_t {
  kFlightGenericPosition = 0,
  kFlightMissilePosition = 1,
  kFlightFeaturePosition = 2,
  kFlightAircraftPosition = 3,
  kFlightTracer = 4,
  kFlightEffect = 5,
  kFlightMovingEffect = 6,
  kFlightSwitch = 7,
  kFlightDOF = 8,
  kFlightChaffPosition = 9,
  kFlightFlarePosition = 10,
  kFlightTimeMark = 11,
  kFlightFeatureStatus = 12,
  kFlightCallsigns = 13,
  kFlightFailedMissilePosition = 14,
};
inline constexpr int kFlightRecordTypes = 15;

struct FlightRecordHeader {
  uint8_t type = 0;
  float time = 0.0f;

  template <class Io>
  constexpr void Fields(Io& io) {
    io.U8(type);
    io.F32(time);
  }
};

// Types 0, 1, 9, 10 and 14 (53 bytes); type 3 adds the radar target (57 bytes).
// Offset  Size  Field
//      5     4  entity type (class type, zero-extended)
//      9     4  uid: the entity's serial in the entity table
//     13    12  x, y, z (feet, z positive down)
//     25    12  yaw, pitch, roll (radians)
//     37    16  reserved, zero
//     53     4  type 3 only: uid of the aircraft's radar target, -1 none
struct FlightPositionRecord {
  FlightRecordHeader header;
  int32_t entityType = 0;
  int32_t uid = 0;
  float x = 0.0f, y = 0.0f, z = 0.0f;
  float yaw = 0.0f, pitch = 0.0f, roll = 0.0f;

  template <class Io>
  constexpr void Fields(Io& io) {
    header.Fields(io);
    io.S32(entityType);
    io.S32(uid);
    io.F32(x), io.F32(y), io.F32(z);
    io.F32(yaw), io.F32(pitch), io.F32(roll);
    io.Reserved(16);
  }
};

struct FlightAircraftRecord {
  FlightPositionRecord position;
  int32_t radarTarget = -1;

  template <class Io>
  constexpr void Fields(Io& io) {
    position.Fields(io);
    io.S32(radarTarget);
  }
};

// Type 2 (49 bytes).
// Offset  Size  Field
//      5     4  entity type
//      9     4  uid
//     13     4  uid of the lead feature of the same campaign object, -1 own lead or none
//     17     4  slot: the feature's index within its campaign object
//     21     4  neighbour flags (bit 4 ties it to the previous slot's feature, bit 8 to the next)
//     25    12  x, y, z
//     37    12  yaw, pitch, roll
struct FlightFeatureRecord {
  FlightRecordHeader header;
  int32_t entityType = 0;
  int32_t uid = 0;
  int32_t leadUid = -1;
  int32_t slot = 0;
  int32_t neighbourFlags = 0;
  float x = 0.0f, y = 0.0f, z = 0.0f;
  float yaw = 0.0f, pitch = 0.0f, roll = 0.0f;

  template <class Io>
  constexpr void Fields(Io& io) {
    header.Fields(io);
    io.S32(entityType);
    io.S32(uid);
    io.S32(leadUid);
    io.S32(slot);
    io.S32(neighbourFlags);
    io.F32(x), io.F32(y), io.F32(z);
    io.F32(yaw), io.F32(pitch), io.F32(roll);
  }
};

// Type 4 (29 bytes): x, y, z at 5, 9, 13; velocity dx, dy, dz (ft/s) at 17, 21, 25.
struct FlightTracerRecord {
  FlightRecordHeader header;
  float x = 0.0f, y = 0.0f, z = 0.0f;
  float dx = 0.0f, dy = 0.0f, dz = 0.0f;

  template <class Io>
  constexpr void Fields(Io& io) {
    header.Fields(io);
    io.F32(x), io.F32(y), io.F32(z);
    io.F32(dx), io.F32(dy), io.F32(dz);
  }
};

// Type 5 (29 bytes): effect type at 5; x, y, z at 9, 13, 17; time to live (s) at 21; scale at 25.
struct FlightEffectRecord {
  FlightRecordHeader header;
  int32_t effectType = 0;
  float x = 0.0f, y = 0.0f, z = 0.0f;
  float timeToLive = 0.0f;
  float scale = 0.0f;

  template <class Io>
  constexpr void Fields(Io& io) {
    header.Fields(io);
    io.S32(effectType);
    io.F32(x), io.F32(y), io.F32(z);
    io.F32(timeToLive);
    io.F32(scale);
  }
};

// Type 6 (49 bytes): effect type at 5; visual id of the carried object (-1 none) at 9; effect flags
// at 13; x, y, z at 17, 21, 25; dx, dy, dz at 29, 33, 37; time to live at 41; scale at 45.
struct FlightMovingEffectRecord {
  FlightRecordHeader header;
  int32_t effectType = 0;
  int32_t visualId = -1;
  int32_t flags = 0;
  float x = 0.0f, y = 0.0f, z = 0.0f;
  float dx = 0.0f, dy = 0.0f, dz = 0.0f;
  float timeToLive = 0.0f;
  float scale = 0.0f;

  template <class Io>
  constexpr void Fields(Io& io) {
    header.Fields(io);
    io.S32(effectType);
    io.S32(visualId);
    io.S32(flags);
    io.F32(x), io.F32(y), io.F32(z);
    io.F32(dx), io.F32(dy), io.F32(dz);
    io.F32(timeToLive);
    io.F32(scale);
  }
};

// Types 7 and 8 (25 bytes): entity type at 5; uid at 9; switch or DOF number at 13; new value at
// 17; previous value at 21: 32-bit switch masks for type 7, float angles for type 8. Both are kept
// as their 32 bits here, so the import carries them into the tape untouched.
struct FlightStateRecord {
  FlightRecordHeader header;
  int32_t entityType = 0;
  int32_t uid = 0;
  int32_t number = 0;
  uint32_t value = 0;
  uint32_t previous = 0;

  template <class Io>
  constexpr void Fields(Io& io) {
    header.Fields(io);
    io.S32(entityType);
    io.S32(uid);
    io.S32(number);
    io.U32(value);
    io.U32(previous);
  }
};

// Type 12 (17 bytes): uid at 5; new status (0..7; 2 damaged, 3 destroyed) at 9; previous at 13.
struct FlightFeatureStatusRecord {
  FlightRecordHeader header;
  int32_t uid = 0;
  int32_t status = 0;
  int32_t previous = 0;

  template <class Io>
  constexpr void Fields(Io& io) {
    header.Fields(io);
    io.S32(uid);
    io.S32(status);
    io.S32(previous);
  }
};

// One entry of the callsign list (20 bytes), entry i describing serial i: the callsign (16 bytes,
// terminated, zero-filled) and the team colour index. Also the tape's callsign table entry.
struct FlightCallsignEntry {
  static constexpr size_t kCallsignSize = 16;
  char callsign[kCallsignSize] = {};
  int32_t colour = 0;

  template <class Io>
  constexpr void Fields(Io& io) {
    io.Text(callsign, kCallsignSize);
    io.S32(colour);
  }
};

// Type 13's fixed part (9 bytes): the header (time 0.0) and the count at 5; count entries follow.
struct FlightCallsignListHead {
  FlightRecordHeader header;
  int32_t count = 0;

  template <class Io>
  constexpr void Fields(Io& io) {
    header.Fields(io);
    io.S32(count);
  }
};

inline constexpr size_t kFlightHeaderSize = platform::FieldsSize(FlightRecordHeader{});
inline constexpr size_t kFlightCallsignEntrySize = platform::FieldsSize(FlightCallsignEntry{});

// The whole size of a record of the type (type 13: its fixed part); 0 for a type above 14.
constexpr size_t FlightRecordSize(int type) {
  switch (type) {
    case kFlightGenericPosition:
    case kFlightMissilePosition:
    case kFlightChaffPosition:
    case kFlightFlarePosition:
    case kFlightFailedMissilePosition:
      return platform::FieldsSize(FlightPositionRecord{});
    case kFlightFeaturePosition: return platform::FieldsSize(FlightFeatureRecord{});
    case kFlightAircraftPosition: return platform::FieldsSize(FlightAircraftRecord{});
    case kFlightTracer: return platform::FieldsSize(FlightTracerRecord{});
    case kFlightEffect: return platform::FieldsSize(FlightEffectRecord{});
    case kFlightMovingEffect: return platform::FieldsSize(FlightMovingEffectRecord{});
    case kFlightSwitch:
    case kFlightDOF:
      return platform::FieldsSize(FlightStateRecord{});
    case kFlightTimeMark: return kFlightHeaderSize;
    case kFlightFeatureStatus: return platform::FieldsSize(FlightFeatureStatusRecord{});
    case kFlightCallsigns: return platform::FieldsSize(FlightCallsignListHead{});
    default: return 0;
  }
}

static_assert(kFlightHeaderSize == 5 && kFlightCallsignEntrySize == 20);
static_assert(FlightRecordSize(0) == 53 && FlightRecordSize(2) == 49 && FlightRecordSize(3) == 57);
static_assert(FlightRecordSize(4) == 29 && FlightRecordSize(5) == 29 && FlightRecordSize(6) == 49);
static_assert(FlightRecordSize(7) == 25 && FlightRecordSize(11) == 5 && FlightRecordSize(12) == 17);
static_assert(FlightRecordSize(13) == 9 && FlightRecordSize(15) == 0);
