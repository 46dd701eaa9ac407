// The end of the campaign as the program's start-up wires it: a campaign event message of kind 2
// sets the campaign's end-game state and, with a set flag, every live unit must abort, a flight's
// aircraft in the sim are marked as ended, the other units' objects die, and a flying player's
// flight hears the end call.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "SampleCampaign.h"
#include "TempFolder.h"
#include "app/log/NotBuiltYet.h"
#include "campaign/Campaign.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/UnitFlags.h"
#include "campaign/units/base/Unit.h"
#include "campaign/units/UnitFactory.h"
#include "shell/SubsystemHooks.h"
#include "sim/core/objects/SimBase.h"
#include "vortlib/GameMessageFactory.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/messages/game/MenuMessages.h"
#include "platform/ByteCursor.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuLinkedList.h"
#include "vu/core/VuMessageWire.h"
#include "vu/core/VuSessionEntity.h"

namespace {

constexpr int kFlightType = 1;
constexpr const char* kEvaluationNote = "MissionEvaluationClass flight end at the campaign's end";

// The message as another machine sends it, received and processed here.
void ReceiveCampaignEnd(uint16_t value) {
  auto* built = new CampEventDataMsg(vuNullId, nullptr, false);
  built->kind = CampEventDataKind::campaignEnd;
  built->value16 = value;
  built->Ref();
  std::vector<uint8_t> body(static_cast<size_t>(built->Size()));
  platform::ByteWriter out(body.data(), body.size());
  ASSERT_EQ(built->Write(out), built->Size());
  built->Unref();
  VuMessage* got = VuBuildReceivedMessage(CampEventDataMsg::kType, VuSessionId(SampleCampaign::kLocalAddress + 1),
                                          vuLocalSession, body.data(), body.size());
  ASSERT_NE(got, nullptr);
  got->Ref();
  EXPECT_EQ(got->Process(false), 1);
  got->Unref();
}

template <class Test>
UnitClass* FirstLiveUnit(Test test) {
  VuListIterator walk(AllUnitList);
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    auto* unit = dynamic_cast<UnitClass*>(entity);
    if (unit != nullptr && !unit->IsDead() && test(*unit)) return unit;
  }
  return nullptr;
}

// The sample's campaign starts before any flight is planned: one of its squadron's aircraft.
UnitClass* NewSquadronFlight() {
  const UnitClass* squadron = FirstLiveUnit([](const UnitClass& unit) { return unit.IsSquadron(); });
  if (squadron == nullptr) return nullptr;
  return NewUnit(UnitDomain::air, kFlightType, squadron->ClassByte(VU_STYPE), squadron->ClassByte(VU_SPTYPE), nullptr);
}

// A sim object deaggregated from the unit, in its component list.
SimBaseClass* AddComponent(UnitClass* unit) {
  auto* object = new SimBaseClass(unit->Type());
  object->SetCampaignObject(unit);
  EXPECT_EQ(vuDatabase->SilentInsert(object), 1);
  if (unit->GetComponentList() == nullptr) unit->SetComponentList(new VuLinkedList("components"));
  unit->GetComponentList()->Insert(object);
  return object;
}

class CampaignEndStartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAllHooks();
    sample_ = std::make_unique<SampleCampaign>(CALIX_SAMPLE_DATA, save_.Path(), true);
    ASSERT_TRUE(sample_->Ready()) << sample_->Problem();
    session_.Make();
    ASSERT_EQ(TheCampaign.LoadScenarioData(GameType::campaign, "Save0"), 1);
    flight_ = NewSquadronFlight();
    ground_ = FirstLiveUnit([](const UnitClass& unit) { return unit.IsBattalion(); });
    ASSERT_NE(flight_, nullptr);
    ASSERT_NE(ground_, nullptr);
    aircraft_ = AddComponent(flight_);
    vehicle_ = AddComponent(ground_);
  }
  void TearDown() override {
    SetLocalFlyState(0);
    if (auto* session = dynamic_cast<VortanSessionEntity*>(vuLocalSessionEntity)) session->SetPlayerEntity(nullptr);
    sample_.reset();
  }

  TempFolder save_;
  CampaignMachineSession session_;
  std::unique_ptr<SampleCampaign> sample_;
  UnitClass* flight_ = nullptr;
  UnitClass* ground_ = nullptr;
  SimBaseClass* aircraft_ = nullptr;
  SimBaseClass* vehicle_ = nullptr;
};

TEST_F(CampaignEndStartupTest, AClearFlagOnlySetsTheEndGameState) {
  TheCampaign.EndGameState = 3;
  ReceiveCampaignEnd(0x1200);  // the low byte is the flag
  EXPECT_EQ(TheCampaign.EndGameState, 0);
  EXPECT_EQ(flight_->GetUnitFlags() & UnitFlag::mustAbort, 0u);
  EXPECT_FALSE(aircraft_->CampaignEnded());
  EXPECT_FALSE(vehicle_->IsDead());
}

TEST_F(CampaignEndStartupTest, ASetFlagEndsEveryLiveUnitsMissionAndItsObjects) {
  ReceiveCampaignEnd(0x0102);
  EXPECT_EQ(TheCampaign.EndGameState, 2);
  VuListIterator walk(AllUnitList);
  int live = 0;
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    auto* unit = dynamic_cast<UnitClass*>(entity);
    if (unit == nullptr || unit->IsDead()) continue;
    ++live;
    EXPECT_NE(unit->GetUnitFlags() & UnitFlag::mustAbort, 0u) << "unit " << unit->GetCampID();
  }
  EXPECT_GE(live, 2);
  EXPECT_TRUE(aircraft_->CampaignEnded());
  EXPECT_FALSE(aircraft_->IsDead()) << "a flight's aircraft fly home";
  EXPECT_TRUE(vehicle_->IsDead());
  EXPECT_FALSE(vehicle_->CampaignEnded());
}

// Only a flying player's flight hears it; the evaluation's note of the flight's end follows.
TEST_F(CampaignEndStartupTest, TheFlyingPlayersFlightIsToldTheCampaignIsOver) {
  auto* session = dynamic_cast<VortanSessionEntity*>(vuLocalSessionEntity);
  ASSERT_NE(session, nullptr);
  session->SetPlayerEntity(aircraft_);
  for (const int flyState : {2, 3}) {
    SCOPED_TRACE(flyState);
    SetLocalFlyState(flyState);
    SetNotBuiltYetTrace(true);
    ReceiveCampaignEnd(1);
    const std::vector<std::string> calls = TakeNotBuiltYetTrace();
    SetNotBuiltYetTrace(false);
    const bool noted = std::find(calls.begin(), calls.end(), kEvaluationNote) != calls.end();
    EXPECT_EQ(noted, flyState == 3);
  }
}

}  // namespace
