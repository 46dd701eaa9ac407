// Streams: double-buffered buffers fed from a file, a memory image or a producer, and the
// operations that start, stop, pause and fade them.
#include <cstring>

#include "app/ConfigVars.h"
#include "app/log/LogFile.h"
#include "platform/files/FileSystem.h"
#include "sound/SoundMgr.h"
#include "sound/SoundMgrLocal.h"
#include "sound/WaveFile.h"

namespace BufferFlag = platform::audio::BufferFlag;
using platform::audio::Result;

namespace {

// While either bit is set, SetStreamVolume leaves the buffer's volume to the fade.
constexpr uint32_t kFading = StreamFlag::fadingIn | StreamFlag::fadingOut;

void CloseFile(StreamEntry& stream) {
  if (stream.file != nullptr) std::fclose(stream.file);
  // Clearing the pointer lets a stream be stopped twice, or without ever having had a file.
  stream.file = nullptr;
}

// The decoder set for a new source of IMA ADPCM data: nothing read, the frame total from the
// "fact" chunk or, when the file has none, from the data length.
void ResetDecoder(ImaAdpcmState& decoder, const platform::audio::WaveFormat& format, uint32_t dataSize, uint32_t fact) {
  // The ring isn't chosen here: each caller points it at the entry's own buffer or at the memory
  // image after this call.
  decoder.Rewind();
  decoder.dataLength = static_cast<int32_t>(dataSize);
  decoder.channels = static_cast<int16_t>(format.channels);
  decoder.blockAlign = format.blockAlign;
  decoder.totalFrames = fact != 0 ? static_cast<int32_t>(fact) : ImaFramesIn(dataSize, format.blockAlign, format.channels);
}

// Callers ask this before they change the entry's source, so a refused sound never becomes half of
// a new one.
bool AdpcmFits(const platform::audio::WaveFormat& format, const char* name) {
  if (ImaBlockAlignFits(format.blockAlign, format.channels)) return true;
  LogPrint(LogCat::general, LogLevel::warn, "%s: IMA ADPCM blocks of %u bytes do not fit %u channels: not played",
           name, format.blockAlign, format.channels);
  return false;
}

}  // namespace

// Callers hold the lock "SoundMgr" while they use the result, since another thread could otherwise
// remove the entry under them.
StreamEntry* CSoundMgr::FindStream(int id) { return FindById(streams_, id); }

// The volume is passed in rather than read from the entry, because during a fade the current
// volume differs from the stored one. The caller holds the lock.
void CSoundMgr::ApplyStreamVolume(StreamEntry& stream, int volume) {
  const Result result = stream.buffer->SetVolume(ClampVolume(masterVolume_ + volume));
  if (result != Result::ok) DSoundError(result);
}

void CSoundMgr::Report(StreamEntry& stream, int reason) {
  if (stream.eventFunction != nullptr) stream.eventFunction(&stream, reason);
}

int CSoundMgr::CreateStream(const platform::audio::WaveFormat& format, float seconds) {
  if (!device_) return 0;
  // Rounding down to a multiple of 8 makes each half a multiple of 4, a whole number of 16-bit
  // stereo frames. Half a second at 22050 Hz in that format is 44100 bytes, cut to 44096, with
  // halves of 22048.
  const uint32_t bytes =
      static_cast<uint32_t>(seconds * format.channels * (format.bitsPerSample / 8) * static_cast<float>(format.samplesPerSec)) &
      ~7u;
  uint32_t flags = BufferFlag::getCurrentPosition2 | BufferFlag::ctrlVolume | BufferFlag::ctrlFrequency | BufferFlag::ctrlPan;
  if (!g_bOldSoundAlg) flags |= BufferFlag::ctrlPositionNotify;
  std::unique_ptr<platform::audio::Buffer> buffer;
  const Result result = device_->CreateBuffer(format, bytes, flags, buffer);
  if (result != Result::ok) {
    DSoundError(result);
    return 0;
  }
  StreamEntry* stream = AddStreamEntry(0, format, bytes, std::move(buffer));
  NamedLockGuard guard(SoundMgrLock());
  // The entry stores volume 0 but its buffer begins silent; StartStream or SetStreamVolume raises
  // it later.
  ApplyStreamVolume(*stream, -10000);
  return stream->id;
}

StreamEntry* CSoundMgr::AddStreamEntry(int volume, const platform::audio::WaveFormat& format, uint32_t bytes,
                                       std::unique_ptr<platform::audio::Buffer> buffer) {
  auto stream = std::make_unique<StreamEntry>();
  stream->id = 50 + streamCounter_++;
  stream->volume = volume;
  stream->sampleRate = format.samplesPerSec;
  stream->avgBytesPerSec = format.avgBytesPerSec;
  // The size is rebuilt from the half, so an odd byte count loses its last byte and both halves
  // stay equal.
  stream->halfSize = bytes / 2;
  stream->bufferSize = 2 * stream->halfSize;
  // The event exists only when the buffer really has position notification; SetStreamNotify relies
  // on hasNotify for that.
  if (!g_bOldSoundAlg && (buffer->Flags() & BufferFlag::ctrlPositionNotify) != 0) {
    stream->hasNotify = true;
    stream->notifyEvent = std::make_shared<platform::Event>();
  }
  const uint32_t align = format.blockAlign != 0 ? format.blockAlign : 1;
  // The decoder's ring holds the whole blocks that fit in half the buffer: 44096 bytes with blocks
  // of 4 give 4 * (44096 / 8) = 22048.
  stream->decoder.ringBuffer.resize(static_cast<size_t>(align) * (bytes / (align * 2)));
  stream->decoder.ringSize = static_cast<int32_t>(stream->decoder.ringBuffer.size());
  stream->decoder.ringModulus = stream->decoder.ringSize;
  // This points into the entry itself. The entry stays at one heap address when its owning pointer
  // moves into the list, so the address remains good.
  stream->decoder.ring = stream->decoder.ringBuffer.data();
  stream->buffer = std::move(buffer);
  StreamEntry* added = stream.get();
  bool first;
  {
    NamedLockGuard guard(SoundMgrLock());
    // Emptiness is read under the same lock as the insertion, so two callers can't both count as
    // first. The thread is started after the lock is dropped.
    first = streams_.empty();
    streams_.push_back(std::move(stream));
  }
  if (first) StartStreamThread();
  return added;
}

void CSoundMgr::RemoveStream(int id) {
  NamedLockGuard guard(SoundMgrLock());
  StreamEntry* stream = FindStream(id);
  if (stream == nullptr) return;
  // Stopping comes first because it closes the file, which the stream holds as a plain handle.
  StopStreamLocked(*stream);
  std::erase_if(streams_, [stream](const std::unique_ptr<StreamEntry>& entry) { return entry.get() == stream; });
}

void CSoundMgr::RemoveAllStreams() {
  NamedLockGuard guard(SoundMgrLock());
  for (auto& stream : streams_) StopStreamLocked(*stream);
  streams_.clear();
}

// The caller holds the lock. Unlike PauseStream this closes the file, so a file stream needs a new
// PlayStreamFile to go on. The source and fade bits stay in the flags until the next play assigns
// them afresh.
void CSoundMgr::StopStreamLocked(StreamEntry& stream) {
  stream.buffer->Stop();
  stream.flags &= ~StreamFlag::playing;
  CloseFile(stream);
  // The event is set after the state has changed, so whoever wakes on it finds the new state.
  managerEvent_->Set();
}

// Common end of the three play calls, which hold the lock and have already set the source, flags
// and current volume. It clears and fills the buffer before playing, so nothing from the former
// source is heard.
int CSoundMgr::StartStream(StreamEntry& stream) {
  stream.buffer->SetCurrentPosition(0);
  void* whole = nullptr;
  uint32_t wholeBytes = 0;
  // The last argument asks for the whole buffer, so the byte count of 0 doesn't matter.
  if (stream.buffer->Lock(0, 0, &whole, &wholeBytes, nullptr, nullptr, true) == Result::ok) {
    std::memset(whole, 0, wholeBytes);
    stream.buffer->Unlock(whole, wholeBytes, nullptr, 0);
  }
  // A producer's stream keeps whatever volume its buffer already has.
  if ((stream.flags & StreamFlag::functionSource) == 0) ApplyStreamVolume(stream, stream.currentVolume);
  // Both halves are filled before the start; from then on they are refilled while the buffer
  // loops.
  FillStreamBuffer(stream, 0, stream.bufferSize);
  // The flag must be set before SetStreamNotify, which does nothing for a stream that isn't
  // playing.
  stream.flags |= StreamFlag::playing;
  SetStreamNotify(stream);
  const Result result = stream.buffer->Play(true);
  if (result != Result::ok) DSoundError(result);
  managerEvent_->Set();
  return 1;
}

void CSoundMgr::SetStreamNotify(StreamEntry& stream) {
  if (g_bOldSoundAlg || !stream.hasNotify || !stream.notifyEvent || (stream.flags & StreamFlag::playing) == 0) return;
  const uint32_t half = stream.halfSize;
  const Result result =
      stream.buffer->SetNotificationPositions({{half / 4, stream.notifyEvent.get()}, {half + half / 4, stream.notifyEvent.get()}});
  if (result != Result::ok) DSoundError(result);
}

namespace {

void ResetPositions(StreamEntry& stream) {
  stream.sourcePosition = 0;
  stream.bytesPlayed = 0;
  stream.lastPlayCursor = 0;
}

// Adds to flags the caller has just assigned, so it must run after that assignment. A fade-in
// starts from fadeInStart, anything else at the stored volume; StartStream then sends
// currentVolume to the buffer.
void ApplyPlayFlags(StreamEntry& stream, uint32_t flags) {
  if ((flags & StreamFlag::loop) != 0) stream.flags |= StreamFlag::loop;
  if ((flags & StreamFlag::fadingIn) != 0) {
    stream.flags |= StreamFlag::fadingIn;
    stream.currentVolume = stream.fadeInStart;
  } else {
    stream.currentVolume = stream.volume;
  }
}

}  // namespace

// A playing stream is stopped before the new file is opened, so a missing or unreadable file
// returns 0 and leaves the stream silent.
int CSoundMgr::PlayStreamFile(int id, const char* fileName, uint32_t flags, uint32_t startOffset) {
  NamedLockGuard guard(SoundMgrLock());
  StreamEntry* stream = FindStream(id);
  if (stream == nullptr || fileName == nullptr) return 0;
  if ((stream->flags & StreamFlag::playing) != 0) StopStreamLocked(*stream);
  std::FILE* file = platform::fs::OpenFile(fileName, "rb");
  if (file == nullptr) return 0;
  platform::audio::WaveFormat format;
  uint32_t dataStart = 0, fact = 0;
  // The wave may begin inside a larger file, so the header is read from startOffset. A failed seek
  // counts as a data length of 0.
  const uint32_t size = std::fseek(file, static_cast<long>(startOffset), SEEK_SET) == 0
                            ? ReadWaveHeader(file, &format, &dataStart, &fact, fileName)
                            : 0;
  if (size == 0 || (format.formatTag == 17 && !AdpcmFits(format, fileName))) {
    // The entry doesn't own the file yet, so it has to be closed here.
    std::fclose(file);
    return 0;
  }
  ResetPositions(*stream);
  // Assigned rather than added, which drops the former source's loop, fade and format bits.
  stream->flags = StreamFlag::fileSource;
  stream->file = file;
  // The header's data offset counts from the start of the wave: 44 in a wave at 1000 gives 1044 in
  // the file.
  stream->dataStart = dataStart + startOffset;
  stream->sourceLength = size;
  if (format.formatTag == 17) {
    stream->flags |= StreamFlag::imaAdpcm;
    ResetDecoder(stream->decoder, format, size, fact);
    // An earlier PlayStreamMemory may have left the ring pointing at its image, so the entry's own
    // buffer is put back.
    stream->decoder.ring = stream->decoder.ringBuffer.data();
    stream->decoder.ringSize = static_cast<int32_t>(stream->decoder.ringBuffer.size());
  }
  ApplyPlayFlags(*stream, flags);
  stream->fadeOutFloor = stream->volume;
  return StartStream(*stream);
}

// The entry keeps plain pointers into the image, so the caller must keep wave.data alive until the
// stream has stopped or has another source.
int CSoundMgr::PlayStreamMemory(int id, const WaveInfo& wave, uint32_t flags) {
  NamedLockGuard guard(SoundMgrLock());
  StreamEntry* stream = FindStream(id);
  if (stream == nullptr || wave.data == nullptr || wave.dataSize == 0) return 0;
  if ((stream->flags & StreamFlag::playing) != 0) StopStreamLocked(*stream);
  if (wave.format.formatTag == 17 && !AdpcmFits(wave.format, "(sound in memory)")) return 0;
  ResetPositions(*stream);
  stream->flags = StreamFlag::memorySource;
  stream->memoryBase = stream->memoryRead = wave.data;
  stream->sourceLength = wave.dataSize;
  if (wave.format.formatTag == 17) {
    stream->flags |= StreamFlag::imaAdpcm;
    ResetDecoder(stream->decoder, wave.format, wave.dataSize, wave.fact);
    // The image itself serves as the ring, already fully loaded, so nothing is copied into the
    // entry's own buffer.
    stream->decoder.ring = wave.data;
    stream->decoder.ringSize = static_cast<int32_t>(wave.dataSize);
    stream->decoder.loaded = static_cast<int32_t>(wave.dataSize);
  }
  ApplyPlayFlags(*stream, flags);
  // The fadingOut bit only picks the floor here, since ApplyPlayFlags doesn't start that fade: a
  // stored volume of -800 gives -800 with the bit and 0 without.
  stream->fadeOutFloor = (flags & StreamFlag::fadingOut) != 0 ? stream->volume : 0;
  return StartStream(*stream);
}

int CSoundMgr::PlayStreamCallback(int id, void* context, StreamProducer producer) {
  NamedLockGuard guard(SoundMgrLock());
  StreamEntry* stream = FindStream(id);
  if (stream == nullptr || producer == nullptr) return 0;
  if ((stream->flags & StreamFlag::playing) != 0) StopStreamLocked(*stream);
  ResetPositions(*stream);
  stream->producer = producer;
  stream->producerContext = context;
  // No loop or fade bits are taken, and StartStream leaves the volume alone for this source.
  stream->flags = StreamFlag::functionSource;
  return StartStream(*stream);
}

void CSoundMgr::StopStream(int id) {
  NamedLockGuard guard(SoundMgrLock());
  if (StreamEntry* stream = FindStream(id)) StopStreamLocked(*stream);
}

// Keeps the file, the source position and the source bits, so ResumeStream can go on from the same
// place.
void CSoundMgr::PauseStream(int id) {
  NamedLockGuard guard(SoundMgrLock());
  StreamEntry* stream = FindStream(id);
  if (stream == nullptr) return;
  stream->buffer->Stop();
  stream->flags &= ~StreamFlag::playing;
  managerEvent_->Set();
}

void CSoundMgr::ResumeStream(int id) {
  NamedLockGuard guard(SoundMgrLock());
  StreamEntry* stream = FindStream(id);
  if (stream == nullptr) return;
  // DirectSound accepts notification positions only on a stopped buffer, so it is stopped before
  // SetStreamNotify, and the playing flag is set in between because that call tests it.
  stream->buffer->Stop();
  stream->flags |= StreamFlag::playing;
  SetStreamNotify(*stream);
  const Result result = stream->buffer->Play(true);
  if (result != Result::ok) DSoundError(result);
  managerEvent_->Set();
}

void CSoundMgr::ResumeStreamFadeIn(int id) {
  {
    // The inner scope releases the lock before ResumeStream takes it, and the fade bits are in
    // place before the stream starts again.
    NamedLockGuard guard(SoundMgrLock());
    StreamEntry* stream = FindStream(id);
    if (stream == nullptr) return;
    stream->flags &= ~StreamFlag::fadingOut;
    stream->flags |= StreamFlag::fadingIn;
  }
  ResumeStream(id);
}

void CSoundMgr::FadeOutStream(int id) {
  NamedLockGuard guard(SoundMgrLock());
  StreamEntry* stream = FindStream(id);
  if (stream == nullptr) return;
  // Only the fade's state is set here; the buffer's volume isn't touched by this call. The event
  // wakes the manager to the change.
  stream->fadeOutFloor = stream->volume;
  stream->flags &= ~StreamFlag::fadingIn;
  stream->flags |= StreamFlag::fadingOut;
  managerEvent_->Set();
}

void CSoundMgr::FadeOutFileStream(int id) {
  NamedLockGuard guard(SoundMgrLock());
  StreamEntry* stream = FindStream(id);
  if (stream == nullptr || (stream->flags & StreamFlag::fileSource) == 0) return;
  // Unlike FadeOutStream this also puts the current volume back to the stored one, so a fade-in
  // cut short doesn't decide where the fade-out begins.
  stream->fadeOutFloor = stream->currentVolume = stream->volume;
  stream->flags &= ~StreamFlag::fadingIn;
  stream->flags |= StreamFlag::fadingOut;
  managerEvent_->Set();
}

int CSoundMgr::IsStreamPlaying(int id) {
  NamedLockGuard guard(SoundMgrLock());
  StreamEntry* stream = FindStream(id);
  return stream != nullptr && (stream->flags & StreamFlag::playing) != 0 ? 1 : 0;
}

int CSoundMgr::SetStreamVolume(int id, int volume) {
  NamedLockGuard guard(SoundMgrLock());
  StreamEntry* stream = FindStream(id);
  if (stream == nullptr) return -10000;
  const int previous = stream->volume;
  // Radios 0 and 1 add their own offset, other values add none: -1000 with an offset of -300 is
  // stored as -1300. The previous value returned includes its offset as well.
  stream->volume = volume + (stream->radio == 0 || stream->radio == 1 ? gRadioVolumeOffset[stream->radio].load() : 0);
  // The current volume is what the buffer has: a fade that starts later starts from here.
  if ((stream->flags & kFading) == 0) ApplyStreamVolume(*stream, stream->currentVolume = stream->volume);
  return previous;
}

// Writes one field, named by member pointer, under the lock. It returns null for an unknown id;
// otherwise the pointer is good only until the stream is removed.
template <class Field, class T>
StreamEntry* CSoundMgr::SetStreamField(int id, Field field, const T& value) {
  NamedLockGuard guard(SoundMgrLock());
  StreamEntry* stream = FindStream(id);
  if (stream != nullptr) stream->*field = value;
  return stream;
}

StreamEntry* CSoundMgr::SetStreamCallback(int id, StreamEvent function) {
  return SetStreamField(id, &StreamEntry::eventFunction, function);
}

StreamEntry* CSoundMgr::SetStreamLoopCount(int id, int16_t count) { return SetStreamField(id, &StreamEntry::loopCount, count); }

StreamEntry* CSoundMgr::SetStreamLoopStart(int id, uint32_t offset) {
  return SetStreamField(id, &StreamEntry::loopStart, offset);
}

// The stored volume doesn't change here; the radio's offset is added at the next SetStreamVolume.
void CSoundMgr::SetStreamRadio(int id, int radio) { SetStreamField(id, &StreamEntry::radio, radio); }
