// The fire control computer's data-link rebuild of its ground emitter list on the avionics tests'
// player aircraft, given a campaign flight, its package's support unit and the campaign's list of
// emitting objects: the 60 nm reach, the team and spotting tests, and the DLNK fault's freeze.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "AvionicsTestSupport.h"
#include "InGame.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/units/base/Unit.h"
#include "sim/avionics/EmitterEntry.h"
#include "sim/core/base/SimFaults.h"
#include "vortlib/entities/VortanFilters.h"
#include "vortlib/entities/VortanLists.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuEntityNumbers.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuLinkedList.h"

namespace avionicstest {
namespace {

// About 6075.3 ft, a little under the true 6076.1 ft. Over 60 nm that adds up to about 47 ft, less
// than the 61 ft by which the boundary rows below stand off the limit.
constexpr float kFeetPerNm = 1.0f / 0.0001646f;
constexpr uint8_t kOwnTeam = 1, kEnemyTeam = 2;

// A campaign unit of a chosen team that stays spotted once seen, with a detection range against
// aircraft, a parent and a support slot.
class TestUnit : public UnitClass {
 public:
  explicit TestUnit(uint8_t team) : UnitClass(0), team_(team) {
    // Made without a class of their own, the units take numbers here.
    VU_ID id = vuLocalSession;
    // Only the number is replaced, so the id keeps the local session's creator. This happens in
    // the constructor because Keep inserts the unit into the database straight afterwards, and
    // package_ later refers to awacs_ by this id.
    id.num = VuNextEntityNumber(id.creator);
    SetId(id);
  }
  uint8_t GetTeam() const override { return team_; }
  bool IsUnit() const override { return true; }
  int GetMovementType() const override { return MoveNone; }
  bool IsFlight() const override { return flight; }
  bool IsAggregate() const override { return aggregate; }
  int GetDetectionRange(int) override { return detection; }
  int GetClassWeaponRange(int) override { return weaponKm; }
  uint32_t GetUnitFlags() const override { return unitFlags; }
  UnitClass* GetUnitParent() const override { return parent; }
  VU_ID GetPackageSupportId(int) const override { return support; }
  // Builds a new list on each call and hands it to the caller, who has to delete it. The list's
  // own iteration order may differ from that of routeEmitters.
  VortanPrivateList* GetRouteEmitters() const override {
    CombatantFilter any;
    auto* list = new VortanPrivateList("emit", &any);
    for (VuEntity* e : routeEmitters) list->LooseInsert(e);
    return list;
  }
  std::vector<VuEntity*> routeEmitters;

  bool flight = false, aggregate = true;
  int detection = 20, weaponKm = 25;
  uint32_t unitFlags = 0;
  UnitClass* parent = nullptr;
  VU_ID support = vuNullId;

 private:
  uint8_t team_;
};

// Wires the chain the computer follows: the aircraft's campaign object is flight_, whose parent is
// package_, which names awacs_ as its support unit by id. Tests place sites with Site, run a
// rebuild with Update and read the result with Entries.
class EmitterRebuildTest : public AvionicsTest {
 protected:
  void SetUp() override {
    AvionicsTest::SetUp();
    // The list is a global, so one that already exists is used as it is. ownsList_ records whether
    // TearDown has to delete it.
    if (EmitterList == nullptr) {
      EmitterList = new VortanPrivateHash("EmitterList", &filter_, 64);
      ownsList_ = true;
    }
    aircraft->SetPosition(400000.0, 500000.0, -10000.0);
    flight_ = Keep(new TestUnit(kOwnTeam));
    package_ = Keep(new TestUnit(kOwnTeam));
    awacs_ = Keep(new TestUnit(kOwnTeam));
    // 100000 ft south of the aircraft and 20000 ft above it, since z is negative upwards. That is
    // far outside the 200 ft within which the support unit stops supplying new emitters.
    awacs_->SetPosition(300000.0, 500000.0, -30000.0);
    flight_->parent = package_;
    package_->support = awacs_->Id();
    aircraft->SetCampaignObject(flight_);
  }
  // The order matters: the aircraft lets go of the flight, then the computer's entries are freed,
  // then the campaign list is emptied, and only then do the units leave the database. Entries hold
  // references to their entities, so they must go before the units do.
  void TearDown() override {
    aircraft->SetCampaignObject(nullptr);
    fcc->HtsEmitters().clear();
    for (EmitterEntry* e = fcc->emitterList; e != nullptr;) {
      // The link is read before the entry holding it is deleted.
      EmitterEntry* next = e->next;
      delete e;
      e = next;
    }
    fcc->emitterList = nullptr;
    if (EmitterList != nullptr) EmitterList->Purge();
    if (ownsList_) {
      delete EmitterList;
      // Back to null, so the next SetUp makes a new list. The deleted one was built on this
      // fixture's filter_ and must not outlive it.
      EmitterList = nullptr;
    }
    for (TestUnit* unit : units_) vuDatabase->Remove(unit);
    AvionicsTest::TearDown();
  }

  // Registers the unit for removal in TearDown; every unit a test creates should pass through
  // here. Returning the pointer lets creation and registration share one expression.
  TestUnit* Keep(TestUnit* unit) {
    EXPECT_EQ(vuDatabase->SilentInsert(unit), 1);
    units_.push_back(unit);
    return unit;
  }

  // An enemy site `nm` north of the ownship, spotted by the flight's team, in the campaign's list.
  TestUnit* Site(float nm, uint8_t team = kEnemyTeam, bool spotted = true) {
    TestUnit* site = Keep(new TestUnit(team));
    // North is +x. The site lies at height 0, so `nm` is the distance over the ground and not the
    // slant range from the aircraft at 10000 ft.
    site->SetPosition(aircraft->XPos() + nm * kFeetPerNm, aircraft->YPos(), 0.0);
    if (spotted) site->SetSpotted(kOwnTeam, 0, false);
    EmitterList->LooseInsert(site);
    return site;
  }

  // Moves the clock to exactly the due time, so each call makes the computer act once, however
  // recently it last did.
  void Update() {
    gSimElapsedMs = fcc->emitterListNextUpdate;
    fcc->UpdateEmitterList();
  }

  std::vector<VuEntity*> Entries() const {
    std::vector<VuEntity*> out;
    for (const EmitterEntry* e = fcc->emitterList; e != nullptr; e = e->next) out.push_back(e->entity.Get());
    return out;
  }

  TestUnit* flight_ = nullptr;
  TestUnit* package_ = nullptr;
  TestUnit* awacs_ = nullptr;

 private:
  CombatantFilter filter_;
  bool ownsList_ = false;
  std::vector<TestUnit*> units_;
};

TEST_F(EmitterRebuildTest, TheRebuildTakesWhatTheTeamSpottedWithin60Nm) {
  struct Row {
    const char* what;
    float nm;
    uint8_t team;
    bool spotted;
    int detection;
    uint32_t unitFlags;
    bool listed;
  };
  // The last four rows sit well inside the reach and each spoil one condition. The 59.99 nm row
  // also shows that height is left out: with 10000 ft (1.646 nm) of height the slant range would
  // be about 60.01 nm, yet the site is listed.
  const Row rows[] = {
      {"59.99 nm", 59.99f, kEnemyTeam, true, 20, 0, true},
      {"60.01 nm", 60.01f, kEnemyTeam, true, 20, 0, false},
      {"the own team", 10.0f, kOwnTeam, true, 20, 0, false},
      {"not spotted", 10.0f, kEnemyTeam, false, 20, 0, false},
      {"no detection against aircraft", 10.0f, kEnemyTeam, true, 0, 0, false},
      {"a unit with orders it has not carried out", 10.0f, kEnemyTeam, true, 20, 0x04, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    TestUnit* site = Site(row.nm, row.team, row.spotted);
    site->detection = row.detection;
    site->unitFlags = row.unitFlags;
    Update();
    const std::vector<VuEntity*> entries = Entries();
    ASSERT_EQ(entries.size(), row.listed ? 1u : 0u);
    if (row.listed) {
      EXPECT_EQ(fcc->emitterList->flags, EmitterEntry::kShowRing | EmitterEntry::kDataLinked);
      // The ring is the unit's weapon range turned from km into nm: 25 * 0.5398847 = 13.497.
      EXPECT_NEAR(fcc->emitterList->range, 25.0f * 0.5398847f, 1e-4f);
    }
    // Without this the 59.99 nm site would still be listed in the next row. The units themselves
    // stay in the database until TearDown.
    EmitterList->Purge();
  }
}

TEST_F(EmitterRebuildTest, ADataLinkFaultFreezesTheList) {
  TestUnit* first = Site(20.0f);
  Update();
  ASSERT_EQ(Entries(), std::vector<VuEntity*>{first});
  TestUnit* second = Site(30.0f);
  aircraft->mFaults->SetFault(SimFaults::dlnk, 0x1, 1, 0);
  // Read before Update, which sets the clock to this value and lets the computer move the due time
  // on.
  const uint32_t due = fcc->emitterListNextUpdate;
  Update();
  EXPECT_EQ(Entries(), std::vector<VuEntity*>{first});
  // The next try is 20 s on even so.
  EXPECT_EQ(fcc->emitterListNextUpdate, due + 20000);
  // With the fault gone, only the clock can keep the second site out of the check 1 ms before the
  // due time.
  aircraft->mFaults->ClearFault(SimFaults::dlnk, 0x1);
  // Sooner than 20 s nothing happens.
  gSimElapsedMs = fcc->emitterListNextUpdate - 1;
  fcc->UpdateEmitterList();
  EXPECT_EQ(Entries().size(), 1u);
  Update();
  EXPECT_EQ(Entries().size(), 2u);
  EXPECT_NE(fcc->FindEmitter(second), nullptr);
}

TEST_F(EmitterRebuildTest, ASupportUnitCloserThan200FeetOnlyDropsWhatWentAway) {
  TestUnit* site = Site(20.0f);
  Update();
  ASSERT_EQ(Entries().size(), 1u);
  // From 100 ft away the support unit adds nothing, so the new site at 25 nm, which a normal
  // rebuild would take, stays out.
  awacs_->SetPosition(aircraft->XPos() + 100.0, aircraft->YPos(), aircraft->ZPos());
  Site(25.0f);
  Update();
  EXPECT_EQ(Entries(), std::vector<VuEntity*>{site});
  site->SetVuState(VU_MEM_REMOVED);
  Update();
  EXPECT_TRUE(Entries().empty());
  // Restores the state before TearDown removes the unit from the database.
  site->SetVuState(VU_MEM_ACTIVE);
}

TEST_F(EmitterRebuildTest, ASiteThatCameIntoTheSimStandsForItsLeadVehicle) {
  TestUnit* site = Site(20.0f);
  Update();
  ASSERT_EQ(Entries(), std::vector<VuEntity*>{site});
  AircraftClass* lead = Airborne(1);
  auto* members = new VuLinkedList("site");
  members->Insert(lead);
  site->SetComponentList(members);
  site->aggregate = false;
  // Counted after the member list has taken the lead, so the one extra reference expected below is
  // the emitter entry's.
  const int before = lead->RefCount();
  // Without the support unit's data link the update keeps the list and refreshes its entities.
  package_->support = vuNullId;
  Update();
  ASSERT_EQ(Entries(), std::vector<VuEntity*>{lead});
  EXPECT_EQ(lead->RefCount(), before + 1);
  site->SetComponentList(nullptr);
}

// Both sites lie beyond 60 nm, so their presence shows that the constructor's list is not bound by
// the data link's reach. The entries also lack the kDataLinked flag.
TEST_F(EmitterRebuildTest, InACampaignTheComputerStartsWithTheFlightsRouteEmitters) {
  TestUnit* first = Site(80.0f);
  TestUnit* second = Site(90.0f);
  flight_->routeEmitters = {first, second};
  // The entries follow the order of the flight's list.
  std::vector<VuEntity*> order;
  {
    std::unique_ptr<VortanPrivateList> list(flight_->GetRouteEmitters());
    VuListIterator walk(list.get());
    for (VuEntity* e = walk.GetFirst(); e != nullptr; e = walk.GetNext()) order.push_back(e);
    list->Purge();
  }
  ASSERT_EQ(order.size(), 2u);
  struct Row {
    int gameType;
    size_t entries;
  };
  const Row rows[] = {{GameType::campaign, 2}, {GameType::tacticalEngagement, 2}, {GameType::dogfight, 0}};
  for (const Row& row : rows) {
    const InGame game(row.gameType);
    gSimElapsedMs = 5000;
    FireControlComputer computer(aircraft, 0);
    size_t entries = 0;
    for (const EmitterEntry* e = computer.emitterList; e != nullptr; e = e->next, ++entries) {
      EXPECT_EQ(e->flags, EmitterEntry::kShowRing);
      EXPECT_EQ(e->entity.Get(), order[entries]);
    }
    EXPECT_EQ(entries, row.entries) << row.gameType;
    // 5000 + 20000 ms; the first rebuild is scheduled even in a dogfight, where the list starts
    // empty.
    EXPECT_EQ(computer.emitterListNextUpdate, 25000u);
  }
}

TEST_F(EmitterRebuildTest, AWingmanBeyondTheRangeIsATriangleOnTheEdge) {
  SetLevel(3);
  aircraft->insFlags |= 0x40;
  aircraft->SetYPR(0.0f, 0.0f, 0.0f);
  flight_->flight = true;
  AircraftClass* wingman = Airborne(1);
  wingman->SetPilotSlot(1);
  aircraft->SetPilotSlot(0);
  auto* members = new VuLinkedList("flight");
  members->Insert(aircraft);
  members->Insert(wingman);
  flight_->SetComponentList(members);
  // 1.5 scale units straight ahead (22.5 nm at DEP's 15 nm scale).
  wingman->SetPosition(aircraft->XPos() + 1.5 * 15.0 * kFeetPerNm, aircraft->YPos(), aircraft->ZPos());
  // kHsdDepressed is left out, which selects DEP with its 15 nm lowest scale.
  fcc->hsdFlags = FireControlComputer::kHsdRings | FireControlComputer::kHsdLine2 | FireControlComputer::kHsdFcr;
  fcc->UpdateHsdRange();
  display.Clear();
  fcc->Display(&display);
  // The edge triangle's apex sits on the unit circle straight ahead (DEP: 0.4 below the centre).
  int apexes = 0;
  for (const DrawCall& c : display.calls) {
    if (c.kind != "line") continue;
    float x = 0.0f, y = 0.0f;
    c.Viewport(c.v[2], c.v[3], &x, &y);
    float x0 = 0.0f, y0 = 0.0f;
    c.Viewport(c.v[0], c.v[1], &x0, &y0);
    // The apex is at -0.4 + 1.0 = 0.6. Also requiring the line to start at height 0.55 keeps other
    // lines that end at the same point from being counted.
    if (std::abs(x) < 1e-4f && std::abs(y - 0.6f) < 1e-4f && std::abs(y0 - 0.55f) < 1e-4f) ++apexes;
  }
  EXPECT_EQ(apexes, 1);
  // Pilot slot 1 is shown as "2", so the label counts from one.
  EXPECT_FALSE(display.HasText("2"));
  // Inside the range it is drawn with its slot number.
  wingman->SetPosition(aircraft->XPos() + 0.5 * 15.0 * kFeetPerNm, aircraft->YPos(), aircraft->ZPos());
  display.Clear();
  fcc->Display(&display);
  EXPECT_TRUE(display.HasText("2"));
  flight_->SetComponentList(nullptr);
}

}  // namespace
}  // namespace avionicstest
