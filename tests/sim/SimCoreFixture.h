#pragma once
// The sim core's tests: the game layer's library started with its small class table (GameLayerFixture.h)
// and the sim's own classes added, the dirty-data priorities of the sim base, the sim driver's
// lists made, and recording hooks and drawables in place of the display.
#include <functional>
#include <string>
#include <vector>

#include "GameLayerFixture.h"
#include "sim/core/objects/SimBase.h"
#include "sim/core/base/SimDrawable.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/objects/SimMover.h"

namespace simtest {

// Class-table indices of the sim's classes behind the game layer's (type = index + 100).
enum SimClass : int {
  fighter = gamelayer::count,  // air vehicle 2, 7, 1, 7, 3: 57 DOFs, 25 switches, 6 vertex DOFs
  helicopter,                  // air vehicle of type 5: 6, 2, 0
  tank,                        // land vehicle 3, 7, 1: 3, 1, 0
  building,                    // feature 3, 2, 1
  simClassEnd,
};
inline uint16_t TypeOf(int index) { return static_cast<uint16_t>(index + 100); }
inline constexpr uint16_t kAircraftType = gamelayer::aircraft + 100;  // 2, 7, 1, 1, 1: 29, 8, 6

// What the hooks were asked, in order.
struct HookLog {
  std::vector<std::string> calls;
  float ground = 0.0f;
  float ceiling = 0.0f;
  int viewMode = 0;
  int terrainChecks = 0;
  bool Saw(const std::string& call) const;
  int Count(const std::string& call) const;
};
extern HookLog gHookLog;

// The sim base's priorities in the test: entry kPriorityFirst + n scores 1000 + n.
inline uint32_t TestScore(SimBaseClass::Priority priority) { return 1000u + static_cast<uint32_t>(priority); }

// A drawable that records what it is told.
class RecordingDrawable : public SimDrawable {
 public:
  void SetSwitchMask(int n, uint32_t value) override { calls.push_back("switch " + std::to_string(n) + "=" + std::to_string(value)); }
  void SetDOFangle(int n, float) override { calls.push_back("angle " + std::to_string(n)); }
  void SetDOFoffset(int n, float) override { calls.push_back("offset " + std::to_string(n)); }
  void SetVertexDOF(int n, float) override { calls.push_back("vertex " + std::to_string(n)); }
  float Radius() const override { return radius; }
  double X() const override { return x; }
  double Y() const override { return y; }
  float BoxHeight() const override { return height; }
  bool SegmentHits(float, float, float, float, float, float) const override { return hits; }
  float GroundHeight() const override { return groundHeight; }
  void SetGroundHeight(float h, uint32_t at) override {
    groundHeight = h;
    refreshAt = at;
  }
  uint32_t GroundHeightRefreshTime() const override { return refreshAt; }
  const char* Label() const override { return label.c_str(); }
  void SetLabel(const char* text) override { label = text; }
  void SetTargeted(bool on) override { targeted = on; }

  int Count(const std::string& prefix) const;
  std::vector<std::string> calls;
  float radius = 10.0f, height = 0.0f, groundHeight = 0.0f;
  double x = 0.0, y = 0.0;
  uint32_t refreshAt = 0;
  bool hits = false, targeted = false;
  std::string label;
};

// A mover whose kind, ground handling and step the test sets.
class TestMover : public SimMoverClass {
 public:
  explicit TestMover(uint16_t type) : SimMoverClass(type) {}
  explicit TestMover(platform::ByteReader& stream) : SimMoverClass(stream) {}
  bool IsAirplane() const override { return airplane; }
  float GroundClearance() const override { return clearance; }
  bool SnapsToGround() const override { return snaps; }
  bool Exec() override {
    ++steps;
    if (onStep) onStep(*this);
    return SimMoverClass::Exec();
  }
  using VuEntity::SetId;
  using VuEntity::SetOwnerIdQuietly;

  bool airplane = false;
  bool snaps = false;
  float clearance = 0.0f;
  int steps = 0;
  std::function<void(TestMover&)> onStep;
};

class SimCoreTest : public gamelayer::GameLayerTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A mover of this machine (or of the remote session), in the database.
  TestMover* NewMover(uint16_t type, bool local = true);
  // The display's part: the drawable given to each waking object.
  RecordingDrawable* DrawableOf(SimBaseClass* object);

  static constexpr uint32_t kRemote = 0x0A000009;
  std::vector<std::unique_ptr<RecordingDrawable>> drawables_;
};

}  // namespace simtest
