#pragma once
// The records of the class-data files, each described once by its field list (platform/
// ByteFields.h), which reads it from its little-endian bytes and writes it back the same way (the
// sample data is written through it). Each list is checked against the record's size.
//
// This layer names the fields it reads itself: the back link and the name of the five kinds a
// class-table entry points at, the weapon record and the weapon lists, the point headers, the
// dirty-data priorities and the icon substitutions. The other bytes of a record belong to the
// subsystem that reads it (units, objectives, features, vehicles, sensors, stores); they are kept
// exactly as read, named by their offsets, until that subsystem names them.
#include <cstdint>

#include "platform/ByteFields.h"

// A record kept as read: the fields belong to the subsystem that reads it.
template <int N>
struct OpaqueClassRecord {
  static constexpr int kRecordSize = N;
  uint8_t bytes[N] = {};

  template <class Io>
  constexpr void Fields(Io& io) {
    io.Bytes(bytes, N);
  }
};

// A record of one of the five kinds a class-table entry points at: the first field is the index of
// that entry (the back link, set when the tables are linked); the name text lies at NameOffset,
// in at most NameSize bytes.
// Offset  Size  Field
//      0     2  class-table index (16-bit signed)
//      2   N-2  the kind's own fields, as read; the name at NameOffset
// A zero byte is kept behind the record, so a name that fills the record to its end still ends.
template <int N, int NameOffset, int NameSize = N - NameOffset>
struct LinkedClassRecord {
  static_assert(NameOffset >= 2 && NameOffset + NameSize <= N);
  static constexpr int kRecordSize = N;
  static constexpr int kNameOffset = NameOffset;
  static constexpr int kNameSize = NameSize;
  int16_t Index = 0;
  uint8_t fields[N - 2] = {};
  uint8_t terminator = 0;

  const char* Name() const { return reinterpret_cast<const char*>(fields + (NameOffset - 2)); }
  // Stores a name and its terminator, cut to the name's room; for fixtures and the sample data.
  void SetName(const char* name);
  template <class Io>
  constexpr void Fields(Io& io) {
    io.S16(Index);
    io.Bytes(fields, sizeof fields);
  }
};

template <int N, int NameOffset, int NameSize>
void LinkedClassRecord<N, NameOffset, NameSize>::SetName(const char* name) {
  uint8_t* out = fields + (NameOffset - 2);
  int i = 0;
  for (; i < NameSize && name[i] != '\0'; ++i) out[i] = static_cast<uint8_t>(name[i]);
  if (i < NameSize) out[i] = 0;
}

// Unit class data ("UCD", 336 bytes): name at 230 (30 bytes, up to the fuel figures at 260).
using UnitClassData = LinkedClassRecord<336, 230, 30>;
// Objective class data ("OCD", 54 bytes): name at 2.
using ObjectiveClassData = LinkedClassRecord<54, 2>;
// Feature class data ("FCD", 60 bytes): name at 8.
using FeatureClassData = LinkedClassRecord<60, 8>;
// Vehicle class data ("VCD", 176 bytes): name at 8.
using VehicleClassData = LinkedClassRecord<176, 8>;

// Weapon class data ("WCD", 60 bytes).
// Offset  Size  Field
//      0     2  class-table index (back link)
//      2     2  strength, damage points (signed)
//      4     4  damage type 0..10 (signed)
//      8     2  range, feet (signed)
//     10     2  flags: 0x20 not fired at sim objects by campaign units, 0x800 launch announced with the
//               range-band call, 0x1000 impact leaves a short-lived crater
//     12    20  name
//     32     8  hit chance in percent against target classes 0..7
//     40     1  rate: shots per attack
//     41    11  (the stores' fields)
//     52     2  blast radius, feet
//     54     6  (the stores' fields)
struct WeaponClassData {
  static constexpr int kRecordSize = 60;
  static constexpr int kNameSize = 20;
  int16_t Index = 0;
  int16_t Strength = 0;
  int32_t DamageType = 0;
  int16_t Range = 0;
  uint16_t Flags = 0;
  char Name[kNameSize + 1] = {};  // one more than the file holds: always ends
  uint8_t HitChance[8] = {};
  uint8_t FireRate = 0;
  uint8_t fields41[11] = {};
  uint16_t BlastRadius = 0;
  uint8_t fields54[6] = {};

  template <class Io>
  constexpr void Fields(Io& io) {
    io.S16(Index);
    io.S16(Strength);
    io.S32(DamageType);
    io.S16(Range);
    io.U16(Flags);
    io.Bytes(Name, kNameSize);
    if constexpr (Io::kDecoding) Name[kNameSize] = '\0';
    io.Bytes(HitChance, sizeof HitChance);
    io.U8(FireRate);
    io.Bytes(fields41, sizeof fields41);
    io.U16(BlastRadius);
    io.Bytes(fields54, sizeof fields54);
  }
};

// Weapon list ("WLD", 208 bytes).
// Offset  Size  Field
//      0    16  name
//     16   128  64 weapon record indices (16-bit signed)
//    144    64  64 counts
struct WeaponListData {
  static constexpr int kRecordSize = 208;
  static constexpr int kEntries = 64;
  char Name[17] = {};
  int16_t WeaponId[kEntries] = {};
  uint8_t Quantity[kEntries] = {};

  template <class Io>
  constexpr void Fields(Io& io) {
    io.Bytes(Name, 16);
    if constexpr (Io::kDecoding) Name[16] = '\0';
    for (int16_t& id : WeaponId) io.S16(id);
    io.Bytes(Quantity, sizeof Quantity);
  }
};

// Point header ("PHD", 28 bytes); the campaign's objectives and the sim read the other fields.
// Offset  Size  Field
//      0     3  (the objectives' fields)
//      3     1  number of points
//      4    12  (the objectives' fields)
//     16     4  a float value (the first header's is set to 1.0 at load)
//     20     2  index of the first point (16-bit signed)
//     22     6  (the objectives' fields)
struct PointHeader {
  static constexpr int kRecordSize = 28;
  uint8_t fields0[3] = {};
  uint8_t count = 0;
  uint8_t fields4[12] = {};
  float value16 = 0.0f;
  int16_t first = 0;
  uint8_t fields22[6] = {};

  template <class Io>
  constexpr void Fields(Io& io) {
    io.Bytes(fields0, sizeof fields0);
    io.U8(count);
    io.Bytes(fields4, sizeof fields4);
    io.F32(value16);
    io.S16(first);
    io.Bytes(fields22, sizeof fields22);
  }
};

// IRST class data ("ICD", 20 bytes): five floats of the infrared sensors.
// Visual sensor data ("vsd", 20 bytes): nominal range, upper and lower elevation limits, left and
// right azimuth limits, floats.
struct FiveFloatRecord {
  static constexpr int kRecordSize = 20;
  float values[5] = {};

  template <class Io>
  constexpr void Fields(Io& io) {
    for (float& value : values) io.F32(value);
  }
};
using IrstData = FiveFloatRecord;
using VisualData = FiveFloatRecord;

// Squadron stores ("SSD", 603 bytes): the full stock level of each of 600 weapons, then three
// weapons that always count as stocked.
struct SquadronStoresData {
  static constexpr int kRecordSize = 603;
  uint8_t Stores[600] = {};
  uint8_t AlwaysStocked[3] = {};

  template <class Io>
  constexpr void Fields(Io& io) {
    io.Bytes(Stores, sizeof Stores);
    io.Bytes(AlwaysStocked, sizeof AlwaysStocked);
  }
};

// Dirty-data priority ("DDP", 4 bytes): one 32-bit score per kind of change.
struct DirtyPriority {
  static constexpr int kRecordSize = 4;
  uint32_t score = 0;

  template <class Io>
  constexpr void Fields(Io& io) {
    io.U32(score);
  }
};

// Icon substitution ("UI", 8 bytes): an image id of the map and the image drawn in its place.
struct IconSubstitution {
  static constexpr int kRecordSize = 8;
  uint32_t imageId = 0;
  uint32_t substituteId = 0;

  template <class Io>
  constexpr void Fields(Io& io) {
    io.U32(imageId);
    io.U32(substituteId);
  }
};

using FeatureEntry = OpaqueClassRecord<32>;        // "FED": the features of an objective
using PointData = OpaqueClassRecord<16>;           // "PD": points of the point headers
using RadarDataRecord = OpaqueClassRecord<58>;     // "RCD": radar class data
using RwrData = OpaqueClassRecord<22>;             // "rwd": radar warning receivers
using SimWeaponData = OpaqueClassRecord<52>;       // "SWD": the stores' weapon data
using AircraftDefinition = OpaqueClassRecord<52>;  // "ACD": aircraft definitions
using RocketData = OpaqueClassRecord<6>;           // "RKT": rockets per pod
