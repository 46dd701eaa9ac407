#pragma once
// The audio device's state behind Audio.h: what the mixer reads and the buffers' calls change,
// all of it under the device's one lock.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/media/Audio.h"

namespace platform::audio {

struct Placement3D {
  Mode3D mode = Mode3D::normal;
  Vector3 position;
  float minDistance = 1.0f;
  float maxDistance = 1.0e9f;
};

struct BufferState {
  std::shared_ptr<std::vector<uint8_t>> data;  // shared by a buffer and its duplicates
  WaveFormat format;
  uint32_t flags = 0;
  uint32_t frames = 0;
  bool playing = false;
  bool looping = false;
  uint64_t position = 0;  // in frames, 32.32 fixed point
  int32_t volume = 0;
  int32_t pan = 0;
  uint32_t frequency = 0;  // 0: the format's rate
  std::vector<Notification> notifications;
  Placement3D placement, pendingPlacement;
};

struct ListenerState {
  Vector3 position;
  Vector3 front{1, 0, 0};
  Vector3 top{0, 0, 1};
  float distanceFactor = 1.0f;
};

struct DeviceState {
  std::mutex lock;
  std::vector<BufferState*> buffers;
  uint32_t outputRate = 22050;
  uint16_t outputChannels = 2;
  bool hasListener = false;
  ListenerState listener, pendingListener;
  AudioOutput output = AudioOutput::kSpeakers;
  uint32_t speakers = 0;  // the SDL audio device, 0 when none is open
};

// Mixes every playing buffer into `mix` (frames x channels 32-bit sums) and returns the events to
// set. Called with the device's lock held.
std::vector<Event*> MixBuffers(DeviceState& device, int32_t* mix, uint32_t frames);

}  // namespace platform::audio
