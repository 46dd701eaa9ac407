// The sound manager's installation, master volume and error reports.
#include "sound/SoundMgr.h"

#include <algorithm>

#include "app/ConfigVars.h"
#include "app/log/MonoPrint.h"
#include "platform/desktop/MessageBox.h"
#include "sound/SoundMgrLocal.h"

namespace BufferFlag = platform::audio::BufferFlag;
using platform::audio::Result;

CSoundMgr* gSoundMgr = nullptr;
std::atomic<int32_t> gRadioVolumeOffset[2] = {0, 0};

namespace {
// The master volume found at installation, given back at removal.
std::atomic<int> gInstalledMasterVolume{0};
}  // namespace

// Created at the first call and then shared by every caller; the static's initialization is
// thread-safe, so two first callers still get one lock.
NamedCriticalSection* SoundMgrLock() {
  static NamedCriticalSection* const lock = CreateNamedCriticalSection("SoundMgr");
  return lock;
}

NamedCriticalSection* CSoundMgr::StreamLock() { return SoundMgrLock(); }

int ClampVolume(int volume) { return std::clamp(volume, platform::audio::kVolumeMin, platform::audio::kVolumeMax); }

// Searches the table for the result; one that is not listed, Result::ok among them, prints
// nothing.
void DSoundError(Result result) {
  static constexpr struct {
    Result result;
    const char* name;
  } kNames[] = {
      {Result::unsupported, "DSERR_UNSUPPORTED"},
      {Result::noInterface, "DSERR_NOINTERFACE"},
      {Result::generic, "DSERR_GENERIC"},
      {Result::noAggregation, "DSERR_NOAGGREGATION"},
      {Result::outOfMemory, "DSERR_OUTOFMEMORY"},
      {Result::invalidParam, "DSERR_INVALIDPARAM"},
      {Result::allocated, "DSERR_ALLOCATED"},
      {Result::controlUnavailable, "DSERR_CONTROLUNAVAIL"},
      {Result::invalidCall, "DSERR_INVALIDCALL"},
      {Result::prioLevelNeeded, "DSERR_PRIOLEVELNEEDED"},
      {Result::badFormat, "DSERR_BADFORMAT"},
      {Result::noDriver, "DSERR_NODRIVER"},
      {Result::alreadyInitialized, "DSERR_ALREADYINITIALIZED"},
      {Result::bufferLost, "DSERR_BUFFERLOST"},
      {Result::otherAppHasPrio, "DSERR_OTHERAPPHASPRIO"},
      {Result::uninitialized, "DSERR_UNINITIALIZED"},
  };
  for (const auto& entry : kNames) {
    if (entry.result != result) continue;
    MonoPrint("%s\n", entry.name);
    if (result == Result::noInterface || result == Result::otherAppHasPrio) {
      platform::ShowMessageBox("CSoundMgr", entry.name, platform::MessageBoxIcon::kError);
    }
    return;
  }
}

CSoundMgr::CSoundMgr() = default;

CSoundMgr::~CSoundMgr() {
  if (device_) RemoveDSound();
}

// Builds the device and primary buffer in locals and moves them into the members at the end, so a
// failure on the way leaves Installed() false. A second call while installed answers 1 and ignores
// its arguments.
int CSoundMgr::InstallDSound(platform::WindowHandle, int cooperativeLevel, const platform::audio::WaveFormat& primary) {
  if (device_) return 1;
  std::unique_ptr<platform::audio::Device> device;
  Result result = platform::audio::Device::Create(device);
  if (result != Result::ok) {
    DSoundError(result);
    return 0;
  }
  // Level 3 is in force while the primary buffer is created and its format set; the caller's level
  // replaces it afterwards.
  if ((result = device->SetCooperativeLevel(3)) != Result::ok) {
    DSoundError(result);
    return 0;
  }
  uint32_t flags = BufferFlag::primaryBuffer | BufferFlag::ctrlVolume | BufferFlag::ctrlPan;
  if (g_bUse3dSound) flags |= BufferFlag::ctrl3D | BufferFlag::mute3DAtMaxDistance;
  std::unique_ptr<platform::audio::PrimaryBuffer> primaryBuffer;
  if ((result = device->CreatePrimaryBuffer(flags, primaryBuffer)) != Result::ok) {
    DSoundError(result);
    return 0;
  }
  listenerPresent_ = false;
  if (g_bUse3dSound) {
    // A missing listener is reported but does not stop the installation; listenerPresent_ just
    // stays false.
    if ((result = primaryBuffer->HasListener()) != Result::ok) {
      DSoundError(result);
    } else {
      listenerPresent_ = true;
      primaryBuffer->SetDistanceFactor(0.3048f, true);  // world units are feet
    }
  }
  // A refused format leaves the device's own: the program goes on with it.
  if ((result = primaryBuffer->SetFormat(primary)) != Result::ok) DSoundError(result);
  if ((result = device->SetCooperativeLevel(cooperativeLevel)) != Result::ok) {
    DSoundError(result);
    // The primary buffer goes away with this return, so the listener found on it must not stay
    // marked as present.
    listenerPresent_ = false;
    return 0;
  }
  gInstalledMasterVolume = masterVolume_.load();
  primary_ = std::move(primaryBuffer);
  device_ = std::move(device);
  return 1;
}

// The order matters: streams and samples own buffers of the device, so they go before it. The
// stream thread is joined before the lock is taken, because the thread needs that lock to finish
// its pass and would otherwise never end.
void CSoundMgr::RemoveDSound() {
  RemoveAllStreams();
  StopStreamThread();
  FreeAllSamples();
  masterVolume_ = gInstalledMasterVolume.load();
  NamedLockGuard guard(SoundMgrLock());
  listenerPresent_ = false;
  primary_.reset();
  device_.reset();
}

int CSoundMgr::SetMasterVolume(int volume) {
  masterVolume_ = ClampVolume(volume);
  for (auto* list : {&samples_, &duplicates_}) {
    for (auto& sample : *list) ApplySampleVolume(*sample);
  }
  NamedLockGuard guard(SoundMgrLock());
  for (auto& stream : streams_) {
    // A fading stream is left alone: its next StepFade applies its volume again, while setting it
    // here would make the fade jump to the target.
    if ((stream->flags & (StreamFlag::fadingIn | StreamFlag::fadingOut)) == 0) {
      ApplyStreamVolume(*stream, stream->currentVolume = stream->volume);
    }
  }
  return masterVolume_;
}

// A factor of 1 is 250 hundredths, 2.5 dB. The result is held at -5000 or above: from -4900 it
// would be -5150 and becomes -5000.
void CSoundMgr::MasterVolumeDown(float factor) {
  SetMasterVolume(std::max(masterVolume_ - static_cast<int>(factor * 250.0f), -5000));
}

// SetMasterVolume caps the top: -100 with factor 1 gives 150 and ends at full volume, 0. The lower
// bound lifts a very quiet master at once: -10000 gives -9750, which becomes -5000.
void CSoundMgr::MasterVolumeUp(float factor) {
  SetMasterVolume(std::max(masterVolume_ + static_cast<int>(factor * 250.0f), -5000));
}

// The switch is read when a thread is about to start, so turning it off does not end one already
// running.
void CSoundMgr::SetStreamThreadEnabled(bool enabled) { StreamThreadEnabled() = enabled; }
