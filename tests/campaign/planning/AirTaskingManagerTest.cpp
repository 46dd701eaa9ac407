// The air tasking manager: its stream and teams file forms (old layouts from hand-written bytes),
// accepting requests, the tasking pass with its budgets, diverts and the messages it answers.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ObjectiveWorld.h"
#include "UnitWorld.h"
#include "app/ConfigVars.h"
#include "campaign/CampaignMessageAnswers.h"
#include "campaign/PlanningHooks.h"
#include "campaign/Campaign.h"
#include "campaign/core/CampVersion.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/core/CampaignPlanningHooks.h"
#include "campaign/core/MissionData.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/FindGeometry.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/map/MapGrids.h"
#include "campaign/planning/AirTaskingManager.h"
#include "campaign/planning/MissionRequests.h"
#include "campaign/planning/PrimaryObjectiveData.h"
#include "campaign/teams/Team.h"
#include "campaign/units/air/Flight.h"
#include "platform/Rand.h"
#include "vortlib/entities/VortanLists.h"
#include "vortlib/messages/controllers/ControllerHooks.h"
#include "vortlib/messages/controllers/WingmanMessages.h"
#include "vortlib/messages/game/CampaignMessageHooks.h"
#include "vortlib/messages/game/TaskingMessages.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuMessageQueue.h"

namespace {

constexpr uint8_t kStrike = 15, kInterdiction = 14, kBarcap = 1, kAwacs = 26, kIntercept = 9, kAbort = 39;
constexpr CampaignTime kNow = 12 * kCampaignHour;

std::vector<MissionRequestClass> gPosted;

class AirTaskingManagerTest : public UnitWorldTest {
 protected:
  void SetUp() override {
    UnitWorldTest::SetUp();
    previousFlights_ = SetUnitBuilder(UnitKind::flight, FlightBuilder());
    UnitData(kFlightUnit).VehicleType[0] = kAircraftVehicle - 100;
    UnitData(kFlightUnit).Skills[1] = 40;
    UnitData(kFlightUnit).Skills[4] = 40;
    gPosted.clear();
    savedInputs_ = gCampAIInputs;
    gCampAIInputs = ParseCampAIInputs("", nullptr);
    savedPerPass_ = g_nAirTaskingRequestsPerPass;
    CampaignPlanningHooks hooks;
    hooks.requestMission = [](MissionRequestClass* request) {
      gPosted.push_back(*request);
      return 0;
    };
    SetCampaignPlanningHooks(hooks);
    manager_ = new AirTaskingManagerClass(kAirManagerEntity, 1);
    ASSERT_EQ(vuDatabase->SilentInsert(manager_), 1);
    ASSERT_EQ(TeamInfo[1]->AirManager, manager_);
    TeamInfo[1]->SetFlags(TeamFlag::active);
    manager_->squadronCount = 1;
    platform::Srand(1);
  }
  void TearDown() override {
    SetCampaignPlanningHooks({});
    SetCampaignMessageHooks({});
    SetControllerHooks({});
    SetCampManagerMakers(2, {});
    gCampAIInputs = savedInputs_;
    g_nAirTaskingRequestsPerPass = savedPerPass_;
    vuDatabase->Remove(manager_);
    SetUnitBuilder(UnitKind::flight, previousFlights_);
    UnitWorldTest::TearDown();
  }
  static MissionRequestClass Request(uint8_t mission, CampaignTime tot, int16_t priority = 100, int16_t x = 10,
                                     int16_t y = 20) {
    MissionRequestClass request;
    request.team = 1;
    request.enemyTeam = 2;
    request.mission = mission;
    request.priority = priority;
    request.roeRole = 8;
    request.gridX = x;
    request.gridY = y;
    request.timeOnTarget = tot;
    return request;
  }
  std::vector<uint8_t> Missions() const {
    std::vector<uint8_t> missions;
    for (const MissionRequestClass& r : manager_->Requests()) missions.push_back(r.mission);
    return missions;
  }
  // A finalised flight of the team in the cell, flying a mission, past its take-off.
  FlightClass* AddFlight(int16_t x, int16_t y, uint8_t mission, uint8_t priority = 0) {
    FlightClass* flight = NewFlight(kFlightUnit, nullptr, nullptr);
    flight->SetOwner(1);
    flight->SetGridLocation(x, y);
    flight->SetUnitMission(mission);
    flight->SetUnitPriority(priority);
    flight->SetSlotVehicles(0, 2);
    flight->SetFlag100000(true);
    flight->AddUnitWP(x, y, 20000, 500, kNow, 0, 1);
    flight->AddUnitWP(x + 5, y, 20000, 500, kNow + kCampaignHour, 0, 2);
    flight->AdvanceWaypoint();
    EXPECT_EQ(vuDatabase->SilentInsert(flight), 1);
    return flight;
  }

  AirTaskingManagerClass* manager_ = nullptr;
  CampAIInputs savedInputs_;
  int32_t savedPerPass_ = 0;
  UnitBuilder previousFlights_;
};

TEST_F(AirTaskingManagerTest, TheStreamRecordCarriesTheSchedulesButNotTheQueue) {
  manager_->managerFlags = 0x000C;
  manager_->airPackageStrength = 0x1234;
  manager_->airPackageRate = 0x0101;
  manager_->rateSamples = 7;
  manager_->scheduleCycle = 31;
  AirbaseSchedule base;
  base.airbase = VU_ID(0x99, 0x0A000001);
  base.takeoffMasks[0] = 31;
  base.takeoffMasks[31] = 2;
  base.fixedWingSquadrons = 3;
  manager_->Airbases().push_back(base);
  manager_->AcceptRequest(Request(kStrike, kNow + kCampaignHour));
  ASSERT_EQ(manager_->Requests().size(), 1u);

  Bytes stream(static_cast<size_t>(manager_->SaveSize()));
  ASSERT_EQ(stream.size(), 30u + 40u);
  platform::ByteWriter out(stream.data(), stream.size());
  ASSERT_EQ(manager_->Save(out), 70);
  Bytes masks(32, 0);
  masks[0] = 31;
  masks[31] = 2;
  const Bytes tail = ByteList{}.U16(0x000C).U16(0x1234).U16(0x0101).U8(7).U8(1).U32(0x99).U32(0x0A000001).bytes;
  EXPECT_EQ(Bytes(stream.begin() + 21, stream.begin() + 21 + 16), tail);
  EXPECT_EQ(Bytes(stream.begin() + 37, stream.begin() + 69), masks);
  EXPECT_EQ(stream.back(), 31);

  RegisterAirTaskingManager();
  VuEntity* copy = CreateCampManagerFromRecord(kAirManagerEntity, 70, stream.data());
  ASSERT_NE(copy, nullptr);
  auto* received = static_cast<AirTaskingManagerClass*>(copy);
  EXPECT_EQ(received->airPackageStrength, 0x1234);
  EXPECT_EQ(received->rateSamples, 7);
  ASSERT_EQ(received->Airbases().size(), 1u);
  EXPECT_EQ(received->Airbases()[0].takeoffMasks, base.takeoffMasks);
  EXPECT_EQ(received->Airbases()[0].fixedWingSquadrons, 0);
  EXPECT_TRUE(received->Requests().empty());
  delete copy;

  // A record that names more airbases than it carries is refused whole.
  stream[28] = 2;
  EXPECT_EQ(CreateCampManagerFromRecord(kAirManagerEntity, 70, stream.data()), nullptr);
}

// The block after the 13-byte file header, by hand: flags 0x8, then what the version holds.
Bytes OldBlock(int version, const Bytes& requests, uint16_t count) {
  ByteList block;
  block.U16(0x8);
  if (version >= 63) block.U16(70);
  if (version >= 28) block.U16(120).U8(4);
  block.U8(1).U32(0x55).U32(0x0A000001).Zeros(31).U8(9);  // one airbase, its last minute mask 9
  block.U8(17).U16(count);
  block.bytes.insert(block.bytes.end(), requests.begin(), requests.end());
  return block.bytes;
}

TEST_F(AirTaskingManagerTest, TeamsFileBlocksOfEveryLayoutReadBack) {
  RegisterAirTaskingManager();
  MissionRequestClass low = Request(kStrike, kNow + kCampaignHour, 40);
  MissionRequestClass high = Request(kStrike, kNow + 2 * kCampaignHour, 90);
  Bytes two;
  platform::AppendFields(low, two);
  platform::AppendFields(high, two);
  MissionRequestClass bad = Request(41, kNow, 10);
  Bytes withBad = two;
  platform::AppendFields(bad, withBad);

  struct Case {
    int version;
    Bytes requests;
    uint16_t count;
    uint16_t strength, rate;
    uint8_t samples;
    size_t queued;
  };
  const Case cases[] = {
      {kCampDataVersion, two, 2, 70, 120, 4, 2},
      {63, withBad, 3, 70, 120, 4, 2},  // the request of mission 41 is dropped
      {50, two, 2, 50, 500, 10, 2},     // no strength: the older defaults
      {34, Bytes(128, 0xEE), 2, 50, 500, 10, 0},  // 64-byte requests, read and dropped
      {27, Bytes(128, 0xEE), 2, 50, 500, 10, 0},  // and none of the three
  };
  for (const Case& c : cases) {
    const Bytes header = ByteList{}.U32(0x777).U32(0x0A000001).U16(kAirManagerEntity).U16(0x8).U8(1).bytes;
    Bytes file = header;
    const Bytes block = OldBlock(c.version, c.requests, c.count);
    file.insert(file.end(), block.begin(), block.end());
    platform::ByteReader in(file.data(), file.size());
    auto manager = std::make_unique<AirTaskingManagerClass>(in, c.version);
    ASSERT_FALSE(in.Failed()) << c.version;
    EXPECT_EQ(in.Left(), 0u) << c.version;
    EXPECT_EQ(manager->airPackageStrength, c.strength) << c.version;
    EXPECT_EQ(manager->airPackageRate, c.rate) << c.version;
    EXPECT_EQ(manager->rateSamples, c.samples) << c.version;
    EXPECT_EQ(manager->scheduleCycle, 17) << c.version;
    ASSERT_EQ(manager->Airbases().size(), 1u) << c.version;
    EXPECT_EQ(manager->Airbases()[0].takeoffMasks[31], 9) << c.version;
    ASSERT_EQ(manager->Requests().size(), c.queued) << c.version;
    if (c.queued == 2) {
      EXPECT_EQ(manager->Requests()[0], high) << "by priority, version " << c.version;
      EXPECT_EQ(manager->Requests()[1], low) << c.version;
    }
  }

  // Counts beyond the block's bytes fail the read instead of reading past it.
  for (const Bytes& block : {OldBlock(kCampDataVersion, two, 3), OldBlock(kCampDataVersion, Bytes{}, 0)}) {
    Bytes file = ByteList{}.U32(0x777).U32(0x0A000001).U16(kAirManagerEntity).U16(0x8).U8(1).bytes;
    file.insert(file.end(), block.begin(), block.end() - (block.size() > 60 ? 0 : 30));
    platform::ByteReader in(file.data(), file.size());
    AirTaskingManagerClass manager(in, kCampDataVersion);
    EXPECT_TRUE(in.Failed());
  }

  // Written: the queue up to RequestsToSave, and read back the same.
  gCampAIInputs.RequestsToSave = 1;
  manager_->AcceptRequest(high);
  manager_->AcceptRequest(Request(kStrike, kNow + 5 * kCampaignHour, 60, 40, 40));
  ASSERT_EQ(manager_->Requests().size(), 2u);
  Bytes written;
  manager_->AppendFileBlock(written);
  EXPECT_EQ(written.size(), 13u + 11u + 76u);
  platform::ByteReader in(written.data(), written.size());
  AirTaskingManagerClass back(in, kCampDataVersion);
  EXPECT_EQ(in.Left(), 0u);
  ASSERT_EQ(back.Requests().size(), 1u);
  EXPECT_EQ(back.Requests()[0], manager_->Requests()[0]);
}

TEST_F(AirTaskingManagerTest, AcceptanceFiltersScoresAndMergesRequests) {
  // Unscripted requests lose 25, scripted gain 100 (at most 255).
  manager_->AcceptRequest(Request(kStrike, kNow + kCampaignHour, 100));
  EXPECT_EQ(manager_->Requests().at(0).priority, 75);
  EXPECT_NE(manager_->managerFlags & AirTaskingManagerClass::kRequestsWaiting, 0);

  // The same again at the same time: the new one is dropped, not the queued.
  manager_->AcceptRequest(Request(kStrike, kNow + kCampaignHour, 200));
  ASSERT_EQ(manager_->Requests().size(), 1u);
  EXPECT_EQ(manager_->Requests()[0].priority, 75);
  // Earlier within Min_Time: it replaces the queued one.
  manager_->AcceptRequest(Request(kStrike, kNow + 50 * kCampaignMinute, 30));
  ASSERT_EQ(manager_->Requests().size(), 1u);
  EXPECT_EQ(manager_->Requests()[0].timeOnTarget, kNow + 50 * kCampaignMinute);
  // Far enough away in cells: both stay.
  manager_->AcceptRequest(Request(kStrike, kNow + 50 * kCampaignMinute, 30, 50, 50));
  EXPECT_EQ(manager_->Requests().size(), 2u);
  // A scripted one removes the unscripted ones it meets; then unscripted ones give way to it.
  MissionRequestClass scripted = Request(kStrike, kNow + 3 * kCampaignHour, 200);
  scripted.flags = RequestFlag::scripted;
  manager_->AcceptRequest(scripted);
  ASSERT_EQ(manager_->Requests().size(), 1u);
  EXPECT_EQ(manager_->Requests()[0].priority, 255);
  manager_->AcceptRequest(Request(kStrike, kNow + 8 * kCampaignHour, 100, 60, 60));
  EXPECT_EQ(manager_->Requests().size(), 1u);

  // What is never queued: no cell, a support mission without stations, a mission or team out of
  // bounds.
  manager_->ClearRequests();
  for (MissionRequestClass request :
       {Request(kStrike, kNow + kCampaignHour, 100, 0, 20), Request(kAwacs, kNow + kCampaignHour),
        Request(41, kNow + kCampaignHour), Request(255, kNow + kCampaignHour)}) {
    manager_->AcceptRequest(request);
  }
  MissionRequestClass team8 = Request(kStrike, kNow + kCampaignHour);
  team8.team = 8;
  manager_->AcceptRequest(team8);
  EXPECT_TRUE(manager_->Requests().empty());
  // With a station, the support request moves there.
  manager_->Stations(AirTaskingManagerClass::awacs) = {PackGridXY(30, 31), PackGridXY(12, 22)};
  manager_->AcceptRequest(Request(kAwacs, kNow + kCampaignHour));
  ASSERT_EQ(manager_->Requests().size(), 1u);
  EXPECT_EQ(manager_->Requests()[0].gridX, 12);
  EXPECT_EQ(manager_->Requests()[0].gridY, 22);
}

TEST_F(AirTaskingManagerTest, TheTaskingPassKeepsBarcapsHonoursTheBudgetAndDropsWhatIsDue) {
  manager_->AcceptRequest(Request(kBarcap, kNow + 2 * kCampaignHour, 150, 30, 30));
  manager_->AcceptRequest(Request(kStrike, kNow + 2 * kCampaignHour, 100));
  MissionRequestClass scripted = Request(kInterdiction, kNow + 2 * kCampaignHour, 50, 50, 50);
  scripted.flags = RequestFlag::scripted | RequestFlag::neverPostpone;
  scripted.prioritySet = 2;
  manager_->AcceptRequest(scripted);
  MissionRequestClass exempt = Request(kAbort, kNow + 2 * kCampaignHour, 40, 40, 10);  // outside the budget
  exempt.flags = RequestFlag::neverPostpone;
  manager_->AcceptRequest(exempt);
  manager_->packageBudget = 0;
  manager_->packagesTasked = 0;
  ASSERT_EQ(Missions(), (std::vector<uint8_t>{kInterdiction, kBarcap, kStrike, kAbort}));

  // Budget 0: only the request of a priority set and the budget-exempt mission are taken (and, with
  // no squadron to fly them and never postponed, dropped); the Barcap and the unscripted strike stay.
  EXPECT_EQ(manager_->Task(), 1);
  EXPECT_EQ(Missions(), (std::vector<uint8_t>{kBarcap, kStrike}));
  EXPECT_EQ(manager_->managerFlags & (AirTaskingManagerClass::kReplan | AirTaskingManagerClass::kRequestsWaiting), 0);
  // Nothing to do without a replan or a new request.
  EXPECT_EQ(manager_->Task(), 0);

  // Within 60 s of their time (or past it) requests are removed, Barcaps too.
  TheCampaign.SetCurrentTime(kNow + 2 * kCampaignHour - 59 * 1000);
  manager_->managerFlags |= AirTaskingManagerClass::kReplan;
  EXPECT_EQ(manager_->Task(), 1);
  EXPECT_TRUE(manager_->Requests().empty());

  // Nothing happens for a team without squadrons, or one that is not active.
  manager_->AcceptRequest(Request(kStrike, kNow + 5 * kCampaignHour, 100));
  manager_->squadronCount = 0;
  EXPECT_EQ(manager_->Task(), 0);
  manager_->squadronCount = 1;
  TeamInfo[1]->SetFlags(0);
  EXPECT_EQ(manager_->Task(), 0);
  EXPECT_EQ(manager_->Requests().size(), 1u);
}

TEST_F(AirTaskingManagerTest, AFixedNumberOfRequestsPerPassMakesThePassIndependentOfTheClock) {
  g_nAirTaskingRequestsPerPass = 1;
  manager_->packageBudget = 10;
  for (int16_t i = 0; i < 3; ++i) {
    MissionRequestClass request = Request(kStrike, kNow + 3 * kCampaignHour, 100, 5 + 20 * i, 5);
    request.flags = RequestFlag::neverPostpone;  // no squadron flies it: dropped, not postponed
    manager_->AcceptRequest(request);
  }
  ASSERT_EQ(manager_->Requests().size(), 3u);
  EXPECT_EQ(manager_->Task(), 0) << "the pass stops at its one request";
  EXPECT_EQ(manager_->Requests().size(), 2u);
  EXPECT_EQ(manager_->Task(), 0);
  EXPECT_EQ(manager_->Requests().size(), 1u);
}

TEST_F(AirTaskingManagerTest, ABuildShortOfTimeIsPostponedNineTimesThenExpires) {
  manager_->packageBudget = 100;
  // A strike needs 10 minutes of warning: one short of it every pass.
  manager_->AcceptRequest(Request(kStrike, kNow + 9 * kCampaignMinute, 100));
  CampaignTime now = kNow;
  for (int pass = 1; pass <= 9; ++pass) {
    manager_->managerFlags |= AirTaskingManagerClass::kReplan;
    EXPECT_EQ(manager_->Task(), 1);
    ASSERT_EQ(manager_->Requests().size(), 1u) << pass;
    EXPECT_EQ(manager_->Requests()[0].retries, pass);
    EXPECT_EQ(manager_->Requests()[0].timeOnTarget, kNow + 9 * kCampaignMinute + pass * 30 * kCampaignMinute);
    now += 30 * kCampaignMinute;
    TheCampaign.SetCurrentTime(now);
  }
  manager_->managerFlags |= AirTaskingManagerClass::kReplan;
  EXPECT_EQ(manager_->Task(), 1);
  EXPECT_TRUE(manager_->Requests().empty());

  // A time-bound request expires at once.
  MissionRequestClass bound = Request(kStrike, now + 5 * kCampaignMinute, 100);
  bound.context = 3;
  EXPECT_EQ(manager_->BuildPackageForRequest(bound), TaskResult::expired);
  // With time enough, a package that no squadron can fly is postponed, or fails when it may not be.
  MissionRequestClass timely = Request(kStrike, now + 2 * kCampaignHour, 100);
  EXPECT_EQ(manager_->BuildPackageForRequest(timely), TaskResult::retry);
  timely.flags = RequestFlag::neverPostpone;
  EXPECT_EQ(manager_->BuildPackageForRequest(timely), TaskResult::failed);
}

// The capabilities a divert asks for are those of the flight's class: all of the high bits, one
// of the low ones, which then join the request.
TEST_F(AirTaskingManagerTest, ADivertAskingForCapabilitiesTakesAFlightWhoseClassHasThem) {
  TestCampEntity* enemy = Add(kArmorBattalion, 14, 20, 2);
  FlightClass* flight = AddFlight(12, 20, 22, 5);
  MissionRequestClass cas = Request(22, kNow + 10 * kCampaignMinute, 100, 14, 20);
  cas.target = enemy->Id();
  cas.flags = RequestFlag::divert;
  cas.caps = 0x10;
  auto& data = const_cast<UnitClassData&>(*flight->GetUnitClassData());
  const uint8_t saved = data.Flags;
  data.Flags = 0x02;
  EXPECT_EQ(manager_->FindDivertFlight(cas), nullptr) << "lacks 0x10";
  data.Flags = 0x10 | 0x02;
  EXPECT_EQ(manager_->FindDivertFlight(cas), flight);
  EXPECT_EQ(cas.caps, 0x12);
  cas.caps = 0x10 | 0x04;
  EXPECT_EQ(manager_->FindDivertFlight(cas), nullptr) << "none of the asked low bits";
  data.Flags = saved;
}

TEST_F(AirTaskingManagerTest, DivertsGoToTheBestFlightAndTheRestWaitOrFail) {
  TestCampEntity* enemy = Add(kArmorBattalion, 14, 20, 2);
  FlightClass* near = AddFlight(12, 20, 22, 5);
  FlightClass* far = AddFlight(40, 40, 22, 5);
  AddFlight(11, 20, 22, 200);  // its priority outranks the request's
  FlightClass* unready = AddFlight(11, 21, 22, 5);
  unready->SetFlag100000(false);
  FlightClass* otherTeam = AddFlight(11, 22, 22, 5);
  otherTeam->SetOwner(3);

  MissionRequestClass cas = Request(22, kNow + 10 * kCampaignMinute, 100, 14, 20);
  cas.target = enemy->Id();
  cas.flags = RequestFlag::divert;
  EXPECT_EQ(manager_->FindDivertFlight(cas), near);
  EXPECT_EQ(manager_->DivertForRequest(cas), TaskResult::done);
  EXPECT_NE(near->GetUnitFlags() & UnitFlag::diverted, 0u);
  EXPECT_EQ(cas.aircraft, MissionDataTable[22].Str);
  // Diverted already: the next goes to the other flight, then to none.
  EXPECT_EQ(manager_->FindDivertFlight(cas), far);
  far->SetFlag400000(true);
  EXPECT_EQ(manager_->FindDivertFlight(cas), nullptr);

  // No flight: a target that stands waits, a broken one or none fails, a stale request expires.
  EXPECT_EQ(manager_->DivertForRequest(cas), TaskResult::retry);
  enemy->unitFlags = UnitFlag::broken;
  EXPECT_EQ(manager_->DivertForRequest(cas), TaskResult::failed);
  cas.target = vuNullId;
  EXPECT_EQ(manager_->DivertForRequest(cas), TaskResult::failed);
  TheCampaign.SetCurrentTime(cas.timeOnTarget + 61 * kCampaignMinute);
  EXPECT_EQ(manager_->DivertForRequest(cas), TaskResult::expired);
}

TEST_F(AirTaskingManagerTest, AnInterceptTooStrongForOneFlightIsAnsweredInPartAndEnds) {
  g_bAirTaskFix = true;
  UnitData(kFlightUnit).HitChance[MoveAir] = 10;
  FlightClass* alert = AddFlight(12, 20, 8, 0);
  MissionRequestClass intercept = Request(kIntercept, kNow + 10 * kCampaignMinute, 100, 13, 20);
  intercept.flags = RequestFlag::divert | 0x40000000u;  // scrambling: a diverted alert flight may answer again
  intercept.threatStrength = 500;
  const int rating = GetUnitAttackRating(alert, MoveAir);
  ASSERT_GT(rating, 0);
  EXPECT_EQ(manager_->DivertForRequest(intercept), TaskResult::noPackage);
  EXPECT_EQ(intercept.threatStrength, 500 - rating);
  // Still too strong: the intercept stays queued, and each pass sends one more flight.
  manager_->AcceptRequest(intercept);
  ASSERT_EQ(manager_->Requests().size(), 1u);
  EXPECT_EQ(manager_->Requests()[0].threatStrength, 500 - 2 * rating);
  EXPECT_EQ(manager_->Task(), 1);
  EXPECT_TRUE(manager_->Requests().empty()) << "a partly answered divert ends with the flight it got";
}

// A divert that found its flight spends the package budget as a built package does.
TEST_F(AirTaskingManagerTest, ADivertSpendsThePackageBudget) {
  UnitData(kFlightUnit).HitChance[MoveAir] = 10;
  TestCampEntity* bandit = Add(kArmorBattalion, 13, 20, 2);
  MissionRequestClass intercept = Request(kIntercept, kNow + 10 * kCampaignMinute, 100, 13, 20);
  intercept.target = bandit->Id();
  intercept.flags = RequestFlag::divert | 0x40000000u;
  intercept.threatStrength = 1;  // one flight answers it whole
  manager_->AcceptRequest(intercept);
  ASSERT_EQ(manager_->Requests().size(), 1u) << "no flight to divert yet: queued";
  AddFlight(12, 20, 8, 0);
  manager_->packageBudget = 1;
  manager_->packagesTasked = 0;
  // The intercept made a mission within the budget for the pass.
  const uint32_t flags = MissionDataTable[kIntercept].Flags;
  MissionDataTable[kIntercept].Flags = flags & ~MissionFlag::outsideBudget;
  EXPECT_EQ(manager_->Task(), 1);
  MissionDataTable[kIntercept].Flags = flags;
  EXPECT_TRUE(manager_->Requests().empty());
  EXPECT_EQ(manager_->packagesTasked, 1);
}

// An engaged flight is diverted only to a target it rates at least 2 above the one it fights.
TEST_F(AirTaskingManagerTest, AnEngagedFlightIsDivertedOnlyToAMuchBetterTarget) {
  TestCampEntity* enemy = Add(kArmorBattalion, 14, 20, 2);
  TestCampEntity* fought = Add(kArmorBattalion, 13, 20, 2);
  FlightClass* engaged = AddFlight(12, 20, 22, 5);
  engaged->SetTarget(fought);
  engaged->SetEngaged(true);
  MissionRequestClass cas = Request(22, kNow + 10 * kCampaignMinute, 100, 14, 20);
  cas.target = enemy->Id();
  cas.flags = RequestFlag::divert;
  EXPECT_EQ(manager_->FindDivertFlight(cas), nullptr) << "a target rated like the one it fights";
  // Assigned to the flight, the request's target rates 2 or more above the fight.
  engaged->SetAssignedTarget(enemy->Id());
  ASSERT_GE(engaged->ScoreTarget(enemy), engaged->ScoreTarget(fought) + 2);
  EXPECT_EQ(manager_->FindDivertFlight(cas), engaged);
}

TEST_F(AirTaskingManagerTest, AFlightAskingForWorkTakesTheNearestFittingRequest) {
  FlightClass* flight = AddFlight(10, 20, 22, 0);
  manager_->AcceptRequest(Request(22, kNow + 2 * kCampaignHour, 100, 30, 30));
  manager_->AcceptRequest(Request(22, kNow + 2 * kCampaignHour, 100, 12, 20));
  manager_->AcceptRequest(Request(kStrike, kNow + 2 * kCampaignHour, 100, 11, 20));  // another skill
  ASSERT_EQ(manager_->Requests().size(), 3u);
  EXPECT_EQ(manager_->AssignRequestToFlight(flight), TaskResult::done);
  ASSERT_EQ(manager_->Requests().size(), 2u);
  for (const MissionRequestClass& left : manager_->Requests()) EXPECT_FALSE(left.mission == 22 && left.gridX == 12);
  EXPECT_EQ(manager_->AssignRequestToFlight(flight), TaskResult::done);
  EXPECT_EQ(manager_->AssignRequestToFlight(flight), TaskResult::failed) << "nothing fits a computer flight";
}

TEST_F(AirTaskingManagerTest, APendingMissionIsFoundAndAnEarlierOneReplacesTheQueued) {
  TestCampEntity* target = Add(kBridgeObjective, 10, 20, 2);
  MissionRequestClass queued = Request(kStrike, kNow + 2 * kCampaignHour, 100);
  queued.target = target->Id();
  manager_->AcceptRequest(queued);
  ASSERT_EQ(manager_->Requests().size(), 1u);
  MissionRequestClass earlier = queued;
  earlier.timeOnTarget = kNow + kCampaignHour;
  EXPECT_EQ(FindPendingMission(earlier, 1), 1);
  EXPECT_EQ(manager_->Requests().size(), 1u);
  MissionRequestClass later = queued;
  later.timeOnTarget = kNow + 3 * kCampaignHour;
  EXPECT_EQ(FindPendingMission(later, 1), 0);
  EXPECT_TRUE(manager_->Requests().empty());
  EXPECT_EQ(FindPendingMission(later, 5), 0) << "a team without a manager";
}

TEST_F(AirTaskingManagerTest, TheMessagesReachTheManagerWhereItIsLocal) {
  RegisterAirTaskingManager();
  RegisterMissionRequests();
  RegisterCampaignPlanningHooks();
  RegisterCampaignMessageHooks();
  auto* session = new TestSession(0x0A000001, 0xFFFFFFFF);
  vuLocalSessionEntity = session;
  ASSERT_EQ(vuDatabase->SilentInsert(session), 1);
  VuMessageQueue queue(16);
  TeamInfo[1]->Data().missionPriority.fill(50);
  TestCampEntity* primary = Add(kTownObjective, 12, 20, 2);
  primary->primary = true;
  POList->LooseInsert(primary);
  RebuildPrimaryObjectiveRecords();
  MissionRequestClass request = Request(kStrike, kNow + kCampaignHour, 100);
  EXPECT_EQ(request.RequestMission(), 0);
  queue.DispatchMessages(false);
  ASSERT_EQ(manager_->Requests().size(), 1u);
  EXPECT_EQ(manager_->Requests()[0].priority, request.priority - 25) << "scored, then lowered on acceptance";
  EXPECT_EQ(manager_->Requests()[0].objective, primary->Id());
  FreePrimaryObjectiveData();
  EXPECT_EQ(campaignhooks::AirTaskingManagerOwner(1), manager_->OwnerId());
  EXPECT_EQ(campaignhooks::AirTaskingManagerOwner(2), vuNullId);

  // The air tasking message: replan (code 0) while a campaign is loaded.
  AirTaskingMsg replan(manager_->Id(), session, true);
  replan.body.team = 1;
  replan.body.code = AirTaskingCode::replan;
  manager_->managerFlags = 0;
  EXPECT_EQ(campaignhooks::AirTasking(replan), -1) << "no campaign loaded";
  TheCampaign.SetFlags(CampFlag::loaded);
  EXPECT_EQ(campaignhooks::AirTasking(replan), 0);
  EXPECT_EQ(manager_->managerFlags, AirTaskingManagerClass::kReplan);
  TheCampaign.ClearFlags(CampFlag::loaded);
  vuLocalSessionEntity = nullptr;
  SetCampaignPlanningHooks({});
}

TEST_F(AirTaskingManagerTest, ARescueIsAskedInFriendlyLandAndOncePending) {
  TestCampEntity* crew = Add(kArmorBattalion, 10, 20, 1);
  std::vector<uint8_t>& owners = TheCampaign.OwnershipGrid;
  owners.assign(GridMapBytes(GridMapKind::ownership), 0x22);  // every block the enemy's
  EXPECT_EQ(RequestSARMission(crew), 0) << "deep in enemy land, far from any front";
  EXPECT_TRUE(gPosted.empty());

  owners.assign(GridMapBytes(GridMapKind::ownership), 0x33);  // an ally's
  EXPECT_EQ(RequestSARMission(crew), 1);
  ASSERT_EQ(gPosted.size(), 1u);
  EXPECT_EQ(gPosted[0].mission, 34);
  EXPECT_EQ(gPosted[0].contextCode, 24);
  EXPECT_EQ(gPosted[0].requester, crew->Id());
  EXPECT_EQ(gPosted[0].team, 1);
  EXPECT_EQ(gPosted[0].timeOnTarget, kNow);
  EXPECT_EQ(gPosted[0].gridX, 10);

  // One queued for later: pending, nothing more is posted.
  MissionRequestClass queued = gPosted[0];
  queued.timeOnTarget = kNow + kCampaignHour;
  queued.enemyTeam = 0;
  manager_->AcceptRequest(queued);
  ASSERT_EQ(manager_->Requests().size(), 1u);
  gPosted.clear();
  owners.assign(GridMapBytes(GridMapKind::ownership), 0x22);
  EXPECT_EQ(RequestSARMission(crew), 1);
  EXPECT_TRUE(gPosted.empty());
  owners.clear();
}

TEST_F(AirTaskingManagerTest, AnInterceptIsAskedAgainstTheEnemyFlightsPackage) {
  UnitData(kFlightUnit).HitChance[MoveAir] = 10;
  FlightClass* enemy = AddFlight(30, 30, 22, 0);  // flies east to (35, 30) next
  enemy->SetOwner(2);
  EXPECT_EQ(RequestInterceptMission(enemy, 1, 1), 1);
  ASSERT_EQ(gPosted.size(), 1u);
  const MissionRequestClass& r = gPosted[0];
  EXPECT_EQ(r.mission, kIntercept);
  EXPECT_EQ(r.requester, enemy->Id());
  EXPECT_EQ(r.target, vuNullId) << "a flight without a package";
  EXPECT_EQ(r.team, 1);
  EXPECT_EQ(r.enemyTeam, 2);
  EXPECT_EQ(r.flags, RequestFlag::divert | 0x40000000u);
  EXPECT_EQ(r.roeRole, 8);
  EXPECT_EQ(r.contextCode, 20);
  EXPECT_EQ(r.threatStrength, GetUnitAttackRating(enemy, MoveAir));
  EXPECT_EQ(r.approach, 2) << "east";
  EXPECT_EQ(r.gridX, 30);

  gPosted.clear();
  EXPECT_EQ(RequestInterceptMission(enemy, 1, 0), 1);
  EXPECT_EQ(gPosted.at(0).flags, RequestFlag::divert);
  gPosted.clear();
  enemy->SetUnitMission(kBarcap);
  EXPECT_EQ(RequestInterceptMission(enemy, 1, 0), 0);
  enemy->SetUnitMission(22);
  enemy->SetBrokenQuiet(true);
  EXPECT_EQ(RequestInterceptMission(enemy, 1, 0), 0);
  EXPECT_TRUE(gPosted.empty());
}

}  // namespace
