// The briefing script interpreter on small scripts of the campaign folder: the condition stack
// (#ELSE under an inactive level, nesting ten deep, an unmatched #ENDIF), number lists with 0,
// the pilot, weapon and data indexes shared with nested scripts, script numbers out of range,
// the start checks, the result formats, the weather keywords against Python's arithmetic, and the
// sample theater's briefing and debriefing against their golden text.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "EvaluationFixture.h"
#include "campaign/core/CampaignSimHooks.h"
#include "campaign/evaluation/BriefScript.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/Find.h"
#include "campaign/map/WayPoint.h"
#include "campaign/objectives/CampaignTextFormat.h"
#include "campaign/planning/AirTaskingManager.h"
#include "campaign/teams/Team.h"
#include "campaign/teams/TeamRelations.h"
#include "vortlib/entities/VortanLists.h"
#include "platform/DebugOutput.h"

namespace {

using namespace evaluation_test;

// Runs small briefing scripts against one prepared flight record and compares the return value and
// text with what each script should give. Scripts are written to the save folder, run by
// RunBriefScript, and their text is gathered from the finished output plus the line still being
// built. The current pilot, weapon index and data index live in the evaluation and survive a run,
// so tests that run several scripts reset them where that matters. Waypoints, the string table and
// the simulation hooks are global, and tests that replace them put them back.
class BriefScriptTest : public EvaluationFixture {
 protected:
  void SetUp() override {
    EvaluationFixture::SetUp();
    InGame game(GameType::campaign);
    FlightClass* flight = AddTestFlight(1, 4);
    evaluation_->AddFlight(flight, flight);
    // A plain pointer into the evaluation's own list; the evaluation keeps ownership of the
    // record.
    record_ = evaluation_->Flights().at(0).get();
    // The flight is A, its aircraft B and its weapon W, so the expected texts stay short and show
    // which keyword produced which letter.
    std::snprintf(record_->name, sizeof record_->name, "A");
    std::snprintf(record_->aircraftType, sizeof record_->aircraftType, "B");
    // Mission 7 and context 0 are the values the condition lists in the case table are matched
    // against.
    record_->mission = 7;
    record_->plannedMission = 7;
    record_->context = 0;
    evaluation_->packageContext = 0;
    WeaponEvalRecord& weapon = record_->pilots.at(0)->weapons[0];
    weapon.weaponIndex = 1;
    std::snprintf(weapon.name, sizeof weapon.name, "W");
    // A weapon that was carried but not fired, so the hit ratio has no shots to divide by.
    weapon.fired = 0;
    // No pilot is selected at the start; the first #INC PILOT moves to the pilot in slot 0.
    evaluation_->scriptPilot = nullptr;
    evaluation_->scriptWeaponIndex = 0;
    evaluation_->scriptDataIndex = 0;
    evaluation_->targetX = 1;
    evaluation_->targetY = 1;
    BriefGlobals() = {};
  }

  void WriteScript(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // interpreter opens it. An existing script of that name is replaced.
    std::ofstream(save_ / name) << text;
  }

  // The script's text and result.
  std::pair<int, std::string> Run(const std::string& text, FlightEvalRecord* record = nullptr) {
    WriteScript("t.b", text);
    BriefTextOutput out;
    std::string line;
    // A null record stands for the fixture's own here, so the test of a missing record has to call
    // RunBriefScript directly.
    const int result = RunBriefScript("t.b", line, &out, evaluation_, record != nullptr ? record : record_);
    // Text after the last line end is still in the line buffer. Without adding it, a script that
    // never ends its line would seem to print nothing.
    return {result, out.Text() + line};
  }

  FlightEvalRecord* record_ = nullptr;
};

struct Case {
  const char* name;
  const char* script;
  // 1 when the script ran to its end, 0 when it was given up.
  int result;
  const char* text;
};

// In the first case the outer condition fails, so the inner #ELSE stays silent although its own
// #IF matches, and only the outer #ELSE prints data index 0. A mission list stops at 0, so "0 7"
// never reaches 7, while a context list reads on and matches 0. The nesting cases open with a
// false condition followed by unknown ones, which count as true: eight of those make nine levels
// and run, nine make ten and end the script.
const Case kCases[] = {
    {"else under an inactive level stays inactive",
     "#IF_MISSION_EQ 99\n#IF_MISSION_EQ 7\nFLIGHT_NAME\n#ELSE\nAIRCRAFT_TYPE\n#ENDIF\n#ELSE\nWAYPOINT_NUM\n#ENDIF\n#ENDSCRIPT\n", 1,
     "0"},
    {"a mission list ends at 0", "#IF_MISSION_EQ 0 7\nFLIGHT_NAME\n#ENDIF\n#ENDSCRIPT\n", 1, ""},
    {"a mission list matches", "#IF_MISSION_EQ 3 7\nFLIGHT_NAME\n#ENDIF\n#ENDSCRIPT\n", 1, "A"},
    {"a context list takes 0 as a value", "#IF_CONTEXT_EQ 0\nFLIGHT_NAME\n#ENDIF\n#IF_FLIGHT_CONTEXT_EQ 5 0\nAIRCRAFT_TYPE\n#ENDIF\n", 1, "AB"},
    {"one flight record is a solo package", "#IF_SOLO_PACKAGE\nFLIGHT_NAME\n#ENDIF\n#IF_PRIMARY_FLIGHT\nAIRCRAFT_TYPE\n#ENDIF\n", 1, "AB"},
    {"an unknown condition is true", "#IF_NOTHING_KNOWN\nFLIGHT_NAME\n#ENDIF\n#ENDSCRIPT\n", 1, "A"},
    {"an unmatched endif is passed over", "#ENDIF\nFLIGHT_NAME\n#ENDSCRIPT\n", 1, "A"},
    {"a script without an end runs to its end", "FLIGHT_NAME\n#SPACE\nAIRCRAFT_TYPE\n", 1, "A B"},
    {"comments, blanks and directives", "/ a comment\n\n   FLIGHT_NAME\n#TAB 40\nAIRCRAFT_TYPE\n#EOL\n#ENDSCRIPT\nFLIGHT_NAME\n", 1,
     "A\tB\n"},
    {"nine levels nest",
     "#IF_HAVE_PILOT\n#IF_A\n#IF_A\n#IF_A\n#IF_A\n#IF_A\n#IF_A\n#IF_A\n#IF_A\nX\n#ENDIF\n#ENDIF\n#ENDIF\n#ENDIF\n#ENDIF\n#ENDIF\n"
     "#ENDIF\n#ENDIF\n#ENDIF\nFLIGHT_NAME\n#ENDSCRIPT\n",
     1, "A"},
    {"a tenth level ends the script", "#IF_HAVE_PILOT\n#IF_A\n#IF_A\n#IF_A\n#IF_A\n#IF_A\n#IF_A\n#IF_A\n#IF_A\n#IF_A\nFLIGHT_NAME\n", 0, ""},
    {"pilots by aircraft slot, none after slot 3",
     "#INC PILOT\nPLANE_NAME\n#INC PILOT\n#INC PILOT\n#INC PILOT\nPLANE_NAME\n#INC PILOT\n#IF_HAVE_PILOT\nFLIGHT_NAME\n#ENDIF\n", 1,
     "A1A4"},
    {"a weapon that never fired has a hit ratio of 0",
     "#INC PILOT\nWEAPON_NAME\n#SPACE\nWEAPON_HIT_RATIO\n#IF_WEAPON_FIRED\nFLIGHT_NAME\n#ENDIF\n#INC WEAPON\n#IF_HAVE_WEAPON\nX\n#ENDIF\n", 1,
     "W 0"},
    {"a data index past the threat slots names nothing",
     "#INC DATA\n#INC DATA\n#INC DATA\n#INC DATA\n#INC DATA\n#INC DATA\nTHREAT_VEHICLE_NAME\n#IF_THREAT_IS_MISSILE\nFLIGHT_NAME\n"
     "#ENDIF\nENTITY_ELEMENT_NAME\nGENERAL_LOCATION THREAT\nWAYPOINT_NUM\n",
     1, "6"},
    {"a related event out of range is an empty line", "RELATED_EVENT 9\nRELATED_EVENT -1\nFLIGHT_NAME\n", 1, "\n\nA"},
    {"unknown keywords give nothing", "NOT_A_KEYWORD\nREQUESTING_UNIT_NAME\nFLIGHT_NAME\n", 1, "A"},
};

TEST_F(BriefScriptTest, SmallScriptsGiveTheirTexts) {
  std::vector<std::string> debug;
  // The sink holds a reference to the local vector, so it is taken out again below before the
  // vector goes away.
  platform::SetDebugOutputSink([&](std::string_view text) { debug.emplace_back(text); });
  for (const Case& c : kCases) {
    // The scripts advance these with #INC and leave them there, so each case has to start from the
    // same state.
    evaluation_->scriptPilot = nullptr;
    evaluation_->scriptWeaponIndex = 0;
    evaluation_->scriptDataIndex = 0;
    const auto [result, text] = Run(c.script);
    EXPECT_EQ(result, c.result) << c.name;
    EXPECT_EQ(text, c.text) << c.name;
  }
  platform::SetDebugOutputSink({});
  // Looks for a part of a message, since the reported text may carry more around it.
  const auto has = [&](const std::string& part) {
    return std::any_of(debug.begin(), debug.end(), [&](const std::string& d) { return d.find(part) != std::string::npos; });
  };
  EXPECT_TRUE(has("<Brief reading Error - unmatched #ENDIF>"));
  EXPECT_TRUE(has("<Brief Reading Error - stack overflow. Max stacks = 10"));
}

TEST_F(BriefScriptTest, NestedScriptsShareTheDataIndexTheWeaponIndexAndThePilot) {
  // ENEMY_SQUADRONS runs this nested script. The outer script raises the data index to 1, the
  // nested one prints 1 and raises it to 2, and the outer one then prints 2. The pilot chosen
  // inside gives A1 outside, and the weapon index is now 1, so the first-weapon condition fails
  // and X is not printed.
  WriteScript("NoSquad.b", "WAYPOINT_NUM\n#INC DATA\n#INC PILOT\n#INC WEAPON\n#ENDSCRIPT\n");
  const auto [result, text] = Run("#INC DATA\nENEMY_SQUADRONS\nWAYPOINT_NUM\nPLANE_NAME\n#IF_FIRST_WEAPON\nX\n#ENDIF\n#ENDSCRIPT\n");
  EXPECT_EQ(result, 1);
  EXPECT_EQ(text, "12A1");
}

TEST_F(BriefScriptTest, NothingRunsWithoutARecordOrAFileOrForARecordWithoutCampaignId) {
  BriefTextOutput out;
  std::string line;
  EXPECT_EQ(RunBriefScript("missing.b", line, &out, evaluation_, record_), 0);
  FlightEvalRecord stranger;
  stranger.campId = 5;
  EXPECT_EQ(Run("FLIGHT_NAME\n", &stranger).first, 0) << "a record the evaluation does not hold";
  // The script file exists from the run above, so the missing record is the reason for the 0.
  EXPECT_EQ(RunBriefScript("t.b", line, &out, evaluation_, nullptr), 0);
  const int16_t id = record_->campId;
  // A campaign id of 0 stops the script even though the evaluation holds this record. The real id
  // goes back afterwards.
  record_->campId = 0;
  EXPECT_EQ(Run("FLIGHT_NAME\n").first, 0);
  record_->campId = id;
  EXPECT_TRUE(out.Text().empty());
}

TEST_F(BriefScriptTest, TheLongSuccessTextUsesItsFormatOnlyWithAtMostOneIntegerConversion) {
  // Large enough to hold entry 4003, the opening words for a success. The entries from 1031 on are
  // found by adding 1000 to the result code, so code 31 reads entry 1031.
  std::vector<std::string> entries(4010);
  entries[4003] = "Success. ";
  entries[1031] = "Met %d fighters.";
  entries[1032] = "Bad %s format";
  entries[1033] = "%d and %d";
  entries[1034] = "100%% done";
  TextTableFiles files;
  ASSERT_TRUE(EncodeTextTable(entries, TextTable::Count::offsets, &files));
  std::ofstream(save_ / "BriefStrings.idx", std::ios::binary).write(reinterpret_cast<const char*>(files.index.data()), files.index.size());
  std::ofstream(save_ / "BriefStrings.wch", std::ios::binary).write(reinterpret_cast<const char*>(files.text.data()), files.text.size());
  // Replaces the string table for the whole process, which is why the usual one is loaded again at
  // the end.
  LoadStringTable("BriefStrings");
  ASSERT_EQ(IndexedString(4003), "Success. ");
  record_->successLevel = EvalSuccess::success;
  // This is the number that fills the %d, giving "Met 3 fighters."
  record_->spareCounter = 3;
  struct Row {
    int code;
    const char* text;
  };
  // A text with %s or with two conversions is printed as it stands, because one integer could not
  // fill it. The last row has no conversion but still goes through formatting, which turns %% into
  // a single percent sign.
  for (const Row& row : {Row{31, "Success. Met 3 fighters."}, Row{32, "Success. Bad %s format"}, Row{33, "Success. %d and %d"},
                         Row{34, "Success. 100% done"}}) {
    record_->resultCode = static_cast<uint8_t>(row.code);
    EXPECT_EQ(Run("LONG_MISSION_SUCCESS\n").second, row.text);
  }
  LoadStringTable("Strings");
}

TEST_F(BriefScriptTest, WeatherKeywordsMatchPythonsArithmetic) {
  const CampaignSimHooks saved = CurrentCampaignSimHooks();
  struct Weather {
    float heading, speed, visibility0, visibility1;
  };
  // Static, so the lambda can read it without a capture; the loop changes it before each run.
  static Weather current{};
  CampaignSimHooks hooks = saved;
  hooks.weatherReport = [](int16_t, int16_t, CampaignWeatherReport* r) {
    r->windHeading = current.heading;
    r->windSpeed = current.speed;
    r->visibility[0] = current.visibility0;
    r->visibility[1] = current.visibility1;
  };
  SetCampaignSimHooks(hooks);
  // The rows cover the three ways of writing visibility. The averages are 25000, 800 and 2550
  // feet, giving "4 nm", "800 ft" in steps of 10 and "2500 ft" in steps of 100. The second row
  // also carries the heading past 360: 234.9 + 180 = 414.9, which becomes 55.
  for (const Weather& w : {Weather{2.5f, 23.7f, 20000.0f, 30000.0f}, Weather{4.1f, 61.2f, 700.0f, 900.0f},
                           Weather{0.3f, 5.0f, 2000.0f, 3100.0f}}) {
    current = w;
    char command[512];
    // Percent signs meant for Python are doubled, since snprintf turns each pair into one.
    std::snprintf(command, sizeof command,
                  "python3 -c \"import math\n"
                  "h=%.6f*57.29578+180\nh=h-360 if h>360 else h\ns=(%.6f+0.5)*0.5398062\nv=(%.6f+%.6f)/2\n"
                  "vt=('%%.0f nm' %% (v*0.0001646)) if v>6076.2109375 else ('%%d ft' %% (int(v)//(10 if v<=1000 else 100)*(10 if v<=1000 else 100)))\n"
                  "print('%%d %%d %%s' %% (round(h), round(s), vt), end='')\"",
                  w.heading, w.speed, w.visibility0, w.visibility1);
    FILE* python = popen(command, "r");
    ASSERT_NE(python, nullptr);
    char expected[128] = {};
    ASSERT_NE(std::fgets(expected, sizeof expected, python), nullptr);
    ASSERT_EQ(pclose(python), 0);
    EXPECT_EQ(Run("WIND_HEADING\n#SPACE\nWIND_SPEED\n#SPACE\nVISIBILITY\n").second, expected);
  }
  SetCampaignSimHooks(saved);
}

// What Python prints for the program (no line end).
std::string PythonPrint(const std::string& program) {
  // The program is placed inside double quotes for the shell, so it must not contain any itself;
  // callers use single quotes for Python strings.
  FILE* python = popen(("python3 -c \"import math\nprint(" + program + ", end='')\"").c_str(), "r");
  if (python == nullptr) return "<no python>";
  char text[256] = {};
  const bool read = std::fgets(text, sizeof text, python) != nullptr;
  // Closed before the result is judged, so the process is collected even when nothing could be
  // read. Failures come back as marked text, which then shows up in the comparison.
  const int status = pclose(python);
  return read && status == 0 ? text : "<python failed>";
}

// Pads on the left to 40 characters. The value must not be longer, because the unsigned
// subtraction would wrap to a huge length.
std::string Field40(const std::string& value) { return std::string(40 - value.size(), ' ') + value; }

TEST_F(BriefScriptTest, WaypointKeywordsGiveTheLegFromThePreviousSteerpoint) {
  WayPointClass first, second;
  first.SetWaypoint(10, 10, 20000, 500.0f, 10 * kCampaignHour, 0, 1, 0);
  // The leg is 3 cells east and 4 north, so 5 cells long: 5 * 0.5398847 gives "2.7", and the
  // heading of 36.87 degrees rounds to 37. The 60000 added to the time is one minute, hence
  // 10:01:00.
  second.SetWaypoint(13, 14, 30000, 500.0f, 10 * kCampaignHour + 60000, 0, 1, 0);
  first.SetNextWP(&second);
  BriefGlobals().waypoint = &second;
  BriefGlobals().previousWaypoint = &first;
  const std::string distance = PythonPrint("'%.1f' % (math.hypot(3, 4) * 0.5398847)");
  const std::string heading = PythonPrint("round(math.degrees(math.atan2(3, 4)) + 0.5)");
  EXPECT_EQ(Run("WAYPOINT_ACTION\n#SPACE\nWAYPOINT_DESC\n#SPACE\nWAYPOINT_TIME\nWAYPOINT_DISTANCE\nWAYPOINT_HEADING\nWAYPOINT_ALT\nWAYPOINT_CLIMB\n").second,
            "Takeoff Take off 10:01:00" + Field40(distance) + Field40(heading) + Field40("30.0") + " (high)" + "--");
  // The climb is read from the following waypoint, so the first one reports the second one's 30000
  // while the last one printed dashes. Without a previous waypoint there is no distance either.
  BriefGlobals().waypoint = &first;
  BriefGlobals().previousWaypoint = nullptr;
  EXPECT_EQ(Run("WAYPOINT_CLIMB\n#SPACE\nWAYPOINT_DISTANCE\n").second, "Climb to 30000 " + Field40("--"));
  // Drops the pointers to the two local waypoints before they go out of scope.
  BriefGlobals() = {};
}

TEST_F(BriefScriptTest, TheCampaignsStateReachesTheConditionsAndTexts) {
  CampBaseClass* objective = FindNearestObjectiveInList(POList, 40, 40, nullptr);
  ASSERT_NE(objective, nullptr);
  GridIndex x = 0, y = 0;
  objective->GetLocation(&x, &y);
  evaluation_->playerTeam = 1;
  evaluation_->targetX = static_cast<uint16_t>(x);
  evaluation_->targetY = static_cast<uint16_t>(y);

  // The enemies' air activity: the sum over the teams at war with the player's.
  int activity = 0;
  for (int team = 0; team < kNumTeams; ++team) {
    if (GetTeamObject(team) == nullptr || GetRelations(1, team) != 5) continue;
    if (const AirTaskingManagerClass* atm = GetTeamAirTaskingManager(team)) activity += atm->airPackageRate;
  }
  // With a sum of 0 the comparison below would say nothing about the enemy teams.
  ASSERT_GT(activity, 0);
  // The condition also holds when the activity equals the number given: the first block prints A,
  // and only the number one higher fails.
  const std::string gt = "#IF_ENEMY_CA_ACTIVITY_GT " + std::to_string(activity) + "\nFLIGHT_NAME\n#ENDIF\n" +
                         "#IF_ENEMY_CA_ACTIVITY_GT " + std::to_string(activity + 1) + "\nAIRCRAFT_TYPE\n#ENDIF\n";
  EXPECT_EQ(Run(gt).second, "A");

  // A defence starting within half an hour is planned; its text names the objective and the time.
  TeamGroundAction& action = GetTeamObject(1)->Data().groundAction;
  const TeamGroundAction saved = action;
  action.type = 1;
  action.objective = objective->Id();
  // Ten minutes from now, within the half hour.
  action.start = CurrentCampaign().CurrentTime.load() + 600000;
  const std::string name = GetEntityName(objective, ' ', ' ');
  EXPECT_EQ(Run("#IF_DEFENSIVE_PLANNED\nSHOW_PLANNED_DEFENSIVE\n#ENDIF\n#IF_OFFENSIVE_PLANNED\nFLIGHT_NAME\n#ENDIF\n").second,
            "Expect an attack on " + name + " at " + GetTimeString(action.start, true) + ".");
  // Now 40 minutes away, so the defence no longer counts as planned. The offensive tested next
  // keeps this start time and still counts.
  action.start += 1800000;
  EXPECT_EQ(Run("#IF_DEFENSIVE_PLANNED\nFLIGHT_NAME\n#ENDIF\n").second, "");
  action.type = 3;
  EXPECT_EQ(Run("#IF_OFFENSIVE_PLANNED\nFLIGHT_NAME\n#ENDIF\n").second, "A");
  action = saved;

  // The place words: at the target the location phrases name the objective.
  std::string general, the;
  AppendLocationText('g', x, y, general);
  AppendLocationText('t', x, y, the);
  EXPECT_FALSE(general.empty());
  // The alternate airbase yields no text here, so the expected string ends with the space before
  // it.
  EXPECT_EQ(Run("GENERAL_LOCATION TARGET\n#SPACE\nTHE_LOCATION TARGET\n#SPACE\nNEAREST_LOCATION ALT_AIRBASE\n").second,
            general + " " + the + " ");

  // An intact objective target: the untouched result, its name as the "C" argument.
  record_->target = objective->Id();
  std::snprintf(record_->targetName, sizeof record_->targetName, "%s", name.c_str());
  record_->successLevel = EvalSuccess::success;
  // The strength at the start equals the present one, so no damage happened during the mission.
  // What remains is whether the objective is whole: at 100 it reads as untouched, below that as
  // hit.
  record_->targetStrengthAtStart = static_cast<uint8_t>(objective->GetObjectiveStatus());
  const bool intact = objective->GetObjectiveStatus() >= 100;
  EXPECT_EQ(Run("RESULT_STR FC\n").second, name + (intact ? " was left untouched." : " was hit."));
  // An incomplete mission decides the sentence by itself, whatever state the target is in.
  record_->successLevel = EvalSuccess::incomplete;
  EXPECT_EQ(Run("RESULT_STR FC\n").second, "The flight never reached its target.");
}

// A file that cannot be opened gives an empty string, so a missing golden text shows up as a
// mismatch.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(BriefScriptTest, TheSampleBriefingAndDebriefingGiveTheirGoldenText) {
  record_->successLevel = EvalSuccess::success;
  record_->resultCode = 31;
  record_->spareCounter = 2;
  record_->aircraftAtStart = 4;
  std::snprintf(record_->targetName, sizeof record_->targetName, "the depot");
  // 10:05:07, with minutes and seconds that differ so that a mix-up would show in the text.
  evaluation_->timeOnTarget = 10 * kCampaignHour + 5 * 60000 + 7000;
  record_->pilots.at(0)->rating = 3;
  record_->pilots.at(0)->pilotStatus = EvalPilotStatus::ok;
  // Four shots and three hits, so the debriefing has a real ratio to work with, unlike the unfired
  // weapon in the small scripts.
  record_->pilots.at(0)->weapons[0].fired = 4;
  record_->pilots.at(0)->weapons[0].hit = 3;
  std::snprintf(record_->pilots.at(0)->name, PilotEvalRecord::kNameSize, "Lt. Able");
  std::string text;
  for (const char* script : {"Mission.b", "Debrief.db", "task.gbd"}) {
    // Output and line are new for each script and the shared positions are reset below, so no
    // script depends on the one before it.
    BriefTextOutput out;
    std::string line;
    evaluation_->scriptPilot = nullptr;
    evaluation_->scriptWeaponIndex = 0;
    evaluation_->scriptDataIndex = 0;
    EXPECT_EQ(RunBriefScript(script, line, &out, evaluation_, record_), 1) << script;
    text += out.Text() + line + "\n--\n";
  }
  const std::string golden = std::string(CALIX_TEST_SOURCE) + "/golden/sample_briefing.txt";
  // With this variable set, the golden file is rewritten first and the comparison then reads back
  // what was just written. The temporary stream closes at the end of the statement, so that read
  // sees the whole text.
  if (std::getenv("CALIX_WRITE_GOLDEN") != nullptr) std::ofstream(golden) << text;
  EXPECT_EQ(text, ReadFile(golden));
}

}  // namespace
