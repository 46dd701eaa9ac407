#pragma once
// The effects' budget, one set for the whole program: how many effects live, per type and in all
// (with the highest counts reached), the limits that make an effect cheaper while many live, and
// the detail level the driver derives from the player's effects option and the frame rate.
//
// The counters are read and written by constructors on the sim loop, campaign and main threads
// and by the display's effect pass; they are relaxed atomics: a budget, not exact bookkeeping.
#include <atomic>
#include <cstdint>

constexpr int kSfxTypeCount = 124;

extern std::atomic<int32_t> sfxLiveCount, sfxLiveMax;
extern std::atomic<int32_t> sfxTypeCount[kSfxTypeCount], sfxTypeMax[kSfxTypeCount];
extern std::atomic<float> sfxDetail;
extern std::atomic<int32_t> sfxTypeLimit, sfxBusyLimit, sfxLiveLimit;

// Level 0..5: the detail (level / 5, at least 0.1) and the limits from it; the sprites' effect
// detail follows (at least 0.8). At level 5: limits 200 per type, 800 live, 600 busy.
void SetSfxLevel(float level);

// The level the driver sets every tenth frame while the player's option is below 4.9: it moves a
// quarter of the way from the current detail toward the option, less so while the frame rate is
// below 15: (3 x 5 x detail + option x min(1, frameRate / 15)) / 4.
float FrameRateSfxLevel(float option, float frameRate);

// The counts of the budget (relaxed loads); a type outside 0..123 counts 0.
int32_t SfxLive();
int32_t SfxOfType(int type);
// busy(a, b): the live limit reached, or type a or b above the per-type limit.
bool SfxBusy(int a, int b);

// Registration and release: the live count always, the type's count only for 0..123.
void SfxCountIn(int type);
void SfxCountOut(int type);
// Back to the start-up values (tests, and a new sim display); the maxima too.
void ResetSfxCounters();
