// The program's start-up brings the game messages to the mission evaluation: a death message
// between two flights of the player's mission, taken by the campaign as the message handler hands
// it on, is scored in the evaluation's records and shows in the results windows' copy.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SampleCampaign.h"
#include "TempFolder.h"
#include "campaign/core/EvaluationRecords.h"
#include "campaign/evaluation/BriefScript.h"
#include "campaign/evaluation/MissionEvaluation.h"
#include "campaign/modes/TacticalMission.h"
#include "campaign/units/air/Flight.h"
#include "shell/SubsystemHooks.h"
#include "ui/screens/data/InstantActionScores.h"
#include "vortlib/entities/GameHooks.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/VortanGameEntity.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/messages/game/CampaignMessageHooks.h"
#include "vortlib/messages/game/CombatMessages.h"
#include "vortlib/messages/game/MessageHooks.h"
#include "vu/core/VuDatabase.h"

namespace {

constexpr uint16_t kFlightType = 118;  // "F-16C flight"
constexpr uint16_t kF16Type = 117;

class GameSession : public VortanSessionEntity {
 public:
  GameSession() : VortanSessionEntity(0xFFFFFFFFu, "local") {}
  void EnterGameQuietly(VuGameEntity* game) { game_ = game; }
};

FlightClass* TwoShipFlight(uint8_t owner) {
  FlightClass* flight = NewFlight(kFlightType, nullptr, nullptr);
  flight->SetOwner(owner);
  flight->SetGridLocation(40, 40);
  for (int slot = 0; slot < FlightClass::kAircraft; ++slot) {
    flight->SetSlotVehicles(slot, slot < 2 ? 1 : 0);
    flight->SetAircraftStatus(slot, slot < 2 ? FlightAircraft::present : FlightAircraft::empty);
  }
  EXPECT_EQ(vuDatabase->SilentInsert(flight), 1);
  return flight;
}

// The sample campaign loaded, a game of the given type entered, and two flights of two marked
// in the evaluation: blue (team 1) with its package, red (team 2) without.
class MarkedFlights {
 public:
  explicit MarkedFlights(int gameType) {
    RegisterAllHooks();
    if (!sample_.Ready()) return;
    loaded_ = TheCampaign.LoadScenarioData(GameType::campaign, "Save0") == 1;
    VortanGameHooks countries = saved_;
    countries.countryTeam = [](int country) { return country; };
    SetVortanGameHooks(countries);
    game_ = new VortanGameEntity(7, "Game");
    game_->SetGameType(gameType);
    VuReferenceEntity(game_);
    session_ = new GameSession;
    VuReferenceEntity(session_);
    session_->EnterGameQuietly(game_);
    previous_ = vuLocalSessionEntity;
    vuLocalSessionEntity = session_;
    MissionEvaluationClass::Init();
    evaluation = TheMissionEvaluation();
    blue = TwoShipFlight(1);
    red = TwoShipFlight(2);
    evaluation->AddFlight(blue, blue);
    evaluation->AddFlight(red, nullptr);
    evaluation->MarkFlights(true);
  }
  ~MarkedFlights() {
    if (game_ == nullptr) return;
    evaluation->ClearRecords();
    vuDatabase->Remove(blue);
    vuDatabase->Remove(red);
    vuLocalSessionEntity = previous_;
    session_->EnterGameQuietly(nullptr);
    VuDeReferenceEntity(session_);
    VuDeReferenceEntity(game_);
    SetVortanGameHooks(saved_);
  }
  MarkedFlights(const MarkedFlights&) = delete;
  MarkedFlights& operator=(const MarkedFlights&) = delete;

  bool Ready() const { return loaded_; }
  std::string Problem() const { return sample_.Ready() ? "the scenario did not load" : sample_.Problem(); }

  // Red's lead shoots down blue's second aircraft, as the game messages' handler hands it on.
  void RedKillsBlue() const {
    DeathMsg death(blue->Id(), nullptr, false);
    death.damageType = 1;
    death.parties.dCampID = static_cast<int16_t>(blue->GetCampID());
    death.parties.dPilotID = 1;
    death.parties.dIndex = kF16Type;
    death.parties.dSide = 1;
    death.parties.fCampID = static_cast<int16_t>(red->GetCampID());
    death.parties.fPilotID = 0;
    death.parties.fIndex = kF16Type;
    death.parties.fSide = 2;
    msghook::CampaignDeath(death, nullptr, blue, nullptr, red);
  }

  MissionEvaluationClass* evaluation = nullptr;
  FlightClass* blue = nullptr;
  FlightClass* red = nullptr;

 private:
  TempFolder save_;
  SampleCampaign sample_{CALIX_SAMPLE_DATA, save_.Path(), true};
  bool loaded_ = false;
  const VortanGameHooks saved_ = CurrentGameHooks();
  VortanGameEntity* game_ = nullptr;
  GameSession* session_ = nullptr;
  VuSessionEntity* previous_ = nullptr;
};

TEST(EvaluationStartup, AKillBetweenMarkedFlightsReachesTheEvaluationThroughTheProgramsHooks) {
  MarkedFlights world(GameType::campaign);
  ASSERT_TRUE(world.Ready()) << world.Problem();
  ASSERT_TRUE(msghook::EvaluationExists());
  world.RedKillsBlue();

  const PilotEvalRecord* victim = world.evaluation->FindPilot(static_cast<int16_t>(world.blue->GetCampID()), 1);
  const PilotEvalRecord* killer = world.evaluation->FindPilot(static_cast<int16_t>(world.red->GetCampID()), 0);
  ASSERT_NE(victim, nullptr);
  ASSERT_NE(killer, nullptr);
  EXPECT_EQ(victim->aircraftStatus, EvalAircraftStatus::destroyed);
  EXPECT_EQ(victim->deathsByAI, 1);
  EXPECT_EQ(killer->aaKills, 1);
  const EvaluationRecords records = MissionEvaluationRecords();
  ASSERT_EQ(records.flights.size(), 2u);
  EXPECT_EQ(records.flights[0].events.size(), 1u) << "the victim's event";
  EXPECT_EQ(records.flights[1].pilots[0].aaKills, 1);
}

// In instant action the program's scorer lists the kill by the victim's class for the results
// screen, and the killer's score is the points it recorded.
TEST(EvaluationStartup, AnInstantActionKillIsListedForTheResultsScreenByTheProgramsScorer) {
  MarkedFlights world(GameType::instantAction);
  ASSERT_TRUE(world.Ready()) << world.Problem();
  TakeScoreList(ScoreList::aircraftKilled);
  world.RedKillsBlue();

  const std::vector<ScoreNode> kills = TakeScoreList(ScoreList::aircraftKilled);
  ASSERT_EQ(kills.size(), 1u);
  EXPECT_EQ(kills[0].classIndex, kF16Type - VU_LAST_ENTITY_TYPE);
  EXPECT_EQ(kills[0].count, 1);
  EXPECT_EQ(kills[0].points, ClassScorePoints(kF16Type - VU_LAST_ENTITY_TYPE));
  const PilotEvalRecord* killer = world.evaluation->FindPilot(static_cast<int16_t>(world.red->GetCampID()), 0);
  ASSERT_NE(killer, nullptr);
  EXPECT_EQ(killer->score, static_cast<int16_t>(kills[0].points));
}

// Another machine's pilot counters reach the evaluation through the program's message hooks, and
// what this machine would send back is found the same way.
TEST(EvaluationStartup, AnotherMachinesPilotCountersReachTheEvaluationThroughTheProgramsHooks) {
  MarkedFlights world(GameType::campaign);
  ASSERT_TRUE(world.Ready()) << world.Problem();
  const auto flight = static_cast<uint16_t>(world.red->GetCampID());
  EvalPilotCounts received;
  received.score = 12;
  received.counts[0] = 2;
  campaignhooks::StoreEvalPilot(flight, 0, received);
  const PilotEvalRecord* pilot = world.evaluation->FindPilot(static_cast<int16_t>(flight), 0);
  ASSERT_NE(pilot, nullptr);
  EXPECT_EQ(pilot->score, 12);
  EXPECT_EQ(pilot->aaKills, 2);
  EvalPilotCounts found;
  EXPECT_TRUE(campaignhooks::FindEvalPilot(flight, 0, &found));
  EXPECT_EQ(found.counts[0], 2);
  EXPECT_FALSE(campaignhooks::FindEvalPilot(flight, 3, &found));
}

// The briefing scripts read a loaded engagement's name and result through the program's hooks;
// without one, no name and result 0.
TEST(EvaluationStartup, TheBriefingScriptsReadTheLoadedEngagementsNameAndResult) {
  RegisterAllHooks();
  ASSERT_EQ(TheTacticalMission, nullptr);
  EXPECT_EQ(TacticalMissionName(), "");
  EXPECT_EQ(TacticalResultText(), 0);
  TacticalMissionClass mission(CALIX_SAMPLE_DATA "/Campaign/Save/sample.tac");
  TheTacticalMission = &mission;
  EXPECT_EQ(TacticalMissionName(), "sample");
  EXPECT_EQ(TacticalResultText(), mission.GetTEResult());
  TheTacticalMission = nullptr;
}

}  // namespace
