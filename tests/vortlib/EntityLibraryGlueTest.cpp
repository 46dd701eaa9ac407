// Starting and stopping the entity library for the game, the factory of received entities over
// every kind of class, the class-entry look-up and the two stock filters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DebugCapture.h"
#include "GameLayerFixture.h"
#include "LogCapture.h"
#include "vortlib/EntityLibraryGlue.h"
#include "vortlib/entities/AcceptFilters.h"
#include "vortlib/entities/ViewEntity.h"
#include "vu/core/VuLinkedList.h"
#include "vu/drivers/VuDriverSettings.h"

namespace {

using namespace gamelayer;
using Bytes = std::vector<uint8_t>;

// A campaign object of another machine, as the campaign's factories will make one.
VuEntity* MakeCampaignObject(uint16_t, uint16_t size, const VU_BYTE* data) {
  // The type argument goes unused, because the entity is read from the record alone. One function
  // can therefore stand in for the unit, objective and manager factories.
  platform::ByteReader record(data, size);
  return new VuEntity(record);
}

// The 90-byte record of an entity of the type owned by the session.
Bytes EntityRecord(uint16_t type, VU_ID owner) {
  // The entity lives on the stack and never enters the database; it exists only to be written out.
  // The owner is set before RecordOf so that the bytes carry the owner under test and not the one
  // the constructor chose.
  VuEntity entity(type);
  entity.SetOwnerId(owner);
  return RecordOf(entity);
}

// Adds nothing to GameLayerTest but a suite name of its own; the local session and the running
// library come from that fixture.
class LibraryGlueTest : public GameLayerTest {};

}  // namespace

TEST_F(LibraryGlueTest, TheLibraryRunsForTheGame) {
  EXPECT_STREQ(VortanGameName(), "QRV1");
  ASSERT_NE(gMainThread, nullptr);
  ASSERT_NE(vuxDriverSettings, nullptr);
  EXPECT_FLOAT_EQ(vuxDriverSettings->xtol_, 200.0f);
  EXPECT_FLOAT_EQ(vuxDriverSettings->rolltol_, 0.1f);
  EXPECT_EQ(vuxDriverSettings->smoothTime_, 2000u);
  EXPECT_EQ(vuLocalSessionEntity, local_);
  EXPECT_EQ(vuDatabase->Find(local_->Id()), local_);
  // The first entity this machine makes.
  auto* first = new VuEntity(100 + flight);
  EXPECT_EQ(first->Id().num, 65007u);
  Release(first);
  EXPECT_EQ(vuEntityHigh, 0xFFFFFFFFu);
  // A second start changes nothing.
  InitVU();
  // local_ was taken before the second InitVU, so an equal pointer shows that the session was kept
  // and not replaced by a new one.
  EXPECT_EQ(vuLocalSessionEntity, local_);
}

// A plain TEST and not a fixture test, since it drives InitVU and ExitVU itself. The class table
// and the hooks are put in place first, as the library works through them.
TEST(LibraryGlue, ExitStopsEverythingAndStartsAgain) {
  BuildClassTable();
  RegisterEntityLibraryHooks();
  InitVU();
  ExitVU();
  EXPECT_EQ(gMainThread, nullptr);
  EXPECT_EQ(vuxDriverSettings, nullptr);
  EXPECT_EQ(vuDatabase, nullptr);
  EXPECT_EQ(vuLocalSessionEntity, nullptr);
  EXPECT_EQ(VortanGameName(), nullptr);
  // Stopping a library that is already stopped must do no harm.
  ExitVU();
  // The table and the hooks are not set up again here: they outlast ExitVU, and the new start must
  // find a local session with them.
  InitVU();
  EXPECT_NE(LocalSession(), nullptr);
  ExitVU();
  // The hook and the table are global and would carry over into later tests. The hook goes first,
  // because its look-up reads the table that is cleared next.
  VuxSetClassEntryHook(nullptr);
  gClassTables.Clear();
}

// Types are the table index plus 100, so with ten classes 100 to 109 are valid. 99 and 110 are the
// nearest values outside, one on each side.
TEST_F(LibraryGlueTest, ClassEntriesAreFoundByTypeWithinTheTable) {
  EXPECT_EQ(GetClassEntry(99), nullptr);
  EXPECT_EQ(GetClassEntry(100 + count), nullptr);
  EXPECT_EQ(GetClassEntry(100 + game), &gClassTables.entries[game]);
  // The library's look-up goes through the registered hook and must return the class data inside
  // the same table entry, not a copy, hence the comparison of addresses.
  EXPECT_EQ(VuxClassEntry(100 + session), &gClassTables.entries[session].vuClassData);
}

// Feeds the factory one record for each class in the table and checks either the C++ class that
// comes out or the refusal written to the log. The records are written from entities made here and
// released at once, so only their bytes reach the factory, as with an entity received from another
// machine.
TEST_F(LibraryGlueTest, EveryClassIsBuiltOrRefusedByName) {
  const LogCapture vuLog("vu");
  const VU_ID host = VuSessionId(0x0A000002);
  auto* sender = new RemoteSession(0x0A000002);
  sender->SetPlayerCallsign("Goose");
  const Bytes sessionRecord = RecordOf(*sender);
  Release(sender);
  auto* hosted = new VortanGameEntity(1, "Dawn");
  const Bytes gameRecord = RecordOf(*hosted);
  Release(hosted);
  auto* viewEntity = new ViewEntity(static_cast<uint16_t>(100 + view));
  const Bytes viewRecord = RecordOf(*viewEntity);
  Release(viewEntity);

  struct Case {
    int index;
    Bytes record;
    const char* built;    // the class made, or null for a refusal
    const char* refusal;  // the text that names the refusal in the log
  };
  // The group row reuses the game's record and expects a game entity, as both classes are built as
  // VortanGameEntity. The feature row has neither a class nor a refusal text, because its message
  // goes to the general log, which the next test checks.
  const Case cases[] = {
      {view, viewRecord, "view", nullptr},
      {session, sessionRecord, "session", nullptr},
      {game, gameRecord, "game", nullptr},
      {group, gameRecord, "game", nullptr},
      {feature, EntityRecord(100 + feature, host), nullptr, nullptr},
      {manager, EntityRecord(100 + manager, host), nullptr, "the campaign manager is not built yet"},
      {objective, EntityRecord(100 + objective, host), nullptr, "ObjectiveClass is not built yet"},
      {flight, EntityRecord(100 + flight, host), nullptr, "UnitClass is not built yet"},
      {aircraft, EntityRecord(100 + aircraft, host), nullptr, "simvucb is not built yet"},
      {ejectedPilot, EntityRecord(100 + ejectedPilot, host), nullptr, "simvucb is not built yet"},
  };
  // A class added to the table without a row here fails at this point instead of going untested.
  ASSERT_EQ(std::size(cases), static_cast<size_t>(count));
  for (const Case& c : cases) {
    const uint16_t type = static_cast<uint16_t>(100 + c.index);
    Bytes record = c.record;
    // Needed for the group row, whose record was written by a game. Changing one byte is enough
    // because the types run only from 100 to 109.
    record[0] = static_cast<uint8_t>(type);  // every record names its own type first
    VuEntity* made = Build(type, record);
    if (c.built == nullptr) {
      EXPECT_EQ(made, nullptr) << c.index;
    } else if (std::string(c.built) == "view") {
      EXPECT_NE(dynamic_cast<ViewEntity*>(made), nullptr) << c.index;
    } else if (std::string(c.built) == "session") {
      EXPECT_NE(dynamic_cast<VortanSessionEntity*>(made), nullptr) << c.index;
    } else {
      EXPECT_NE(dynamic_cast<VortanGameEntity*>(made), nullptr) << c.index;
    }
    // A refused record gives null, so only an entity that was really built is released.
    if (made != nullptr) Release(made);
    if (c.refusal != nullptr) {
      // The table's entries are made without names, hence "(no name)" in the text; a refused
      // aircraft, index 8, is looked for as "type 108 (no name) refused: simvucb is not built
      // yet".
      EXPECT_GE(vuLog.Count("type " + std::to_string(type) + " (no name) refused: " + c.refusal), 1) << c.index;
    }
  }
}

TEST_F(LibraryGlueTest, FeaturesAndEmptyRecordsAreNeverCreated) {
  const LogCapture general;
  const Bytes record = EntityRecord(100 + feature, VuSessionId(0x0A000002));
  EXPECT_EQ(Build(100 + feature, record), nullptr);
  EXPECT_EQ(general.Count("We shouldn't be creating features this way"), 1);
  // The capture begins after the feature was refused. The two messages counted below come from the
  // two direct calls, one with a size of 0 and one with null data.
  const LogCapture vuLog("vu");
  EXPECT_EQ(VuxCreateGameEntity(100 + game, 0, record.data()), nullptr);
  EXPECT_EQ(VuxCreateGameEntity(100 + game, 10, nullptr), nullptr);
  EXPECT_EQ(vuLog.Count("Called VuxCreateEntity with a size of 0 and/or data of NULL"), 2);
  // Types of the library and past the table.
  EXPECT_EQ(Build(99, record), nullptr);
  EXPECT_EQ(Build(100 + count, record), nullptr);
}

TEST_F(LibraryGlueTest, ADroppedEntityIsReported) {
  const DebugCapture debug;
  ReportDroppedEntity();
  // The whole text is compared, line end included, so a second report or any other debug output
  // would fail the test.
  EXPECT_EQ(debug.Text(), "You dropped an entity, better find it!!!\n");
}

TEST_F(LibraryGlueTest, CampaignObjectsAreKeptOnlyFromTheHost) {
  VortanGameHooks hooks;
  // The same factory serves all three hooks and builds whatever it is given, so a null result
  // below comes from the ownership check and not from the factory.
  hooks.createUnit = &MakeCampaignObject;
  hooks.createObjective = &MakeCampaignObject;
  hooks.createCampaignManager = &MakeCampaignObject;
  SetVortanGameHooks(hooks);
  const VU_ID host = VuSessionId(0x0A000002);
  const VU_ID other = VuSessionId(0x0A000003);
  const uint16_t types[] = {100 + flight, 100 + objective, 100 + manager};
  // Not in a game: nothing is kept.
  for (const uint16_t type : types) EXPECT_EQ(Build(type, EntityRecord(type, host)), nullptr) << type;
  // In a game of 10.0.0.2: its objects are, another's are not.
  auto* joined = static_cast<VortanGameEntity*>(Build(100 + game, [] {
    // The game is made only for its bytes and then rebuilt through the factory, so the game joined
    // below is one that came from a record.
    auto* made = new VortanGameEntity(1, "Dawn");
    Bytes record = RecordOf(*made);
    Release(made);
    return record;
  }()));
  ASSERT_NE(joined, nullptr);
  vuDatabase->SilentInsert(joined);
  local_->JoinGame(joined);
  joined->SetOwnerId(host);
  for (const uint16_t type : types) {
    VuEntity* kept = Build(type, EntityRecord(type, host));
    EXPECT_NE(kept, nullptr) << type;
    if (kept != nullptr) Release(kept);
    // The same type was accepted from the host just before, so the owner in the record is the only
    // difference that can cause the refusal.
    EXPECT_EQ(Build(type, EntityRecord(type, other)), nullptr) << type;
  }
}

TEST_F(LibraryGlueTest, TheStockFiltersOrderByIdAndAcceptAllOrNone) {
  auto* a = new VuEntity(100 + flight);
  auto* b = new VuEntity(100 + flight);
  vuDatabase->SilentInsert(a);
  vuDatabase->SilentInsert(b);
  // a was made before b and has the lower id, so comparing a with b is negative and b with a
  // positive. Both filters order alike although they accept opposite sets.
  EXPECT_LT(AcceptAllFilter.Compare(a, b), 0);
  EXPECT_GT(AcceptNoneFilter.Compare(b, a), 0);
  EXPECT_EQ(AcceptAllFilter.Compare(a, a), 0);
  VuFilteredList all("all", &AcceptAllFilter);
  VuFilteredList kept("dgftregen", &AcceptNoneFilter);
  EXPECT_EQ(all.Insert(a), 1);
  // The filter accepts nothing, so the ordinary Insert must not report success; LooseInsert takes
  // the same entity without asking it.
  EXPECT_NE(kept.Insert(a), 1);
  // The hand-kept lists take their members directly and let them go.
  EXPECT_EQ(kept.LooseInsert(a), 1);
  EXPECT_EQ(kept.Remove(a), 1);
  EXPECT_EQ(all.Remove(a), 1);
  // Copy hands over a new filter that the caller owns. The copy must behave as the original does:
  // it refuses every entrance but agrees to a removal, which fits a list whose members are put in
  // by hand.
  std::unique_ptr<VuFilter> copy(AcceptNoneFilter.Copy());
  EXPECT_FALSE(copy->Test(a));
  EXPECT_TRUE(copy->RemoveTest(a));
  EXPECT_FALSE(copy->KeepsMembers());
  EXPECT_FALSE(copy->Notice(nullptr));
}
