#pragma once
// What the sound tests share: a sound manager installed on the mixer's test sink, WAVE fixtures,
// and captures of the log and of the debug output.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "DebugCapture.h"
#include "ExternalTool.h"
#include "TempFolder.h"
#include "app/GlobalSettings.h"
#include "app/log/LogFile.h"
#include "app/log/MonoPrint.h"
#include "platform/DebugOutput.h"
#include "platform/media/Audio.h"
#include "resmgr/ResMgr.h"
#include "sound/SoundMgr.h"
#include "sound/TalkFile.h"
#include "sound/VoiceFilterFiles.h"
#include "sound/WaveFile.h"

namespace soundtest {

using platform::audio::PcmFormat;
using platform::audio::WaveFormat;

inline std::vector<uint8_t> Bytes(const std::vector<int16_t>& samples) {
  std::vector<uint8_t> bytes(samples.size() * 2);
  for (size_t i = 0; i < samples.size(); ++i) {
    bytes[2 * i] = static_cast<uint8_t>(samples[i]);
    bytes[2 * i + 1] = static_cast<uint8_t>(static_cast<uint16_t>(samples[i]) >> 8);
  }
  return bytes;
}

inline std::vector<int16_t> Samples(const std::vector<uint8_t>& bytes) {
  std::vector<int16_t> samples(bytes.size() / 2);
  for (size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<int16_t>(static_cast<uint16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8));
  }
  return samples;
}

// A mono 16-bit WAVE file of the samples at the rate; its path.
inline std::string WriteWave(const TempFolder& folder, const std::string& name, const std::vector<int16_t>& samples,
                             uint32_t rate = 22050, uint16_t channels = 1) {
  const std::string path = folder / name;
  testsupport::WriteBytes(path, EncodeWaveFile(PcmFormat(rate, 16, channels), Bytes(samples)));
  return path;
}

// A sound manager on the test sink, installed as the program's (gSoundMgr): nothing plays until
// Render pulls the mix. Without the stream thread the test services the streams itself
// (ServiceAllStreams), so fades and refills happen exactly when it says.
class SinkSound {
 public:
  explicit SinkSound(bool streamThread = true, uint32_t rate = 22050) {
    platform::audio::SelectAudioOutput(platform::audio::AudioOutput::kTestSink);
    CSoundMgr::SetStreamThreadEnabled(streamThread);
    EXPECT_EQ(manager.InstallDSound(nullptr, 1, PcmFormat(rate, 16, 2)), 1);
    platform::audio::SelectAudioOutput(platform::audio::AudioOutput::kSpeakers);
    gSoundMgr = &manager;
  }
  ~SinkSound() {
    gSoundMgr = nullptr;
    manager.RemoveDSound();
    CSoundMgr::SetStreamThreadEnabled(true);
  }
  SinkSound(const SinkSound&) = delete;
  SinkSound& operator=(const SinkSound&) = delete;

  // The next frames of the mix, left and right interleaved.
  std::vector<int16_t> Render(uint32_t frames) {
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
    manager.Device()->Render(out.data(), frames);
    return out;
  }
  // The left channel of the next frames.
  std::vector<int16_t> Left(uint32_t frames) {
    const std::vector<int16_t> both = Render(frames);
    std::vector<int16_t> left(frames);
    for (uint32_t i = 0; i < frames; ++i) left[i] = both[2 * i];
    return left;
  }

  // Renders `frames` frames in steps, servicing the streams after each (the thread being off),
  // and returns the left channel.
  std::vector<int16_t> LeftServiced(uint32_t frames, uint32_t step = 512) {
    std::vector<int16_t> left;
    while (left.size() < frames) {
      const std::vector<int16_t> part = Left(std::min<uint32_t>(step, frames - static_cast<uint32_t>(left.size())));
      left.insert(left.end(), part.begin(), part.end());
      manager.ServiceAllStreams();
    }
    return left;
  }

  CSoundMgr manager;
};

// A data folder for the sound system: the program's folders point into it ("sounds" for both
// sound folders, "objects", "save" for the campaign files) and the resource manager runs on it.
class SoundFolders {
 public:
  SoundFolders() {
    for (const char* sub : {"sounds", "objects", "save"}) std::filesystem::create_directories(root_ / sub);
    gFolders.data = root_.Path();
    gFolders.sound1 = gFolders.sound2 = root_ / "sounds";
    gFolders.object = root_ / "objects";
    gFolders.campaignSave = root_ / "save";
    EXPECT_EQ(ResInit(nullptr), 1);
  }
  ~SoundFolders() {
    ResExit();
    gFolders = ProgramFolders{};
  }
  SoundFolders(const SoundFolders&) = delete;
  SoundFolders& operator=(const SoundFolders&) = delete;

  std::string Sounds(const std::string& name) const { return root_ / ("sounds/" + name); }
  std::string Objects(const std::string& name) const { return root_ / ("objects/" + name); }
  std::string Save(const std::string& name) const { return root_ / ("save/" + name); }
  void Write(const std::string& path, const std::vector<uint8_t>& bytes) const {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    testsupport::WriteBytes(path, bytes);
  }

 private:
  TempFolder root_;
};

// The voice filter's three files and the talk file, as a test describes them.
struct VoiceSet {
  std::vector<CommMessage> messages;
  std::vector<std::vector<IndexEntry>> evals;
  std::vector<std::vector<IndexEntry>> groups;
  std::vector<std::vector<uint8_t>> fragments;
  int32_t codec = kTalkCodecSpeex;

  void WriteTo(const SoundFolders& folders) const {
    folders.Write(folders.Sounds("commFile.bin"), EncodeCommFile(messages));
    folders.Write(folders.Sounds("evalFile.bin"), EncodeIndexFile(evals));
    folders.Write(folders.Sounds("fragFile.bin"), EncodeIndexFile(groups));
    folders.Write(folders.Sounds("vortan.tlk"), EncodeTalkFile(codec, fragments));
  }
};

using ::DebugCapture;

// The log, general and voice categories, written to a file of this log's own. The files live in
// one folder for the whole run, so lines logged after a capture has ended still find their file
// (the log stops for good when it cannot open one).
class SoundLog {
 public:
  SoundLog() : path_(Folder() / ("log" + std::to_string(++Count()) + ".txt")) {
    TheLogFile.SetFileName(path_);
    TheLogFile.Configure("general all voice all");
  }
  ~SoundLog() {
    TheLogFile.Configure("general none voice none");
    TheLogFile.Configure("general warn voice warn");
  }
  SoundLog(const SoundLog&) = delete;
  SoundLog& operator=(const SoundLog&) = delete;
  std::string Text() const {
    TheLogFile.Flush();
    std::ifstream in(path_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  static const TempFolder& Folder() {
    static const TempFolder folder;
    return folder;
  }
  static int& Count() {
    static int count = 0;
    return count;
  }
  std::string path_;
};

// Waits for a condition that other threads make true, at most a few seconds (a bound, not a
// measure: the condition is what the test checks).
inline bool Eventually(const std::function<bool()>& condition, int milliseconds = 5000) {
  for (int waited = 0; waited < milliseconds; waited += 2) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return condition();
}

}  // namespace soundtest
