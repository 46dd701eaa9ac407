// The voice thread: choosing what each channel says, decoding fragments into the half buffers,
// the radio distance, and the streams' producer.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/Rand.h"
#include "sound/Sfx.h"
#include "sound/SoundMgr.h"
#include "sound/SoundWrappers.h"
#include "sound/VoiceManager.h"
#include "sound/VoiceManagerLocal.h"

namespace {

// It also divides the clamped distance in RadioDistanceOf, which keeps the fraction there below 1.
constexpr float kRadioRange = 1822800.0f;  // feet: 300 nautical miles
// The longest sleep between rounds, so a queued conversation whose time has come starts even when
// nothing wakes the thread.
constexpr int kWakeMs = 2000;
// Counted in bytes: 8000 samples of two bytes. It is the length of the closing silence and also
// the amount of silence after which the producer pauses its stream.
constexpr uint32_t kEndSilenceBytes = 16000;  // one second of 8000 Hz 16-bit speech

// The difference is read as signed, which keeps the order right when the clock wraps: with now
// 0xFFFFFFF0 and time 0x10 it is 0x20, so the time counts as later.
bool Later(int32_t time, VU_TIME now) { return static_cast<int32_t>(static_cast<uint32_t>(time) - now) > 0; }

// A larger priority number means a shorter life: 60000 at 0 or 1, 20000 at 3. A time still ahead
// gives a negative age and has not expired.
bool Expired(const Conversation& c, VU_TIME now) {
  const int32_t life = c.priority > 0 ? 60000 / c.priority : 60000;
  return static_cast<int32_t>(now - static_cast<uint32_t>(c.time)) > life;
}

struct RadioDistance {
  int ceiling = 253;
  bool setVolume = false;
  int volume = 0;
};

// How far the speaker is from the camera, for a speaker that is neither the player's vehicle nor
// his flight's controller, while flying: the channel's volume and the ceiling of the static.
RadioDistance RadioDistanceOf(int channel, VU_ID speaker, const VoiceFacts& facts) {
  RadioDistance distance;
  float position[3];
  if (!facts.simFlying || !facts.hasCamera || speaker == vuNullId || speaker == facts.playerVehicle ||
      speaker == facts.flightController || !SoundGame::EntityPosition(speaker, position)) {
    return distance;
  }
  const float dx = position[0] - facts.camera[0], dy = position[1] - facts.camera[1], dz = position[2] - facts.camera[2];
  const float feet = std::sqrt(dx * dx + dy * dy + dz * dz);
  // At half the range f is 0.5: a group volume of -500 becomes -1500 and the ceiling 228. At the
  // far end the ceiling is 203.
  const float f = std::min(feet, kRadioRange - 1.0f) / kRadioRange;
  distance.setVolume = true;
  distance.volume = std::max(static_cast<int>(static_cast<float>(SoundGroupVolume[3 + channel]) - 2000.0f * f), -10000);
  distance.ceiling = static_cast<int>(std::lround(253.0f - 50.0f * f));
  return distance;
}

}  // namespace

// Each round chooses what is said, serves at most one decode request and then sleeps unless more
// is due. The stream calls come after lock_ is released. stop_ is looked at only between rounds,
// so a stop during the wait is seen when the wait ends.
void VoiceManager::VoiceManagerThread() {
  while (!stop_) {
    const VoiceFacts facts = GatherVoiceFacts();
    int speaking;
    {
      NamedLockGuard guard(lock_);
      // Channel 1 goes first because it outranks channel 0: a conversation starting there stops
      // slot 0, and channel 0 chooses nothing while slot 1 is busy.
      ChooseConversation(1, facts);
      ChooseConversation(0, facts);
      speaking = slots_[1].Busy() ? 1 : 0;
    }
    VoiceDecodeOutcome outcome;
    if (ServeDecodeRequest(speaking, facts, outcome)) {
      VoiceChannel& channel = *channels_[static_cast<size_t>(outcome.channel)];
      if (outcome.startStream) StartChannelStream(channel);
      if (outcome.setVolume && channel.muted == 0) SoundSetStreamVolume(channel.streamId, outcome.volume);
      if (outcome.again) continue;
      if (outcome.wake) wake_.Set();
    }
    wake_.Wait(kWakeMs);
  }
}

// The caller holds lock_. The best due entry moves into the slot only when the slot is free or may
// be cut; otherwise it stays queued for a later round.
void VoiceManager::ChooseConversation(int channel, const VoiceFacts& facts) {
  if (channel == 0 && slots_[1].Busy()) return;
  auto& queue = queues_[static_cast<size_t>(channel)];
  auto candidate = queue.end();
  // Stopping at the first entry that is not yet due relies on the queue being in order of time.
  for (auto it = queue.begin(); it != queue.end() && !Later(it->time, facts.now);) {
    if (Expired(*it, facts.now)) {
      it = queue.erase(it);
      continue;
    }
    // An inaudible entry is passed over but kept, so it can still be chosen if it becomes audible
    // before it expires.
    if (!AudibleLocked(*it, facts)) {
      ++it;
      continue;
    }
    if (candidate == queue.end()) {
      candidate = it++;
      continue;
    }
    const bool fromPlayer = FromPlayer(*it, facts), candidateFromPlayer = FromPlayer(*candidate, facts);
    // The player's own call beats the others. Erasing the older candidate must leave `it` valid,
    // so the queue has to be a container such as std::list.
    if (fromPlayer) {
      // A newer call of the player's own replaces the older one.
      if (candidateFromPlayer) queue.erase(candidate);
      candidate = it;
    } else if (!candidateFromPlayer) {
      const bool toPlayer = ToPlayer(*it, facts), candidateToPlayer = ToPlayer(*candidate, facts);
      // A call to the player wins over one that is not; between equals the lower number wins, 1
      // before 3, and a tie keeps the earlier entry.
      if (toPlayer != candidateToPlayer ? toPlayer : it->priority < candidate->priority) candidate = it;
    }
    ++it;
  }
  if (candidate == queue.end()) return;
  Conversation& slot = slots_[static_cast<size_t>(channel)];
  const bool urgent = candidate->priority == 0 && slot.priority != 0;
  // With a player vehicle, the player's call cuts whatever is speaking, and an urgent one cuts all
  // but the player's. Without one, only urgency cuts.
  const bool preempts = slot.Busy() && (facts.hasPlayerVehicle
                                            ? FromPlayer(*candidate, facts) || (urgent && !FromPlayer(slot, facts))
                                            : urgent);
  VoiceChannel& voice = *channels_[static_cast<size_t>(channel)];
  if ((slot.Busy() && !preempts) || voice.muted != 0) return;
  if (slot.Busy()) StopSlot(channel, candidate->message != 73);
  radioTalkerId = candidate->from;
  // Clearing the count keeps the producer from pausing the stream over silence left from before
  // this conversation.
  voice.silence = 0;
  RequestDecodingLocked(voice);
  // The entry is erased only after its contents have moved, and the fragment count is read from
  // the slot because the queued entry has been emptied.
  slot = std::move(*candidate);
  slot.state = ConversationState::nextFragment;
  slot.fragmentIndex = 0;
  slot.fragmentCount = static_cast<int32_t>(slot.fragments.size());
  queue.erase(candidate);
  if (channel == 1) StopSlot(0, true);
}

bool VoiceManager::ServeDecodeRequest(int speaking, const VoiceFacts& facts, VoiceDecodeOutcome& outcome) {
  int channel, half;
  VU_ID speaker;
  {
    NamedLockGuard guard(lock_);
    if (requests_.empty()) {
      for (int c = 0; c < 2; ++c) {
        if (slots_[static_cast<size_t>(c)].Busy()) RequestDecodingLocked(*channels_[static_cast<size_t>(c)]);
      }
      return false;
    }
    std::tie(channel, half) = requests_.front();
    requests_.pop_front();
    outcome.channel = channel;
    // A request left by the channel that is not speaking is dropped: its half goes idle, and
    // `again` sends the thread straight to the next request.
    if (channel != speaking) {
      channels_[static_cast<size_t>(channel)]->halves[half].state = HalfState::idle;
      outcome.again = true;
      return true;
    }
    // Copied while locked, since the slot may change once lock_ is released. ServeSlot takes the
    // half's lock before lock_, so lock_ must not be held across that call.
    speaker = slots_[static_cast<size_t>(channel)].from;
  }
  const RadioDistance distance = RadioDistanceOf(channel, speaker, facts);
  outcome.setVolume = distance.setVolume;
  outcome.volume = distance.volume;
  ServeSlot(*channels_[static_cast<size_t>(channel)], half, distance.ceiling, outcome);
  return true;
}

void VoiceManager::ServeSlot(VoiceChannel& channel, int h, int ceiling, VoiceDecodeOutcome& outcome) {
  VoiceHalf& half = channel.halves[h];
  const VoiceHalf& other = channel.halves[1 - h];
  // The half's lock first: a producer still copying it when it was cut finishes before it is written.
  NamedLockGuard halfGuard(half.lock);
  NamedLockGuard guard(lock_);
  Conversation& slot = slots_[static_cast<size_t>(channel.index)];
  // A slot runs through nextFragment and decoding for each fragment, then ending and
  // silenceAppended, and is emptied last. The state is read afresh here because the slot may have
  // been stopped since the request was taken.
  switch (slot.state) {
    case ConversationState::nextFragment:
      outcome.startStream = true;
      LoadNextFragment(channel, slot);
      [[fallthrough]];
    case ConversationState::decoding:
      DecodeInto(channel, half, slot, ceiling);
      break;
    case ConversationState::ending:
      // The silence waits until the other half has played out, so it follows the last speech;
      // until then this half stays idle.
      if (other.state == HalfState::idle) {
        std::fill(half.buffer.begin(), half.buffer.begin() + kEndSilenceBytes / 2, int16_t{0});
        half.size = half.bytesRemaining = kEndSilenceBytes;
        half.readPosition = 0;
        half.state = HalfState::full;
        slot.state = ConversationState::silenceAppended;
      } else {
        half.state = HalfState::idle;
      }
      break;
    case ConversationState::silenceAppended:
      // The slot stays busy until the silence itself has been played, which keeps the next
      // conversation from following without a gap.
      if (other.state == HalfState::idle) slot = Conversation{};
      half.state = HalfState::idle;
      break;
    default:
      half.state = HalfState::idle;
      break;
  }
  // Unless the other half is already full, the thread runs another round at once instead of
  // sleeping.
  outcome.wake = other.state != HalfState::full;
}

void VoiceManager::LoadNextFragment(VoiceChannel& channel, Conversation& slot) {
  const int number = slot.fragmentIndex < static_cast<int32_t>(slot.fragments.size())
                         ? slot.fragments[static_cast<size_t>(slot.fragmentIndex)]
                         : -1;
  // From here the index counts the fragments begun, which is what DecodeInto compares with the
  // size to find the last one.
  ++slot.fragmentIndex;
  talk_.Fragment(number, channel.cursor);
  slot.state = ConversationState::decoding;
}

// Every byte above a ceiling that wanders a little every 50 bytes is cut down to it.
void VoiceManager::ApplyRadioDistance(VoiceHalf& half, int ceiling) {
  auto* bytes = reinterpret_cast<uint8_t*>(half.buffer.data());
  int cut = ceiling;
  for (uint32_t i = 0; i < half.size; ++i) {
    // Two draws of 0 to 3 lower the ceiling by 0 to 6. The cut works on single bytes, not samples:
    // at a cut of 250, sample -1 (0xFFFF) becomes 0xFAFA, or -1286, which is heard as static.
    if (i % 50 == 0) cut = ceiling - platform::Rand() % 4 - platform::Rand() % 4;
    if (bytes[i] > cut) bytes[i] = static_cast<uint8_t>(std::max(cut, 0));
  }
}

void VoiceManager::DecodeInto(VoiceChannel& channel, VoiceHalf& half, Conversation& slot, int ceiling) {
  const int bytes = codec_->Decode(channel.cursor, half.buffer.data(), static_cast<int>(VoiceHalf::kSamples));
  half.size = half.bytesRemaining = static_cast<uint32_t>(bytes);
  half.readPosition = 0;
  ApplyRadioDistance(half, ceiling);
  // A fragment longer than one half leaves the state at decoding, so the next half goes on from
  // the same cursor. With three fragments, the index is 3 once the last is loaded, and its end
  // leads to the closing silence.
  if (channel.cursor.Consumed()) {
    if (slot.fragmentIndex >= static_cast<int32_t>(slot.fragments.size())) {
      slot.fragments.clear();
      // With no speaker left, RadioDistanceOf returns its defaults and the closing silence leaves
      // the volume alone.
      slot.from = slot.to = vuNullId;
      slot.state = ConversationState::ending;
    } else {
      slot.state = ConversationState::nextFragment;
    }
  }
  // Set last: the producer tests the state before it takes the half's lock, so size and position
  // must already be right.
  half.state = HalfState::full;
}

void VoiceManager::StartChannelStream(VoiceChannel& channel) {
  if (gSoundMgr != nullptr && gSoundMgr->IsStreamPlaying(channel.streamId) == 0) gSoundMgr->ResumeStream(channel.streamId);
}

// Each path fills the whole request and returns `bytes`, with silence wherever speech is lacking,
// so the stream does not run dry.
uint32_t VoiceChannelProducer(void* context, uint8_t* destination, uint32_t bytes) {
  auto* channel = static_cast<VoiceChannel*>(context);
  if (channel == nullptr || channel->manager == nullptr || channel->manager->Stopping() || channel->muted != 0) {
    std::memset(destination, 0, bytes);
    return bytes;
  }
  VoiceHalf* halves = channel->halves;
  if (halves[0].state != HalfState::full && halves[1].state != HalfState::full) {
    // Tested before this request is added: with requests of 4000 bytes from a count of 0, the
    // sixth silent one pauses the stream. StartChannelStream resumes it.
    if (channel->silence > static_cast<int32_t>(kEndSilenceBytes) && gSoundMgr != nullptr) {
      gSoundMgr->PauseStream(channel->streamId);
    }
    std::memset(destination, 0, bytes);
    channel->silence += static_cast<int32_t>(bytes);
    return bytes;
  }
  if (halves[channel->currentHalf].state != HalfState::full) channel->currentHalf = 1 - channel->currentHalf;
  uint32_t written = 0;
  // A request may span both halves: for 1000 bytes with 300 left in this half, 300 are copied, the
  // halves swap and 700 come from the other if it is full.
  while (written < bytes) {
    VoiceHalf& half = halves[channel->currentHalf];
    if (half.state != HalfState::full) break;
    bool emptied;
    {
      NamedLockGuard guard(half.lock);
      const uint32_t n = std::min(bytes - written, half.bytesRemaining);
      std::memcpy(destination + written, reinterpret_cast<const uint8_t*>(half.buffer.data()) + half.readPosition, n);
      half.readPosition += n;
      half.bytesRemaining -= n;
      written += n;
      emptied = half.bytesRemaining == 0;
      if (emptied) {
        int full = HalfState::full;
        // The exchange succeeds only if the half is still full, so a state changed meanwhile by
        // another thread is not overwritten and no decoding is requested for it.
        if (half.state.compare_exchange_strong(full, HalfState::idle)) channel->manager->RequestDecoding(*channel);
      }
    }
    if (!emptied) break;
    channel->currentHalf = 1 - channel->currentHalf;
    channel->manager->Wake();
  }
  std::memset(destination + written, 0, bytes - written);
  channel->silence += static_cast<int32_t>(bytes - written);
  return bytes;
}
