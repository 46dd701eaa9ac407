// The briefing and debriefing documents on the sample theater's scripts, as text: their golden
// texts for a fixed evaluation, a briefing without a player flight, loadouts of pilots who carry
// nothing; and the single briefing lines of every kind with their missing items.
#include "campaign/evaluation/BriefingDocument.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "BriefingFixture.h"

namespace {

using namespace evaluation_test;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void ExpectGolden(const std::string& text, const char* name) {
  const std::string golden = std::string(CALIX_TEST_SOURCE) + "/golden/" + name;
  if (std::getenv("CALIX_WRITE_GOLDEN") != nullptr) std::ofstream(golden) << text;
  std::istringstream got(text), want(ReadFile(golden));
  std::string a, b;
  for (int n = 1; std::getline(want, b); ++n) {
    ASSERT_TRUE(static_cast<bool>(std::getline(got, a))) << name << ": line " << n << " missing: " << b;
    EXPECT_EQ(a, b) << name << ": line " << n;
  }
  EXPECT_FALSE(static_cast<bool>(std::getline(got, a))) << name << ": extra line " << a;
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

using BriefingDocumentTest = BriefingFixture;

TEST_F(BriefingDocumentTest, TheSampleBriefingAndDebriefingGiveTheirGoldenTexts) {
  std::string briefing, debriefing;
  BriefingToText(briefing);
  DebriefingToText(debriefing);
  ExpectGolden(briefing, "sample_briefing_document.txt");
  ExpectGolden(debriefing, "sample_debriefing_document.txt");
  // The displaced AI pilot's kills show beside the human who flew his aircraft.
  EXPECT_NE(debriefing.find("Maj. Human 2"), std::string::npos);
  EXPECT_EQ(Count(debriefing, "Lt. B"), 0u) << "the AI record of a slot a human flew runs no line of its own";
  EXPECT_EQ(evaluation_->scriptPilot, nullptr);
  EXPECT_EQ(BriefGlobals().displacedPilot, nullptr);
}

TEST_F(BriefingDocumentTest, EveryPlayerPilotSlotGivesThePlayersOwnRowInThePilotList) {
  // 4 is the first number a flight gives a player and instant action's; the AI pilot he displaced
  // runs no row of his own whatever the number.
  for (const uint8_t slot : {4, 5, 9}) {
    for (const auto& pilot : evaluation_->Flights().at(0)->pilots)
      if (pilot->aircraftSlot == 1 && pilot->pilotSlot != 1) pilot->pilotSlot = slot;
    std::string debriefing;
    DebriefingToText(debriefing);
    EXPECT_NE(debriefing.find("Maj. Human 2"), std::string::npos) << int(slot);
    EXPECT_EQ(Count(debriefing, "Lt. B"), 0u) << int(slot);
  }
}

// A pilot who took part and met nothing (the untouched status, as a player who left on the
// runway) reads OK in the pilot list, as the debrief file prints him.
TEST_F(BriefingDocumentTest, APilotsRowReadsHisStatus) {
  const struct {
    uint8_t status;
    const char* word;
  } kRows[] = {{EvalPilotStatus::ok, "OK"},           {EvalPilotStatus::kia, "KIA"},
               {EvalPilotStatus::mia, "MIA"},         {EvalPilotStatus::rescued, "Rescued"},
               {EvalPilotStatus::untouched, "OK"}};
  PilotEvalRecord* lead = evaluation_->Flights().at(0)->pilots.at(0).get();
  for (const auto& row : kRows) {
    lead->pilotStatus = row.status;
    std::string debriefing;
    DebriefingToText(debriefing);
    const size_t at = debriefing.find("Viper1 Lt. A");
    ASSERT_NE(at, std::string::npos);
    const std::string line = debriefing.substr(at, debriefing.find('\n', at) - at);
    EXPECT_EQ(line.substr(line.find_last_of(' ') + 1), row.word) << line;
  }
}

TEST_F(BriefingDocumentTest, ABriefingWithoutAPlayerFlightHasNoSteerpointRows) {
  std::string with;
  BriefingToText(with);
  EXPECT_EQ(Count(with, "Steerpoints"), 1u);
  MissionEvaluationClass::Init();
  InGame game(GameType::campaign);
  TheMissionEvaluation()->AddFlight(player_, nullptr);
  std::string without;
  BriefingToText(without);
  EXPECT_EQ(Count(without, "Steerpoints"), 0u);
  EXPECT_EQ(Count(without, "Takeoff"), 0u);
  EXPECT_NE(without.find("Divert field"), std::string::npos) << "the other sections still run";
  TheMissionEvaluation()->ClearRecords();
  evaluation_ = nullptr;
}

TEST_F(BriefingDocumentTest, PilotsWhoCarryNothingRunTheLoadoutOncePerAircraftPair) {
  for (const auto& record : evaluation_->Flights()) {
    for (const auto& pilot : record->pilots) pilot->weaponCount = 0;
  }
  std::string text;
  BriefingToText(text);
  // Viper's three aircraft are pairs 0 and 2, Cobra's two the pair 0.
  EXPECT_EQ(Count(text, "Viper 0"), 1u);
  EXPECT_EQ(Count(text, "Viper 2"), 1u);
  EXPECT_EQ(Count(text, "Cobra 0"), 1u);
  EXPECT_EQ(Count(text, "Cobra 2"), 0u);
}

TEST_F(BriefingDocumentTest, BriefingLinesOfEveryKindAndTheirMissingItems) {
  char buffer[200];
  struct Case {
    int kind, index, result;
    const char* text;
  };
  const Case cases[] = {
      {3, 0, 1, "Steerpoints"},
      {5, 0, 1, "Viper"},
      {5, 1, 1, "Cobra"},
      {5, 2, -1, ""},
      {5, -1, -1, ""},
      {6, 1, 1, "Sweep"},  // entry 307
      {6, 9, -1, ""},
      {7, 0, 1, "Wpt     Time Hdg Spd   Alt  Dist  "},
      {8, 3, -1, ""},
      {9, -1, -1, ""},
      {1, 0, -1, ""},  // no player pilot record
      {11, 0, -1, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetBriefingLine(c.kind, c.index, buffer, sizeof buffer), c.result) << c.kind << " " << c.index;
    EXPECT_STREQ(buffer, c.text) << c.kind << " " << c.index;
  }
  ASSERT_EQ(GetBriefingLine(2, 0, buffer, sizeof buffer), 1);
  EXPECT_STREQ(buffer, "Sweep");
  ASSERT_EQ(GetBriefingLine(8, 0, buffer, sizeof buffer), 1);
  const std::string first = buffer;
  EXPECT_EQ(first.substr(0, 13), "  1 10:00:00 ") << first;
  ASSERT_EQ(GetBriefingLine(9, 1, buffer, sizeof buffer), 1);
  const std::string row = buffer;
  ASSERT_EQ(GetBriefingLine(10, 1, buffer, sizeof buffer), 1);
  const std::string description = buffer;
  ASSERT_EQ(GetBriefingLine(8, 1, buffer, sizeof buffer), 1);
  EXPECT_EQ(std::string(buffer), row + " " + description);
  EXPECT_EQ(row.substr(0, 13), "  2 10:10:00 ") << row;
  // A short buffer is cut and terminated.
  char small[6];
  std::memset(small, 'x', sizeof small);
  EXPECT_EQ(GetBriefingLine(5, 0, small, sizeof small), 1);
  EXPECT_STREQ(small, "Viper");
  EXPECT_EQ(GetBriefingLine(7, 0, small, 4), 1);
  EXPECT_STREQ(small, "Wpt");
  EXPECT_EQ(GetBriefingLine(5, 0, nullptr, 10), -1);
}

}  // namespace
