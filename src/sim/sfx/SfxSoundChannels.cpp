/*
 * Limits how often the tumbling objects' shared sounds play, with one wait per channel for all
 * callers.
 */
#include "sim/sfx/SfxSoundChannels.h"

#include "sim/core/base/SimHooks.h"

namespace {

constexpr int kChannels = 5;
constexpr unsigned kPeriodMs[kChannels] = {100, 1000, 500, 50, 50};

struct Channel {
  int sound = 0;
  unsigned nextMs = 0;
};

Channel gChannels[kChannels];

}  // namespace

void SfxSoundChannels(int mask, int soundId, int setMode, unsigned now, const float p[3]) {
  for (int i = 0; i < kChannels; ++i) {
    if ((mask & (1 << i)) == 0) continue;
    Channel& channel = gChannels[i];
    // Storing ends at the first selected channel and leaves its wait alone.
    if (setMode != 0) {
      channel.sound = soundId;
      return;
    }
    if (channel.nextMs > now + kPeriodMs[i]) channel.nextMs = 0;  // the clock went back
    // Strict: a 500 ms channel played at 1000 waits until 1501.
    if (channel.nextMs < now) {
      channel.nextMs = now + kPeriodMs[i];
      simhook::PlaySfxAt(channel.sound, p[0], p[1], p[2]);
    }
  }
}

void ResetSfxSoundChannels() {
  for (Channel& channel : gChannels) channel = Channel{};
}
