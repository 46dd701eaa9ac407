#pragma once
// The menus' sounds by ID: button clicks, mouse-over sounds, screen music. A sound is a WAV file
// loaded as a sample, a WAV file streamed from disk, or a sound record of a resource file played
// from memory or streamed from its data file. Resource sounds play on one of the list's two
// channels (streams of the sound manager, one second long: 22050 Hz 16-bit stereo and mono);
// a WAV file streams on a stream of its own. Starting any sound stops both channels and the last
// streamed file, so at most one streamed menu sound plays at a time.
//
// The sound scripts' keywords (names the ID table lacks get new numbers):
//   [LOADSOUND]     ID, flags...; file    a sample (the flag values are ORed)
//   [STREAMSOUND]   ID, flags...; file    a WAV file streamed when played
//   [LOOPBACK]      ID, n                 kept for the entry's users
//   [LOOPCOUNT]     ID, n
//   [LOADRESOURCE]  ID; name              a resource file pair whose sounds play from memory
//   [LOADSTREAMRES] ID; name              a resource file pair whose sounds stream from its data file
// e.g.   [LOADSOUND] SND_CLICK 0 "sounds\menu\click.wav"
//
// An ID already in the list keeps its first sound. Without a sound manager there are no
// channels and nothing loads or plays; every operation may still be called. Not locked: the menus
// use the list on the main thread (the sound manager guards its own streams).
#include <cstdint>
#include <memory>
#include <string>

class C_Handler;
class C_Hash;
class C_ResEntry;
class C_ResFile;

struct SOUND_RES {
  int32_t ID = 0;
  uint32_t flags = 0;
  int32_t handle = 0;  // the sample, or the stream of the file's last play
  int32_t volume = 0;
  int32_t loopBack = 0;
  int16_t loopCount = 0;
  std::string fileName;
  C_ResEntry* resource = nullptr;
};

class C_SoundList {
 public:
  // Entry flags.
  static constexpr uint32_t kStreamFile = 0x1;
  static constexpr uint32_t kLoop = 0x4;
  static constexpr uint32_t kSampleFlag = 0x800;  // passed to the sample loader
  static constexpr uint32_t kResource = 0x10000000;
  static constexpr uint32_t kStreamResource = 0x20000000;
  static constexpr uint32_t kSoundBuckets = 20;

  C_SoundList();
  ~C_SoundList();
  C_SoundList(const C_SoundList&) = delete;
  C_SoundList& operator=(const C_SoundList&) = delete;

  // Cleans up what is held; with a sound manager makes the two channels.
  void Setup();
  void Cleanup();
  // Resource files name their records through this table (the parser's).
  void SetIDTable(C_Hash* table) { idTable_ = table; }

  // 1 when added; 0 for an ID in use or a file that does not load.
  int LoadSound(int32_t id, const char* file, uint32_t flags);
  // 1 when added (nothing is read until it plays); 0 for an ID in use.
  int StreamSound(int32_t id, const char* file, uint32_t flags);
  // 1 when the pair's index was read and its sounds added; 0 otherwise.
  int LoadResource(int32_t id, const char* name);
  int LoadStreamResource(int32_t id, const char* name);

  SOUND_RES* GetSound(int32_t id);
  // The entry with its flags replaced, or null.
  SOUND_RES* SetSoundFlags(int32_t id, uint32_t flags);
  uint32_t GetSoundFlags(int32_t id);

  // 1 when the entry started; 0 for none.
  int PlaySound(SOUND_RES* sound);
  int LoopSound(SOUND_RES* sound);
  // Stops the entry where it plays: a resource sound's channel, its streamed file, its sample.
  // 1 when something was stopped; 0 for none or an entry that is not playing.
  int StopSound(SOUND_RES* sound);
  // Stops both channels and the streamed file: 1, or 0 (nothing stopped) for a flag of 0.
  int StopAll(int flag);
  // Both channels' volume (hundredths of a dB).
  void SetVolume(int32_t volume);

  static int16_t FindKeyword(const char* text);
  void ApplyKeyword(int16_t index, const int32_t* values, const char* text, C_Handler* handler);

  int StereoChannel() const { return stereo_; }
  int MonoChannel() const { return mono_; }
  // The stream of the last streamed file, 0 when none plays.
  int FileStream() const { return fileStream_; }

 private:
  C_Hash* Sounds();
  bool Add(std::unique_ptr<SOUND_RES> sound);
  // Opens the pair under the ID (with its data when asked); null when it has no index or the ID
  // holds a file already.
  C_ResFile* OpenResource(int32_t id, const char* name, bool loadData);
  void AddResourceSounds(C_ResFile& file, uint32_t flags, bool raiseOffsets);
  void StopChannels();
  int ChannelOf(const SOUND_RES& sound) const;
  int Play(SOUND_RES* sound, bool loop);

  int stereo_ = 0;
  int mono_ = 0;
  int fileStream_ = 0;
  std::unique_ptr<C_Hash> resources_;
  std::unique_ptr<C_Hash> sounds_;
  C_Hash* idTable_ = nullptr;
};

// The menus' sound list, made by the menu start-up; null while there is none.
extern C_SoundList* gSoundList;
