/*
 * Implements the sound device, its buffers and the listener around a shared DeviceState, which
 * Render passes to MixBuffers. With speakers, SDL's audio thread enters through SpeakersCallback;
 * with the test sink the caller pulls Render itself. DeviceState lists raw BufferState pointers,
 * which Buffer's constructor and destructor add and remove under the device's lock, the same lock
 * the mix holds. Setters check flags and ranges, then change the state for the next mix. Buffers
 * and primary buffers keep a reference to their Device, so it must outlive them.
 */
#include "platform/media/Audio.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/Event.h"
#include "platform/desktop/Display.h"
#include "platform/media/AudioLocal.h"

namespace platform::audio {
namespace {

std::atomic<AudioOutput> gOutput{AudioOutput::kSpeakers};

// blockAlign has to agree with the other fields because sizes and positions are divided by it:
// 16-bit stereo needs 2 * 16 / 8 = 4.
bool IsPlayablePcm(const WaveFormat& format) {
  return format.formatTag == 1 && (format.channels == 1 || format.channels == 2) &&
         (format.bitsPerSample == 8 || format.bitsPerSample == 16) &&
         format.blockAlign == format.channels * format.bitsPerSample / 8 && format.samplesPerSec >= kFrequencyMin &&
         format.samplesPerSec <= kFrequencyMax;
}

void SpeakersCallback(void* device, Uint8* stream, int bytes) {
  auto* self = static_cast<Device*>(device);
  // A frame is one 16-bit sample per channel, so 4096 bytes of stereo are 1024 frames.
  const uint32_t frames = static_cast<uint32_t>(bytes) / (2u * self->OutputChannels());
  self->Render(reinterpret_cast<int16_t*>(stream), frames);
}

const char* Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// Without a sound card or a sound server, SDL's silent driver plays: the sound library would
// otherwise print its complaints at every start. A driver the player chose is left alone.
void ChooseSilentDriverWithoutSoundOutput() {
  if (Environment("SDL_AUDIODRIVER")[0] != '\0' || SoundOutputExists(CurrentSoundPlaces())) return;
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::fprintf(stderr, "calix: no sound card or sound server was found: the program runs without sound.\n");
}

}  // namespace

SoundPlaces CurrentSoundPlaces() {
  SoundPlaces places;
  places.serverName = Environment("PULSE_SERVER");
  places.runtimeFolder = Environment("XDG_RUNTIME_DIR");
  return places;
}

bool SoundOutputExists(const SoundPlaces& places) {
  std::error_code error;
  // A named server counts as present without being contacted. The error_code overload keeps a
  // failed lookup from throwing; it then counts as not found.
  if (!places.serverName.empty() || std::filesystem::exists(places.deviceFolder, error)) return true;
  if (places.runtimeFolder.empty()) return false;
  const std::filesystem::path runtime(places.runtimeFolder);
  return std::filesystem::exists(runtime / "pulse" / "native", error) ||
         std::filesystem::exists(runtime / "pipewire-0", error);
}

WaveFormat PcmFormat(uint32_t rate, uint16_t bits, uint16_t channels) {
  WaveFormat format;
  format.formatTag = 1;
  format.channels = channels;
  format.samplesPerSec = rate;
  format.bitsPerSample = bits;
  // For 22050 Hz, 16 bits and 2 channels this gives a 4-byte frame and 88200 bytes per second.
  format.blockAlign = static_cast<uint16_t>(channels * bits / 8);
  format.avgBytesPerSec = rate * format.blockAlign;
  return format;
}

void SelectAudioOutput(AudioOutput output) { gOutput = output; }

// ---- Device ----

Device::Device() : state_(std::make_unique<DeviceState>()) {}

Device::~Device() { CloseSpeakers(); }

Result Device::Create(std::unique_ptr<Device>& device) {
  std::unique_ptr<Device> made(new Device());
  // The output kind is copied here, so a later SelectAudioOutput does not affect this device. The
  // test sink skips SDL entirely, and `device` is assigned only on success.
  made->state_->output = gOutput;
  if (made->state_->output == AudioOutput::kSpeakers && !made->OpenSpeakers(22050, 2)) return Result::noDriver;
  device = std::move(made);
  return Result::ok;
}

bool Device::OpenSpeakers(uint32_t rate, uint16_t channels) {
  CloseSpeakers();
  ChooseHeadlessDriversWhenNoDisplay();
  // This must come before SDL_InitSubSystem, which picks the driver from the environment variable
  // set here.
  ChooseSilentDriverWithoutSoundOutput();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec wanted{};
  wanted.freq = static_cast<int>(rate);
  wanted.format = AUDIO_S16SYS;
  wanted.channels = static_cast<Uint8>(channels);
  wanted.samples = 1024;
  wanted.callback = SpeakersCallback;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  // Passing 0 for the allowed changes makes SDL convert to the hardware's format itself, so the
  // callback gets exactly the rate, channels and 16-bit samples asked for and `obtained` needs no
  // check.
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (id == 0) {
    // SDL counts subsystem initialisations, so the successful one above needs its matching quit on
    // this path too.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  {
    // SDL opens the device paused, so the rate and channels are stored before the callback can run
    // its first Render.
    std::lock_guard lock(state_->lock);
    state_->outputRate = rate;
    state_->outputChannels = channels;
    state_->speakers = id;
  }
  SDL_PauseAudioDevice(id, 0);
  return true;
}

void Device::CloseSpeakers() {
  if (state_->speakers == 0) return;
  // The device's lock must not be held here: SDL waits for a running callback to finish, and that
  // callback takes the lock in Render. After this call no callback can reach the Device, which the
  // destructor relies on.
  SDL_CloseAudioDevice(state_->speakers);
  state_->speakers = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Result Device::SetCooperativeLevel(int) { return Result::ok; }

Result Device::CreatePrimaryBuffer(uint32_t flags, std::unique_ptr<PrimaryBuffer>& primary) {
  if ((flags & BufferFlag::primaryBuffer) == 0) return Result::invalidParam;
  primary.reset(new PrimaryBuffer(*this, flags));
  std::lock_guard lock(state_->lock);
  // The listener's flag follows the latest primary buffer made; its destructor clears the flag
  // again.
  state_->hasListener = (flags & BufferFlag::ctrl3D) != 0;
  return Result::ok;
}

Result Device::CreateBuffer(const WaveFormat& format, uint32_t bytes, uint32_t flags, std::unique_ptr<Buffer>& buffer) {
  if ((flags & BufferFlag::primaryBuffer) != 0) return Result::invalidParam;
  if (!IsPlayablePcm(format)) return Result::badFormat;
  if (bytes == 0 || bytes % format.blockAlign != 0) return Result::invalidParam;
  auto state = std::make_shared<BufferState>();
  // 8-bit PCM is unsigned with its silence at 0x80, while 16-bit PCM is signed with silence at 0,
  // so a new buffer plays as silence until it is filled.
  state->data = std::make_shared<std::vector<uint8_t>>(bytes, format.bitsPerSample == 8 ? 0x80 : 0);
  state->format = format;
  state->flags = flags;
  state->frames = bytes / format.blockAlign;
  buffer.reset(new Buffer(*this, format, flags, std::move(state)));
  return Result::ok;
}

Result Device::DuplicateBuffer(const Buffer& original, std::unique_ptr<Buffer>& duplicate) {
  auto state = std::make_shared<BufferState>();
  {
    // The copy takes the shared_ptr to the data, so both buffers play the same bytes, while
    // settings and cursor become separate. The lock keeps the mixer from moving the original
    // meanwhile.
    std::lock_guard lock(state_->lock);
    *state = *original.state_;
  }
  state->playing = false;
  state->looping = false;
  state->position = 0;
  // Notifications are not inherited, so the duplicate does not set the original's events.
  state->notifications.clear();
  duplicate.reset(new Buffer(*this, original.format_, original.flags_, std::move(state)));
  return Result::ok;
}

uint32_t Device::OutputRate() const {
  std::lock_guard lock(state_->lock);
  return state_->outputRate;
}

uint16_t Device::OutputChannels() const {
  std::lock_guard lock(state_->lock);
  return state_->outputChannels;
}

void Device::Render(int16_t* out, uint32_t frames) {
  std::vector<int32_t> mix;
  {
    std::lock_guard lock(state_->lock);
    // Sums are kept in 32 bits so that loud buffers do not wrap: two samples of 30000 add up to
    // 60000 and are clipped to 32767 below. The clipping works on local data and needs no lock.
    mix.assign(static_cast<size_t>(frames) * state_->outputChannels, 0);
    // Set while the buffers are held: once a buffer has gone its owner may free the event.
    for (Event* event : MixBuffers(*state_, mix.data(), frames)) event->Set();
  }
  for (size_t i = 0; i < mix.size(); ++i) out[i] = static_cast<int16_t>(std::clamp(mix[i], -32768, 32767));
}

// ---- PrimaryBuffer ----

PrimaryBuffer::~PrimaryBuffer() {
  std::lock_guard lock(device_.state_->lock);
  device_.state_->hasListener = false;
}

Result PrimaryBuffer::SetFormat(const WaveFormat& format) {
  if (format.formatTag != 1 || format.bitsPerSample != 16 || (format.channels != 1 && format.channels != 2) ||
      format.samplesPerSec < 8000 || format.samplesPerSec > 192000) {
    return Result::badFormat;
  }
  DeviceState& state = *device_.state_;
  // The test sink has no device to reopen, so recording the format is enough; the next Render uses
  // it.
  if (state.output == AudioOutput::kTestSink) {
    std::lock_guard lock(state.lock);
    state.outputRate = format.samplesPerSec;
    state.outputChannels = format.channels;
    return Result::ok;
  }
  // An unchanged format returns early, as reopening the speakers would interrupt the sound.
  if (state.outputRate == format.samplesPerSec && state.outputChannels == format.channels) return Result::ok;
  return device_.OpenSpeakers(format.samplesPerSec, format.channels) ? Result::ok : Result::generic;
}

Result PrimaryBuffer::HasListener() const {
  return (flags_ & BufferFlag::ctrl3D) != 0 ? Result::ok : Result::noInterface;
}

template <class Field, class T>
Result PrimaryBuffer::SetListener(Field field, const T& value, bool deferred) {
  if (HasListener() != Result::ok) return Result::noInterface;
  std::lock_guard lock(device_.state_->lock);
  // The pending copy is written even for an immediate change. Otherwise the next
  // CommitDeferredSettings would put the older pending value back.
  device_.state_->pendingListener.*field = value;
  if (!deferred) device_.state_->listener.*field = value;
  return Result::ok;
}

Result PrimaryBuffer::SetListenerPosition(const Vector3& position, bool deferred) {
  return SetListener(&ListenerState::position, position, deferred);
}

Result PrimaryBuffer::SetListenerOrientation(const Vector3& front, const Vector3& top, bool deferred) {
  const Result result = SetListener(&ListenerState::front, front, deferred);
  return result == Result::ok ? SetListener(&ListenerState::top, top, deferred) : result;
}

Result PrimaryBuffer::SetDistanceFactor(float metresPerUnit, bool deferred) {
  return metresPerUnit > 0.0f ? SetListener(&ListenerState::distanceFactor, metresPerUnit, deferred)
                              : Result::invalidParam;
}

Result PrimaryBuffer::CommitDeferredSettings() {
  if (HasListener() != Result::ok) return Result::noInterface;
  DeviceState& state = *device_.state_;
  // One lock spans the listener and all buffers, so no mix sees some of the settings moved and
  // others not.
  std::lock_guard lock(state.lock);
  state.listener = state.pendingListener;
  for (BufferState* buffer : state.buffers) buffer->placement = buffer->pendingPlacement;
  return Result::ok;
}

// ---- Buffer ----

Buffer::Buffer(Device& device, const WaveFormat& format, uint32_t flags, std::shared_ptr<BufferState> state)
    : device_(device), format_(format), flags_(flags), size_(static_cast<uint32_t>(state->data->size())),
      state_(std::move(state)) {
  // size_ is declared before state_, so the size is read before `state` is moved from. The buffer
  // is registered last, once its members are ready for the mixer.
  std::lock_guard lock(device_.state_->lock);
  device_.state_->buffers.push_back(state_.get());
}

Buffer::~Buffer() {
  std::lock_guard lock(device_.state_->lock);
  auto& buffers = device_.state_->buffers;
  // Taking the lock waits for a mix in progress, and once the pointer is out of the list no later
  // mix can reach the state about to be released.
  buffers.erase(std::remove(buffers.begin(), buffers.end(), state_.get()), buffers.end());
}

Result Buffer::Lock(uint32_t offset, uint32_t bytes, void** first, uint32_t* firstBytes, void** second,
                    uint32_t* secondBytes, bool entire) {
  if (entire) {
    offset = 0;
    bytes = size_;
  }
  // A non-empty lockCopy_ means that a region is still locked, so a second Lock is refused until
  // Unlock.
  if (first == nullptr || firstBytes == nullptr || offset >= size_ || bytes == 0 || bytes > size_ || !lockCopy_.empty()) {
    return Result::invalidParam;
  }
  // With a size of 1000, offset 900 and 300 bytes, tail is 100 and the other 200 bytes come from
  // the buffer's start. Such a wrapping region is refused when the caller gave no second pointer.
  const uint32_t tail = std::min(bytes, size_ - offset);
  if (tail < bytes && (second == nullptr || secondBytes == nullptr)) return Result::invalidParam;
  lockCopy_.resize(bytes);
  {
    std::lock_guard lock(device_.state_->lock);
    const uint8_t* data = state_->data->data();
    std::memcpy(lockCopy_.data(), data + offset, tail);
    std::memcpy(lockCopy_.data() + tail, data, bytes - tail);
  }
  lockOffset_ = offset;
  *first = lockCopy_.data();
  *firstBytes = tail;
  if (second != nullptr) *second = tail < bytes ? lockCopy_.data() + tail : nullptr;
  if (secondBytes != nullptr) *secondBytes = bytes - tail;
  return Result::ok;
}

Result Buffer::Unlock(void* first, uint32_t firstBytes, void*, uint32_t secondBytes) {
  // `first` must be the pointer Lock returned. The two counts may add up to less than the locked
  // region, but not to more.
  if (lockCopy_.empty() || first != lockCopy_.data() || firstBytes + secondBytes > lockCopy_.size()) {
    return Result::invalidParam;
  }
  {
    std::lock_guard lock(device_.state_->lock);
    uint8_t* data = state_->data->data();
    std::memcpy(data + lockOffset_, lockCopy_.data(), firstBytes);
    std::memcpy(data, lockCopy_.data() + firstBytes, secondBytes);
  }
  // Emptying the copy marks the buffer unlocked and also makes the pointers from Lock invalid.
  lockCopy_.clear();
  return Result::ok;
}

Result Buffer::Play(bool looping) {
  std::lock_guard lock(device_.state_->lock);
  // The cursor is left alone, so Play resumes where Stop left it; on a playing buffer it just
  // changes the looping setting.
  state_->playing = true;
  state_->looping = looping;
  return Result::ok;
}

Result Buffer::Stop() {
  std::lock_guard lock(device_.state_->lock);
  state_->playing = false;
  return Result::ok;
}

bool Buffer::IsPlaying() const {
  std::lock_guard lock(device_.state_->lock);
  return state_->playing;
}

bool Buffer::IsLooping() const {
  std::lock_guard lock(device_.state_->lock);
  // Stop leaves the looping flag set, so it counts only together with playing.
  return state_->playing && state_->looping;
}

Result Buffer::GetCurrentPosition(uint32_t* play, uint32_t* write) const {
  std::lock_guard lock(device_.state_->lock);
  // The position holds the whole frame in its upper 32 bits and the fraction in the lower 32. The
  // result is held to the last frame, so the reported offset stays inside the buffer; with 4-byte
  // frames, frame 5 is byte 20.
  const uint32_t frame = std::min(static_cast<uint32_t>(state_->position >> 32), state_->frames - 1);
  const uint32_t at = frame * format_.blockAlign;
  if (play != nullptr) *play = at;
  // One output block ahead of the cursor is already on its way out.
  if (write != nullptr) *write = (at + format_.blockAlign * 256u) % size_;
  return Result::ok;
}

Result Buffer::SetCurrentPosition(uint32_t offset) {
  if (offset >= size_) return Result::invalidParam;
  std::lock_guard lock(device_.state_->lock);
  // The offset is rounded down to a whole frame and the fraction cleared: byte 7 with 4-byte
  // frames becomes frame 1.
  state_->position = static_cast<uint64_t>(offset / format_.blockAlign) << 32;
  return Result::ok;
}

template <class Field, class T>
Result Buffer::SetControl(uint32_t control, bool valid, Field field, const T& value) {
  // A missing control is reported before a bad value, so an out-of-range volume on a buffer made
  // without ctrlVolume answers controlUnavailable.
  if ((flags_ & control) == 0) return Result::controlUnavailable;
  if (!valid) return Result::invalidParam;
  std::lock_guard lock(device_.state_->lock);
  state_.get()->*field = value;
  return Result::ok;
}

Result Buffer::SetVolume(int32_t volume) {
  return SetControl(BufferFlag::ctrlVolume, volume >= kVolumeMin && volume <= kVolumeMax, &BufferState::volume, volume);
}

Result Buffer::GetVolume(int32_t* volume) const {
  if ((flags_ & BufferFlag::ctrlVolume) == 0) return Result::controlUnavailable;
  std::lock_guard lock(device_.state_->lock);
  *volume = state_->volume;
  return Result::ok;
}

Result Buffer::SetPan(int32_t pan) {
  return SetControl(BufferFlag::ctrlPan, pan >= kPanLeft && pan <= kPanRight, &BufferState::pan, pan);
}

Result Buffer::SetFrequency(uint32_t hz) {
  // 0 is let through below the minimum because it stands for the format's own rate; GetFrequency
  // turns it back into that rate.
  const bool valid = hz == 0 || (hz >= kFrequencyMin && hz <= kFrequencyMax);
  return SetControl(BufferFlag::ctrlFrequency, valid, &BufferState::frequency, hz);
}

Result Buffer::GetFrequency(uint32_t* hz) const {
  if ((flags_ & BufferFlag::ctrlFrequency) == 0) return Result::controlUnavailable;
  std::lock_guard lock(device_.state_->lock);
  *hz = state_->frequency != 0 ? state_->frequency : format_.samplesPerSec;
  return Result::ok;
}

Result Buffer::SetNotificationPositions(const std::vector<Notification>& positions) {
  if ((flags_ & BufferFlag::ctrlPositionNotify) == 0) return Result::controlUnavailable;
  // The whole list is checked before anything is stored, so one bad entry leaves the earlier
  // notifications in place.
  for (const Notification& note : positions) {
    if (note.offset >= size_ || note.event == nullptr) return Result::invalidParam;
  }
  std::lock_guard lock(device_.state_->lock);
  if (state_->playing) return Result::invalidCall;
  // The events are kept as plain pointers that Render sets later, so they must live until the list
  // is replaced or the buffer is gone.
  state_->notifications = positions;
  return Result::ok;
}

template <class Field, class T>
Result Buffer::Set3D(Field field, const T& value, bool deferred) {
  if ((flags_ & BufferFlag::ctrl3D) == 0) return Result::controlUnavailable;
  std::lock_guard lock(device_.state_->lock);
  // As with the listener, the pending placement gets immediate changes too, so that a later commit
  // does not undo them.
  state_->pendingPlacement.*field = value;
  if (!deferred) state_->placement.*field = value;
  return Result::ok;
}

Result Buffer::Set3DMode(Mode3D mode, bool deferred) { return Set3D(&Placement3D::mode, mode, deferred); }

Result Buffer::Set3DPosition(const Vector3& position, bool deferred) {
  return Set3D(&Placement3D::position, position, deferred);
}

Result Buffer::SetMinDistance(float feet, bool deferred) {
  // Zero and negative distances are refused, and so is NaN, for which the comparison is false.
  return feet > 0.0f ? Set3D(&Placement3D::minDistance, feet, deferred) : Result::invalidParam;
}

Result Buffer::SetMaxDistance(float feet, bool deferred) {
  return feet > 0.0f ? Set3D(&Placement3D::maxDistance, feet, deferred) : Result::invalidParam;
}

}  // namespace platform::audio
