/*
 * Keeps a table of sounds by ID and plays each entry by the route its flags select: a shared
 * channel for a resource sound, a new stream for a streamed WAV file, the sample functions for the
 * rest. Script keywords reach the loaders through ApplyKeyword; the loaders fill SOUND_RES
 * entries, which Play later reads. Resource entries only borrow their C_ResEntry from files held
 * in a second table, so those files must outlive them. Setup has to run before anything is loaded,
 * because it starts with Cleanup and would drop the entries.
 */
#include "ui/resources/C_SoundList.h"

#include <array>

#include "app/log/LogFile.h"
#include "platform/media/Audio.h"
#include "sound/SoundMgr.h"
#include "sound/SoundWrappers.h"
#include "ui/resources/C_Hash.h"
#include "ui/resources/C_ResEntry.h"
#include "ui/resources/C_ResFile.h"
#include "ui/resources/Keywords.h"
#include "ui/resources/ResRecord.h"
#include "ui/resources/ToolkitSymbols.h"

C_SoundList* gSoundList = nullptr;

namespace {

// The values are indexes into kKeywords, so a new keyword needs the same position in both lists
// and a case in ApplyKeyword.
enum SoundKeyword : int16_t { kNothing, kLoadSound, kStreamSound, kLoopBack, kLoopCount, kLoadResource, kLoadStreamRes };

constexpr std::array<const char*, 7> kKeywords = {"[NOTHING]",   "[LOADSOUND]",    "[STREAMSOUND]", "[LOOPBACK]",
                                                  "[LOOPCOUNT]", "[LOADRESOURCE]", "[LOADSTREAMRES]"};

constexpr uint32_t kChannelRate = 22050;
constexpr float kChannelSeconds = 1.0f;
// The data file's header before the block that records count their offsets from.
constexpr uint32_t kDataHeader = 8;

// The flag values 1 to 6 of a load keyword, ORed.
uint32_t FlagsOf(const int32_t* values) {
  // values[0] is the sound's ID, so the flags start at 1, and the array must hold at least seven
  // values. For example, flags of 1 and 4 followed by zeros give 5.
  uint32_t flags = 0;
  for (int i = 1; i <= 6; ++i) flags |= static_cast<uint32_t>(values[i]);
  return flags;
}

}  // namespace

C_SoundList::C_SoundList() = default;

C_SoundList::~C_SoundList() { Cleanup(); }

void C_SoundList::Setup() {
  Cleanup();
  // Cleanup has already zeroed the stream numbers, so without a manager both channels stay 0,
  // which the other methods take as "no channel".
  if (gSoundMgr == nullptr) return;
  stereo_ = gSoundMgr->CreateStream(platform::audio::PcmFormat(kChannelRate, 16, 2), kChannelSeconds);
  mono_ = gSoundMgr->CreateStream(platform::audio::PcmFormat(kChannelRate, 16, 1), kChannelSeconds);
}

void C_SoundList::Cleanup() {
  if (gSoundMgr != nullptr) {
    // Streams go before the tables, since a channel may still be playing from the memory of a
    // resource file that is freed below.
    for (const int stream : {stereo_, mono_, fileStream_}) {
      if (stream != 0) gSoundMgr->RemoveStream(stream);
    }
  }
  stereo_ = mono_ = fileStream_ = 0;
  sounds_.reset();
  resources_.reset();
}

C_Hash* C_SoundList::Sounds() {
  if (sounds_ == nullptr) {
    sounds_ = std::make_unique<C_Hash>();
    sounds_->Setup(kSoundBuckets);
    sounds_->OwnData<SOUND_RES>();
  }
  return sounds_.get();
}

// Ownership passes to the table only once its Add succeeds. On a refusal the unique_ptr still
// holds the entry and frees it on return.
bool C_SoundList::Add(std::unique_ptr<SOUND_RES> sound) {
  if (Sounds()->Add(sound->ID, sound.get()) == 0) return false;
  sound.release();
  return true;
}

int C_SoundList::LoadSound(int32_t id, const char* file, uint32_t flags) {
  // The ID is checked before the file is touched, so a duplicate costs no load and leaves the
  // first sound as it was.
  if (GetSound(id) != nullptr || file == nullptr) return 0;
  int sample = SoundLoadSample(file, static_cast<int>(flags & kSampleFlag));
  if (sample == 0) {
    // Without a sound manager nothing loads, and that is no fault of the file.
    if (gSoundMgr != nullptr) {
      LogPrint(LogCat::gui, LogLevel::warn, "sound list: the sound file %s (ID %ld) does not load", file,
               static_cast<long>(id));
    }
    return 0;
  }
  auto sound = std::make_unique<SOUND_RES>();
  sound->ID = id;
  sound->flags = flags;
  sound->handle = sample;
  sound->fileName = file;
  if (!Add(std::move(sound))) {
    // No entry took the sample, so it must be freed here, or nothing would hold its handle any
    // more.
    SoundFreeSample(&sample);
    return 0;
  }
  return 1;
}

int C_SoundList::StreamSound(int32_t id, const char* file, uint32_t flags) {
  if (GetSound(id) != nullptr || file == nullptr) return 0;
  auto sound = std::make_unique<SOUND_RES>();
  sound->ID = id;
  // kStreamFile is forced on, whatever the script gave, because it is what sends Play to the file
  // name instead of to a sample handle.
  sound->flags = flags | kStreamFile;
  sound->fileName = file;
  return Add(std::move(sound)) ? 1 : 0;
}

C_ResFile* C_SoundList::OpenResource(int32_t id, const char* name, bool loadData) {
  if (name == nullptr) return nullptr;
  if (resources_ != nullptr && resources_->Find(id) != nullptr) {
    LogPrint(LogCat::gui, LogLevel::warn, "sound list: the resource file %s cannot take the ID %ld, which is in use",
             name, static_cast<long>(id));
    return nullptr;
  }
  // The file stays in a unique_ptr until the table accepts it, so each failing return below also
  // closes it. The pointer handed back is borrowed: the table frees the file through FreeResFile.
  auto file = std::make_unique<C_ResFile>();
  file->Open(id, name, idTable_);
  if (file->GetState() == 0) return nullptr;
  if (loadData) file->LoadData();
  if (resources_ == nullptr) {
    resources_ = std::make_unique<C_Hash>();
    resources_->Setup(1);
    resources_->SetFlags(C_BIT_REMOVE);
    resources_->SetFreeFunction(FreeResFile);
  }
  if (resources_->Add(id, file.get()) == 0) {
    LogPrint(LogCat::gui, LogLevel::warn, "sound list: the resource file %s cannot take the ID %ld, which is in use",
             name, static_cast<long>(id));
    return nullptr;
  }
  return file.release();
}

void C_SoundList::AddResourceSounds(C_ResFile& file, uint32_t flags, bool raiseOffsets) {
  C_Hash* index = file.GetIndex();
  if (index == nullptr) return;
  C_Hash::Cursor cursor;
  for (void* data = index->GetFirst(cursor); data != nullptr; data = index->GetNext(cursor)) {
    auto* entry = static_cast<C_ResEntry*>(data);
    ResRecord* record = entry->GetRecord();
    if (record == nullptr || record->kind != ResKind::kSound) continue;
    // Streamed from the data file, the record's offset must count from the file's start.
    if (raiseOffsets) record->offset += kDataHeader;
    if (GetSound(entry->GetID()) != nullptr) continue;
    auto sound = std::make_unique<SOUND_RES>();
    sound->ID = entry->GetID();
    sound->flags = record->flags | flags;
    sound->resource = entry;
    Add(std::move(sound));
  }
}

int C_SoundList::LoadResource(int32_t id, const char* name) {
  C_ResFile* file = OpenResource(id, name, true);
  if (file == nullptr) return 0;
  // LoadData has already removed sound records that start outside the data block, so no entry is
  // made for them. If the data file cannot be opened, that removes every sound record, and the
  // call still returns 1 with nothing added.
  AddResourceSounds(*file, kResource, false);
  return 1;
}

int C_SoundList::LoadStreamResource(int32_t id, const char* name) {
  C_ResFile* file = OpenResource(id, name, false);
  if (file == nullptr) return 0;
  AddResourceSounds(*file, kResource | kStreamResource, true);
  return 1;
}

SOUND_RES* C_SoundList::GetSound(int32_t id) {
  // Reads sounds_ directly instead of calling Sounds(), so a look-up in an empty list does not
  // create the table.
  return sounds_ != nullptr ? static_cast<SOUND_RES*>(sounds_->Find(id)) : nullptr;
}

SOUND_RES* C_SoundList::SetSoundFlags(int32_t id, uint32_t flags) {
  SOUND_RES* sound = GetSound(id);
  // This replaces the whole word, including the kResource, kStreamFile and kStreamResource bits
  // that Play and StopSound branch on. To change one bit, start from GetSoundFlags and keep the
  // others.
  if (sound != nullptr) sound->flags = flags;
  return sound;
}

uint32_t C_SoundList::GetSoundFlags(int32_t id) {
  const SOUND_RES* sound = GetSound(id);
  return sound != nullptr ? sound->flags : 0;
}

void C_SoundList::StopChannels() {
  if (gSoundMgr == nullptr) return;
  // The channels are only stopped, not removed, because later resource sounds reuse them.
  if (stereo_ != 0) gSoundMgr->StopStream(stereo_);
  if (mono_ != 0) gSoundMgr->StopStream(mono_);
  // A streamed file plays on a stream of its own, made for the play: it goes now.
  if (fileStream_ != 0) gSoundMgr->RemoveStream(fileStream_);
  fileStream_ = 0;
}

int C_SoundList::ChannelOf(const SOUND_RES& sound) const {
  const ResRecord* record = sound.resource != nullptr ? sound.resource->GetRecord() : nullptr;
  // Only a count of exactly 2 selects stereo; any other count, or an entry without a record, goes
  // to mono.
  return record != nullptr && record->channels == 2 ? stereo_ : mono_;
}

int C_SoundList::Play(SOUND_RES* sound, bool loop) {
  if (sound == nullptr) return 0;
  StopChannels();
  if ((sound->flags & kResource) != 0) {
    if (sound->resource == nullptr) return 1;
    const int channel = ChannelOf(*sound);
    if (loop) {
      // A sound that is only streamed from disk has no data in memory to loop.
      sound->resource->LoopSound(channel);
    } else if ((sound->flags & kStreamResource) != 0) {
      sound->resource->StreamSoundFile(channel);
    } else {
      sound->resource->StreamSound(channel);
    }
    return 1;
  }
  if ((sound->flags & kStreamFile) != 0) {
    const bool looping = loop || (sound->flags & kLoop) != 0;
    // Each play makes a new stream, kept both in the entry and in fileStream_: StopChannels needs
    // it to remove the stream, StopSound to tell whose stream is current. The volume is set
    // afterwards, as there is no stream to set it on before.
    sound->handle = SoundPlayWavStream(sound->fileName.c_str(), looping ? StreamFlag::loop : 0u);
    fileStream_ = sound->handle;
    SoundSetStreamVolume(sound->handle, sound->volume);
    return 1;
  }
  if (loop) {
    SoundLoopSample(sound->handle);
  } else {
    SoundPlaySample(sound->handle);
  }
  SoundSetSampleVolume(sound->handle, sound->volume);
  return 1;
}

int C_SoundList::PlaySound(SOUND_RES* sound) { return Play(sound, false); }

int C_SoundList::LoopSound(SOUND_RES* sound) { return Play(sound, true); }

int C_SoundList::StopSound(SOUND_RES* sound) {
  if (sound == nullptr || gSoundMgr == nullptr) return 0;
  if ((sound->flags & kResource) != 0) {
    const int channel = ChannelOf(*sound);
    if (channel == 0 || gSoundMgr->IsStreamPlaying(channel) == 0) return 0;
    gSoundMgr->StopStream(channel);
    return 1;
  }
  if ((sound->flags & kStreamFile) != 0) {
    // An entry keeps its old handle after another file takes over. If A played on stream 5 and B
    // then started on 6, stopping A finds 5 against 6 and returns 0, leaving B playing.
    if (sound->handle == 0 || sound->handle != fileStream_) return 0;
    gSoundMgr->RemoveStream(fileStream_);
    fileStream_ = sound->handle = 0;
    return 1;
  }
  return SoundStopSample(sound->handle) != 0 ? 1 : 0;
}

int C_SoundList::StopAll(int flag) {
  if (flag == 0) return 0;
  StopChannels();
  return 1;
}

void C_SoundList::SetVolume(int32_t volume) {
  if (gSoundMgr == nullptr) return;
  // Only the two channels are changed; a streamed file and the samples take their volume from
  // their entry when they start.
  if (stereo_ != 0) gSoundMgr->SetStreamVolume(stereo_, volume);
  if (mono_ != 0) gSoundMgr->SetStreamVolume(mono_, volume);
}

int16_t C_SoundList::FindKeyword(const char* text) { return FindKeywordIn(kKeywords, text); }

void C_SoundList::ApplyKeyword(int16_t index, const int32_t* v, const char* text, C_Handler*) {
  if (v == nullptr) return;
  switch (index) {
    case kLoadSound: LoadSound(v[0], text, FlagsOf(v)); break;
    case kStreamSound: StreamSound(v[0], text, FlagsOf(v)); break;
    case kLoopBack:
      // The entry must exist already, so a script has to load a sound before its [LOOPBACK] or
      // [LOOPCOUNT] line; for an unknown ID the line does nothing.
      if (SOUND_RES* sound = GetSound(v[0])) sound->loopBack = v[1];
      break;
    case kLoopCount:
      if (SOUND_RES* sound = GetSound(v[0])) sound->loopCount = static_cast<int16_t>(v[1]);
      break;
    case kLoadResource: LoadResource(v[0], text); break;
    case kLoadStreamRes: LoadStreamResource(v[0], text); break;
    default: break;
  }
}
