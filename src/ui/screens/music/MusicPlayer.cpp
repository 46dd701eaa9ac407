/*
 * Plays queued sounds one after another through two sound manager streams, of which one is
 * current. PlayNext starts the head of the queue on the current stream; from then on the stream's
 * own events drive the music through StreamCallback. When a source runs out, the next sound is
 * chained into the same stream, and when a stream ends, the other one becomes current. A play list
 * is not queued ahead: NextPiece picks each piece at the moment it is needed. The state shared
 * with the menus' timer is in gMenuMusic, and SetSoundManager must come before anything else has
 * an effect.
 */
#include "ui/screens/music/MusicPlayer.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/NamedCriticalSection.h"
#include "app/log/LogFile.h"
#include "platform/Rand.h"
#include "platform/Time.h"
#include "platform/files/FileSystem.h"
#include "platform/media/Audio.h"
#include "resmgr/ResMgr.h"
#include "sound/ImaAdpcm.h"
#include "sound/SoundMgr.h"
#include "ui/resources/C_Hash.h"
#include "ui/resources/C_ResEntry.h"
#include "ui/resources/C_ResFile.h"
#include "ui/resources/C_SoundList.h"

MenuMusicState gMenuMusic;
// Null means that no menu music exists; it is checked under the stream lock, because stream events
// reach the player through it.
MusicPlayer* gMusicPlayer = nullptr;

namespace {

// Sound list entry flags that decide how a piece plays.
constexpr uint32_t kEntryLoop = 0x4;
constexpr uint32_t kEntryFadeIn = 0x8;
constexpr uint32_t kEntryEndsMusic = 0x10;

constexpr float kChannelSeconds = 2.0f;
constexpr uint32_t kChannelRate = 22050;

// The same lock as the menu functions and the stream callback use. Methods here take it again
// while a caller holds it, as PlayNext does inside StartPlayList.
NamedCriticalSection* Lock() { return CSoundMgr::StreamLock(); }

// Where a piece's WAV data lie: its resource file's data file (and the record's offset in it when
// the entry streams from there), else its own file from the start. False when no file is named.
bool PieceSource(const SOUND_RES& sound, bool offsetInResource, std::string& path, uint32_t& offset) {
  offset = 0;
  if ((sound.flags & C_SoundList::kResource) == 0) {
    path = sound.fileName;
    return !path.empty();
  }
  const C_ResFile* file = sound.resource != nullptr ? sound.resource->GetFile() : nullptr;
  const ResRecord* record = sound.resource != nullptr ? sound.resource->GetRecord() : nullptr;
  if (file == nullptr || record == nullptr) return false;
  path = file->DataPath();
  if (path.empty()) {
    // The file is opened merely to learn its path and is closed again at once; the caller opens
    // that path itself.
    FILE* found = C_ResFile::OpenFile(file->GetName().c_str(), "rsc", "rb", &path);
    if (found == nullptr) return false;
    ResFClose(found);
  }
  if (offsetInResource && (sound.flags & C_SoundList::kStreamResource) != 0) offset = record->offset;
  return true;
}

}  // namespace

MusicPlayer::MusicPlayer() = default;

// Does not close the streams, so Stop has to run before the player is deleted.
MusicPlayer::~MusicPlayer() = default;

void MusicPlayer::SetSoundManager(CSoundMgr* manager) {
  NamedLockGuard guard(Lock());
  manager_ = manager;
  // The table is made once and kept when the manager changes. After Stop it is gone, and AddPiece
  // does nothing until this has been called again.
  if (!pieces_) {
    pieces_ = std::make_unique<C_Hash>();
    pieces_->Setup(kPieceBuckets);
  }
}

// Files a sound under the next free number of its set and section. Ids of 0 or less are refused,
// because PieceSound uses 0 for a missing piece.
void MusicPlayer::AddPiece(int set, int section, int32_t soundId) {
  NamedLockGuard guard(Lock());
  if (manager_ == nullptr || !pieces_ || set < 0 || set >= kSets || section < 0 || section >= kSections || soundId <= 0) {
    return;
  }
  int32_t& count = counts_[static_cast<size_t>(set)][static_cast<size_t>(section)];
  const int32_t key = PieceKey(set, section, count);
  if (pieces_->Find(key) != nullptr) return;
  // The id itself is stored in the pointer, with no object behind it. The count grows only on
  // success, so the numbers run from 0 to count - 1 without gaps, as the random picks need.
  if (pieces_->Add(key, reinterpret_cast<void*>(static_cast<intptr_t>(soundId))) != 0) ++count;
}

int32_t MusicPlayer::PieceCount(int set, int section) const {
  if (set < 0 || set >= kSets || section < 0 || section >= kSections) return 0;
  return counts_[static_cast<size_t>(set)][static_cast<size_t>(section)];
}

int32_t MusicPlayer::PieceSound(int set, int section, int piece) const {
  if (!pieces_) return 0;
  return static_cast<int32_t>(reinterpret_cast<intptr_t>(pieces_->Find(PieceKey(set, section, piece))));
}

// Puts the sound in the first empty slot, 0 marking an empty one; when the queue is full the sound
// is dropped. It also ends play list mode, so code that queues for the play list must set playList
// again afterwards.
void MusicPlayer::Enqueue(int32_t soundId) {
  NamedLockGuard guard(Lock());
  if (manager_ == nullptr) return;
  const auto free = std::find(queue_.begin(), queue_.end(), 0);
  if (free != queue_.end()) *free = soundId;
  gMenuMusic.playList = false;
}

void MusicPlayer::ClearQueue() {
  NamedLockGuard guard(Lock());
  if (manager_ == nullptr) return;
  queue_.fill(0);
  gMenuMusic.playList = false;
}

// Keeps the queue packed to the front, so that a 0 in the first slot means it is empty: 7, 8, 0
// becomes 8, 0, 0. The caller holds the lock.
void MusicPlayer::ShiftQueue() {
  std::move(queue_.begin() + 1, queue_.end(), queue_.begin());
  queue_.back() = 0;
}

void MusicPlayer::SetVolume(int32_t volume) {
  NamedLockGuard guard(Lock());
  if (manager_ == nullptr) return;
  // Kept even while no stream is open, for OpenChannels to apply later.
  volume_ = volume;
  for (const int stream : streams_) {
    if (stream != 0) manager_->SetStreamVolume(stream, volume);
  }
}

// Creates whichever of the streams are still missing, so a repeated call adds none. A failed one
// stays 0 and is tried again on the next call.
void MusicPlayer::OpenChannels() {
  NamedLockGuard guard(Lock());
  if (manager_ == nullptr) return;
  for (int& stream : streams_) {
    if (stream != 0) continue;
    stream = manager_->CreateStream(platform::audio::PcmFormat(kChannelRate, 16, 2), kChannelSeconds);
    if (stream != 0) manager_->SetStreamCallback(stream, &MusicPlayer::StreamCallback);
  }
  for (const int stream : streams_) {
    if (stream != 0) manager_->SetStreamVolume(stream, volume_);
  }
}

void MusicPlayer::CloseChannels() {
  NamedLockGuard guard(Lock());
  if (manager_ == nullptr) return;
  for (int& stream : streams_) {
    if (stream != 0) manager_->RemoveStream(stream);
    stream = 0;
  }
}

void MusicPlayer::FadeOutMusic() {
  NamedLockGuard guard(Lock());
  if (manager_ == nullptr) return;
  // Set before the fade begins, because the fadeOutDone event reads it: 3 stops the stream and
  // goes on with the queue, 2 pauses it so that ResumeMusic can continue.
  pending_ = 3;
  manager_->FadeOutStream(CurrentStream());
}

void MusicPlayer::PauseMusic() {
  NamedLockGuard guard(Lock());
  if (manager_ == nullptr) return;
  pending_ = 2;
  manager_->FadeOutStream(CurrentStream());
}

void MusicPlayer::ResumeMusic() {
  NamedLockGuard guard(Lock());
  if (manager_ == nullptr) return;
  if (pending_ == 2) manager_->ResumeStream(CurrentStream());
  if (pending_ == 1) manager_->ResumeStreamFadeIn(CurrentStream());
  // Cleared once handled, so a second call resumes nothing.
  pending_ = 0;
}

void MusicPlayer::PlayNext() {
  NamedLockGuard guard(Lock());
  // While the current stream plays, the queue is left alone; its sounds are taken when that stream
  // runs out or ends.
  if (manager_ == nullptr || manager_->IsStreamPlaying(CurrentStream()) != 0) return;
  while (queue_[0] != 0) {
    // Out of the queue before it starts: the first fill may already ask for the next piece.
    const int32_t id = queue_[0];
    ShiftQueue();
    SOUND_RES* sound = gSoundList != nullptr ? gSoundList->GetSound(id) : nullptr;
    if (sound == nullptr) {
      LogPrint(LogCat::gui, LogLevel::warn, "menu music: the sound list has no sound %ld", static_cast<long>(id));
      // An unknown sound is passed over and the next in the queue is tried, so one missing entry
      // does not silence the rest.
      continue;
    }
    // The streams are opened on first need, not when the player is made.
    if (CurrentStream() == 0) OpenChannels();
    manager_->SetStreamLoopStart(CurrentStream(), static_cast<uint32_t>(sound->loopBack));
    manager_->SetStreamLoopCount(CurrentStream(), sound->loopCount);
    PlayPiece(*sound);
    // Tells MusicTick that something is playing again.
    gMenuMusic.endTime = 0;
    break;
  }
}

// Translates the sound list entry's flags into stream flags and starts the file. Needs the lock
// and a manager, both of which PlayNext has seen to.
void MusicPlayer::PlayPiece(const SOUND_RES& sound) {
  std::string path;
  uint32_t offset = 0;
  if (!PieceSource(sound, true, path, offset)) return;
  uint32_t flags = 0;
  if ((sound.flags & kEntryLoop) != 0) flags |= StreamFlag::loop;
  if ((sound.flags & kEntryFadeIn) != 0) flags |= StreamFlag::fadingIn;
  if ((sound.flags & kEntryEndsMusic) != 0) flags |= StreamFlag::fadingOut;
  if (manager_->PlayStreamFile(CurrentStream(), path.c_str(), flags, offset) == 0) {
    LogPrint(LogCat::gui, LogLevel::warn, "menu music: %s (sound %ld) does not play", path.c_str(),
             static_cast<long>(sound.ID));
  }
}

void MusicPlayer::StartPlayList(int set, int section) {
  NamedLockGuard guard(Lock());
  if (manager_ == nullptr) return;
  // The first piece is counted here, so NextPiece counts from the second.
  piecesPlayed_ = 1;
  const int32_t count = PieceCount(set, section);
  if (count <= 0) return;
  const int piece = platform::Rand() % count;
  const int32_t sound = PieceSound(set, section, piece);
  if (sound == 0) return;
  set_ = set;
  section_ = section;
  sectionsPlayed_ = 0;
  lastPiece_ = piece;
  sectionPieces_ = 1;
  // Two to five pieces come from the first section.
  piecesToPlay_ = static_cast<int16_t>(platform::Rand() % 4 + 2);
  Enqueue(sound);
  PlayNext();
  // Has to follow Enqueue, which clears it.
  gMenuMusic.playList = true;
}

bool MusicPlayer::EnqueuePiece(int piece) {
  const int32_t sound = PieceSound(set_, section_, piece);
  if (sound == 0) return false;
  // Remembered so that NextPiece can avoid playing the same piece twice in a row.
  lastPiece_ = piece;
  Enqueue(sound);
  return true;
}

// Picks and queues the play list's next piece, changing section and set on the way. The counters
// move even when nothing is found to queue.
void MusicPlayer::NextPiece() {
  NamedLockGuard guard(Lock());
  if (manager_ == nullptr || piecesPlayed_ > kMaxPlayListPieces) return;
  ++sectionPieces_;
  ++piecesPlayed_;
  // With 2 pieces to play, the first call raises the count from 1 to 2 and stays in the section;
  // the second makes it 3 and moves on, so exactly 2 are picked there.
  if (sectionPieces_ > piecesToPlay_) {
    sectionPieces_ = 1;
    piecesToPlay_ = static_cast<int16_t>(platform::Rand() % 6 + 1);
    int32_t next = platform::Rand() % kUsedSections;
    // Drawing the current section again takes the following one, wrapping to 0 after the last.
    if (next == section_) next = (next + 1) % kUsedSections;
    section_ = next;
    // The set changes on section change number kUsedSections + 1, and the count then starts
    // afresh.
    if (++sectionsPlayed_ > kUsedSections) {
      sectionsPlayed_ = 0;
      set_ = set_ == 0 ? 1 : 0;
    }
  }
  const int32_t count = PieceCount(set_, section_);
  // Every set holds pieces in each used section; a table built otherwise picks nothing here.
  if (count <= 0) return;
  int piece = platform::Rand() % count;
  // With 6 pieces, drawing 5 right after 5 gives 0. A section with a single piece still repeats
  // it, as (0 + 1) % 1 is 0.
  if (piece == lastPiece_) piece = (piece + 1) % count;
  if (!EnqueuePiece(piece)) return;
  // The pick that goes over the limit only signals the end: OnStreamEvent drops it and lets the
  // stream run out.
  if (piecesPlayed_ > kMaxPlayListPieces) gMenuMusic.themeNext = true;
  gMenuMusic.playList = true;
}

// Besides closing the streams this throws away the piece table and its counts, so the player needs
// SetSoundManager and AddPiece again before it can run a play list.
void MusicPlayer::Stop() {
  NamedLockGuard guard(Lock());
  if (CurrentStream() != 0 || streams_[1] != 0) CloseChannels();
  channel_ = 0;
  piecesToPlay_ = piecesPlayed_ = 0;
  set_ = section_ = lastPiece_ = sectionsPlayed_ = sectionPieces_ = 0;
  for (auto& set : counts_) set.fill(0);
  pieces_.reset();
}

void MusicPlayer::SwitchChannel() {
  channel_ = static_cast<int16_t>(channel_ == 0 ? 1 : 0);
  // A value other than 0 is what MusicTick waits for. If a queued sound starts within the same
  // event, PlayNext sets it back to 0.
  gMenuMusic.endTime = platform::GetTickCount();
}

// Swaps the stream's source for the next queued sound that can be opened, without stopping the
// stream. Entries that fail are dropped one by one; if none is left, the stream has no file and
// the queue is empty.
void MusicPlayer::ChainNextPiece(StreamEntry& stream) {
  while (queue_[0] != 0) {
    SOUND_RES* sound = gSoundList != nullptr ? gSoundList->GetSound(queue_[0]) : nullptr;
    ShiftQueue();
    if (sound == nullptr) continue;
    std::string path;
    uint32_t offset = 0;
    if (!PieceSource(*sound, true, path, offset)) continue;
    if (stream.file != nullptr) std::fclose(stream.file);
    // Cleared at once, so that a failure further down does not leave a closed file in the stream.
    stream.file = nullptr;
    std::FILE* file = platform::fs::OpenFile(path, "rb");
    if (file == nullptr) continue;
    platform::audio::WaveFormat format;
    uint32_t dataStart = 0, fact = 0;
    const uint32_t size = std::fseek(file, static_cast<long>(offset), SEEK_SET) == 0
                              ? CSoundMgr::ReadWaveHeader(file, &format, &dataStart, &fact, path.c_str())
                              : 0;
    // Format tag 17 is IMA ADPCM in WAV files.
    const bool adpcm = format.formatTag == 17;
    if (size == 0 || (adpcm && !ImaBlockAlignFits(format.blockAlign, format.channels))) {
      std::fclose(file);
      continue;
    }
    stream.file = file;
    // The header reader counts from the start of the WAV data, the stream from the start of the
    // file: data at 44 in a record at 1000 begin at 1044.
    stream.dataStart = dataStart + offset;
    stream.sourceLength = size;
    if (adpcm) {
      ImaAdpcmState& decoder = stream.decoder;
      // The buffer never exceeds the piece's own size, which is above 0 here. The ring pointer is
      // taken after the assign, since that may move the memory.
      decoder.ringBuffer.assign(std::min(kMaxAdpcmReadBuffer, size), 0);
      decoder.ring = decoder.ringBuffer.data();
      decoder.ringSize = decoder.ringModulus = static_cast<int32_t>(decoder.ringBuffer.size());
      decoder.Rewind();
      decoder.dataLength = static_cast<int32_t>(size);
      decoder.channels = static_cast<int16_t>(format.channels);
      decoder.blockAlign = format.blockAlign;
      // The frame count from the file is preferred; without one it is worked out from the data
      // size and block layout.
      decoder.totalFrames = fact != 0 ? static_cast<int32_t>(fact) : ImaFramesIn(size, format.blockAlign, format.channels);
      stream.flags |= StreamFlag::imaAdpcm;
    } else {
      // The stream may have played an ADPCM piece before, so the flag is cleared, not just left
      // unset.
      stream.flags &= ~StreamFlag::imaAdpcm;
    }
    // The manager rewinds into the new data right after this event (the chain flag).
    stream.flags |= StreamFlag::playing | StreamFlag::chain;
    if ((sound->flags & kEntryLoop) != 0) {
      stream.flags |= StreamFlag::loop;
    } else {
      stream.flags &= ~StreamFlag::loop;
    }
    // A chained piece repeats from its own start.
    stream.loopCount = sound->loopCount;
    stream.loopStart = 0;
    // A fade-out that finishes on this piece then stops the stream and continues with the queue,
    // instead of pausing.
    if ((sound->flags & kEntryEndsMusic) != 0) pending_ = 3;
    return;
  }
}

// Static, so it finds the player through the global. The lock keeps StopMenuMusic from deleting
// the player while the event is handled.
void MusicPlayer::StreamCallback(StreamEntry* stream, int event) {
  NamedLockGuard guard(Lock());
  if (gMusicPlayer != nullptr && stream != nullptr) gMusicPlayer->OnStreamEvent(*stream, event);
}

void MusicPlayer::OnStreamEvent(StreamEntry& stream, int event) {
  if (manager_ == nullptr) return;
  // Settled before the switch, because SwitchChannel changes which stream is current.
  const bool current = stream.id == CurrentStream();
  switch (event) {
    case StreamReason::stoppedAtEnd:
      // The stream played all its data: the other channel takes the next sound.
      if (current) SwitchChannel();
      // After a switch this starts on the other channel. If the stream that ended was not current,
      // PlayNext leaves a playing current one alone.
      if (queue_[0] != 0) PlayNext();
      break;
    case StreamReason::fadeOutDone:
      stream.flags &= ~(StreamFlag::fadingIn | StreamFlag::fadingOut);
      if (pending_ == 2) {
        manager_->PauseStream(stream.id);
      } else {
        manager_->StopStream(stream.id);
        if (pending_ == 3 && queue_[0] != 0) PlayNext();
      }
      break;
    case StreamReason::sourceExhausted:
      // A stream the music has already let go of (the other channel took over) ends on its own.
      if (!current) break;
      // Comes before the themeNext test, since NextPiece may set that flag in this very event.
      if (gMenuMusic.playList) NextPiece();
      if (gMenuMusic.themeNext) {
        // The play list is done: its last pick is dropped and this stream ends after what it holds.
        // Its end (above) switches the channel and notes the time, so the theme starts on the next
        // timer tick once the last piece has been heard, not over its tail.
        queue_.fill(0);
        gMenuMusic.playList = false;
        gMenuMusic.themeNext = false;
      } else if (queue_[0] != 0) {
        // With an empty queue, as after a lone theme, nothing is chained and the stream plays out
        // to stoppedAtEnd.
        ChainNextPiece(stream);
      }
      break;
    default: break;
  }
}
