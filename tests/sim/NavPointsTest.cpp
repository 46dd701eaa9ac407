// The navigation point tables (MARK, DLINK through the data-link message, OA, VIP, VRP), the
// latitude and longitude conversions against GeographicLib, and the magnetic variation against its
// published values and a numpy synthesis of the packaged IGRF table.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "AvionicsTestSupport.h"
#include "ExternalTool.h"
#include "LogCapture.h"
#include "TempFolder.h"
#include "sim/avionics/navigation/LatLong.h"
#include "sim/avionics/navigation/MagneticModel.h"
#include "sim/avionics/navigation/NavigationRegistration.h"
#include "sim/avionics/navigation/NavigationSystem.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/GridCell.h"
#include "vortlib/messages/game/EnvironmentMessages.h"

namespace avionicstest {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Runs the Python reference script in the given mode over a file the test has written, and returns
// what the script printed. The two macros have to be string literals, because they are joined to
// the quotes at compile time. The single quotes keep a path with blanks in one argument, so
// neither path may contain a single quote itself.
std::string Reference(const std::string& mode, const std::string& file) {
  return testsupport::RunTool(SYSTEM_PYTHON " '" NAVPOINTS_REFERENCE "' " + mode + " '" + file + "'");
}

// Gives each test a fresh navigation system over the default origin. The class tables are global
// and the tests append to them, so they are copied before and put back after. nav is only a
// borrowed pointer to the global object and ends with TearDown.
class NavPointsTest : public AvionicsTest {
 protected:
  void SetUp() override {
    AvionicsTest::SetUp();
    savedEntries_ = gClassTables.entries;
    savedVehicles_ = gClassTables.vehicles;
    SetDefaultLatLongOrigin();
    RecreateNavigation();
    // Read after RecreateNavigation, so that it points to the object made for this test.
    nav = gNavigationSys;
  }
  void TearDown() override {
    DeleteNavigation();
    SetDefaultLatLongOrigin();
    gClassTables.entries = savedEntries_;
    gClassTables.vehicles = savedVehicles_;
    AvionicsTest::TearDown();
  }
  // A vehicle class of that name; its class-table index.
  int AddVehicleClass(const char* name) {
    // The entry and its vehicle data share one index: with 40 entries before the call, the new
    // class gets index 40 in both tables.
    const int index = static_cast<int>(gClassTables.entries.size());
    gClassTables.vehicles.resize(static_cast<size_t>(index + 1));
    gClassTables.vehicles.back().SetName(name);
    ClassTableEntry entry;
    entry.dataType = ClassDataKind::vehicle;
    gClassTables.entries.push_back(entry);
    // The resize above may have moved the vehicle data, so every vehicle entry is pointed at its
    // data again, not just the new one.
    for (size_t i = 0; i < gClassTables.entries.size(); ++i) {
      if (gClassTables.entries[i].dataType == ClassDataKind::vehicle && i < gClassTables.vehicles.size()) {
        gClassTables.entries[i].dataPtr = &gClassTables.vehicles[i];
      }
    }
    return index;
  }
  // A data-link message from a forward air controller to the player's aircraft.
  std::unique_ptr<DLinkMsg> Message(int count, int priority, int threat, std::vector<uint32_t> kinds,
                   std::vector<std::pair<uint16_t, uint16_t>> cells) {
    // The sender given here as (77, 5) is the one the log prints as 5:77.
    auto made = std::make_unique<DLinkMsg>(VU_ID(77, 5), aircraft->Id());
    DLinkMsg& message = *made;
    // The number of points travels in the kind byte. It passes through a signed byte so that a
    // negative count keeps its bits: -3 is sent as 253, which a signed reading turns back into -3.
    message.kind = static_cast<uint8_t>(static_cast<int8_t>(count));
    message.value = static_cast<uint16_t>(priority);
    // The count field carries the class index of the threat and value that of the priority target.
    // Both have 16 bits, so an index such as 60000 arrives unchanged.
    message.count = static_cast<uint16_t>(threat);
    // There is no bounds check against the message's arrays; the longest lists used here have five
    // points.
    for (size_t i = 0; i < kinds.size(); ++i) message.pointKinds[i] = kinds[i];
    for (size_t i = 0; i < cells.size(); ++i) {
      message.xCells[i] = cells[i].first;
      message.yCells[i] = cells[i].second;
      // Each point gets its own altitude and time, so that a mix-up of entries shows: the third
      // point carries 300 and 3000.
      message.altitudes[i] = static_cast<uint16_t>(100 * (i + 1));
      message.times[i] = static_cast<uint32_t>(1000 * (i + 1));
    }
    return made;
  }

  NavigationSystem* nav = nullptr;

 private:
  std::vector<ClassTableEntry> savedEntries_;
  std::vector<VehicleClassData> savedVehicles_;
};

TEST_F(NavPointsTest, ElevenMarksWrapOntoTheFirstEntryAndReplaceIt) {
  for (int i = 0; i < 11; ++i) {
    nav->SetMarkPoint(1, 1000.0f * static_cast<float>(i), 50000.0f, -2000.0f, static_cast<CampaignTime>(i));
    nav->StepMarkIndex(1);
  }
  // Eleven steps from entry 0 in a table of ten end on entry 1. The eleventh mark (i = 10) was
  // therefore written over entry 0, which is why x is 10000 and the time 10 below.
  EXPECT_EQ(nav->GetMarkIndex(), 1);
  WayPointClass* first = nav->GetMarkWaypoint(0);
  ASSERT_NE(first, nullptr);
  float x = 0.0f, y = 0.0f, z = 0.0f;
  first->GetLocation(&x, &y, &z);
  EXPECT_EQ(x, 10000.0f);
  EXPECT_EQ(z, -2000.0f);
  EXPECT_EQ(first->GetWPArrivalTime(), 10u);
  EXPECT_EQ(fcc->steerpointRequest, SimFireControl::kSteerpointRefresh);

  // Two steps back from entry 1 go to 0 and then round to 9.
  nav->StepMarkIndex(-1);
  nav->StepMarkIndex(-1);
  EXPECT_EQ(nav->GetMarkIndex(), 9);
  EXPECT_EQ(nav->GetCurrentMarkWaypoint(), nav->GetMarkWaypoint(9));
  int kind = 0;
  char latitude[40], longitude[40];
  nav->GetMarkPoint(&kind, latitude, longitude);
  float lat = 0.0f, lng = 0.0f;
  // Entry 9 was set with i = 9, hence 9000 ft. The expected text comes from the same conversion
  // and formatting, so this checks which entry is shown; the form of the text has its own test.
  FeetToLatLong(9000.0f, 50000.0f, &lat, &lng);
  char expectLat[40], expectLng[40];
  FormatLatLongDED(lat, lng, expectLat, sizeof expectLat, expectLng, sizeof expectLng);
  EXPECT_EQ(kind, 1);
  EXPECT_STREQ(latitude, expectLat);
  EXPECT_STREQ(longitude, expectLng);

  // The data-link table has five entries and wraps both ways: back from 0 is 4, forward from 4 is
  // 0.
  nav->StepDLinkIndex(-1);
  EXPECT_EQ(nav->GetDLinkIndex(), 4);
  nav->StepDLinkIndex(1);
  EXPECT_EQ(nav->GetDLinkIndex(), 0);
}

// Of the last arguments 1, 0 and 3 given to SetOAPoint only 1 fills an entry; entries 0 and 2 stay
// null. The first VIP and VRP go to entry 0 of tables of their own.
TEST_F(NavPointsTest, TheOffsetAndVisualPointsTakeTheirOwnEntries) {
  nav->SetOAPoint(2, 100.0f, 200.0f, 0.0f, 1);
  nav->SetOAPoint(2, 100.0f, 200.0f, 0.0f, 0);
  nav->SetOAPoint(2, 100.0f, 200.0f, 0.0f, 3);
  nav->SetVIPPoint(2, 300.0f, 400.0f, 0.0f);
  nav->SetVRPPoint(2, 500.0f, 600.0f, 0.0f);
  EXPECT_NE(nav->GetOAWaypoint(1), nullptr);
  EXPECT_EQ(nav->GetOAWaypoint(0), nullptr);
  EXPECT_EQ(nav->GetOAWaypoint(2), nullptr);
  EXPECT_NE(nav->GetVIPWaypoint(0), nullptr);
  EXPECT_NE(nav->GetVRPWaypoint(0), nullptr);
  EXPECT_EQ(nav->GetVIPWaypoint(1), nullptr);
}

// The mark drops the designation only at level 3 with the 0x40 bit of the radar's state flags
// clear. Either that bit or level 1 leaves it alone.
TEST_F(NavPointsTest, AMarkDropsTheRadarsGroundMapDesignationWithRealisticAvionics) {
  struct Case {
    int level;
    uint32_t radarFlags;
    int drops;
  };
  FakeRadar* radar = GiveRadar();
  for (const Case& c : {Case{3, 0, 1}, Case{3, 0x40, 0}, Case{1, 0, 0}}) {
    SetLevel(c.level);
    radar->stateFlags = c.radarFlags;
    // One radar serves all the cases, so its counter starts again for each; otherwise the drop of
    // the first case would be counted in the second.
    radar->groundMapDrops = 0;
    nav->SetMarkPoint(1, 0.0f, 0.0f, 0.0f, 0);
    EXPECT_EQ(radar->groundMapDrops, c.drops) << "level " << c.level << " flags " << c.radarFlags;
  }
  nav->SetVIPPoint(2, 0.0f, 0.0f, 0.0f);
  SetLevel(3);
  radar->groundMapDrops = 0;
  // Level 3 and radar flags of 0 are the conditions under which a mark dropped the designation
  // once, so the zero shows that an offset point does not.
  nav->SetOAPoint(2, 0.0f, 0.0f, 0.0f, 1);
  EXPECT_EQ(radar->groundMapDrops, 0);
}

// What the current DLINK entry shows after a message, entry by entry.
std::vector<std::string> Shown(NavigationSystem* nav) {
  std::vector<std::string> shown;
  // The list begins with the current entry. Stepping once per entry brings the index back to where
  // it was, so a call leaves the selection unchanged and can be repeated.
  for (int i = 0; i < NavigationSystem::kDLinkPoints; ++i) {
    DLinkPointText text;
    nav->GetDLinkPoint(&text);
    // The fields are kind and name, priority, threat, bearing and distance, as in "1
    // IP|T-72|SA-6|090|5.9". A cleared entry reads "0 ||||".
    shown.push_back(std::to_string(text.kind) + " " + text.name + "|" + text.priority + "|" + text.threat + "|" +
                    text.bearing + "|" + text.distance);
    nav->StepDLinkIndex(1);
  }
  return shown;
}

TEST_F(NavPointsTest, ADataLinkMessageGivesThePointsWithTheBearingAndDistanceFromTheIP) {
  const int priority = AddVehicleClass("T-72");
  const int threat = AddVehicleClass("SA-6");
  struct Case {
    const char* what;
    int count;
    std::vector<uint32_t> kinds;
    std::vector<std::pair<uint16_t, uint16_t>> cells;
    std::vector<std::string> shown;
  };
  // The first number of a cell counts north and the second east, so {10, 10} to {10, 21} is a
  // bearing of 090 and {10, 10} to {16, 10} is 360. Eleven cells come to 5.9 nm and six to 3.2.
  // The bearing and distance show on both the IP and its TGT; an IP without a TGT after it has
  // neither.
  const std::vector<Case> cases = {
      {"TGT 11 cells due east of the IP",
       2, {1, 2}, {{10, 10}, {10, 21}},
       {"1 IP|T-72|SA-6|090|5.9", "2 TGT|T-72|SA-6|090|5.9", "0 ||||", "0 ||||", "0 ||||"}},
      {"due north shows 360; an EGR after them has no steering",
       3, {1, 2, 3}, {{10, 10}, {16, 10}, {20, 20}},
       {"1 IP|T-72|SA-6|360|3.2", "2 TGT|T-72|SA-6|360|3.2", "3 EGR|T-72|SA-6||", "0 ||||", "0 ||||"}},
      {"a TGT beyond 99.9 nm shows 99.9; a count of 9 is five points",
       9, {4, 1, 2, 1, 3}, {{0, 0}, {10, 10}, {10, 300}, {0, 0}, {0, 0}},
       {"4 CP|T-72|SA-6||", "1 IP|T-72|SA-6|090|99.9", "2 TGT|T-72|SA-6|090|99.9", "1 IP|T-72|SA-6||",
        "3 EGR|T-72|SA-6||"}},
      {"a negative count clears every point", -3, {1}, {{1, 1}}, {"0 ||||", "0 ||||", "0 ||||", "0 ||||", "0 ||||"}},
  };
  for (const Case& c : cases) {
    // All five entries are filled first, so that a message that failed to clear the ones it does
    // not use would leave visible points behind.
    ASSERT_TRUE(TakeDataLinkPoints(*Message(5, priority, threat, {1, 1, 1, 1, 1}, {})));
    // The filling message may have asked for the refresh already; cleared here, the request
    // checked below can only come from the message under test.
    fcc->steerpointRequest = 0;
    ASSERT_TRUE(TakeDataLinkPoints(*Message(c.count, priority, threat, c.kinds, c.cells)));
    EXPECT_EQ(Shown(nav), c.shown) << c.what;
    EXPECT_EQ(fcc->steerpointRequest, SimFireControl::kSteerpointRefresh) << c.what;
  }
  // The last case cleared the table, so the five-point message is sent again to look at the
  // waypoint behind its third point.
  ASSERT_TRUE(TakeDataLinkPoints(*Message(cases[2].count, priority, threat, cases[2].kinds, cases[2].cells)));
  WayPointClass* tgt = nav->GetDLinkWaypoint(2);
  ASSERT_NE(tgt, nullptr);
  float x = 0.0f, y = 0.0f, z = 0.0f;
  tgt->GetLocation(&x, &y, &z);
  EXPECT_FLOAT_EQ(x, GridToFeet(10));
  EXPECT_FLOAT_EQ(y, GridToFeet(300));
  // The third point carried an altitude of 300 and ends at z -3000: the message counts in tens of
  // feet, and z is negative upwards.
  EXPECT_FLOAT_EQ(z, -3000.0f);
  EXPECT_EQ(tgt->GetWPArrivalTime(), 3000u);
  EXPECT_EQ(nav->GetCurrentDLinkWaypoint(), nav->GetDLinkWaypoint(0));
}

TEST_F(NavPointsTest, AMessageWithClassesOrKindsBeyondItsTablesShowsNoneAndNamesItsSender) {
  const int priority = AddVehicleClass("BTR-80");
  const LogCapture log("mp");
  // The class index 60000 lies beyond the class table. The message is still taken and only the
  // threat text is left empty; the priority and the steering stay.
  ASSERT_TRUE(TakeDataLinkPoints(*Message(2, priority, 60000, {1, 2}, {{10, 10}, {10, 21}})));
  EXPECT_EQ(Shown(nav)[0], "1 IP|BTR-80||090|5.9");
  // The kind 9 costs its point the whole entry, while the message as a whole is still accepted.
  ASSERT_TRUE(TakeDataLinkPoints(*Message(2, priority, priority, {1, 9}, {{10, 10}, {10, 21}})));
  EXPECT_EQ(Shown(nav)[1], "0 ||||");
  EXPECT_EQ(nav->DLinkEntry(1).kind, 0);
  // The stored entry keeps a placeholder name, although the text handed to the display is empty.
  EXPECT_STREQ(nav->DLinkEntry(1).name, "NODINK");
  // Two faulty messages give two log lines, one each. The valid message that follows must leave
  // the count at 2.
  EXPECT_EQ(log.Count("Data link from 5:77"), 2) << log.Text();
  ASSERT_TRUE(TakeDataLinkPoints(*Message(2, priority, priority, {1, 2}, {{10, 10}, {10, 21}})));
  EXPECT_EQ(log.Count("Data link from 5:77"), 2);
}

TEST(LatLongTest, TheTextsTakeTheirFormByTheMinutes) {
  struct Case {
    double latitude, longitude;  // degrees
    const char* ded[2];
    const char* shortForm[2];
  };
  // The 37.1 row pins the padding: six minutes read 06.00 in the DED latitude, but 6.00 in the DED
  // longitude and in both short texts. In the southern and western row the degrees keep their
  // minus sign beside the letter.
  const Case cases[] = {
      {37.5, 127.5, {"LAT  N  37 *  30.00 '", "LNG  E 127 *  30.00 '"}, {"N 37 30.00'", "E 127 30.00'"}},
      {37.1, 127.1, {"LAT  N  37 *  06.00 '", "LNG  E 127 *  6.00 '"}, {"N 37 6.00'", "E 127 6.00'"}},
      {-33.25, -70.75, {"LAT  S -33 *  15.00 '", "LNG  W -70 *  45.00 '"}, {"S -33 15.00'", "W -70 45.00'"}},
      {-0.5, 0.5, {"LAT  N   0 *  30.00 '", "LNG  E   0 *  30.00 '"}, {"N 0 30.00'", "E 0 30.00'"}},
  };
  for (const Case& c : cases) {
    // The formatting functions take radians as floats; 37.5 degrees goes in as about 0.6545.
    const float lat = static_cast<float>(c.latitude * kPi / 180.0);
    const float lng = static_cast<float>(c.longitude * kPi / 180.0);
    char a[40], b[40];
    FormatLatLongDED(lat, lng, a, sizeof a, b, sizeof b);
    EXPECT_STREQ(a, c.ded[0]);
    EXPECT_STREQ(b, c.ded[1]);
    FormatLatLongShort(lat, lng, a, sizeof a, b, sizeof b);
    EXPECT_STREQ(a, c.shortForm[0]);
    EXPECT_STREQ(b, c.shortForm[1]);
  }
  // Buffers that are too short get a cut text that is still terminated: 8 bytes hold seven
  // characters and 4 bytes hold three.
  char small[8], smaller[4];
  FormatLatLongDED(0.6f, 2.2f, small, sizeof small, smaller, sizeof smaller);
  EXPECT_STREQ(small, "LAT  N ");
  EXPECT_STREQ(smaller, "LNG");
}

TEST(LatLongTest, CompassAnglesTurnClockwiseFromNorthAndBack) {
  // The compass value is 90 minus the angle in degrees, brought into one turn. An angle of 0 gives
  // 90, and pi gives -90, which becomes 270.
  EXPECT_NEAR(MathAngleToCompassDeg(0.0f), 90.0f, 1e-4f);
  EXPECT_NEAR(MathAngleToCompassDeg(3.1415927f), 270.0f, 1e-4f);
  EXPECT_NEAR(MathAngleToCompassDeg(-1.5707964f), 180.0f, 1e-4f);
  EXPECT_NEAR(MathAngleToCompassDeg(1.5707964f), 0.0f, 1e-4f);
  EXPECT_NEAR(MathAngleToBearing(-2.3561945f), 225.0f, 1e-4f);
  // A wound-up angle gets the bearing of the same direction.
  EXPECT_NEAR(MathAngleToCompassDeg(4.712389f), 180.0f, 1e-3f);
  // The angle -3/2 pi points north, where 0 and 360 are equally right, so the remainder of a full
  // turn is compared.
  EXPECT_NEAR(std::remainder(MathAngleToCompassDeg(-4.712389f), 360.0f), 0.0f, 1e-3f);
  EXPECT_NEAR(MathAngleToCompassDeg(8.0f), MathAngleToCompassDeg(8.0f - 6.2831855f), 1e-3f);
  // The way back may differ from the start by a whole turn, which the remainder takes out.
  for (float angle = -3.1f; angle < 3.14f; angle += 0.05f) {
    const float back = CompassDegToMathAngle(MathAngleToCompassDeg(angle));
    EXPECT_NEAR(std::remainder(back - angle, 6.2831855f), 0.0f, 1e-5f) << angle;
  }
  // The values run from 0.5 to 357.5 and so stay off the jump between 360 and 0, which allows a
  // plain comparison.
  for (float degrees = 0.5f; degrees < 360.0f; degrees += 7.0f) {
    EXPECT_NEAR(MathAngleToCompassDeg(CompassDegToMathAngle(degrees)), degrees, 2e-3f) << degrees;
    EXPECT_NEAR(BearingToMathAngle(degrees), CompassDegToMathAngle(degrees), 0.0f);
  }
}

TEST(LatLongTest, OffsetsFromTheOriginAreTheirGreatCircleDistances) {
  SetLatLongOrigin(37.5f, 127.0f);
  float originLat = 0.0f, originLng = 0.0f;
  GetLatLongOrigin(&originLat, &originLng);
  EXPECT_EQ(originLat, 37.5f);
  EXPECT_EQ(originLng, 127.0f);
  const TempFolder folder;
  const std::string file = folder.Path() + "/offsets.txt";
  std::ofstream out(file);
  out.precision(12);
  // The fixed seed gives the same 500 points on each run, so a failure can be repeated.
  std::mt19937 random(1228);
  // The program's own origin point (its degrees of latitude are a few feet off the nominal ones).
  float zeroLat = 0.0f, zeroLng = 0.0f;
  // The script measures from this computed point rather than from 37.5 and 127, so that the small
  // shift of the origin is not counted as an error of the offsets.
  FeetToLatLong(0.0f, 0.0f, &zeroLat, &zeroLng);
  std::uniform_real_distribution<float> length(1.0f * 6076.1155f, 150.0f * 6076.1155f), turn(-3.1415927f, 3.1415927f);
  for (int i = 0; i < 500; ++i) {
    const float r = length(random), a = turn(random);
    // Each fifth point lies exactly north or south of the origin, with the sign taken from the
    // random angle.
    const float x = i % 5 == 0 ? std::copysign(r, a) : r * std::cos(a);
    const float y = i % 5 == 0 ? 0.0f : r * std::sin(a);
    float lat = 0.0f, lng = 0.0f;
    PositionToLatLong(x, y, &lat, &lng);
    // FeetToLatLong gives radians, which are converted here, while PositionToLatLong gives degrees
    // already.
    out << zeroLat * 180.0 / kPi << ' ' << zeroLng * 180.0 / kPi << ' ' << x << ' ' << y << ' ' << lat << ' ' << lng
        << '\n';
  }
  // The file has to be closed before the script reads it, or the last lines could still be in the
  // buffer.
  out.close();
  std::istringstream result(Reference("geodesic", file));
  // If the script prints nothing, the values stay at 1.0 and the first limit fails.
  double worst = 1.0, worstNorthFeet = 1.0;
  result >> worst >> worstNorthFeet;
  // The east offset is taken along the point's own parallel: 150 nm out on a diagonal that is
  // 0.65 % off the great circle at this latitude.
  EXPECT_LT(worst, 0.007);
  // As exact as the floats of the latitude hold it.
  EXPECT_LT(worstNorthFeet, 4.0);
  // The origin is shared by the whole program and this test has no fixture to restore it.
  SetDefaultLatLongOrigin();
  GetLatLongOrigin(&originLat, &originLng);
  EXPECT_FLOAT_EQ(originLat, 33.775917f);
  EXPECT_FLOAT_EQ(originLng, 119.114876f);
}

TEST(MagneticModelTest, ThePublishedValuesOfTheModel) {
  MagField field{};
  ComputeMagField(&field, 37.5, 127.0, 0.0, 2001.0, kIgrf2000);
  EXPECT_NEAR(field.d, -7.6, 0.05);
  EXPECT_NEAR(field.x, 29799.0, 20.0);
  EXPECT_NEAR(field.y, -3980.0, 20.0);
  // 41140 nT by the first 2000 coefficients; the definitive ones built in give 41068 nT, as the
  // numpy synthesis of the packaged table does.
  EXPECT_NEAR(field.z, 41068.0, 20.0);
  EXPECT_NEAR(field.i, 53.8, 0.05);
  // h is the length of x and y together, about 30064 for 29799 and -3980, and f adds z in the same
  // way.
  EXPECT_NEAR(field.h, std::hypot(field.x, field.y), 1e-6);
  EXPECT_NEAR(field.f, std::sqrt(field.h * field.h + field.z * field.z), 1e-6);
  EXPECT_NEAR(GetMagneticVariation(47.6, -122.3, 0.0, 2001.0), 18.6, 0.05);
  EXPECT_NEAR(GetMagneticVariation(37.5, 127.0, 0.0, 2000.0), -7.59, 0.05);
  EXPECT_STREQ(kIgrf2000.modelName, "IGRF2000");
  EXPECT_EQ(kIgrf2000.maxDegree, 10);
}

// At 90 and -90 degrees the cosine of the latitude is practically zero, and a plain division by it
// would give infinite or undefined values.
TEST(MagneticModelTest, AtThePolesTheFieldStaysFinite) {
  for (const double latitude : {90.0, -90.0}) {
    MagField field{};
    ComputeMagField(&field, latitude, 10.0, 0.0, 2001.0, kIgrf2000);
    for (const double value : {field.x, field.y, field.z, field.h, field.f, field.d, field.i}) {
      EXPECT_TRUE(std::isfinite(value)) << latitude;
    }
    EXPECT_GT(std::fabs(field.i), 70.0) << latitude;
  }
}

TEST(MagneticModelTest, AgreesWithTheIgrfTableSynthesisedByNumpy) {
  const TempFolder folder;
  const std::string file = folder.Path() + "/points.txt";
  std::ofstream out(file);
  out.precision(12);
  std::mt19937 random(20261228);
  // The latitudes stop at 80 degrees, because the variation changes very quickly near the poles
  // and a fixed limit in degrees would mean little there.
  std::uniform_real_distribution<double> latitude(-80.0, 80.0), longitude(-180.0, 180.0), altitude(0.0, 15.0),
      year(2000.0, 2005.0);
  for (int i = 0; i < 200; ++i) {
    // The declarators are evaluated from left to right, so the random numbers go to the same
    // values on each run.
    const double lat = latitude(random), lng = longitude(random), alt = altitude(random), date = year(random);
    out << lat << ' ' << lng << ' ' << alt << ' ' << date << ' ' << GetMagneticVariation(lat, lng, alt, date) << '\n';
  }
  out.close();
  const std::string result = Reference("igrf", file);
  // An empty reply makes stod throw, which fails the test as well.
  EXPECT_LT(std::stod(result), 0.2) << result;
}

}  // namespace
}  // namespace avionicstest
