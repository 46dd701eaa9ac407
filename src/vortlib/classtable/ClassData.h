#pragma once
// The records of the class-data files, each described once by its field list (platform/
// ByteFields.h), which reads it from its little-endian bytes and writes it back the same way (the
// sample data is written through it). Each list is checked against the record's size.
//
// This layer names the fields it reads itself: the back link and the name of the five kinds a
// class-table entry points at, the weapon record and the weapon lists, the dirty-data priorities
// and the icon substitutions. The unit and vehicle records are named as the campaign's units read
// them, the objective record, the feature entries, the point headers and the points as the
// campaign's objectives read them; bytes no reader names yet are kept as read ("kept"). The other
// records' bytes belong to the subsystem that reads them (features, sensors, stores); they are
// kept exactly as read, named by their offsets, until that subsystem names them.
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

// Stores a name and its terminator in a field of `size` bytes, cut to the room.
inline void StoreRecordName(char* field, int size, const char* name) {
  int i = 0;
  for (; i < size && name[i] != '\0'; ++i) field[i] = name[i];
  if (i < size) field[i] = '\0';
}

inline constexpr int kClassMovementTypes = 8;
inline constexpr int kClassSlots = 16;
inline constexpr int kClassDamageTypes = 11;

// Unit class data ("UCD", 336 bytes), the campaign units' class: what a unit of the class holds in
// each of its 16 vehicle slots, how it moves, and its campaign ratings per movement type 0..7 of
// the target (none, foot, wheeled, tracked, low air, air, naval, rail).
// Offset  Size  Field
//      0     2  class-table index (back link)
//      2    32  vehicle class index of each slot (16-bit signed; 0 empty)
//     34    16  full-strength vehicle count of each slot
//     50     1  movement type
//     51     1  (kept)
//     52     2  maximum speed, km/h (16-bit signed)
//     54     2  range value (16-bit signed)
//     56     8  hit chance per movement type, percent
//     64     8  strength per movement type
//     72     8  weapon range per movement type, cells
//     80     8  radar detection range per movement type: below 251 cells, 251..255 = v x 50 - 12250
//     88    11  damage modifier per damage type, percent
//     99     1  (kept)
//    100    16  role score per role (0..15)
//    116   112  (kept)
//    228     1  flags: 0x10 air-defence radar, 0x20 not seen by aggregated detectors (stealth),
//               0x80 helicopters
//    229     1  further flags (0x40 read by flights)
//    230    30  name
//    260     4  internal fuel capacity (32-bit)
//    264     2  fuel burn per minute (16-bit)
//    266     1  unit type (5 and above: special land units; 7 engineers)
//    267     1  (kept)
//    268    16  skill ratings of the mission skills
//    284     1  role
//    285    43  (kept)
//    328     1  radar vehicle slot (255 none)
//    329     1  (kept)
//    330     2  squadron stores record index (16-bit)
//    332     4  (kept)
struct UnitClassData {
  static constexpr int kRecordSize = 336;
  static constexpr int kNameOffset = 230;
  static constexpr int kNameSize = 30;
  static constexpr uint8_t kNoRadarSlot = 255;
  int16_t Index = 0;
  int16_t VehicleType[kClassSlots] = {};
  uint8_t NumElements[kClassSlots] = {};
  uint8_t MovementType = 0;
  uint8_t kept51 = 0;
  int16_t MaxSpeed = 0;
  int16_t Range = 0;
  uint8_t HitChance[kClassMovementTypes] = {};
  uint8_t Strength[kClassMovementTypes] = {};
  uint8_t WeaponRange[kClassMovementTypes] = {};
  uint8_t Detection[kClassMovementTypes] = {};
  uint8_t DamageMod[kClassDamageTypes] = {};
  uint8_t kept99 = 0;
  uint8_t Scores[16] = {};
  uint8_t kept116[112] = {};
  uint8_t Flags = 0;
  uint8_t Flags2 = 0;
  char NameText[kNameSize + 1] = {};  // one more than the file holds: always ends
  uint32_t Fuel = 0;
  uint16_t Rate = 0;
  uint8_t UnitType = 0;
  uint8_t kept267 = 0;
  uint8_t Skills[16] = {};
  uint8_t Role = 0;
  uint8_t kept285[43] = {};
  uint8_t RadarVehicle = kNoRadarSlot;
  uint8_t kept329 = 0;
  uint16_t SpecialIndex = 0;
  uint8_t kept332[4] = {};

  const char* Name() const { return NameText; }
  void SetName(const char* name) { StoreRecordName(NameText, kNameSize, name); }
  template <class Io>
  constexpr void Fields(Io& io) {
    io.S16(Index);
    for (int16_t& type : VehicleType) io.S16(type);
    io.Bytes(NumElements, sizeof NumElements);
    io.U8(MovementType);
    io.U8(kept51);
    io.S16(MaxSpeed);
    io.S16(Range);
    io.Bytes(HitChance, sizeof HitChance);
    io.Bytes(Strength, sizeof Strength);
    io.Bytes(WeaponRange, sizeof WeaponRange);
    io.Bytes(Detection, sizeof Detection);
    io.Bytes(DamageMod, sizeof DamageMod);
    io.U8(kept99);
    io.Bytes(Scores, sizeof Scores);
    io.Bytes(kept116, sizeof kept116);
    io.U8(Flags);
    io.U8(Flags2);
    io.Bytes(NameText, kNameSize);
    if constexpr (Io::kDecoding) NameText[kNameSize] = '\0';
    io.U32(Fuel);
    io.U16(Rate);
    io.U8(UnitType);
    io.U8(kept267);
    io.Bytes(Skills, sizeof Skills);
    io.U8(Role);
    io.Bytes(kept285, sizeof kept285);
    io.U8(RadarVehicle);
    io.U8(kept329);
    io.U16(SpecialIndex);
    io.Bytes(kept332, sizeof kept332);
  }
};

// Objective class data ("OCD", 54 bytes).
// Offset  Size  Field
//      0     2  class-table index (back link)
//      2    20  name
//     22     2  rate value: aircraft launched per schedule step at full status (signed)
//     24     2  first point header of the objective's chain; 0 = no point data (signed)
//     26     8  detection range per movement type 0..7
//     34    11  damage modifier per damage type 0..10, percent
//     45     1  feature count
//     46     1  radar feature: index of the feature carrying the radar; 255 = none
//     47     1  (reserved, 0)
//     48     2  first feature entry: index of feature 0 in the feature entries ("FED") (signed)
//     50     4  (reserved, 0)
struct ObjectiveClassData {
  static constexpr int kRecordSize = 54;
  static constexpr int kNameSize = 20;
  static constexpr int kDamageTypes = 11;
  static constexpr uint8_t kNoRadarFeature = 255;
  int16_t Index = 0;
  char NameText[kNameSize + 1] = {};  // one more than the file holds: always ends
  int16_t RateValue = 0;
  int16_t FirstPointHeader = 0;
  uint8_t Detection[8] = {};
  uint8_t DamageMod[kDamageTypes] = {};
  uint8_t FeatureCount = 0;
  uint8_t RadarFeature = kNoRadarFeature;
  int16_t FirstFeature = 0;

  const char* Name() const { return NameText; }
  void SetName(const char* name) { StoreRecordName(NameText, kNameSize, name); }
  template <class Io>
  constexpr void Fields(Io& io) {
    io.S16(Index);
    io.Bytes(NameText, kNameSize);
    if constexpr (Io::kDecoding) NameText[kNameSize] = '\0';
    io.S16(RateValue);
    io.S16(FirstPointHeader);
    io.Bytes(Detection, sizeof Detection);
    io.Bytes(DamageMod, sizeof DamageMod);
    io.U8(FeatureCount);
    io.U8(RadarFeature);
    io.Reserved(1);
    io.S16(FirstFeature);
    io.Reserved(4);
  }
};

// Feature entry ("FED", 32 bytes): feature i of an objective is entry FirstFeature + i.
// Offset  Size  Field
//      0     2  feature class index; 0 = the slot has no feature (signed)
//      2     2  flags: bit 0 destruction and repair spread to the previous feature, bit 1 to the
//               next; the whole word goes to the sim feature
//      4     1  value: the feature's share of the objective's worth, percent
//      5     3  (reserved, 0)
//      8     4  first offset from the objective, feet (float; added to its east coordinate)
//     12     4  second offset, feet (float; added to its north coordinate)
//     16     4  third offset, feet (float; height)
//     20     2  heading, degrees (signed)
//     22    10  (reserved, 0)
struct FeatureEntry {
  static constexpr int kRecordSize = 32;
  int16_t Index = 0;
  uint16_t Flags = 0;
  uint8_t Value = 0;
  float OffsetX = 0.0f, OffsetY = 0.0f, OffsetZ = 0.0f;
  int16_t Heading = 0;

  template <class Io>
  constexpr void Fields(Io& io) {
    io.S16(Index);
    io.U16(Flags);
    io.U8(Value);
    io.Reserved(3);
    io.F32(OffsetX);
    io.F32(OffsetY);
    io.F32(OffsetZ);
    io.S16(Heading);
    io.Reserved(10);
  }
};
// Feature class data ("FCD", 60 bytes): one kind of building, runway, bridge span or tower.
// Offset  Size  Field
//      0     2  class-table index (back link)
//      2     2  repair time, hours (signed)
//      4     1  priority (kept)
//      5     1  (kept)
//      6     2  flags: 0x2 never deaggregated, 0x20 passed to the sim object factory, 0x400 burns,
//               0x800 large structure, 0x1000 collapses into debris
//      8    20  name
//     28     2  hit points (signed)
//     30     6  (kept)
//     36     2  radar type (signed; 0 none)
//     38     2  (kept)
//     40    11  damage modifier per damage type, percent
//     51     9  (kept)
struct FeatureClassData {
  static constexpr int kRecordSize = 60;
  static constexpr int kNameSize = 20;
  static constexpr uint16_t kNoDeaggregation = 0x2, kFactoryFlag = 0x20, kBurns = 0x400, kLargeStructure = 0x800,
                            kCollapses = 0x1000;
  int16_t Index = 0;
  int16_t RepairTime = 0;
  uint8_t Priority = 0;  // the least object detail that draws the feature
  uint8_t kept5 = 0;
  uint16_t Flags = 0;
  char NameText[kNameSize + 1] = {};  // one more than the file holds: always ends
  int16_t HitPoints = 0;
  uint8_t kept30[6] = {};
  int16_t RadarType = 0;
  uint8_t kept38[2] = {};
  uint8_t DamageMod[kClassDamageTypes] = {};
  uint8_t kept51[9] = {};

  const char* Name() const { return NameText; }
  void SetName(const char* name) { StoreRecordName(NameText, kNameSize, name); }
  template <class Io>
  constexpr void Fields(Io& io) {
    io.S16(Index);
    io.S16(RepairTime);
    io.U8(Priority);
    io.U8(kept5);
    io.U16(Flags);
    io.Bytes(NameText, kNameSize);
    if constexpr (Io::kDecoding) NameText[kNameSize] = '\0';
    io.S16(HitPoints);
    io.Bytes(kept30, sizeof kept30);
    io.S16(RadarType);
    io.Bytes(kept38, sizeof kept38);
    io.Bytes(DamageMod, sizeof DamageMod);
    io.Bytes(kept51, sizeof kept51);
  }
};

// Vehicle class data ("VCD", 176 bytes): one vehicle of a unit's slot, as the campaign rates it.
// Offset  Size  Field
//      0     2  class-table index (back link)
//      2     2  hit points (16-bit signed)
//      4     2  flags word (bit 0 read by the stores)
//      6     1  flags (0x4, 0x8: can identify)
//      7     1  further flags (0x20 helmet sight)
//      8    14  name
//     22     1  radar return divisor, tenths (low 7 bits) for jamming targets
//     23     1  visibility, 64ths (scales what an eye locked on the vehicle sees; 0: 1.0)
//     24     8  hit bonus per movement type of the target
//     32     4  radar signature (float)
//     36     1  infrared signature, 128ths (0: the radar signature stands for it)
//     37     1  (kept)
//     38     2  radar type (16-bit signed)
//     40     2  radar data record (16-bit signed; 0 none)
//     42     5  sensor kinds, one per slot (0 IRST, 1 radar, 2 warning receiver, 3 eye; a slot
//               counts when its kind is above 0)
//     47     1  spray height, feet at 300 knots (the dust and spray an aircraft raises below it)
//     48    10  sensor data indices, one 16-bit signed per slot
//     58     2  engine sound inside the cockpit (16-bit signed sound id)
//     60     2  top speed of a land or sea vehicle, km/h (16-bit signed; 0: it stands still)
//     62     1  crew count (the seats that eject; 0 none)
//     63     1  (kept)
//     64     1  callsign id
//     65     1  callsign span
//     66     2  hardpoint mask
//     68     2  rack mask
//     70     2  visible mask
//     72    32  weapon of each hardpoint (16-bit signed weapon record, or weapon list)
//    104    16  count of each hardpoint (255: the weapon is a weapon list)
//    120    11  damage modifier per damage type, percent
//    131     3  highest, lowest and cruise altitude, hundreds of feet
//    134     2  airframe type index (16-bit signed; the aero data table)
//    136    40  (kept)
struct VehicleClassData {
  static constexpr int kRecordSize = 176;
  static constexpr int kNameOffset = 8;
  static constexpr int kNameSize = 14;
  static constexpr uint8_t kWeaponList = 255;
  int16_t Index = 0;
  int16_t HitPoints = 0;
  uint16_t FlagsWord = 0;
  uint8_t Flags = 0;
  uint8_t Flags2 = 0;
  char NameText[kNameSize + 1] = {};
  uint8_t RadarReturn = 0;
  uint8_t Visibility = 0;
  uint8_t HitChance[kClassMovementTypes] = {};
  float RCSfactor = 0.0f;
  uint8_t IRSignature = 0;
  uint8_t kept37 = 0;
  int16_t RadarType = 0;
  int16_t RadarData = 0;
  static constexpr int kSensorSlots = 5;
  uint8_t SensorType[kSensorSlots] = {};
  uint8_t SprayHeight = 0;
  int16_t SensorIndex[kSensorSlots] = {};
  int16_t EngineSound = 0;
  int16_t MaxSpeed = 0;
  uint8_t CrewCount = 0;
  uint8_t kept63 = 0;
  uint8_t CallsignIndex = 0;
  uint8_t CallsignSlots = 0;
  uint16_t HardpointMask = 0;
  uint16_t RackMask = 0;
  uint16_t VisibleMask = 0;
  int16_t Weapon[kClassSlots] = {};
  uint8_t Weapons[kClassSlots] = {};
  uint8_t DamageMod[kClassDamageTypes] = {};
  uint8_t Altitudes[3] = {};
  int16_t AirframeIndex = 0;
  uint8_t kept136[40] = {};

  const char* Name() const { return NameText; }
  void SetName(const char* name) { StoreRecordName(NameText, kNameSize, name); }
  template <class Io>
  constexpr void Fields(Io& io) {
    io.S16(Index);
    io.S16(HitPoints);
    io.U16(FlagsWord);
    io.U8(Flags);
    io.U8(Flags2);
    io.Bytes(NameText, kNameSize);
    if constexpr (Io::kDecoding) NameText[kNameSize] = '\0';
    io.U8(RadarReturn);
    io.U8(Visibility);
    io.Bytes(HitChance, sizeof HitChance);
    io.F32(RCSfactor);
    io.U8(IRSignature);
    io.U8(kept37);
    io.S16(RadarType);
    io.S16(RadarData);
    io.Bytes(SensorType, sizeof SensorType);
    io.U8(SprayHeight);
    for (int16_t& index : SensorIndex) io.S16(index);
    io.S16(EngineSound);
    io.S16(MaxSpeed);
    io.U8(CrewCount);
    io.U8(kept63);
    io.U8(CallsignIndex);
    io.U8(CallsignSlots);
    io.U16(HardpointMask);
    io.U16(RackMask);
    io.U16(VisibleMask);
    for (int16_t& weapon : Weapon) io.S16(weapon);
    io.Bytes(Weapons, sizeof Weapons);
    io.Bytes(DamageMod, sizeof DamageMod);
    io.Bytes(Altitudes, sizeof Altitudes);
    io.S16(AirframeIndex);
    io.Bytes(kept136, sizeof kept136);
  }
};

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
//     41     2  weight of one store, pounds (unsigned)
//     43     2  drag index of one store (signed)
//     45     1  (the weapons' field)
//     46     2  class bits: the kinds of weapon it counts as, which a loadout's choice asks for
//     48     2  guidance word: low five bits the guidance kinds (0x1 homes on radars, 0x2 heat,
//               0x4 radar, 0x10 sees its target: daylight only); the upper bits the data's own
//     50     1  rack group (the stores' rack table)
//     51     1  (kept)
//     52     2  blast radius, feet
//     54     2  radar type: radar data index of the weapon's own seeker (signed)
//     56     4  (the weapons' fields)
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
  uint16_t Weight = 0;  // pounds, one store
  int16_t Drag = 0;     // the drag index one store adds
  uint8_t field45 = 0;
  uint16_t ClassBits = 0;
  uint16_t Guidance = 0;
  uint8_t RackGroup = 0;
  uint8_t field51 = 0;
  uint16_t BlastRadius = 0;
  int16_t RadarType = 0;
  uint8_t fields56[4] = {};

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
    io.U16(Weight);
    io.S16(Drag);
    io.U8(field45);
    io.U16(ClassBits);
    io.U16(Guidance);
    io.U8(RackGroup);
    io.U8(field51);
    io.U16(BlastRadius);
    io.S16(RadarType);
    io.Bytes(fields56, sizeof fields56);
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

// Point header ("PHD", 28 bytes): one list of points of an objective (a runway, a taxiway, a
// parking row), chained to the objective's next list.
// Offset  Size  Field
//      0     2  (reserved, 0)
//      2     1  type; 1 = runway
//      3     1  offset of the last point: the list is points first .. first + this, both ends
//               included
//      4     5  up to five feature indices of the objective making up the runway; 255 = none
//      9     1  (reserved, 0)
//     10     2  heading, degrees (signed)
//     12     4  first component of the list's unit direction (float)
//     16     4  second component (float; header 0's is set to 1.0 at load)
//     20     2  index of the first point (signed)
//     22     2  a value of the air traffic controller (signed)
//     24     1  runway number: the runway's index in the air traffic controller's table
//     25     1  side of the traffic pattern: negative left, positive right (signed)
//     26     2  next header of the objective's chain; 0 = end (signed)
struct PointHeader {
  static constexpr int kRecordSize = 28;
  static constexpr int kFeatures = 5;
  static constexpr uint8_t kNoFeature = 255;
  uint8_t type = 0;
  uint8_t lastOffset = 0;
  uint8_t features[kFeatures] = {kNoFeature, kNoFeature, kNoFeature, kNoFeature, kNoFeature};
  int16_t heading = 0;
  float directionX = 0.0f;
  float directionY = 0.0f;
  int16_t first = 0;
  int16_t atcValue = 0;
  uint8_t runwayNumber = 0;
  int8_t side = 0;
  int16_t next = 0;

  template <class Io>
  constexpr void Fields(Io& io) {
    io.Reserved(2);
    io.U8(type);
    io.U8(lastOffset);
    io.Bytes(features, sizeof features);
    io.Reserved(1);
    io.S16(heading);
    io.F32(directionX);
    io.F32(directionY);
    io.S16(first);
    io.S16(atcValue);
    io.U8(runwayNumber);
    io.S8(side);
    io.S16(next);
  }
};

// Point ("PD", 16 bytes).
// Offset  Size  Field
//      0     4  offset in feet added to the objective's east coordinate (float)
//      4     4  offset in feet added to the objective's north coordinate (float)
//      8     1  point type (1 runway, 2 take-off, 3 taxi, 11 small parking, 12 large parking,
//               15 take runway, 16 helicopter parking, 19 critical taxi)
//      9     1  flags: bit 0 first point of its list, bit 1 last point
//     10     2  branch point for direction 1; 0 = none
//     12     2  branch point for direction -1; 0 = none
//     14     2  junction link: a point of another taxi route this one joins; 0 = none
struct PointData {
  static constexpr int kRecordSize = 16;
  static constexpr uint8_t kFirst = 0x1;
  static constexpr uint8_t kLast = 0x2;
  float offsetEast = 0.0f;
  float offsetNorth = 0.0f;
  uint8_t type = 0;
  uint8_t flags = 0;
  uint16_t branchForward = 0;
  uint16_t branchBack = 0;
  uint16_t junctionLink = 0;  // a point of another taxi route this one joins; 0 none

  template <class Io>
  constexpr void Fields(Io& io) {
    io.F32(offsetEast);
    io.F32(offsetNorth);
    io.U8(type);
    io.U8(flags);
    io.U16(branchForward);
    io.U16(branchBack);
    io.U16(junctionLink);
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

// Radar class data ("RCD", 58 bytes): one radar class, indexed by a platform's radar type.
// Offset  Size  Field
//      0     4  warning-receiver sound (signed; negative: none)
//      4     2  warning-receiver symbol id (16-bit signed)
//      6     2  radar data set index (16-bit signed; 0: the first radar built writes its type here)
//      8     4  lethality (float)
//     12     4  lethality against ground targets, ground-priority mode (float)
//     16     4  nominal range, feet (float; 0: cannot emit)
//     20     4  beam half-width, radians (float)
//     24     4  scan half-angle, radians (float)
//     28     4  (kept)
//     32     4  coast time, ms
//     36     4  clutter factor (float; negative: an aircraft radar built for ground tracking)
//     40     4  jamming factor (float; 1 immune)
//     44     4  notch factor (float)
//     48     4  notch speed, feet per second (float)
//     52     4  chaff factor (float)
//     56     2  flags: 0x40 notch processing, 0x20 notch only against ground clutter
struct RadarDataRecord {
  static constexpr int kRecordSize = 58;
  static constexpr uint16_t kNotchProcessing = 0x40;
  static constexpr uint16_t kNotchClutterOnly = 0x20;
  int32_t RWRsound = 0;
  int16_t RWRsymbol = 0;
  int16_t RDRDataInd = 0;
  float Lethality = 0.0f;
  float LethalityGround = 0.0f;
  float NominalRange = 0.0f;
  float BeamHalfAngle = 0.0f;
  float ScanHalfAngle = 0.0f;
  uint32_t kept28 = 0;
  uint32_t CoastTime = 0;
  float ClutterFactor = 0.0f;
  float JammingFactor = 0.0f;
  float NotchPenalty = 0.0f;
  float NotchSpeed = 0.0f;
  float ChaffChance = 0.0f;
  uint16_t Flag = 0;

  template <class Io>
  constexpr void Fields(Io& io) {
    io.S32(RWRsound);
    io.S16(RWRsymbol);
    io.S16(RDRDataInd);
    io.F32(Lethality);
    io.F32(LethalityGround);
    io.F32(NominalRange);
    io.F32(BeamHalfAngle);
    io.F32(ScanHalfAngle);
    io.U32(kept28);
    io.U32(CoastTime);
    io.F32(ClutterFactor);
    io.F32(JammingFactor);
    io.F32(NotchPenalty);
    io.F32(NotchSpeed);
    io.F32(ChaffChance);
    io.U16(Flag);
  }
};
// Radar warning receiver data ("rwd", 22 bytes): what a receiver hears. A range factor above 10
// is given in the larger unit; the first receiver that binds the record divides it by 243048.4375.
// Offset  Size  Field
//      0     4  rangeFactor: an emitter is heard within its radar range times this (float)
//      4     4  maxElevation, radians above the body axes (float)
//      8     4  minElevation, radians (float)
//     12     4  minAzimuth, radians, left (float)
//     16     4  maxAzimuth, radians, right (float)
//     20     2  kept, not read by the receivers
struct RwrData {
  static constexpr int kRecordSize = 22;
  float rangeFactor = 0.0f;
  float maxElevation = 0.0f;
  float minElevation = 0.0f;
  float minAzimuth = 0.0f;
  float maxAzimuth = 0.0f;
  uint16_t kept20 = 0;

  template <class Io>
  constexpr void Fields(Io& io) {
    io.F32(rangeFactor);
    io.F32(maxElevation);
    io.F32(minElevation);
    io.F32(minAzimuth);
    io.F32(maxAzimuth);
    io.U16(kept20);
  }
};
using AircraftDefinition = OpaqueClassRecord<52>;  // "ACD": aircraft definitions

// Sim weapon data ("SWD", 52 bytes): how a store hangs, weighs and drags, one record per weapon
// class-data index (the stores management system copies the first eleven words to its stations).
// Offset  Size  Field
//      0     4  flags (bit 4: cluster, set by the stores from the weapon class data)
//      4     4  drag factor (float)
//      8     4  weight, pounds (float)
//     12     4  area, square feet (float)
//     16    12  ejection x, y, z, feet (floats)
//     28     8  mnemonic (8 characters, not terminated when full)
//     36     4  weapon class (0..11, the stores' classes)
//     40     4  domain word (2: ground)
//     44     4  weapon type (wtGuns 0 .. wtNone 12)
//     48     4  missile data index (the missile data table's entry)
struct SimWeaponData {
  static constexpr int kRecordSize = 52;
  static constexpr int kMnemonicSize = 8;
  uint32_t flags = 0;
  float dragFactor = 0.0f;
  float weight = 0.0f;
  float area = 0.0f;
  float xEjection = 0.0f, yEjection = 0.0f, zEjection = 0.0f;
  char mnemonic[kMnemonicSize] = {};
  int32_t weaponClass = 0;
  uint32_t domain = 0;
  int32_t weaponType = 0;
  int32_t dataIdx = 0;

  template <class Io>
  constexpr void Fields(Io& io) {
    io.U32(flags);
    io.F32(dragFactor);
    io.F32(weight);
    io.F32(area);
    io.F32(xEjection);
    io.F32(yEjection);
    io.F32(zEjection);
    io.Bytes(mnemonic, kMnemonicSize);
    io.S32(weaponClass);
    io.U32(domain);
    io.S32(weaponType);
    io.S32(dataIdx);
  }
};

// Rocket table ("RKT", 6 bytes): the rockets a pod carries.
// Offset  Size  Field
//      0     2  pod weapon class-data index (16-bit signed)
//      2     2  rocket weapon index (0: the pod's own index stands)
//      4     2  number of rockets
struct RocketData {
  static constexpr int kRecordSize = 6;
  int16_t weaponId = 0;
  int16_t rocketId = 0;
  int16_t numRockets = 0;

  template <class Io>
  constexpr void Fields(Io& io) {
    io.S16(weaponId);
    io.S16(rocketId);
    io.S16(numRockets);
  }
};
