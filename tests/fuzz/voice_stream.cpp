// Reads: TalkFile::Open, VoiceManager::LoadNextFragment, VoiceManager::DecodeInto, SpeexVoiceCodec::Decode
// A radio call spoken from a talk file: the voice manager's thread decodes the call's fragments
// into its channel's halves as the mixer (the test sink, pulled here) plays them. The input is
// the talk file. Whatever the bytes: the file is refused or the call is spoken to its end or
// dropped, nothing is read outside the file, and the manager comes down cleanly.
#include <chrono>
#include <cstdint>
#include <thread>

#include "FuzzScratchFolder.h"
#include "app/GlobalSettings.h"
#include "platform/media/Audio.h"
#include "sound/SoundMgr.h"
#include "sound/TalkFile.h"
#include "sound/VoiceManager.h"
#include "vu/base/VuTime.h"

namespace {

constexpr int kMostPulls = 400;

// A call on the package frequency from one flight to another: fragments 0, 1, 2 and 0.
Conversation Call() {
  Conversation call;
  call.message = 10;
  call.channel = 0;
  call.priority = 1;
  call.from = VU_ID{7, 1};
  call.to = VU_ID{6, 1};
  call.time = static_cast<int32_t>(vuxGameTime.load());
  call.audience = 0x01;
  call.fragments = {0, 1, 2, 0};
  call.fragmentCount = 4;
  return call;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const FuzzScratchFolder folder("voice-stream");
  static CSoundMgr* const sound = [] {
    platform::audio::SelectAudioOutput(platform::audio::AudioOutput::kTestSink);
    CSoundMgr::SetStreamThreadEnabled(false);
    auto* manager = new CSoundMgr;
    manager->InstallDSound(nullptr, 1, platform::audio::PcmFormat(22050, 16, 2));
    gSoundMgr = manager;
    gFolders.sound1 = gFolders.sound2 = folder.Path().string();
    vuxGameTime = 1000;
    return manager;
  }();
  const std::string path = folder.Write("vortan.tlk", data, size);
  // The manager ends the program without its talk file; a file that does not open is refused here.
  {
    TalkFile talk;
    if (talk.Open(path) != 1 || talk.CodecType() != kTalkCodecSpeex) return 0;
  }
  VoiceManager voices;
  if (voices.Init() != 1) return 0;
  gVoiceManager = &voices;
  voices.SetRadioFrequency(RadioChannel::package, 0);
  voices.QueueConversation(Call());
  voices.Wake();
  std::vector<int16_t> mix(2 * 1024);
  for (int pull = 0; pull < kMostPulls; ++pull) {
    sound->Device()->Render(mix.data(), 1024);
    sound->ServiceAllStreams();
    if (pull > 2 && !voices.Current(0).Busy() && voices.QueuedCount(0) == 0) break;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  gVoiceManager = nullptr;
  voices.Stop();
  return 0;
}
