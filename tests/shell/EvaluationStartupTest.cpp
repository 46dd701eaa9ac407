// The program's start-up brings the game messages to the mission evaluation: a death message
// between two flights of the player's mission, taken by the campaign as the message handler hands
// it on, is scored in the evaluation's records and shows in the results windows' copy.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SampleCampaign.h"
#include "TempFolder.h"
#include "campaign/core/EvaluationRecords.h"
#include "campaign/evaluation/BriefScript.h"
#include "campaign/evaluation/MissionEvaluation.h"
#include "campaign/modes/TacticalMission.h"
#include "campaign/units/air/Flight.h"
#include "shell/SubsystemHooks.h"
#include "vortlib/entities/GameHooks.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/VortanGameEntity.h"
#include "vortlib/entities/VortanSessionEntity.h"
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

TEST(EvaluationStartup, AKillBetweenMarkedFlightsReachesTheEvaluationThroughTheProgramsHooks) {
  RegisterAllHooks();
  TempFolder save;
  SampleCampaign sample(CALIX_SAMPLE_DATA, save.Path(), true);
  ASSERT_TRUE(sample.Ready()) << sample.Problem();
  ASSERT_EQ(TheCampaign.LoadScenarioData(GameType::campaign, "Save0"), 1);
  const VortanGameHooks saved = CurrentGameHooks();
  VortanGameHooks countries = saved;
  countries.countryTeam = [](int country) { return country; };
  SetVortanGameHooks(countries);
  auto* game = new VortanGameEntity(7, "Game");
  game->SetGameType(GameType::campaign);
  VuReferenceEntity(game);
  auto* session = new GameSession;
  VuReferenceEntity(session);
  session->EnterGameQuietly(game);
  VuSessionEntity* previous = vuLocalSessionEntity;
  vuLocalSessionEntity = session;

  MissionEvaluationClass::Init();
  MissionEvaluationClass* evaluation = TheMissionEvaluation();
  FlightClass* blue = TwoShipFlight(1);
  FlightClass* red = TwoShipFlight(2);
  evaluation->AddFlight(blue, blue);
  evaluation->AddFlight(red, nullptr);
  evaluation->MarkFlights(true);
  ASSERT_TRUE(msghook::EvaluationExists());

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

  const PilotEvalRecord* victim = evaluation->FindPilot(static_cast<int16_t>(blue->GetCampID()), 1);
  const PilotEvalRecord* killer = evaluation->FindPilot(static_cast<int16_t>(red->GetCampID()), 0);
  ASSERT_NE(victim, nullptr);
  ASSERT_NE(killer, nullptr);
  EXPECT_EQ(victim->aircraftStatus, EvalAircraftStatus::destroyed);
  EXPECT_EQ(victim->deathsByAI, 1);
  EXPECT_EQ(killer->aaKills, 1);
  const EvaluationRecords records = MissionEvaluationRecords();
  ASSERT_EQ(records.flights.size(), 2u);
  EXPECT_EQ(records.flights[0].events.size(), 1u) << "the victim's event";
  EXPECT_EQ(records.flights[1].pilots[0].aaKills, 1);

  evaluation->ClearRecords();
  vuDatabase->Remove(blue);
  vuDatabase->Remove(red);
  vuLocalSessionEntity = previous;
  session->EnterGameQuietly(nullptr);
  VuDeReferenceEntity(session);
  VuDeReferenceEntity(game);
  SetVortanGameHooks(saved);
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
