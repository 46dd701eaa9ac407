// Samples: whole WAV files in static buffers, played through duplicates when they overlap, and the
// 3D listener.
#include <cmath>
#include <cstring>

#include "app/ConfigVars.h"
#include "app/log/MonoPrint.h"
#include "sound/SfxTable.h"
#include "sound/SoundMgr.h"
#include "sound/SoundMgrLocal.h"
#include "sound/WaveFile.h"

namespace BufferFlag = platform::audio::BufferFlag;
using platform::audio::Result;

namespace {

// A null record returns early with both frequency and pan control, and without 3D or software
// placement. With a record, a control is asked for just when its flag is set: use3D and frequency
// alone, with g_bUse3dSound on, give ctrl3D, mute3DAtMaxDistance, ctrlFrequency and locSoftware,
// but no ctrlPan.
uint32_t SampleBufferFlags(const SfxRecord* record) {
  uint32_t flags = BufferFlag::staticBuffer | BufferFlag::getCurrentPosition2 | BufferFlag::ctrlVolume;
  if (!g_bOldSoundAlg) flags |= BufferFlag::ctrlPositionNotify;
  if (record == nullptr) return flags | BufferFlag::ctrlFrequency | BufferFlag::ctrlPan;
  if ((record->flags & SfxFlag::use3D) != 0 && g_bUse3dSound) flags |= BufferFlag::ctrl3D | BufferFlag::mute3DAtMaxDistance;
  if ((record->flags & SfxFlag::frequency) != 0) flags |= BufferFlag::ctrlFrequency;
  if ((record->flags & SfxFlag::pan) != 0) flags |= BufferFlag::ctrlPan;
  if ((record->flags & SfxFlag::hardware) == 0) flags |= BufferFlag::locSoftware;
  return flags;
}

// The lock starts at offset 0 and covers the buffer once, so it can't wrap and no second part is
// asked for. The result is true only when both the lock and the unlock succeeded.
bool CopyInto(platform::audio::Buffer& buffer, const uint8_t* data, uint32_t bytes) {
  void* first = nullptr;
  uint32_t firstBytes = 0;
  Result result = buffer.Lock(0, bytes, &first, &firstBytes, nullptr, nullptr, true);
  if (result != Result::ok) {
    DSoundError(result);
    return false;
  }
  std::memcpy(first, data, firstBytes);
  if ((result = buffer.Unlock(first, firstBytes, nullptr, 0)) != Result::ok) DSoundError(result);
  return result == Result::ok;
}

}  // namespace

SampleEntry* CSoundMgr::FindSample(int id) { return FindById(samples_, id); }

int CSoundMgr::LoadSample(const char* fileName, int flags, const SfxRecord* record) {
  if (!device_ || fileName == nullptr) return 0;
  const std::unique_ptr<WaveInfo> wave = LoadWaveFile(fileName);
  if (!wave || !wave->hasFormat || wave->data == nullptr) return 0;
  // Tag 1 is plain PCM, the only kind taken here because the bytes go into the buffer undecoded.
  if (wave->format.formatTag != 1) {
    MonoPrint("Unsupported file format\n");
    return 0;
  }
  // A block size of 0 counts as 1, which keeps the division below defined.
  const uint32_t frameBytes = wave->format.blockAlign != 0 ? wave->format.blockAlign : 1;
  // A trailing partial frame is cut off: 1003 bytes in frames of 4 give 250 * 4 = 1000.
  const uint32_t bytes = wave->dataSize / frameBytes * frameBytes;
  std::unique_ptr<platform::audio::Buffer> buffer;
  const Result result = device_->CreateBuffer(wave->format, bytes, SampleBufferFlags(record), buffer);
  if (result != Result::ok) {
    DSoundError(result);
    return 0;
  }
  // On failure the local buffer is released on return and no entry is added.
  if (!CopyInto(*buffer, wave->data, bytes)) return 0;
  return AddSampleEntry(std::move(buffer), wave->format, flags, record)->id;
}

SampleEntry* CSoundMgr::AddSampleEntry(std::unique_ptr<platform::audio::Buffer> buffer,
                                       const platform::audio::WaveFormat& format, int flags, const SfxRecord* record) {
  auto sample = std::make_unique<SampleEntry>();
  // Freeing samples leaves the counter alone, so a freed id isn't handed out again by the next
  // load.
  sample->id = 100 + sampleCounter_++;
  // This is only recorded; the buffer gets no volume until ApplySampleVolume, where a master
  // volume of 0 plus 100 is clamped to 0.
  sample->volume = 100;
  sample->baseFrequency = format.samplesPerSec;
  // Of the caller's flags, just these two are kept with the entry.
  sample->flags = flags & (SoundPlay::singleInstance | SoundPlay::looping);
  sample->buffer = std::move(buffer);
  // The buffer's own flags are tested too, because the 3D setters below need a buffer that was
  // really made with 3D control.
  if (g_bUse3dSound && record != nullptr && (record->flags & SfxFlag::use3D) != 0 &&
      (sample->buffer->Flags() & BufferFlag::ctrl3D) != 0) {
    sample->has3D = true;
    platform::audio::Buffer& b = *sample->buffer;
    // 3D stays off until SetSamplePosition gives the sample its first position.
    b.Set3DMode(platform::audio::Mode3D::disabled, true);
    // The record holds the square of the distance: 1000000 gives a maximum of 1000, and with no
    // minimum set the minimum becomes 1000 / 20 = 50.
    const float maximum = std::sqrt(record->maxDistSq);
    b.SetMaxDistance(maximum, true);
    b.SetMinDistance(record->minDistance != 0.0f ? record->minDistance : maximum / 20.0f, true);
  }
  samples_.push_back(std::move(sample));
  return samples_.back().get();
}

void CSoundMgr::FreeSample(int id) {
  if (id == 0) return;
  std::erase_if(samples_, [id](const std::unique_ptr<SampleEntry>& sample) { return sample->id == id; });
}

void CSoundMgr::FreeAllSamples() {
  // Duplicates go before the loaded buffers they were made from.
  duplicates_.clear();
  samples_.clear();
}

// Finds an idle duplicate with the sample's id or makes one, so the list grows only when plays
// overlap. If three plays of one sample overlap, the first uses the loaded buffer and the other
// two a duplicate each; later overlaps take those again once they are idle. Null means the device
// refused a duplicate.
SampleEntry* CSoundMgr::GetFreeDuplicate(SampleEntry& loaded) {
  for (auto& duplicate : duplicates_) {
    if (duplicate->id == loaded.id && !duplicate->buffer->IsPlaying()) return duplicate.get();
  }
  auto duplicate = std::make_unique<SampleEntry>();
  const Result result = device_->DuplicateBuffer(*loaded.buffer, duplicate->buffer);
  if (result != Result::ok) {
    DSoundError(result);
    return nullptr;
  }
  // The duplicate carries the same id but lives in its own list, so FindSample still finds the
  // loaded entry.
  duplicate->id = loaded.id;
  duplicate->volume = loaded.volume;
  duplicate->baseFrequency = loaded.baseFrequency;
  duplicate->flags = loaded.flags;
  duplicate->has3D = loaded.has3D;
  duplicate->on3D = 0;
  duplicates_.push_back(std::move(duplicate));
  return duplicates_.back().get();
}

int CSoundMgr::PlaySample(int id, int flags) {
  SampleEntry* loaded = FindSample(id);
  if (loaded == nullptr || !device_) return 0;
  SampleEntry* use = loaded;
  // An idle sample plays on its own buffer, and so does a playing one when restart is asked for:
  // it is rewound rather than overlapped.
  if (!loaded->buffer->IsPlaying() || (flags & SoundPlay::restart) != 0) {
    // From here on an overlapping play without restart is refused with 0, even when the later call
    // doesn't pass singleInstance.
    if ((flags & SoundPlay::singleInstance) != 0) loaded->flags = SoundPlay::singleInstance;
  } else {
    if ((loaded->flags & SoundPlay::singleInstance) != 0) return 0;
    use = GetFreeDuplicate(*loaded);
    if (use == nullptr) return 0;
  }
  use->buffer->SetCurrentPosition(0);
  const Result result = use->buffer->Play((flags & SoundPlay::looping) != 0);
  if (result != Result::ok) DSoundError(result);
  // A failed Play is reported but still gives 1; 0 means that no buffer was chosen.
  return 1;
}

int CSoundMgr::StopSample(int id) {
  SampleEntry* sample = FindSample(id);
  if (sample == nullptr) return 0;
  sample->buffer->Stop();
  return 1;
}

int CSoundMgr::IsSamplePlaying(int id) {
  SampleEntry* sample = FindSample(id);
  return sample != nullptr && sample->buffer->IsPlaying() ? 1 : 0;
}

void CSoundMgr::StopAllSamples() {
  // Both lists are walked so that overlapping copies stop too.
  for (auto* list : {&samples_, &duplicates_}) {
    for (auto& sample : *list) sample->buffer->Stop();
  }
}

void CSoundMgr::SetSamplePitch(int id, float factor) {
  SampleEntry* sample = FindSample(id);
  if (sample == nullptr) return;
  // The factor applies to the loaded rate, not the current one, so repeated calls don't add up:
  // 22050 at 1.5 is 33075 each time. Clamping as a double comes before the cast, so a negative or
  // huge product can't spoil the unsigned value.
  const double hz = std::clamp(static_cast<double>(sample->baseFrequency) * factor,
                               double{platform::audio::kFrequencyMin}, double{platform::audio::kFrequencyMax});
  const Result result = sample->buffer->SetFrequency(static_cast<uint32_t>(hz));
  if (result != Result::ok) DSoundError(result);
}

int CSoundMgr::GetSampleVolume(int id) {
  SampleEntry* sample = FindSample(id);
  // An unknown id answers with the lowest volume ClampVolume allows.
  return sample != nullptr ? sample->volume : -10000;
}

void CSoundMgr::ApplySampleVolume(SampleEntry& sample) {
  // While the sample is positioned in 3D its buffer volume is left alone; SetSampleVolume still
  // stores the new value.
  if (sample.on3D != 0) return;
  const Result result = sample.buffer->SetVolume(ClampVolume(masterVolume_ + sample.volume));
  if (result != Result::ok) DSoundError(result);
}

void CSoundMgr::SetSampleVolume(int id, int volume) {
  SampleEntry* sample = FindSample(id);
  if (sample == nullptr) return;
  sample->volume = volume;
  ApplySampleVolume(*sample);
}

void CSoundMgr::SetSamplePosition(int id, float x, float y, float z) {
  SampleEntry* sample = FindSample(id);
  if (sample == nullptr || !sample->has3D) return;
  // Only the first position switches 3D on; later calls just move the sound.
  if (sample->on3D == 0) {
    sample->buffer->Set3DMode(platform::audio::Mode3D::normal, true);
    sample->on3D = 1;
  }
  sample->buffer->Set3DPosition({x, y, z}, true);
}

void CSoundMgr::DisableSample3D(int id) {
  SampleEntry* sample = FindSample(id);
  if (sample == nullptr || sample->on3D != 1) return;
  sample->buffer->Set3DMode(platform::audio::Mode3D::disabled, true);
  sample->on3D = 0;
}

void CSoundMgr::SetListener(const float position[3], const float rotation[3][3]) {
  // The lock keeps the primary buffer from being released between the test and the last call on
  // it.
  NamedLockGuard guard(SoundMgrLock());
  if (!listenerPresent_ || !primary_) return;
  primary_->SetListenerPosition({position[0], position[1], position[2]}, true);
  // Front is the matrix's first column and top its third: an identity rotation gives (1, 0, 0) and
  // (0, 0, 1).
  const platform::audio::Vector3 front{rotation[0][0], rotation[1][0], rotation[2][0]};
  const platform::audio::Vector3 top{rotation[0][2], rotation[1][2], rotation[2][2]};
  primary_->SetListenerOrientation(front, top, true);
  // Position and orientation were set as deferred, and this makes them take effect together.
  const Result result = primary_->CommitDeferredSettings();
  if (result != Result::ok) DSoundError(result);
}
