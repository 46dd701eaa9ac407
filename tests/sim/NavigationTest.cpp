// The TACAN station list (its stations file against fixtures and a Python writer's own reading,
// the run-time channels, the nearest airbase), the navigation system's receivers and presets, and
// the ILS against deviations numpy works out independently.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "AvionicsTestSupport.h"
#include "ExternalTool.h"
#include "LogCapture.h"
#include "SampleDataFolder.h"
#include "TempFolder.h"
#include "app/ConfigVars.h"
#include "campaign/core/CampaignSimHooks.h"
#include "campaign/entities/CampBase.h"
#include "campaign/map/WayPoint.h"
#include "campaign/units/air/Flight.h"
#include "sim/avionics/icp/ICPClass.h"
#include "sim/avionics/navigation/NavigationHooks.h"
#include "sim/avionics/navigation/NavigationRegistration.h"
#include "sim/avionics/navigation/NavigationSystem.h"
#include "sim/avionics/navigation/TacanList.h"
#include "sim/avionics/navigation/TacanStationsFile.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/ClassTable.h"
#include "vu/core/VuDatabase.h"

namespace avionicstest {
namespace {

using NS = NavigationSystem;
using F = FireControlComputer;
// Feet in a nautical mile; the positions are in feet.
constexpr float kNm = 6076.1155f;

// The start of a command line. Callers append a mode and the quoted path of the file to work on.
std::string Python() { return SYSTEM_PYTHON " '" NAVIGATION_REFERENCE "'"; }

// An airbase objective of the class table (3, 4, 1) with a campaign id, at a place.
class TestAirbase : public CampBaseClass {
 public:
  // The type comes from the test class table, so the entry has to be there before an airbase is
  // made.
  TestAirbase(double x, double y, double z = 0.0) : CampBaseClass(simtest::TypeOf(gamelayer::objective)) {
    SetPosition(x, y, z);
  }
  bool IsObjective() const override { return true; }
  // Its line of a stations file: its campaign id, then the rest.
  std::string Station(const std::string& rest) const { return std::to_string(GetCampID()) + " " + rest + "\n"; }
};

// Gives each test a TACAN list and a navigation system of its own, with an empty station list to
// begin with. A test usually inserts its airbases, calls Start with their station lines and then
// registers them with AddTacan, in that order: the lines need the campaign ids, and Start throws
// away the list that held earlier registrations. The hooks and the class table points are global,
// so they are copied before and put back after.
class NavigationTest : public AvionicsTest {
 protected:
  void SetUp() override {
    AvionicsTest::SetUp();
    savedCampaign_ = CurrentCampaignSimHooks();
    // The navigation hooks are added to a copy of the current ones, so that the other campaign
    // hooks stay in force.
    CampaignSimHooks campaign = savedCampaign_;
    AddNavigationCampaignHooks(campaign);
    SetCampaignSimHooks(campaign);
    // Nothing is changed here, but some tests install hooks of their own and TearDown has to undo
    // that.
    savedNavigation_ = CurrentNavigationHooks();
    savedHeaders_ = gClassTables.pointHeaders;
    savedPoints_ = gClassTables.points;
    // A flight class (2, 6, 1) with unit data.
    const int index = static_cast<int>(gClassTables.entries.size());
    gClassTables.entries.push_back(gamelayer::MakeEntry(index, {2, 6, 1, 1}));
    // The unit data sits at the same index as its class entry. The pointer below is taken only
    // after this resize, which may move the data.
    gClassTables.units.resize(static_cast<size_t>(index + 1));
    gClassTables.entries.back().dataType = ClassDataKind::unit;
    gClassTables.entries.back().dataPtr = &gClassTables.units[static_cast<size_t>(index)];
    flightType_ = simtest::TypeOf(index);
    // The aircraft stands over the origin, 5000 ft up. The nearest-airbase tests rely on this:
    // their distances are simply the airbases' coordinates.
    aircraft->SetPosition(0.0, 0.0, -5000.0);
    Start("");
  }
  void TearDown() override {
    // The navigation objects go first, while the hooks and tables they were used with are still in
    // place.
    DeleteNavigation();
    SetNavigationHooks(savedNavigation_);
    SetCampaignSimHooks(savedCampaign_);
    gClassTables.pointHeaders = savedHeaders_;
    gClassTables.points = savedPoints_;
    AvionicsTest::TearDown();
  }
  // The navigation data over a stations file's text.
  static void Start(const std::string& stations, int minTacan = 1) {
    // Deleting first lets a test call Start again in its middle. Both objects are then new, so the
    // registered airbases, the tuning and the ILS runway have to be set once more.
    DeleteNavigation();
    gTacanList = new TacanList(stations, minTacan);
    gNavigationSys = new NavigationSystem;
  }
  template <class Entity>
  Entity* Insert(Entity* entity) {
    // The return value 1 means the entity was taken. Tests go on using the returned pointer and do
    // not delete it.
    EXPECT_EQ(vuDatabase->SilentInsert(entity), 1);
    return entity;
  }
  // A flight becomes a tanker by its mission, and setting the mission is what gets it a channel.
  // The TACAN list must therefore exist by then, and the flight is inserted before.
  FlightClass* Tanker() {
    auto* flight = Insert(new FlightClass(flightType_, nullptr, nullptr));
    flight->SetOwner(1);
    flight->SetUnitMission(FlightMission::tanker);
    return flight;
  }

  CampaignSimHooks savedCampaign_;
  NavigationHooks savedNavigation_;
  std::vector<PointHeader> savedHeaders_;
  std::vector<PointData> savedPoints_;
  uint16_t flightType_ = 0;
};

// The stations file.

struct StationsCase {
  const char* what;
  std::string text;
  // The initialisers run channel, band, campaign id, ATC value, range, flag, value, while a line
  // of the file begins with the campaign id. "12 75 X 3" is therefore {75, 0, 12, 3, ...}.
  std::vector<TacanStation> expected;
  const char* logged;  // a message the reader logs, or null
};

TEST_F(NavigationTest, TheStationsFileGivesItsStationsWithTheirDefaults) {
  // Fields that are left out become range 150, flag 1 and value 111.1, and a line with only three
  // fields is dropped. An unknown band letter counts as X, even after a Y line. The channels run
  // from 1 to 126. The ids 40000 and 65535 would be negative in a signed 16-bit number and sort
  // before 2, so their place at the end proves the unsigned order.
  const StationsCase cases[] = {
      {"four fields", "12 75 X 3\n", {{75, 0, 12, 3, 150, 1, 111.1f}}, nullptr},
      {"five fields", "12 75 x 3 90\n", {{75, 0, 12, 3, 90, 1, 111.1f}}, nullptr},
      {"six fields", "12 75 Y 3 90 0\n", {{75, 1, 12, 3, 90, 0, 111.1f}}, nullptr},
      {"seven fields", "12 75 y 3 90 2 108.5\n", {{75, 1, 12, 3, 90, 2, 108.5f}}, nullptr},
      {"band Q after a Y line", "7 20 Y 1\n12 75 Q 3 90\n",
       {{20, 1, 7, 1, 150, 1, 111.1f}, {75, 1, 12, 3, 90, 1, 111.1f}}, "Invalid Tacan band\n"},
      {"channel 0", "12 0 X 3\n13 1 X 3\n", {{1, 0, 13, 3, 150, 1, 111.1f}}, "invalid channel\n"},
      {"channel 127", "12 127 X 3\n13 126 X 3\n", {{126, 0, 13, 3, 150, 1, 111.1f}}, "invalid channel\n"},
      {"comments, blanks, three fields", "; one\n# two\n\n\r\n12 75 X\n14 80 X 2\n",
       {{80, 0, 14, 2, 150, 1, 111.1f}}, nullptr},
      {"sorted by unsigned campaign id", "65535 5 X 0\n2 6 X 0\n40000 7 X 0\n",
       {{6, 0, 2, 0, 150, 1, 111.1f}, {7, 0, 40000, 0, 150, 1, 111.1f}, {5, 0, 65535, 0, 150, 1, 111.1f}}, nullptr},
      {"a campaign id beyond 16 bits", "65536 75 X 3\n", {}, "invalid campaign id\n"},
      {"a field beyond 32 bits", "12 75 X 99999999999\n12 75 X 1 99999999999999999999\n", {}, "invalid ATC value\n"},
      {"an empty file", "", {}, "No work to do\n"},
  };
  for (const StationsCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Made anew for each case and before the list, so that it sees the messages of this file
    // alone.
    LogCapture log;
    const TacanList list(c.text, 1);
    // The sizes must agree before the loop indexes both vectors.
    ASSERT_EQ(list.Stations().size(), c.expected.size());
    for (size_t i = 0; i < c.expected.size(); ++i) {
      const TacanStation& got = list.Stations()[i];
      const TacanStation& want = c.expected[i];
      EXPECT_EQ(got.campaignId, want.campaignId);
      EXPECT_EQ(got.channel, want.channel);
      EXPECT_EQ(got.band, want.band);
      EXPECT_EQ(got.atcValue, want.atcValue);
      EXPECT_EQ(got.range, want.range);
      EXPECT_EQ(got.flag, want.flag);
      EXPECT_FLOAT_EQ(got.value, want.value);
    }
    if (c.logged != nullptr) {
      EXPECT_NE(log.Text().find(std::string("tacan on Apr  1 2007: ") + c.logged), std::string::npos) << log.Text();
    }
  }
}

// An over-long line is one line: its tail is not read as a station of its own.
TEST_F(NavigationTest, AnOverLongLineIsSkippedToItsEnd) {
  // The first line is 1118 characters long. A reader that took it in pieces could find "13 76 X 4"
  // at the start of one and make a station of it; instead the line gives station 12 from its head
  // and the next station is 14.
  const std::string text = "12 75 X 3" + std::string(1100, ' ') + "13 76 X 4\n14 77 X 5\n";
  const TacanList list(text, 1);
  ASSERT_EQ(list.StationCount(), 2);
  EXPECT_EQ(list.Stations()[0].campaignId, 12);
  EXPECT_EQ(list.Stations()[1].campaignId, 14);
}

TEST_F(NavigationTest, NoStationsFileLeavesAnEmptyTable) {
  LogCapture log;
  const TacanList list;  // the test's campaign folder holds no stations file
  EXPECT_EQ(list.StationCount(), 0);
  EXPECT_EQ(log.Count("No work to do"), 1);
  TacanFound found;
  EXPECT_FALSE(list.FindStation(75, TacanList::X, TacanList::Ground, &found));
}

// The sample campaign's file, as calix-mkdata wrote it, gives the sample airbase its station.
TEST_F(NavigationTest, TheSampleCampaignHoldsItsAirbasesStation) {
  // Must come before the list, whose default constructor reads the stations file of the current
  // campaign folder.
  const SampleDataFolder data(CALIX_SAMPLE_DATA);
  const TacanList list;
  ASSERT_EQ(list.StationCount(), 1);
  const TacanStation& station = list.Stations()[0];
  // The id is whatever the sample data gave the airbase, so only its being set is checked.
  EXPECT_GT(station.campaignId, 0);
  EXPECT_EQ(station.channel, 75);
  EXPECT_EQ(station.band, TacanList::X);
  EXPECT_EQ(station.atcValue, 1);
  EXPECT_EQ(station.range, 150);
}

TEST_F(NavigationTest, ReadsWhatAPythonWriterMeant) {
  TempFolder folder;
  const std::string file = folder / "stations.dat";
  // The script does two things in one run: it writes the stations file and prints the rows it
  // expects a reader to find. It has to finish before the file is opened.
  const std::string expected = testsupport::RunTool(Python() + " stations '" + file + "'");
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  const TacanList list(text.str(), 1);
  std::istringstream rows(expected);
  size_t i = 0;
  for (std::string row; std::getline(rows, row); ++i) {
    // Stops at the first surplus row, before the vector is read past its end.
    ASSERT_LT(i, list.Stations().size());
    std::istringstream fields(row);
    unsigned id = 0;
    int channel = 0, band = 0, atc = 0, range = 0, flag = 0;
    float value = 0.0f;
    // The printed rows begin with the campaign id, unlike the order of the fields in TacanStation.
    fields >> id >> channel >> band >> atc >> range >> flag >> value;
    const TacanStation& got = list.Stations()[i];
    EXPECT_EQ(got.campaignId, id) << row;
    EXPECT_EQ(got.channel, channel) << row;
    EXPECT_EQ(got.band, band) << row;
    EXPECT_EQ(got.atcValue, atc) << row;
    EXPECT_EQ(got.range, range) << row;
    EXPECT_EQ(got.flag, flag) << row;
    EXPECT_NEAR(got.value, value, 1e-3f) << row;
  }
  // Counting both sides keeps an empty reply or extra stations from passing unnoticed.
  EXPECT_EQ(i, 200u);
  EXPECT_EQ(list.StationCount(), 200);
}

TEST_F(NavigationTest, TheSampleWriterWritesWhatTheReaderReads) {
  const TacanStation station{75, 0, 4, 1, 150, 1, 111.1f};
  // The written line goes straight back into the reader, which ties the two formats together: a
  // change to one alone fails here.
  const TacanList list(tacanfile::FormatStation(station), 1);
  ASSERT_EQ(list.StationCount(), 1);
  int value = 0;
  EXPECT_TRUE(list.GetAtcValue(4, &value));
  EXPECT_EQ(value, 1);
  // The band starts at 9, so that the 0 found below must have been written by the call.
  int channel = 0, band = 9;
  EXPECT_TRUE(list.GetChannelFromCampID(4, &channel, &band));
  EXPECT_EQ(channel, 75);
  EXPECT_EQ(band, 0);
  EXPECT_FALSE(list.GetChannelFromCampID(5, &channel, &band));
}

// Run-time channels.

TEST_F(NavigationTest, TankersTakeChannelsDownFrom126YAndReuseAReleasedOne) {
  FlightClass* first = Tanker();
  FlightClass* second = Tanker();
  EXPECT_EQ(first->GetTacanChannel(0), 126);
  EXPECT_EQ(first->GetTacanBand(0), 'Y');
  EXPECT_EQ(second->GetTacanChannel(0), 125);
  TacanFound found;
  // A tanker answers only in the air-to-air domain. The same channel and band asked for in the
  // ground domain finds nothing.
  ASSERT_TRUE(gTacanList->FindStation(125, TacanList::Y, TacanList::AirToAir, &found));
  EXPECT_EQ(found.id, second->Id());
  EXPECT_EQ(found.range, 150);
  EXPECT_FALSE(gTacanList->FindStation(125, TacanList::Y, TacanList::Ground, &found));
  // Changing the mission is enough to release the channel; the flight itself stays in the
  // database.
  first->SetUnitMission(0);  // no longer a tanker: its channel is released
  EXPECT_FALSE(gTacanList->FindStation(126, TacanList::Y, TacanList::AirToAir, &found));
  FlightClass* third = Tanker();
  // The search starts at the top again, so the third tanker gets the released 126 and not 124, the
  // next one down.
  EXPECT_EQ(third->GetTacanChannel(0), 126);
}

TEST_F(NavigationTest, TheEighthAssignmentAboveMintacan120Fails) {
  // With 120 as the lowest channel there are seven to give out, 126 down to 120.
  Start("", 120);
  std::vector<FlightClass*> tankers;
  for (int i = 0; i < 8; ++i) tankers.push_back(Tanker());
  for (int i = 0; i < 7; ++i) EXPECT_EQ(tankers[static_cast<size_t>(i)]->GetTacanChannel(0), 126 - i);
  // 255 is what a flight reports when no channel was left for it.
  EXPECT_EQ(tankers[7]->GetTacanChannel(0), 255);
}

// The nearest airbase.

TEST_F(NavigationTest, TheNearerAirbaseOnTheChannelAnswersAndTheLowerIdOnATie) {
  auto* far = Insert(new TestAirbase(60000.0, 0.0));
  auto* near = Insert(new TestAirbase(0.0, 30000.0));
  auto* twin = Insert(new TestAirbase(0.0, -30000.0));
  // The three airbases share 75 X but differ in range: 140, 60 and the default 150. The range that
  // comes back therefore tells whose line was used.
  Start(far->Station("75 X 1 140 1 109.5") + near->Station("75 X 1 60") + twin->Station("75 X 1"));
  gTacanList->AddTacan(far);
  gTacanList->AddTacan(near);
  gTacanList->AddTacan(near);  // an airbase is listed once
  TacanFound found;
  ASSERT_TRUE(gTacanList->FindStation(75, TacanList::X, TacanList::Ground, &found));
  // The farther airbase was registered first, so registration order does not decide: 30000 ft wins
  // over 60000.
  EXPECT_EQ(found.id, near->Id());
  EXPECT_EQ(found.range, 60);
  EXPECT_FLOAT_EQ(found.value, 111.1f);
  EXPECT_FALSE(gTacanList->FindStation(75, TacanList::X, TacanList::AirToAir, &found));
  // A search that fails also clears the id, so nothing is left of the station found before.
  EXPECT_EQ(found.id, vuNullId);
  // At the same distance the lower entity id wins, whichever registered first.
  gTacanList->AddTacan(twin);
  ASSERT_TRUE(gTacanList->FindStation(75, TacanList::X, TacanList::Ground, &found));
  EXPECT_EQ(found.id, std::min(near->Id(), twin->Id()));
  // near was added twice above. Had it been listed twice, one removal would leave it there and the
  // search below would still find it.
  gTacanList->RemoveTacan(near->Id(), 0);
  gTacanList->RemoveTacan(twin->Id(), 0);
  ASSERT_TRUE(gTacanList->FindStation(75, TacanList::X, TacanList::Ground, &found));
  EXPECT_EQ(found.id, far->Id());
  int channel = 0, band = 0, domain = 0, range = 0, flag = 0;
  float value = 0.0f;
  ASSERT_TRUE(gTacanList->GetStationInfo(far->Id(), &channel, &band, &domain, &range, &flag, &value));
  EXPECT_EQ(channel, 75);
  // Domain 1 is also the value the tests give to SetDomain to receive an airbase.
  EXPECT_EQ(domain, 1);
  EXPECT_EQ(range, 140);
  EXPECT_FLOAT_EQ(value, 109.5f);
  EXPECT_FALSE(gTacanList->GetStationInfo(near->Id(), &channel, &band, &domain, &range, &flag, &value));
}

// The up-front controls' T-ILS page shows the ILS on only for a station tuned on an X channel.
TEST_F(NavigationTest, TheTilsPageShowsTheIlsOnlyForAStationOnAnXChannel) {
  auto* base = Insert(new TestAirbase(0.0, 30000.0));
  // One airbase has two lines here, on an X and on a Y channel, so the band is what differs
  // between the two halves of the test.
  Start(base->Station("75 X 1 140 1 109.5") + base->Station("76 Y 1 140 1 110.3"));
  gTacanList->AddTacan(base);
  SetLevel(3);
  ICPClass icp;
  icp.SetOwnship();
  icp.HandleButton(ICPClass::kTils);
  gNavigationSys->SetDomain(0, 1);
  gNavigationSys->SetTacan(0, 75, TacanList::X);
  // Without a station the page would show the ILS off for another reason, so the test ends here if
  // none is found.
  ASSERT_NE(gNavigationSys->GetTacanVuID(0), vuNullId);
  // The rows are filled by Exec, so it has to run again after each change of the tuning.
  icp.Exec();
  // The texts are compared by column. "ILS ON " has a trailing blank and is thus as long as "ILS
  // OFF", so a change of state overwrites the whole word.
  EXPECT_EQ(std::string(icp.dedRows[0]).substr(18, 7), "ILS ON ");
  EXPECT_EQ(std::string(icp.dedRows[0]).substr(1, 7), "TCN TR ");
  // This is the last field of the station's line, 109.5, shown with two decimals.
  EXPECT_EQ(std::string(icp.dedRows[3]).substr(19, 6), "109.50");
  gNavigationSys->SetTacan(0, 76, TacanList::Y);
  icp.Exec();
  EXPECT_EQ(std::string(icp.dedRows[0]).substr(18, 7), "ILS OFF");
  EXPECT_EQ(std::string(icp.dedRows[4]).substr(9, 4), "Y(0)");
}

// The receivers.

TEST_F(NavigationTest, TheReceiversStartOn106XAndRefuseBadChannels) {
  for (int source = 0; source < 2; ++source) {
    EXPECT_EQ(gNavigationSys->GetTacanChannel(source), 106);
    EXPECT_EQ(gNavigationSys->GetTacanDigit(source, NS::Hundreds), 1);
    EXPECT_EQ(gNavigationSys->GetTacanDigit(source, NS::Tens), 0);
    EXPECT_EQ(gNavigationSys->GetTacanDigit(source, NS::Ones), 6);
    EXPECT_EQ(gNavigationSys->GetTacanBand(source), 0);
    EXPECT_EQ(gNavigationSys->GetDomain(source), 0);
  }
  LogCapture log;
  // A call with a bad channel or a bad band changes nothing: 75 with band 2 does not even set the
  // channel, which is still 106 afterwards.
  gNavigationSys->SetTacan(0, 127, 0);
  gNavigationSys->SetTacan(0, 75, 2);
  EXPECT_EQ(gNavigationSys->GetTacanChannel(0), 106);
  EXPECT_EQ(log.Count("navsystem on Apr  1 2007: Bad TACAN Number"), 1);
  EXPECT_EQ(log.Count("navsystem on Apr  1 2007: Bad TACAN Band"), 1);
  gNavigationSys->SetTacan(0, 75, 1);
  EXPECT_EQ(gNavigationSys->GetTacanChannel(0), 75);
  EXPECT_EQ(gNavigationSys->GetTacanDigit(0, NS::Tens), 7);
  // The digits follow the channel, so 75 is held as 0, 7, 5.
  EXPECT_EQ(gNavigationSys->GetTacanDigit(0, NS::Hundreds), 0);
  gNavigationSys->SetDomain(0, 5);
  gNavigationSys->SetNavMode(4);
  EXPECT_EQ(log.Count("Bad Nav Domain"), 1);
  EXPECT_EQ(log.Count("Bad NAV Mode"), 1);
}

TEST_F(NavigationTest, StepTacanDigitWrapsEachDigit) {
  struct Row {
    int digit, delta, channel;
  };
  // From 106: hundreds up wraps to 0, down again gives 1xx; ones and tens wrap 9 <-> 0.
  const Row rows[] = {{NS::Hundreds, 1, 6}, {NS::Hundreds, -1, 106}, {NS::Ones, 1, 107}, {NS::Ones, 3, 100},
                      {NS::Tens, -1, 190}, {NS::Tens, 1, 100}, {NS::Hundreds, -1, 0}, {NS::Hundreds, -1, 100}};
  // The rows build on each other, as they all step the same receiver. No digit carries into the
  // next: three up from 107 gives 100, not 110, and one ten down from 100 gives 190. Stepping thus
  // passes through 190 and 0, which lie outside the 1 to 126 of the stations file.
  for (const Row& row : rows) {
    gNavigationSys->StepTacanDigit(1, row.digit, row.delta);
    EXPECT_EQ(gNavigationSys->GetTacanChannel(1), row.channel) << row.digit << " " << row.delta;
  }
  EXPECT_EQ(gNavigationSys->GetTacanChannel(0), 106) << "the other source stays";
  LogCapture log;
  // The digits are Hundreds, Tens and Ones; 3 is none of them and is only logged.
  gNavigationSys->StepTacanDigit(1, 3, 1);
  EXPECT_EQ(log.Count("Bad TACAN Step"), 1);
}

TEST_F(NavigationTest, StepNavModeCyclesAndMovesTheMasterMode) {
  SetLevel(3);
  // The cycle starts from NAV and is back there after four steps. The first two modes put the
  // master mode to ILS and the other two return it to Nav.
  const int modes[] = {NS::ILS_NAV, NS::ILS_TACAN, NS::TACAN, NS::NAV};
  const int masters[] = {F::ILS, F::ILS, F::Nav, F::Nav};
  fcc->SetMasterMode(F::Nav);
  for (int i = 0; i < 4; ++i) {
    gNavigationSys->StepNavMode();
    EXPECT_EQ(gNavigationSys->GetNavMode(), modes[i]);
    EXPECT_EQ(fcc->GetMasterMode(), masters[i]) << i;
  }
  // Outside the navigation modes the master mode stays.
  fcc->SetMasterMode(F::Gun);
  gNavigationSys->StepNavMode();
  EXPECT_EQ(fcc->GetMasterMode(), F::Gun);
}

TEST_F(NavigationTest, TheAuxiliaryKeysTuneSourceOneAndTheToggleFollowsTheRealismSwitch) {
  // The toggle returns the new domain, so two calls give 1 and then 0.
  EXPECT_EQ(gNavigationSys->ToggleDomain(1), 1);
  EXPECT_EQ(gNavigationSys->ToggleDomain(1), 0);
  gNavigationSys->ToggleTacanBand(1);
  EXPECT_EQ(gNavigationSys->GetTacanBand(1), 1);
  gNavigationSys->ToggleControlSrc();
  EXPECT_EQ(gNavigationSys->GetControlSrc(), 1);
  EXPECT_EQ(gNavigationSys->GetChannelFromDigits(false), 106);
}

// Presets.

TEST_F(NavigationTest, PresetsHoldTheLandingAirbasesThenThePackageTanker) {
  EXPECT_EQ(gNavigationSys->GetPresetKind(), NS::NoPreset);
  VU_ID first;
  // An empty list is reported by the return value.
  EXPECT_FALSE(gNavigationSys->GetFirstPresetVuID(&first));
  auto* home = Insert(new TestAirbase(0.0, 30000.0));
  auto* alternate = Insert(new TestAirbase(0.0, 60000.0));
  Start(home->Station("75 X 1") + alternate->Station("80 X 1 60"));
  gTacanList->AddTacan(home);
  gTacanList->AddTacan(alternate);
  auto* flight = Insert(new FlightClass(flightType_, nullptr, nullptr));
  auto* takeoff = new WayPointClass;
  auto* land = new WayPointClass;
  auto* divert = new WayPointClass;
  // Action 1 is the take-off here and 7 a landing. Three waypoints give two presets, with the home
  // airbase in the list once although two of them name it.
  takeoff->SetWPAction(1);
  takeoff->SetWPTarget(home->Id());
  land->SetWPAction(7);
  land->SetWPTarget(home->Id());
  divert->SetWPAction(7);
  divert->SetWPTarget(alternate->Id());
  takeoff->SetNextWP(land);
  land->SetNextWP(divert);
  // The flight gets only the head; the other two waypoints hang on it through SetNextWP.
  flight->SetWaypointList(takeoff);
  gNavigationSys->BuildPresetList(flight);
  ASSERT_EQ(gNavigationSys->Presets().size(), 2u);
  EXPECT_EQ(gNavigationSys->GetPresetKind(), NS::AirbasePreset);
  // Building the list also selects its first preset and tunes source 0 to it, with the domain set
  // for an airbase.
  EXPECT_EQ(gNavigationSys->GetTacanChannel(0), 75);
  EXPECT_EQ(gNavigationSys->GetDomain(0), 1);
  EXPECT_EQ(gNavigationSys->GetTacanVuID(0), home->Id());
  gNavigationSys->StepPresetBack();
  EXPECT_EQ(gNavigationSys->GetTacanChannel(0), 80) << "back from the first is the last";
  // The range comes from the alternate's own line, 60 instead of the default 150.
  EXPECT_EQ(gNavigationSys->Tuning(0).range, 60);
  gNavigationSys->StepPresetForward();
  EXPECT_EQ(gNavigationSys->GetTacanChannel(0), 75);
  ASSERT_TRUE(gNavigationSys->GetFirstPresetVuID(&first));
  EXPECT_EQ(first, home->Id());
}

// The ILS.

class IlsTest : public NavigationTest {
 protected:
  static constexpr double kAirbaseX = 40000.0, kAirbaseY = 50000.0, kAirbaseZ = -120.0;
  void SetUp() override {
    NavigationTest::SetUp();
    airbase = Insert(new TestAirbase(kAirbaseX, kAirbaseY, kAirbaseZ));
    Start(airbase->Station("75 X 1"));
    gTacanList->AddTacan(airbase);
    NavigationHooks hooks;
    // The two headers are each other's opposite ends, 1 to 2 and 2 to 1.
    hooks.getOppositeRunway = [](VuEntity*, int runway) { return runway == 1 ? 2 : 1; };
    SetNavigationHooks(hooks);
    gClassTables.points.assign(3, PointData{});
    gClassTables.pointHeaders.assign(3, PointHeader{});
    gClassTables.pointHeaders[1].first = 1;
    gClassTables.pointHeaders[2].first = 2;
    // Comes last, as it needs the airbase, the tables and the navigation system made above.
    SetRunway(90, 0);
  }
  // The runway from the threshold (point 1, 2000 ft south-west of the airbase) 9000 ft along the
  // heading; the opposite end's header holds the landing heading and the side byte.
  void SetRunway(int heading, int side) {
    const double radians = heading * M_PI / 180.0;
    gClassTables.points[1].offsetNorth = -2000.0f;
    gClassTables.points[1].offsetEast = -2000.0f;
    // North takes the cosine and east the sine, since headings count clockwise from north. Heading
    // 90 puts the far end at -2000 north and 7000 east of the airbase.
    gClassTables.points[2].offsetNorth = static_cast<float>(-2000.0 + 9000.0 * std::cos(radians));
    gClassTables.points[2].offsetEast = static_cast<float>(-2000.0 + 9000.0 * std::sin(radians));
    gClassTables.pointHeaders[2].heading = static_cast<int16_t>(heading);
    // Stored in a signed byte, a side of 255 becomes -1.
    gClassTables.pointHeaders[2].side = static_cast<int8_t>(side);
    // The points and the heading must be written before this call. Tests that change the runway go
    // through SetRunway, so that the ILS is set up again from the new values.
    gNavigationSys->SetILSRunway(airbase->Id(), 1);
  }
  void Fly(double x, double y, double z) { aircraft->SetPosition(x, y, z); }
  // Gives 38000 for axis 0 (north) and 48000 for axis 1 (east).
  float Threshold(int axis) const {
    return static_cast<float>((axis == 0 ? kAirbaseX : kAirbaseY) - 2000.0);
  }

  TestAirbase* airbase = nullptr;
};

TEST_F(IlsTest, DeviationsAgreeWithNumpy) {
  TempFolder folder;
  const std::string file = folder / "ils";
  std::mt19937 random(4242);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::ofstream out(file);
  // Nine significant digits are enough to bring a float back exactly, so the script works with the
  // same numbers as the program.
  out.precision(9);
  // Needed because the deviations are only worked out in the two ILS modes.
  gNavigationSys->SetNavMode(NS::ILS_NAV);
  for (int i = 0; i < 300; ++i) {
    const int heading = static_cast<int>(unit(random) * 360.0);
    SetRunway(heading, 0);
    const double angle = unit(random) * 2.0 * M_PI, distance = 3000.0 + unit(random) * 60000.0;
    // Rounded to float before use, so that the aircraft and the file get the same position.
    const auto x = static_cast<float>(Threshold(0) + distance * std::cos(angle));
    const auto y = static_cast<float>(Threshold(1) + distance * std::sin(angle));
    // Between 200 and 8200 ft up, so above the airbase at 120 ft for each point.
    const auto z = static_cast<float>(-200.0 - unit(random) * 8000.0);
    Fly(x, y, z);
    gNavigationSys->ExecILS();
    float localizer = 0.0f, course = 0.0f, glide = 0.0f, toThreshold = 0.0f;
    gNavigationSys->GetILSData(&localizer, &course, &glide, &toThreshold);
    EXPECT_EQ(course, static_cast<float>(heading));
    const PointData& far = gClassTables.points[2];
    out << x << ' ' << y << ' ' << z << ' ' << Threshold(0) << ' ' << Threshold(1) << ' '
        << static_cast<float>(kAirbaseX + far.offsetNorth) << ' ' << static_cast<float>(kAirbaseY + far.offsetEast) << ' '
        << kAirbaseZ << ' ' << heading << ' ' << localizer << ' ' << glide << '\n';
  }
  out.close();
  std::istringstream worst(testsupport::RunTool(Python() + " ils '" + file + "'"));
  // With no reply from the script both values stay at 1.0, far over the limits.
  double localizer = 1.0, glide = 1.0;
  worst >> localizer >> glide;
  EXPECT_LT(localizer, 1e-5);
  EXPECT_LT(glide, 1e-5);
}

TEST_F(IlsTest, OnTheCentreLineAndTheGlidePathBothDeviationsAreZero) {
  gNavigationSys->SetNavMode(NS::ILS_TACAN);
  for (const int heading : {30, 200, 345}) {
    SetRunway(heading, 0);
    // From the threshold the aircraft is put 30000 ft back along the heading and raised by the 3
    // degree path, about 1572 ft. Above the airbase's 120 ft this makes z about -1692.
    const double radians = heading * M_PI / 180.0, back = 30000.0;
    Fly(Threshold(0) - back * std::cos(radians), Threshold(1) - back * std::sin(radians),
        kAirbaseZ - back * std::tan(3.0 * M_PI / 180.0));
    gNavigationSys->ExecILS();
    EXPECT_NEAR(gNavigationSys->localizerDeviation, 0.0f, 2e-5f) << heading;
    EXPECT_NEAR(gNavigationSys->glideSlopeDeviation, 0.0f, 2e-5f) << heading;
  }
  // Outside the ILS modes the needles stand at full scale.
  gNavigationSys->SetNavMode(NS::TACAN);
  gNavigationSys->ExecILS();
  // Full scale is close to pi with opposite signs: negative for the localizer, positive for the
  // glide slope.
  EXPECT_FLOAT_EQ(gNavigationSys->localizerDeviation, -3.1415923f);
  EXPECT_FLOAT_EQ(gNavigationSys->glideSlopeDeviation, 3.1415923f);
}

TEST_F(IlsTest, WithRealisticAvionicsTheValueNeedsRangeAndTheAirbasesXChannel) {
  SetLevel(3);
  g_bINS = true;
  gNavigationSys->SetNavMode(NS::ILS_NAV);
  gNavigationSys->SetTacan(0, 75, 0);
  gNavigationSys->SetDomain(0, 1);
  // 10 nm south of the airbase, well inside the 18 nm limit.
  Fly(kAirbaseX - 10.0 * kNm, kAirbaseY, -3000.0);
  gNavigationSys->ExecILS();
  float value = 0.0f;
  EXPECT_TRUE(gNavigationSys->GetILSValue(NS::Localizer, &value));
  EXPECT_FLOAT_EQ(value, gNavigationSys->localizerDeviation);
  EXPECT_TRUE(gNavigationSys->GetILSValue(NS::GlideSlope, &value));
  EXPECT_EQ(aircraft->localizerValid, 1);
  EXPECT_EQ(aircraft->glideSlopeValid, 1);
  // Tuned to Y: only the asked item's flag goes out.
  gNavigationSys->SetTacan(0, 75, 1);
  EXPECT_FALSE(gNavigationSys->GetILSValue(NS::Localizer, &value));
  // The glide slope flag keeps its 1 from the earlier call, because this call asked for the
  // localizer.
  EXPECT_EQ(aircraft->localizerValid, 0);
  EXPECT_EQ(aircraft->glideSlopeValid, 1);
  // Beyond 18 nm nothing, both flags out.
  gNavigationSys->SetTacan(0, 75, 0);
  Fly(kAirbaseX - 19.0 * kNm, kAirbaseY, -3000.0);
  // Both flags are lit by hand, so that their going out must be the work of the next call.
  aircraft->localizerValid = aircraft->glideSlopeValid = 1;
  EXPECT_FALSE(gNavigationSys->GetILSValue(NS::GlideSlope, &value));
  // A refusal also zeroes the value, so the caller is not left with an old deviation.
  EXPECT_EQ(value, 0.0f);
  EXPECT_EQ(aircraft->localizerValid, 0);
  EXPECT_EQ(aircraft->glideSlopeValid, 0);
}

// The basic panel's ILS readout: the first preset's airbase, which is the ILS airbase, is the home
// runway with its runway text; another preset's airbase the alternate.
TEST_F(IlsTest, TheBasicIlsReadoutNamesTheHomeRunway) {
  SetLevel(1);
  auto* alternate = Insert(new TestAirbase(0.0, 60000.0));
  // Start replaces the list and the navigation system made in SetUp. The airbase is therefore
  // registered again, and the ILS runway set again further down.
  Start(airbase->Station("75 X 1") + alternate->Station("80 X 1 60"));
  gTacanList->AddTacan(airbase);
  gTacanList->AddTacan(alternate);
  auto* flight = Insert(new FlightClass(flightType_, nullptr, nullptr));
  auto* takeoff = new WayPointClass;
  auto* land = new WayPointClass;
  auto* divert = new WayPointClass;
  takeoff->SetWPAction(1);
  takeoff->SetWPTarget(airbase->Id());
  land->SetWPAction(7);
  land->SetWPTarget(airbase->Id());
  divert->SetWPAction(7);
  divert->SetWPTarget(alternate->Id());
  takeoff->SetNextWP(land);
  land->SetNextWP(divert);
  flight->SetWaypointList(takeoff);
  gNavigationSys->BuildPresetList(flight);
  // Heading 270 gives the 27 of the text and side 255 the L.
  SetRunway(270, 255);
  ICPClass icp;
  icp.SetOwnship();
  int ilsButton = 0;
  icp.HandleButton(ICPClass::kTils, &ilsButton);
  char lines[3][26];
  icp.GetBasicLines(lines[0], lines[1], lines[2]);
  EXPECT_STREQ(lines[0], "");
  EXPECT_STREQ(lines[1], "HOME RUNWAY 27L");
  EXPECT_STREQ(lines[2], "TCN 75 X TR");
  // Moves to the second preset, the alternate on 80 X. The ILS runway belongs to the home airbase,
  // so its text is left off and the line ends in a blank.
  icp.HandleButton(ICPClass::kNext, &ilsButton);
  icp.Exec();
  icp.GetBasicLines(lines[0], lines[1], lines[2]);
  EXPECT_STREQ(lines[1], "ALTERNATE RUNWAY ");
  EXPECT_STREQ(lines[2], "TCN 80 X TR");
}

TEST_F(IlsTest, TheRunwayTextIsTheHeadingsNumberWithItsSide) {
  struct Row {
    int heading, side;
    const char* text;
    bool bad;
  };
  // The heading is divided by ten and rounded: 45 becomes 05 and 44 becomes 04. Side 255 adds L, 1
  // adds R and 0 nothing. The order of the rows matters: a bad side or heading leaves the last
  // good text standing, which is the 27R of the fourth row.
  const Row rows[] = {{45, 0, "05", false}, {44, 0, "04", false}, {45, 255, "05L", false}, {274, 1, "27R", false},
                      {45, 7, "27R", true},  {1000, 0, "27R", true}, {-20, 0, "27R", true}};
  for (const Row& row : rows) {
    // Names the row in a failure by one number, 45 with side 7 as 45007.
    SCOPED_TRACE(row.heading * 1000 + row.side);
    LogCapture log;
    SetRunway(row.heading, row.side);
    // The question mark shows whether the call wrote to the buffer at all.
    char text[8] = "?";
    ASSERT_TRUE(gNavigationSys->GetILSRunwayText(NS::ItemRunway, text, sizeof text));
    EXPECT_STREQ(text, row.text);
    EXPECT_EQ(log.Count("Bad ILS Data"), row.bad ? 1 : 0);
  }
  char text[8] = "?";
  // The localizer has no text. The call says so and also empties the buffer.
  EXPECT_FALSE(gNavigationSys->GetILSRunwayText(NS::Localizer, text, sizeof text));
  EXPECT_STREQ(text, "");
  VU_ID id;
  ASSERT_TRUE(gNavigationSys->GetILSAirbaseID(&id));
  EXPECT_EQ(id, airbase->Id());
}

// An airbase without a controller gives no runway: the ILS set-up stays as it was.
TEST_F(IlsTest, AStationWithoutAControllerLeavesTheIlsAsItWas) {
  // A static, because the hook's lambda captures nothing and can still count in it. It is reset
  // below since it outlives a single run of the test.
  static int asked = 0;
  asked = 0;
  NavigationHooks hooks = CurrentNavigationHooks();
  // The comma counts the call and then returns 0 as the runway. If the hook were reached, asked
  // would show it.
  hooks.findBestRunway = [](VuEntity*, VuEntity*, int) { return ++asked, 0; };
  SetNavigationHooks(hooks);
  gNavigationSys->CheckILSStation();  // 106: no station
  gNavigationSys->SetTacan(0, 75, 0);
  gNavigationSys->SetDomain(0, 1);
  gNavigationSys->CheckILSStation();
  // Switching to Y and back checks both the loss of the station and its return; neither may touch
  // the ILS set-up.
  gNavigationSys->ToggleTacanBand(0);
  gNavigationSys->CheckILSStation();
  gNavigationSys->ToggleTacanBand(0);
  gNavigationSys->CheckILSStation();
  EXPECT_EQ(asked, 0) << "the test airbase has no controller to ask";
  // Runway 1 is the one SetRunway chose in SetUp.
  EXPECT_EQ(gNavigationSys->ILSRunway(), 1) << "the ILS set-up stays";
}

}  // namespace
}  // namespace avionicstest
