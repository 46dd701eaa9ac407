// The unit class: the factories, the roster, the flags and their dirty marks, the fields, the walks
// and the air unit's answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "LogCapture.h"
#include "UnitWorld.h"
#include "app/log/LogFile.h"
#include "campaign/Campaign.h"
#include "campaign/core/CampEntityNumbers.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/teams/Team.h"
#include "platform/desktop/MessageBox.h"
#include "vortlib/classtable/ClassTable.h"
#include "vu/core/VuCollectionManager.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuLinkedList.h"

namespace {

class UnitTest : public UnitWorldTest {};

// The arguments pick a land class of type 1 and stype 2, which the class table resolves to the
// armor battalion. NewUnit must also have inserted the unit by the time it returns, so the lookup
// by id finds the same pointer.
TEST_F(UnitTest, NewUnitBuildsTheKindFillsTheRosterAndInsertsIt) {
  UnitClass* unit = NewUnit(3, 1, 2, 0, nullptr);
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->Type(), kArmorBattalion);
  EXPECT_NE(dynamic_cast<TestGroundUnit*>(unit), nullptr);
  EXPECT_EQ(vuDatabase->Find(unit->Id()), unit);
  // The roster packs two bits per slot, slot 0 lowest. Three vehicles in slot 0 and two in slot 1
  // give 3 + (2 << 2) = 11.
  EXPECT_EQ(unit->GetRoster(), 3u | (2u << 2));
  EXPECT_EQ(unit->GetNameId(), unit->GetCampID());
  EXPECT_EQ(unit->GetOdds(), 50);
  EXPECT_EQ(unit->GetUnitClassData(), &UnitData(kArmorBattalion));
  // The unit id has to fall within the block of numbers kept for units, both ends included.
  EXPECT_GE(unit->Id().num, CampEntityNumbers::kFirstUnit);
  EXPECT_LE(unit->Id().num, CampEntityNumbers::kLastUnit);
  EXPECT_EQ(unit->GetMovementType(), MoveTracked);
}

TEST_F(UnitTest, FactoriesRefuseWhatNoClassServes) {
  std::vector<std::string> boxes;
  // The observer captures a local vector by reference, so it has to be taken off again before the
  // test returns. The checks in between are EXPECTs, which do not leave the function when they
  // fail, so the reset below is still reached.
  platform::SetMessageBoxObserver([&](std::string_view caption, std::string_view text) {
    boxes.push_back(std::string(caption) + ": " + std::string(text));
  });
  // Two refusals look alike to the caller but differ for the user: a combination with no class
  // returns null silently, while a class that exists but is no unit kind also raises a message
  // box.
  EXPECT_EQ(NewUnit(3, 9, 1, 0, nullptr), nullptr) << "no class";
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(NewUnit(3, 3, 1, 0, nullptr), nullptr) << "a land type 3 is no unit kind";
  EXPECT_EQ(boxes, std::vector<std::string>{"Error: Type conflict while creating unit."});
  platform::SetMessageBoxObserver(nullptr);

  const std::vector<uint8_t> bytes(200, 0);
  platform::ByteReader zero(bytes.data(), bytes.size());
  // Type 0 is turned away with a null result, even though the stream holds plenty of bytes.
  EXPECT_EQ(NewUnitFromStream(0, zero, 85), nullptr);
  LogCapture log("campaign");
  platform::ByteReader odd(bytes.data(), bytes.size());
  EXPECT_EQ(NewUnitFromStream(kOddUnit, odd, 85), nullptr);
  // A type conflict met while reading also fails the reader, so a caller can tell that the stream
  // is no longer usable from the reader itself and not just from the null unit.
  EXPECT_TRUE(odd.Failed());
  EXPECT_TRUE(log.Text().find("Type conflict while creating unit. (type " + std::to_string(kOddUnit) + ")") != std::string::npos);
}

TEST_F(UnitTest, KindsWithoutTheirClassMakeNothingAndSayWhy) {
  // An empty builder leaves the task force kind without a class to construct. SetUnitBuilder hands
  // back the builder it replaces, which is kept so that the last line can restore it for later
  // tests.
  const UnitBuilder previous = SetUnitBuilder(UnitKind::taskForce, {});
  EXPECT_EQ(NewUnit(4, 1, 1, 0, nullptr), nullptr);
  EXPECT_EQ(Calls(), std::vector<std::string>{"TaskForceClass"});
  SetUnitBuilder(UnitKind::taskForce, previous);
}

TEST_F(UnitTest, RosterSlotsHoldTwoBitsAndCountOnlyWithATeam) {
  auto* unit = AddUnit<TestGroundUnit>(kArmorBattalion, 5, 5, 1);
  unit->SetSlotVehicles(3, 2);
  // Counts above 3 are clamped, not masked: 9 is stored as 3, where keeping its low two bits would
  // have left 1. Slot 15 is the last one, so it fills bits 30 and 31, and the write to slot 16 is
  // ignored.
  unit->SetSlotVehicles(15, 9);
  unit->SetSlotVehicles(16, 1);
  EXPECT_EQ(unit->GetRoster(), (2u << 6) | (3u << 30));
  EXPECT_EQ(unit->GetNumVehicles(3), 2);
  // Slot 3 holds 2 and slot 15 holds the clamped 3, which makes 5.
  EXPECT_EQ(unit->CountVehicles(), 5);
  EXPECT_EQ(unit->CountFullStrength(), 5);
  EXPECT_EQ(unit->CountElements(), 2);
  // Entity types run 100 above class table indexes, and the slot's vehicle type is reported as an
  // index.
  EXPECT_EQ(unit->GetSlotVehicleType(1), kTankVehicle - 100);

  // Filling the roster needs no team, but counting vehicles does. The orphan gets the same 3 and 2
  // as any armor battalion, and still counts 0.
  auto* orphan = AddUnit<TestGroundUnit>(kArmorBattalion, 6, 6, 6);
  orphan->InitRoster();
  EXPECT_EQ(orphan->UsedSlots(), 16);
  EXPECT_EQ(orphan->GetRoster(), 3u | (2u << 2));
  EXPECT_EQ(orphan->CountVehicles(), 0) << "no team object for country 6";
}

TEST_F(UnitTest, AFlightsFullStrengthIsFourAndParentsSumTheirElements) {
  auto* flight = AddUnit<TestAirUnit>(kFlightUnit, 5, 5, 1);
  // Four is the answer although no slot of this flight has been filled.
  EXPECT_EQ(flight->CountFullStrength(), 4);
  auto* brigade = AddUnit<TestGroundUnit>(kBrigade, 5, 5, 1);
  auto* a = AddUnit<TestGroundUnit>(kArmorBattalion, 5, 5, 1);
  auto* b = AddUnit<TestGroundUnit>(kArmorBattalion, 5, 6, 1);
  // One battalion is at full strength and the other has a single vehicle, so that current and full
  // strength differ: the brigade counts 5 + 1 = 6 vehicles, but 5 + 5 = 10 at full strength, since
  // the latter ignores losses in the roster.
  a->InitRoster();
  b->SetSlotVehicles(0, 1);
  brigade->elements = {a, b};
  EXPECT_EQ(brigade->CountVehicles(), 6);
  EXPECT_EQ(brigade->CountFullStrength(), 10);
  EXPECT_EQ(brigade->CountElements(), 2);
}

// One row for each setter: the bit it controls and the dirty priority entries it must use when the
// bit goes on and when it goes off. The member pointer lets one loop drive every setter.
struct FlagCase {
  const char* name;
  void (UnitClass::*set)(bool);
  uint32_t bit;
  int onEntry, offEntry;  // -1: no mark
};

TEST_F(UnitTest, FlagSettersMarkOnlyARealChangeWithTheirEntries) {
  const FlagCase cases[] = {
      {"dead", &UnitClass::SetDead, UnitFlag::dead, 36, 37},
      {"flag4", &UnitClass::SetFlag4, UnitFlag::ordered, -1, -1},
      {"flag10", &UnitClass::SetFlag10, UnitFlag::commanded, 38, 39},
      {"topLevel", &UnitClass::SetTopLevel, UnitFlag::topLevel, 40, 41},
      {"engaged", &UnitClass::SetEngaged, UnitFlag::engaged, 42, 43},
      {"flag80", &UnitClass::SetFlag80, UnitFlag::onSitePoints, 42, 43},
      {"cargoPaired", &UnitClass::SetCargoPaired, UnitFlag::cargoPaired, 48, 49},
      {"brokenQuiet", &UnitClass::SetBrokenQuiet, UnitFlag::broken, 54, 55},
      {"inactive", &UnitClass::SetCargo, UnitFlag::inactive, 56, 57},
      {"flag100000Quiet", &UnitClass::SetFlag100000Quiet, UnitFlag::inPlay, -1, -1},
      {"flag200000Alt", &UnitClass::SetFlag200000Alt, UnitFlag::pilotsAssigned, 66, 67},
      {"flag2000000", &UnitClass::SetFlag2000000, UnitFlag::killThis, 90, 91},
      {"flag8000000", &UnitClass::SetFlag8000000, UnitFlag::detourEnded, -1, -1},
  };
  // Each entry gets its own score, so the growth of a unit's dirty score names the entry that was
  // used: 1036 can come from entry 36 alone. Two marks would add at least 2000, above the highest
  // single score of 1199, so a double mark shows up as well.
  for (int entry = 0; entry < 200; ++entry) gClassTables.dirtyPriorities[entry].score = 1000u + entry;
  for (const FlagCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new unit for every row keeps the bits and score of one setter out of the next row's
    // checks.
    auto* unit = AddUnit<TestGroundUnit>(kAirDefenseBattalion, 9, 9, 1);
    const uint32_t before = unit->DirtyScore();
    (unit->*c.set)(false);
    EXPECT_EQ(unit->DirtyScore(), before) << "clearing a clear bit marks nothing";
    (unit->*c.set)(true);
    EXPECT_NE(unit->GetUnitFlags() & c.bit, 0u);
    const uint32_t afterOn = unit->DirtyScore();
    // For the dead row the score must rise by exactly 1000 + 36 = 1036; a row with -1 must leave
    // it unchanged.
    EXPECT_EQ(afterOn - before, c.onEntry < 0 ? 0u : 1000u + c.onEntry);
    (unit->*c.set)(true);
    EXPECT_EQ(unit->DirtyScore(), afterOn);
    (unit->*c.set)(false);
    EXPECT_EQ(unit->GetUnitFlags() & c.bit, 0u);
    // Measured from afterOn, this sees the off entry by itself, such as 1037 for the dead row. It
    // also proves that the repeated set above added nothing.
    EXPECT_EQ(unit->DirtyScore() - afterOn, c.offEntry < 0 ? 0u : 1000u + c.offEntry);
    // Dirty bits stay set after the flag is cleared again, so a marking row ends with some bit set
    // and an unmarked row with none.
    EXPECT_EQ(unit->UnitDirtyBits() != 0, c.onEntry >= 0);
    Calls();
  }
}

// The campaign thread sets a unit's flags while the sim loop's lists read them, and a flag set on
// one thread must not undo a bit another thread set at the same moment.
TEST_F(UnitTest, FlagsSetOnTwoThreadsAtOnceKeepEachOthersBitsAndAReaderSeesNoOther) {
  auto* unit = AddUnit<TestGroundUnit>(kAirDefenseBattalion, 9, 9, 1);
  const uint32_t start = unit->GetUnitFlags();
  constexpr int kToggles = 20000;
  std::atomic<bool> strayBit{false};
  std::atomic<bool> writing{true};
  auto toggle = [unit](void (UnitClass::*set)(bool)) {
    // Even steps set the flag and odd ones clear it. The count is even, so the loop ends on a
    // clear, and the extra call after it leaves the flag set for the final check.
    for (int i = 0; i < kToggles; ++i) (unit->*set)(i % 2 == 0);
    (unit->*set)(true);
  };
  std::thread reader([&] {
    while (writing.load()) {
      // The XOR keeps the bits that differ from the start, and the mask drops the two being
      // toggled. Whatever remains is a bit that neither writer touches.
      const uint32_t others = (unit->GetUnitFlags() ^ start) & ~(UnitFlag::ordered | UnitFlag::detourEnded);
      if (others != 0) strayBit = true;
    }
  });
  // These two setters have no dirty entries in the table above, so the threads compete for the
  // flag word without also marking the unit.
  std::thread first(toggle, &UnitClass::SetFlag4);
  std::thread second(toggle, &UnitClass::SetFlag8000000);
  first.join();
  second.join();
  // The reader loops until this is cleared. Clearing it after both writers have joined makes it
  // watch the whole run, and it must happen before the reader's join or that join would never
  // return.
  writing = false;
  reader.join();
  EXPECT_FALSE(strayBit.load());
  // Both flags must have survived. If a setter read the word, changed it and wrote it back in
  // separate steps, it could overwrite the other thread's last set.
  EXPECT_EQ(unit->GetUnitFlags(), start | UnitFlag::ordered | UnitFlag::detourEnded);
}

TEST_F(UnitTest, DeaggregatedUnitsMarkTenTimesSooner) {
  gClassTables.dirtyPriorities[80].score = 7;
  auto* unit = AddUnit<TestGroundUnit>(kArmorBattalion, 9, 9, 1);
  // Value 5 is one vehicle in slot 0 and one in slot 1. Storing the same value again must not add
  // to the score.
  unit->SetRoster(5);
  EXPECT_EQ(unit->DirtyScore(), 7u);
  EXPECT_EQ(unit->UnitDirtyBits(), UnitChange::roster);
  unit->SetRoster(5);
  EXPECT_EQ(unit->DirtyScore(), 7u);
  unit->SetAggregate(false);
  // Slot 0 goes from 1 to 2 and slot 1 keeps its 1, so the roster becomes 2 + 4 = 6. The mark now
  // weighs 7 * 10 = 70, and with the earlier 7 the score is 77.
  unit->SetSlotVehicles(0, 2);
  EXPECT_EQ(unit->GetRoster(), 6u);
  EXPECT_EQ(unit->DirtyScore(), 77u);
}

TEST_F(UnitTest, TheInactiveBitMovesTheUnitBetweenItsLists) {
  auto* unit = AddUnit<TestGroundUnit>(kArmorBattalion, 9, 9, 1);
  auto has = [](VuLinkedList* list, CampBaseClass* entity) {
    const std::vector<CampBaseClass*> members = Members(list);
    return std::find(members.begin(), members.end(), entity) != members.end();
  };
  EXPECT_TRUE(has(AllUnitList, unit));
  // Setting the bit must do both halves of the move, out of one list and into the other, and
  // clearing it must undo both.
  unit->SetCargo(true);
  EXPECT_FALSE(has(AllUnitList, unit));
  EXPECT_TRUE(has(InactiveList, unit));
  unit->SetCargo(false);
  EXPECT_TRUE(has(AllUnitList, unit));
  EXPECT_FALSE(has(InactiveList, unit));
}

TEST_F(UnitTest, ABattalionsDeathIsAnEventAndItsTimeTheLastCheck) {
  auto* unit = AddUnit<TestGroundUnit>(kArmorBattalion, 9, 9, 1);
  // The clock is set before the death because SetDead copies the current campaign time into the
  // last check and into the log line.
  TheCampaign.SetCurrentTime(5000000);
  LogCapture log("campaign");
  TheLogFile.Configure("campaign notice");
  unit->SetDead(true);
  EXPECT_TRUE(unit->IsDead());
  EXPECT_EQ(unit->GetLastCheck(), 5000000u);
  EXPECT_TRUE(Calls().empty()) << "the event message is built";
  EXPECT_NE(log.Text().find("Battalion or Taskforce (campID " + std::to_string(unit->GetCampID()) +
                            ") got killed at 5000000"),
            std::string::npos);
  unit->SetDead(true);
  EXPECT_TRUE(Calls().empty()) << "dead already";
  auto* flight = AddUnit<TestAirUnit>(kFlightUnit, 9, 9, 1);
  flight->SetDead(true);
  EXPECT_TRUE(Calls().empty()) << "only battalions and task forces";
}

// A carrier that leaves the database kills the unit it carries. A copy read from the carrier's
// record and thrown away without entering the database, as the network code does with full
// updates and refused senders, changes nothing.
TEST_F(UnitTest, OnlyACarrierThatLeavesTheDatabaseKillsItsCargo) {
  // The cargo is followed through two endings of a carrier object: a copy that is destroyed
  // without having been inserted, and the real carrier leaving the database.
  auto* cargo = AddUnit<TestGroundUnit>(kArmorBattalion, 3, 4, 1);
  // Paired before it enters the database, so that no pending change holds it there.
  auto* carrier = new TestAirUnit(kFlightUnit);
  carrier->SetGridLocation(5, 5);
  carrier->SetCargoId(cargo->Id());
  carrier->SetCargoPaired(true);
  ASSERT_EQ(vuDatabase->SilentInsert(carrier), 1);
  // This reference keeps the cargo object alive through the garbage collection below, so the
  // pointer can still be read afterwards. The dereference at the end balances it.
  VuReferenceEntity(cargo);

  UnitClass* copy = ReadUnit(kFlightUnit, Saved(carrier), 85);
  ASSERT_NE(copy, nullptr);
  // Without this check the test could pass for the wrong reason: a copy that had lost its cargo id
  // could not kill the cargo in any case.
  ASSERT_NE(copy->GetCargoUnit(), nullptr) << "the copy names the cargo";
  Release(copy);
  EXPECT_FALSE(cargo->IsDead());
  EXPECT_EQ(vuDatabase->Find(cargo->Id()), cargo);

  vuDatabase->Remove(carrier);
  vuCollectionManager->GarbageCollect();  // the database lets go of the carrier
  EXPECT_TRUE(cargo->IsDead());
  // Dead units stay in the database until the update step clears them two hours later.
  EXPECT_EQ(vuDatabase->Find(cargo->Id()), cargo);
  VuDeReferenceEntity(cargo);
}

TEST_F(UnitTest, TargetCargoDestinationAndAltitude) {
  auto* unit = AddUnit<TestAirUnit>(kFlightUnit, 9, 9, 1);
  auto* other = AddUnit<TestGroundUnit>(kArmorBattalion, 10, 9, 2);
  EXPECT_EQ(unit->GetTarget(), nullptr);
  unit->SetTarget(other);
  EXPECT_EQ(unit->GetTarget(), other);
  EXPECT_EQ(unit->UnitDirtyBits(), 0) << "the target is never marked";
  unit->SetTarget(nullptr);
  EXPECT_EQ(unit->GetTargetId(), vuNullId);

  unit->SetCargoId(other->Id());
  // The id by itself is not enough; GetCargoUnit answers once the paired flag is set too.
  EXPECT_EQ(unit->GetCargoUnit(), nullptr) << "no pairing yet";
  unit->SetCargoPaired(true);
  EXPECT_EQ(unit->GetCargoUnit(), other);
  auto* battalion = AddUnit<TestGroundUnit>(kArmorBattalion, 9, 9, 1);
  battalion->SetCargoId(other->Id());
  battalion->SetCargoPaired(true);
  EXPECT_EQ(battalion->GetCargoUnit(), nullptr) << "only flights and task forces carry";

  GridIndex x = 0, y = 0;
  EXPECT_FALSE(unit->GetUnitDestination(&x, &y));
  // A zero coordinate is a valid destination, so having none must not be inferred from x being 0.
  unit->SetUnitDestination(0, 12);
  ASSERT_TRUE(unit->GetUnitDestination(&x, &y));
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 12);
  unit->SetUnitAltitude(12000);
  // The z axis points down, so an altitude of 12000 is stored as -12000 and negated again when
  // read.
  EXPECT_EQ(unit->ZPos(), -12000.0);
  EXPECT_EQ(unit->GetUnitAltitude(), 12000);
}

TEST_F(UnitTest, ClassDataAnswersAndTheirDefaults) {
  auto* unit = AddUnit<TestAirUnit>(kFlightUnit, 9, 9, 1);
  EXPECT_STREQ(unit->GetUnitClassName(), "Fighters");
  EXPECT_EQ(unit->GetMaxSpeed(), 900);
  // With a top speed of 900, cruise speed is 65 percent, or 585, and combat speed is 85 percent,
  // or 765.
  EXPECT_EQ(unit->GetCruiseSpeed(), 585);
  EXPECT_EQ(unit->GetCombatSpeed(), 765);
  // This unit is built while its class entry still has data, and the next one after the entry is
  // emptied. The first keeps its class data to the end, so a later change to the entry does not
  // reach units that already exist.
  auto* bare = AddUnit<TestGroundUnit>(kTaskForce, 9, 9, 1);
  gClassTables.entries[kTaskForce - 100].dataPtr = nullptr;
  gClassTables.entries[kTaskForce - 100].dataType = ClassDataKind::none;
  auto* none = AddUnit<TestGroundUnit>(kTaskForce, 9, 9, 1);
  EXPECT_STREQ(none->GetUnitClassName(), "Nothing");
  EXPECT_EQ(none->GetMaxSpeed(), 0);
  EXPECT_EQ(none->GetUnitRange(), 0);
  EXPECT_EQ(none->GetDamageModifiers()[1], 100) << "the default table";
  EXPECT_EQ(none->GetSlotVehicleType(0), 0);
  EXPECT_NE(bare->GetUnitClassData(), nullptr);
  // Without class data the interval falls back to 86400000 milliseconds, which is 24 hours.
  EXPECT_EQ(none->GetMoveCheckInterval(), 86400000u);
}

TEST_F(UnitTest, ChangeUnitTypeFindsTheStypeAndRefillsTheRoster) {
  auto* unit = AddUnit<TestGroundUnit>(kArmorBattalion, 9, 9, 1);
  // The argument is the new stype, and the result is the class table index found, 100 below the
  // entity type.
  EXPECT_EQ(unit->ChangeUnitType(1), kAirDefenseBattalion - 100);
  EXPECT_EQ(unit->Type(), kAirDefenseBattalion);
  EXPECT_EQ(unit->GetUnitClassData(), &UnitData(kAirDefenseBattalion));
  EXPECT_EQ(unit->GetRoster(), 3u);
  // Finding no class returns 0, and the type follows that index: 0 + 100 = 100.
  EXPECT_EQ(unit->ChangeUnitType(9), 0);
  EXPECT_EQ(unit->Type(), 100);
}

TEST_F(UnitTest, GetFirstUnitSkipsObjectivesAndTheDeleted) {
  TestCampEntity* town = Add(kTownObjective, 3, 3, 1);
  auto* first = AddUnit<TestGroundUnit>(kArmorBattalion, 4, 4, 1);
  auto* second = AddUnit<TestGroundUnit>(kArmorBattalion, 5, 5, 1);
  VuLinkedList mixed("mixed");
  // The town goes in twice. With the newest first the list reads second, town, first, town, so the
  // walk has to step over an objective between two units and another at the end.
  for (VuEntity* entity : std::vector<VuEntity*>{town, first, town, second}) mixed.Insert(entity);
  auto walk = [&] {
    std::vector<UnitClass*> seen;
    VuListIterator units(&mixed);
    for (UnitClass* unit = GetFirstUnit(&units); unit != nullptr; unit = GetNextUnit(&units)) seen.push_back(unit);
    return seen;
  };
  EXPECT_EQ(walk(), (std::vector<UnitClass*>{second, first})) << "the list puts the newest first";
  // The entity stays in the list; its state alone makes the walk pass over it. The state is put
  // back before the list and the world are torn down.
  first->SetVuState(VU_MEM_DELETED);
  EXPECT_EQ(walk(), std::vector<UnitClass*>{second});
  first->SetVuState(VU_MEM_ACTIVE);
}

TEST_F(UnitTest, ANameIsOrdinalClassAndKindCutAtThirty) {
  UnitData(kArmorBattalion).SetName("A very long armoured class name");
  auto* unit = AddUnit<TestGroundUnit>(kArmorBattalion, 4, 4, 1);
  unit->SetNameId(12);
  char name[80];
  unit->GetName(name, sizeof name, 0);
  // The literal has 31 characters, so the cut drops its last letter and the name ends in the space
  // after "class". The buffer holds 80, which shows that the limit of 30 is the name's own and
  // that no room is left here for the kind.
  EXPECT_EQ(std::string(name), std::string("12 A very long armoured class n").substr(0, 30));
  EXPECT_EQ(std::strlen(name), 30u);
}

TEST_F(UnitTest, AirUnitsAnswerGroundSpeedAndMovement) {
  gCampAIInputs.LowAltitudeCutoff = 5000;
  gCampAIInputs.AirUpdateCheckInterval = 60;
  auto* flight = AddUnit<TestAirUnit>(kFlightUnit, 9, 9, 1);
  EXPECT_TRUE(flight->IsOnGround());
  flight->SetUnitAltitude(1);
  EXPECT_FALSE(flight->IsOnGround());
  EXPECT_EQ(flight->GetMovementType(), MoveLowAir);
  // The cutoff itself already counts as high: 5000 gives MoveAir and 4999 gives MoveLowAir.
  flight->SetUnitAltitude(5000);
  EXPECT_EQ(flight->GetMovementType(), MoveAir);
  flight->SetUnitAltitude(4999);
  EXPECT_EQ(flight->GetMovementType(), MoveLowAir);

  flight->SetTactic(6);
  // Tactic 6 flies at combat speed, 85 percent of 900, while tactic 7 gives 777.
  EXPECT_EQ(flight->GetUnitSpeed(), 765);
  flight->SetTactic(7);
  EXPECT_EQ(flight->GetUnitSpeed(), 777);
  EXPECT_FLOAT_EQ(flight->GetSpeedFeetPerSecond(), 777 * 0.9111053f);
  // Knots are derived from feet per second, not straight from the unit speed: 777 becomes about
  // 707.9 feet per second and then about 419.4 knots.
  EXPECT_FLOAT_EQ(flight->GetSpeedKnots(), 777 * 0.9111053f * 0.592474f);
  auto* squadron = AddUnit<TestAirUnit>(kSquadronUnit, 9, 9, 1);
  EXPECT_EQ(squadron->GetUnitSpeed(), 0);
  // The input is in seconds and the answer in milliseconds, so 60 becomes 60000.
  EXPECT_EQ(squadron->GetMoveCheckInterval(), 60000u);

  EXPECT_FALSE(flight->IsHelicopter());
  UnitData(kHelicopterFlight).Flags = 0x80;
  auto* helicopters = AddUnit<TestAirUnit>(kHelicopterFlight, 9, 9, 1);
  EXPECT_TRUE(helicopters->IsHelicopter());
  // The class flag is necessary but not sufficient. The flight's class now carries it too, and its
  // stype still rules it out.
  UnitData(kFlightUnit).Flags = 0x80;
  EXPECT_FALSE(flight->IsHelicopter()) << "stype 1";
}

TEST_F(UnitTest, AttackRatingsByMovementType) {
  UnitData(kFlightUnit).HitChance[MoveTracked] = 30;
  auto* flight = AddUnit<TestAirUnit>(kFlightUnit, 9, 9, 1);
  flight->SetRoster(2 | (2 << 2));
  // The roster holds 2 + 2 = 4 vehicles, and an air unit's sum is divided by three: 4 * 30 / 3 =
  // 40.
  EXPECT_EQ(GetUnitAttackRating(flight, MoveTracked), 4 * 30 / 3);
  auto* battalion = AddUnit<TestGroundUnit>(kArmorBattalion, 9, 9, 1);
  UnitData(kArmorBattalion).HitChance[MoveTracked] = 10;
  battalion->SetRoster(3);
  battalion->role = 1;
  // A ground unit's sum is not divided: 3 vehicles at 10 give 30.
  EXPECT_EQ(GetUnitAttackRating(battalion, MoveTracked), 30);
  auto* brigade = AddUnit<TestGroundUnit>(kBrigade, 9, 9, 1);
  // Listing the same battalion twice is enough to show that a parent adds up its elements: 30 + 30
  // = 60.
  brigade->elements = {battalion, battalion};
  EXPECT_EQ(GetUnitAttackRating(brigade, MoveTracked), 60);
  EXPECT_EQ(GetUnitAttackRating(nullptr, MoveTracked), 0);
}

}  // namespace
