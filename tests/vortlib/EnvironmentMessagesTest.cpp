// What the environment, track and effect messages do where they arrive: the evaluation's landing
// and ATC violation, the persistent objects, the on-screen text and laser designation, each
// through the hooks the layers above register.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "GameEntityFixture.h"
#include "VuTestLibrary.h"
#include "vortlib/messages/game/EnvironmentMessages.h"
#include "vortlib/messages/game/MessageHooks.h"

namespace {

// Points at the running test's list, so that hooks without captures can reach it. It is null
// outside a test, and Done then drops its text.
std::vector<std::string>* gDone = nullptr;

// Turns a hook call into one line of text, so that a test can compare calls, their values and
// their order as a list of strings. Lines longer than 159 characters are cut off.
void Done(const char* format, auto... values) {
  char text[160];
  std::snprintf(text, sizeof text, format, values...);
  if (gDone != nullptr) gDone->push_back(text);
}

class EnvironmentMessagesTest : public VuLibraryTest {
 protected:
  // The library is started first, then each layer's hooks are replaced by ones that only note
  // their arguments.
  void SetUp() override {
    VuLibraryTest::SetUp();
    gDone = &done_;
    CampaignCombatMessageHooks campaign;
    campaign.addPersistent = [](const PersistentObjectRequest& r) {
      Done("persistent %d type %d until %u at %g %g of %u", r.kind, r.type, r.time, r.x, r.y, r.entity.num);
    };
    SetCampaignCombatMessageHooks(campaign);
    EvaluationMessageHooks evaluation;
    evaluation.landing = [](const LandingMsg& m) { Done("landing %d %d", m.landed.flightCampId, m.landed.pilotSlot); };
    evaluation.atcViolation = [](const ATCViolationMsg& m) { Done("violation %d", m.violator.flightCampId); };
    SetEvaluationMessageHooks(evaluation);
    DisplayMessageHooks display;
    display.showMessage = [](const char* text, float seconds) { Done("show '%s' %g", text, seconds); };
    SetDisplayMessageHooks(display);
    SimMessageHooks sim;
    sim.setSimFlag = [](VuEntity*, int32_t bits, bool on) { Done("sim flag %d %d", bits, on ? 1 : 0); };
    SetSimMessageHooks(sim);
  }
  // Undoes SetUp in reverse: the hooks are emptied while the list still exists, then the pointer
  // to it is cleared, and the library stops last.
  void TearDown() override {
    SetCampaignCombatMessageHooks({});
    SetEvaluationMessageHooks({});
    SetDisplayMessageHooks({});
    SetSimMessageHooks({});
    gDone = nullptr;
    VuLibraryTest::TearDown();
  }
  // Hands over the notes and leaves the list empty, so each check sees only what happened since
  // the one before.
  std::vector<std::string> TakeDone() { return std::exchange(done_, {}); }
  // The entity has to be in the database, because the messages carry only an id and look the
  // entity up by it.
  TestGameEntity* Entity() {
    auto* entity = new TestGameEntity(kPlainType);
    EXPECT_EQ(vuDatabase->SilentInsert(entity), 1);
    return entity;
  }

  std::vector<std::string> done_;
};

TEST_F(EnvironmentMessagesTest, LandingsEffectsTextsAndLasersReachTheirLayers) {
  TestGameEntity* aircraft = Entity();
  LandingMsg landing(aircraft->Id(), nullptr, false);
  landing.landed = {7, 2};
  EXPECT_EQ(landing.Process(false), 0);
  ATCViolationMsg violation(aircraft->Id(), nullptr, false);
  violation.violator = {-3, 1};
  EXPECT_EQ(violation.Process(false), 0);
  // No entity has this id, so the message is refused with -1 and its hook stays silent, which the
  // list of just two notes below confirms.
  LandingMsg unknown(VU_ID{77, 77}, nullptr, false);
  EXPECT_EQ(unknown.Process(false), -1);
  EXPECT_EQ(TakeDone(), (std::vector<std::string>{"landing 7 2", "violation -3"}));

  // The third kind, 5, is neither of the known ones. Process still returns 0 for it but makes no
  // persistent object, so three messages leave two notes.
  for (const int16_t kind : {AddSFXMsg::kBoundToEntity, AddSFXMsg::kAtPosition, int16_t{5}}) {
    AddSFXMsg effect(kind == AddSFXMsg::kBoundToEntity ? aircraft->Id() : vuNullId, nullptr, false);
    effect.kind = kind;
    effect.objectType = 12;
    effect.time = 90000;
    effect.x = 1.5f;
    effect.y = 2.5f;
    EXPECT_EQ(effect.Process(false), 0);
  }
  // The entity's number is known only at run time, so the expected line is formatted here. The
  // effect at a position has the null id and reports entity 0.
  char bound[96];
  std::snprintf(bound, sizeof bound, "persistent 97 type 12 until 90000 at 1.5 2.5 of %u", aircraft->Id().num);
  EXPECT_EQ(TakeDone(), (std::vector<std::string>{bound, "persistent 98 type 12 until 90000 at 1.5 2.5 of 0"}));

  GraphicsTextDisplayMsg text(VU_ID{1, 2}, nullptr, false);
  text.text = {'h', 'i', 0, 'x'};  // shown up to its first zero
  EXPECT_EQ(text.Process(false), 1);
  EXPECT_EQ(TakeDone(), (std::vector<std::string>{"show 'hi' 15"}));

  aircraft->SetEntityKind(EntityKind::sim);
  LaserDesignateMsg laser(VU_ID{1, 2}, nullptr, false);
  // Process returns 1 even for an unknown target, so the return value cannot show that nothing was
  // flagged. The list of notes at the end does: it starts with the flag set by state 1, followed
  // by the one cleared by state 0.
  laser.designatedId = VU_ID{77, 77};  // unknown: nothing changes
  laser.state = 0;
  EXPECT_EQ(laser.Process(false), 1);
  laser.designatedId = aircraft->Id();
  laser.state = 1;
  EXPECT_EQ(laser.Process(false), 1);
  laser.state = 0;
  EXPECT_EQ(laser.Process(false), 1);
  EXPECT_EQ(TakeDone(), (std::vector<std::string>{"sim flag 8192 1", "sim flag 8192 0"}));
}

}  // namespace
