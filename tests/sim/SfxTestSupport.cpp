/*
 * Sets up and clears the shared state that effect tests run on, and reads back what the driver has
 * queued. SetUp fixes the clock, seed, wind and level before a test builds effects, and routes
 * positional sounds into a list. TearDown empties the driver's lists first, so that its check of
 * the live count sees only effects that were never released.
 */
#include "SfxTestSupport.h"

#include "graphics/sprites/Drawable2D.h"
#include "platform/Rand.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/sfx/SfxSoundChannels.h"

namespace {

// The sound hook's lambda captures nothing, so it reaches its list through this file-level vector.
std::vector<int> gSounds;

}  // namespace

void SfxTest::SetUp() {
  ResetSfxCounters();
  SetSfxLevel(5.0f);
  ResetSfxSoundChannels();
  platform::Srand(1234);
  SetSfxClockForTest(10000);
  sfxWind[0] = sfxWind[1] = 0.0f;
  sfxWindRefreshMs = 0xFFFFFFFFu;
  OTWDriver.simRunning = 1;
  gSounds.clear();
  SimHooks hooks = CurrentSimHooks();
  hooks.playSfxAt = [](int id, float, float, float, float) { gSounds.push_back(id); };
  SetSimHooks(hooks);
}

void SfxTest::TearDown() {
  OTWDriver.ClearSfxLists();
  OTWDriver.RunDeferredListChanges();  // off the sim loop the drawables' removal waits for a frame
  OTWDriver.simRunning = 0;
  ClearSfxClockForTest();
  EXPECT_EQ(SfxLive(), 0) << "every effect leaves the budget";
  ResetSfxCounters();
  SimHooks hooks = CurrentSimHooks();
  hooks.playSfxAt = nullptr;
  SetSimHooks(hooks);
}

std::map<int, int> SfxTest::Counts() {
  std::map<int, int> counts;
  for (int t = 0; t < kSfxTypeCount; ++t) {
    if (SfxOfType(t) != 0) counts[t] = SfxOfType(t);
  }
  return counts;
}

// This is a net change: going from 2 to 5 gives 3, but one effect leaving while another of its
// type arrives gives nothing.
std::map<int, int> SfxTest::QueuedSince(const std::map<int, int>& before) {
  std::map<int, int> queued;
  for (const auto& [type, n] : Counts()) {
    const auto was = before.find(type);
    const int added = n - (was != before.end() ? was->second : 0);
    if (added > 0) queued[type] = added;
  }
  return queued;
}

const std::vector<int>& SfxTest::Sounds() { return gSounds; }
void SfxTest::ClearSounds() { gSounds.clear(); }

void SfxTest::Frame(unsigned ms, float frameSeconds) {
  SetSfxClockForTest(ms);
  gMajorFrameSec = frameSeconds;
  OTWDriver.ExecSfx();
}

float DisplayTimeOf(int kind, float scale) { return Drawable2D(kind, scale, Tpoint{}).GetDisplayTime(); }

std::vector<SfxClass*> QueuedOfType(int type) {
  std::vector<SfxClass*> out;
  const auto& queued = OTWDriver.QueuedSfx();
  // The driver holds the newest effect first, so walking backwards gives the oldest first. The
  // pointers stay the driver's and end with its lists.
  for (auto it = queued.rbegin(); it != queued.rend(); ++it) {
    auto* effect = dynamic_cast<SfxClass*>(*it);
    if (effect != nullptr && effect->type == type) out.push_back(effect);
  }
  return out;
}

std::map<int, int> QueuedTypes() {
  std::map<int, int> types;
  for (QueuedEffect* queued : OTWDriver.QueuedSfx()) {
    if (auto* effect = dynamic_cast<SfxClass*>(queued)) ++types[effect->type];
  }
  return types;
}
