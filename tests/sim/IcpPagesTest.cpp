// The data entry display's pages: every page and backup form as golden rows for one fixed state of
// the ownship, its steerpoint, the clock, the wind and the radios; then the pages' keys and entries.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "AvionicsTestSupport.h"
#include "ExternalTool.h"
#include "TempFolder.h"
#include "app/ConfigVars.h"
#include "campaign/map/WayPoint.h"
#include "graphics/loader/TimeManager.h"
#include "sim/airframe/Airframe.h"
#include "sim/avionics/icp/ICPClass.h"
#include "sim/avionics/icp/IcpHooks.h"
#include "sim/avionics/navigation/LatLong.h"
#include "sim/avionics/navigation/MagneticModel.h"
#include "sim/avionics/navigation/NavigationRegistration.h"
#include "sim/avionics/navigation/NavigationSystem.h"
#include "sim/core/environment/Weather.h"
#include "sim/sensors/Bullseye.h"
#include "vu/base/VuTime.h"

namespace avionicstest {
namespace {

using I = ICPClass;
// Each glyph is one character, so these strings can be joined to a page's text and still take
// exactly one column.
const std::string A(1, I::kArrowGlyph), B(1, I::kBracketGlyph);
// In milliseconds: 12 * 60 + 34 is 754 minutes, with the seconds 45296 s, so 45296000, well within
// 32 bits.
constexpr uint32_t kClock = ((12 * 60 + 34) * 60 + 56) * 1000;  // 12:34:56

// A text the Part places at a row and column, inverse or not.
struct Place {
  // Counted from 0. The column is where the text's first character goes.
  int row, column;
  std::string text;
  bool inverse = false;
};

// The five rows and their attributes ('i' inverse, '.' normal) that the placements make.
struct Screen {
  // The two lists run in parallel: a row's attribute string has one character for each character
  // of its text.
  std::vector<std::string> rows, attributes;
};

// Begins with five blank rows of 25 columns and writes the placements in order, so a later one
// overwrites an earlier one where they meet.
Screen Expected(const std::vector<Place>& places) {
  Screen s{std::vector<std::string>(5, std::string(25, ' ')), std::vector<std::string>(5, std::string(25, '.'))};
  for (const Place& p : places) {
    std::string& row = s.rows[static_cast<size_t>(p.row)];
    std::string& attributes = s.attributes[static_cast<size_t>(p.row)];
    const size_t end = static_cast<size_t>(p.column) + p.text.size();
    // A text may run past the 25th column: eight characters at column 18 end at 26. Text and
    // attributes then grow together, or the replace below would leave them with different lengths.
    if (row.size() < end) {
      row.resize(end, ' ');
      attributes.resize(end, '.');
    }
    row.replace(static_cast<size_t>(p.column), p.text.size(), p.text);
    attributes.replace(static_cast<size_t>(p.column), p.text.size(), p.text.size(), p.inverse ? 'i' : '.');
  }
  return s;
}

// Reads the panel into the same form as Expected(). A row ends at its terminator and its
// attributes are read only that far, so a row that is too short or too long shows up as a
// difference.
Screen Shown(const I& icp) {
  Screen s;
  for (int r = 0; r < I::kRows; ++r) {
    const std::string row(icp.dedRows[r]);
    std::string attributes;
    for (size_t c = 0; c < row.size(); ++c) attributes += icp.dedAttributes[r][c] == I::kInverse ? 'i' : '.';
    s.rows.push_back(row);
    s.attributes.push_back(attributes);
  }
  return s;
}

// Fixes everything the pages read: clock, date, hooks, position, speed, fuel, INS and TACAN. Most
// of this is global, so SetUp saves it and TearDown puts it back; a new global changed here needs
// both halves.
class IcpPagesTest : public AvionicsTest {
 protected:
  void SetUp() override {
    AvionicsTest::SetUp();
    SetLevel(3);
    RecreateNavigation();
    savedWeather_ = TheWeather;
    // With no weather, the wind that Made() or a test puts on the panel is the wind that Exec()
    // draws.
    TheWeather = nullptr;
    savedClock_ = vuxGameTime.load();
    vuxGameTime = kClock;
    savedTime_ = {TheTimeManager.timeOfDay, TheTimeManager.year, TheTimeManager.dayOfYear};
    TheTimeManager.timeOfDay = kClock;
    TheTimeManager.year = 2004;
    // Days count from 0: January has 31 and 28 February days bring it to 59, so index 59 is the
    // 60th day. The GPS page accordingly shows 02/29/04.
    TheTimeManager.dayOfYear = 59;  // 29 February
    savedHooks_ = CurrentIcpHooks();
    IcpHooks hooks;
    // The lambdas capture nothing and reach the advisory only because it is a static member.
    hooks.tfAdvisory = [] { return tfAdvisory; };
    hooks.setTfAdvisory = [](int feet) { tfAdvisory = feet; };
    // The fraction is there on purpose: the T-ILS page must show 123*, cut and not rounded to 124.
    hooks.hsiCourse = [] { return 123.7f; };
    SetIcpHooks(hooks);
    tfAdvisory = 400;
    savedIns_ = g_bINS;
    // The INS page has a different layout without the INS, which has a test of its own.
    g_bINS = true;
    savedPrecision_ = g_nDEDFuelPrecision;
    // At precision 0 the fuel total appears to the pound: 3000 + 277 gives 3277LBS.
    g_nDEDFuelPrecision = 0;
    // x is north, y is east and z points down, so -1500 is drawn as an elevation of 1500FT. The
    // aircraft below is 60000 ft south and 80000 ft west of this point.
    waypoint_.SetLocation(61000.0f, 82000.0f, -1500.0f);
    aircraft->curWaypoint = &waypoint_;
    aircraft->SetPosition(1000.0, 2000.0, -10000.0);
    aircraft->SetYPR(0.0f, 0.0f, 0.0f);
    aircraft->caraAlow = 300.0f;
    aircraft->lowAltitudeFloor = 10000.0f;
    aircraft->bingoFuel = 1500.0f;
    aircraft->insFlags = ins::kNorm;
    aircraft->insAlignStatus = 90;
    aircraft->insAlignment = 12.0f;
    aircraft->insReady = 0;
    AirframeClass& af = *aircraft->theAirframe;
    // In feet per second: 500 * 0.592474 is 296.2, which the pages show as a ground speed of 296.
    af.vt = 500.0f;
    af.gmma = 0.0f;
    af.fuel = 3000.0f;
    af.externalFuel = 277.0f;
    // Source 0 feeds the normal pages and source 1 the backup T-ILS page. Different channels make
    // it visible if a page reads the wrong source.
    gNavigationSys->SetTacan(0, 75, 0);
    gNavigationSys->SetTacan(1, 106, 0);
  }
  void TearDown() override {
    // The waypoint is a member of this fixture, so the aircraft gives it up before the base class
    // tears down.
    aircraft->curWaypoint = nullptr;
    g_nDEDFuelPrecision = savedPrecision_;
    g_bINS = savedIns_;
    SetIcpHooks(savedHooks_);
    TheTimeManager.timeOfDay = savedTime_.timeOfDay;
    TheTimeManager.year = savedTime_.year;
    TheTimeManager.dayOfYear = savedTime_.dayOfYear;
    vuxGameTime = savedClock_;
    TheWeather = savedWeather_;
    // Undoes RecreateNavigation() while the base fixture still stands, the reverse of the order in
    // SetUp.
    DeleteNavigation();
    AvionicsTest::TearDown();
  }
  // A panel on the player's aircraft on steerpoint 3 with a west wind of 12 knots.
  static I Made() {
    // Returned by value, so every case works on a panel of its own. The steerpoint number counts
    // from 0, hence 2 for the displayed 3, and the wind of 12.4 is drawn as 012.
    I icp;
    icp.SetOwnship();
    icp.steerpointNumber = 2;
    icp.windHeading = 270;
    icp.windSpeed = 12.4f;
    return icp;
  }
  // Presses keys without drawing in between. That suits keys that choose pages; digits go through
  // Type().
  static void Press(I& icp, const std::vector<int>& keys) {
    for (const int key : keys) icp.HandleButton(key);
  }
  static void Type(I& icp, const std::vector<int>& digits) {
    // Indexed by digit. The number keys double as page buttons, so 1 is the T-ILS key, 2 the ALOW
    // key and 7 the MARK key. Reordering the table would make every typed entry wrong.
    static constexpr int kKeys[10] = {I::kZero, I::kTils, I::kAlow, I::kThree, I::kStpt,
                                      I::kCrus, I::kSix,  I::kMark, I::kEight, I::kNine};
    for (const int d : digits) {
      icp.Exec();  // the page sets its field's digit limit as it draws
      icp.HandleButton(kKeys[d]);
    }
  }
  static std::string Row(const I& icp, int row) { return std::string(icp.dedRows[row]); }
  // A refused entry sets both flags. Comparing with the whole mask keeps a panel with just one of
  // them from counting as refused.
  bool Blinks(const I& icp) const { return (icp.flags & (I::ICP_HOLD | I::ICP_ERROR)) == (I::ICP_HOLD | I::ICP_ERROR); }

  // Shared by all tests of the fixture, so SetUp sets it again each time.
  static inline int tfAdvisory = 0;
  WayPointClass waypoint_;

 private:
  struct SavedTime {
    uint32_t timeOfDay;
    int year, dayOfYear;
  };
  WeatherClass* savedWeather_ = nullptr;
  uint32_t savedClock_ = 0;
  SavedTime savedTime_{};
  IcpHooks savedHooks_;
  bool savedIns_ = true;
  int savedPrecision_ = 0;
};

TEST_F(IcpPagesTest, EveryPageAndBackupFormDrawsItsRows) {
  // The panel's steerpoint 2 as most pages print it, counted from 1.
  const std::string stpt = " 3" + A;
  struct Case {
    const char* page;
    std::vector<int> keys;
    bool backup;
    std::vector<Place> places;
  };
  // The values follow from SetUp. The steerpoint is 60000 ft north and 80000 ft east, so 100000 ft
  // away; at 500 ft/s that is 200 s, and 12:34:56 plus 3:20 gives the TOS of 12:38:16.
  const std::vector<Case> cases = {
      {"CNI", {}, false, {{0, 1, "UHF"}, {0, 6, "XXXX"}, {0, 15, "STPT"}, {0, 20, A + " 3 "}, {1, 17, "270*012"},
                          {2, 1, "VHF"}, {2, 6, "XXXX"}, {2, 16, "12:34:56"}, {4, 1, "M"}, {4, 2, "1"}, {4, 4, "3"},
                          {4, 6, "C"}, {4, 9, "1234"}, {4, 15, "MAN"}, {4, 20, "T 75X"}}},
      {"backup CNI", {}, true, {{0, 0, "UHF"}, {0, 15, "STPT"}, {0, 20, A + " 3 "}, {1, 0, "BUP"}, {1, 17, "270*012"},
                                {2, 0, "VHF"}, {2, 16, "12:34:56"}, {3, 0, "BUP"}, {4, 0, "M"}, {4, 15, "BUP"},
                                {4, 20, "T"}}},
      {"STPT", {I::kStpt}, false, {{0, 9, "STPT"}, {0, 15, stpt}, {0, 21, "MAN"}, {1, 6, "LAT"},
                                   {1, 11, "N  33* 56.57'"}, {2, 6, "LNG"}, {2, 11, "E 119* 23.13'"}, {3, 5, "ELEV"},
                                   {3, 11, "1500FT"}, {4, 6, "TOS"}, {4, 11, "12:38:16"}}},
      {"TIME", {I::kSix}, false, {{0, 13, "TIME"}, {2, 5, "SYSTEM"}, {2, 13, B, true}, {2, 14, "12:34:56"},
                                  {2, 22, B, true}, {3, 7, "HACK"}, {3, 14, "00:00:00"}, {3, 23, A},
                                  {4, 2, "DELTA TOS"}, {4, 14, "00:00:00"}}},
      {"ALOW", {I::kAlow}, false, {{0, 12, "ALOW"}, {0, 22, stpt}, {1, 4, "CARA ALOW"}, {1, 16, B, true},
                                   {1, 19, "300FT"}, {1, 24, B, true}, {2, 4, "MSL FLOOR"}, {2, 17, "10000FT"},
                                   {3, 1, "TF ADV (MSL)"}, {3, 19, "400FT"}}},
      {"FIX", {I::kEight}, false, {{0, 10, "FIX", true}, {0, 14, B, true}, {0, 15, "OFLY" + B, true}, {1, 9, "STPT"},
                                   {1, 14, stpt}, {2, 8, "DELTA"}, {2, 17, "0.1NM"}, {3, 7, "SYS ACCUR"},
                                   {3, 18, "HIGH"}, {4, 7, "GPS ACCUR"}, {4, 18, "HIGH"}}},
      {"ACAL", {I::kNine}, false, {{0, 1, "ACAL"}, {0, 6, B, true}, {0, 7, "RALT" + B, true}, {0, 13, "ALT"},
                                   {0, 22, stpt}, {1, 8, "MAN"}, {2, 8, "ELEV"}, {2, 16, "512FT"},
                                   {3, 2, "ALT DELTA"}, {3, 17, "78FT"}, {4, 2, "POS DELTA"}, {4, 17, "0.0NM"}}},
      {"UHF", {I::kComm1}, false, {{0, 10, "UHF  BOTH"}, {1, 9, "8"}, {2, 15, B, true}, {2, 22, B, true},
                                   {3, 2, "PRE"}, {3, 10, "4"}, {3, 13, A}, {3, 19, "TOD"}, {4, 6, "123.62"},
                                   {4, 20, "NB"}}},
      {"backup UHF", {I::kComm1}, true, {{0, 10, "UHF  ON"}, {2, 11, "BACKUP"}}},
      {"VHF", {I::kComm2}, false, {{0, 10, "VHF  ON"}, {1, 3, "512.26"}, {2, 15, B, true}, {2, 22, B, true},
                                   {3, 2, "PRE"}, {3, 10, "4"}, {3, 13, A}, {4, 6, "45.62"}, {4, 20, "WB"}}},
      {"backup VHF", {I::kComm2}, true, {{0, 10, "VHF  ON"}}},
      {"IFF", {I::kIff}, false, {{0, 2, "IFF  ON"}, {0, 12, "MAN", true}, {2, 2, "M1 22"}, {2, 10, "MC", true},
                                 {2, 14, "(5)"}, {2, 18, B, true}, {2, 24, B, true}, {3, 2, "M2 3412"},
                                 {3, 10, "M4"}, {3, 13, "B(6)"}, {4, 2, "M3 1234"}, {4, 10, "OUT"}, {4, 14, "(7)"},
                                 {4, 19, "MS (8)"}}},
      {"backup IFF", {I::kIff}, true, {{0, 10, "IFF  ON"}, {2, 11, "BACKUP"}}},
      {"T-ILS", {I::kTils}, false, {{0, 1, "TCN A/A TR"}, {0, 18, "ILS OFF"}, {2, 8, B, true}, {2, 12, B, true},
                                    {2, 17, "CMD STRG", true}, {3, 1, "CHAN"}, {3, 9, " 75"}, {3, 14, "FREQ"},
                                    {3, 19, "0.00"}, {4, 1, "BAND"}, {4, 9, "X(0)"}, {4, 14, "CRS"},
                                    {4, 18, "123*"}}},
      {"backup T-ILS", {I::kTils}, true, {{0, 1, "TCN ON"}, {0, 18, "ILS OFF"}, {2, 17, "CMD STRG", true},
                                          {3, 2, "BACKUP"}, {3, 14, "FREQ"}, {3, 19, "102.30"}, {4, 14, "CRS"},
                                          {4, 18, "123*"}}},
      {"LIST", {I::kList}, false, {{0, 10, "LIST"}, {0, 22, "3"}, {0, 24, A},
                                   {1, 1, "1", true}, {1, 2, "DEST"}, {1, 7, "2", true}, {1, 8, "BNGO"},
                                   {1, 13, "3", true}, {1, 14, "VIP"}, {1, 20, "R", true}, {1, 21, "INTG"},
                                   {2, 1, "4", true}, {2, 2, "NAV"}, {2, 7, "5", true}, {2, 8, "MAN"},
                                   {2, 13, "6", true}, {2, 14, "INS"}, {2, 20, "E", true}, {2, 21, "DLNK"},
                                   {3, 1, "7", true}, {3, 2, "EWS"}, {3, 7, "8", true}, {3, 8, "MODE"},
                                   {3, 13, "9", true}, {3, 14, "VRP"}, {3, 20, "0", true}, {3, 21, "MISC"}}},
      {"DEST DIR", {I::kList, I::kTils}, false, {{0, 4, "DEST  DIR"}, {0, 22, stpt}, {1, 5, "LAT  N"},
                                                 {1, 13, B, true}, {1, 14, " 33*56.57'"}, {1, 24, B, true},
                                                 {2, 5, "LNG  E"}, {2, 14, "119*23.13'"}, {3, 4, "ELEV"},
                                                 {3, 13, "1500FT"}, {4, 5, "TOS"}, {4, 13, "12:38:16"}}},
      {"DEST OA1", {I::kList, I::kTils, I::kSequence}, false, {{0, 4, "DEST  OA1"}, {0, 17, stpt}, {2, 5, "RNG"},
                                                               {2, 9, B, true}, {2, 15, "0FT"}, {2, 18, B, true},
                                                               {3, 5, "BRG"}, {3, 12, "0.0'"}, {4, 4, "ELEV"},
                                                               {4, 15, "0FT"}}},
      {"DEST OA2", {I::kList, I::kTils, I::kSequence, I::kSequence}, false,
       {{0, 4, "DEST  OA2"}, {0, 17, stpt}, {2, 5, "RNG"}, {2, 9, B, true}, {2, 15, "0FT"}, {2, 18, B, true},
        {3, 5, "BRG"}, {3, 12, "0.0'"}, {4, 4, "ELEV"}, {4, 15, "0FT"}}},
      {"BINGO", {I::kList, I::kAlow}, false, {{0, 10, "BINGO"}, {0, 22, stpt}, {2, 5, "SET"}, {2, 10, B, true},
                                              {2, 11, " 1500LBS"}, {2, 19, B, true}, {3, 3, "TOTAL"},
                                              {3, 11, "3277LBS"}}},
      {"VIP-TO-TGT", {I::kList, I::kThree}, false, {{0, 10, "VIP-TO-TGT"}, {1, 9, "VIP  8 " + A}, {2, 8, "TBRG"},
                                                    {2, 14, B, true}, {2, 17, "0.0'"}, {2, 21, B, true},
                                                    {3, 9, "RNG"}, {3, 19, "0FT"}, {4, 8, "ELEV"}, {4, 18, "0FT"}}},
      {"TGT-TO-VRP", {I::kList, I::kNine}, false, {{0, 9, "TGT-TO-VRP"}, {1, 8, "TGT   9 " + A}, {2, 8, "TBRG"},
                                                   {2, 13, B, true}, {2, 16, "0.0'"}, {2, 20, B, true},
                                                   {3, 9, "RNG"}, {3, 19, "0FT"}, {4, 8, "ELEV"}, {4, 18, "0FT"}}},
      {"NAV STATUS", {I::kList, I::kStpt}, false, {{0, 10, "NAV STATUS"}, {0, 22, stpt}, {1, 5, "SYS ACCUR   HIGH"},
                                                   {2, 5, "GPS ACCUR   HIGH"}, {3, 5, "MSN DUR"}, {3, 15, B, true},
                                                   {3, 17, "5"}, {3, 18, B, true}, {3, 20, "DAYS"},
                                                   {4, 5, "KEY VALID"}}},
      {"MAN", {I::kList, I::kCrus}, false, {{0, 10, "MAN"}, {0, 22, stpt}, {1, 6, "WSPAN"}, {1, 12, B, true},
                                            {1, 13, " 35FT"}, {1, 18, B, true}, {2, 10, "MBAL"}, {3, 5, "RNG"},
                                            {3, 17, "0FT"}, {4, 6, "TOF"}, {4, 14, "0.0SEC"}}},
      {"INS", {I::kList, I::kSix}, false, {{0, 5, "INS"}, {0, 9, "0.2/"}, {0, 14, "90"}, {0, 22, stpt},
                                           {1, 5, "LAT  N"}, {1, 12, B, true}, {1, 13, " 33*46.72'"},
                                           {1, 23, B, true}, {2, 5, "LNG  E"}, {2, 13, "119*07.29'"},
                                           {3, 4, "SALT"}, {3, 15, "10000FT"}, {4, 3, "THDG"}, {4, 11, "0.0*"},
                                           {4, 17, "G/S"}, {4, 22, "296"}}},
      {"MODE", {I::kList, I::kEight}, false, {{0, 10, "MODE"}, {0, 15, B, true}, {0, 16, "A-A"}, {0, 19, B, true},
                                              {0, 22, stpt}}},
      {"INTG", {I::kList, I::kRecall}, false, {{0, 1, "INTG ON"}, {0, 18, "CPL"}, {0, 22, stpt},
                                               {2, 2, "M1", true}, {2, 5, "13"}, {2, 10, "MC", true},
                                               {2, 14, "(5)"}, {2, 18, B, true}, {2, 24, B, true}, {3, 2, "M2"},
                                               {3, 5, "1234"}, {3, 10, "M4"}, {3, 13, "A(6)"}, {4, 2, "M3", true},
                                               {4, 5, "4000"}, {4, 17, "RST  (7)"}}},
      {"MISC", {I::kList, I::kZero}, false, {{0, 13, "MISC"},
                                             {1, 0, "1", true}, {1, 1, "CORR"}, {1, 7, "2", true}, {1, 8, "MAGV"},
                                             {1, 13, "3", true}, {1, 14, "OFP"}, {1, 19, "R", true},
                                             {2, 0, "4", true}, {2, 1, "INSM"}, {2, 7, "5", true}, {2, 8, "LASR"},
                                             {2, 13, "6", true}, {2, 14, "GPS"}, {2, 19, "E", true},
                                             {3, 0, "7", true}, {3, 1, "DRNG"}, {3, 7, "8", true}, {3, 8, "BULL"},
                                             {3, 13, "9", true}, {3, 14, "WPT"}, {3, 19, "0", true}}},
      {"CORR", {I::kList, I::kZero, I::kTils}, false, {{0, 10, "CORR  HUD1"}, {2, 2, "1"}, {2, 5, B, true},
                                                       {2, 7, "18157"}, {2, 13, B, true}, {2, 15, "4"},
                                                       {2, 20, "23567"}, {3, 2, "2"}, {3, 8, "2153"}, {3, 15, "5"},
                                                       {3, 20, "10029"}, {4, 2, "3"}, {4, 8, "6251"}}},
      {"OFP", {I::kList, I::kZero, I::kThree}, false, {{0, 13, "OFP1"}, {1, 3, "UFC  P07A   FCR  7010"},
                                                       {2, 3, "MFD  P07A   FCC  P07B"},
                                                       {3, 3, "SMS  P07B   DTE  P010"},
                                                       {4, 3, "FDR  P30A   HUD  002e"}}},
      {"INSM", {I::kList, I::kZero, I::kStpt}, false, {{0, 10, "INSM"}, {2, 9, B, true}, {2, 14, B, true}}},
      {"LASER", {I::kList, I::kZero, I::kCrus}, false, {{0, 12, "LASER"}, {2, 3, "LASER CODE"}, {2, 17, B, true},
                                                        {2, 18, "1123"}, {2, 22, B, true}, {4, 3, "LASER ST TIME"},
                                                        {4, 20, "8"}, {4, 22, "SEC"}}},
      {"GPS", {I::kList, I::kZero, I::kSix}, false, {{0, 1, "GPS  INIT1"}, {0, 12, B, true},
                                                     {0, 13, "DISPL/ENTR" + B, true}, {1, 6, "TIME"},
                                                     {1, 12, "12:34:56"}, {2, 2, "MM/DD/YY"}, {2, 12, "02/29/04"},
                                                     {3, 7, "G/S"}, {3, 15, "2KTS"}, {4, 6, "MHDG"},
                                                     {4, 12, "003*"}}},
      {"DRNG", {I::kList, I::kZero, I::kMark}, false, {{0, 8, "DRNG"}, {0, 22, stpt}, {2, 5, "X"}, {2, 7, B, true},
                                                       {2, 11, "0FT"}, {2, 14, B, true}, {2, 20, "SHT"},
                                                       {3, 5, "Y"}, {3, 11, "0FT"}, {3, 20, "LFT"}}},
      {"BULL", {I::kList, I::kZero, I::kEight}, false, {{0, 8, B, true}, {0, 9, "BULLSEYE"}, {0, 17, B, true},
                                                        {1, 9, "BULL"}, {1, 14, "1 " + A}}},
      {"TGT-TO-WPT", {I::kList, I::kZero, I::kNine}, false, {{0, 5, B, true}, {0, 6, "TGT-TO-WPT"},
                                                             {0, 16, B, true}, {0, 18, "RBL"}, {1, 5, "TGT"},
                                                             {1, 10, "18" + A}, {2, 4, "TBRG"}, {2, 10, "075*"},
                                                             {3, 5, "RNG"}, {3, 12, "15.0 NM"}}},
  };
  // Text and attributes are compared for all five rows, so a placement missing from a case fails
  // as surely as a wrong one, and so does a highlight in the wrong column.
  for (const Case& c : cases) {
    I icp = Made();
    Press(icp, c.keys);
    // The keys are pressed before the source changes, so a normal form and its backup are reached
    // the same way. The navigation system is shared by all cases, which is why it is switched back
    // right after the drawing.
    if (c.backup) gNavigationSys->ToggleControlSrc();
    icp.Exec();
    if (c.backup) gNavigationSys->ToggleControlSrc();
    const Screen expected = Expected(c.places), shown = Shown(icp);
    for (int r = 0; r < I::kRows; ++r) {
      EXPECT_EQ(shown.rows[r], expected.rows[r]) << c.page << " row " << r;
      EXPECT_EQ(shown.attributes[r], expected.attributes[r]) << c.page << " row " << r;
    }
  }
}

TEST_F(IcpPagesTest, TheInsPageWithoutTheInsShowsTheOwnshipsPosition) {
  // The fixture has already saved the flag, so TearDown restores it. Only the texts are compared
  // here, not their attributes.
  g_bINS = false;
  I icp = Made();
  Press(icp, {I::kList, I::kSix});
  icp.Exec();
  const Screen expected = Expected({{0, 5, "INS 08.0/10"}, {0, 22, " 3" + A}, {1, 5, "LAT  N  33* 46.72'"},
                                    {2, 5, "LNG  E 119* 07.29'"}, {3, 4, "SALT"}, {3, 15, "10000FT"},
                                    {4, 3, "THDG  228.2*"}, {4, 16, "G/S"}, {4, 21, "296"}});
  EXPECT_EQ(Shown(icp).rows, expected.rows);
}

TEST_F(IcpPagesTest, TheWindTextShowsEveryWholeKnot) {
  struct Case {
    float knots;
    const char* text;
  };
  // 1 and 9 knots show as themselves, not as "*000".
  for (const Case& c : {Case{0.0f, "90*000"}, Case{0.9f, "90*000"}, Case{1.0f, "90*001"}, Case{5.0f, "90*005"},
                        Case{9.0f, "90*009"}, Case{12.0f, "90*012"}, Case{99.5f, "90*099"}, Case{120.0f, "90*120"}}) {
    I icp = Made();
    icp.windHeading = 90;
    icp.windSpeed = c.knots;
    icp.Exec();
    // The text is right-aligned to column 24 with one space after it: "90*005" has 6 characters,
    // so 18 spaces, the text and a final space make the full 25.
    EXPECT_EQ(Row(icp, 1), std::string(24 - std::string(c.text).size(), ' ') + c.text + " ") << c.knots;
  }
  I icp = Made();
  icp.HandleButton(I::kSequence);
  icp.Exec();
  EXPECT_EQ(Row(icp, 1), std::string(25, ' ')) << "SEQ takes the wind line off";
}

TEST_F(IcpPagesTest, TheWindIsTheDirectionItComesFrom) {
  WeatherClass weather;
  const bool aloft = g_bEnableWindsAloft;
  // Turned off so that the wind is the one set below; the flag is not in the fixture's saved
  // state, so the test restores it itself.
  g_bEnableWindsAloft = false;
  TheWeather = &weather;
  struct Case {
    float towards;  // radians
    int from;
  };
  // 3.1416 is 180.0004 degrees and 2.96723 is 170.0097: whole degrees truncate.
  for (const Case& c : {Case{3.1416f, 0}, Case{2.96723f, 350}, Case{0.0f, 180}, Case{-1.5708f, 90},
                        Case{1.58f, 270}}) {
    // SetWind takes the direction the wind blows towards, and the panel adds half a turn. 2.96723
    // rad is 170 degrees and gives 350; -1.5708 is -90 and gives 90; 180.0004 gives 360.0004,
    // which wraps to 0.
    weather.SetWind(c.towards, 20.0f);
    I icp = Made();
    icp.ComputeWind();
    EXPECT_EQ(icp.windHeading, c.from) << c.towards;
    // Compared with what the weather reports for the speed and not with the 20 passed in, so only
    // the conversion to knots is checked.
    EXPECT_NEAR(icp.windSpeed, weather.WindSpeed(0, 0, 0) * 0.592474f, 1e-4f);
  }
  // The weather object is local and ends with this test, before TearDown runs, so the global must
  // not keep pointing at it.
  TheWeather = nullptr;
  g_bEnableWindsAloft = aloft;
}

TEST_F(IcpPagesTest, AutoSequencingStepsWithinTwoMilesButNotInBombMode) {
  struct Case {
    float north;  // of the aircraft, feet from the steerpoint
    int masterMode;
    uint8_t request;
  };
  // Two nautical miles are about 12152 ft, so 12000 asks for the next steerpoint and 12200 does
  // not. The bomb mode row is only 100 ft away, which leaves the master mode as the one reason for
  // no request.
  for (const Case& c : {Case{12000.0f, SimFireControl::kNav, 1}, Case{12200.0f, SimFireControl::kNav, 0},
                        Case{100.0f, SimFireControl::kAirGroundBomb, 0}}) {
    I icp = Made();
    icp.steerpointCount = 5;
    // 0 is automatic sequencing. Made() leaves the panel in MAN, which the last part of this test
    // relies on.
    icp.steerpointSequencing = 0;
    aircraft->SetPosition(61000.0 - c.north, 82000.0, -5000.0);
    fcc->SetMasterMode(c.masterMode);
    // Cleared after the master mode is set, so that a request seen below comes from Exec().
    fcc->steerpointRequest = 0;
    icp.Exec();
    EXPECT_EQ(fcc->steerpointRequest, c.request) << c.north << " " << c.masterMode;
  }
  // MAN sequencing never steps.
  I icp = Made();
  icp.steerpointCount = 5;
  fcc->SetMasterMode(SimFireControl::kNav);
  fcc->steerpointRequest = 0;
  icp.Exec();
  EXPECT_EQ(fcc->steerpointRequest, 0);
}

TEST_F(IcpPagesTest, TheStptPageTogglesSequencingAndLeavesTheTimeBlankOnTheRamp) {
  I icp = Made();
  icp.HandleButton(I::kStpt);
  // On this page SEQ switches between MAN and AUTO; the same key on the CNI page removes the wind
  // line.
  icp.HandleButton(I::kSequence);
  icp.Exec();
  EXPECT_EQ(Row(icp, 0).substr(21), "AUTO");
  // At half a foot per second no useful arrival time exists, so the label stays and the time is
  // left empty.
  aircraft->theAirframe->vt = 0.5f;
  icp.Exec();
  EXPECT_EQ(Row(icp, 4), "      TOS                ");
}

TEST_F(IcpPagesTest, TheHackClockRunsStopsRunsAgainAndResets) {
  I icp = Made();
  icp.HandleButton(I::kSix);
  struct Step {
    int key;       // 0: no key, only time passes
    uint32_t ms;   // time passing after the key
    const char* hack;
  };
  // Stopping freezes only the display. 330 s shows 00:05:30, the next 60 s pass unseen, and after
  // the restart 10 s more make 400 s, or 00:06:40. With 4665 s added it is 5065 s, or 01:24:25.
  // The reset then stays at zero while 5 s pass.
  const std::vector<Step> steps = {{I::kNext, 330000, "00:05:30"}, {I::kNext, 60000, "00:05:30"},
                                   {I::kNext, 10000, "00:06:40"},  {0, 4665000, "01:24:25"},
                                   {I::kPrevious, 5000, "00:00:00"}};
  uint32_t now = kClock;
  for (const Step& s : steps) {
    // Key 0 marks a step without a press, so the hack must advance by time alone.
    if (s.key != 0) icp.HandleButton(s.key);
    now += s.ms;
    vuxGameTime = now;
    icp.Exec();
    EXPECT_EQ(Row(icp, 3).substr(14, 8), s.hack) << s.hack;
  }
  // On the CNI page the running hack loses its leading zeros and colons.
  icp.HandleButton(I::kNext);
  // now is not moved forward, so both times below count from the start of the hack: 330 s gives
  // 5:30 and 5025 s gives 1:23:45.
  vuxGameTime = now + 330000;
  Press(icp, {I::kReturn});
  icp.Exec();
  EXPECT_EQ(Row(icp, 3).substr(16, 8), "    5:30");
  vuxGameTime = now + 5025000;
  icp.Exec();
  EXPECT_EQ(Row(icp, 3).substr(16, 8), " 1:23:45");
}

TEST_F(IcpPagesTest, AlowEntriesAreRoundedCheckedAndStored) {
  struct Case {
    int rows;  // rocker-down presses from CARA ALOW
    std::vector<int> digits;
    bool refused;
    float cara, floor;
    int tf;
  };
  // CARA ALOW goes up to the next ten: 1234 becomes 1240, 49999 becomes 50000 and 1230 stays.
  // 50001 is refused, not rounded down. The TF advisory takes 80000 and refuses 80001.
  const std::vector<Case> cases = {
      {0, {1, 2, 3, 4}, false, 1240.0f, 10000.0f, 400},     {0, {4, 9, 9, 9, 9}, false, 50000.0f, 10000.0f, 400},
      {0, {5, 0, 0, 0, 1}, true, 300.0f, 10000.0f, 400},    {0, {1, 2, 3, 0}, false, 1230.0f, 10000.0f, 400},
      {1, {9, 9, 9, 9, 9}, false, 300.0f, 99999.0f, 400},   {2, {8, 0, 0, 0, 0}, false, 300.0f, 10000.0f, 80000},
      {2, {8, 0, 0, 0, 1}, true, 300.0f, 10000.0f, 400},
  };
  for (const Case& c : cases) {
    I icp = Made();
    // The aircraft and the advisory outlive the panel, so each case starts by undoing the one
    // before.
    tfAdvisory = 400;
    aircraft->caraAlow = 300.0f;
    aircraft->lowAltitudeFloor = 10000.0f;
    icp.HandleButton(I::kAlow);
    for (int i = 0; i < c.rows; ++i) icp.HandleButton(I::kRockerDown);
    Type(icp, c.digits);
    icp.HandleButton(I::kEnter);
    // All three altitudes are checked for every case, because an entry may change only the row it
    // was typed on, and a refused one may change none.
    EXPECT_EQ(Blinks(icp), c.refused);
    EXPECT_EQ(aircraft->caraAlow, c.cara);
    EXPECT_EQ(aircraft->lowAltitudeFloor, c.floor);
    EXPECT_EQ(tfAdvisory, c.tf);
  }
  // The rocker walks the rows and wraps upwards.
  I icp = Made();
  icp.HandleButton(I::kAlow);
  // Three rows, 0 to 2: up from 0 goes to 2, and down from 2 comes back to 0.
  icp.HandleButton(I::kRockerUp);
  EXPECT_EQ(icp.alowRow, 2);
  icp.HandleButton(I::kRockerDown);
  EXPECT_EQ(icp.alowRow, 0);
}

TEST_F(IcpPagesTest, PresetsWrapAndFollowTheFrequencyTable) {
  I icp = Made();
  icp.HandleButton(I::kComm1);
  // Presets run from 1 to 7, so one back from 1 is 7, and further down one on from 7 is 1. The
  // frequency text changes only with the next Exec().
  icp.uhfPreset = 1;
  icp.HandleButton(I::kPrevious);
  icp.Exec();
  EXPECT_EQ(icp.uhfPreset, 7);
  EXPECT_EQ(Row(icp, 4).substr(6, 6), "162.80");
  icp.HandleButton(I::kComm2);
  icp.vhfPreset = 7;
  icp.HandleButton(I::kNext);
  icp.Exec();
  EXPECT_EQ(icp.vhfPreset, 1);
  EXPECT_EQ(Row(icp, 4).substr(6, 5), "40.39");
  // Pressing the second radio's key made it the current one, which is what swaps the two names on
  // the CNI page below.
  EXPECT_EQ(icp.commRadio, 1);
  // The CNI page's top line is now VHF.
  icp.HandleButton(I::kReturn);
  icp.Exec();
  EXPECT_EQ(Row(icp, 0).substr(1, 3), "VHF");
  EXPECT_EQ(Row(icp, 2).substr(1, 3), "UHF");
}

TEST_F(IcpPagesTest, TheTilsChannelFieldTogglesTheBandTunesAndRefuses) {
  I icp = Made();
  icp.HandleButton(I::kTils);
  // A 0 entered alone changes the band from X to Y and keeps channel 75.
  Type(icp, {0});
  icp.HandleButton(I::kEnter);
  EXPECT_EQ(gNavigationSys->GetTacanBand(0), 1);
  EXPECT_EQ(gNavigationSys->GetTacanChannel(0), 75);
  icp.Exec();
  EXPECT_EQ(Row(icp, 4).substr(9, 4), "Y(0)");
  // The entry's end steps to the command-steering field; the rocker brings the channel back.
  EXPECT_FALSE(icp.tilsChannelSelected);
  icp.HandleButton(I::kRockerUp);
  // 127 is beyond the channels the field takes: the entry blinks and the tuned channel stays.
  Type(icp, {1, 2, 7});
  icp.HandleButton(I::kEnter);
  EXPECT_TRUE(Blinks(icp));
  EXPECT_EQ(gNavigationSys->GetTacanChannel(0), 75);
  // Takes back the refused entry, so that the digits typed next start a new one.
  icp.HandleButton(I::kRecall);
  // With more digits after it the leading 0 is part of the number: this tunes 42 and leaves the
  // band at Y, where a 0 alone would have switched it.
  Type(icp, {0, 4, 2});
  icp.HandleButton(I::kEnter);
  EXPECT_EQ(gNavigationSys->GetTacanChannel(0), 42);
  EXPECT_EQ(gNavigationSys->GetTacanBand(0), 1);
  // Key 0 toggles command steering on its field; SEQ the domain.
  EXPECT_TRUE(icp.commandSteering);
  icp.HandleButton(I::kZero);
  EXPECT_FALSE(icp.commandSteering);
  icp.HandleButton(I::kSequence);
  icp.Exec();
  EXPECT_EQ(Row(icp, 0).substr(1, 7), "TCN TR ");
  // The brackets mark the chosen field and the highlight marks steering switched on. Here the
  // field is chosen but off, so the brackets are there and the text is normal.
  EXPECT_EQ(Row(icp, 2).substr(16, 9), B + "CMD STRG");
  EXPECT_EQ(std::string(icp.dedRows[2]).size(), 26u) << "the bracket in the row's last position";
  EXPECT_EQ(icp.dedRows[2][25], I::kBracketGlyph);
  EXPECT_EQ(icp.dedAttributes[2][17], I::kNormal);
}

TEST_F(IcpPagesTest, TheBackupTilsShowsTheTableFrequencyOfSourceOne) {
  struct Case {
    int channel;
    const char* frequency;
  };
  for (const Case& c : {Case{106, "102.30"}, Case{70, "202.15"}, Case{115, "108.25"}, Case{107, "112.40"},
                        Case{1, "112.40"}}) {
    // Only source 1 is retuned while source 0 stays on 75, so a page reading the wrong source
    // would show one frequency for every case. Channels 107 and 1 share 112.40.
    gNavigationSys->SetTacan(1, c.channel, 0);
    I icp = Made();
    icp.HandleButton(I::kTils);
    // Switched after the key and switched back straight after the drawing, so that the next case
    // presses its key on the normal source.
    gNavigationSys->ToggleControlSrc();
    icp.Exec();
    gNavigationSys->ToggleControlSrc();
    EXPECT_EQ(Row(icp, 3).substr(19, 6), c.frequency) << c.channel;
  }
}

TEST_F(IcpPagesTest, TheRockerWalksTheCniArrowsAndOnlyClearsThemOnTheBackupSource) {
  I icp = Made();
  const uint32_t arrows = I::ICP_STPT_ARROW | I::ICP_UHF_ARROW | I::ICP_VHF_ARROW;
  // A new panel has the arrow at the steerpoint. Going up leads to VHF, UHF and back to the
  // steerpoint, and only one arrow flag may be set at a time.
  const std::vector<uint32_t> up = {I::ICP_VHF_ARROW, I::ICP_UHF_ARROW, I::ICP_STPT_ARROW};
  for (const uint32_t next : up) {
    icp.HandleButton(I::kRockerUp);
    EXPECT_EQ(icp.flags & arrows, next);
  }
  icp.HandleButton(I::kRockerDown);
  EXPECT_EQ(icp.flags & arrows, static_cast<uint32_t>(I::ICP_UHF_ARROW));
  icp.Exec();
  // The UHF line is the top row while UHF is the current radio, and its arrow stands just before
  // the frequency.
  EXPECT_EQ(Row(icp, 0)[5], I::kArrowGlyph);
  gNavigationSys->ToggleControlSrc();
  icp.HandleButton(I::kRockerDown);
  EXPECT_EQ(icp.flags & arrows, 0u);
  gNavigationSys->ToggleControlSrc();
}

TEST_F(IcpPagesTest, TheDestinationEntryMovesTheSteerpoint) {
  struct Case {
    bool longitude;
    std::vector<int> digits;
    bool refused;
    float degrees;
  };
  // The last four digits are minutes and hundredths: 453050 is 45 degrees 30.50 minutes and
  // 1271525 is 127 degrees 15.25. Refused are 60 minutes, 91 degrees of latitude and 181 of
  // longitude.
  const std::vector<Case> cases = {
      {false, {4, 5, 3, 0, 5, 0}, false, 45.0f + 30.5f / 60.0f}, {false, {4, 5, 6, 0, 0, 0}, true, 0.0f},
      {false, {9, 1, 0, 0, 0, 0}, true, 0.0f}, {true, {1, 2, 7, 1, 5, 2, 5}, false, 127.0f + 15.25f / 60.0f},
      {true, {1, 8, 1, 0, 0, 0, 0}, true, 0.0f},
  };
  for (const Case& c : cases) {
    // An accepted entry moves this shared waypoint, so every case puts it back first.
    waypoint_.SetLocation(61000.0f, 82000.0f, -1500.0f);
    I icp = Made();
    Press(icp, {I::kList, I::kTils});
    if (c.longitude) icp.HandleButton(I::kRockerDown);
    Type(icp, c.digits);
    icp.HandleButton(I::kEnter);
    EXPECT_EQ(Blinks(icp), c.refused);
    float x = 0.0f, y = 0.0f, z = 0.0f;
    waypoint_.GetLocation(&x, &y, &z);
    // Neither an accepted nor a refused entry may touch the elevation.
    EXPECT_EQ(z, -1500.0f);
    if (c.refused) {
      EXPECT_EQ(x, 61000.0f);
      EXPECT_EQ(y, 82000.0f);
      continue;
    }
    float latitude = 0.0f, longitude = 0.0f;
    // The conversion gives radians, hence the 57.29578 degrees per radian below.
    FeetToLatLong(x, y, &latitude, &longitude);
    if (c.longitude) {
      EXPECT_EQ(x, 61000.0f);
      EXPECT_NEAR(longitude * 57.29578f, c.degrees, 1e-3f);
    } else {
      EXPECT_EQ(y, 82000.0f) << "north or south only";
      EXPECT_NEAR(latitude * 57.29578f, c.degrees, 1e-3f);
    }
  }
}

TEST_F(IcpPagesTest, OffsetAndVisualPointsLieAlongTheirBearings) {
  I icp = Made();
  Press(icp, {I::kList, I::kTils, I::kSequence});
  // Entered on the range row, in feet. ENTR moves on to the bearing row, where the last digit is
  // tenths: 900 is 90.0 degrees.
  Type(icp, {6, 0, 7, 6});
  icp.HandleButton(I::kEnter);
  EXPECT_EQ(icp.oaRow, 1);
  Type(icp, {9, 0, 0});
  icp.HandleButton(I::kEnter);
  float x = 0.0f, y = 0.0f, z = 0.0f;
  ASSERT_NE(gNavigationSys->GetOAWaypoint(1), nullptr);
  gNavigationSys->GetOAWaypoint(1)->GetLocation(&x, &y, &z);
  EXPECT_NEAR(x, 61000.0f, 1.0f);
  EXPECT_NEAR(y, 82000.0f + 6076.0f, 1.0f) << "6076 ft east";
  icp.Exec();
  EXPECT_EQ(Row(icp, 2).substr(12, 6), "6076FT");
  EXPECT_EQ(Row(icp, 3).substr(11, 5), "90.0'");
  // A bearing above 359.9 blinks.
  Type(icp, {3, 6, 0, 0});
  icp.HandleButton(I::kEnter);
  EXPECT_FALSE(Blinks(icp)) << "the ELEV row takes any value";
  // Two steps up from where the elevation entry leaves the cursor is the bearing row. There the
  // same digits mean 360.0 and are refused, and the earlier 90.0 must remain.
  icp.HandleButton(I::kRockerUp);
  icp.HandleButton(I::kRockerUp);
  Type(icp, {3, 6, 0, 0});
  icp.HandleButton(I::kEnter);
  EXPECT_TRUE(Blinks(icp));
  EXPECT_EQ(icp.oaBearing[0], 90.0f);

  // OA2 with range and elevation 0 is the steerpoint.
  I other = Made();
  Press(other, {I::kList, I::kTils, I::kSequence, I::kSequence});
  // One entry is enough to create the point; range, bearing and elevation are then all 0, which
  // puts it on the steerpoint itself.
  Type(other, {0});
  other.HandleButton(I::kEnter);
  ASSERT_NE(gNavigationSys->GetOAWaypoint(2), nullptr);
  gNavigationSys->GetOAWaypoint(2)->GetLocation(&x, &y, &z);
  EXPECT_NEAR(x, 61000.0f, 1.0f);
  EXPECT_NEAR(y, 82000.0f, 1.0f);

  // A VIP bearing of 135.0 from the base lies south-east.
  I vip = Made();
  Press(vip, {I::kList, I::kThree});
  // On this page the bearing comes first and the range second, the other way round from the offset
  // pages.
  Type(vip, {1, 3, 5, 0});
  vip.HandleButton(I::kEnter);
  Type(vip, {5, 0, 0, 0});
  vip.HandleButton(I::kEnter);
  ASSERT_NE(gNavigationSys->GetVIPWaypoint(0), nullptr);
  gNavigationSys->GetVIPWaypoint(0)->GetLocation(&x, &y, &z);
  // The square root of one half is the sine and the negated cosine of 135 degrees: 5000 ft gives
  // 3535.5 ft south, so the x difference is negative, and the same distance east.
  EXPECT_NEAR(x, 61000.0f - 5000.0f * std::sqrt(0.5f), 2.0f);
  EXPECT_NEAR(y, 82000.0f + 5000.0f * std::sqrt(0.5f), 2.0f);
}

TEST_F(IcpPagesTest, BingoSetsTheAircraftsBingoAndTheTotalFollowsThePrecision) {
  I icp = Made();
  Press(icp, {I::kList, I::kAlow});
  Type(icp, {2, 5, 0, 0});
  icp.HandleButton(I::kEnter);
  EXPECT_EQ(aircraft->bingoFuel, 2500.0f);
  EXPECT_EQ(icp.bingoValue, 2500);
  g_nDEDFuelPrecision = 100;
  icp.Exec();
  // The total of 3277 is cut down to a multiple of 100 and not rounded to 3300.
  EXPECT_EQ(Row(icp, 3).substr(11, 7), "3200LBS");
  EXPECT_EQ(Row(icp, 2).substr(11, 8), " 2500LBS");
}

TEST_F(IcpPagesTest, LaserCodeAndStartTimeAreChecked) {
  struct Case {
    bool startRow;
    std::vector<int> digits;
    bool refused;
  };
  // Each limit is tried from both sides where it matters: 1120 is refused and 1121 taken, a start
  // time of 176 is taken and 177 refused, and 0 is refused too.
  for (const Case& c : {Case{false, {1, 1, 2, 0}, true}, Case{false, {1, 1, 2, 1}, false},
                        Case{false, {2, 8, 8, 9}, true}, Case{true, {0}, true}, Case{true, {1, 7, 6}, false},
                        Case{true, {1, 7, 7}, true}}) {
    I icp = Made();
    Press(icp, {I::kList, I::kZero, I::kCrus});
    if (c.startRow) icp.HandleButton(I::kRockerDown);
    Type(icp, c.digits);
    icp.HandleButton(I::kEnter);
    EXPECT_EQ(Blinks(icp), c.refused) << c.startRow << " " << c.digits.size();
    // Just one case on each row is accepted, so the row alone tells which value to expect.
    if (!c.refused) EXPECT_EQ(c.startRow ? icp.LaserStartTime() : icp.LaserCode(), c.startRow ? 176 : 1121);
  }
}

TEST_F(IcpPagesTest, TheModeChoiceAppliesThroughTheMasterModeKeys) {
  struct Case {
    int primary;
    bool sequence;  // A-G selected
    int key, masterMode;
  };
  // Choosing the mode that is already active returns to NAV, as the first and last rows show.
  // Air-to-air is offered first and SEQ turns the choice to air-to-ground; key 0 applies it.
  for (const Case& c : {Case{I::kAAMode, false, I::kNavMode, SimFireControl::kNav},
                        Case{I::kNavMode, false, I::kAAMode, SimFireControl::kMissile},
                        Case{I::kNavMode, true, I::kAGMode, SimFireControl::kAirGroundBomb},
                        Case{I::kAGMode, true, I::kNavMode, SimFireControl::kNav}}) {
    I icp = Made();
    icp.primaryMode = c.primary;
    Press(icp, {I::kList, I::kEight});
    if (c.sequence) icp.HandleButton(I::kSequence);
    icp.HandleButton(I::kZero);
    EXPECT_EQ(icp.primaryMode, c.key);
    if (c.key == I::kNavMode) EXPECT_EQ(fcc->GetMasterMode(), c.masterMode);
  }
}

TEST_F(IcpPagesTest, TheMiscMenuOffersHarmOnlyWithAHarmAndBullToggles) {
  I icp = Made();
  Press(icp, {I::kList, I::kZero});
  icp.Exec();
  EXPECT_EQ(Row(icp, 3).substr(20, 4), "    ");
  // Without a HARM, key 0 opens nothing: the page stays 0 and the MISC menu remains, as the next
  // Exec() shows by drawing HARM there without another key.
  icp.HandleButton(I::kZero);
  EXPECT_EQ(icp.page, 0);
  FakeStores* stores = GiveStores({{7, 1, 2}});
  stores->current = 0;
  icp.Exec();
  EXPECT_EQ(Row(icp, 3).substr(20, 4), "HARM");
  icp.HandleButton(I::kZero);
  icp.Exec();
  EXPECT_EQ(icp.page, 26);
  EXPECT_EQ(Row(icp, 0), " HARM TBL1 " + A + "   T1   206  ");
  EXPECT_EQ(Row(icp, 2), "               T3  " + B + "MN2" + B + " ");

  I bull = Made();
  Press(bull, {I::kList, I::kZero, I::kEight, I::kZero});
  EXPECT_TRUE(bull.bullseyeFlag);
  // The page's key drives a global that the MFDs read, apart from the panel's own flag. The second
  // press at the end also leaves that global off for later tests.
  EXPECT_TRUE(gBullseyeInfoOnMfd);
  bull.Exec();
  EXPECT_EQ(bull.dedAttributes[0][9], I::kInverse);
  bull.HandleButton(I::kZero);
  EXPECT_FALSE(gBullseyeInfoOnMfd);
}

TEST_F(IcpPagesTest, MagvShowsTheModelsVariationAtTheOwnship) {
  I icp = Made();
  Press(icp, {I::kList, I::kZero, I::kAlow});
  icp.Exec();
  EXPECT_EQ(Row(icp, 0).substr(10, 10), "MAGV  AUTO");
  // About 33.8 N 119.1 E the declination in 2001 is some 5 degrees west.
  float latitude = 0.0f, longitude = 0.0f;
  FeetToLatLong(1000.0f, 2000.0f, &latitude, &longitude);
  // The page is matched with the model at the start of 2001, although the clock in SetUp says
  // 2004.
  const double variation = GetMagneticVariation(latitude * 57.29578f, longitude * 57.29578f, 0.0, 2001.0);
  // These bounds keep a model that returned 0 from passing by agreeing with itself. They also fix
  // the text's shape: west, with one digit before the point, so five characters.
  ASSERT_LT(variation, -2.0);
  ASSERT_GT(variation, -9.0);
  char text[16];
  std::snprintf(text, sizeof text, "W %1.1f", -variation);
  EXPECT_EQ(Row(icp, 2).substr(12, 5), text);
}

TEST_F(IcpPagesTest, TheInsEntriesCheckAndStoreThePresentPosition) {
  I icp = Made();
  Press(icp, {I::kList, I::kSix});
  icp.Exec();
  Type(icp, {3, 3, 4, 6, 7, 2});
  icp.HandleButton(I::kEnter);
  EXPECT_FALSE(Blinks(icp));
  EXPECT_EQ(icp.insEntry.positionEntered, 1);
  EXPECT_STREQ(icp.insEntry.latitudeText, " 33*46.72'");
  EXPECT_NEAR(icp.insEntry.enteredLatitude, 33.0f + 46.72f / 60.0f, 1e-4f);
  // An accepted entry moves the cursor to the next row. A refused one stays, which is why RCL is
  // enough before typing the longitude again.
  EXPECT_EQ(icp.insEntry.row, 1);
  Type(icp, {1, 1, 9, 6, 0, 0, 0});
  icp.HandleButton(I::kEnter);
  EXPECT_TRUE(Blinks(icp)) << "60 minutes";
  icp.HandleButton(I::kRecall);
  Type(icp, {1, 8, 1, 0, 0, 0, 0});
  icp.HandleButton(I::kEnter);
  EXPECT_TRUE(Blinks(icp)) << "above 180 degrees";
  icp.HandleButton(I::kRecall);
  // The longitude was never accepted, so the rocker has to move the cursor on to the altitude.
  icp.HandleButton(I::kRockerDown);
  Type(icp, {1, 2, 0, 0, 0});
  icp.HandleButton(I::kEnter);
  EXPECT_EQ(icp.insEntry.altitudeError, 2000.0f) << "12000 ft entered, 10000 ft flown";
  Type(icp, {3, 6, 1, 0});
  icp.HandleButton(I::kEnter);
  EXPECT_TRUE(Blinks(icp)) << "above 360 degrees";
  icp.HandleButton(I::kRecall);
  // Tenths of a degree: 0455 is 45.5. The aircraft's heading is 0, so the error is 45.5, kept as
  // the whole number 45.
  Type(icp, {0, 4, 5, 5});
  icp.HandleButton(I::kEnter);
  EXPECT_STREQ(icp.insEntry.headingText, "45.5*");
  EXPECT_EQ(icp.insEntry.headingError, 45);
}

TEST_F(IcpPagesTest, TurningTheInsKnobShowsTheInsPageOnItsRow) {
  I icp = Made();
  aircraft->insFlags = ins::kOff;
  // On the ground the in-flight position is refused, and the panel must then stay exactly as it
  // was. The normal position is accepted and brings up the page.
  aircraft->SetFlag(SimFlag::onGround);
  icp.ShowInsPage(SetINSInFlt(*aircraft));
  EXPECT_EQ(icp.flags, static_cast<uint32_t>(I::ICP_CNI | I::ICP_STPT_ARROW)) << "refused on the ground";
  icp.ShowInsPage(SetINSNorm(*aircraft));
  // The whole flag word is compared, so the CNI flag and its arrow must be gone, not just joined
  // by LIST.
  EXPECT_EQ(icp.flags, static_cast<uint32_t>(I::ICP_LIST));
  EXPECT_EQ(icp.page, 23);
  EXPECT_EQ(icp.insEntry.row, 0);
  aircraft->UnSetFlag(SimFlag::onGround);
  icp.ShowInsPage(SetINSInFlt(*aircraft));
  // In the air the in-flight position starts on the heading row, 3, where the normal one starts on
  // row 0.
  EXPECT_EQ(icp.insEntry.row, 3);
  icp.Exec();
  EXPECT_EQ(Row(icp, 4).substr(3, 4), "THDG");
  EXPECT_EQ(icp.dedRows[4][8], I::kBracketGlyph);
}

TEST_F(IcpPagesTest, TheInsAltitudeTextIsWrittenWithinItsRoom) {
  // An altitude of two thousand million feet has ten digits. The text must be cut to leave space
  // for its terminator and still begin with the right digits.
  aircraft->SetPosition(1000.0, 2000.0, -2.0e9);
  I icp = Made();
  icp.FillINSTexts();
  EXPECT_LT(std::string(icp.insEntry.altitudeText).size(), sizeof icp.insEntry.altitudeText);
  EXPECT_EQ(std::string(icp.insEntry.altitudeText).substr(0, 3), "200");
}

TEST_F(IcpPagesTest, LatitudeAndLongitudeTextsMatchTheConversionFormula) {
  std::ostringstream positions;
  std::string ours;
  // Covers the map's origin, both signs of each axis and, last, 365221.875 ft north, which is one
  // degree of latitude.
  const float cases[][2] = {{0.0f, 0.0f},          {61000.0f, 82000.0f},  {-500000.0f, 300000.0f},
                            {1.0e6f, -1.0e6f},     {-12345.0f, 6789.0f},  {2.5e6f, 4.0e6f},
                            {-3.0e6f, -2.0e6f},    {365221.875f, 0.0f}};
  for (const auto& c : cases) {
    char lat[40], lng[40];
    I::LatLongTexts(c[0], c[1], lat, sizeof lat, lng, sizeof lng);
    ours += std::string(lat) + "|" + lng + "\n";
    // The stream writes six significant digits, so 365221.875 reaches python as 365222. That
    // eighth of a foot is far below the 61 ft or so that a hundredth of a minute of latitude
    // spans.
    positions << c[0] << " " << c[1] << "\n";
  }
  // A second, independent computation. A degree of longitude shrinks with the cosine of the
  // latitude, so latitude comes first. Degrees are cut towards zero and the minutes taken from the
  // absolute remainder; minutes below 10 get a leading 0, as in 07.29.
  const std::string script =
      "import math,sys\n"
      "L0,G0=33.775917,119.114876\n"
      "for line in sys.stdin:\n"
      "  x,y=map(float,line.split())\n"
      "  lat=(L0*365221.875+x)/2.09257e7; c=math.cos(lat)\n"
      "  lon=(G0*c*365222.3125+y)/(c*2.09257e7)\n"
      "  out=[]\n"
      "  for v,l in ((lat*57.29578,'N'),(lon*57.29578,'E')):\n"
      "    w=int(v); m=abs(v-w)*60\n"
      "    out.append((\"%c %3d* 0%2.2f'\" if m<10 else \"%c %3d* %2.2f'\")%(l,w,m))\n"
      "  print('|'.join(out))\n";
  // Both files live in this folder, so it has to stay in scope until the tool has run.
  const TempFolder folder;
  const std::string scriptFile = (std::filesystem::path(folder.Path()) / "latlong.py").string();
  const std::string input = (std::filesystem::path(folder.Path()) / "positions.txt").string();
  testsupport::WriteText(scriptFile, script);
  testsupport::WriteText(input, positions.str());
  EXPECT_EQ(testsupport::RunTool(std::string(SYSTEM_PYTHON) + " '" + scriptFile + "' < '" + input + "'"), ours);
}

}  // namespace
}  // namespace avionicstest
