#pragma once
// The air-to-air missile tones the pilot hears: the growl of a searching short-range seeker, the
// lock tone, the caged seeker's rising growl with its signal, and the seeker's background tone by
// the missile power state, over the sky or the ground.
struct MissileToneInputs {
  float signal = 0.0f;
  bool caged = true;
  bool realistic = false;
  // The missile power state (0..3), its two warm-up timers (ms) and the frame time (ms).
  int powerState = 0;
  float firstTimer = 0.0f, secondTimer = 0.0f, frameMs = 0.0f;
  // The type-17 missile always warms up as in state 1.
  bool special = false;
  bool lookingAtGround = false;
};

struct MissileTone {
  int sound = 0;
  float pitch = 1.0f;
  // The tone's pitch value as the pages show it (the background tone keeps the previous one).
  float value = 0.0f;
  bool keepsValue = false;
  bool onGround = false;
};

// The growl, the lock tone and the background tones' sound ids.
constexpr int kGrowlSound = 6, kLockToneSound = 182, kGroundToneSound = 186, kSkyToneSound = 187;

MissileTone ChooseMissileTone(const MissileToneInputs& in);
