// Refilling streams half a buffer at a time, their fades, and the stream thread.
#include <algorithm>
#include <cstring>

#include "app/ConfigVars.h"
#include "app/log/MonoPrint.h"
#include "platform/Time.h"
#include "sound/SoundMgr.h"
#include "sound/SoundMgrLocal.h"

using platform::audio::Result;

namespace {

constexpr uint32_t kFading = StreamFlag::fadingIn | StreamFlag::fadingOut;
// The wait list holds at most this many events, the manager's included.
constexpr size_t kMaxWaitEvents = 63;

// A count of -1 loops for ever and a positive one still has rounds left; 0 means the rounds are
// used up, even with the loop flag set.
bool MayLoop(const StreamEntry& stream) {
  return (stream.flags & StreamFlag::loop) != 0 && (stream.loopCount > 0 || stream.loopCount == -1);
}

void Zero(uint8_t* destination, uint32_t from, uint32_t length) {
  if (from < length) std::memset(destination + from, 0, length - from);
}

}  // namespace

uint32_t CSoundMgr::ReadFileSource(StreamEntry& stream, uint8_t* destination, uint32_t length) {
  if (stream.file == nullptr || length == 0) return 0;
  uint32_t got;
  if ((stream.flags & StreamFlag::imaAdpcm) != 0) {
    got = ReadImaAdpcmFile(stream, destination, length);
  } else {
    // The data chunk may be followed by other chunks: they are not sound.
    const uint32_t left = stream.sourceLength > stream.sourcePosition ? stream.sourceLength - stream.sourcePosition : 0;
    // With 10000 bytes of sound and 9000 already delivered, a request for 4096 reads 1000.
    got = static_cast<uint32_t>(std::fread(destination, 1, std::min(length, left), stream.file));
  }
  stream.sourcePosition += got;
  return got;
}

uint32_t CSoundMgr::ReadMemorySource(StreamEntry& stream, uint8_t* destination, uint32_t length) {
  uint32_t got;
  if ((stream.flags & StreamFlag::imaAdpcm) != 0) {
    got = ReadImaAdpcm(stream, destination, length);
  } else {
    const uint32_t left = stream.sourceLength > stream.sourcePosition ? stream.sourceLength - stream.sourcePosition : 0;
    got = std::min(length, left);
    // Copies from the position, not from memoryRead, which FillFromMemory brings up to date
    // afterwards.
    std::memcpy(destination, stream.memoryBase + stream.sourcePosition, got);
  }
  stream.sourcePosition += got;
  return got;
}

// A positive loop count drops by one; the last loop may start the fade-out to the floor.
void CSoundMgr::LoopBack(StreamEntry& stream) {
  // The rewind comes first and happens for endless loops too, which then leave with their count
  // untouched. A count of 2 becomes 1 on the first return and 0 on the second, and only that
  // second one can report and fade.
  RewindStream(stream);
  if (stream.loopCount <= 0) return;
  if (--stream.loopCount == 0 && stream.fadeOutFloor < stream.volume) {
    Report(stream, StreamReason::lastLoopBegun);
    // StepFade looks at fadingIn first, so a fade-in left set would hold back the fade-out.
    stream.flags &= ~StreamFlag::fadingIn;
    stream.flags |= StreamFlag::fadingOut;
  }
}

// A loop keeps going round within one refill, so data shorter than half a buffer loops without
// gaps; a pass that delivers nothing ends it.
uint32_t CSoundMgr::LoopWithin(StreamEntry& stream, uint8_t* destination, uint32_t length, uint32_t& filled,
                               uint32_t (CSoundMgr::*read)(StreamEntry&, uint8_t*, uint32_t)) {
  // When no loop is allowed, the caller's own count comes back unchanged.
  uint32_t last = filled;
  while (filled < length && MayLoop(stream)) {
    LoopBack(stream);
    last = (this->*read)(stream, destination + filled, length - filled);
    filled += last;
    if (last == 0) break;
  }
  return last;
}

// Returns what the last read delivered, not the total, since ServiceStream only asks whether it
// was zero. A last piece of 3000 bytes in a half of 8000 still counts as a delivery; the refill
// after it returns 0.
uint32_t CSoundMgr::FillFromFile(StreamEntry& stream, uint8_t* destination, uint32_t length) {
  uint32_t last = ReadFileSource(stream, destination, length);
  uint32_t filled = last;
  // Remembered before LoopWithin runs, because the loop count may reach 0 in there.
  const bool looping = filled < length && MayLoop(stream);
  if (looping) last = LoopWithin(stream, destination, length, filled, &CSoundMgr::ReadFileSource);
  // A loop whose data is empty stops delivering without ending.
  if (filled < length && !(looping && last == 0 && MayLoop(stream))) {
    // An unlooped stream reports this again on each later refill that comes up short, until it is
    // stopped.
    Report(stream, StreamReason::sourceExhausted);
    // Tested after the report, so a change the event function makes to the flag counts. The flag
    // serves once: the rest of this half is filled from the rewound file, without a gap.
    if ((stream.flags & StreamFlag::chain) != 0) {
      stream.flags &= ~StreamFlag::chain;
      RewindStream(stream);
      last = ReadFileSource(stream, destination + filled, length - filled);
      filled += last;
    }
  }
  Zero(destination, filled, length);
  return last;
}

uint32_t CSoundMgr::FillFromMemory(StreamEntry& stream, uint8_t* destination, uint32_t length) {
  uint32_t got = ReadMemorySource(stream, destination, length);
  uint32_t last = got;
  // got is passed by reference and grows to the total filled, which is where the zeroing then
  // starts.
  if (got < length) last = LoopWithin(stream, destination, length, got, &CSoundMgr::ReadMemorySource);
  Zero(destination, got, length);
  if ((stream.flags & StreamFlag::imaAdpcm) == 0) stream.memoryRead = stream.memoryBase + stream.sourcePosition;
  return last;
}

uint32_t CSoundMgr::FillStreamBuffer(StreamEntry& stream, uint32_t offset, uint32_t length) {
  void *first = nullptr, *second = nullptr;
  uint32_t firstBytes = 0, secondBytes = 0;
  Result result = stream.buffer->Lock(offset, length, &first, &firstBytes, &second, &secondBytes);
  // A lost buffer is restored and locked once more; a second failure is handled like any other.
  if (result == Result::bufferLost) {
    stream.buffer->Restore();
    result = stream.buffer->Lock(offset, length, &first, &firstBytes, &second, &secondBytes);
  }
  if (result != Result::ok || first == nullptr) {
    DSoundError(result);
    // ServiceStream takes this 0 for an empty refill, so a lock that keeps failing brings the
    // stream to its end.
    return 0;
  }
  // The buffer hands out one region: the halves never wrap.
  auto* destination = static_cast<uint8_t*>(first);
  const uint32_t bytes = firstBytes + secondBytes;
  uint32_t delivered = 0;
  if ((stream.flags & StreamFlag::fileSource) != 0) {
    delivered = FillFromFile(stream, destination, bytes);
  } else if ((stream.flags & StreamFlag::memorySource) != 0) {
    delivered = FillFromMemory(stream, destination, bytes);
  } else if ((stream.flags & StreamFlag::functionSource) != 0 && stream.producer != nullptr) {
    // The cap keeps the position and the zeroing within the locked region even if the producer
    // claims more than it was asked for.
    delivered = std::min(stream.producer(stream.producerContext, destination, bytes), bytes);
    stream.sourcePosition += delivered;
    Zero(destination, delivered, bytes);
  } else {
    Zero(destination, 0, bytes);
  }
  if ((result = stream.buffer->Unlock(first, firstBytes, second, secondBytes)) != Result::ok) DSoundError(result);
  return delivered;
}

void CSoundMgr::RewindStream(StreamEntry& stream) {
  const bool adpcm = (stream.flags & StreamFlag::imaAdpcm) != 0;
  if ((stream.flags & StreamFlag::fileSource) != 0) {
    // A loop start inside IMA ADPCM data would land inside a block: such a stream loops from the start.
    if (!adpcm && stream.loopStart != 0 && stream.loopStart < stream.sourceLength) {
      // loopStart counts from the first sound byte: with data at file offset 44 and a loop start
      // of 4000, the file is set to 4044.
      if (stream.file != nullptr) std::fseek(stream.file, static_cast<long>(stream.dataStart + stream.loopStart), SEEK_SET);
      stream.sourcePosition = stream.loopStart;
      return;
    }
    if (stream.file != nullptr) std::fseek(stream.file, static_cast<long>(stream.dataStart), SEEK_SET);
    stream.decoder.Rewind();
    stream.sourcePosition = 0;
    return;
  }
  // Sources other than files go back to the beginning; loopStart has no effect on them.
  stream.memoryRead = stream.memoryBase;
  stream.sourcePosition = 0;
  stream.decoder.Rewind();
  // A memory source's ring is the whole data, loaded once and for all.
  if (adpcm) stream.decoder.loaded = stream.decoder.dataLength;
}

// Refills at most one half per call, and only the half the play cursor is not in. With halves of
// 8000 bytes and secondHalfNext clear, a cursor at 9000 refills the first half; the second then
// waits until the cursor is below 8000 again. It must therefore run at least once in each half.
void CSoundMgr::ServiceStream(StreamEntry& stream) {
  uint32_t cursor = 0;
  stream.buffer->GetCurrentPosition(&cursor, nullptr);
  const bool secondNext = (stream.flags & StreamFlag::secondHalfNext) != 0;
  const bool refillFirst = !secondNext && cursor >= stream.halfSize;
  const bool refillSecond = secondNext && cursor < stream.halfSize;
  if (refillFirst || refillSecond) {
    const uint32_t delivered = FillStreamBuffer(stream, refillFirst ? 0 : stream.halfSize, stream.halfSize);
    if (delivered == 0) {
      // The first empty refill only leaves a mark, because the other half may still hold sound to
      // be played. The second sets endReached, and the next ServiceAllStreams stops the stream.
      if ((stream.flags & StreamFlag::refillEmpty) != 0) {
        stream.flags &= ~StreamFlag::refillEmpty;
        stream.flags |= StreamFlag::endReached;
      } else {
        stream.flags |= StreamFlag::refillEmpty;
      }
    }
    stream.flags ^= StreamFlag::secondHalfNext;
  }
  // Past the end of the ring the buffer size is added: with 16000 bytes, a step from 15000 to 1000
  // counts 2000. A full lap between two calls would go uncounted.
  stream.bytesPlayed += cursor >= stream.lastPlayCursor ? cursor - stream.lastPlayCursor
                                                        : cursor + stream.bufferSize - stream.lastPlayCursor;
  stream.lastPlayCursor = cursor;
  StepFade(stream);
}

// One step of a fade per service call. Fading in jumps from silence to -3000 and then climbs by
// 25, so reaching 0 takes 121 steps; fading out drops by 15 down to -3000 and then straight to
// -10000, 201 steps from 0. The volume is clamped to the target or the floor.
void CSoundMgr::StepFade(StreamEntry& stream) {
  if ((stream.flags & StreamFlag::fadingIn) != 0) {
    stream.currentVolume = stream.currentVolume < -3000 ? -3000 : stream.currentVolume + 25;
    if (stream.currentVolume >= stream.volume) {
      stream.currentVolume = stream.volume;
      // Cleared before the report, so a fade that the event function starts keeps its flag.
      stream.flags &= ~StreamFlag::fadingIn;
      Report(stream, StreamReason::fadeInDone);
    }
  } else if ((stream.flags & StreamFlag::fadingOut) != 0) {
    stream.currentVolume = stream.currentVolume > -3000 ? stream.currentVolume - 15 : -10000;
    if (stream.currentVolume <= stream.fadeOutFloor) {
      stream.currentVolume = stream.fadeOutFloor;
      stream.flags &= ~StreamFlag::fadingOut;
      Report(stream, StreamReason::fadeOutDone);
    }
  } else {
    return;
  }
  ApplyStreamVolume(stream, stream.currentVolume);
}

void CSoundMgr::ServiceAllStreams() {
  // Held for the whole pass, event functions included.
  NamedLockGuard guard(SoundMgrLock());
  // By id: an event function may remove streams while the pass runs.
  std::vector<int> ids;
  for (const auto& stream : streams_) ids.push_back(stream->id);
  for (const int id : ids) {
    StreamEntry* stream = FindStream(id);
    if (stream == nullptr || (stream->flags & StreamFlag::playing) == 0) continue;
    if ((stream->flags & StreamFlag::endReached) != 0) {
      // Stopped before the report, so an event function that starts the stream again is not undone
      // by this stop.
      StopStreamLocked(*stream);
      Report(*stream, StreamReason::stoppedAtEnd);
    } else {
      ServiceStream(*stream);
    }
  }
}

uint32_t CSoundMgr::BuildWaitList(std::vector<std::shared_ptr<platform::Event>>& events, std::vector<int>& ids) {
  events.assign(1, managerEvent_);
  // The two lists run in step: id 0 stands beside the manager's event, so the index of the event
  // that woke the thread also finds its stream.
  ids.assign(1, 0);
  for (const auto& stream : streams_) {
    if ((stream->flags & StreamFlag::playing) == 0) continue;
    // A stream at its end is stopped by the next pass over all: it must come soon, not at the next
    // unrelated wake-up.
    const bool poll = (stream->flags & (kFading | StreamFlag::endReached)) != 0 || !stream->notifyEvent;
    // One stream that needs polling turns the whole list back into the manager's event with a 10
    // ms time-out, and the full pass then services every playing stream. The same happens with a
    // 63rd playing stream, as the list has room for 62 beside the manager's event.
    if (poll || events.size() == kMaxWaitEvents) {
      events.assign(1, managerEvent_);
      ids.assign(1, 0);
      return 10;
    }
    events.push_back(stream->notifyEvent);
    ids.push_back(stream->id);
  }
  return platform::kInfinite;
}

void CSoundMgr::TheadHandler() {
  std::vector<std::shared_ptr<platform::Event>> events;
  std::vector<platform::Event*> waitFor;
  std::vector<int> ids;
  while (threadRunning_ != 0) {
    if (g_bOldSoundAlg) {
      platform::Sleep(10);
      ServiceAllStreams();
      continue;
    }
    uint32_t timeout;
    {
      // Released before the wait, or no other thread could touch a stream while this one sleeps.
      NamedLockGuard guard(SoundMgrLock());
      timeout = BuildWaitList(events, ids);
    }
    waitFor.clear();
    // The plain pointers stay valid during the wait because events still shares ownership.
    for (const auto& event : events) waitFor.push_back(event.get());
    const int woken = platform::WaitForAnyEvent(waitFor.data(), static_cast<int>(waitFor.size()), timeout);
    // Index 0 is the manager's event and a negative answer is no index at all; both lead to a full
    // pass.
    if (woken <= 0) {
      ServiceAllStreams();
      continue;
    }
    NamedLockGuard guard(SoundMgrLock());
    // The stream may have been removed or stopped during the wait, so it is looked up again by id;
    // ids are not reused, so a newer stream cannot be mistaken for it.
    StreamEntry* stream = FindStream(ids[static_cast<size_t>(woken)]);
    if (stream != nullptr && (stream->flags & StreamFlag::playing) != 0) ServiceStream(*stream);
  }
}

void CSoundMgr::StartStreamThread() {
  if (!StreamThreadEnabled() || threadStarted_) return;
  // Set before the thread exists: the handler would otherwise read 0 and leave at once.
  threadRunning_ = 1;
  threadStarted_ = true;
  thread_ = platform::Thread("SoundMgr Stream", [this] { TheadHandler(); });
}

void CSoundMgr::StopStreamThread() {
  if (!threadStarted_) return;
  // The flag is cleared before the event is set, so the woken thread finds it cleared; without the
  // event, a thread waiting with no time-out might never look. The caller must not hold the lock
  // "SoundMgr", which the thread may need before it can end.
  threadRunning_ = 0;
  managerEvent_->Set();
  thread_.Join();
  threadStarted_ = false;
}
