#pragma once
// CSoundMgr: the program's one front end to the sound device. It loads samples (whole WAV files
// in static buffers) and plays them, duplicating a buffer when one sample must sound twice at
// once; it streams long sounds (music, radio voice) through double-buffered streaming buffers fed
// from a file, a memory image or a caller's function, refilled half by half by its own stream
// thread; and it keeps one master volume added to every buffer's own.
//
// Volumes are attenuations in hundredths of a decibel: 0 full, -10000 silence. What a buffer gets
// is always master + its own volume, clamped to -10000..0. Sample ids start at 100, stream ids at
// 50, neither is reused; 0 means no sample or stream. Every operation answers 0 (-10000 for volume
// queries) when nothing is installed or the id is unknown.
//
// Costs: playing a sample that already sounds looks for an idle duplicate and makes one when none
// is free; a stream is refilled half a buffer at a time, its thread woken a quarter into each half
// by the buffer's position notifications, and polls every 10 ms only while a stream fades, lacks an
// event, or g_bOldSoundAlg is set.
//
// Locking: the lock "SoundMgr" guards the stream list and every stream entry (the stream thread
// holds it while it services, and event functions and producers run under it), the listener and
// the device's release. The sample lists follow their callers' order (sim loop and menus).
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/Event.h"
#include "platform/Thread.h"
#include "platform/desktop/GameWindow.h"
#include "platform/media/Audio.h"
#include "sound/ImaAdpcm.h"

struct NamedCriticalSection;
struct SfxRecord;
struct WaveInfo;

struct SampleEntry {
  int32_t id = 0;               // a duplicate carries the id of the entry it copies
  int32_t volume = 100;         // own volume; +100 until the first setting, which is never taken as unchanged
  uint32_t baseFrequency = 0;   // the file's samples per second
  int32_t flags = 0;            // 0x800 single instance, 0x4 looping as loaded
  std::unique_ptr<platform::audio::Buffer> buffer;
  bool has3D = false;           // the buffer has a 3D interface
  int32_t on3D = 0;             // 1 while the 3D mode is normal, 0 while disabled
};

struct StreamEntry;
// Called with the entry and a reason (StreamReason), on the stream thread or inside a Play call,
// with the lock "SoundMgr" held: it must not wait for a thread that needs it.
using StreamEvent = void (*)(StreamEntry* entry, int reason);
// Produces up to `bytes` bytes of sound into the destination; returns how many it produced.
using StreamProducer = uint32_t (*)(void* context, uint8_t* destination, uint32_t bytes);

namespace StreamFlag {
enum : uint32_t {
  secondHalfNext = 0x2,
  endReached = 0x4,
  refillEmpty = 0x8,
  fileSource = 0x1000,
  memorySource = 0x2000,
  functionSource = 0x4000,
  loop = 0x8000,
  fadingOut = 0x10000,
  fadingIn = 0x20000,
  chain = 0x40000,
  imaAdpcm = 0x10000000,
  playing = 0x40000000,
};
}  // namespace StreamFlag

namespace StreamReason {
enum : int { lastLoopBegun = 1, fadeInDone = 2, fadeOutDone = 3, stoppedAtEnd = 4, sourceExhausted = 5 };
}  // namespace StreamReason

// Play flags of samples and streams.
namespace SoundPlay {
enum : int32_t { looping = 0x4, restart = 0x400, singleInstance = 0x800 };
}  // namespace SoundPlay

struct StreamEntry {
  int32_t id = 0;
  int32_t volume = 0;             // the stream's own target volume
  int32_t currentVolume = -10000;  // what the buffer has now
  int32_t fadeInStart = -10000;
  int32_t fadeOutFloor = -10000;
  uint32_t sampleRate = 0;
  int32_t pan = 0;
  uint32_t avgBytesPerSec = 0;
  uint32_t flags = 0;
  int16_t loopCount = -1;          // -1 for ever, n > 0 n more times, 0 no more
  std::FILE* file = nullptr;
  uint32_t bufferSize = 0;         // twice the half size
  uint32_t halfSize = 0;
  uint32_t sourcePosition = 0;     // bytes delivered from the source
  uint32_t sourceLength = 0;       // bytes of sound data
  uint32_t bytesPlayed = 0;
  uint32_t lastPlayCursor = 0;
  uint32_t loopStart = 0;          // byte offset into the sound data; 0 the beginning
  uint32_t dataStart = 0;          // file offset of the first sound byte
  ImaAdpcmState decoder;
  const uint8_t* memoryBase = nullptr;
  const uint8_t* memoryRead = nullptr;
  StreamProducer producer = nullptr;
  void* producerContext = nullptr;
  StreamEvent eventFunction = nullptr;
  int radio = -1;                  // which radio volume offset applies: 0 or 1 for the voice channels
  bool hasNotify = false;
  // Shared with the stream thread's wait list, so a stream removed during a wait leaves it valid;
  // declared before the buffer, whose notifications point at it, so the buffer goes first.
  std::shared_ptr<platform::Event> notifyEvent;
  std::unique_ptr<platform::audio::Buffer> buffer;
};

// The radio volume offsets (hundredths of a dB) that the two radio volume controls set; added to
// the voice channels' stream volumes.
extern std::atomic<int32_t> gRadioVolumeOffset[2];

class CSoundMgr {
 public:
  CSoundMgr();
  ~CSoundMgr();
  CSoundMgr(const CSoundMgr&) = delete;
  CSoundMgr& operator=(const CSoundMgr&) = delete;

  // ---- installation and volume ----
  int InstallDSound(platform::WindowHandle window, int cooperativeLevel, const platform::audio::WaveFormat& primary);
  void RemoveDSound();
  bool Installed() const { return device_ != nullptr; }
  int GetMasterVolume() const { return masterVolume_; }
  int SetMasterVolume(int volume);
  void MasterVolumeDown(float factor);
  void MasterVolumeUp(float factor);
  // The mixing device (the test sink is pulled through it).
  platform::audio::Device* Device() const { return device_.get(); }

  // ---- samples ----
  int LoadSample(const char* fileName, int flags, const SfxRecord* record);
  void FreeSample(int id);
  void FreeAllSamples();
  int PlaySample(int id, int flags);
  int StopSample(int id);
  int IsSamplePlaying(int id);
  void SetSamplePitch(int id, float factor);
  int GetSampleVolume(int id);
  void SetSampleVolume(int id, int volume);
  void SetSamplePosition(int id, float x, float y, float z);
  void DisableSample3D(int id);
  // Position in world feet; the rotation's columns turn (1, 0, 0) into the front and (0, 0, 1) into the top.
  void SetListener(const float position[3], const float rotation[3][3]);
  // Stops every loaded sample and every duplicate.
  void StopAllSamples();

  // ---- streams ----
  int CreateStream(const platform::audio::WaveFormat& format, float seconds);
  void RemoveStream(int id);
  void RemoveAllStreams();
  int PlayStreamFile(int id, const char* fileName, uint32_t flags, uint32_t startOffset);
  int PlayStreamMemory(int id, const WaveInfo& wave, uint32_t flags);
  int PlayStreamCallback(int id, void* context, StreamProducer producer);
  void StopStream(int id);
  void PauseStream(int id);
  void ResumeStream(int id);
  void ResumeStreamFadeIn(int id);
  void FadeOutStream(int id);
  void FadeOutFileStream(int id);
  int IsStreamPlaying(int id);
  int SetStreamVolume(int id, int volume);
  StreamEntry* SetStreamCallback(int id, StreamEvent function);
  StreamEntry* SetStreamLoopCount(int id, int16_t count);
  StreamEntry* SetStreamLoopStart(int id, uint32_t offset);
  // Marks a stream as a voice channel's, so it takes that radio's volume offset.
  void SetStreamRadio(int id, int radio);

  // One pass of the stream thread over every stream: a stream at its end is stopped and reported
  // (reason 4), every other playing stream is serviced. The thread calls it; so may a test that
  // keeps the thread off.
  void ServiceAllStreams();
  // Off, no stream thread starts (tests drive ServiceAllStreams themselves). On by default.
  static void SetStreamThreadEnabled(bool enabled);
  // The lock "SoundMgr" that event functions run under: a stream's client whose own fields the
  // event function shares takes this one lock on its other threads (never one of its own, which
  // would invert the order against the stream thread).
  static NamedCriticalSection* StreamLock();

  // ---- WAVE parsing (WaveFile.cpp) and IMA ADPCM (ImaAdpcm.cpp) ----
  static uint32_t ParseWaveImage(const uint8_t* image, uint32_t size, WaveInfo& info, const char* name = "");
  static uint32_t ReadWaveHeader(std::FILE* file, platform::audio::WaveFormat* format, uint32_t* dataStart,
                                 uint32_t* fact, const char* name = "");
  static uint32_t ReadWaveFileHeader(const char* fileName, platform::audio::WaveFormat* format, uint32_t* dataStart,
                                     uint32_t* fact);
  static uint32_t ReadImaAdpcmFile(StreamEntry& stream, uint8_t* destination, uint32_t bytes);
  static uint32_t ReadImaAdpcm(StreamEntry& stream, uint8_t* destination, uint32_t bytes);
  static uint32_t DecodeImaAdpcmMono(ImaAdpcmState& state, uint8_t* destination, uint32_t bytes);
  static uint32_t DecodeImaAdpcmStereo(ImaAdpcmState& state, uint8_t* destination, uint32_t bytes);

 private:
  SampleEntry* FindSample(int id);
  SampleEntry* AddSampleEntry(std::unique_ptr<platform::audio::Buffer> buffer, const platform::audio::WaveFormat& format,
                              int flags, const SfxRecord* record);
  SampleEntry* GetFreeDuplicate(SampleEntry& loaded);
  void ApplySampleVolume(SampleEntry& sample);

  StreamEntry* FindStream(int id);
  // One field of a stream entry, under the lock; the entry or null.
  template <class Field, class T>
  StreamEntry* SetStreamField(int id, Field field, const T& value);
  StreamEntry* AddStreamEntry(int volume, const platform::audio::WaveFormat& format, uint32_t bytes,
                              std::unique_ptr<platform::audio::Buffer> buffer);
  int StartStream(StreamEntry& stream);
  void ApplyStreamVolume(StreamEntry& stream, int volume);
  void SetStreamNotify(StreamEntry& stream);
  void StopStreamLocked(StreamEntry& stream);
  void StartStreamThread();
  void StopStreamThread();

  // Refilling and servicing (SoundMgrFill.cpp).
  uint32_t FillStreamBuffer(StreamEntry& stream, uint32_t offset, uint32_t length);
  uint32_t FillFromFile(StreamEntry& stream, uint8_t* destination, uint32_t length);
  uint32_t FillFromMemory(StreamEntry& stream, uint8_t* destination, uint32_t length);
  uint32_t ReadFileSource(StreamEntry& stream, uint8_t* destination, uint32_t length);
  uint32_t ReadMemorySource(StreamEntry& stream, uint8_t* destination, uint32_t length);
  void LoopBack(StreamEntry& stream);
  uint32_t LoopWithin(StreamEntry& stream, uint8_t* destination, uint32_t length, uint32_t& filled,
                      uint32_t (CSoundMgr::*read)(StreamEntry&, uint8_t*, uint32_t));
  void RewindStream(StreamEntry& stream);
  void ServiceStream(StreamEntry& stream);
  void StepFade(StreamEntry& stream);
  void TheadHandler();
  // The events to wait for (the manager's first) with the streams' ids; returns the time-out.
  uint32_t BuildWaitList(std::vector<std::shared_ptr<platform::Event>>& events, std::vector<int>& ids);
  void Report(StreamEntry& stream, int reason);

  std::atomic<int> masterVolume_{0};
  int32_t sampleCounter_ = 0;
  int32_t streamCounter_ = 0;
  std::atomic<int32_t> threadRunning_{0};
  std::unique_ptr<platform::audio::Device> device_;
  std::unique_ptr<platform::audio::PrimaryBuffer> primary_;
  bool listenerPresent_ = false;
  std::vector<std::unique_ptr<SampleEntry>> samples_;
  std::vector<std::unique_ptr<SampleEntry>> duplicates_;
  std::vector<std::unique_ptr<StreamEntry>> streams_;
  std::shared_ptr<platform::Event> managerEvent_ = std::make_shared<platform::Event>();
  platform::Thread thread_;
  std::atomic<bool> threadStarted_{false};
};

// The installed manager, or null: made by InitSoundSystem, removed by ExitSoundSystem.
extern CSoundMgr* gSoundMgr;

// Writes the name of a failed device call to the debug output; "DSERR_NOINTERFACE" and
// "DSERR_OTHERAPPHASPRIO" also show a box titled "CSoundMgr".
void DSoundError(platform::audio::Result result);
