#pragma once
// What the tape player's tests share: the game layer's class table with an aircraft (the sample
// fighter model, which has switches), a missile, a bridge span class with its end pieces, the
// sample 3D objects, a recording folder of their own, a viewpoint to show drawables in, and a
// fake millisecond clock the player reads as its multimedia timer.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameLayerFixture.h"
#include "TapeBuilder.h"
#include "TempFolder.h"
#include "acmi/player/ACMITapePlayer.h"
#include "app/GlobalSettings.h"
#include "graphics/objects/ObjectParent.h"
#include "graphics/otw/RViewPoint.h"
#include "vortlib/classtable/ClassData.h"

namespace acmitest {

inline uint32_t gFakeMs = 0;
inline uint32_t FakeClock() { return gFakeMs; }

// Class-table types beyond the game layer's: index + 100.
enum TapeClass : int { missile = gamelayer::count, span, wall };
inline constexpr uint16_t TypeOf(int index) { return static_cast<uint16_t>(index + 100); }
inline constexpr int kFighterModel = 101;

class TapePlayerTest : public gamelayer::GameLayerTest {
 protected:
  void SetUp() override {
    GameLayerTest::SetUp();
    savedFolder_ = gFolders.acmibin;
    gFolders.acmibin = folder_.Path();
    gFakeMs = 100000;
    ClassTableEntry& aircraft = gClassTables.entries[gamelayer::aircraft];
    for (int s = 0; s < 8; ++s) aircraft.visType[s] = kFighterModel;
    gClassTables.entries.push_back(gamelayer::MakeEntry(missile, {2, 8, 1}));
    gClassTables.features.reserve(4);
    // A bridge span: its own models 20..23, end pieces 24 (after a destroyed previous), 25 (before
    // a destroyed next) and 26 (both).
    ClassTableEntry spanEntry = gamelayer::MakeEntry(span, {3, 2, 3, 1});
    const uint16_t spanModels[8] = {20, 21, 22, 23, 24, 25, 26, 27};
    for (int s = 0; s < 8; ++s) spanEntry.visType[s] = spanModels[s];
    FeatureClassData& spanData = gClassTables.features.emplace_back();
    spanData.Flags = 0x200;
    spanEntry.dataType = ClassDataKind::feature;
    spanEntry.dataPtr = &spanData;
    gClassTables.entries.push_back(spanEntry);
    ClassTableEntry wallEntry = gamelayer::MakeEntry(wall, {3, 2, 4, 1});
    for (int s = 0; s < 8; ++s) wallEntry.visType[s] = static_cast<uint16_t>(kFighterModel);
    FeatureClassData& wallData = gClassTables.features.emplace_back();
    wallEntry.dataType = ClassDataKind::feature;
    wallEntry.dataPtr = &wallData;
    gClassTables.entries.push_back(wallEntry);
    const std::string objects = std::string(CALIX_SAMPLE_DATA) + "/terrdata/objects";
    ObjectParent::SetupLibrary((objects + "/RudazEre").c_str());
    view_.Setup(8 * 3279.98f, 0, 4, 0.0f, false);
  }
  void TearDown() override {
    player_.reset();
    view_.Cleanup();
    ObjectParent::CleanupLibrary();
    gFolders.acmibin = savedFolder_;
    GameLayerTest::TearDown();
  }

  ACMITapePlayer& Load(const TapeBuilder& tape, const std::string& name = "test.vhs") {
    EXPECT_TRUE(tape.Write(folder_ / name));
    player_ = std::make_unique<ACMITapePlayer>(name, nullptr, &view_, FakeClock);
    EXPECT_TRUE(player_->IsLoaded());
    return *player_;
  }
  // One displayed frame: ms of real time pass, the tape updates and its scene follows.
  void Frame(uint32_t ms) {
    gFakeMs += ms;
    player_->Update();
    player_->UpdateEntities();
  }
  void SeekTo(float t) {
    const float total = player_->TotalTime() - ACMITapePlayer::kEndMargin;
    player_->SeekFraction(total > 0 ? (t - player_->StartTime()) / total : 0.0f);
    player_->UpdateEntities();
  }

  TempFolder folder_;
  RViewPoint view_;
  std::unique_ptr<ACMITapePlayer> player_;

 private:
  std::string savedFolder_;
};

// An entity flying north at `speed` ft/s from x0, a record every `step` seconds from t0 to t1.
inline TapeEntity Straight(int uid, int type, int flags, float t0, float t1, float step, float speed,
                           float x0 = 0.0f, float z = -5000.0f) {
  TapeEntity e;
  e.uid = uid, e.type = type, e.flags = flags;
  for (float t = t0; t <= t1 + 1e-4f; t += step) {
    TapePosition p;
    p.time = t, p.x = x0 + speed * (t - t0), p.y = 0, p.z = z;
    e.positions.push_back(p);
  }
  return e;
}

}  // namespace acmitest
