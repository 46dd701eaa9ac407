#pragma once
// The tape (.vhs): the playable form of one flight recording, written once by the import and then
// only read (memory-mapped whole by the tape player). Little-endian, packed, floats IEEE 32-bit,
// offsets from the start of the file. The sections follow each other in this order:
//
// | section                 | record | count at | offset at       |
// |-------------------------|--------|----------|-----------------|
// | header                  | 80     |          |                 |
// | entity table            | 36     | 8        | 16 (always 80)  |
// | feature table           | 36     | 12       | 20              |
// | positions               | 57     | 24       | 28              |
// | entity events           | 57     | 56       | 32              |
// | general events          | 65     | 52       | 36              |
// | general-event end index | 8      | 52       | 40              |
// | feature events          | 16     | 64       | 48              |
// | text events             | 124    | 60       | 44 (and 4)      |
// | callsign table (option) | 4+20 n | itself   | after the texts |
//
// Each entity's (and feature's) position records, and each entity's events, form a doubly linked
// chain in time order whose links are file offsets (0 ends a chain). Every record below is one
// field list walked by the writer and by the readers.
#include <cstddef>
#include <cstdint>

#include "platform/ByteFields.h"

inline constexpr uint16_t kTapeMagic = 0x5045;
inline constexpr uint16_t kTapeVersion = 3;
// The version field of a tape of the older format (its first bytes 0x45 0x50 0x41 0x54).
inline constexpr uint16_t kOldTapeVersion = 0x5441;
// Readers take a larger text-event count as no text events and no callsign table.
inline constexpr int32_t kMaxTextEvents = 1 << 20;

// Offset  Size  Field
//      0     2  magic 0x5045
//      2     2  version 3
//      4     4  offset of the text events (same as at 44)
//      8     4  entities
//     12     4  features
//     16     4  offset of the entity table (80)
//     20     4  offset of the feature table
//     24     4  position records
//     28     4  offset of the positions
//     32     4  offset of the entity events
//     36     4  offset of the general events
//     40     4  offset of the general-event end index
//     44     4  offset of the text events
//     48     4  offset of the feature events
//     52     4  general events
//     56     4  entity events
//     60     4  text events
//     64     4  feature events
//     68     4  start time (s): the first record's time other than a time mark
//     72     4  total time (s): latest record time - start time
//     76     4  time origin: the time of the recording's last time mark, 0 without one
struct TapeHeader {
  uint16_t magic = kTapeMagic;
  uint16_t version = kTapeVersion;
  int32_t textEventOffsetCopy = 0;
  int32_t entityCount = 0;
  int32_t featureCount = 0;
  int32_t entityOffset = 0;
  int32_t featureOffset = 0;
  int32_t positionCount = 0;
  int32_t positionOffset = 0;
  int32_t entityEventOffset = 0;
  int32_t generalEventOffset = 0;
  int32_t endIndexOffset = 0;
  int32_t textEventOffset = 0;
  int32_t featureEventOffset = 0;
  int32_t generalEventCount = 0;
  int32_t entityEventCount = 0;
  int32_t textEventCount = 0;
  int32_t featureEventCount = 0;
  float startTime = 0.0f;
  float totalTime = 0.0f;
  float timeOrigin = 0.0f;

  template <class Io>
  constexpr void Fields(Io& io) {
    io.U16(magic);
    io.U16(version);
    io.S32(textEventOffsetCopy);
    io.S32(entityCount);
    io.S32(featureCount);
    io.S32(entityOffset);
    io.S32(featureOffset);
    io.S32(positionCount);
    io.S32(positionOffset);
    io.S32(entityEventOffset);
    io.S32(generalEventOffset);
    io.S32(endIndexOffset);
    io.S32(textEventOffset);
    io.S32(featureEventOffset);
    io.S32(generalEventCount);
    io.S32(entityEventCount);
    io.S32(textEventCount);
    io.S32(featureEventCount);
    io.F32(startTime);
    io.F32(totalTime);
    io.F32(timeOrigin);
  }
};

// Kind flags of entity and feature records.
enum TapeKindFlags : int32_t {
  kTapeMissile = 0x1,
  kTapeFeature = 0x2,
  kTapeAircraft = 0x4,
  kTapeChaff = 0x8,
  kTapeFlare = 0x10,
  kTapeFailedMissile = 0x21,
};

// Entity record (36 bytes), one per recorded entity that is not a feature, in the order of each
// one's first position record.
// Offset  Size  Field
//      0     4  uid (the recorder's serial)
//      4     4  entity type (of its first position record)
//      8     4  ordinal: 1, 2, 3 ... among the entities of its type, in table order
//     12     4  kind flags (1 missile, 4 aircraft, 8 chaff, 0x10 flare, 0x21 failed missile, 0 other)
//     16    12  reserved, zero
//     28     4  offset of its first position record, 0 none
//     32     4  offset of its first entity event, 0 none
struct TapeEntityRecord {
  int32_t uid = 0;
  int32_t type = 0;
  int32_t ordinal = 0;
  int32_t flags = 0;
  int32_t firstPosition = 0;
  int32_t firstEvent = 0;

  template <class Io>
  constexpr void Fields(Io& io) {
    io.S32(uid);
    io.S32(type);
    io.S32(ordinal);
    io.S32(flags);
    io.Reserved(12);
    io.S32(firstPosition);
    io.S32(firstEvent);
  }
};

// Feature record (36 bytes), one per recorded ground feature, in the order of first appearance.
// Offset  Size  Field
//      0     4  uid
//      4     4  entity type
//      8     4  reserved, zero
//     12     4  kind flags = 2
//     16     4  lead: index in the feature table of its campaign object's lead feature, -1 none
//     20     4  slot in its campaign object
//     24     4  neighbour flags
//     28     4  offset of its first position record, 0 none
//     32     4  reserved, zero
struct TapeFeatureRecord {
  int32_t uid = 0;
  int32_t type = 0;
  int32_t flags = kTapeFeature;
  int32_t lead = -1;
  int32_t slot = 0;
  int32_t neighbourFlags = 0;
  int32_t firstPosition = 0;

  template <class Io>
  constexpr void Fields(Io& io) {
    io.S32(uid);
    io.S32(type);
    io.Reserved(4);
    io.S32(flags);
    io.S32(lead);
    io.S32(slot);
    io.S32(neighbourFlags);
    io.S32(firstPosition);
    io.Reserved(4);
  }
};

// Position record and entity-event record (57 bytes each, one layout for both tables).
// Offset  Size  Field
//      0     4  time (s)
//      4     1  kind: 0 position, 1 switch change, 2 degree-of-freedom change
//      5     4  position: x; event: switch or DOF number (int32)
//      9     4  position: y; event: new value (switch mask or float angle)
//     13     4  position: z; event: previous value
//     17     4  position: pitch; event: reserved
//     21     4  position: roll; event: reserved
//     25     4  position: yaw; event: reserved
//     29     4  position: entity-table index of the aircraft's radar target, -1 none; event: reserved
//     33    16  reserved, zero
//     49     4  offset of the same entity's next record of this table, 0 at the last
//     53     4  offset of its previous record, 0 at the first
// The three words at 5 are kept as their 32 bits (a position's floats, an event's number and
// values), so both kinds share the one list.
struct TapeChainRecord {
  float time = 0.0f;
  uint8_t kind = 0;
  uint32_t a = 0, b = 0, c = 0;  // x, y, z as float bits; or number, new value, previous value
  float pitch = 0.0f, roll = 0.0f, yaw = 0.0f;
  int32_t radarTarget = 0;
  int32_t next = 0;
  int32_t previous = 0;

  template <class Io>
  constexpr void Fields(Io& io) {
    io.F32(time);
    io.U8(kind);
    io.U32(a), io.U32(b), io.U32(c);
    io.F32(pitch), io.F32(roll), io.F32(yaw);
    io.S32(radarTarget);
    io.Reserved(16);
    io.S32(next);
    io.S32(previous);
  }
};

// General event (65 bytes): one per tracer or special effect, in recording order.
// Offset  Size  Field
//      0     1  event type: 4 tracer, 5 effect at a point, 6 effect with velocity or object
//      1     4  event number: its index in the table
//      5     4  start time
//      9     4  end time: start + 2.5 for a tracer, start + the time to live for effects
//     13     4  effect type (type 4: reserved)
//     17     4  visual id of the carried object, -1 none (type 6 only)
//     21     4  effect flags (type 6 only)
//     25     4  scale (types 5 and 6)
//     29    12  x, y, z
//     41    12  dx, dy, dz (types 4 and 6)
//     53    12  reserved, zero
struct TapeGeneralEvent {
  uint8_t type = 0;
  int32_t number = 0;
  float start = 0.0f, end = 0.0f;
  int32_t effectType = 0;
  int32_t visualId = 0;
  int32_t flags = 0;
  float scale = 0.0f;
  float x = 0.0f, y = 0.0f, z = 0.0f;
  float dx = 0.0f, dy = 0.0f, dz = 0.0f;

  template <class Io>
  constexpr void Fields(Io& io) {
    io.U8(type);
    io.S32(number);
    io.F32(start), io.F32(end);
    io.S32(effectType);
    io.S32(visualId);
    io.S32(flags);
    io.F32(scale);
    io.F32(x), io.F32(y), io.F32(z);
    io.F32(dx), io.F32(dy), io.F32(dz);
    io.Reserved(12);
  }
};

// General-event end index entry (8 bytes), sorted by end time ascending.
struct TapeEndIndexEntry {
  float end = 0.0f;
  int32_t number = 0;

  template <class Io>
  constexpr void Fields(Io& io) {
    io.F32(end);
    io.S32(number);
  }
};

// Feature event (16 bytes): time, feature index (-1 when the uid matched no feature), new and
// previous status.
struct TapeFeatureEvent {
  float time = 0.0f;
  int32_t feature = -1;
  int32_t status = 0;
  int32_t previous = 0;

  template <class Io>
  constexpr void Fields(Io& io) {
    io.F32(time);
    io.S32(feature);
    io.S32(status);
    io.S32(previous);
  }
};

// Text event (124 bytes), one per line of the mission evaluation's event list.
// Offset  Size  Field
//      0     4  campaign time of the event (ms)
//      4    20  time text, terminated
//     24   100  event text, terminated (at most 99 characters)
struct TapeTextEvent {
  static constexpr size_t kTimeTextSize = 20;
  static constexpr size_t kTextSize = 100;
  int32_t time = 0;
  char timeText[kTimeTextSize] = {};
  char text[kTextSize] = {};

  template <class Io>
  constexpr void Fields(Io& io) {
    io.S32(time);
    io.Text(timeText, kTimeTextSize);
    io.Text(text, kTextSize);
  }
};

// The callsign table follows the text events: a count (int32) and count entries of 20 bytes
// (FlightCallsignEntry: callsign, team colour), entry n for uid n.

inline constexpr size_t kTapeHeaderSize = platform::FieldsSize(TapeHeader{});
inline constexpr size_t kTapeEntitySize = platform::FieldsSize(TapeEntityRecord{});
inline constexpr size_t kTapeFeatureSize = platform::FieldsSize(TapeFeatureRecord{});
inline constexpr size_t kTapeChainSize = platform::FieldsSize(TapeChainRecord{});
inline constexpr size_t kTapeGeneralEventSize = platform::FieldsSize(TapeGeneralEvent{});
inline constexpr size_t kTapeEndIndexSize = platform::FieldsSize(TapeEndIndexEntry{});
inline constexpr size_t kTapeFeatureEventSize = platform::FieldsSize(TapeFeatureEvent{});
inline constexpr size_t kTapeTextEventSize = platform::FieldsSize(TapeTextEvent{});

static_assert(kTapeHeaderSize == 80 && kTapeEntitySize == 36 && kTapeFeatureSize == 36);
static_assert(kTapeChainSize == 57 && kTapeGeneralEventSize == 65 && kTapeEndIndexSize == 8);
static_assert(kTapeFeatureEventSize == 16 && kTapeTextEventSize == 124);
