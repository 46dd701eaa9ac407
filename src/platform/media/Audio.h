#pragma once
// Sound output: a device that mixes sound buffers into one 16-bit output stream, in place of the
// sound API the game is written against. A buffer holds PCM data in its own format and plays once
// or looping, at its own volume, pan and frequency, optionally placed in 3D around one listener;
// duplicates share their original's data; position notifications set events as the play cursor
// passes given offsets.
//
// Volumes and pans are in hundredths of a decibel: volume 0 is full and -10000 silent; pan -10000
// silences the right channel, +10000 the left. The mixer turns a level of v hundredths of a dB into
// the amplitude factor 10^(v / 2000) (exactly 0 at -10000), resamples by linear interpolation when
// a buffer's frequency differs from the output rate, sums every playing buffer and clips to 16 bits.
// A 3D buffer whose mode is normal is attenuated by min distance / distance beyond its minimum
// distance (silent beyond its maximum when it asks to be muted there) and panned by the side of the
// listener it lies on; its 3D settings and the listener's wait until the listener commits them.
//
// The mixed stream goes to the speakers through SDL audio (its dummy driver headless, which still
// consumes the stream in real time), or, after SelectAudioOutput(kTestSink), nowhere until the
// caller pulls it with Device::Render: tests hear exactly what would have been played.
//
// Costs: a buffer's Lock copies the region out and Unlock copies it back under the device's lock,
// so a writer never races the mixer; mixing is a few multiplications per sample and buffer.
// Every call may come from any thread.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Event;
}

namespace platform::audio {

// The format of PCM data (the format chunk of a WAVE file).
struct WaveFormat {
  uint16_t formatTag = 1;  // 1 PCM, 17 IMA ADPCM (only PCM plays)
  uint16_t channels = 1;
  uint32_t samplesPerSec = 22050;
  uint32_t avgBytesPerSec = 44100;
  uint16_t blockAlign = 2;
  uint16_t bitsPerSample = 16;
  uint16_t extraSize = 0;
};
WaveFormat PcmFormat(uint32_t rate, uint16_t bits, uint16_t channels);

// What a call answered: the failures the game reports by name.
enum class Result {
  ok, unsupported, noInterface, generic, noAggregation, outOfMemory, invalidParam, allocated, controlUnavailable,
  invalidCall, prioLevelNeeded, badFormat, noDriver, alreadyInitialized, bufferLost, otherAppHasPrio, uninitialized,
};

namespace BufferFlag {
enum : uint32_t {
  primaryBuffer = 0x1,
  staticBuffer = 0x2,
  locSoftware = 0x8,
  ctrlFrequency = 0x20,
  ctrlPan = 0x40,
  ctrlVolume = 0x80,
  ctrlPositionNotify = 0x100,
  ctrl3D = 0x10,
  getCurrentPosition2 = 0x10000,
  mute3DAtMaxDistance = 0x20000,
};
}  // namespace BufferFlag

constexpr int32_t kVolumeMin = -10000;
constexpr int32_t kVolumeMax = 0;
constexpr int32_t kPanLeft = -10000;
constexpr int32_t kPanRight = 10000;
constexpr uint32_t kFrequencyMin = 100;
constexpr uint32_t kFrequencyMax = 200000;

enum class Mode3D { normal, disabled };

struct Vector3 {
  float x = 0, y = 0, z = 0;
};

// An event set when the play cursor reaches a byte offset.
struct Notification {
  uint32_t offset = 0;
  Event* event = nullptr;
};

class Device;
struct DeviceState;
struct BufferState;

class Buffer {
 public:
  ~Buffer();
  Buffer(const Buffer&) = delete;
  Buffer& operator=(const Buffer&) = delete;

  const WaveFormat& Format() const { return format_; }
  uint32_t Flags() const { return flags_; }
  uint32_t Size() const { return size_; }

  // Gives the region offset .. offset + bytes (wrapping at the end: the part from the start comes
  // back in the second pointer); the whole buffer when `entire`. The memory holds the buffer's
  // current bytes and is copied back by Unlock.
  Result Lock(uint32_t offset, uint32_t bytes, void** first, uint32_t* firstBytes, void** second,
              uint32_t* secondBytes, bool entire = false);
  Result Unlock(void* first, uint32_t firstBytes, void* second, uint32_t secondBytes);
  // Software buffers are never lost; kept for the callers' recovery path.
  Result Restore() { return Result::ok; }

  Result Play(bool looping);
  Result Stop();
  bool IsPlaying() const;
  bool IsLooping() const;
  // The play cursor and the write cursor (where it is safe to write), in bytes.
  Result GetCurrentPosition(uint32_t* play, uint32_t* write) const;
  Result SetCurrentPosition(uint32_t offset);

  Result SetVolume(int32_t volume);  // ctrlVolume; clamped values only (invalidParam outside)
  Result GetVolume(int32_t* volume) const;
  Result SetPan(int32_t pan);        // ctrlPan
  Result SetFrequency(uint32_t hz);  // ctrlFrequency; 0 is the format's rate
  Result GetFrequency(uint32_t* hz) const;
  // ctrlPositionNotify; only while stopped (invalidCall while playing). Replaces earlier ones.
  Result SetNotificationPositions(const std::vector<Notification>& positions);

  // ctrl3D. Deferred settings take effect at the listener's CommitDeferredSettings.
  Result Set3DMode(Mode3D mode, bool deferred);
  Result Set3DPosition(const Vector3& position, bool deferred);
  Result SetMinDistance(float feet, bool deferred);
  Result SetMaxDistance(float feet, bool deferred);

 private:
  friend class Device;
  Buffer(Device& device, const WaveFormat& format, uint32_t flags, std::shared_ptr<BufferState> state);
  // A control the buffer was made with, set to a valid value.
  template <class Field, class T>
  Result SetControl(uint32_t control, bool valid, Field field, const T& value);
  // One field of the 3D placement, pending and, unless deferred, applied.
  template <class Field, class T>
  Result Set3D(Field field, const T& value, bool deferred);

  Device& device_;
  const WaveFormat format_;
  const uint32_t flags_;
  const uint32_t size_;
  std::shared_ptr<BufferState> state_;
  std::vector<uint8_t> lockCopy_;
  uint32_t lockOffset_ = 0;
};

// The primary buffer: the output's format and the listener.
class PrimaryBuffer {
 public:
  ~PrimaryBuffer();
  PrimaryBuffer(const PrimaryBuffer&) = delete;
  PrimaryBuffer& operator=(const PrimaryBuffer&) = delete;

  // Reopens the output at this rate and channel count (16-bit PCM only; badFormat otherwise).
  Result SetFormat(const WaveFormat& format);
  // The listener exists only for a primary buffer made with ctrl3D (noInterface otherwise).
  Result HasListener() const;
  Result SetListenerPosition(const Vector3& position, bool deferred);
  // Front and top directions of the listener's head.
  Result SetListenerOrientation(const Vector3& front, const Vector3& top, bool deferred);
  // Metres per world unit; kept for the Doppler effect the mixer does not render.
  Result SetDistanceFactor(float metresPerUnit, bool deferred);
  // Applies every deferred 3D setting of the listener and of all buffers.
  Result CommitDeferredSettings();

 private:
  friend class Device;
  PrimaryBuffer(Device& device, uint32_t flags) : device_(device), flags_(flags) {}
  template <class Field, class T>
  Result SetListener(Field field, const T& value, bool deferred);
  Device& device_;
  const uint32_t flags_;
};

enum class AudioOutput { kSpeakers, kTestSink };
// Chooses the output of devices created from now on (speakers by default).
void SelectAudioOutput(AudioOutput output);

// Where sound could go: a sound card's device folder, a sound server named in the environment or
// its socket in the user's runtime folder.
struct SoundPlaces {
  std::string deviceFolder = "/dev/snd";
  std::string serverName;  // PULSE_SERVER
  std::string runtimeFolder;  // XDG_RUNTIME_DIR
};
SoundPlaces CurrentSoundPlaces();
bool SoundOutputExists(const SoundPlaces& places);

class Device {
 public:
  // Opens the output chosen by SelectAudioOutput at 22050 Hz, 16-bit stereo. noDriver when the
  // speakers cannot be opened.
  static Result Create(std::unique_ptr<Device>& device);
  ~Device();
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  // Normal 1, priority 3; any level is accepted.
  Result SetCooperativeLevel(int level);
  Result CreatePrimaryBuffer(uint32_t flags, std::unique_ptr<PrimaryBuffer>& primary);
  // A secondary buffer of `bytes` bytes of PCM in the format (badFormat for anything else,
  // invalidParam for a size that is not a whole number of frames or is 0).
  Result CreateBuffer(const WaveFormat& format, uint32_t bytes, uint32_t flags, std::unique_ptr<Buffer>& buffer);
  // A new buffer over the same data, stopped at position 0 with the original's settings.
  Result DuplicateBuffer(const Buffer& original, std::unique_ptr<Buffer>& duplicate);

  // The output's rate and channels (channels 2 unless the primary format said 1).
  uint32_t OutputRate() const;
  uint16_t OutputChannels() const;
  // Mixes the next `frames` output frames into `out` (frames x channels samples) and moves every
  // playing buffer on. The speakers' thread calls it; with the test sink the caller does.
  void Render(int16_t* out, uint32_t frames);

 private:
  friend class Buffer;
  friend class PrimaryBuffer;
  Device();
  bool OpenSpeakers(uint32_t rate, uint16_t channels);
  void CloseSpeakers();

  std::unique_ptr<DeviceState> state_;
};

}  // namespace platform::audio
