// Instant action: the defaults file, the wave files with their cases, the flights they make, the
// player's flight and route, and the campaign thread's wave step.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "TestVehicleFactory.h"
#include "UnitWorld.h"
#include "app/log/NotBuiltYet.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/map/TheaterCells.h"
#include "campaign/modes/InstantAction.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/air/Package.h"
#include "campaign/units/ground/Battalion.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuLinkedList.h"

namespace {

// Runs the instant action functions on small text files in a temporary folder and checks the
// flights, battalions and routes that then stand in the entity database. The fixture puts its own
// session in as the local one and gives two unit types the class keys that the aircraft words look
// up. IAState() is the state everything shares: a test makes the player's flight first, because
// waves are placed from his cell and heading, then sets mode and wave number and loads the file
// they name. CheckIAWaves() later works from what that load left there, the clock and the flights
// still alive.
class PlayerSession : public VortanSessionEntity {
 public:
  // Takes over the local session's id after construction and owns itself, so code that goes by the
  // local session's id and code that goes by vuLocalSessionEntity mean the same session.
  explicit PlayerSession(VU_ID local) : VortanSessionEntity(0xFFFFFFFFu, "player") {
    SetId(local);
    SetOwnerIdQuietly(local);
  }
};

class InstantActionTest : public UnitWorldTest {
 protected:
  // The base SetUp runs first: the lines after it change the unit types' data and replace the
  // local session it left.
  void SetUp() override {
    UnitWorldTest::SetUp();
    previous_ = SetUnitBuilder(UnitKind::flight, FlightBuilder());
    // The player's aircraft (keys 2 6 1 9 3) and the waves' fighter ("mig29": 2 6 1 8 14).
    SetKeys(kFlightUnit, 9, 3);
    // The waves' fighter sits on a type of its own, so FlightsOf(kHelicopterFlight) finds the
    // flights a wave made and never the player's, which is of kFlightUnit.
    SetKeys(kHelicopterFlight, 8, 14);
    // Type ids start at 100 while the class tables count from 0, hence the subtraction here and in
    // SetKeys().
    UnitData(kFlightUnit).VehicleType[0] = kAircraftVehicle - 100;
    UnitData(kHelicopterFlight).VehicleType[0] = kAircraftVehicle - 100;
    UnitData(kHelicopterFlight).MaxSpeed = 800;
    // The process id in the name keeps test processes that run at the same time out of each
    // other's files.
    folder_ = std::filesystem::temp_directory_path() / ("calix-ia-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    SetIAFolder(folder_.string());
    IAState() = InstantActionState{};
    local_ = vuLocalSessionEntity;
    session_ = new PlayerSession(vuLocalSession);
    // This reference keeps the session alive for the whole test; TearDown gives it back.
    VuReferenceEntity(session_);
    vuLocalSessionEntity = session_;
    // The campaign clock counts milliseconds: 36000000 is 10:00.
    CurrentCampaign().CurrentTime = 36000000;
    SetNotBuiltYetTrace(true);
  }
  // The session lets go of its flight and the global gets the earlier session back before the
  // reference is dropped, so vuLocalSessionEntity never points at a session that may be gone.
  // IAState() is reset before the base TearDown because it holds a plain pointer to the player's
  // flight.
  void TearDown() override {
    SetNotBuiltYetTrace(false);
    session_->SetPlayerFlight(nullptr);
    session_->SetPlayerEntity(nullptr);
    vuLocalSessionEntity = local_;
    VuDeReferenceEntity(session_);
    IAState() = InstantActionState{};
    ForgetIADefaultsRead();
    SetIAFolder("");
    std::filesystem::remove_all(folder_);
    SetUnitBuilder(UnitKind::flight, previous_);
    CurrentCampaign().CurrentTime = 0;
    UnitWorldTest::TearDown();
  }
  // Sets only the fourth and fifth class keys, the two in which the test's aircraft differ; the
  // keys before them stay as the world set them.
  static void SetKeys(uint16_t type, uint8_t stype, uint8_t sp) {
    gClassTables.entries[type - 100].vuClassData.classInfo[VU_STYPE] = stype;
    gClassTables.entries[type - 100].vuClassData.classInfo[VU_SPTYPE] = sp;
  }
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(folder_ / name) << text;
  }
  // The player's flight in the cell (30, 30 unless given) heading in octant `octant`, in the session.
  FlightClass* Player(uint8_t octant = 0, int16_t x = 30, int16_t y = 30) {
    // An octant is 45 degrees clockwise from north, so 2 is east. The flight is entered in three
    // places, as the session's flight, as its player entity and in IAState(), since the code under
    // test reads the session as well as the state.
    FlightClass* flight = NewFlight(kFlightUnit, nullptr, nullptr);
    flight->SetOwner(1);
    flight->SetGridLocation(x, y);
    flight->SetHeading(octant);
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile in
    // a function that returns one.
    EXPECT_EQ(vuDatabase->SilentInsert(flight), 1);
    session_->SetPlayerFlight(flight);
    session_->SetPlayerEntity(flight);
    IAState().playerFlight = flight;
    return flight;
  }
  // The flights of the type now in the database.
  static std::vector<FlightClass*> FlightsOf(uint16_t type) {
    std::vector<FlightClass*> found;
    VuListIterator walk(AllRealList);
    for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
      auto* flight = dynamic_cast<FlightClass*>(entity);
      // Dead flights are left out, so a test can kill one wave's flights with KillUnit() and then
      // count only those of the next.
      if (flight != nullptr && flight->Type() == type && !flight->IsDead()) found.push_back(flight);
    }
    return found;
  }
  // Reads "f1.ia" with the text as the only wave.
  void ReadWave(const std::string& text) {
    // The file name is the mode letter, the wave number and ".ia". Each call overwrites the same
    // file and goes back to wave 1, but flights from earlier calls stay in the database unless the
    // test kills them.
    Write("f1.ia", text);
    IAState().mode = 'f';
    IAState().waveNumber = 1;
    LoadIAWave();
  }
  // Follows the unit's own chain of points, so index 0 is the start of the route.
  static std::vector<WayPointClass*> Route(const UnitClass* unit) {
    std::vector<WayPointClass*> points;
    for (WayPointClass* w = unit->GetFirstUnitWP(); w != nullptr; w = w->GetNextWP()) points.push_back(w);
    return points;
  }

  std::filesystem::path folder_;
  // The local session from before the test, kept only to be put back.
  VuSessionEntity* local_ = nullptr;
  PlayerSession* session_ = nullptr;
  UnitBuilder previous_;
};

// The bearing in the file is relative to the player's heading: 90 degrees for octant 2 plus 45
// gives 135. A kilometre is one cell, so 30 km come to 21 cells east and 21 south of (30, 30),
// which is cell (51, 9).
TEST_F(InstantActionTest, APairOfFightersComesFromTheBearingAndFliesToThePlayer) {
  Player(2);  // heading east: bearings turn by 90 degrees
  IAState().skillLevel = 1;
  ReadWave("# one pair\n2 mig29\nenemy\nveteran\n30 km\n45 deg\n20000 feet\n");
  EXPECT_TRUE(IAState().waveLoaded);
  const std::vector<FlightClass*> flights = FlightsOf(kHelicopterFlight);
  ASSERT_EQ(flights.size(), 1u);
  FlightClass* pair = flights[0];
  EXPECT_EQ(pair->GetOwner(), 2);
  EXPECT_EQ(pair->GetNumVehicles(0), 2);
  EXPECT_EQ(pair->GetPilot(0), 3);
  EXPECT_EQ(pair->GetPilot(1), 3);
  // Only as many pilots as aircraft are set; the slots beyond the pair stay without one.
  EXPECT_EQ(pair->GetPilot(2), FlightClass::kNone);
  EXPECT_EQ(pair->GetAircraftStatus(1), FlightAircraft::present);
  EXPECT_EQ(pair->GetUnitMission(), 7);
  int16_t x = 0, y = 0;
  pair->GetLocation(&x, &y);
  // 135 degrees: 30 cells south-east.
  EXPECT_EQ(x, 30 + std::lround(std::sin(135.0 * 0.01745329) * 30));
  EXPECT_EQ(y, 30 + std::lround(std::cos(135.0 * 0.01745329) * 30));
  const std::vector<WayPointClass*> route = Route(pair);
  // Without vector lines the route is the start, the player's cell and an end point.
  ASSERT_EQ(route.size(), 3u);
  EXPECT_EQ(route[1]->GetWPX(), 30);
  EXPECT_EQ(route[1]->GetWPY(), 30);
  EXPECT_EQ(route[1]->GetWPAltitude(), 20000);
  EXPECT_EQ(route[2]->GetWPFlags(), 0x1001u);
  EXPECT_EQ(pair->GetCurrentWaypointNum(), 2);
  // The start point carries the clock at loading, and the later times build on it.
  EXPECT_EQ(route[0]->GetWPArrivalTime(), 36000000u);
  EXPECT_GT(route[1]->GetWPArrivalTime(), route[0]->GetWPArrivalTime()) << "timed at the combat speed";
}

// An empty wave file, one of comments and blank lines only (a file cut after its heading) and one
// cut inside its last line are named in the log; a whole one is not.
TEST_F(InstantActionTest, AnEmptyOrCutWaveFileIsNamed) {
  Player();
  const LogCapture log("campaign");
  ReadWave("");
  // A file with nothing in it still counts as a loaded wave; it only makes no flights.
  EXPECT_TRUE(IAState().waveLoaded);
  EXPECT_EQ(log.Count("f1.ia\" is empty"), 1) << log.Text();
  ReadWave("# Wave 1: a pair of fighters ahead.\n\n");
  EXPECT_EQ(log.Count("f1.ia\" is empty"), 2) << log.Text();
  // The text stops in the middle of "30 km" with no line end, which is how a cut file is told from
  // a whole one.
  ReadWave("2 mig29\nenemy\n30 k");
  EXPECT_EQ(log.Count("f1.ia\": the last line has no line end"), 1) << log.Text();
  ReadWave("# A pair.\n2 mig29\nenemy\n30 km\n");
  // The shorter search text matches both kinds of message: two for the empty files and one for the
  // cut file make 3, so the whole file added none.
  EXPECT_EQ(log.Count("f1.ia\""), 3) << log.Text();
}

// A wave flight has no squadron to give it pilots: its own pilots let the move pass keep it, and
// a minute later it has come closer to the player.
TEST_F(InstantActionTest, AWaveFlightKeepsItsOwnPilotsAndComesCloser) {
  Player();
  ReadWave("# one pair\n2 mig29\nenemy\nrookie\n30 km\n0 deg\n20000 feet\n");
  const std::vector<FlightClass*> flights = FlightsOf(kHelicopterFlight);
  ASSERT_EQ(flights.size(), 1u);
  FlightClass* pair = flights[0];
  GridIndex x0 = 0, y0 = 0;
  pair->GetLocation(&x0, &y0);
  // One minute on the millisecond clock, the time the next MoveUnit() has to cover.
  CurrentCampaign().CurrentTime = CurrentCampaign().CurrentTime.load() + 60000;
  EXPECT_EQ(pair->MoveUnit(0), 0);
  EXPECT_FALSE(pair->IsDead());
  GridIndex x1 = 0, y1 = 0;
  pair->GetLocation(&x1, &y1);
  // With heading 0 and bearing 0 the flight starts 30 cells due north, at (30, 60), so its
  // approach shows in y alone.
  EXPECT_LT(std::abs(y1 - 30), std::abs(y0 - 30)) << "from " << x0 << "," << y0 << " to " << x1 << "," << y1;
}

// Each vector line opens a new route point, and the distance and height lines after it belong to
// that point. A point is laid from the one before it, not from the player.
TEST_F(InstantActionTest, RoutePointsFollowTheVectorsAndAnEleventhIsIgnored) {
  Player(0);
  std::string text = "1 mig29\nenemy\n10 km\n";
  // Eleven points of 2 km each; were the last one taken, the route would reach x = 52 and not 50.
  for (int i = 0; i < 11; ++i) text += "90 vector\n2 km\n15000 feet\n";
  ReadWave(text);
  const std::vector<FlightClass*> flights = FlightsOf(kHelicopterFlight);
  ASSERT_EQ(flights.size(), 1u);
  const std::vector<WayPointClass*> route = Route(flights[0]);
  ASSERT_EQ(route.size(), 12u) << "start, ten route points, end";
  EXPECT_EQ(route[0]->GetWPX(), 30);
  EXPECT_EQ(route[0]->GetWPY(), 40) << "10 cells north (heading octant 0)";
  for (int i = 1; i <= 10; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(route[i]->GetWPX(), 30 + 2 * i) << "2 cells further east each";
    EXPECT_EQ(route[i]->GetWPY(), 40);
    EXPECT_EQ(route[i]->GetWPAltitude(), 15000);
  }
  // The end point lies in the cell of the tenth route point, 30 + 2 * 10 = 50.
  EXPECT_EQ(route[11]->GetWPX(), 50);
  EXPECT_EQ(route[11]->GetWPFlags(), 0x1001u);
}

// A line the reader does not know drops the object being read; the others are made.
TEST_F(InstantActionTest, UnknownWordsDropTheirObject) {
  Player(0);
  // Only a space may part number and word, while blanks before the number and capital letters are
  // accepted. In the second and third cases the aircraft line itself is good, but its flight is
  // made only once the object's other lines are read, so a bad one among them still costs the
  // flight.
  const struct {
    const char* name;
    const char* text;
    size_t flights;
  } cases[] = {
      {"a tab between number and word", "2\tmig29\nenemy\n", 0},
      {"an unknown unit word", "2 mig29\n3 furlongs\n", 0},
      {"an unknown command", "2 mig29\nsideways\n", 0},
      {"a comment and blanks", "  # nothing\n\t\n   2 MIG29\n", 1},
      {"two objects, the first dropped", "1 mig29\nbogus\n1 mig29\n", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one database, so the flights of the case before are killed first or they
    // would be counted again.
    for (FlightClass* flight : FlightsOf(kHelicopterFlight)) flight->KillUnit();
    ReadWave(c.text);
    EXPECT_EQ(FlightsOf(kHelicopterFlight).size(), c.flights);
  }
}

// The mark that "killthis" sets is unit flag 0x2000000. It belongs to the reader and not to one
// object, so it stays on for the aircraft objects after it until something clears it.
TEST_F(InstantActionTest, KillThisCarriesOverToTheAircraftThatFollow) {
  Player(0);
  ReadWave("1 mig29\nkillthis\n5 km\n1 mig29\n6 km\ndprk_sa3\n1 mig29\n7 km\n");
  std::vector<FlightClass*> flights = FlightsOf(kHelicopterFlight);
  ASSERT_EQ(flights.size(), 3u);
  // The database gives no useful order. All three flights lie straight ahead at 5, 6 and 7 km, so
  // sorting by XPos, which grows to the north, brings back the order of the file.
  std::sort(flights.begin(), flights.end(), [](FlightClass* a, FlightClass* b) { return a->XPos() < b->XPos(); });
  EXPECT_NE(flights[0]->GetUnitFlags() & 0x2000000u, 0u);
  EXPECT_NE(flights[1]->GetUnitFlags() & 0x2000000u, 0u) << "carried over";
  EXPECT_EQ(flights[2]->GetUnitFlags() & 0x2000000u, 0u) << "the ground object in between cleared it";
}

// A friendly tanker serves the player's package: a package is made for him when he has none.
TEST_F(InstantActionTest, AFriendlyTankerBecomesThePlayersPackageTanker) {
  // Only this test needs packages to be built, so the builder is set here and the earlier one put
  // back at the end.
  const UnitBuilder packages = SetUnitBuilder(UnitKind::package, PackageBuilder());
  FlightClass* player = Player(0);
  // Gives the waves' type the tanker's keys in place of the fighter's, and must come before the
  // file is read because the word is looked up then.
  SetKeys(kHelicopterFlight, 13, 2);  // "kc10"
  ReadWave("1 kc10\nallied\n5 km\n");
  const std::vector<FlightClass*> flights = FlightsOf(kHelicopterFlight);
  ASSERT_EQ(flights.size(), 1u);
  EXPECT_EQ(flights[0]->GetUnitMission(), 28);
  auto* package = dynamic_cast<PackageClass*>(player->FindPackage());
  ASSERT_NE(package, nullptr) << "made for the player";
  EXPECT_EQ(package->GetTankerId(), flights[0]->Id());
  // The new package has no target; it exists to tie the tanker to the player's flight.
  EXPECT_EQ(package->Request().target, vuNullId);
  EXPECT_EQ(package->GetOwner(), 1);
  SetUnitBuilder(UnitKind::package, packages);
}

// The search goes back one number at most. From 2 it finds f1.ia and leaves 1 as the wave number;
// from 5 it tries 4 and stops, although f1.ia is there, and the number stays 5.
TEST_F(InstantActionTest, AMissingWaveFileRepeatsTheLastOne) {
  Player(0);
  Write("f1.ia", "1 mig29\n");
  IAState().mode = 'f';
  IAState().waveNumber = 2;
  LoadIAWave();
  EXPECT_TRUE(IAState().waveLoaded);
  EXPECT_EQ(IAState().waveNumber, 1);
  IAState().waveNumber = 5;
  LoadIAWave();
  EXPECT_FALSE(IAState().waveLoaded) << "neither 5 nor 4 exist";
  EXPECT_EQ(IAState().waveNumber, 5);
}

// Mode "f" with a marked flight alive and a 5-minute limit: the next wave comes after the limit,
// and then only while fewer than four aircraft fly (the player's included).
TEST_F(InstantActionTest, TheNextWaveWaitsForTheLimitAndFewAircraft) {
  Player(0);
  Write("f2.ia", "1 mig29\nenemy\n5 km\n");
  ReadWave("2 mig29\nenemy\nkillthis\n10 km\n5 minutes\n");
  // Five minutes are 5 * 60 * 1000 = 300000 milliseconds, counted from the clock at loading.
  EXPECT_EQ(IAState().timeLimit, 36000000u + 300000u);
  ASSERT_EQ(FlightsOf(kHelicopterFlight).size(), 1u);
  CheckIAWaves();
  EXPECT_EQ(IAState().waveNumber, 1) << "a marked flight lives within the limit";
  // One millisecond past the limit. The first wave's pair and the player make 3 aircraft, below
  // the four that would hold the next wave back.
  CurrentCampaign().CurrentTime = 36000000 + 300001;
  CheckIAWaves();
  EXPECT_EQ(IAState().waveNumber, 2) << "the limit passed; 3 aircraft fly";
  EXPECT_EQ(FlightsOf(kHelicopterFlight).size(), 2u);
  // The player, the first wave's pair and the new fighter now make 1 + 2 + 1 = 4 aircraft.
  CheckIAWaves();
  EXPECT_EQ(IAState().waveNumber, 2) << "the first wave's marked flight lives and the new wave has no limit";
  // With the marked flight dead and no limit in the next file, the number of aircraft is the only
  // thing left that can hold the wave.
  for (FlightClass* flight : FlightsOf(kHelicopterFlight)) flight->KillUnit();
  ReadWave("4 mig29\nenemy\n8 km\n");
  CheckIAWaves();
  EXPECT_EQ(IAState().waveNumber, 1) << "four aircraft fly: the wave goes on";
  EXPECT_EQ(FlightsOf(kHelicopterFlight).size(), 1u);
}

// From cell (1, 1) the first flight stands at (1, 60) and the second at (44, 44). The second is
// only 43 cells away on either axis, so its removal shows that the straight distance counts, not
// the larger of the two axis distances.
TEST_F(InstantActionTest, UnitsFartherThanSixtyCellsAreRemoved) {
  Player(0, 1, 1);
  // 59 cells north stays; 61 cells north-east (43 cells each way) goes, whatever its side.
  ReadWave("1 mig29\nenemy\n59 km\n1 mig29\nallied\n61 km\n45 deg\n");
  ASSERT_EQ(FlightsOf(kHelicopterFlight).size(), 2u);
  IAState().mode = 'm';  // no further waves
  CheckIAWaves();
  const std::vector<FlightClass*> left = FlightsOf(kHelicopterFlight);
  ASSERT_EQ(left.size(), 1u);
  // The flight left is the enemy's; the allied one went, so side gives no protection.
  EXPECT_EQ(left[0]->GetOwner(), 2);
}

TEST_F(InstantActionTest, GroundUnitsAreNotPlacedOnWater) {
  Player(0);
  std::vector<uint8_t> cells(static_cast<size_t>(kTheaterSize) * kTheaterSize, MakeCell(3, 0, false, false));
  // Cells are stored column by column, at x * kTheaterSize + y, so this makes the whole line y =
  // 50 water and leaves the rest land.
  for (int x = 0; x < kTheaterSize; ++x) cells[static_cast<size_t>(x) * kTheaterSize + 50] = MakeCell(0, 0, false, false);
  SetTheaterCells(TheaterCellFile{kTheaterSize, kTheaterSize, cells});
  // Empties the trace, so what is read after the call comes from CreateIABattalion() alone.
  TakeNotBuiltYetTrace();
  IAObject object;
  object.typeId = 58;  // dprk_sa3
  // No bearing is set and the player heads north, so 20 cells from (30, 30) lead to (30, 50).
  object.distance = 20;
  CreateIABattalion(object);  // cell (30, 50): water
  for (const std::string& call : TakeNotBuiltYetTrace()) EXPECT_NE(call, "NewBattalion");
  // The grid is global and would otherwise still be there for the tests that follow.
  FreeCellGrid();
}

// The same object is made twice, and only the missile option differs. The battalion's vehicle
// carries a missile, so without missiles the unit is still placed with its orders but gets supply
// 0.
TEST_F(InstantActionTest, AGroundObjectBecomesABattalionArmedAsTheWeaponOptionsAllow) {
  const UnitBuilder battalions = SetUnitBuilder(UnitKind::battalion, BattalionBuilder());
  Player(0);
  SetTheaterCells(TheaterCellFile{kTheaterSize, kTheaterSize,
                                  std::vector<uint8_t>(kTheaterSize * kTheaterSize, MakeCell(3, 0, false, false))});
  SetKeys(kArmorBattalion, 1, 5);  // dprk_sa3
  UnitData(kArmorBattalion).VehicleType[0] = kTankVehicle - 100;
  UnitData(kArmorBattalion).NumElements[0] = 3;
  Vehicle(kTankVehicle).Weapon[0] = kSamWeapon - 100;  // a missile (class type 6)
  // One cell east and two north of where the battalion will stand. It belongs to team 1 and the
  // battalion to team 2, so the battalion takes the objective near it whoever owns it.
  TestCampEntity* site = Add(kTownObjective, 31, 52, 1);
  const struct {
    const char* name;
    uint32_t missiles;
    int supply;
  } cases[] = {{"missiles allowed", 1, 100}, {"no missiles: no supply", 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    IAState().missileOption = c.missiles;
    IAObject object;
    object.typeId = 58;  // dprk_sa3
    object.distance = 20;
    object.SetSide(2);
    CreateIABattalion(object);
    BattalionClass* made = nullptr;
    VuDatabaseIterator walk;
    // Looks through the whole database for the battalion that is not dead; there can be one only,
    // because each case removes its own at the end.
    for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
      if (auto* b = dynamic_cast<BattalionClass*>(entity); b != nullptr && !b->IsDead()) made = b;
    }
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetOwner(), 2);
    GridIndex x = 0, y = 0;
    made->GetLocation(&x, &y);
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 50);
    EXPECT_EQ(made->GetSupply(), c.supply);
    EXPECT_EQ(made->GetUnitOrders(), GroundOrders::airDefense);
    EXPECT_EQ(made->GetUnitObjectiveID(), site->Id());
    EXPECT_NE(made->GetUnitFlags() & UnitFlag::inPlay, 0u);
    made->KillUnit();
    // Killing alone would leave the dead battalion in the database.
    vuDatabase->Remove(made);
  }
  FreeCellGrid();
  SetUnitBuilder(UnitKind::battalion, battalions);
}

TEST_F(InstantActionTest, TheDefaultsFileGivesTheAircraftAndCheckedWeapons) {
  // The mode letter picks the defaults file, "defaultf.ia" here, and also the set of built-in
  // values used when there is no such file.
  IAState().mode = 'f';
  LoadIADefaults();
  EXPECT_EQ(std::memcmp(IAState().classKeys, kBuiltInIAClassKeys, 8), 0) << "no file: the built-in defaults";
  EXPECT_EQ(IAState().weapons[1].id, 56);
  IAState().mode = 'm';
  LoadIADefaults();
  EXPECT_EQ(IAState().weapons[3].id, 71);

  // The short flight line follows the good one, so it would win if a partial line counted. The
  // weapon lines try an id that is not in the weapon data, stores for weapon 0 and a count of 300,
  // where a byte ends at 255.
  Write("defaultf.ia", "# the file\n\nflight 2 6 1 8 14 0 0 0\nflight 1 2 3\nweapon0 9 51\nweapon4 3 2\n"
                       "weapon12 3 1\nweapon5 9999 1\nweapon6 0 4\nweapon7 8 300\n");
  IAState().mode = 'f';
  LoadIADefaults();
  const uint8_t keys[8] = {2, 6, 1, 8, 14, 0, 0, 0};
  EXPECT_EQ(std::memcmp(IAState().classKeys, keys, 8), 0) << "only a line with all eight keys counts";
  EXPECT_EQ(IAState().weapons[0].id, 9);
  EXPECT_EQ(IAState().weapons[0].count, 51);
  EXPECT_EQ(IAState().weapons[4].count, 2);
  EXPECT_EQ(IAState().weapons[5].id, 0) << "a weapon the weapon data lacks is left out";
  EXPECT_EQ(IAState().weapons[6].count, 0) << "stores of no weapon";
  EXPECT_EQ(IAState().weapons[7].count, 0) << "a count beyond a byte";

  // A second read treats the two kinds of line differently: without a flight line the aircraft
  // goes back to the built-in one, while weapon entries not named keep what the first file gave
  // them.
  Write("defaultf.ia", "weapon1 4 1\n");
  LoadIADefaults();
  EXPECT_EQ(std::memcmp(IAState().classKeys, kBuiltInIAClassKeys, 8), 0) << "no flight line: the built-in aircraft";
  EXPECT_EQ(IAState().weapons[0].id, 9) << "entries no line sets keep the last read";
  EXPECT_EQ(IAState().weapons[1].id, 4);
}

// Each bad value is chosen so that cutting it to its low bits gives a believable number: 258 is
// 256 + 2, 4294967298 is 2^32 + 2 and -4294967293 is -2^32 + 3.
TEST_F(InstantActionTest, ANumberBeyondItsRangeIsRefusedNotReadAsItsLowBits) {
  IAState().mode = 'f';
  // Each line after a good flight line and weapon: 4294967296 is 2^32, whose low bits make 0.
  const struct {
    const char* line;
    const char* what;
  } cases[] = {{"flight 258 6 1 8 14 0 0 0\n", "a class key beyond a byte (low bits 2)"},
               {"flight 4294967298 6 1 8 14 0 0 0\n", "a class key beyond an int (low bits 2)"},
               {"weapon0 4294967299 7\n", "a weapon id beyond an int (low bits 3)"},
               {"weapon4294967296 3 7\n", "a hardpoint beyond an int (low bits 0)"},
               {"weapon0 3 4294967303\n", "a count beyond an int (low bits 7)"},
               {"weapon0 -4294967293 7\n", "a negative weapon id whose low bits make 3"}};
  const uint8_t keys[8] = {1, 2, 1, 8, 14, 0, 0, 0};
  for (const auto& c : cases) {
    // The bad line comes last and aims at entries the good lines have set, so if it were accepted
    // it would replace them; the unchanged keys and the 9 and 51 prove it was refused.
    Write("defaultf.ia", std::string("flight 1 2 1 8 14 0 0 0\nweapon0 9 51\n") + c.line);
    LoadIADefaults();
    EXPECT_EQ(std::memcmp(IAState().classKeys, keys, 8), 0) << c.what;
    EXPECT_EQ(IAState().weapons[0].id, 9) << c.what;
    EXPECT_EQ(IAState().weapons[0].count, 51) << c.what;
  }
}

TEST_F(InstantActionTest, ThePlayerFlightStartsAtThePointAndRoutesOverTheNearestAirbases) {
  Write("defaultf.ia", "flight 2 6 1 9 3 0 0 0\nweapon0 9 51\n");
  IAState().mode = 'f';
  // Given in seconds: 43200 is noon and shows up in the route as 43200000 milliseconds.
  SetIAStartTime(43200);
  // The position is in feet, 3280 to the kilometre, so this is about 20.3 by 10.4 km.
  SetIAPosition(20.5f * 3280.0f * 0.99f, 10.5f * 3280.0f * 0.99f);
  Add(kAirbaseObjective, 12, 20, 1);
  Add(kAirbaseObjective, 60, 60, 1);
  CreateIAPlayerFlight();
  FlightClass* player = IAState().playerFlight;
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(session_->PlayerFlight(), player);
  // Slots 0 to 3 belong to the computer pilots, so the first player gets 4. The same number must
  // stand in the aircraft's player slot, which ties the session to its aircraft.
  EXPECT_EQ(session_->PilotSlot(), 4);
  EXPECT_EQ(player->GetOwner(), 1);
  EXPECT_EQ(player->GetSlotPlayer(0), 4);
  EXPECT_EQ(player->GetAircraftStatus(0), FlightAircraft::present);
  EXPECT_EQ(player->GetPilot(1), FlightClass::kNone);
  EXPECT_EQ(player->GetWeaponId(0, 0), 9);
  EXPECT_EQ(player->GetWeaponCount(0, 0), 51);
  EXPECT_EQ(player->GetUnitMission(), 7);
  // The route is a second step that needs the flight made above and the airbases already in the
  // database.
  BuildIAPlayerRoute();
  const std::vector<WayPointClass*> route = Route(player);
  ASSERT_GE(route.size(), 3u);
  EXPECT_EQ(route[0]->GetWPArrivalTime(), 43200000u);
  EXPECT_EQ(route[1]->GetWPX(), 12) << "the nearer airbase first";
  EXPECT_EQ(route[1]->GetWPY(), 20);
  EXPECT_GT(route[1]->GetWPArrivalTime(), 43200000u);
  EXPECT_EQ(route.back()->GetWPFlags(), 0x1040u);
  EXPECT_EQ(player->GetCurrentWaypointNum(), 2);
  EXPECT_EQ(player->GetLastMove(), 43200000u);
}

// The sample installation's waves: the first file read is the player's level (0 to 4) or the one
// below it, so every level of both modes meets aircraft.
TEST_F(InstantActionTest, EveryLevelOfTheSampleInstallationFindsItsFirstWave) {
  // Reads from the sample folder; TearDown still deletes only the temporary one.
  SetIAFolder(std::string(CALIX_SAMPLE_DATA) + "/Campaign/Save");
  for (const char mode : {'f', 'm'}) {
    for (int level = 0; level < 5; ++level) {
      SCOPED_TRACE(std::string(1, mode) + std::to_string(level));
      // Player() has to follow this reset, because it writes the new flight into the state.
      IAState() = InstantActionState{};
      IAState().mode = mode;
      IAState().waveNumber = level;
      Player();
      // Flights of earlier levels are not killed, so each level is measured against the count
      // before its own load.
      const size_t before = FlightsOf(kHelicopterFlight).size();
      LoadIAWave();
      EXPECT_TRUE(IAState().waveLoaded);
      EXPECT_GE(FlightsOf(kHelicopterFlight).size(), before + 1) << "the wave's fighters";
    }
  }
}

// Fly: the player's flight deaggregates for the local session into its one aircraft, in pilot slot
// 0 with the defaults' weapons, and comes back to its roster when the flight ends.
TEST_F(InstantActionTest, ThePlayerFlightDeaggregatesIntoItsAircraft) {
  Write("defaultf.ia", "flight 2 6 1 9 3 0 0 0\nweapon0 9 51\n");
  IAState().mode = 'f';
  SetIAPosition(20.5f * 3280.0f * 0.99f, 10.5f * 3280.0f * 0.99f);
  CreateIAPlayerFlight();
  FlightClass* player = IAState().playerFlight;
  ASSERT_NE(player, nullptr);
  const CampaignSimHooks saved = CurrentCampaignSimHooks();
  TestVehicleFactory factory;
  // The factory's hooks must be in place before Deaggregate(), which makes the aircraft through
  // them and so leaves a record of each.
  factory.Install();
  ASSERT_EQ(player->Deaggregate(session_), 1);
  EXPECT_FALSE(player->IsAggregate());
  ASSERT_EQ(factory.records.size(), 1u);
  // Two different numbers: 0 is the aircraft's place in the flight, 4 the player's pilot number.
  EXPECT_EQ(factory.records[0].pilotSlot, 0);
  EXPECT_EQ(factory.records[0].playerSlot, 4);
  EXPECT_EQ(factory.records[0].weaponIds[0], 9);
  EXPECT_EQ(factory.records[0].weaponCounts[0], 51);
  EXPECT_EQ(player->FindComponentByNumber(0), factory.vehicles[0]);
  // The session's player flight stays while its player's vehicle exists.
  session_->SetPlayerEntity(factory.vehicles[0]);
  // Refused with 0 because the session's player entity is still the flight's vehicle; once that is
  // cleared the same call returns 1.
  EXPECT_EQ(player->Reaggregate(session_), 0);
  session_->SetPlayerEntity(nullptr);
  EXPECT_EQ(player->Reaggregate(session_), 1);
  // One aircraft in the first slot and none in the others, as before the flight was split up.
  EXPECT_EQ(player->GetRoster(), 0x1u);
  factory.RemoveMarked();
  SetCampaignSimHooks(saved);
}

}  // namespace
