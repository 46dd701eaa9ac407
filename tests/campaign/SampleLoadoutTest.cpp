// The sample installation's fighters armed as instant action arms them: the player's flight from
// the defaults file, a wave's flight through the loadout choice.
#include <gtest/gtest.h>

#include <string>

#include "VuTestLibrary.h"
#include "app/GlobalSettings.h"
#include "campaign/modes/InstantAction.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/air/FlightWeapons.h"
#include "resmgr/ResMgr.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/classtable/WeaponScore.h"

namespace {

// Checks what hangs on a fighter's hardpoints after two ways of arming it: the stores
// LoadIADefaults reads for the player, and those LoadWeapons picks for a flight entity. Both tests
// find the flight class by its key in tables read from the sample data. The first compares each
// store with what the flight's first vehicle class can carry there, the second reads the loadout
// back from the flight. The fixture installs this function as the class-entry hook, so entity
// types resolve against the same tables; a type without an entry gives null.
const VuEntityType* SampleEntry(uint16_t type) {
  const ClassTableEntry* entry = GetClassEntry(type);
  return entry != nullptr ? &entry->vuClassData : nullptr;
}

// The folders are set before the resource manager starts and the tables are read, and the hook
// goes in once the tables are filled. TearDown takes the hook out before it clears the tables,
// because the hook hands out pointers to class entries.
class SampleLoadoutTest : public VuLibraryTest {
 protected:
  void SetUp() override {
    VuLibraryTest::SetUp();
    gFolders.data = CALIX_SAMPLE_DATA;
    gFolders.object = std::string(CALIX_SAMPLE_DATA) + "\\terrdata\\objects";
    gFolders.campaignSave = std::string(CALIX_SAMPLE_DATA) + "\\Campaign\\Save";
    ResInit(nullptr);
    ClassTablesProblem problem;
    ASSERT_TRUE(ReadClassTables("Vortan4", gClassTables, &problem)) << problem.message << ": " << problem.detail;
    ResExit();
    VuxSetClassEntryHook(SampleEntry);
  }
  void TearDown() override {
    SetIAFolder("");
    VuLibraryTest::TearDown();
    VuxSetClassEntryHook(nullptr);
    gClassTables.Clear();
    gFolders = ProgramFolders{};
  }
  // The class-table index of the entry with the keys (domain, class, type, subtype, specific).
  static int Find(uint8_t domain, uint8_t kind, uint8_t type, uint8_t stype, uint8_t sp) {
    const uint8_t keys[8] = {domain, kind, type, stype, sp, 0, 0, 0};
    return FindClassEntry(gClassTables, keys);
  }
  // Goes from the unit's entry to its first vehicle type, which is itself an index into the
  // entries. The class must be a unit whose slot 0 names a vehicle, as both casts rely on it.
  static const VehicleClassData& VehicleOf(int unitClass) {
    const auto* unit = static_cast<const UnitClassData*>(gClassTables.entries[static_cast<size_t>(unitClass)].dataPtr);
    const auto* vehicle =
        static_cast<const VehicleClassData*>(gClassTables.entries[static_cast<size_t>(unit->VehicleType[0])].dataPtr);
    return *vehicle;
  }
  // Weapon[hardpoint] has two meanings: a weapon index, or, when Weapons[hardpoint] is
  // kWeaponList, the number of a list whose entries are searched in turn.
  static bool Carries(const VehicleClassData& vehicle, int hardpoint, int weapon) {
    if (vehicle.Weapons[hardpoint] != VehicleClassData::kWeaponList) return vehicle.Weapon[hardpoint] == weapon;
    for (int e = 0; e < WeaponListData::kEntries; ++e) {
      if (GetWeaponListWeapon(vehicle.Weapon[hardpoint], e) == weapon) return true;
    }
    return false;
  }
  static std::string Name(int weapon) { return gClassTables.weapons[static_cast<size_t>(weapon)].Name; }
};

TEST_F(SampleLoadoutTest, ThePlayersDefaultsAreStoresTheFighterCarriesWhereTheyHang) {
  const int flightClass = Find(2, 6, 1, 9, 3);
  ASSERT_GT(flightClass, 0);
  const VehicleClassData& fighter = VehicleOf(flightClass);
  for (const char mode : {'f', 'm'}) {
    SetIAFolder(std::string(CALIX_SAMPLE_DATA) + "\\Campaign\\Save");
    IAState().mode = mode;
    LoadIADefaults();
    int stores = 0;
    for (int h = 0; h < InstantActionState::kHardpoints; ++h) {
      const IAWeapon& weapon = IAState().weapons[h];
      // A count of zero marks an empty hardpoint, whose id is not looked at.
      if (weapon.count == 0) continue;
      ++stores;
      EXPECT_TRUE(Carries(fighter, h, weapon.id)) << mode << ": " << Name(weapon.id) << " on hardpoint " << h;
    }
    EXPECT_GE(stores, 3) << mode;
    EXPECT_EQ(Name(IAState().weapons[0].id), "20mm cannon");
    EXPECT_EQ(Name(IAState().weapons[1].id), "AIM-9M");
    EXPECT_EQ(GetWeaponClassBits(IAState().weapons[1].id), 4) << "an air-to-air missile";
    EXPECT_EQ(GetWeaponGuidance(IAState().weapons[1].id), 2) << "heat-seeking";
  }
}

// A wave's flight gets LoadWeapons with the wave's default weapon words: guns (98), heat (2, 2),
// radar (2, 4), against air targets. The MiG carries radar missiles on its rails, taken first, and
// heat missiles on its pylons; the player's type two of each.
TEST_F(SampleLoadoutTest, AWavesFightersCarryTheGunAndAirToAirMissilesOnly) {
  struct Case {
    const char* what;
    uint8_t stype, sp;
    int heat, radar;
  } cases[] = {{"the player's type", 9, 3, 2, 2}, {"the waves' MiG-29", 8, 14, 2, 4}};
  for (const Case& c : cases) {
    const int flightClass = Find(2, 6, 1, c.stype, c.sp);
    ASSERT_GT(flightClass, 0) << c.what;
    // The entity type is the class index plus 100, so class 40 would be made as type 140.
    auto* made = new FlightClass(static_cast<uint16_t>(flightClass + 100), nullptr, nullptr);
    VuReferenceEntity(made);
    FlightClass& flight = *made;
    EXPECT_GT(LoadWeapons(made, nullptr, nullptr, 5, 98, 0, 0), 0) << c.what;
    // These two calls add to the loadout the gun call began, so one loadout is expected below.
    // Their results show in the hardpoint counts.
    LoadWeapons(made, nullptr, nullptr, 5, 2, 0, 2);
    LoadWeapons(made, nullptr, nullptr, 5, 2, 0, 4);
    ASSERT_EQ(flight.GetLoadoutCount(), 1) << c.what;
    EXPECT_EQ(Name(flight.GetWeaponId(0, 0)), "20mm cannon") << c.what;
    EXPECT_GT(flight.GetWeaponCount(0, 0), 0) << c.what;
    int heat = 0, radar = 0;
    // Hardpoint 0 holds the gun checked above, so the missile count starts at 1. It counts
    // hardpoints, not missiles: a station with two AIM-9M adds 1 to heat.
    for (int h = 1; h < LoadoutStruct::kHardpoints; ++h) {
      if (flight.GetWeaponCount(h, 0) == 0) continue;
      const std::string name = Name(flight.GetWeaponId(h, 0));
      EXPECT_TRUE(name == "AIM-9M" || name == "AIM-120") << c.what << ": " << name << " on hardpoint " << h
                                                         << ", no bombs against aircraft";
      heat += name == "AIM-9M" ? 1 : 0;
      radar += name == "AIM-120" ? 1 : 0;
    }
    EXPECT_EQ(heat, c.heat) << c.what;
    EXPECT_EQ(radar, c.radar) << c.what;
    VuDeReferenceEntity(made);
  }
}

}  // namespace
