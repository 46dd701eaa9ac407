// The class table and class data of the sample theater, from the list in classes.txt.
#include "SampleClassData.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "Installation.h"
#include "SampleTheater.h"
#include "vortlib/classtable/ClassTable.h"

// Turns a line-based text list into class tables in memory, then either writes them out as the
// installation's class-table files or hands them to a caller. ListReader does the parsing: each
// line starts with a statement word, and Statement passes the rest of the line to the method for
// that word. Lines build on earlier ones. The table line comes first, a class line picks the entry
// that the detail lines below it fill, and a records line sizes the plain tables before their
// records are filled. Parsing ends before the first file is written, so a list that throws while
// it is read writes nothing. Callers that keep the tables in memory also get data pointers on some
// entries, set once the vectors have stopped growing.
extern const std::string kSampleClassList;

namespace {

// How near a camera an entity becomes sim objects: air units at 20 nautical miles, so that
// fighters meet at missile range; objectives and ground units at 8, to keep the ground near the
// player light.
constexpr float kBubbleFeet = 121522.0f;
// 48000 feet divided by 6076 feet a nautical mile is about 7.9, the 8 nautical miles named above;
// the air distance is 20 x 6076.1 = 121522.
constexpr float kGroundBubbleFeet = 48000.0f;
// Compared with the domain and class bytes of an entry's classInfo. Both must match before an
// entry gets the larger air distance, so a vehicle or weapon in the air domain still gets the
// ground one.
constexpr uint8_t kAirDomain = 2, kUnitClass = 6;

// Library settings of an entry where the list gives none.
VuEntityType DefaultTypeRecord(int index) {
  // The type id is the table index shifted up by VU_LAST_ENTITY_TYPE, so entry 0 gets exactly that
  // value and entry 5 gets five more.
  VuEntityType type;
  type.id = static_cast<uint16_t>(index + VU_LAST_ENTITY_TYPE);
  type.collisionRadius = 50.0f;
  type.fullUpdateInterval = 15000;
  type.dropTime = 60000;
  type.positionUpdateScale = 1.0f;
  // Stays only on entries without a class line, because Class sets this distance again for the
  // entry it names.
  type.originCameraDistance = kBubbleFeet;
  type.conflictPriority = 100;
  type.managementDomain = 1;
  return type;
}

// Parser for one list. It fills the caller's ClassTables directly and keeps apart what does not
// belong there: the table name, the visual id pairs and the racks, which the accessors hand out
// after Read. Its state (current line, last class) carries from line to line, so the order of the
// list matters.
class ListReader {
 public:
  // Keeps a reference and not a copy, so the string must outlive the reader's call to Read; do not
  // construct it from a temporary.
  explicit ListReader(const std::string& list) : list_(list) {}

  // Reads the whole list into the tables (record 0 of every linked kind is the empty one).
  void Read(ClassTables& tables) {
    // The statement methods all reach the tables through this pointer, so it has to be set before
    // the first line is parsed.
    tables_ = &tables;
    // With one empty record in place, the first record a line appends gets index 1, and index 0
    // stays free to mean no record. The numbers written in the list for features, point headers
    // and points count on this offset.
    tables.units.resize(1);
    tables.objectives.resize(1);
    tables.features.resize(1);
    tables.vehicles.resize(1);
    tables.weapons.resize(1);
    tables.featureEntries.resize(1);
    tables.pointHeaders.resize(1);
    tables.points.resize(1);
    std::istringstream lines(list_);
    std::string line;
    while (std::getline(lines, line)) {
      // Counted before anything is skipped, so that error messages give the line as an editor
      // shows it, from 1, with blank and comment lines included.
      ++lineNumber_;
      const size_t comment = line.find('#');
      // The cut is made before quotation marks are looked at, so a quoted name cannot contain a #
      // either.
      if (comment != std::string::npos) line.erase(comment);
      std::istringstream words(line);
      std::string statement;
      // A line that is blank, or blank once its comment is cut, yields no word and is passed over.
      if (words >> statement) Statement(statement, words);
    }
  }

  const std::string& TableName() const { return tableName_; }
  const std::vector<std::pair<int, int>>& VisIds() const { return visIds_; }
  const std::vector<RackGroup>& RackGroups() const { return rackGroups_; }
  const std::vector<Rack>& Racks() const { return racks_; }

 private:
  // Throws and never returns, which lets callers use it as a guard and go straight on to the
  // checked value, as Entry and the record methods do.
  [[noreturn]] void Fail(const std::string& what) const {
    throw std::runtime_error("classes list, line " + std::to_string(lineNumber_) + ": " + what);
  }

  long Number(std::istringstream& words) const {
    std::string word;
    if (!(words >> word)) Fail("a number is missing");
    char* end = nullptr;
    // Base 0 lets the list write 0x80 for 128, but it also makes a leading zero mean octal: 010 is
    // read as 8.
    const long value = std::strtol(word.c_str(), &end, 0);
    // The whole word has to be used up, so 12ft and 12.5 are refused and not cut to 12. Fields
    // read with this method therefore take whole numbers only; those that need fractions use Real.
    if (*end != '\0') Fail("\"" + word + "\" is not a number");
    return value;
  }

  // A number that must fit a signed 16-bit field: one past it would be stored wrapped round.
  int16_t Short(std::istringstream& words, const char* what) const {
    const long value = Number(words);
    // Without this check 40000 would be stored as 40000 - 65536 = -25536.
    if (value < INT16_MIN || value > INT16_MAX) Fail(std::string(what) + " " + std::to_string(value) + " does not fit 16 bits");
    return static_cast<int16_t>(value);
  }

  // Reads up to the closing quotation mark, so a name may contain spaces. The mark itself is
  // consumed, which leaves the stream at the next value on the line. An empty pair of marks gives
  // an empty name.
  std::string Quoted(std::istringstream& words) const {
    std::string name;
    words >> std::ws;
    if (words.get() != '"' || !std::getline(words, name, '"')) Fail("a quoted name is missing");
    return name;
  }

  ClassTableEntry& Entry(long index) const {
    // Also catches a detail line that comes before the first class line: lastClass_ is then still
    // -1, and the list fails with "no entry -1".
    if (index < 0 || index >= static_cast<long>(tables_->entries.size())) Fail("no entry " + std::to_string(index));
    return tables_->entries[static_cast<size_t>(index)];
  }

  // Appends a record and returns its index, which the entry keeps as dataIndex. An index stays
  // right when the vector grows and moves its records; a pointer taken here would not.
  template <class Record>
  uint32_t AddNamed(std::vector<Record>& records, const std::string& name) {
    records.emplace_back();
    records.back().SetName(name.c_str());
    return static_cast<uint32_t>(records.size() - 1);
  }

  // Creates all entries at once and gives each its defaults, so an entry that no class line
  // describes still has a type id and library settings. The name is passed on later when the table
  // files are encoded.
  void Table(std::istringstream& words) {
    if (!(words >> tableName_)) Fail("the table has no name");
    const long count = Number(words);
    if (count < 1 || count > 65535) Fail("a table holds 1 to 65535 entries");
    tables_->entries.resize(static_cast<size_t>(count));
    for (long i = 0; i < count; ++i) tables_->entries[static_cast<size_t>(i)].vuClassData = DefaultTypeRecord(int(i));
  }

  // Describes one entry: its index, six class bytes, the kind of its data, a quoted name and up to
  // eight visual types. It also appends the data record of that kind, which the detail lines below
  // then fill. Naming the same index twice appends a second record and points the entry at that
  // one.
  void Class(std::istringstream& words) {
    const long index = Number(words);
    ClassTableEntry& entry = Entry(index);
    for (int byte = 0; byte < 6; ++byte) entry.vuClassData.classInfo[byte] = static_cast<uint8_t>(Number(words));
    const uint8_t* info = entry.vuClassData.classInfo;
    const bool airUnit = info[VU_DOMAIN] == kAirDomain && info[VU_CLASS] == kUnitClass;
    // Replaces the default from DefaultTypeRecord; needs the class bytes, so it has to follow the
    // loop that reads them.
    entry.vuClassData.originCameraDistance = airUnit ? kBubbleFeet : kGroundBubbleFeet;
    std::string kind;
    words >> kind;
    const std::string name = Quoted(words);
    static const std::map<std::string, uint8_t> kinds = {
        {"none", ClassDataKind::none},          {"feature", ClassDataKind::feature}, {"objective", ClassDataKind::objective},
        {"unit", ClassDataKind::unit},          {"vehicle", ClassDataKind::vehicle}, {"weapon", ClassDataKind::weapon}};
    const auto found = kinds.find(kind);
    if (found == kinds.end()) Fail("\"" + kind + "\" is not a kind of class data");
    entry.dataType = found->second;
    // Each kind has its own vector, so dataIndex means something only together with dataType. That
    // is why the detail methods check the type before they use the index.
    switch (entry.dataType) {
      case ClassDataKind::feature: entry.dataIndex = AddNamed(tables_->features, name); break;
      case ClassDataKind::objective: entry.dataIndex = AddNamed(tables_->objectives, name); break;
      case ClassDataKind::unit: entry.dataIndex = AddNamed(tables_->units, name); break;
      case ClassDataKind::vehicle: entry.dataIndex = AddNamed(tables_->vehicles, name); break;
      case ClassDataKind::weapon: entry.dataIndex = AddWeapon(name); break;
      // An entry of kind none has no record: its name must still be on the line, but it is dropped
      // and dataIndex is left as it was.
      default: break;
    }
    std::string visual;
    // Fewer than eight values are allowed; the slots not given keep their value. These are read as
    // decimal, not with the 0x prefix that Number accepts.
    for (int v = 0; v < 8 && words >> visual; ++v) entry.visType[v] = static_cast<uint16_t>(std::stol(visual));
    // Set last, once the entry and its record exist, so that the detail lines that follow find
    // both.
    lastClass_ = index;
  }

  // Does the work of AddNamed for weapons, whose name is filled here as a plain character array.
  // snprintf cuts a name that is too long and still ends it with a zero, which GunBytes relies on
  // when it measures the name.
  uint32_t AddWeapon(const std::string& name) {
    tables_->weapons.emplace_back();
    std::snprintf(tables_->weapons.back().Name, sizeof tables_->weapons.back().Name, "%s", name.c_str());
    return static_cast<uint32_t>(tables_->weapons.size() - 1);
  }

  void Weapon(std::istringstream& words) {
    const ClassTableEntry& entry = Entry(lastClass_);
    // dataIndex is only a position in the table of the entry's own kind. Without this check the
    // line after, say, a vehicle class would change whichever weapon happens to have the same
    // number. The other detail methods guard their tables in the same way.
    if (entry.dataType != ClassDataKind::weapon) Fail("a weapon line follows a class that is no weapon");
    WeaponClassData& weapon = tables_->weapons[entry.dataIndex];
    weapon.Strength = Short(words, "the strength");
    weapon.DamageType = static_cast<int32_t>(Number(words));
    weapon.Range = Short(words, "the range");
    weapon.Flags = static_cast<uint16_t>(Number(words));
    // Takes as many numbers as the record has hit chances, and all of them must be present: a
    // short line would shift the fire rate and blast radius into this array and then fail for want
    // of numbers.
    for (uint8_t& chance : weapon.HitChance) chance = static_cast<uint8_t>(Number(words));
    weapon.FireRate = static_cast<uint8_t>(Number(words));
    weapon.BlastRadius = static_cast<uint16_t>(Number(words));
  }

  // A gun's bytes of the weapon record of the class line above: its dispersion (byte 31, the last
  // of the name field), its muzzle velocity and burst factor (byte 45) and its rate of fire (59).
  void GunBytes(std::istringstream& words) {
    const ClassTableEntry& entry = Entry(lastClass_);
    if (entry.dataType != ClassDataKind::weapon) Fail("a gunbytes line follows a class that is no weapon");
    WeaponClassData& weapon = tables_->weapons[entry.dataIndex];
    const long dispersion = Number(words);
    // The dispersion takes over the last byte of the name field. A name of kNameSize - 1
    // characters has its closing zero in that byte and would lose it; one character fewer still
    // fits, with the zero just before the dispersion.
    if (std::strlen(weapon.Name) >= WeaponClassData::kNameSize - 1) Fail("the gun's name leaves no room for its dispersion");
    weapon.Name[WeaponClassData::kNameSize - 1] = static_cast<char>(dispersion);
    weapon.field45 = static_cast<uint8_t>(Number(words));
    // Shares the fields56 array with WeaponHeights, which writes elements 0 and 2. The two lines
    // touch different bytes, so either may come first.
    weapon.fields56[3] = static_cast<uint8_t>(Number(words));
  }

  // The reach in height of the weapon record of the class line above: its floor (byte 56, units of
  // 32 feet) and its ceiling (byte 58, thousands of feet; 0: it cannot fire at aircraft).
  void WeaponHeights(std::istringstream& words) {
    const ClassTableEntry& entry = Entry(lastClass_);
    if (entry.dataType != ClassDataKind::weapon) Fail("a weaponheights line follows a class that is no weapon");
    WeaponClassData& weapon = tables_->weapons[entry.dataIndex];
    weapon.fields56[0] = static_cast<uint8_t>(Number(words));
    weapon.fields56[2] = static_cast<uint8_t>(Number(words));
  }

  // The radar type of the weapon record of the class line above: a radar missile's own seeker.
  void WeaponRadar(std::istringstream& words) {
    const ClassTableEntry& entry = Entry(lastClass_);
    if (entry.dataType != ClassDataKind::weapon) Fail("a weaponradar line follows a class that is no weapon");
    tables_->weapons[entry.dataIndex].RadarType = Short(words, "the radar type");
  }

  // The class bits and guidance word of the weapon record of the class line above.
  void WeaponKind(std::istringstream& words) {
    const ClassTableEntry& entry = Entry(lastClass_);
    if (entry.dataType != ClassDataKind::weapon) Fail("a weaponkind line follows a class that is no weapon");
    WeaponClassData& weapon = tables_->weapons[entry.dataIndex];
    // Kept apart from the weapon line's Flags: the two lines fill different fields, and neither
    // replaces the other's.
    weapon.ClassBits = static_cast<uint16_t>(Number(words));
    weapon.Guidance = static_cast<uint16_t>(Number(words));
  }

  // The stores' fields of the weapon record of the class line above: one store's weight and drag
  // index, and its rack group.
  void WeaponStores(std::istringstream& words) {
    const ClassTableEntry& entry = Entry(lastClass_);
    if (entry.dataType != ClassDataKind::weapon) Fail("a weaponstores line follows a class that is no weapon");
    WeaponClassData& weapon = tables_->weapons[entry.dataIndex];
    weapon.Weight = static_cast<uint16_t>(Number(words));
    weapon.Drag = static_cast<int16_t>(Number(words));
    weapon.RackGroup = static_cast<uint8_t>(Number(words));
  }

  // The rack and visible masks of the vehicle record of the class line above.
  void StoreMasks(std::istringstream& words) {
    const ClassTableEntry& entry = Entry(lastClass_);
    if (entry.dataType != ClassDataKind::vehicle) Fail("a storemasks line follows a class that is no vehicle");
    VehicleClassData& vehicle = tables_->vehicles[entry.dataIndex];
    vehicle.RackMask = static_cast<uint16_t>(Number(words));
    vehicle.VisibleMask = static_cast<uint16_t>(Number(words));
  }

  // One sim weapon data record (after its records line): the weapon record it belongs to, its
  // stores class, weapon type, domain word, weight, drag factor, missile data index and mnemonic.
  void SimWeapon(std::istringstream& words) {
    // The record is named by number and not taken from the class line above, so this line may
    // stand anywhere after the records line that sized the SWD table.
    const long record = Number(words);
    if (record < 0 || record >= static_cast<long>(tables_->simWeapons.size())) Fail("no SWD record " + std::to_string(record));
    SimWeaponData& data = tables_->simWeapons[static_cast<size_t>(record)];
    data.weaponClass = static_cast<int32_t>(Number(words));
    data.weaponType = static_cast<int32_t>(Number(words));
    data.domain = static_cast<uint32_t>(Number(words));
    std::string value;
    if (!(words >> value)) Fail("the weight is missing");
    // Weight and drag factor may have fractions, which Number would refuse.
    data.weight = std::stof(value);
    if (!(words >> value)) Fail("the drag factor is missing");
    data.dragFactor = std::stof(value);
    data.dataIdx = static_cast<int32_t>(Number(words));
    const std::string mnemonic = Quoted(words);
    // Copies at most the size of the field. A mnemonic that fills it has no closing zero, so
    // readers must go by the field's length; a shorter one leaves the remaining bytes as they
    // were.
    std::memcpy(data.mnemonic, mnemonic.data(), std::min(mnemonic.size(), sizeof data.mnemonic));
  }

  // The counterpart of Number for values with fractions. It too demands that the whole word is a
  // number; what names the field in the error message, since lines with many columns are hard to
  // check otherwise.
  float Real(std::istringstream& words, const char* what) const {
    std::string value;
    if (!(words >> value)) Fail(std::string(what) + " is missing");
    char* end = nullptr;
    const float number = std::strtof(value.c_str(), &end);
    if (*end != '\0') Fail("\"" + value + "\" is not a number (" + what + ")");
    return number;
  }

  // One radar class-data record (after its records line): its warning-receiver sound and symbol,
  // data set, lethalities, range (feet), beam and scan half-angles (degrees), coast time (ms),
  // clutter, jamming, notch factor, notch speed (feet per second), chaff factor and flags.
  void Radar(std::istringstream& words) {
    const long record = Number(words);
    if (record < 0 || record >= static_cast<long>(tables_->radars.size())) Fail("no RCD record " + std::to_string(record));
    constexpr float kRadians = 0.01745329f;
    RadarDataRecord& data = tables_->radars[static_cast<size_t>(record)];
    data.RWRsound = static_cast<int32_t>(Number(words));
    data.RWRsymbol = static_cast<int16_t>(Number(words));
    data.RDRDataInd = static_cast<int16_t>(Number(words));
    data.Lethality = Real(words, "the lethality");
    data.LethalityGround = Real(words, "the ground lethality");
    data.NominalRange = Real(words, "the range");
    // The list gives degrees and the record holds radians: 60 on the line becomes 60 x 0.01745329
    // = 1.0472.
    data.BeamHalfAngle = Real(words, "the beam half-width") * kRadians;
    data.ScanHalfAngle = Real(words, "the scan half-angle") * kRadians;
    data.CoastTime = static_cast<uint32_t>(Number(words));
    data.ClutterFactor = Real(words, "the clutter factor");
    data.JammingFactor = Real(words, "the jamming factor");
    data.NotchPenalty = Real(words, "the notch factor");
    data.NotchSpeed = Real(words, "the notch speed");
    data.ChaffChance = Real(words, "the chaff factor");
    data.Flag = static_cast<uint16_t>(Number(words));
  }

  // The hardpoint mask and, from hardpoint 0 on, weapon and count pairs of the vehicle record of
  // the class line above (count 255: the weapon is a weapon list).
  void Hardpoints(std::istringstream& words) {
    const ClassTableEntry& entry = Entry(lastClass_);
    if (entry.dataType != ClassDataKind::vehicle) Fail("a hardpoints line follows a class that is no vehicle");
    VehicleClassData& vehicle = tables_->vehicles[entry.dataIndex];
    vehicle.HardpointMask = static_cast<uint16_t>(Number(words));
    std::string weapon;
    // Ends with the line, so an aircraft with fewer hardpoints just lists fewer pairs. A weapon
    // without its count fails in Number.
    for (int h = 0; h < kClassSlots && words >> weapon; ++h) {
      vehicle.Weapon[h] = static_cast<int16_t>(std::stol(weapon, nullptr, 0));
      vehicle.Weapons[h] = static_cast<uint8_t>(Number(words));
    }
    // When the loop stopped at the last slot, nothing beyond it has been read yet, so one more
    // word here means too many pairs. When it stopped because the line ended, this read fails as
    // well and the line is accepted.
    if (words >> weapon) Fail("a vehicle has at most 16 hardpoints");
  }

  // Fills one list by its number, so a records line for WLD has to come first. Weapon and quantity
  // pairs follow the quoted name, up to the end of the line.
  void WeaponList(std::istringstream& words) {
    const long number = Number(words);
    if (number < 0 || number >= static_cast<long>(tables_->weaponLists.size())) Fail("no weapon list " + std::to_string(number));
    WeaponListData& list = tables_->weaponLists[static_cast<size_t>(number)];
    // A name longer than the field is cut and still ends with a zero.
    std::snprintf(list.Name, sizeof list.Name, "%s", Quoted(words).c_str());
    std::string weapon;
    for (int e = 0; e < WeaponListData::kEntries && words >> weapon; ++e) {
      list.WeaponId[e] = static_cast<int16_t>(std::stol(weapon, nullptr, 0));
      list.Quantity[e] = static_cast<uint8_t>(Number(words));
    }
    // Works like the check in Hardpoints: a word is left over only if all entries were filled.
    if (words >> weapon) Fail("a weapon list holds at most 64 weapons");
  }

  // Reads the columns in a fixed order, and each one is required. Top speed, callsign, altitudes,
  // hardpoints and the flags are not among them; they have lines of their own and keep their
  // defaults without them.
  void VehicleData(std::istringstream& words) {
    const ClassTableEntry& entry = Entry(lastClass_);
    if (entry.dataType != ClassDataKind::vehicle) Fail("a vehicledata line follows a class that is no vehicle");
    VehicleClassData& vehicle = tables_->vehicles[entry.dataIndex];
    vehicle.HitPoints = static_cast<int16_t>(Number(words));
    std::string signature;
    if (!(words >> signature)) Fail("the radar signature is missing");
    vehicle.RCSfactor = std::stof(signature);
    vehicle.IRSignature = static_cast<uint8_t>(Number(words));
    vehicle.RadarType = static_cast<int16_t>(Number(words));
    vehicle.RadarData = static_cast<int16_t>(Number(words));
    // The sensors are not written as pairs: first come the types of all the slots, then the
    // indexes in the same slot order.
    for (uint8_t& kind : vehicle.SensorType) kind = static_cast<uint8_t>(Number(words));
    for (int16_t& index : vehicle.SensorIndex) index = static_cast<int16_t>(Number(words));
    vehicle.AirframeIndex = static_cast<int16_t>(Number(words));
    vehicle.SprayHeight = static_cast<uint8_t>(Number(words));
    vehicle.EngineSound = static_cast<int16_t>(Number(words));
    for (uint8_t& modifier : vehicle.DamageMod) modifier = static_cast<uint8_t>(Number(words));
  }

  // The only line that sets a vehicle's MaxSpeed; the speed on a unitdata line belongs to the
  // unit's record.
  void TopSpeed(std::istringstream& words) {
    const ClassTableEntry& entry = Entry(lastClass_);
    if (entry.dataType != ClassDataKind::vehicle) Fail("a topspeed line follows a class that is no vehicle");
    tables_->vehicles[entry.dataIndex].MaxSpeed = static_cast<int16_t>(Number(words));
  }

  // Two numbers, the callsign index and then the callsign slots, both kept as bytes.
  void Callsign(std::istringstream& words) {
    const ClassTableEntry& entry = Entry(lastClass_);
    if (entry.dataType != ClassDataKind::vehicle) Fail("a callsign line follows a class that is no vehicle");
    VehicleClassData& vehicle = tables_->vehicles[entry.dataIndex];
    vehicle.CallsignIndex = static_cast<uint8_t>(Number(words));
    vehicle.CallsignSlots = static_cast<uint8_t>(Number(words));
  }

  // The aircraft's highest, lowest and cruise altitudes (hundreds of feet) for route planning.
  void Altitudes(std::istringstream& words) {
    const ClassTableEntry& entry = Entry(lastClass_);
    if (entry.dataType != ClassDataKind::vehicle) Fail("an altitudes line follows a class that is no vehicle");
    VehicleClassData& vehicle = tables_->vehicles[entry.dataIndex];
    // In the order highest, lowest, cruise: 200 on the line stands for 20,000 feet.
    for (uint8_t& altitude : vehicle.Altitudes) altitude = static_cast<uint8_t>(Number(words));
  }

  // Fills the first slots of a unit alike: vehicle 40, 2 a slot and 12 slots put two of vehicle 40
  // in each of slots 0 to 11, 24 in all. A unitslot line for one of these slots must come after
  // this line, or it is overwritten.
  void UnitData(std::istringstream& words) {
    const ClassTableEntry& entry = Entry(lastClass_);
    if (entry.dataType != ClassDataKind::unit) Fail("a unitdata line follows a class that is no unit");
    UnitClassData& unit = tables_->units[entry.dataIndex];
    const auto vehicle = static_cast<int16_t>(Number(words));
    const auto perSlot = static_cast<uint8_t>(Number(words));
    const int slots = static_cast<int>(Number(words));
    // Checked before the loop, which writes straight into the arrays of kClassSlots elements. Zero
    // is allowed and leaves the slots to unitslot lines.
    if (slots < 0 || slots > kClassSlots) Fail("a unit has at most 16 vehicle slots");
    for (int slot = 0; slot < slots; ++slot) {
      unit.VehicleType[slot] = vehicle;
      unit.NumElements[slot] = perSlot;
    }
    unit.MovementType = static_cast<uint8_t>(Number(words));
    unit.MaxSpeed = static_cast<int16_t>(Number(words));
    unit.Range = static_cast<int16_t>(Number(words));
    unit.Fuel = static_cast<uint32_t>(Number(words));
  }

  void UnitRole(std::istringstream& words) {
    const ClassTableEntry& entry = Entry(lastClass_);
    if (entry.dataType != ClassDataKind::unit) Fail("a unitrole line follows a class that is no unit");
    UnitClassData& unit = tables_->units[entry.dataIndex];
    unit.Role = static_cast<uint8_t>(Number(words));
    std::string score;
    for (uint8_t& value : unit.Scores) {
      // The scores may stop early; those not given keep their value. The role itself is required.
      if (!(words >> score)) break;
      value = static_cast<uint8_t>(std::stol(score));
    }
  }

  // "fuelburn <pounds a minute>": the unit's fuel burn.
  void FuelBurn(std::istringstream& words) {
    const ClassTableEntry& entry = Entry(lastClass_);
    if (entry.dataType != ClassDataKind::unit) Fail("a fuelburn line follows a class that is no unit");
    tables_->units[entry.dataIndex].Rate = static_cast<uint16_t>(Number(words));
  }

  // "unitskills" and up to 16 ratings: the squadron's skill rating per mission skill, which a new
  // campaign starts its squadrons with and the air tasking manager draws them back towards.
  void UnitSkills(std::istringstream& words) {
    const ClassTableEntry& entry = Entry(lastClass_);
    if (entry.dataType != ClassDataKind::unit) Fail("a unitskills line follows a class that is no unit");
    UnitClassData& unit = tables_->units[entry.dataIndex];
    std::string rating;
    for (uint8_t& value : unit.Skills) {
      // As with the scores of unitrole, a line with fewer ratings leaves the rest unchanged.
      if (!(words >> rating)) break;
      value = static_cast<uint8_t>(std::stol(rating));
    }
  }

  // A unit slot of its own vehicle class: "unitslot <slot> <vehicle class index> <vehicles>".
  void UnitSlot(std::istringstream& words) {
    const ClassTableEntry& entry = Entry(lastClass_);
    if (entry.dataType != ClassDataKind::unit) Fail("a unitslot line follows a class that is no unit");
    UnitClassData& unit = tables_->units[entry.dataIndex];
    const long slot = Number(words);
    // The slot counts from 0, so 15 is the last of the 16.
    if (slot < 0 || slot >= kClassSlots) Fail("a unit has at most 16 vehicle slots");
    unit.VehicleType[slot] = static_cast<int16_t>(Number(words));
    unit.NumElements[slot] = static_cast<uint8_t>(Number(words));
  }

  // The unit's ratings against each of the eight target classes (movement types), which the
  // campaign fights with while the unit is aggregated: "unitcombat" and four groups of eight, hit
  // chance (percent), strength, weapon range (cells) and radar detection range (cells, or the
  // codes 251..255); then the percentage of each of the 11 damage types the unit takes.
  void UnitCombat(std::istringstream& words) {
    const ClassTableEntry& entry = Entry(lastClass_);
    if (entry.dataType != ClassDataKind::unit) Fail("a unitcombat line follows a class that is no unit");
    UnitClassData& unit = tables_->units[entry.dataIndex];
    // Each group runs through all the movement types before the next one starts, so the 32 numbers
    // read as four rows of eight, and column mt of every row is about the same target.
    for (uint8_t* ratings : {unit.HitChance, unit.Strength, unit.WeaponRange, unit.Detection}) {
      for (int mt = 0; mt < kClassMovementTypes; ++mt) {
        const long value = Number(words);
        // A value past the byte would wrap into a plausible rating, 260 into 4, and the highest
        // values serve as codes, so the range is checked here and not left to the cast.
        if (value < 0 || value > 255) Fail("a unit's rating is a byte");
        ratings[mt] = static_cast<uint8_t>(value);
      }
    }
    for (uint8_t& modifier : unit.DamageMod) modifier = static_cast<uint8_t>(Number(words));
  }

  // The unit record's flag byte: "unitflags <flags>" (0x80 a helicopter unit).
  void UnitFlags(std::istringstream& words) {
    const ClassTableEntry& entry = Entry(lastClass_);
    if (entry.dataType != ClassDataKind::unit) Fail("a unitflags line follows a class that is no unit");
    const long flags = Number(words);
    // 0x80 is 128 and fits; a flag of 0x100 would vanish in the cast to a byte.
    if (flags < 0 || flags > 255) Fail("a unit's flags are a byte");
    tables_->units[entry.dataIndex].Flags = static_cast<uint8_t>(flags);
  }

  // The unit's radar vehicle slot: "unitradar <slot>".
  void UnitRadar(std::istringstream& words) {
    const ClassTableEntry& entry = Entry(lastClass_);
    if (entry.dataType != ClassDataKind::unit) Fail("a unitradar line follows a class that is no unit");
    const long slot = Number(words);
    // RadarVehicle is a position in the unit's own slots, not a vehicle class index as on the
    // unitslot line.
    if (slot < 0 || slot >= kClassSlots) Fail("a unit's radar slot is one of its 16 vehicle slots");
    tables_->units[entry.dataIndex].RadarVehicle = static_cast<uint8_t>(slot);
  }

  // The vehicle's site marks (its second flags byte): "sitemarks <flags>", 1 a launcher, 2 a gun.
  void SiteMarks(std::istringstream& words) {
    const ClassTableEntry& entry = Entry(lastClass_);
    if (entry.dataType != ClassDataKind::vehicle) Fail("a sitemarks line follows a class that is no vehicle");
    tables_->vehicles[entry.dataIndex].Flags2 = static_cast<uint8_t>(Number(words));
  }

  // A squadron stores record's stock levels: the record, then weapon class index and level pairs.
  void SquadronStores(std::istringstream& words) {
    const auto record = static_cast<size_t>(Number(words));
    // A negative number has become a huge one in the cast to size_t, so this single comparison
    // refuses it too.
    if (record >= tables_->squadronStores.size()) Fail("a squadronstores line names a record past the SSD count");
    std::string weapon, level;
    while (words >> weapon >> level) {
      const long index = std::stol(weapon);
      // The weapon index is used directly as the position in Stores, so it has to be checked
      // before the write. Weapons that are not listed keep their stock level.
      if (index < 0 || index >= SquadronStoresData::kRecordSize - 3) Fail("a squadronstores weapon index is out of range");
      tables_->squadronStores[record].Stores[index] = static_cast<uint8_t>(std::stol(level));
    }
  }

  void FeatureData(std::istringstream& words) {
    const ClassTableEntry& entry = Entry(lastClass_);
    if (entry.dataType != ClassDataKind::feature) Fail("a featuredata line follows a class that is no feature");
    FeatureClassData& feature = tables_->features[entry.dataIndex];
    feature.HitPoints = static_cast<int16_t>(Number(words));
    feature.Flags = static_cast<uint16_t>(Number(words));
    feature.RadarType = static_cast<int16_t>(Number(words));
    feature.RepairTime = static_cast<int16_t>(Number(words));
    std::string modifier;
    for (uint8_t& percent : feature.DamageMod) {
      // The modifiers at the end of the line are optional. Once the line is used up each further
      // read fails, and the remaining modifiers keep their defaults.
      if (words >> modifier) percent = static_cast<uint8_t>(std::stol(modifier));
    }
  }

  void FeatureDetail(std::istringstream& words) {
    const ClassTableEntry& entry = Entry(lastClass_);
    if (entry.dataType != ClassDataKind::feature) Fail("a featuredetail line follows a class that is no feature");
    const long level = Number(words);
    // The level is stored in the record's Priority byte; featuredata does not touch that field, so
    // the two lines may come in either order.
    if (level < 0 || level > 5) Fail("an object detail level is 0 to 5");
    tables_->features[entry.dataIndex].Priority = static_cast<uint8_t>(level);
  }

  // Links an objective to its point headers and features by position in their tables. Those tables
  // grow in the order of the list's lines, so inserting a feature or pointheader line shifts the
  // numbers that later records are known by, and the objective lines have to follow.
  void Objective(std::istringstream& words) {
    const ClassTableEntry& entry = Entry(lastClass_);
    if (entry.dataType != ClassDataKind::objective) Fail("an objective line follows a class that is no objective");
    ObjectiveClassData& objective = tables_->objectives[entry.dataIndex];
    objective.RateValue = static_cast<int16_t>(Number(words));
    objective.FirstPointHeader = static_cast<int16_t>(Number(words));
    objective.FirstFeature = static_cast<int16_t>(Number(words));
    objective.FeatureCount = static_cast<uint8_t>(Number(words));
    objective.RadarFeature = static_cast<uint8_t>(Number(words));
    std::string range;
    for (uint8_t& detection : objective.Detection) {
      if (words >> range) detection = static_cast<uint8_t>(std::stol(range));
    }
    // The line has no column for these; each objective gets 100 for every damage type.
    for (uint8_t& modifier : objective.DamageMod) modifier = 100;
  }

  // Appends a feature entry; the first such line becomes entry 1. Index comes from the list
  // unchecked against the class table, and the offsets are whole numbers, since Number refuses a
  // fraction.
  void Feature(std::istringstream& words) {
    FeatureEntry feature;
    feature.Index = static_cast<int16_t>(Number(words));
    feature.Flags = static_cast<uint16_t>(Number(words));
    feature.Value = static_cast<uint8_t>(Number(words));
    feature.OffsetX = static_cast<float>(Number(words));
    feature.OffsetY = static_cast<float>(Number(words));
    feature.OffsetZ = static_cast<float>(Number(words));
    feature.Heading = static_cast<int16_t>(Number(words));
    tables_->featureEntries.push_back(feature);
  }

  // Appends a point header, the first one as number 1. A runwayend line adds to the header
  // appended last, so it has to come before the next pointheader line.
  void Header(std::istringstream& words) {
    PointHeader header;
    header.type = static_cast<uint8_t>(Number(words));
    header.lastOffset = static_cast<uint8_t>(Number(words));
    header.first = static_cast<int16_t>(Number(words));
    header.next = static_cast<int16_t>(Number(words));
    header.runwayNumber = static_cast<uint8_t>(Number(words));
    header.heading = static_cast<int16_t>(Number(words));
    std::string feature;
    for (uint8_t& slot : header.features) {
      if (words >> feature) slot = static_cast<uint8_t>(std::stol(feature));
    }
    tables_->pointHeaders.push_back(header);
  }

  void RunwayEnd(std::istringstream& words) {
    // The empty record 0 is always there, so a size of 1 still means that no header has been read.
    if (tables_->pointHeaders.size() < 2) Fail("a runwayend line follows no point header");
    PointHeader& header = tables_->pointHeaders.back();
    header.directionX = static_cast<float>(Number(words));
    header.directionY = static_cast<float>(Number(words));
    header.side = static_cast<int8_t>(Number(words));
    header.atcValue = static_cast<int16_t>(Number(words));
  }

  void Point(std::istringstream& words) {
    PointData point;
    point.type = static_cast<uint8_t>(Number(words));
    point.flags = static_cast<uint8_t>(Number(words));
    point.offsetEast = static_cast<float>(Number(words));
    point.offsetNorth = static_cast<float>(Number(words));
    point.branchForward = static_cast<uint16_t>(Number(words));
    point.branchBack = static_cast<uint16_t>(Number(words));
    words >> std::ws;
    // The junction link is optional. Skipping blanks first makes the end of the line show up even
    // after trailing spaces; otherwise Number would be called and fail with a missing number.
    if (!words.eof()) point.junctionLink = static_cast<uint16_t>(Number(words));
    tables_->points.push_back(point);
  }

  // One warning-receiver record (after its records line): its range factor and its field of view,
  // maximum and minimum elevation, minimum and maximum azimuth (degrees).
  void Rwr(std::istringstream& words) {
    const long record = Number(words);
    if (record < 0 || record >= static_cast<long>(tables_->rwrs.size())) Fail("no rwd record " + std::to_string(record));
    constexpr float kRadians = 0.01745329f;
    // The line gives the upper elevation before the lower one but the left azimuth before the
    // right one, so the maximum comes first for one pair and the minimum for the other.
    RwrData& data = tables_->rwrs[static_cast<size_t>(record)];
    data.rangeFactor = Real(words, "the range factor");
    data.maxElevation = Real(words, "the upper elevation") * kRadians;
    data.minElevation = Real(words, "the lower elevation") * kRadians;
    data.minAzimuth = Real(words, "the left azimuth") * kRadians;
    data.maxAzimuth = Real(words, "the right azimuth") * kRadians;
  }

  // An ICD record: nominal range (ft), field of view and gimbal limit (degrees), ground factor and
  // flare chance.
  void Irst(std::istringstream& words) {
    const long record = Number(words);
    if (record < 0 || record >= static_cast<long>(tables_->irsts.size())) Fail("no ICD record " + std::to_string(record));
    constexpr float kRadians = 0.01745329f;
    // The record is a plain array, so the position carries the meaning. Only elements 1 and 2 are
    // angles and turned into radians; a 3 degree field of view is stored as 0.05236.
    float* v = tables_->irsts[static_cast<size_t>(record)].values;
    v[0] = Real(words, "the nominal range");
    v[1] = Real(words, "the field of view") * kRadians;
    v[2] = Real(words, "the gimbal limit") * kRadians;
    v[3] = Real(words, "the ground factor");
    v[4] = Real(words, "the flare chance");
  }

  // A vsd record: nominal range (ft), upper and lower elevation, left and right azimuth (degrees).
  void Visual(std::istringstream& words) {
    const long record = Number(words);
    if (record < 0 || record >= static_cast<long>(tables_->visuals.size())) Fail("no vsd record " + std::to_string(record));
    constexpr float kRadians = 0.01745329f;
    float* v = tables_->visuals[static_cast<size_t>(record)].values;
    v[0] = Real(words, "the nominal range");
    // Signs are kept by the conversion: a left azimuth of -60 degrees is stored as -1.0472.
    v[1] = Real(words, "the upper elevation") * kRadians;
    v[2] = Real(words, "the lower elevation") * kRadians;
    v[3] = Real(words, "the left azimuth") * kRadians;
    v[4] = Real(words, "the right azimuth") * kRadians;
  }

  // The vehicle record above's visibility byte (64ths; 0 counts as 64).
  void Visibility(std::istringstream& words) {
    const ClassTableEntry& entry = Entry(lastClass_);
    if (entry.dataType != ClassDataKind::vehicle) Fail("a visibility line follows a class that is no vehicle");
    // 32 stands for 32/64, one half; 64 and 0 both stand for the full value.
    tables_->vehicles[entry.dataIndex].Visibility = static_cast<uint8_t>(Number(words));
  }

  // The seats that eject from the aircraft.
  void Crew(std::istringstream& words) {
    const ClassTableEntry& entry = Entry(lastClass_);
    if (entry.dataType != ClassDataKind::vehicle) Fail("a crew line follows a class that is no vehicle");
    tables_->vehicles[entry.dataIndex].CrewCount = static_cast<uint8_t>(Number(words));
  }

  // The vehicle record's flag byte (0x40: a dispenser the aircraft's countermeasures run).
  void VehicleFlags(std::istringstream& words) {
    const ClassTableEntry& entry = Entry(lastClass_);
    if (entry.dataType != ClassDataKind::vehicle) Fail("a vehicleflags line follows a class that is no vehicle");
    tables_->vehicles[entry.dataIndex].Flags = static_cast<uint8_t>(Number(words));
  }

  // The vehicle record's flags word (0x8000: a ground vehicle towing a load).
  void ClassFlags(std::istringstream& words) {
    // The list can set three separate flag fields of a vehicle: vehicleflags writes the byte
    // Flags, sitemarks the byte Flags2 and this line the 16-bit FlagsWord. A bit from one has no
    // meaning in another.
    const ClassTableEntry& entry = Entry(lastClass_);
    if (entry.dataType != ClassDataKind::vehicle) Fail("a classflags line follows a class that is no vehicle");
    tables_->vehicles[entry.dataIndex].FlagsWord = static_cast<uint16_t>(Number(words));
  }

  // Names its entry itself and leaves lastClass_ alone, so it does not change which class the next
  // detail line belongs to. Class writes none of these fields, so a vu line may come before or
  // after the entry's class line.
  void Vu(std::istringstream& words) {
    VuEntityType& type = Entry(Number(words)).vuClassData;
    type.collisionRadius = static_cast<float>(Number(words));
    type.fullUpdateInterval = static_cast<uint32_t>(Number(words));
    type.dropTime = static_cast<uint32_t>(Number(words));
    type.positionUpdateScale = static_cast<float>(Number(words));
    type.conflictPriority = static_cast<uint16_t>(Number(words));
  }

  // Sizes one of the tables whose records are addressed by number. It has to come before the lines
  // that fill them, which refuse a number past the count. A second line for the same file with a
  // smaller count drops the records beyond it.
  void Records(std::istringstream& words) {
    std::string file;
    words >> file;
    const size_t count = static_cast<size_t>(Number(words));
    ClassTables& t = *tables_;
    // The names must match exactly, capitals included: rwd and vsd are written small, the others
    // in capitals. ACD and RKT records have no line that fills them, so they keep their default
    // values.
    if (file == "RCD") t.radars.resize(count);
    else if (file == "ICD") t.irsts.resize(count);
    else if (file == "rwd") t.rwrs.resize(count);
    else if (file == "vsd") t.visuals.resize(count);
    else if (file == "SWD") t.simWeapons.resize(count);
    else if (file == "ACD") t.aircraftDefinitions.resize(count);
    else if (file == "WLD") t.weaponLists.resize(count);
    else if (file == "SSD") t.squadronStores.resize(count);
    else if (file == "RKT") t.rockets.resize(count);
    else Fail("\"" + file + "\" is not a file of plain records");
  }

  void Statement(const std::string& statement, std::istringstream& words) {
    // The other statements work on the entries or on tables that belong to them, so nothing is
    // accepted before the table line has created at least one.
    if (statement != "table" && tables_->entries.empty()) Fail("the list must begin with its table line");
    if (statement == "table") Table(words);
    else if (statement == "class") Class(words);
    else if (statement == "weapon") Weapon(words);
    else if (statement == "weaponkind") WeaponKind(words);
    else if (statement == "gunbytes") GunBytes(words);
    else if (statement == "hardpoints") Hardpoints(words);
    else if (statement == "weaponstores") WeaponStores(words);
    else if (statement == "weaponheights") WeaponHeights(words);
    else if (statement == "weaponradar") WeaponRadar(words);
    else if (statement == "storemasks") StoreMasks(words);
    else if (statement == "simweapon") SimWeapon(words);
    else if (statement == "radar") Radar(words);
    else if (statement == "rwr") Rwr(words);
    else if (statement == "irst") Irst(words);
    else if (statement == "visual") Visual(words);
    else if (statement == "visibility") Visibility(words);
    else if (statement == "crew") Crew(words);
    else if (statement == "vehicleflags") VehicleFlags(words);
    else if (statement == "classflags") ClassFlags(words);
    else if (statement == "weaponlist") WeaponList(words);
    else if (statement == "vu") Vu(words);
    else if (statement == "records") Records(words);
    else if (statement == "objective") Objective(words);
    else if (statement == "unitdata") UnitData(words);
    else if (statement == "unitrole") UnitRole(words);
    else if (statement == "unitskills") UnitSkills(words);
    else if (statement == "unitslot") UnitSlot(words);
    else if (statement == "unitradar") UnitRadar(words);
    else if (statement == "unitflags") UnitFlags(words);
    else if (statement == "unitcombat") UnitCombat(words);
    else if (statement == "sitemarks") SiteMarks(words);
    else if (statement == "fuelburn") FuelBurn(words);
    else if (statement == "squadronstores") SquadronStores(words);
    else if (statement == "vehicledata") VehicleData(words);
    else if (statement == "callsign") Callsign(words);
    else if (statement == "topspeed") TopSpeed(words);
    else if (statement == "altitudes") Altitudes(words);
    else if (statement == "featuredata") FeatureData(words);
    else if (statement == "featuredetail") FeatureDetail(words);
    else if (statement == "feature") Feature(words);
    else if (statement == "pointheader") Header(words);
    else if (statement == "point") Point(words);
    else if (statement == "runwayend") RunwayEnd(words);
    else if (statement == "priorities") {
      // Read into a variable first: the count comes before the score on the line, and C++ does not
      // fix the order in which the arguments of a call are evaluated.
      const size_t count = static_cast<size_t>(Number(words));
      // Replaces the whole table with count entries of the same score; priority lines then change
      // single entries and so have to come later.
      tables_->dirtyPriorities.assign(count, DirtyPriority{static_cast<uint32_t>(Number(words))});
    } else if (statement == "priority") {
      const long entry = Number(words);
      if (entry < 0 || entry >= static_cast<long>(tables_->dirtyPriorities.size())) Fail("no priority entry there");
      tables_->dirtyPriorities[static_cast<size_t>(entry)].score = static_cast<uint32_t>(Number(words));
    } else if (statement == "icon") {
      const auto image = static_cast<uint32_t>(Number(words));
      tables_->iconSubstitutions.push_back(IconSubstitution{image, static_cast<uint32_t>(Number(words))});
    } else if (statement == "visid") {
      const int from = static_cast<int>(Number(words));
      // The first number is already in from, for the same reason as the count of priorities: two
      // reads within one call could happen in either order and swap the pair.
      visIds_.emplace_back(from, static_cast<int>(Number(words)));
    } else if (statement == "rackgroup") {
      RackGroup group;
      std::string rack;
      while (words >> rack) group.racks.push_back(static_cast<int32_t>(std::stol(rack)));
      // The count is taken from the racks on the line and so cannot disagree with them. Groups are
      // numbered from 0 in the order of their lines, with no empty group in front, unlike the
      // tables that Read starts with a blank record.
      group.count = static_cast<int32_t>(group.racks.size());
      rackGroups_.push_back(group);
    } else if (statement == "racks") {
      // Starts all racks afresh, so it has to precede the rack lines; one that came later would
      // wipe what they filled in.
      racks_.assign(static_cast<size_t>(Number(words)), Rack{});
    } else if (statement == "rack") {
      const long number = Number(words);
      if (number < 0 || number >= static_cast<long>(racks_.size())) Fail("no rack " + std::to_string(number));
      Rack& rack = racks_[static_cast<size_t>(number)];
      rack.classIndex = static_cast<int32_t>(Number(words));
      rack.capacity = static_cast<int32_t>(Number(words));
      std::string third;
      // The launch mode may be left out and then keeps the default from Rack.
      if (words >> third) rack.launchMode = static_cast<int32_t>(std::stol(third));
    } else {
      Fail("unknown statement \"" + statement + "\"");
    }
  }

  const std::string& list_;
  ClassTables* tables_ = nullptr;
  int lineNumber_ = 0;
  // The entry that detail lines apply to; -1 until the first class line, which Entry refuses.
  long lastClass_ = -1;
  std::string tableName_;
  std::vector<std::pair<int, int>> visIds_;
  std::vector<RackGroup> rackGroups_;
  std::vector<Rack> racks_;
};

// Encodes all the tables together and writes each resulting file into the sample object folder
// under the file name the encoder gave it.
void WriteTables(const Installation& data, const std::string& name, const ClassTables& tables) {
  for (const ClassTableFile& file : EncodeClassTableFiles(name.c_str(), tables)) {
    data.WriteBytes(std::string(kSampleObjectFolder) + "\\" + file.fileName, file.bytes);
  }
}

}  // namespace

// Reads the whole list before writing, so an error in any line leaves the installation's files
// untouched. The racks and the visual ids are written as text files of their own, because they are
// not part of ClassTables.
void WriteClassDataFromList(const Installation& data, const std::string& list) {
  ClassTables tables;
  ListReader reader(list);
  reader.Read(tables);
  // Any statement before the table line already fails in the reader, so this is reached only by a
  // list that is empty or holds nothing but comments.
  if (reader.TableName().empty()) throw std::runtime_error("classes list: no table line");
  WriteTables(data, reader.TableName(), tables);
  data.WriteText(std::string(kSampleObjectFolder) + "\\Rack.dat", RackTable::Format(reader.RackGroups(), reader.Racks()));
  data.WriteText("Campaign\\Save\\visid.map", VisIdMap::Format(reader.VisIds()));
}

void WriteSampleClassData(const Installation& data) { WriteClassDataFromList(data, kSampleClassList); }

// Gives the tables to the caller without writing files. The data pointers are set in a second
// pass, since the vectors may move their records while lines are still being appended. For the
// same reason the caller must not grow the objective, feature or unit tables afterwards. Weapon
// and vehicle entries get no pointer here and are reached through dataIndex.
void ReadClassList(const std::string& list, ClassTables& tables) {
  ListReader reader(list);
  reader.Read(tables);
  for (ClassTableEntry& entry : tables.entries) {
    if (entry.dataType == ClassDataKind::objective) {
      entry.dataPtr = &tables.objectives[entry.dataIndex];
      // Keeps the largest type byte among the objective entries: types 3, 9 and 5 give 9, unless
      // the tables came in with a higher value.
      tables.highestObjectiveType = std::max(tables.highestObjectiveType, entry.Key(VU_TYPE));
    }
    if (entry.dataType == ClassDataKind::feature) entry.dataPtr = &tables.features[entry.dataIndex];
    if (entry.dataType == ClassDataKind::unit) entry.dataPtr = &tables.units[entry.dataIndex];
  }
}

void ReadSampleClassList(ClassTables& tables) { ReadClassList(kSampleClassList, tables); }
