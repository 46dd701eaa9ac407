// The labels beside the sim objects' drawables: aircraft type or flight callsign by team and by the
// debug-label bit, a player's name, the team's colour; and a waking object's drawable through the
// display's hook.
#include <gtest/gtest.h>

#include <string>

#include "AircraftTestSupport.h"
#include "app/ConfigVars.h"
#include "campaign/teams/Team.h"
#include "campaign/units/air/Callsigns.h"
#include "campaign/units/air/Flight.h"
#include "graphics/drawables/DrawableShadowed.h"
#include "graphics/otw/TeamLabelColours.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/cockpit/OTWDriverHooks.h"
#include "sim/cockpit/SimObjectDrawables.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/objects/SimDriver.h"
#include "vu/VuMainThread.h"
#include "vortlib/entities/GameHooks.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/entities/VortanGameEntity.h"
#include "vortlib/entities/VortanSessionEntity.h"

namespace {

constexpr uint32_t kCallsignBit = simdrawables::kDebugCallsignLabels;

// Two flights of different teams with one aircraft each; the first flight is the local player's.
// Tests change the debug bits, unit flags or session, then read the label a newly made drawable
// gets.
class SimObjectLabelsTest : public simtest::AircraftTest {
 protected:
  void SetUp() override {
    AircraftTest::SetUp();
    savedGameHooks_ = CurrentGameHooks();
    VortanGameHooks countries = savedGameHooks_;
    // Country N counts as team N, so the flights of countries 1 and 2 are on different teams
    // without any team record.
    countries.countryTeam = [](int country) { return country; };
    countries.commsEvent = [](int, VU_ID, VU_ID) {};
    SetVortanGameHooks(countries);
    savedDebugLabels_ = g_nShowDebugLabels;
    // The type text expected in the labels; it is written into the vehicle table so that the
    // result does not depend on loaded data.
    std::snprintf(gClassTables.vehicles[1].NameText, sizeof gClassTables.vehicles[1].NameText, "F-16C");
    // Both the type and the entry use the table's size before the push, which is the index the new
    // entry gets.
    flightType_ = static_cast<uint16_t>(simtest::TypeOf(static_cast<int>(gClassTables.entries.size())));
    gClassTables.entries.push_back(gamelayer::MakeEntry(static_cast<int>(gClassTables.entries.size()), {2, 6, 1, 1}));
    // The callsigns differ in id and in number, so a label built from the wrong flight would not
    // match.
    own_ = NewFlight(1, 5, 2);
    enemy_ = NewFlight(2, 7, 1);
    // Pilot slots count from 0 and labels from 1, so slot 2 gives the 3 at the end of the expected
    // labels.
    aircraft_ = Member(own_, 1, 2);
    bandit_ = Member(enemy_, 2, 2);
    LocalSession()->SetPlayerFlight(own_);
  }
  void TearDown() override {
    // The session must let go of the flight and the aircraft before the base class tears the
    // entities down.
    LocalSession()->SetPlayerFlight(nullptr);
    LocalSession()->SetPlayerEntity(nullptr);
    for (AircraftClass* a : {aircraft_, bandit_}) {
      // Deleting null does nothing, so an aircraft that never got a drawable needs no check. The
      // pointer is then cleared so that the aircraft does not keep a deleted drawable.
      delete dynamic_cast<DrawableObject*>(a->Drawable());
      a->SetDrawable(nullptr);
    }
    OTWDriver.RunDeferredListChanges();  // the drawables each new label's model replaced
    g_nShowDebugLabels = savedDebugLabels_;
    SetVortanGameHooks(savedGameHooks_);
    AircraftTest::TearDown();
  }
  FlightClass* NewFlight(uint8_t country, uint8_t callsign, uint8_t number) {
    auto* flight = new FlightClass(flightType_, nullptr, nullptr);
    flight->SetOwner(country);
    flight->SetCallsign(callsign, number);
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a function
    // that returns one.
    EXPECT_EQ(vuDatabase->SilentInsert(flight), 1);
    return flight;
  }
  AircraftClass* Member(FlightClass* flight, int country, uint8_t slot) {
    SimInitData data = StartData(1000.0f, 2000.0f, -10000.0f);
    data.campaignUnit = flight;
    data.pilotSlot = slot;
    AircraftClass* aircraft = NewAircraft(1, &data);
    aircraft->SetCountry(country);
    return aircraft;
  }
  static std::string Callsign(const FlightClass* flight) {
    return GetFlightCallsignText(flight->GetCallsignId(), flight->GetCallsignNumber());
  }
  // Makes a new drawable on each call, so the label follows the settings of that moment. Without a
  // drawable it returns a readable text, and the test fails on the comparison instead of crashing.
  std::string LabelOf(AircraftClass* aircraft) {
    CreateDrawableForObject(aircraft, 1.0f);
    return aircraft->Drawable() != nullptr ? aircraft->Drawable()->Label() : "<no drawable>";
  }

  VortanGameHooks savedGameHooks_;
  int savedDebugLabels_ = 0;
  uint16_t flightType_ = 0;
  FlightClass* own_ = nullptr;
  FlightClass* enemy_ = nullptr;
  AircraftClass* aircraft_ = nullptr;
  AircraftClass* bandit_ = nullptr;
};

TEST_F(SimObjectLabelsTest, FlightsAreLabelledByTeamAndTheDebugBit) {
  const std::string own = Callsign(own_), enemy = Callsign(enemy_);
  struct Case {
    const char* what;
    bool enemyFlight;
    uint32_t debugLabels;
    std::string expected;
  };
  // Both aircraft are in slot 2. Own team shows the callsign plus 3, and the debug bit appends
  // F-16C:3; for the other team the debug form comes in reverse order. The value 0x1 shows that
  // another debug bit changes nothing.
  const Case cases[] = {
      {"own team: callsign and number", false, 0, own + "3"},
      {"own team with the debug bit: type and number after", false, kCallsignBit, own + "3 F-16C:3"},
      {"other team: the type only", true, 0, "F-16C"},
      {"other team, other debug bits: the type only", true, 0x1, "F-16C"},
      {"other team with the debug bit: type and number first", true, kCallsignBit, "F-16C:3 " + enemy + "3"},
  };
  for (const Case& c : cases) {
    g_nShowDebugLabels = static_cast<int>(c.debugLabels);
    EXPECT_EQ(LabelOf(c.enemyFlight ? bandit_ : aircraft_), c.expected) << c.what;
  }
}

TEST_F(SimObjectLabelsTest, WithoutAPlayerUnitOrWithThePlainFlagTheTypeIsShown) {
  own_->SetUnitFlags(own_->GetUnitFlags() | 0x80);
  EXPECT_EQ(LabelOf(aircraft_), "F-16C");
  // The flag is taken off again so that the second check fails or passes on the missing player
  // flight alone.
  own_->SetUnitFlags(own_->GetUnitFlags() & ~0x80u);
  LocalSession()->SetPlayerFlight(nullptr);
  EXPECT_EQ(LabelOf(aircraft_), "F-16C");
}

TEST_F(SimObjectLabelsTest, APlayersAircraftShowsThePlayersName) {
  auto* game = new VortanGameEntity(1, "Dawn");
  ASSERT_EQ(vuDatabase->SilentInsert(game), 1);
  ASSERT_GE(VuLocalJoinGame(game), 0);
  LocalSession()->SetPlayerName("Lt Maverick");
  LocalSession()->SetPlayerEntity(aircraft_);
  MakePlayer(aircraft_);
  // Compared with the name as the session gives it back, which need not be the exact text set; the
  // search below then shows that it still holds the given name.
  EXPECT_EQ(LabelOf(aircraft_), LocalSession()->PlayerName());
  EXPECT_NE(std::string(LocalSession()->PlayerName()).find("Maverick"), std::string::npos);
}

TEST_F(SimObjectLabelsTest, TheColourIsTheTeamsAndRedWithoutATeam) {
  CreateDrawableForObject(aircraft_, 1.0f);
  auto* drawable = dynamic_cast<DrawableBSP*>(aircraft_->Drawable());
  ASSERT_NE(drawable, nullptr);
  // Red is in the lowest byte and full alpha in the highest.
  EXPECT_EQ(drawable->LabelColour(), 0xff0000ffu) << "no team record";
  // The table will point to a local object, so the old entry is kept and put back before that
  // object is gone.
  TeamClass* saved = TeamInfo[1];
  TeamClass team(0, 1);
  team.Data().colour = 3;
  TeamInfo[1] = &team;
  // SetLabel renews the colour on the drawable already there, so the pointer taken above is still
  // the one to check.
  SetLabel(aircraft_);
  EXPECT_EQ(drawable->LabelColour(), TeamLabelColour(3));
  TeamInfo[1] = saved;
}

// The display's own hooks make a waking object's drawable, at the scale the keys set.
TEST_F(SimObjectLabelsTest, AWakingObjectGetsItsDrawableThroughTheDisplaysHook) {
  const SimHooks saved = CurrentSimHooks();
  SimHooks hooks = saved;
  // Adds the display's hooks to a copy of the current ones, so the hooks it does not set keep
  // working.
  AddOTWDriverSimHooks(hooks);
  SetSimHooks(hooks);
  // A value other than the usual 1 shows that the scale is read from the display; it is put back
  // below for later tests.
  OTWDriver.objectScale = 2.0f;
  SimDriver.WakeObject(bandit_);
  auto* drawable = dynamic_cast<DrawableShadowed*>(bandit_->Drawable());
  ASSERT_NE(drawable, nullptr);
  EXPECT_FLOAT_EQ(drawable->Scale(), 2.0f);
  EXPECT_STREQ(drawable->Label(), "F-16C");
  OTWDriver.objectScale = 1.0f;
  SetSimHooks(saved);
}

// With debug labels on, a mover's step rebuilds its label through the display's hook: a label
// written over in between comes back as the label rules make it.
TEST_F(SimObjectLabelsTest, AMoversDebugLabelStepRebuildsItsLabelThroughTheDisplaysHook) {
  const SimHooks saved = CurrentSimHooks();
  SimHooks hooks = saved;
  AddOTWDriverSimHooks(hooks);
  SetSimHooks(hooks);
  // Must be set before the first label is made, since that label is the form the step has to bring
  // back.
  g_nShowDebugLabels = static_cast<int>(kCallsignBit);
  const std::string rebuilt = LabelOf(aircraft_);
  // If the label were just the type, the comparison at the end would not show that the debug form
  // was rebuilt.
  ASSERT_NE(rebuilt, "F-16C") << "the debug form";
  aircraft_->Drawable()->SetLabel("overwritten");
  // The qualified name calls the mover's own step directly, without the aircraft's override and
  // its flight model.
  aircraft_->SimMoverClass::Exec();
  EXPECT_EQ(std::string(aircraft_->Drawable()->Label()), rebuilt);
  SetSimHooks(saved);
}

}  // namespace
