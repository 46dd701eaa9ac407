// The player's airframe model seen from the 2D cockpit: which of its switches the panel and the
// options turn on, what it copies of the player's animation, and how it is made.
#include <gtest/gtest.h>

#include "CockpitFileFixture.h"
#include "app/PlayerOptions.h"
#include "graphics/drawables/DrawableBSP.h"
#include "objects/ObjectFixture.h"
#include "sim/core/objects/SimVehicle.h"
#include "vortlib/entities/GameTypes.h"

namespace {

namespace K = CockpitRecordKind;
// Builds a small object library and a one-panel cockpit, then checks the airframe model that the
// cockpit draws around the player. The library holds the same object twice, numbered by kPlain and
// kTeam, with just enough degrees of freedom and switches for the highest ones read. Drawing
// applies the panel's and the options' switches first and copies the player's animation
// afterwards, so what a test reads after one draw is partly meant for the next frame.
constexpr int kPlain = 0, kTeam = 1, kDOFs = 45, kSwitches = 9;

// A player whose degree of freedom n is 0.5 + n / 100 and whose switch n is 100 + n.
class Player : public SimVehicleClass {
 public:
  Player() : SimVehicleClass(0) {}
  // Each degree has a value of its own that is never zero for the degrees used, so a wrong source,
  // a lost sign or a skipped copy shows in the result.
  float GetDOFValue(int n) const override { return 0.5f + 0.01f * static_cast<float>(n); }
  uint32_t GetSwitch(int n) const override { return 100u + static_cast<uint32_t>(n); }
};

class CockpitAirframeModel : public CockpitFileFixture {
 protected:
  void SetUp() override {
    CockpitFileFixture::SetUp();
    library_.Begin();
    // The options are global and the tests change them, so they are saved here and put back before
    // the library ends.
    saved_ = gPlayerOptions;
    const auto model = objecttest::Object(2.0f, {{0, 100.0f}}, 5, kSwitches, kDOFs, {{1, 2, 0}, {1, -2, 0}, {0, 3, 1}, {0, -3, 1}}, 4);
    library_.Load(objecttest::LibraryFiles::Image({objecttest::QuadBlock()}, {model, model}));
  }
  void TearDown() override {
    gPlayerOptions = saved_;
    library_.End();
    CockpitFileFixture::TearDown();
  }
  // A 2D cockpit of one forward panel with the airframe flag given, its model object 0.
  std::unique_ptr<CockpitManager> Cockpit(int airframe) {
    CPManagerRecord manager = Manager(0, 1);
    // The two numbers let the cockpit choose between the plain object and the team one. The
    // records must be written and mounted before the load, which reads them back from the file.
    manager.airframeId = kPlain, manager.airframeTeamId = kTeam;
    CPPanelRecord panel = Panel(1100);
    panel.airframe = airframe;
    WriteCockpit({Record(K::manager, manager), Record(K::panel, panel)});
    Mount();
    auto cockpit = CockpitFileFixture::Load();
    // SetActivePanel only names the next panel. ActivatePendingPanel makes it the active one, and
    // the panel's airframe flag counts only then.
    cockpit->SetActivePanel(1100);
    cockpit->ActivatePendingPanel();
    return cockpit;
  }
  objecttest::LibraryFiles library_;
  PlayerOptionsClass saved_;
};

TEST_F(CockpitAirframeModel, ThePanelAndTheOptionsTurnTheAirframeAndTheCuesOn) {
  struct Case {
    int airframe;
    float detail;
    int cues;
    uint32_t airframeSwitch, cueSwitch;
    bool animated;
  };
  // The airframe needs both the panel's flag and a detail of at least 1, and the cues need a
  // setting of 2 or 3. Either one is enough for the model to be drawn and animated.
  for (const Case& c : {Case{1, 1.0f, 0, 1, 0, true}, Case{1, 0.5f, 0, 0, 0, false}, Case{0, 2.0f, 0, 0, 0, false},
                        Case{0, 2.0f, 2, 0, 1, true}, Case{0, 2.0f, 3, 0, 1, true}, Case{1, 2.0f, 1, 1, 0, true}}) {
    gPlayerOptions.AirframeDetail = c.detail;
    gPlayerOptions.CueSetting = c.cues;
    const auto cockpit = Cockpit(c.airframe);
    Player player;
    cockpit->SetOwnship(&player);
    const DrawableBSP* model = cockpit->AirframeModel();
    ASSERT_NE(model, nullptr);
    cockpit->DrawAirframeModel();
    const std::string row = "airframe " + std::to_string(c.airframe) + " detail " + std::to_string(c.detail) +
                            " cues " + std::to_string(c.cues);
    EXPECT_EQ(model->instance.switches[3], c.cueSwitch) << row;
    if (!c.animated) {
      // Only rows that draw nothing can check this switch. In the others the copy that follows the
      // draw has already put the player's 107 in its place.
      EXPECT_EQ(model->instance.switches[7], c.airframeSwitch) << row;
      EXPECT_EQ(model->instance.DOFs[5].rotation, 0.0f) << row << ": nothing drawn, nothing taken";
      continue;
    }
    // Taken for the next frame: the player's switches 6 to 8 and 42 degrees of freedom.
    EXPECT_EQ(model->instance.switches[6], 106u) << row;
    EXPECT_EQ(model->instance.switches[7], 107u) << row;
    EXPECT_EQ(model->instance.switches[8], 108u) << row;
  }
}

TEST_F(CockpitAirframeModel, TheModelTakesThePlayersDegreesOfFreedomItsFirstTwoMirrored) {
  const auto cockpit = Cockpit(1);
  Player player;
  cockpit->SetOwnship(&player);
  cockpit->DrawAirframeModel();
  const DrawableBSP& model = *cockpit->AirframeModel();
  struct Case {
    int dof, playerDof;
    float sign;
  };
  // The model's degrees are not numbered like the player's: model degree 5 takes player degree 9
  // and so becomes 0.59. Player degrees 0 and 1 are used twice, mirrored in model degrees 0 and 1
  // and with their own sign in 18 and 19.
  for (const Case& c : {Case{0, 0, -1}, Case{1, 1, -1}, Case{2, 2, 1}, Case{5, 9, 1}, Case{11, 30, 1}, Case{12, 28, 1},
                        Case{17, 44, 1}, Case{18, 0, 1}, Case{19, 1, 1}, Case{20, 6, 1}, Case{41, 27, 1}}) {
    EXPECT_FLOAT_EQ(model.instance.DOFs[static_cast<size_t>(c.dof)].rotation, c.sign * player.GetDOFValue(c.playerDof))
        << "model degree " << c.dof;
  }
}

TEST_F(CockpitAirframeModel, NoModelWithoutItsObjectOrInThePadlockCockpit) {
  const auto dogfight = CreateAirframeModel(kPlain, kTeam, GameType::dogfight, 2);
  ASSERT_NE(dogfight, nullptr);
  EXPECT_EQ(dogfight->GetID(), kTeam);
  EXPECT_FLOAT_EQ(dogfight->Radius(), 20.0f) << "ten times the object's radius";
  struct Case {
    int team, textureSet;
  };
  // The texture set follows a table of teams, not the number itself: team 1 takes set 3, and teams
  // 0 and 4 share set 2.
  for (const Case& c : {Case{1, 3}, Case{2, 4}, Case{3, 1}, Case{4, 2}, Case{0, 2}}) {
    EXPECT_EQ(CreateAirframeModel(kPlain, kTeam, GameType::dogfight, c.team)->instance.TextureSet(), c.textureSet)
        << "team " << c.team;
  }
  // Outside a dogfight the team has no say and the plain object is used.
  EXPECT_EQ(CreateAirframeModel(kPlain, kTeam, GameType::campaign, 2)->GetID(), kPlain);
  EXPECT_EQ(CreateAirframeModel(7, kTeam, GameType::campaign, 2), nullptr) << "the library has no object 7";

  // The padlock cockpit has a file name of its own, so a valid file is written for it. The missing
  // model then comes from the kind of cockpit and not from a failed load.
  WriteFolderFile("bpadlock.dat", EncodeCockpitFile({Record(K::manager, Manager(0, 1)), Record(K::panel, Panel(100))}));
  Mount();
  EXPECT_EQ(CockpitFileFixture::Load(CockpitManager::kPadlock)->AirframeModel(), nullptr);
}

}  // namespace
