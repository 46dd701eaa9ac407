#pragma once
// Force-feedback effects on a joystick that offers them: constant forces, ramps, periodic
// waveforms, springs and custom forces, made from one description, then started, stopped,
// changed and released by their number on the device.
//
// Units are the joystick API's: magnitudes and levels 0..10000 (signed where a force has a sign),
// times and periods in microseconds, directions in hundredths of a degree (polar: 0 north,
// clockwise) or as per-axis components. The window system's haptic support converts them.
// HapticRecorder is a device of the same interface that only notes the calls, for tests (the
// window system offers no force-feedback device headless).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class JoystickDevice;

enum class HapticType { constant, ramp, periodic, spring, custom };
enum class HapticWaveform { sine, square, triangle, sawtoothUp, sawtoothDown };

struct HapticEnvelope {
  int32_t attackLevel = 0, attackTime = 0, fadeLevel = 0, fadeTime = 0;
};

// One axis's spring.
struct HapticCondition {
  int32_t offset = 0, positiveCoefficient = 0, negativeCoefficient = 0;
  int32_t positiveSaturation = 0, negativeSaturation = 0, deadBand = 0;
};

struct HapticEffect {
  HapticType type = HapticType::constant;
  HapticWaveform waveform = HapticWaveform::sine;
  int32_t flags = 0, duration = 0, samplePeriod = 0, gain = 10000;
  int32_t triggerButton = -1, triggerRepeatInterval = 0;
  std::vector<int> axes;            // axis numbers (0 X, 1 Y, 2 Z, 3 Rx, 4 Ry, 5 Rz)
  std::vector<int32_t> direction;   // one component per axis
  bool polar = false;               // direction[0] is an angle in hundredths of a degree
  bool hasEnvelope = false;
  HapticEnvelope envelope;
  int32_t magnitude = 0;            // constant and periodic
  int32_t rampStart = 0, rampEnd = 0;
  int32_t offset = 0, phase = 0, period = 0;  // periodic
  std::vector<HapticCondition> conditions;    // spring, one per axis
  int channels = 0;
  int32_t customSamplePeriod = 0;
  std::vector<int32_t> samples;     // custom: sample k of channel c at k x channels + c
};

class HapticDevice {
 public:
  virtual ~HapticDevice() = default;
  // The joystick's force-feedback device; null when it has none.
  static std::unique_ptr<HapticDevice> Open(const JoystickDevice& joystick);

  virtual int Axes() const = 0;
  virtual bool Supports(HapticType type) const = 0;
  // The periodic waveforms the device plays, in its own order.
  virtual std::vector<HapticWaveform> Waveforms() const = 0;
  // The effect's number on the device, or -1 when it cannot be made.
  virtual int Create(const HapticEffect& effect) = 0;
  virtual bool Change(int id, const HapticEffect& effect) = 0;
  virtual bool Start(int id) = 0;
  virtual bool Stop(int id) = 0;
  virtual void Release(int id) = 0;
  virtual bool SetAutoCenter(bool on) = 0;
};

// Notes each call as a line ("create 0 periodic square", "change 0", "start 0", "stop 0",
// "release 0", "autocenter off") and keeps the effects as last made or changed.
class HapticRecorder : public HapticDevice {
 public:
  HapticRecorder(int axes, std::vector<HapticType> types, std::vector<HapticWaveform> waveforms);
  int Axes() const override { return axes_; }
  bool Supports(HapticType type) const override;
  std::vector<HapticWaveform> Waveforms() const override { return waveforms_; }
  int Create(const HapticEffect& effect) override;
  bool Change(int id, const HapticEffect& effect) override;
  bool Start(int id) override;
  bool Stop(int id) override;
  void Release(int id) override;
  bool SetAutoCenter(bool on) override;

  std::vector<std::string> calls;
  std::vector<HapticEffect> effects;  // by number
  std::vector<bool> released;

 private:
  int axes_;
  std::vector<HapticType> types_;
  std::vector<HapticWaveform> waveforms_;
};

const char* HapticTypeName(HapticType type);
const char* HapticWaveformName(HapticWaveform waveform);

}  // namespace platform
