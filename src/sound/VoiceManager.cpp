// The voice manager's life, its queues, the radios' tuning and resets.
#include "sound/VoiceManager.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "app/CommandLine.h"
#include "app/GlobalSettings.h"
#include "app/Version.h"
#include "app/log/LogFile.h"
#include "platform/media/Audio.h"
#include "sound/Sfx.h"
#include "sound/SoundMgr.h"
#include "sound/SoundWrappers.h"
#include "sound/SpeexVoiceCodec.h"
#include "sound/VoiceManagerLocal.h"
#include "vu/base/VuTime.h"

VoiceManager* gVoiceManager = nullptr;
std::atomic<VU_ID> radioTalkerId{vuNullId};

namespace {

// The tuning outlives any one manager: Init and Reset copy it in, and SetRadioFrequency writes
// each change back. It is atomic because SavedRadioTuning reads it without "vmCritical".
std::atomic<int> gSavedTuning[2] = {RadioChannel::package, RadioChannel::guard};

constexpr const char* kChannelNames[RadioChannel::kCount] = {"OFF",       "FLIGHT", "PACKAGE",   "FROM PACKAGE",
                                                             "PROXIMITY", "GUARD",  "BROADCAST", "TOWER"};

// Tests one radio's setting against the audience bits of a conversation. Every setting but off
// passes the player's own flight; the others widen that. For example, a conversation marked only
// inPackage is heard on fromPackage, guard and broadcast, but not on package, which wants
// toPackage.
bool Tuned(int tuning, const Conversation& c, const VoiceFacts& facts) {
  const int32_t a = c.audience;
  using namespace RadioAudience;
  switch (tuning) {
    case RadioChannel::flight:
      return (a & playerFlight) != 0;
    case RadioChannel::package:
      return (a & (playerFlight | toPackage)) != 0;
    case RadioChannel::fromPackage:
      return (a & (playerFlight | inPackage)) != 0;
    case RadioChannel::proximity:
      // Being near is not enough here: the conversation must also be meant for the package or the
      // team.
      return (a & playerFlight) != 0 || ((a & proximity) != 0 && (a & (toPackage | team)) != 0);
    case RadioChannel::guard:
      return (a & (playerFlight | inPackage | team)) != 0;
    case RadioChannel::broadcast:
      return (a & (playerFlight | inPackage | team | broadcast)) != 0;
    case RadioChannel::tower:
      // The tuned station must itself be the speaker or the addressee, so other talk marked
      // tunedStation stays unheard.
      return (a & playerFlight) != 0 ||
             ((a & tunedStation) != 0 && facts.hasTower && (c.from == facts.tower || c.to == facts.tower));
    // Off lands here with any unknown value, so a radio that is off hears not even its own flight.
    default:
      return false;
  }
}

}  // namespace

const char* RadioChannel::Name(int channel) {
  return channel >= 0 && channel < kCount ? kChannelNames[channel] : "";
}

// Any number other than 1 means radio 0, so the index stays inside the array.
int SavedRadioTuning(int radio) { return gSavedTuning[radio == 1 ? 1 : 0]; }

// Asks the game for everything one pass needs, so that the audibility tests can run under
// "vmCritical" without calling the game. Call it before taking any voice lock.
VoiceFacts GatherVoiceFacts() {
  VoiceFacts facts;
  facts.now = vuxGameTime;
  SoundPlayerVehicle vehicle;
  facts.hasPlayerVehicle = SoundGame::PlayerVehicle(vehicle);
  facts.playerVehicle = facts.hasPlayerVehicle ? vehicle.id : vuNullId;
  facts.hasLocal = SoundGame::LocalPlayer(facts.local);
  facts.campaign = SoundGame::CampaignGame();
  facts.hasTower = SoundGame::TunedTower(facts.tower);
  facts.simFlying = SoundGame::SimFlying();
  facts.hasCamera = SoundGame::CameraPosition(facts.camera);
  facts.flightController = facts.hasLocal ? SoundGame::FlightController(facts.local.flight) : vuNullId;
  return facts;
}

// The null test matters: without it a conversation with no speaker would count as the player's
// while the player has no entity.
bool FromPlayer(const Conversation& c, const VoiceFacts& facts) {
  return facts.hasLocal && facts.local.entity != vuNullId && c.from == facts.local.entity;
}

bool ToPlayer(const Conversation& c, const VoiceFacts& facts) {
  return facts.hasLocal && facts.local.entity != vuNullId && c.to == facts.local.entity;
}

VoiceManager::VoiceManager() = default;

VoiceManager::~VoiceManager() { Stop(); }

bool VoiceManager::OpenTalkFile() { return talk_.Open(gFolders.sound1 + "\\vortan.tlk") == 1; }

// The talk file and codec come first, then the channels, then the saved tuning, and the thread
// last. The tuning can be written without the lock because the voice thread does not run yet.
int VoiceManager::Init() {
  if (lock_ == nullptr) lock_ = CreateNamedCriticalSection("vmCritical");
  if (!OpenTalkFile()) ErrorExit("Can't open vortan.tlk", __LINE__, "VoiceManager", kBuildDate);
  if (talk_.CodecType() != kTalkCodecSpeex) {
    LogPrint(LogCat::voice, LogLevel::fatal, "No voice codec type found");
    talk_.Close();
    return 0;
  }
  codec_ = std::make_unique<SpeexVoiceCodec>();
  codec_->Init();
  for (int i = 0; i < 2; ++i) MakeChannel(i);
  for (int radio = 0; radio < 2; ++radio) tuning_[radio] = gSavedTuning[radio];
  StartThread();
  return 1;
}

// Builds the channel completely before its stream gets it as the producer's context. Moving the
// unique_ptr into channels_ at the end leaves the object at the same address, so the pointer given
// to the stream stays valid. The stream starts out paused.
void VoiceManager::MakeChannel(int index) {
  auto channel = std::make_unique<VoiceChannel>();
  channel->manager = this;
  channel->index = index;
  for (VoiceHalf& half : channel->halves) half.lock = CreateNamedCriticalSection("VoiceBuffer");
  channel->streamId = SoundCreateStream(platform::audio::PcmFormat(8000, 16, 1), 1.0f);
  if (gSoundMgr != nullptr) gSoundMgr->SetStreamRadio(channel->streamId, index);
  SoundSetStreamVolume(channel->streamId, SoundGroupVolume[6]);
  SoundPlayStreamCallback(channel->streamId, channel.get(), VoiceChannelProducer);
  if (gSoundMgr != nullptr) gSoundMgr->PauseStream(channel->streamId);
  slots_[static_cast<size_t>(index)] = Conversation{};
  channels_[static_cast<size_t>(index)] = std::move(channel);
}

void VoiceManager::StartThread() {
  // Cleared before the thread exists, since an earlier Stop leaves it set.
  stop_ = false;
  thread_ = platform::Thread("VoiceManager", [this] { VoiceManagerThread(); });
  if (!thread_.Joinable()) {
    Stop();
    return;
  }
  LogPrint(LogCat::voice, LogLevel::notice, "VoiceManager: the radio voices' thread runs");
}

// The order matters: the flag is set before the wake so that the woken thread finds it, and the
// thread is joined before anything it uses is freed.
void VoiceManager::Stop() {
  stop_ = true;
  wake_.Set();
  if (thread_.Joinable()) {
    thread_.Join();
    LogPrint(LogCat::voice, LogLevel::notice, "VoiceManager: the radio voices' thread has ended");
  }
  // The channels' streams go first: their producer must never run on a channel that is gone.
  for (auto& channel : channels_) {
    if (channel && gSoundMgr != nullptr) gSoundMgr->RemoveStream(channel->streamId);
  }
  if (lock_ != nullptr) {
    NamedLockGuard guard(lock_);
    requests_.clear();
    for (auto& queue : queues_) queue.clear();
    for (auto& slot : slots_) slot = Conversation{};
  }
  for (auto& channel : channels_) {
    if (!channel) continue;
    // The halves' locks can go now that their two users, the voice thread and the stream's
    // producer, have ended.
    for (VoiceHalf& half : channel->halves) DestroyNamedCriticalSection(half.lock);
    channel.reset();
  }
  codec_.reset();
  DestroyNamedCriticalSection(lock_);
  lock_ = nullptr;
  talk_.Close();
}

void VoiceManager::QueueConversation(Conversation conversation) {
  if (conversation.channel < 0 || conversation.channel > 1 || lock_ == nullptr) return;
  conversation.state = ConversationState::idle;
  {
    NamedLockGuard guard(lock_);
    auto& queue = queues_[static_cast<size_t>(conversation.channel)];
    // Kind 2 displaces everything waiting on its channel; what the slot is speaking goes on.
    if (conversation.kind == 2) queue.clear();
    InsertConversation(queue, std::move(conversation));
  }
  wake_.Set();
}

// After the last conversation due no later: equal times keep their order of arrival.
void VoiceManager::InsertConversation(std::list<Conversation>& queue, Conversation conversation) {
  // Searches from the back, stepping over entries due later. With 100, 200, 200 queued, a new 150
  // goes before the first 200 and a new 200 after the last. The signed difference keeps the order
  // when a 32-bit time wraps: 0x10 minus 0xFFFFFFF0 is 32, so 0x10 counts as later.
  auto at = queue.end();
  while (at != queue.begin() && static_cast<int32_t>(conversation.time - std::prev(at)->time) < 0) --at;
  queue.insert(at, std::move(conversation));
}

// Searches both channels' queues but leaves the slots alone, so a conversation already being
// spoken is not cut off.
void VoiceManager::DropDuplicates(VU_ID from, VU_ID to, int message) {
  if (message == 46 || message == 231 || lock_ == nullptr) return;
  NamedLockGuard guard(lock_);
  for (auto& queue : queues_) {
    std::erase_if(queue, [&](const Conversation& c) { return c.from == from && c.to == to && c.message == message; });
  }
}

void VoiceManager::RemoveSpeaker(VU_ID speaker) {
  if (lock_ == nullptr) return;
  NamedLockGuard guard(lock_);
  for (auto& queue : queues_) std::erase_if(queue, [&](const Conversation& c) { return c.from == speaker; });
  for (int channel = 0; channel < 2; ++channel) {
    if (slots_[static_cast<size_t>(channel)].Busy() && slots_[static_cast<size_t>(channel)].from == speaker) {
      StopSlot(channel, true);
    }
  }
}

// The caller holds "vmCritical", which guards the tuning. Message -1 is never heard. In a campaign
// with a local player whose flyState is not 3 the radios do not count: only flyState 0 hears
// anything, and only without noUIComms. Otherwise one matching radio is enough.
bool VoiceManager::AudibleLocked(const Conversation& c, const VoiceFacts& facts) const {
  if (c.message == -1) return false;
  if (facts.campaign && facts.hasLocal && facts.local.flyState != 3) {
    return facts.local.flyState == 0 && !gCommandLine.noUIComms;
  }
  return Tuned(tuning_[0], c, facts) || Tuned(tuning_[1], c, facts);
}

int VoiceManager::IsAudible(const Conversation& conversation) {
  if (lock_ == nullptr) return 0;
  const VoiceFacts facts = GatherVoiceFacts();
  NamedLockGuard guard(lock_);
  return AudibleLocked(conversation, facts) ? 1 : 0;
}

int VoiceManager::GetRadioFrequency(int radio) {
  const int r = radio == 1 ? 1 : 0;
  if (lock_ == nullptr) return tuning_[r];
  NamedLockGuard guard(lock_);
  return tuning_[r];
}

// The value is clamped, so 9 becomes 7 and -2 becomes 0. Another radio number changes no tuning,
// but the slots are still checked. Queued conversations stay, even those the new tuning does not
// pass.
void VoiceManager::SetRadioFrequency(int value, int radio) {
  if (lock_ == nullptr) return;
  const VoiceFacts facts = GatherVoiceFacts();
  NamedLockGuard guard(lock_);
  if (radio == 0 || radio == 1) {
    tuning_[radio] = std::clamp(value, 0, RadioChannel::kCount - 1);
    gSavedTuning[radio] = tuning_[radio];
  }
  for (int channel = 0; channel < 2; ++channel) {
    const Conversation& slot = slots_[static_cast<size_t>(channel)];
    // A conversation that the other radio still passes goes on speaking.
    if (slot.Busy() && !AudibleLocked(slot, facts)) StopSlot(channel, true);
  }
}

void VoiceManager::NextRadioFrequency(int radio) {
  SetRadioFrequency((GetRadioFrequency(radio) + 1) % RadioChannel::kCount, radio);
}

void VoiceManager::PrevRadioFrequency(int radio) {
  // Adding kCount before subtracting keeps the remainder from going negative: from 0 the step
  // gives 7.
  SetRadioFrequency((GetRadioFrequency(radio) + RadioChannel::kCount - 1) % RadioChannel::kCount, radio);
}

void VoiceManager::ResumeChannel(int channel) {
  if (channel < 0 || channel > 1 || !channels_[static_cast<size_t>(channel)]) return;
  VoiceChannel& c = *channels_[static_cast<size_t>(channel)];
  SoundSetStreamVolume(c.streamId, SoundGroupVolume[3 + channel]);
  c.muted = 0;
}

void VoiceManager::SilenceChannel(int channel) {
  if (channel < 0 || channel > 1 || !channels_[static_cast<size_t>(channel)]) return;
  VoiceChannel& c = *channels_[static_cast<size_t>(channel)];
  // Only the volume drops; the stream is not paused and the slot keeps its conversation.
  SoundSetStreamVolume(c.streamId, -10000);
  c.muted = 1;
}

void VoiceManager::ResumeVoices() {
  ResumeChannel(0);
  ResumeChannel(1);
}

void VoiceManager::SilenceVoices() {
  SilenceChannel(0);
  SilenceChannel(1);
}

// A channel that does not exist counts as not muted.
bool VoiceManager::ChannelMuted(int channel) const {
  return channel >= 0 && channel < 2 && channels_[static_cast<size_t>(channel)] &&
         channels_[static_cast<size_t>(channel)]->muted != 0;
}

int VoiceManager::ChannelStreamId(int channel) const {
  return channel >= 0 && channel < 2 && channels_[static_cast<size_t>(channel)]
             ? channels_[static_cast<size_t>(channel)]->streamId
             : 0;
}

Conversation VoiceManager::Current(int channel) {
  if (lock_ == nullptr || channel < 0 || channel > 1) return {};
  NamedLockGuard guard(lock_);
  // The copy is made under the lock, so the caller can read it while the voice thread changes the
  // slot.
  return slots_[static_cast<size_t>(channel)];
}

size_t VoiceManager::QueuedCount(int channel) {
  if (lock_ == nullptr || channel < 0 || channel > 1) return 0;
  NamedLockGuard guard(lock_);
  return queues_[static_cast<size_t>(channel)].size();
}

// The caller holds "vmCritical". With idleHalves, speech already decoded is given up too. The
// states are atomic and are set without the halves' own locks, which may not be taken after
// "vmCritical".
void VoiceManager::StopSlot(int channel, bool idleHalves) {
  slots_[static_cast<size_t>(channel)] = Conversation{};
  if (!idleHalves || !channels_[static_cast<size_t>(channel)]) return;
  for (VoiceHalf& half : channels_[static_cast<size_t>(channel)]->halves) half.state = HalfState::idle;
}

void VoiceManager::RequestDecoding(VoiceChannel& channel) {
  if (lock_ == nullptr) return;
  NamedLockGuard guard(lock_);
  RequestDecodingLocked(channel);
}

void VoiceManager::RequestDecodingLocked(VoiceChannel& channel) {
  const int current = channel.currentHalf;
  // The half being played is asked for first, because requests are appended in order: with
  // currentHalf 1 the order is 1, 0.
  for (const int h : {current, 1 - current}) {
    VoiceHalf& half = channel.halves[h];
    // Only an idle half is asked for, so one already requested or still full does not get a second
    // request.
    if (half.state != HalfState::idle) continue;
    half.bytesRemaining = half.size = half.readPosition = 0;
    requests_.emplace_back(channel.index, h);
    half.state = HalfState::decodeRequested;
  }
}

// Forgets what the channel speaks, what waits and what was to be decoded, under the caller's
// "vmCritical". The halves keep their contents; the callers fill them afterwards.
void VoiceManager::ClearChannelLocked(int channel) {
  slots_[static_cast<size_t>(channel)] = Conversation{};
  queues_[static_cast<size_t>(channel)].clear();
  channels_[static_cast<size_t>(channel)]->cursor = VoiceCursor{};
  std::erase_if(requests_, [channel](const std::pair<int, int>& r) { return r.first == channel; });
}

// Bytes must not exceed twice kSamples, the size of a half's buffer. The 8000 bytes the callers
// pass are 4000 samples, half a second at 8000 Hz for each half. It takes the halves' locks, so
// call it without "vmCritical".
void VoiceManager::FillHalvesWithSilence(VoiceChannel& channel, uint32_t bytes) {
  for (VoiceHalf& half : channel.halves) {
    NamedLockGuard guard(half.lock);
    std::fill(half.buffer.begin(), half.buffer.begin() + bytes / 2, int16_t{0});
    half.size = half.bytesRemaining = bytes;
    half.readPosition = 0;
    half.state = HalfState::full;
  }
}

void VoiceManager::Reset() {
  if (lock_ == nullptr) return;
  // Muted first, so that the cut is not heard while the queues and halves are changed.
  SilenceVoices();
  {
    NamedLockGuard guard(lock_);
    requests_.clear();
    for (int channel = 0; channel < 2; ++channel) ClearChannelLocked(channel);
  }
  // The halves' locks come before "vmCritical": they are filled after it is left.
  for (auto& channel : channels_) FillHalvesWithSilence(*channel, 8000);
  {
    NamedLockGuard guard(lock_);
    // The halves were just marked full, so this asks only for one that has gone idle since.
    for (auto& channel : channels_) RequestDecodingLocked(*channel);
    for (int radio = 0; radio < 2; ++radio) tuning_[radio] = gSavedTuning[radio];
  }
  ResumeVoices();
}

// The same steps as Reset for one channel; the other channel and the radios' tuning stay as they
// are.
void VoiceManager::ResetChannel(int channel) {
  if (lock_ == nullptr || channel < 0 || channel > 1) return;
  {
    NamedLockGuard guard(lock_);
    ClearChannelLocked(channel);
  }
  VoiceChannel& c = *channels_[static_cast<size_t>(channel)];
  FillHalvesWithSilence(c, 8000);
  {
    NamedLockGuard guard(lock_);
    RequestDecodingLocked(c);
  }
  c.muted = 0;
}

// Can be called while voices are off: without a manager it does nothing.
void ResetVoices() {
  if (gVoiceManager != nullptr) gVoiceManager->Reset();
}
