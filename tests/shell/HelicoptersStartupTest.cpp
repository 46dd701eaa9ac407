// The sample campaign's helicopter flights as the program's start-up wires them: the campaign
// deaggregates them into helicopters flown by their own brain, the transport flight parked on the
// west's airbase and the attack flight in the air; frame by frame the transport spins up, lifts
// off, lands at the power plant and takes the infantry platoon aboard, and drops it at the town,
// while the attack flight closes on the east's armour and attacks it.
#include <gtest/gtest.h>

#include <cmath>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "SampleCampaign.h"
#include "TempFolder.h"
#include "campaign/Campaign.h"
#include "campaign/core/CampaignTime.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/map/WayPoint.h"
#include "campaign/planning/RouteProfile.h"
#include "campaign/units/air/Flight.h"
#include "resmgr/ResMgr.h"
#include "shell/SubsystemHooks.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/helicopter/HeliBrain.h"
#include "sim/helicopter/Helicopter.h"
#include "sim/weapons/Gun.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuSessionEntity.h"
#include "vu/core/VuLinkedList.h"

namespace {

// Walks the flight's component list and keeps the helicopters in list order, so front() is the
// first one listed. A flight without a component list gives an empty vector instead of a walk over
// null.
std::vector<HelicopterClass*> HelicoptersOf(UnitClass* flight) {
  std::vector<HelicopterClass*> found;
  if (flight->GetComponentList() == nullptr) return found;
  VuListIterator walk(flight->GetComponentList());
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    if (auto* heli = dynamic_cast<HelicopterClass*>(entity)) found.push_back(heli);
  }
  return found;
}

// Z grows downward, for the ground level as for the aircraft, so the ground's z minus the
// helicopter's is positive in the air: ground at -500 and helicopter at -800 give 300 ft.
float HeightAboveGround(const HelicopterClass& heli) {
  return simhook::GroundLevel(static_cast<float>(heli.XPos()), static_cast<float>(heli.YPos())) -
         static_cast<float>(heli.ZPos());
}

// Distance over the ground in feet; a difference in height does not count.
float Range(const VuEntity& a, const VuEntity& b) {
  return static_cast<float>(std::hypot(a.XPos() - b.XPos(), a.YPos() - b.YPos()));
}

// SetUp loads the campaign and sorts its helicopter flights into transport_ and attack_; the test
// deaggregates them itself.
class HelicoptersStartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAllHooks();
    sample_ = std::make_unique<SampleCampaign>(CALIX_SAMPLE_DATA, save_.Path(), true);
    ASSERT_TRUE(sample_->Ready()) << sample_->Problem();
    session_.Make();
    // The program's message layer keeps its own session in the database, where the objectives'
    // answers find their way to the aircraft.
    ASSERT_EQ(vuDatabase->SilentInsert(vuLocalSessionEntity), 1);
    ResCreatePath(CALIX_SAMPLE_DATA, false);
    ResAddPath((std::string(CALIX_SAMPLE_DATA) + "\\sim").c_str(), true);
    SimDriver.Init();
    ASSERT_EQ(TheCampaign.LoadScenarioData(GameType::campaign, "Save0"), 1);
    queue_ = std::make_unique<CampaignMessageQueue>();
    VuListIterator walk(AllAirList);
    for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
      auto* flight = dynamic_cast<FlightClass*>(entity);
      // The null check on the current waypoint has to come before the next statement, which reads
      // its action.
      if (flight == nullptr || !flight->IsHelicopter() || flight->GetCurrentUnitWP() == nullptr) continue;
      (flight->GetCurrentUnitWP()->GetWPAction() == RouteAction::takeoff ? transport_ : attack_) = flight;
    }
  }
  // GoogleTest calls this even after a fatal failure in SetUp, when queue_ or sample_ may still be
  // null; reset() accepts that. The queue, made last, goes first.
  void TearDown() override {
    queue_.reset();
    SimDriver.Exit();
    sample_.reset();
  }

  TempFolder save_;
  CampaignMachineSession session_;
  std::unique_ptr<SampleCampaign> sample_;
  std::unique_ptr<CampaignMessageQueue> queue_;
  // Not owned. Each stays null if the air list holds no matching flight, which the test asserts
  // before use.
  FlightClass* transport_ = nullptr;
  FlightClass* attack_ = nullptr;
};

TEST_F(HelicoptersStartupTest, TheTransportCarriesThePlatoonToTheTownAndTheAttackFlightAttacksTheArmour) {
  ASSERT_NE(transport_, nullptr);
  ASSERT_NE(attack_, nullptr);
  auto* armour = dynamic_cast<UnitClass*>(attack_->GetTarget());
  ASSERT_NE(armour, nullptr);
  // The route is read by position: the pick-up is the third waypoint and the drop, two further on,
  // the fifth.
  const WayPointClass* pickUp = transport_->GetFirstUnitWP()->GetNextWP()->GetNextWP();
  ASSERT_EQ(pickUp->GetWPAction(), RouteAction::pickup);
  auto* platoon = dynamic_cast<UnitClass*>(pickUp->GetWPTarget());
  ASSERT_NE(platoon, nullptr);
  const WayPointClass* drop = pickUp->GetNextWP()->GetNextWP();
  ASSERT_NE(drop, nullptr);

  ASSERT_EQ(armour->Deaggregate(nullptr), 1);
  ASSERT_EQ(transport_->Deaggregate(nullptr), 1);
  ASSERT_EQ(attack_->Deaggregate(nullptr), 1);
  const std::vector<HelicopterClass*> carriers = HelicoptersOf(transport_), gunships = HelicoptersOf(attack_);
  ASSERT_EQ(carriers.size(), 2u);
  ASSERT_EQ(gunships.size(), 2u);
  const CampBaseClass* airbase = transport_->GetFirstUnitWP()->GetWPTarget();
  ASSERT_NE(airbase, nullptr);
  for (HelicopterClass* heli : carriers) {
    ASSERT_NE(heli->Brain(), nullptr) << "flown by its own brain";
    EXPECT_TRUE(heli->OnGround()) << "parked for its take-off";
    // No frame has run yet, so an exact comparison with zero will do.
    EXPECT_EQ(heli->Brain()->rotorSpeed, 0.0f);
    EXPECT_LT(Range(*heli, *airbase), 3000.0f) << "at the airbase's pad";
  }
  for (HelicopterClass* heli : gunships) {
    ASSERT_NE(heli->Brain(), nullptr);
    EXPECT_FALSE(heli->OnGround());
    EXPECT_GT(HeightAboveGround(*heli), 300.0f) << "in the air from the start";
    EXPECT_GT(heli->Brain()->rotorSpeed, 0.0f);
  }
  HelicopterClass* lead = gunships.front();
  // Range and rounds are taken before the first frame, as baselines for the checks at the end.
  const float startRange = Range(*lead, *armour);
  ASSERT_NE(lead->gun, nullptr) << "the cannon of its loadout";
  const int32_t rounds = lead->gun->numRoundsRemaining;

  SimDriver.motionOn = 1;
  CampaignTime now = GetCampaignTime();
  bool lifted = false, loaded = false, dropped = false, attacked = false;
  float closest = startRange;
  // Seeded with the present state, so back() is valid in the loop and only changes are appended.
  std::vector<int> states{carriers.front()->Brain()->routeState};
  // At 50 ms a frame, 20 frames make a second, so the limit is 30 minutes of game time. The loop
  // ends at the drop, so the attack flight must have attacked, fired and closed in by then.
  for (int frame = 0; frame < 30 * 60 * 20 && !dropped; ++frame) {
    now += 50;
    // Both clocks advance by the same 50 ms before the helicopters run, so they fly each frame at
    // its new time.
    TheCampaign.SetCurrentTime(now);
    gSimElapsedMs += 50;
    for (HelicopterClass* heli : carriers) heli->Exec();
    for (HelicopterClass* heli : gunships) heli->Exec();
    // Once per second of game time, starting with frame 0.
    if (frame % 20 == 0) TheCampaign.ThreadObject->Update();
    const HelicopterClass& carrier = *carriers.front();
    if (states.back() != carrier.Brain()->routeState) states.push_back(carrier.Brain()->routeState);
    lifted = lifted || HeightAboveGround(carrier) > 200.0f;
    loaded = loaded || transport_->GetCargoUnit() == platoon;
    // The cargo is also null before the pick-up; without loaded, the loop would end on its first
    // frame.
    dropped = loaded && transport_->GetCargoUnit() == nullptr;
    attacked = attacked || lead->Brain()->mode == HeliBrain::kAttackMode;
    closest = std::min(closest, Range(*lead, *armour));
  }
  std::ostringstream seen;
  for (const int s : states) seen << s << ' ';
  EXPECT_TRUE(lifted) << seen.str();
  std::vector<int> stops;  // landed, the drop, the pick-up
  for (const int s : states) {
    if (s == HeliBrain::kLandedWait || s == HeliBrain::kDrop || s == HeliBrain::kPickUp) stops.push_back(s);
  }
  // Filtering drops the states in between but keeps order and repeats: parked, pick-up, landed
  // again, drop. An extra landing would lengthen the list and fail.
  EXPECT_EQ(stops, (std::vector<int>{HeliBrain::kLandedWait, HeliBrain::kPickUp, HeliBrain::kLandedWait, HeliBrain::kDrop}))
      << seen.str();
  EXPECT_TRUE(loaded) << "the platoon aboard at the power plant: " << seen.str();
  EXPECT_TRUE(dropped) << seen.str();
  GridIndex x = 0, y = 0;
  platoon->GetLocation(&x, &y);
  EXPECT_EQ(x, drop->GetWPX()) << "the platoon at the town";
  EXPECT_EQ(y, drop->GetWPY());
  EXPECT_TRUE(attacked);
  EXPECT_LT(lead->gun->numRoundsRemaining, rounds) << "it fired at the armour";
  // From 40,000 ft, for example, the lead must have come within 10,000 ft at some frame, not
  // necessarily the last.
  EXPECT_LT(closest, startRange / 4.0f) << "the attack flight closed on the armour from " << startRange << " ft";
}

}  // namespace
