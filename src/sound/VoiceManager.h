#pragma once
// The voice manager speaks radio chatter: it keeps one queue of conversations per voice channel,
// chooses what each channel says next, decodes the fragments from the talk file with the voice
// codec on its own thread (woken by the event "VoiceWakeupCall", at least every 2 s), and feeds the
// speech to one stream per channel of the sound manager. It also holds the tuning of the player's
// two radios, which decides which conversations are heard at all.
//
// Voice channel 1 carries what concerns the player, channel 0 the rest. Channel 1 comes first:
// starting a conversation on it cuts channel 0, and channel 0 starts nothing while it speaks.
//
// Each channel has two half buffers: one plays while the thread decodes the next fragment into the
// other. The stream's producer copies from full halves and asks for decoding as one runs empty;
// after a second of silence the stream pauses itself and the next conversation resumes it.
//
// Locks: "vmCritical" guards the queues, the slots, the decode requests and the tuning; each half
// has its own "VoiceBuffer", taken before "vmCritical" wherever both are held. The sound manager
// is never called with either held (its stream thread calls the producer under "SoundMgr", and the
// producer takes "VoiceBuffer" and then "vmCritical"). What the game is asked (the player, the
// camera, the tuned station) is asked before any of the three is taken.
#include <array>
#include <atomic>
#include <deque>
#include <list>
#include <memory>
#include <vector>

#include "app/NamedCriticalSection.h"
#include "platform/Event.h"
#include "platform/Thread.h"
#include "sound/Conversation.h"
#include "sound/TalkFile.h"
#include "sound/VoiceCodec.h"

namespace HalfState {
enum : int { idle = 0, decodeRequested = 1, full = 2 };
}  // namespace HalfState

struct VoiceHalf {
  static constexpr uint32_t kSamples = 40480;
  std::atomic<int> state{HalfState::idle};
  std::vector<int16_t> buffer = std::vector<int16_t>(kSamples);
  uint32_t bytesRemaining = 0;
  uint32_t size = 0;
  uint32_t readPosition = 0;
  NamedCriticalSection* lock = nullptr;  // "VoiceBuffer"
};

class VoiceManager;
struct VoiceFacts;
struct VoiceDecodeOutcome;

struct VoiceChannel {
  VoiceManager* manager = nullptr;
  std::atomic<int> currentHalf{0};  // the half being played; switched by the stream, read by the decoder
  VoiceHalf halves[2];
  int streamId = 0;
  std::atomic<int32_t> silence{0};  // zero bytes fed since the last conversation started
  int index = 0;
  VoiceCursor cursor;
  std::atomic<int> muted{0};
};

// The radio channels a radio is tuned to, with their display names.
namespace RadioChannel {
enum : int { off = 0, flight = 1, package = 2, fromPackage = 3, proximity = 4, guard = 5, broadcast = 6, tower = 7 };
constexpr int kCount = 8;
const char* Name(int channel);
}  // namespace RadioChannel

// The speaker of the conversation started last (the view code reads and clears it).
extern std::atomic<VU_ID> radioTalkerId;

// The stream producer of a voice channel (context: the VoiceChannel).
uint32_t VoiceChannelProducer(void* channel, uint8_t* destination, uint32_t bytes);

class VoiceManager {
 public:
  VoiceManager();
  ~VoiceManager();
  VoiceManager(const VoiceManager&) = delete;
  VoiceManager& operator=(const VoiceManager&) = delete;

  // Maps the talk file (its absence ends the program), makes the codec, the channels and their
  // streams, and starts the thread. 0 (with "No voice codec type found") for another codec type.
  int Init();
  // Ends the thread and frees everything Init made.
  void Stop();
  bool Stopping() const { return stop_; }

  // Takes the conversation over (its fragment list too); a channel outside 0..1 drops it.
  void QueueConversation(Conversation conversation);
  // Deletes queued conversations of this speaker, addressee and message (not 46 or 231).
  void DropDuplicates(VU_ID from, VU_ID to, int message);
  // Drops the speaker's queued conversations and stops what it says now.
  void RemoveSpeaker(VU_ID speaker);
  int IsAudible(const Conversation& conversation);
  void Wake() { wake_.Set(); }

  int GetRadioFrequency(int radio);
  void SetRadioFrequency(int value, int radio);
  void NextRadioFrequency(int radio);
  void PrevRadioFrequency(int radio);
  // The radio the player talks on (0 UHF, 1 VHF; chosen by the cockpit's COMM keys): radio chat
  // goes out on its channel.
  int CurrentRadio() const { return selectedRadio_.load(); }
  void SelectRadio(int radio) { selectedRadio_ = radio == 1 ? 1 : 0; }

  void ResumeVoices();
  void SilenceVoices();
  void ResumeChannel(int channel);
  void SilenceChannel(int channel);
  bool ChannelMuted(int channel) const;
  int ChannelStreamId(int channel) const;
  void ResetChannel(int channel);
  void Reset();

  // What a slot speaks now (a copy), for the set-up screen and the tests.
  Conversation Current(int channel);
  size_t QueuedCount(int channel);

  // Called by the producer (lock order: the half's "VoiceBuffer", then "vmCritical").
  void RequestDecoding(VoiceChannel& channel);

 private:
  bool OpenTalkFile();
  void MakeChannel(int index);
  void StartThread();
  void VoiceManagerThread();
  bool AudibleLocked(const Conversation& conversation, const VoiceFacts& facts) const;
  void ChooseConversation(int channel, const VoiceFacts& facts);
  void StopSlot(int channel, bool idleHalves);
  // One decode request (false when there was none, after asking for the busy slots' idle halves).
  bool ServeDecodeRequest(int speaking, const VoiceFacts& facts, VoiceDecodeOutcome& outcome);
  void ServeSlot(VoiceChannel& channel, int half, int ceiling, VoiceDecodeOutcome& outcome);
  void LoadNextFragment(VoiceChannel& channel, Conversation& slot);
  void DecodeInto(VoiceChannel& channel, VoiceHalf& half, Conversation& slot, int ceiling);
  // The noise of a distant radio in a freshly decoded half.
  static void ApplyRadioDistance(VoiceHalf& half, int ceiling);
  void InsertConversation(std::list<Conversation>& queue, Conversation conversation);
  void RequestDecodingLocked(VoiceChannel& channel);
  void ClearChannelLocked(int channel);
  void FillHalvesWithSilence(VoiceChannel& channel, uint32_t bytes);
  void StartChannelStream(VoiceChannel& channel);

  NamedCriticalSection* lock_ = nullptr;  // "vmCritical"
  TalkFile talk_;
  std::unique_ptr<VoiceCodec> codec_;
  std::array<std::unique_ptr<VoiceChannel>, 2> channels_;
  std::array<Conversation, 2> slots_;
  std::array<std::list<Conversation>, 2> queues_;
  std::deque<std::pair<int, int>> requests_;  // (voice channel, half)
  int tuning_[2] = {RadioChannel::package, RadioChannel::guard};
  std::atomic<int> selectedRadio_{0};
  platform::Event wake_;
  std::atomic<bool> stop_{false};
  platform::Thread thread_;
};

// The manager while voices are on, or null.
extern VoiceManager* gVoiceManager;

// The radio tuning kept across voice managers: radio 0 starts on "PACKAGE", radio 1 on "GUARD".
int SavedRadioTuning(int radio);

// Stops every radio conversation and clears the queues (the player's ejection, a theater change).
void ResetVoices();
