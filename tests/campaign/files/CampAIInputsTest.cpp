// The AI input profile: every key's default, the conversions, bad and out-of-range values, where
// the profile is looked for, and a written profile read back.
#include <gtest/gtest.h>

#include <string>

#include "CampaignTestFolders.h"
#include "LogCapture.h"
#include "campaign/files/CampAIInputs.h"

namespace {

// An empty text names no key, so the parser has to fall back on its defaults. Each row then serves
// two checks: the parsed value against the default, and the key's spelling against the text that
// the encoder writes.
TEST(CampAIInputsTest, EveryKeyHasItsDefault) {
  const CampAIInputs v = ParseCampAIInputs("", nullptr);
  // The values are cast to double so that whole and fractional members share one column. The key
  // is the spelling used in the profile, which can differ from the member: "2DHitChanceAir" is
  // held in HitChanceAir2D, because a C++ name cannot start with a digit.
  const struct {
    const char* key;
    double value, expected;
  } cases[] = {
      {"LongrangePlanMinTime", double(v.LongrangePlanMinTime), 0},
      {"MaxFlymissionThreat", double(v.MaxFlymissionThreat), 0},
      {"MaxFlymissionHighThreat", double(v.MaxFlymissionHighThreat), 0},
      {"MaxFlymissionNoThreat", double(v.MaxFlymissionNoThreat), 0},
      {"MinSeadescortThreat", double(v.MinSeadescortThreat), 0},
      {"MinAvoidThreat", double(v.MinAvoidThreat), 0},
      {"MinAssemblyPtDist", double(v.MinAssemblyPtDist), 0},
      {"BreakpointDist", double(v.BreakpointDist), 0},
      {"LoiterTurnDistance", double(v.LoiterTurnDistance), 0},
      {"TankerPatternDistance", double(v.TankerPatternDistance), 75},
      {"AWACSPatternDistance", double(v.AWACSPatternDistance), 150},
      {"JSTARPatternDistance", double(v.JSTARPatternDistance), 150},
      {"ECMPatternDistance", double(v.ECMPatternDistance), 100},
      {"SweepRadius", double(v.SweepRadius), 0},
      {"MinimumBDAPriority", double(v.MinimumBDAPriority), 0},
      {"MinimumAWACSDistance", double(v.MinimumAWACSDistance), 0},
      {"MaximumAWACSDistance", double(v.MaximumAWACSDistance), 0},
      {"MinimumJSTARDistance", double(v.MinimumJSTARDistance), 0},
      {"MaximumJSTARDistance", double(v.MaximumJSTARDistance), 0},
      {"MinimumTankerDistance", double(v.MinimumTankerDistance), 0},
      {"MaximumTankerDistance", double(v.MaximumTankerDistance), 0},
      {"MinimumECMDistance", double(v.MinimumECMDistance), 0},
      {"MaximumECMDistance", double(v.MaximumECMDistance), 0},
      {"FirstColonel", double(v.FirstColonel), 0},
      {"FirstCommander", double(v.FirstCommander), 0},
      {"FirstWingman", double(v.FirstWingman), 0},
      {"LastWingman", double(v.LastWingman), 0},
      // Intervals and times that are divided by or stepped with are held to at least 1.
      {"BARCAPRequestInterval", double(v.BARCAPRequestInterval), 1},
      {"OnCallFlightsPerRequest", double(v.OnCallFlightsPerRequest), 0},
      {"AirPlanTime", double(v.AirPlanTime), 1},
      {"VictoryConditionTime", double(v.VictoryConditionTime), 1},
      {"FlightMoveCheckInterval", double(v.FlightMoveCheckInterval), 1},
      {"FlightCombatCheckInterval", double(v.FlightCombatCheckInterval), 1},
      {"AirUpdateCheckInterval", double(v.AirUpdateCheckInterval), 1},
      {"PackageCyclesToWait", double(v.PackageCyclesToWait), 0},
      {"AirPathMax", double(v.AirPathMax), 0},
      {"MinimumIgnoreRange", double(v.MinimumIgnoreRange), 0},
      {"MaxSARDistance", double(v.MaxSARDistance), 0},
      {"MaxBAIDistance", double(v.MaxBAIDistance), 0},
      {"PilotAssignTime", double(v.PilotAssignTime), 0},
      {"AircraftTurnaroundMinutes", double(v.AircraftTurnaroundMinutes), 0},
      {"HighPriority", double(v.HighPriority), 150},
      {"DeepStrikeRange", double(v.DeepStrikeRange), 100},
      {"MaxScrambleDistance", double(v.MaxScrambleDistance), 60},
      {"RequestsToSave", double(v.RequestsToSave), 10},
      {"PrimaryObjPriority", double(v.PrimaryObjPriority), 0},
      {"SecondaryObjPriority", double(v.SecondaryObjPriority), 0},
      {"MaximumOffensiveLinks", double(v.MaximumOffensiveLinks), 0},
      {"MaximumDefensiveLinks", double(v.MaximumDefensiveLinks), 0},
      {"TaskGroundTime", double(v.TaskGroundTime), 1},
      {"PlanGroundTime", double(v.PlanGroundTime), 60},
      {"ResupplyInterval", double(v.ResupplyInterval), 1},
      {"MoraleRegainRate", double(v.MoraleRegainRate), 0},
      {"TERegainRateMultiplier", double(v.TERegainRateMultiplier), 0},
      {"FootMoveCheckInterval", double(v.FootMoveCheckInterval), 1},
      {"TrackedMoveCheckInterval", double(v.TrackedMoveCheckInterval), 1},
      {"GroundCombatCheckInterval", double(v.GroundCombatCheckInterval), 1},
      {"GroundUpdateCheckInterval", double(v.GroundUpdateCheckInterval), 1},
      {"GroundPathMax", double(v.GroundPathMax), 0},
      {"ObjGroundPathMaxSearch", double(v.ObjGroundPathMaxSearch), 0},
      {"ObjGroundPathMaxCost", double(v.ObjGroundPathMaxCost), 0},
      {"MinFullOffensiveInitiative", double(v.MinFullOffensiveInitiative), 0},
      {"MinCounterAttackInitiative", double(v.MinCounterAttackInitiative), 0},
      {"MinExpToFirePreGuide", double(v.MinExpToFirePreGuide), 0},
      {"ActionPrepTime", double(v.ActionPrepTime), 0},
      {"NavalCombatCheckInterval", double(v.NavalCombatCheckInterval), 1},
      {"NavalMoveCheckInterval", double(v.NavalMoveCheckInterval), 1},
      {"LowAltitudeCutoff", double(v.LowAltitudeCutoff), 0},
      {"GroundSearchDistance", double(v.GroundSearchDistance), 0},
      {"AirSearchDistance", double(v.AirSearchDistance), 0},
      {"NewCloudPercentage", double(v.NewCloudPercentage), 0},
      {"DeleteCloudPercentage", double(v.DeleteCloudPercentage), 0},
      {"PlayerTeam", double(v.PlayerTeam), 0},
      {"BubbleRebuildTime", double(v.BubbleRebuildTime), 1},
      {"StandardEventqueueLength", double(v.StandardEventqueueLength), 0},
      {"PriorityEventqueueLength", double(v.PriorityEventqueueLength), 0},
      {"StatisticsRecalculationInterval", double(v.StatisticsRecalculationInterval), 1},
      {"LowAirRangeModifier", double(v.LowAirRangeModifier), 0},
      {"MinimumStrength", double(v.MinimumStrength), 0},
      {"MaximumDamageTries", double(v.MaximumDamageTries), 0},
      {"ReaggregationRatio", double(v.ReaggregationRatio), 0},
      {"SimBubbleSize", double(v.SimBubbleSize), 0},
      {"InitiativeLeakPerHour", double(v.InitiativeLeakPerHour), 0},
      {"StartOffBonusRepl", double(v.StartOffBonusRepl), 1000},
      {"StartOffBonusSup", double(v.StartOffBonusSup), 5000},
      {"StartOffBonusFuel", double(v.StartOffBonusFuel), 5000},
      {"ActionRate", double(v.ActionRate), 8},
      {"ActionTimeOut", double(v.ActionTimeOut), 24},
      {"NoActionBonusProd", double(v.NoActionBonusProd), 0},
      {"NoTypeBonusRepl", double(v.NoTypeBonusRepl), 0},
      {"NewInitiativePoints", double(v.NewInitiativePoints), 0},
      {"CampBugFixes", double(v.CampBugFixes), 0},
      {"DataRateModRepl", double(v.DataRateModRepl), 1.0},
      {"DataRateModSup", double(v.DataRateModSup), 1.0},
      {"RelSquadBonus", double(v.RelSquadBonus), 4.0},
      {"2DHitChanceAir", double(v.HitChanceAir2D), 3.5},
      {"2DHitChanceGround", double(v.HitChanceGround2D), 1.5},
      {"MinDeadPct", double(v.MinDeadPct), 0.6},
  };
  // The tolerance is needed for the fractional defaults. If MinDeadPct is held as a float, 0.6
  // becomes about 0.60000002 when widened to double, so an exact comparison with 0.6 would fail.
  for (const auto& c : cases) EXPECT_NEAR(c.value, c.expected, 1e-6) << c.key;
  // The profile written for the values names every key once.
  const std::string text = EncodeCampAIInputs(v);
  // The line break in front and the "=" behind make the search match a whole key. Without the "=",
  // "GroundPathMaxCost" style endings would count, and "ObjGroundPathMaxSearch" could stand in for
  // a shorter key. The line break also requires that something, such as a section line, comes
  // before the first key.
  for (const auto& c : cases) EXPECT_NE(text.find(std::string("\n") + c.key + "="), std::string::npos) << c.key;
  for (const char* section : {"[ATM]", "[GTM]", "[NTM]", "[Other]", "[Campaign]"}) {
    EXPECT_NE(text.find(section), std::string::npos) << section;
  }
}

// The text also varies the spelling: "[other]" and "actionpreptime" are in lower case and one key
// has spaces around its "=". They must still be found, or the checks below would see defaults
// instead of the given values.
TEST(CampAIInputsTest, ValuesAreConvertedAsTheirKindsSay) {
  const CampAIInputs v = ParseCampAIInputs(
      "[other]\n"
      "ReaggregationRatio=150\n"
      "LowAirRangeModifier=40000\n"
      "SimBubbleSize=12000\n"
      "[GTM]\n"
      "actionpreptime = 30\n"
      "[ATM]\n"
      "DeepStrikeRange=64\n"
      "MaxScrambleDistance=-12\n",
      "test.AII");
  // This key is written in hundredths: 150 / 100 = 1.5.
  EXPECT_FLOAT_EQ(v.ReaggregationRatio, 1.5f);
  // Taken as 16 bits: 40000 is -25536.
  EXPECT_FLOAT_EQ(v.LowAirRangeModifier, -255.36f);
  // This key is a float too, but it is taken as written. Dividing it by 100 like the two above
  // would give 120.
  EXPECT_FLOAT_EQ(v.SimBubbleSize, 12000.0f);
  // The profile gives minutes and the member holds milliseconds: 30 * 60000 = 1800000.
  EXPECT_EQ(v.ActionPrepTime, 1800000);
  EXPECT_FLOAT_EQ(v.DeepStrikeRange, 64.0f);
  // A negative distance passes through unchanged. The lower limit of 1 that applies to the check
  // intervals is not applied to this key.
  EXPECT_EQ(v.MaxScrambleDistance, -12);
  // Without a "Campaign" section its keys keep their defaults.
  EXPECT_EQ(v.ActionRate, 8);
  // The default of 4.0 here differs from the 0 that an unreadable value gives for the same key in
  // the next test.
  EXPECT_FLOAT_EQ(v.RelSquadBonus, 4.0f);
}

// A value passes through two stages, and each can log: the text is read as a number, then the
// number is held to the key's range. The profile mixes inputs that fail at the first stage, at the
// second or at both, together with odd spellings that are accepted silently.
TEST(CampAIInputsTest, BadAndOutOfRangeValuesAreHeldAndLogged) {
  // The capture has to exist before the parser runs, because the messages are logged while
  // parsing.
  const LogCapture log("campaign");
  const CampAIInputs v = ParseCampAIInputs(
      "; a profile with mistakes\n"
      "[ATM]\n"
      "AirPlanTime=abc\n"
      "FlightMoveCheckInterval=-5\n"
      "FlightCombatCheckInterval=70000\n"
      "HighPriority=12 or so\n"
      "TankerPatternDistance=\n"
      "ECMPatternDistance=0x40\n"
      "[GTM]\n"
      "PlanGroundTime=30\n"
      "[Campaign]\n"
      "RelSquadBonus=four\n"
      "MinDeadPct=\"0.25\"\n"
      "ActionTimeOut=0\n",
      "bad.AII");
  // Both stages act here: "abc" is read as 0, and 0 is then raised to the lower limit of 1. That
  // is why this key has two messages below.
  EXPECT_EQ(v.AirPlanTime, 1);
  EXPECT_EQ(v.FlightMoveCheckInterval, 1);
  // The value is held at the largest signed 16-bit number. It does not wrap as LowAirRangeModifier
  // does in the test above, where 40000 turns negative.
  EXPECT_EQ(v.FlightCombatCheckInterval, 32767);
  // Reading stops at the first character that does not belong to the number, so the leading 12 is
  // kept and the rest is dropped with a message.
  EXPECT_EQ(v.HighPriority, 12);
  EXPECT_EQ(v.TankerPatternDistance, 75) << "an empty value gives the default";
  EXPECT_EQ(v.ECMPatternDistance, 64) << "\"0x\" starts a hexadecimal number";
  // The lower limit differs from key to key. Here it is 60, so 30 is raised although it would pass
  // as an interval elsewhere.
  EXPECT_EQ(v.PlanGroundTime, 60);
  // A word gives 0, not the default of 4.0. The default is used for an absent key or an empty
  // value.
  EXPECT_FLOAT_EQ(v.RelSquadBonus, 0.0f);
  // The quotes around the value are removed before it is read, so it counts as a proper number and
  // is not logged.
  EXPECT_FLOAT_EQ(v.MinDeadPct, 0.25f);
  // An out-of-range value goes to the nearest limit, not to the default: 0 becomes 1 although the
  // default is 24.
  EXPECT_EQ(v.ActionTimeOut, 1);
  // The range message quotes the number that was read, 0, and not the text "abc". It also names
  // the file, the section and the key, so the line can be found in the profile.
  EXPECT_EQ(log.Count("AI input bad.AII [ATM] AirPlanTime = 0 is out of range: 1 is used"), 1) << log.Text();
  EXPECT_EQ(log.Count("[ATM] FlightMoveCheckInterval = -5 is out of range: 1 is used"), 1) << log.Text();
  EXPECT_EQ(log.Count("[ATM] FlightCombatCheckInterval = 70000 is out of range: 32767 is used"), 1) << log.Text();
  EXPECT_EQ(log.Count("[GTM] PlanGroundTime = 30 is out of range: 60 is used"), 1) << log.Text();
  EXPECT_EQ(log.Count("[Campaign] ActionTimeOut = 0 is out of range: 1 is used"), 1) << log.Text();
  // Values that are not whole numbers are named with what is read from them.
  for (const char* told : {"[ATM] AirPlanTime = \"abc\" is not a number: 0 is read",
                           "[ATM] HighPriority = \"12 or so\" is not a number: 12 is read",
                           "[ATM] TankerPatternDistance = \"\" is not a number: 75 is read",
                           "[Campaign] RelSquadBonus = \"four\" is not a number: 0 is read"}) {
    EXPECT_EQ(log.Count(told), 1) << told << "\n" << log.Text();
  }
  EXPECT_EQ(log.Count("ECMPatternDistance"), 0) << log.Text();
  EXPECT_EQ(log.Count("MinDeadPct"), 0) << log.Text();
  // The profile leaves out most keys, yet one message covers them. A message per key would bury
  // the real mistakes.
  EXPECT_EQ(log.Count("AI input bad.AII lacks "), 1) << log.Text();
}

TEST(CampAIInputsTest, AnEmptyOrCutProfileIsNamed) {
  // The second text ends right after the 5. A file cut off in the middle of "AirPlanTime=50" would
  // look the same and still parse, so the absent line end is the sign that something may have been
  // lost.
  for (const auto& [text, told] : {std::pair<std::string, std::string>{"", "AI input e.AII: the file is empty"},
                                   {"[ATM]\nAirPlanTime=5", "AI input e.AII: the last line has no line end"}}) {
    // Each row gets its own capture, so the messages of one row cannot satisfy the check of the
    // next.
    const LogCapture log("campaign");
    ParseCampAIInputs(text, "e.AII");
    EXPECT_EQ(log.Count(told), 1) << log.Text();
  }
  const LogCapture log("campaign");
  // A profile written by the encoder has its keys, legal values and a final line end, so reading
  // it must not warn. The inner parse of the empty text runs under the same capture, which means
  // that an empty text passed without a file name must not warn either.
  ParseCampAIInputs(EncodeCampAIInputs(ParseCampAIInputs("", nullptr)), "whole.AII");
  EXPECT_EQ(log.Count("warn"), 0) << log.Text();
}

// The values start from the defaults and a few members are changed, one or more for each
// conversion, so the encoder must undo what the parser does.
TEST(CampAIInputsTest, AWrittenProfileReadsBackTheSameValues) {
  CampAIInputs values = ParseCampAIInputs("", nullptr);
  values.AirPlanTime = 15;
  values.FlightCombatCheckInterval = 45;
  // The member is in milliseconds and the profile in minutes, so 5400000 has to be written as 90.
  // Whole minutes are used because the value must survive the trip exactly.
  values.ActionPrepTime = 90 * 60000;
  // In hundredths this is 250, and the next value is -125. Both fit into 16 bits, so they return
  // without wrapping.
  values.LowAirRangeModifier = 2.5f;
  values.ReaggregationRatio = -1.25f;
  values.MinimumIgnoreRange = 12.0f;
  values.RelSquadBonus = 3.75f;
  values.MinDeadPct = 0.6f;
  const CampAIInputs back = ParseCampAIInputs(EncodeCampAIInputs(values), "written.AII");
  // Comparing the two texts covers the keys that are not checked one by one, such as
  // MinimumIgnoreRange. It is not enough alone: a value lost in writing would be missing from both
  // texts, so the changed members are compared directly as well.
  EXPECT_EQ(EncodeCampAIInputs(back), EncodeCampAIInputs(values));
  EXPECT_EQ(back.AirPlanTime, 15);
  EXPECT_EQ(back.FlightCombatCheckInterval, 45);
  EXPECT_EQ(back.ActionPrepTime, 90 * 60000);
  EXPECT_FLOAT_EQ(back.LowAirRangeModifier, 2.5f);
  EXPECT_FLOAT_EQ(back.ReaggregationRatio, -1.25f);
  EXPECT_FLOAT_EQ(back.RelSquadBonus, 3.75f);
  EXPECT_FLOAT_EQ(back.MinDeadPct, 0.6f);
}

// Each source gives AirPlanTime a different value, so the number tells which one was used: 30 for
// the named profile, 20 for the fallback and 1 for the built-in defaults. The results are read
// from the global gCampAIInputs, which ReadCampAIInputs fills.
TEST(CampAIInputsTest, TheProfileIsReadFromTheCampaignFolderWithVortan4AsFallback) {
  const CampaignFolders folders;
  WriteFile(folders / "save/Vortan4.AII", "[ATM]\nAirPlanTime=20\n");
  WriteFile(folders / "save/hard.aii", "[ATM]\nAirPlanTime=30\n");
  // The request says "Hard" and the file is "hard.aii", so the name and the extension are matched
  // without regard to case.
  ReadCampAIInputs("Hard");
  EXPECT_EQ(gCampAIInputs.AirPlanTime, 30);
  {
    const LogCapture log;
    ReadCampAIInputs("missing");
    EXPECT_EQ(gCampAIInputs.AirPlanTime, 20);
    // The division binds tighter than the plus signs, so the folder path is joined first and the
    // text is put around it.
    EXPECT_EQ(log.Count("Couldn't access " + folders / "save" + "\\missing.AII in ReadCampAIInputs - using Vortan4.AII"), 1)
        << log.Text();
  }
  // A name with a path part is not followed. The value 20 also shows that the path part is not
  // just cut off, since "hard" alone would give 30.
  ReadCampAIInputs("..\\hard");
  EXPECT_EQ(gCampAIInputs.AirPlanTime, 20);
  // With the fallback gone as well, the values must return to the defaults. Keeping those of the
  // previous read would leave AirPlanTime at 20.
  std::filesystem::remove(folders / "save/Vortan4.AII");
  ReadCampAIInputs("missing");
  EXPECT_EQ(gCampAIInputs.AirPlanTime, 1);
  EXPECT_EQ(gCampAIInputs.TankerPatternDistance, 75);
}

}  // namespace
