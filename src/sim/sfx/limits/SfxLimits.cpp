/*
 * Counts live effects and their peaks, and turns one level into the limits those counts are held
 * against. SfxCountIn and SfxCountOut must be paired with the same type, or the counts drift.
 * SetSfxLevel stores the detail that FrameRateSfxLevel reads back, so calling them in turn eases
 * the level toward the player's option.
 */
#include "sim/sfx/limits/SfxLimits.h"

#include <algorithm>

#include "graphics/sprites/Drawable2DTextures.h"

std::atomic<int32_t> sfxLiveCount{0}, sfxLiveMax{0};
std::atomic<int32_t> sfxTypeCount[kSfxTypeCount], sfxTypeMax[kSfxTypeCount];
std::atomic<float> sfxDetail{1.0f};
std::atomic<int32_t> sfxTypeLimit{40}, sfxBusyLimit{150}, sfxLiveLimit{400};

namespace {

constexpr auto kRelaxed = std::memory_order_relaxed;

bool KnownType(int type) { return type >= 0 && type < kSfxTypeCount; }

// A failed exchange reloads seen, so the loop ends once value is stored or another thread has
// stored one at least as high.
void RaiseMax(std::atomic<int32_t>& max, int32_t value) {
  int32_t seen = max.load(kRelaxed);
  while (value > seen && !max.compare_exchange_weak(seen, value, kRelaxed)) {
  }
}

}  // namespace

// Level 2.5 gives v = 0.5: 120 per type, 500 live, 375 busy, while the sprites stay at 0.8.
void SetSfxLevel(float level) {
  const float v = std::max(level / 5.0f, 0.1f);
  sfxDetail.store(v, kRelaxed);
  sfxTypeLimit.store(static_cast<int32_t>(v * 160.0f) + 40, kRelaxed);
  const auto live = static_cast<int32_t>(v * 600.0f) + 200;
  sfxLiveLimit.store(live, kRelaxed);
  sfxBusyLimit.store(static_cast<int32_t>(static_cast<float>(live) * 0.75f), kRelaxed);
  SetEffectDetail(std::max(v, 0.8f));
}

// Detail 0.8 and option 2 at 30 frames per second give (12 + 2) / 4 = 3.5.
float FrameRateSfxLevel(float option, float frameRate) {
  const float f = std::min(1.0f, frameRate / 15.0f);
  return (3.0f * 5.0f * sfxDetail.load(kRelaxed) + option * f) / 4.0f;
}

int32_t SfxLive() { return sfxLiveCount.load(kRelaxed); }
int32_t SfxOfType(int type) { return KnownType(type) ? sfxTypeCount[type].load(kRelaxed) : 0; }

bool SfxBusy(int a, int b) {
  const int32_t limit = sfxTypeLimit.load(kRelaxed);
  return SfxLive() >= sfxLiveLimit.load(kRelaxed) || SfxOfType(a) > limit || SfxOfType(b) > limit;
}

void SfxCountIn(int type) {
  RaiseMax(sfxLiveMax, sfxLiveCount.fetch_add(1, kRelaxed) + 1);
  if (KnownType(type)) RaiseMax(sfxTypeMax[type], sfxTypeCount[type].fetch_add(1, kRelaxed) + 1);
}

void SfxCountOut(int type) {
  sfxLiveCount.fetch_sub(1, kRelaxed);
  if (KnownType(type)) sfxTypeCount[type].fetch_sub(1, kRelaxed);
}

// The detail and the limits are kept.
void ResetSfxCounters() {
  sfxLiveCount.store(0, kRelaxed);
  sfxLiveMax.store(0, kRelaxed);
  for (int t = 0; t < kSfxTypeCount; ++t) {
    sfxTypeCount[t].store(0, kRelaxed);
    sfxTypeMax[t].store(0, kRelaxed);
  }
}
