/*
 * Turns the numbered sections of a force-feedback profile into effect records for a device. A
 * caller asks for the effect count first and then reads each effect by its number, giving the
 * number of axes of its device. Within an effect the common keys and axes are read before the
 * type's own keys, because a condition is sized by the axes already stored. A count out of range
 * is logged and gives no value, and nothing is kept between calls.
 */
#include "sim/input/FeedbackIni.h"

#include "app/log/LogFile.h"

namespace {

using platform::HapticCondition;
using platform::HapticEffect;
using platform::HapticWaveform;

// Returns false in every case, so that a reader can log and refuse in one return statement.
bool Refused(int n, const char* what, int value) {
  LogPrint(LogCat::input, LogLevel::warn, "feedback.ini: Effect%d skipped: %s %d", n, what, value);
  return false;
}

// The joystick axis numbers of the file's axis codes (0 X, 1 Y, 2 Z, 4 Rx, 5 Ry, 6 Rz); a code
// without an axis is kept as -1 and the device leaves it alone.
int AxisOfCode(int code) {
  // Code 3 has no axis here, so the codes after it move down by one: 4 becomes 3 and 6 becomes 5.
  switch (code) {
    case 0: return 0;
    case 1: return 1;
    case 2: return 2;
    case 4: return 3;
    case 5: return 4;
    case 6: return 5;
    default: return -1;
  }
}

std::optional<HapticWaveform> WaveformOf(int code) {
  switch (code) {
    case 0: return HapticWaveform::sine;
    case 1: return HapticWaveform::square;
    case 2: return HapticWaveform::triangle;
    case 3: return HapticWaveform::sawtoothUp;
    case 4: return HapticWaveform::sawtoothDown;
    default: return std::nullopt;
  }
}

// Holds the profile by reference, so a Reader must not outlive the profile it was made from.
struct Reader {
  const platform::ProfileText& ini;
  std::string section;
  int Int(const std::string& key, int fallback = 0) const { return ini.GetInt(section, key, fallback); }
};

bool ReadCustom(const Reader& r, int n, HapticEffect& e) {
  e.channels = r.Int("customForceChannels");
  e.customSamplePeriod = r.Int("customForceSamplePeriod");
  const int samples = r.Int("customForceSamples");
  // Both counts are checked before the buffer is sized, which limits it to 4 × 1024 = 4096 values
  // and keeps a negative count from becoming a huge size. No samples at all is accepted and leaves
  // the buffer empty.
  if (e.channels < 1 || e.channels > kMaxCustomChannels) return Refused(n, "custom force channels", e.channels);
  if (samples < 0 || samples > kMaxCustomSamples) return Refused(n, "custom force samples", samples);
  e.samples.assign(static_cast<size_t>(e.channels) * static_cast<size_t>(samples), 0);
  for (int c = 0; c < e.channels; ++c) {
    for (int k = 0; k < samples; ++k) {
      // Samples are interleaved by channel: with two channels, sample 3 of channel 1 goes to index
      // 3 × 2 + 1 = 7.
      e.samples[static_cast<size_t>(k * e.channels + c)] =
          r.Int("customForceForceChannel" + std::to_string(c) + "Sample" + std::to_string(k));
    }
  }
  return true;
}

bool ReadType(const Reader& r, int n, FeedbackEffectData& d) {
  HapticEffect& e = d.effect;
  switch (d.type) {
    case FeedbackType::constant:
      e.type = platform::HapticType::constant;
      e.magnitude = r.Int("constantForceMagnitude");
      return true;
    case FeedbackType::ramp:
      e.type = platform::HapticType::ramp;
      e.rampStart = r.Int("rampForceStart");
      e.rampEnd = r.Int("rampForceEnd");
      return true;
    case FeedbackType::periodic: {
      e.type = platform::HapticType::periodic;
      e.magnitude = r.Int("periodicForceMagnitude");
      e.offset = r.Int("periodicForceOffset");
      e.phase = r.Int("periodicForcePhase");
      e.period = r.Int("periodicForcePeriod");
      // The fallback is −1 because 0 is the code for a sine; an absent key must not look like one.
      // Without a known code the effect keeps its default waveform and waveformGiven is false.
      const std::optional<HapticWaveform> waveform = WaveformOf(r.Int("periodicType", -1));
      d.waveformGiven = waveform.has_value();
      if (waveform) e.waveform = *waveform;
      return true;
    }
    case FeedbackType::condition: {
      e.type = platform::HapticType::spring;
      HapticCondition c;
      c.offset = r.Int("conditionOffset");
      c.positiveCoefficient = r.Int("conditionPositiveCoefficient");
      c.negativeCoefficient = r.Int("conditionNegativeCoefficient");
      c.positiveSaturation = r.Int("conditionPositiveSaturation");
      c.negativeSaturation = r.Int("conditionNegativeSaturation");
      c.deadBand = r.Int("conditionDeadband");
      // The file holds one set of condition values, copied once for each axis, so the axes must be
      // in place before this runs. With no axes the list is empty.
      e.conditions.assign(e.axes.size(), c);
      return true;
    }
    case FeedbackType::custom:
      e.type = platform::HapticType::custom;
      return ReadCustom(r, n, e);
    case FeedbackType::none:
      return true;
  }
  return true;
}

}  // namespace

std::optional<int> FeedbackEffectCount(const platform::ProfileText& ini) {
  // An absent count reads as 0, which is valid and means no effects; it is not reported as a
  // refusal.
  const int count = ini.GetInt("EffectData", "numEffects", 0);
  if (count < 0 || count > kMaxFeedbackEffects) {
    LogPrint(LogCat::input, LogLevel::warn, "feedback.ini: numEffects %d refused (0 to %d)", count, kMaxFeedbackEffects);
    return std::nullopt;
  }
  return count;
}

std::optional<FeedbackEffectData> ReadFeedbackEffect(const platform::ProfileText& ini, int n, int deviceAxes) {
  const Reader r{ini, "Effect" + std::to_string(n)};
  FeedbackEffectData d;
  HapticEffect& e = d.effect;
  e.flags = r.Int("flags");
  e.duration = r.Int("duration");
  e.samplePeriod = r.Int("SamplePeriod");
  e.gain = r.Int("gain");
  e.triggerButton = r.Int("triggerButton");
  e.triggerRepeatInterval = r.Int("triggerRepeatInterval");
  const int axes = r.Int("numAxes");
  // The check comes before the loop because the count sets how many keys are read. Zero axes pass.
  if (axes < 0 || axes > deviceAxes) {
    Refused(n, "numAxes", axes);
    return std::nullopt;
  }
  d.hasDirection = r.Int("hasDirection") != 0;
  for (int i = 0; i < axes; ++i) {
    // Axis and direction are added in pairs, so both lists keep the same length and order even
    // when a code has no axis.
    e.axes.push_back(AxisOfCode(r.Int("axes" + std::to_string(i))));
    e.direction.push_back(r.Int("direction" + std::to_string(i)));
  }
  // Only −1 means no envelope; an attack level of 0 still makes one.
  const int attack = r.Int("envelopeAttackLevel", -1);
  if (attack != -1) {
    e.hasEnvelope = true;
    e.envelope = {attack, r.Int("envelopeAttackTime"), r.Int("envelopeFadeLevel"), r.Int("envelopeFadeTime")};
  }
  d.type = static_cast<FeedbackType>(r.Int("effectType"));
  // An unknown type becomes none before ReadType switches on it, so the effect is still returned
  // with its common values instead of being refused.
  if (d.type < FeedbackType::none || d.type > FeedbackType::custom) d.type = FeedbackType::none;
  if (!ReadType(r, n, d)) return std::nullopt;
  return d;
}
