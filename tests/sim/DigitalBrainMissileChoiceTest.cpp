// The missile against the air target: the margins and tolerances among the candidates, the 3 nm
// rule, heat seekers among themselves; the ranges, counts and armed flag the choice leaves; and
// the gun left to a lone ace out of missiles in a dogfight.
#include <gtest/gtest.h>

#include <vector>

#include "InGame.h"
#include "PictureTestSupport.h"
#include "sim/core/base/SimStores.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/VortanGameEntity.h"
#include "vortlib/entities/VortanSessionEntity.h"

namespace simtest {
namespace {

constexpr float kNm = DigitalBrain::kNm;
// Seeker kinds as the candidates carry them. The rows also use kind 6, which the choice must treat
// like radar.
constexpr int kIr = 0, kRadar = 1;

// Reports a loaded gun whatever is carried, so the selection can fall back on the gun without the
// test fitting any weapon.
class GunStores : public SimStores {
 public:
  using SimStores::SimStores;
  bool HasGun() const override { return true; }
  bool GunHasRounds() const override { return true; }
};

// Sets only the two values these rows vary, seeker kind and maximum range in feet; the rest keep
// their defaults.
DigitalBrain::MissileCandidate Missile(int kind, float rMaxNm) {
  DigitalBrain::MissileCandidate c;
  c.seekerKind = kind;
  c.rMax = rMaxNm * kNm;
  return c;
}

// The margin is the missile's maximum range less the target's range: at 1 nm, heat seekers
// reaching 2 and 4 nm have margins of 1 and 3, so the second wins. A lone heat seeker is taken
// even with a negative margin, 2 nm of reach at 5 nm, while a radar missile out of reach gives -1.
TEST(MissileChoiceTest, MarginsTolerancesAndTheThreeMileRule) {
  const struct {
    const char* what;
    std::vector<DigitalBrain::MissileCandidate> candidates;
    float rangeNm;
    int chosen;
  } rows[] = {
      {"a heat seeker is taken first whatever the range", {Missile(kIr, 2.0f)}, 5.0f, 0},
      {"a radar missile does not replace a heat seeker", {Missile(kIr, 3.0f), Missile(kRadar, 20.0f)}, 2.0f, 0},
      {"a heat seeker with a larger margin replaces one", {Missile(kIr, 2.0f), Missile(kIr, 4.0f)}, 1.0f, 1},
      {"a heat seeker with a smaller margin does not", {Missile(kIr, 4.0f), Missile(kIr, 2.0f)}, 1.0f, 0},
      {"the longer radar missile replaces a shorter one", {Missile(kRadar, 10.0f), Missile(kRadar, 20.0f)}, 5.0f, 1},
      {"beyond 3 nm a radar missile in reach", {Missile(kRadar, 6.0f)}, 4.0f, 0},
      {"a radar missile out of reach", {Missile(kRadar, 2.0f)}, 2.5f, -1},
      {"a radar-homing kind counts as radar", {Missile(6, 10.0f), Missile(kRadar, 20.0f)}, 5.0f, 1},
      {"none offered", {}, 5.0f, -1},
  };
  for (const auto& row : rows) {
    // The result is an index into the candidates, or -1 for none. For the empty row the count is
    // 0, so the pointer must not be read.
    EXPECT_EQ(DigitalBrain::ChooseMissile(row.candidates.data(), static_cast<int>(row.candidates.size()),
                                          row.rangeNm * kNm),
              row.chosen)
        << row.what;
  }
  const DigitalBrain::MissileCandidate one = Missile(kIr, 2.0f);
  // A negative range stands for no target, and then even the heat seeker, otherwise taken at any
  // range, is refused.
  EXPECT_EQ(DigitalBrain::ChooseMissile(&one, 1, -1.0f), -1) << "no air target";
}

class MissileSelectionTest : public PictureTest {};

TEST_F(MissileSelectionTest, TheChoiceLeavesTheRangesTheCountAndTheArmedFlag) {
  MakeFlight(1, 1);
  PictureBrain& brain = Brain(0);
  Aircraft(0)->Sms = std::make_unique<GunStores>(Aircraft(0));
  SimTargetEntry* entry = Listed(0, Enemy(8.0f * kNm));
  brain.SetTarget(entry);
  entry->LocalData()->range = 8.0f * kNm;
  brain.offerMissiles = true;
  brain.offered = {Missile(kIr, 3.0f), Missile(kRadar, 12.0f), Missile(kRadar, 20.0f)};
  // The qualified name calls the base class's code directly, bypassing any override in
  // PictureBrain.
  brain.DigitalBrain::SelectMissile();
  EXPECT_EQ(brain.maxMissileRange, 20.0f * kNm);
  EXPECT_EQ(brain.weaponRMax, 20.0f * kNm);
  // Counts the 12 and 20 nm radar missiles but not the heat seeker.
  EXPECT_EQ(brain.longRangeMissiles, 2);
  EXPECT_TRUE(Aircraft(0)->IsSetFlag(0x4000));
  brain.offered = {};
  // Run again on the same brain, so every result of the first choice has to be replaced: the range
  // falls to 6,000 ft, and the count, flag and current missile are cleared.
  brain.DigitalBrain::SelectMissile();
  EXPECT_EQ(brain.maxMissileRange, 6000.0f) << "the gun's";
  EXPECT_EQ(brain.longRangeMissiles, 0);
  EXPECT_FALSE(Aircraft(0)->IsSetFlag(0x4000));
  EXPECT_EQ(brain.curMissile, nullptr);
}

// No candidates are offered, so the brain has only its gun. The gun is withheld only when the
// conditions meet: skill 4, a dogfight or tactical engagement, and a target at 8 nm. Coming in to
// 6 nm, dropping to skill 3 or flying a campaign each allows it again.
TEST_F(MissileSelectionTest, ALoneAceOutOfMissilesInADogfightKeepsTheGunForTheClose) {
  MakeFlight(1, 1);
  PictureBrain& brain = Brain(0);
  Aircraft(0)->Sms = std::make_unique<GunStores>(Aircraft(0));
  SimTargetEntry* entry = Listed(0, Enemy(8.0f * kNm));
  brain.SetTarget(entry);
  brain.offerMissiles = true;
  const struct {
    int game, skill;
    float rangeNm;
    bool allowed;
  } rows[] = {{GameType::dogfight, 4, 8.0f, false}, {GameType::dogfight, 4, 6.0f, true},
              {GameType::dogfight, 3, 8.0f, true}, {GameType::campaign, 4, 8.0f, true},
              {GameType::tacticalEngagement, 4, 8.0f, false}};
  for (const auto& row : rows) {
    // Lives for one row, so the game type is set before the choice runs and ends with the loop
    // pass.
    InGame game(row.game);
    brain.skillLevel = row.skill;
    entry->LocalData()->range = row.rangeNm * kNm;
    brain.DigitalBrain::SelectMissile();
    EXPECT_EQ(brain.gunsAllowed, row.allowed) << row.game << " " << row.skill << " " << row.rangeNm;
  }
}

}  // namespace
}  // namespace simtest
