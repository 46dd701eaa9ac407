#pragma once
// config\feedback.ini: the force-feedback effects as a profile file. Section "EffectData" holds
// "numEffects"; sections "Effect0", "Effect1", ... one effect each: the common keys "flags",
// "duration", "SamplePeriod", "gain", "triggerButton", "triggerRepeatInterval", "numAxes",
// "hasDirection", "axes%d", "direction%d", the envelope ("envelopeAttackLevel", absent or -1 for
// none, "envelopeAttackTime", "envelopeFadeLevel", "envelopeFadeTime"), "effectType" (1 constant,
// 2 ramp, 3 periodic, 4 condition, 5 custom) and its type's keys. Every value is an integer;
// absent keys read 0.
//
// The counts size what is read: 0..kMaxFeedbackEffects effects, at most the device's axes, and
// custom forces of at most kMaxCustomChannels x kMaxCustomSamples; an effect beyond them is
// logged and skipped.
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/Haptic.h"
#include "platform/files/ProfileText.h"

inline constexpr int kMaxFeedbackEffects = 20;
inline constexpr int kMaxCustomChannels = 4, kMaxCustomSamples = 1024;

enum class FeedbackType { none = 0, constant = 1, ramp = 2, periodic = 3, condition = 4, custom = 5 };

struct FeedbackEffectData {
  FeedbackType type = FeedbackType::none;
  bool hasDirection = false;
  bool waveformGiven = false;  // "periodicType" named one of the five
  platform::HapticEffect effect;
};

// The number of effects the file names; none (logged) outside 0..kMaxFeedbackEffects.
std::optional<int> FeedbackEffectCount(const platform::ProfileText& ini);
// Effect n read for a device of `deviceAxes` axes; none (logged) when its counts are refused.
std::optional<FeedbackEffectData> ReadFeedbackEffect(const platform::ProfileText& ini, int n, int deviceAxes);
