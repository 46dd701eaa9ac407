// The mixer: every playing buffer resampled to the output rate, scaled by its gains and summed.
#include <algorithm>
#include <cmath>

#include "platform/Event.h"
#include "platform/media/AudioLocal.h"

namespace platform::audio {
namespace {

// Amplitude grows tenfold for every 20 dB, which in hundredths of a decibel makes the divisor
// 2000: -600 gives 10^-0.3, about 0.501. Levels at or below kVolumeMin become exact silence, and
// positive ones are held at 1, so a level never amplifies.
float LevelToAmplitude(int32_t hundredthsDb) {
  if (hundredthsDb <= kVolumeMin) return 0.0f;
  if (hundredthsDb >= 0) return 1.0f;
  return static_cast<float>(std::pow(10.0, hundredthsDb / 2000.0));
}

struct Gains {
  float left = 1.0f, right = 1.0f;
};

Vector3 Minus(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vector3 Cross(const Vector3& a, const Vector3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Distance attenuation and the side of the listener the sound lies on. The listener's right is
// top x front, which is right for a left-handed frame with y up as for a right-handed one with z
// down.
void Apply3D(const BufferState& buffer, const ListenerState& listener, Gains& gains) {
  const Placement3D& place = buffer.placement;
  const Vector3 offset = Minus(place.position, listener.position);
  const float distance = std::sqrt(Dot(offset, offset));
  // The sound goes silent at maxDistance only with this flag. Without it, the attenuation just
  // stops growing there, because the distance is clamped below.
  if (distance >= place.maxDistance && (buffer.flags & BufferFlag::mute3DAtMaxDistance) != 0) {
    gains = {0.0f, 0.0f};
    return;
  }
  const float clamped = std::min(distance, place.maxDistance);
  // Full volume up to minDistance, then inverse to the distance: minDistance 2 and a sound 8 away
  // give 0.25. The test against zero keeps the division defined.
  const float attenuation = clamped > place.minDistance && clamped > 0.0f ? place.minDistance / clamped : 1.0f;
  float side = 0.0f;
  const Vector3 right = Cross(listener.top, listener.front);
  const float rightLength = std::sqrt(Dot(right, right));
  // The cosine of the angle between the sound and the listener's right: 1 is fully right, -1 fully
  // left. A sound at the listener's own position, or parallel top and front vectors, has no usable
  // direction and stays centred.
  if (distance > 0.0f && rightLength > 0.0f) side = std::clamp(Dot(offset, right) / (distance * rightLength), -1.0f, 1.0f);
  // Only the far side is turned down: side 0.5 halves the left gain and leaves the right one as it
  // was.
  gains.left *= attenuation * std::min(1.0f, 1.0f - side);
  gains.right *= attenuation * std::min(1.0f, 1.0f + side);
}

// Volume sets both sides, pan then lowers the side opposite to it, and 3D placement multiplies on
// top. A 3D buffer on a device without a listener plays with plain volume and pan.
Gains GainsOf(const BufferState& buffer, const DeviceState& device) {
  const float amplitude = LevelToAmplitude(buffer.volume);
  Gains gains{amplitude, amplitude};
  if (buffer.pan > 0) gains.left *= LevelToAmplitude(-buffer.pan);
  if (buffer.pan < 0) gains.right *= LevelToAmplitude(buffer.pan);
  if ((buffer.flags & BufferFlag::ctrl3D) != 0 && buffer.placement.mode == Mode3D::normal && device.hasListener) {
    Apply3D(buffer, device.listener, gains);
  }
  return gains;
}

// One channel's sample of a frame as a 16-bit value.
int32_t SampleAt(const BufferState& buffer, uint32_t frame, int channel) {
  const uint8_t* bytes = buffer.data->data() + static_cast<size_t>(frame) * buffer.format.blockAlign;
  // 8-bit samples are unsigned with silence at 128, so 0 becomes -32768 and 255 becomes 32512, the
  // scale of 16-bit samples.
  if (buffer.format.bitsPerSample == 8) return (static_cast<int32_t>(bytes[channel]) - 128) * 256;
  const uint8_t* sample = bytes + 2 * channel;
  return static_cast<int16_t>(static_cast<uint16_t>(sample[0] | sample[1] << 8));
}

// Linear blend between a frame and the one after it, with `fraction` in units of 1/2^32 of a
// frame. A cursor exactly on a frame needs no neighbour.
float Interpolated(const BufferState& buffer, uint32_t frame, uint32_t fraction, int channel) {
  const int32_t here = SampleAt(buffer, frame, channel);
  if (fraction == 0) return static_cast<float>(here);
  uint32_t next = frame + 1;
  // After the last frame a looping buffer blends towards its first one, so the seam is
  // interpolated too. A buffer that plays once holds its last sample instead of reading beyond the
  // data.
  if (next >= buffer.frames) {
    if (!buffer.looping) return static_cast<float>(here);
    next = 0;
  }
  const int32_t there = SampleAt(buffer, next, channel);
  return static_cast<float>(here) + static_cast<float>(there - here) * (static_cast<float>(fraction) / 4294967296.0f);
}

// Collects the notifications the cursor passed on its way from `from` over `advanced` frames.
void CollectNotifications(const BufferState& buffer, uint32_t from, uint64_t advanced, std::vector<Event*>& fired) {
  if (advanced == 0) return;
  for (const Notification& note : buffer.notifications) {
    // Offsets are in bytes: 400 with a blockAlign of 4 is frame 100. An offset at or past the end
    // counts as the last frame.
    const uint32_t at = std::min(note.offset / buffer.format.blockAlign, buffer.frames - 1);
    // The way forward round the buffer: with 1000 frames, from 900 to 50 is 150.
    uint64_t distance = (static_cast<uint64_t>(at) + buffer.frames - from) % buffer.frames;
    // A notification on the starting frame is a whole lap away, so it does not fire merely because
    // mixing starts there.
    if (distance == 0) distance = buffer.frames;
    if (distance <= advanced && note.event != nullptr) fired.push_back(note.event);
  }
}

void MixOne(BufferState& buffer, const DeviceState& device, int32_t* mix, uint32_t frames, std::vector<Event*>& fired) {
  const Gains gains = GainsOf(buffer, device);
  const uint32_t rate = buffer.frequency != 0 ? buffer.frequency : buffer.format.samplesPerSec;
  // Source frames per output frame in 32.32 fixed point: a rate of 11025 on a 22050 output gives
  // 0x80000000, half a frame. The rate must be widened before the shift or its bits would be lost.
  const uint64_t step = (static_cast<uint64_t>(rate) << 32) / device.outputRate;
  const int sourceChannels = buffer.format.channels;
  const int outputChannels = device.outputChannels;
  const uint32_t start = static_cast<uint32_t>(buffer.position >> 32);
  uint64_t travelled = 0;
  for (uint32_t i = 0; i < frames; ++i) {
    uint32_t frame = static_cast<uint32_t>(buffer.position >> 32);
    if (frame >= buffer.frames) {
      if (!buffer.looping) {
        buffer.playing = false;
        buffer.position = 0;
        break;
      }
      // Taking off the length instead of resetting to zero keeps the fraction, so the loop does
      // not drift in pitch or time.
      buffer.position -= static_cast<uint64_t>(buffer.frames) << 32;
      frame = static_cast<uint32_t>(buffer.position >> 32);
    }
    const uint32_t fraction = static_cast<uint32_t>(buffer.position);
    const float left = Interpolated(buffer, frame, fraction, 0);
    const float right = sourceChannels > 1 ? Interpolated(buffer, frame, fraction, 1) : left;
    if (outputChannels == 1) {
      // Samples are added to the 32-bit sums without clipping, since several buffers share `mix`;
      // the mono output takes the mean of both sides.
      mix[i] += static_cast<int32_t>(std::lround((left * gains.left + right * gains.right) * 0.5f));
    } else {
      mix[2 * i] += static_cast<int32_t>(std::lround(left * gains.left));
      mix[2 * i + 1] += static_cast<int32_t>(std::lround(right * gains.right));
    }
    buffer.position += step;
    // Counted apart from the position, which jumps back when the buffer loops or ends.
    travelled += step;
    // The end is noticed right after the last frame, not at the next call, so `playing` is already
    // false when this mix returns and the cursor is back at the start.
    if (!buffer.looping && (buffer.position >> 32) >= buffer.frames) {
      buffer.playing = false;
      buffer.position = 0;
      break;
    }
  }
  CollectNotifications(buffer, start, travelled >> 32, fired);
}

}  // namespace

// Sums are added to what `mix` already holds, so it must be zeroed for a new block. Empty buffers
// are skipped because the notification arithmetic divides by the frame count. An event can be in
// the result more than once.
std::vector<Event*> MixBuffers(DeviceState& device, int32_t* mix, uint32_t frames) {
  std::vector<Event*> fired;
  for (BufferState* buffer : device.buffers) {
    if (buffer->playing && buffer->frames > 0) MixOne(*buffer, device, mix, frames, fired);
  }
  return fired;
}

}  // namespace platform::audio
