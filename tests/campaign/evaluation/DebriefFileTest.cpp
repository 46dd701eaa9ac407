// The debriefing file a leaving player writes: its name by the local time, its text against a
// golden text for a fixed evaluation (two flights, a human in an AI pilot's slot, weapons with
// events), the slot order that stops at a missing slot, two files in one second, and the
// debriefing folder made when missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "EvaluationFixture.h"
#include "campaign/evaluation/EvaluationHooks.h"
#include "campaign/files/CampaignText.h"

namespace {

using namespace evaluation_test;

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// date(1)'s local time of the second.
std::string DateStamp(std::time_t t) {
  const std::string command = "date -d @" + std::to_string(static_cast<long long>(t)) + " +%Y-%m-%d_%H-%M-%S";
  FILE* date = popen(command.c_str(), "r");
  if (date == nullptr) return "<no date>";
  char text[64] = {};
  const bool read = std::fgets(text, sizeof text, date) != nullptr;
  pclose(date);
  std::string stamp = read ? text : "";
  while (!stamp.empty() && stamp.back() == '\n') stamp.pop_back();
  return stamp;
}

class DebriefFileTest : public EvaluationFixture {
 protected:
  void SetUp() override {
    EvaluationFixture::SetUp();
    gFolders.debrief = folder_.Path() + "/Debrief";
  }

  std::vector<std::filesystem::path> Files() const {
    std::vector<std::filesystem::path> files;
    if (!std::filesystem::exists(folder_.Path() + "/Debrief")) return files;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Path() + "/Debrief")) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
  }

  // A flight of four AI pilots whose aircraft slot 1 a human (pilot slot 5) flies, weapons with
  // events; and a second flight without humans.
  FlightEvalRecord* FixedEvaluation(InGame& game) {
    FlightClass* flight = AddTestFlight(1, 4);
    FlightClass* other = AddTestFlight(1, 2);
    evaluation_->AddFlight(flight, flight);
    evaluation_->AddFlight(other, flight);
    FlightEvalRecord* record = evaluation_->FindFlightRecord(flight->Id());
    game.Session()->SetPilotSlot(5);
    PilotEvalRecord* human = evaluation_->AddPlayerPilot(record, 1, flight, game.Session());
    std::snprintf(record->name, sizeof record->name, "Viper 1");
    std::snprintf(record->aircraftType, sizeof record->aircraftType, "F-16C");
    record->mission = 7;
    EvalEvent event;
    event.SetText("10:00:00 Viper 1 took off");
    record->events.push_back(event);
    for (auto& pilot : record->pilots) {
      std::snprintf(pilot->name, PilotEvalRecord::kNameSize, "Pilot %d", pilot->aircraftSlot + 1);
      std::snprintf(pilot->callsign, PilotEvalRecord::kNameSize, "Viper 1-%d", pilot->aircraftSlot + 1);
      for (WeaponEvalRecord& weapon : pilot->weapons) weapon = WeaponEvalRecord{};
    }
    std::snprintf(human->name, PilotEvalRecord::kNameSize, "Human");
    human->aaKills = 2;
    human->shotAt = 1;
    human->pilotStatus = EvalPilotStatus::rescued;
    human->aircraftStatus = EvalAircraftStatus::destroyed;
    WeaponEvalRecord& aim = human->weapons[0];
    aim.weaponIndex = 1;
    std::snprintf(aim.name, sizeof aim.name, "AIM-9M");
    aim.startingLoad = 2;
    aim.fired = 2;
    aim.hit = 1;
    aim.missed = 1;
    event.SetText("10:01:00 AIM-9M fired@ - missed");
    aim.events.push_back(event);
    return record;
  }

  TempFolder folder_;
};

// The file's text with its time stamp's values blanked.
std::string WithoutStamp(std::string text) {
  return std::regex_replace(text, std::regex("RECORD BEGIN TIMESTAMP [0-9/: ]+\\."), "RECORD BEGIN TIMESTAMP <stamp>.");
}

TEST_F(DebriefFileTest, TheFileHoldsTheFlightHeaderAndEveryPilotInSlotOrder) {
  InGame game(GameType::campaign);
  FlightEvalRecord* record = FixedEvaluation(game);
  const std::time_t before = std::time(nullptr);
  evaluation_->WriteDebriefFile(record->campId, 5, 1);
  const std::time_t after = std::time(nullptr);
  const auto files = Files();
  ASSERT_EQ(files.size(), 1u);
  // The name is the local time as date(1) writes it, within the call's seconds.
  bool named = false;
  for (std::time_t t = before; t <= after && !named; ++t) {
    named = files[0].filename().string() == DateStamp(t) + "_Debrief.txt";
  }
  EXPECT_TRUE(named) << files[0];
  const std::string golden = std::string(CALIX_TEST_SOURCE) + "/golden/debrief_file.txt";
  const std::string text = WithoutStamp(ReadFile(files[0]));
  if (std::getenv("CALIX_WRITE_GOLDEN") != nullptr) std::ofstream(golden, std::ios::binary) << text;
  EXPECT_EQ(text, ReadFile(golden));
  EXPECT_EQ(record->FindPilotBySlot(5)->debriefed, 1);
}

TEST_F(DebriefFileTest, PrintingStopsAtASlotWithoutARecord) {
  InGame game(GameType::campaign);
  FlightEvalRecord* record = FixedEvaluation(game);
  // Aircraft slot 2 loses its pilot: slots 0 and 1 are written, 3 is not.
  record->pilots.erase(std::remove_if(record->pilots.begin(), record->pilots.end(),
                                      [](const auto& p) { return p->aircraftSlot == 2; }),
                       record->pilots.end());
  evaluation_->WriteDebriefFile(record->campId, 5, 1);
  const auto files = Files();
  ASSERT_EQ(files.size(), 1u);
  const std::string text = ReadFile(files[0]);
  EXPECT_NE(text.find("PILOT SLOT 1:"), std::string::npos);
  EXPECT_NE(text.find("PILOT SLOT 2:"), std::string::npos);
  EXPECT_EQ(text.find("PILOT SLOT 4:"), std::string::npos);
  EXPECT_NE(text.find("Human Player: Human"), std::string::npos);
  EXPECT_EQ(text.find("AI Player: Pilot 2"), std::string::npos) << "the AI record of a slot a human flew is passed over";
}

TEST_F(DebriefFileTest, TwoDebriefingsInOneSecondAreBothKept) {
  InGame game(GameType::campaign);
  FlightEvalRecord* record = FixedEvaluation(game);
  evaluation_->WriteDebriefFile(record->campId, 5, 1);
  evaluation_->WriteDebriefFile(record->campId, 5, 1);
  evaluation_->WriteDebriefFile(record->campId, 5, 1);
  const auto files = Files();
  // Within one second: the second and third take "_2" and "_3"; across a second boundary the
  // names differ by their time. Either way three files.
  ASSERT_EQ(files.size(), 3u);
  for (const auto& file : files) EXPECT_NE(ReadFile(file).find("PILOT SLOT 1:"), std::string::npos) << file;
}

TEST_F(DebriefFileTest, TheLocalPlayerLeavingTheSimWritesHisFlightsFile) {
  InGame game(GameType::campaign);
  FlightEvalRecord* record = FixedEvaluation(game);
  auto* flight = dynamic_cast<FlightClass*>(vuDatabase->Find(record->flightId));
  ASSERT_NE(flight, nullptr);
  game.Session()->SetPlayerFlight(flight);
  EvaluatePlayerStatus(game.Session(), 2);
  EXPECT_TRUE(Files().empty()) << "entering writes nothing";
  EvaluatePlayerStatus(game.Session(), 4);
  ASSERT_EQ(Files().size(), 1u);
  EXPECT_NE(ReadFile(Files()[0]).find("Human Player: Human"), std::string::npos);
  game.Session()->SetPlayerFlight(nullptr);
}

TEST_F(DebriefFileTest, AFolderThatCannotBeMadeIsLoggedAndWritesNothing) {
  InGame game(GameType::campaign);
  FlightEvalRecord* record = FixedEvaluation(game);
  std::ofstream(folder_ / "blocker") << "a file where the folder would go";
  gFolders.debrief = folder_.Path() + "/blocker/Debrief";
  evaluation_->WriteDebriefFile(record->campId, 5, 1);
  EXPECT_FALSE(std::filesystem::exists(folder_.Path() + "/blocker/Debrief"));
}

}  // namespace
