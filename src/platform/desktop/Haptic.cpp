/*
 * Plays force effects on a joystick through SDL, and offers a second device that only writes down
 * the calls it gets. Opening a device wraps SDL's handle in an object that owns it; each effect
 * description is then translated into SDL's effect union before being created or updated. The
 * translation scales levels and times into SDL's narrower fields and limits them on the way. The
 * id returned by creation is what changing, starting, stopping and releasing work on. For custom
 * forces the samples stay in buffers of the device object, because SDL's record only points to
 * them.
 */
#include "platform/desktop/Haptic.h"

#include <SDL.h>

#include <algorithm>
#include <map>

#include "platform/desktop/Joystick.h"

namespace platform {

namespace {

// 0..10000 as the window system's signed 16-bit level.
Sint16 Level(int32_t value) {
  // The product is taken in 64 bits so a large input is limited rather than overflowing. 5000
  // gives 16383, and -20000 stops at -32767, which keeps both directions equally strong.
  return static_cast<Sint16>(std::clamp<int64_t>(int64_t{value} * 32767 / 10000, -32767, 32767));
}
// For levels without a direction: 5000 gives 32767, and a negative value gives 0.
Uint16 UnsignedLevel(int32_t value) { return static_cast<Uint16>(std::clamp<int64_t>(int64_t{value} * 65535 / 10000, 0, 65535)); }

// Microseconds as milliseconds; a duration of -1 (or above the 16-bit range) plays for ever.
Uint32 Length(int32_t microseconds) {
  // Tested before the division, since -1 / 1000 is 0 and would turn an endless effect into one of
  // no length.
  if (microseconds < 0) return SDL_HAPTIC_INFINITY;
  return static_cast<Uint32>(microseconds / 1000);
}
// Rounds down and limits to the field: 999 gives 0, 1500 gives 1, and a negative time gives 0.
Uint16 Milliseconds(int32_t microseconds) {
  return static_cast<Uint16>(std::clamp<int32_t>(microseconds / 1000, 0, 65535));
}

// The record starts zeroed, so axes the effect does not give stay 0. Polar uses the first value
// alone, or 0 when there is none; Cartesian takes up to three, the size of SDL's array.
SDL_HapticDirection Direction(const HapticEffect& e) {
  SDL_HapticDirection d{};
  if (e.polar) {
    d.type = SDL_HAPTIC_POLAR;
    d.dir[0] = e.direction.empty() ? 0 : e.direction[0];
    return d;
  }
  d.type = SDL_HAPTIC_CARTESIAN;
  for (size_t i = 0; i < e.direction.size() && i < 3; ++i) d.dir[i] = e.direction[i];
  return d;
}

// Returns 0 for a waveform without an SDL bit. Callers must test for that: Waveforms leaves it
// out, and Translate plays a sine instead.
Uint16 WaveformBit(HapticWaveform w) {
  switch (w) {
    case HapticWaveform::sine: return SDL_HAPTIC_SINE;
    case HapticWaveform::triangle: return SDL_HAPTIC_TRIANGLE;
    case HapticWaveform::sawtoothUp: return SDL_HAPTIC_SAWTOOTHUP;
    case HapticWaveform::sawtoothDown: return SDL_HAPTIC_SAWTOOTHDOWN;
    case HapticWaveform::square: return 0;  // not offered by the window system
  }
  return 0;
}

// Periodic yields four bits together, so Supports answers true when the device has at least one of
// those waveforms.
Uint16 TypeBit(HapticType t) {
  switch (t) {
    case HapticType::constant: return SDL_HAPTIC_CONSTANT;
    case HapticType::ramp: return SDL_HAPTIC_RAMP;
    case HapticType::periodic: return SDL_HAPTIC_SINE | SDL_HAPTIC_TRIANGLE | SDL_HAPTIC_SAWTOOTHUP | SDL_HAPTIC_SAWTOOTHDOWN;
    case HapticType::spring: return SDL_HAPTIC_SPRING;
    case HapticType::custom: return SDL_HAPTIC_CUSTOM;
  }
  return 0;
}

// A template because SDL's effect records share these field names but no base type. The type field
// is left alone; Translate sets it first.
template <class Record>
void Common(Record& r, const HapticEffect& e) {
  r.direction = Direction(e);
  r.length = Length(e.duration);
  r.button = static_cast<Uint16>(std::max(e.triggerButton, 0));
  r.interval = Milliseconds(e.triggerRepeatInterval);
}

// Without an envelope the fields keep the zeros Translate started with. Springs do not come here,
// as SDL's condition record has no attack or fade.
template <class Record>
void Envelope(Record& r, const HapticEffect& e) {
  if (!e.hasEnvelope) return;
  r.attack_level = UnsignedLevel(e.envelope.attackLevel);
  r.attack_length = Milliseconds(e.envelope.attackTime);
  r.fade_level = UnsignedLevel(e.envelope.fadeLevel);
  r.fade_length = Milliseconds(e.envelope.fadeTime);
}

// Owns the SDL handle and closes it once, hence no copying. The close runs in the destructor's
// body, before the sample buffers are destroyed.
class SdlHaptic : public HapticDevice {
 public:
  explicit SdlHaptic(SDL_Haptic* haptic) : haptic_(haptic) {}
  ~SdlHaptic() override { SDL_HapticClose(haptic_); }
  SdlHaptic(const SdlHaptic&) = delete;
  SdlHaptic& operator=(const SdlHaptic&) = delete;

  int Axes() const override { return SDL_HapticNumAxes(haptic_); }
  bool Supports(HapticType type) const override { return (SDL_HapticQuery(haptic_) & TypeBit(type)) != 0; }
  std::vector<HapticWaveform> Waveforms() const override {
    std::vector<HapticWaveform> found;
    const unsigned bits = SDL_HapticQuery(haptic_);
    for (HapticWaveform w : {HapticWaveform::sine, HapticWaveform::square, HapticWaveform::triangle,
                             HapticWaveform::sawtoothUp, HapticWaveform::sawtoothDown}) {
      if (WaveformBit(w) != 0 && (bits & WaveformBit(w)) != 0) found.push_back(w);
    }
    return found;
  }
  int Create(const HapticEffect& effect) override {
    // The id is not known until SDL has accepted the effect, so -1 sends custom samples to
    // pendingData_.
    SDL_HapticEffect made = Translate(effect, -1);
    const int id = SDL_HapticNewEffect(haptic_, &made);
    // Moving the vector hands over its storage, so the sample address given to SDL stays valid
    // under the new id. After a failure the samples stay pending until the next custom effect
    // clears them.
    if (id >= 0 && effect.type == HapticType::custom) customData_[id] = std::move(pendingData_);
    return id;
  }
  bool Change(int id, const HapticEffect& effect) override {
    SDL_HapticEffect made = Translate(effect, id);
    return SDL_HapticUpdateEffect(haptic_, id, &made) == 0;
  }
  bool Start(int id) override { return SDL_HapticRunEffect(haptic_, id, 1) == 0; }
  bool Stop(int id) override { return SDL_HapticStopEffect(haptic_, id) == 0; }
  void Release(int id) override {
    // The effect goes first, so its samples outlive it.
    SDL_HapticDestroyEffect(haptic_, id);
    customData_.erase(id);
  }
  bool SetAutoCenter(bool on) override {
    // A device without autocentering reports false and is not asked to set it. Otherwise 100 is
    // full strength and 0 turns it off.
    if ((SDL_HapticQuery(haptic_) & SDL_HAPTIC_AUTOCENTER) == 0) return false;
    return SDL_HapticSetAutocenter(haptic_, on ? 100 : 0) == 0;
  }

 private:
  SDL_HapticEffect Translate(const HapticEffect& e, int id) {
    SDL_HapticEffect made{};
    switch (e.type) {
      case HapticType::constant:
        made.type = SDL_HAPTIC_CONSTANT;
        Common(made.constant, e);
        made.constant.level = Level(e.magnitude);
        Envelope(made.constant, e);
        break;
      case HapticType::ramp:
        made.type = SDL_HAPTIC_RAMP;
        Common(made.ramp, e);
        made.ramp.start = Level(e.rampStart);
        made.ramp.end = Level(e.rampEnd);
        Envelope(made.ramp, e);
        break;
      case HapticType::periodic:
        made.type = WaveformBit(e.waveform) != 0 ? WaveformBit(e.waveform) : SDL_HAPTIC_SINE;
        Common(made.periodic, e);
        // A period under a millisecond would round down to 0, so it is raised to 1.
        made.periodic.period = std::max<Uint16>(Milliseconds(e.period), 1);
        made.periodic.magnitude = Level(e.magnitude);
        made.periodic.offset = Level(e.offset);
        // Hundredths of a degree, limited rather than wrapped: 36000 becomes 35999, not 0.
        made.periodic.phase = static_cast<Uint16>(std::clamp(e.phase, 0, 35999));
        Envelope(made.periodic, e);
        break;
      case HapticType::spring:
        made.type = SDL_HAPTIC_SPRING;
        Common(made.condition, e);
        // One condition for each axis, three at most; axes without one keep zero coefficients and
        // exert no spring force.
        for (size_t i = 0; i < e.conditions.size() && i < 3; ++i) {
          const HapticCondition& c = e.conditions[i];
          made.condition.center[i] = Level(c.offset);
          made.condition.right_coeff[i] = Level(c.positiveCoefficient);
          made.condition.left_coeff[i] = Level(c.negativeCoefficient);
          made.condition.right_sat[i] = UnsignedLevel(c.positiveSaturation);
          made.condition.left_sat[i] = UnsignedLevel(c.negativeSaturation);
          made.condition.deadband[i] = UnsignedLevel(c.deadBand);
        }
        break;
      case HapticType::custom: {
        made.type = SDL_HAPTIC_CUSTOM;
        Common(made.custom, e);
        std::vector<Uint16>& data = id >= 0 ? customData_[id] : pendingData_;
        data.clear();
        for (int32_t s : e.samples) data.push_back(static_cast<Uint16>(Level(s)));
        // Zero or fewer channels count as one, because the next step divides by this. SDL counts
        // samples per channel: 6 values on 2 channels make 3 samples.
        made.custom.channels = static_cast<Uint8>(std::max(e.channels, 1));
        made.custom.period = Milliseconds(e.customSamplePeriod);
        made.custom.samples = static_cast<Uint16>(data.size() / made.custom.channels);
        // Taken after the last push_back, as growing the vector could move its storage.
        made.custom.data = data.data();
        Envelope(made.custom, e);
        break;
      }
    }
    return made;
  }

  SDL_Haptic* haptic_;
  // A custom force's samples stay with its effect while it lives.
  std::map<int, std::vector<Uint16>> customData_;
  // Holds a custom force's samples between translation and the moment Create learns the id.
  std::vector<Uint16> pendingData_;
};

}  // namespace

// Null when there is no open joystick, the haptic subsystem has not been started, or the open
// fails. SDL_JoystickIsHaptic returns -1 on error, so only 1 counts as yes.
std::unique_ptr<HapticDevice> HapticDevice::Open(const JoystickDevice& joystick) {
  SDL_Joystick* handle = joystick.joystick_;
  if (handle == nullptr || SDL_WasInit(SDL_INIT_HAPTIC) == 0 || SDL_JoystickIsHaptic(handle) != 1) return nullptr;
  SDL_Haptic* haptic = SDL_HapticOpenFromJoystick(handle);
  if (haptic == nullptr) return nullptr;
  return std::make_unique<SdlHaptic>(haptic);
}

const char* HapticTypeName(HapticType type) {
  switch (type) {
    case HapticType::constant: return "constant";
    case HapticType::ramp: return "ramp";
    case HapticType::periodic: return "periodic";
    case HapticType::spring: return "spring";
    case HapticType::custom: return "custom";
  }
  return "?";
}

const char* HapticWaveformName(HapticWaveform waveform) {
  switch (waveform) {
    case HapticWaveform::sine: return "sine";
    case HapticWaveform::square: return "square";
    case HapticWaveform::triangle: return "triangle";
    case HapticWaveform::sawtoothUp: return "sawtooth up";
    case HapticWaveform::sawtoothDown: return "sawtooth down";
  }
  return "?";
}

HapticRecorder::HapticRecorder(int axes, std::vector<HapticType> types, std::vector<HapticWaveform> waveforms)
    : axes_(axes), types_(std::move(types)), waveforms_(std::move(waveforms)) {}

bool HapticRecorder::Supports(HapticType type) const {
  return std::find(types_.begin(), types_.end(), type) != types_.end();
}

// The id is the index into effects and released, which grow together and are not shortened by
// Release, so ids are not reused. A first sine effect records "create 0 periodic sine".
int HapticRecorder::Create(const HapticEffect& effect) {
  const int id = static_cast<int>(effects.size());
  std::string line = "create " + std::to_string(id) + " " + HapticTypeName(effect.type);
  if (effect.type == HapticType::periodic) line += std::string(" ") + HapticWaveformName(effect.waveform);
  calls.push_back(line);
  effects.push_back(effect);
  released.push_back(false);
  return id;
}

// The call is recorded even when the id is unknown and false is returned.
bool HapticRecorder::Change(int id, const HapticEffect& effect) {
  calls.push_back("change " + std::to_string(id));
  if (id < 0 || id >= static_cast<int>(effects.size())) return false;
  effects[static_cast<size_t>(id)] = effect;
  return true;
}

bool HapticRecorder::Start(int id) {
  calls.push_back("start " + std::to_string(id));
  return true;
}

bool HapticRecorder::Stop(int id) {
  calls.push_back("stop " + std::to_string(id));
  return true;
}

// Only marks the effect, keeping its description readable afterwards; an unknown id is recorded
// and otherwise ignored.
void HapticRecorder::Release(int id) {
  calls.push_back("release " + std::to_string(id));
  if (id >= 0 && id < static_cast<int>(released.size())) released[static_cast<size_t>(id)] = true;
}

bool HapticRecorder::SetAutoCenter(bool on) {
  calls.push_back(on ? "autocenter on" : "autocenter off");
  return true;
}

}  // namespace platform
