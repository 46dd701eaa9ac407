#pragma once
// The evaluation the document tests share: the sample campaign, a player flight of three with a
// route of three steerpoints, a second flight of two, flight and weapon events, and a human in
// the player's slot 1 who displaced its AI pilot.
#include <cstdio>
#include <memory>

#include "EvaluationFixture.h"
#include "campaign/evaluation/BriefScript.h"
#include "campaign/map/WayPoint.h"

namespace evaluation_test {

class BriefingFixture : public EvaluationFixture {
 protected:
  void SetUp() override {
    EvaluationFixture::SetUp();
    InGame game(GameType::campaign);
    player_ = AddTestFlight(1, 3);
    player_->AddUnitWP(40, 40, 0, 300.0f, 10 * kCampaignHour, 0, 1);
    player_->AddUnitWP(43, 44, 20000, 450.0f, 10 * kCampaignHour + 10 * 60000, 0, 2);
    player_->AddUnitWP(40, 40, 0, 300.0f, 10 * kCampaignHour + 30 * 60000, 0, 3);
    FlightClass* second = AddTestFlight(1, 2);
    evaluation_->AddFlight(player_, player_);
    evaluation_->AddFlight(second, player_);
    FlightEvalRecord* f = evaluation_->Flights().at(0).get();
    FlightEvalRecord* r = evaluation_->Flights().at(1).get();
    std::snprintf(f->name, sizeof f->name, "Viper");
    std::snprintf(r->name, sizeof r->name, "Cobra");
    f->mission = r->mission = 7;
    f->successLevel = EvalSuccess::success;
    for (const auto& pilot : f->pilots) std::snprintf(pilot->name, PilotEvalRecord::kNameSize, "Lt. %c", 'A' + pilot->aircraftSlot);
    WeaponEvalRecord& gun = f->pilots.at(0)->weapons[0];
    gun.weaponIndex = 3;
    std::snprintf(gun.name, sizeof gun.name, "Gun");
    gun.startingLoad = 51;
    gun.fired = 2;
    gun.hit = 1;
    gun.events.resize(2);
    gun.events[0].SetText("Gun fired at a MiG");
    gun.events[1].SetText("Gun hit the MiG");
    f->pilots.at(0)->weaponCount = 1;
    f->events.resize(1);
    f->events[0].SetText("Viper took off");
    r->events.resize(2);
    r->events[0].SetText("Cobra took off");
    r->events[1].SetText("Cobra landed");
    auto human = std::make_unique<PilotEvalRecord>();
    std::snprintf(human->name, PilotEvalRecord::kNameSize, "Maj. Human");
    human->pilotSlot = 5;
    human->aircraftSlot = 1;
    f->pilots.at(1)->aaKills = 2;
    f->pilots.push_back(std::move(human));
    BriefGlobals() = {};
  }

  FlightClass* player_ = nullptr;
};

}  // namespace evaluation_test
