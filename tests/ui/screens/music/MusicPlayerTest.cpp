// The menus' music heard at the mixer's test sink: the theme, the play list chained without gaps,
// its end after 48 pieces with the other theme on the next tick, and the player's queue and table.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ExternalTool.h"
#include "RunProgram.h"
#include "TempFolder.h"
#include "app/NamedCriticalSection.h"
#include "platform/Rand.h"
#include "platform/Time.h"
#include "platform/media/Audio.h"
#include "sound/SoundMgr.h"
#include "sound/WaveFile.h"
#include "ui/ResourceFixture.h"
#include "ui/parser/C_Parser.h"
#include "ui/resources/C_SoundList.h"
#include "ui/resources/ResFileEncoder.h"
#include "ui/screens/music/MenuMusic.h"
#include "ui/screens/music/MusicPlayer.h"

namespace {

using platform::audio::PcmFormat;

constexpr int16_t kThemeA = 1000, kThemeB = 2000;
// Piece of set s, section c: 3000 + 100 x (5 s + c).
int16_t PieceValue(int set, int section) { return static_cast<int16_t>(3000 + 100 * (5 * set + section)); }
bool IsPiece(int16_t value) { return value >= 3000 && value < 4000; }

// A stereo 22,050 Hz file holding one value in both channels.
std::vector<uint8_t> Constant(int16_t value, int frames) {
  std::vector<uint8_t> bytes;
  for (int i = 0; i < 2 * frames; ++i) {
    bytes.push_back(static_cast<uint8_t>(value));
    bytes.push_back(static_cast<uint8_t>(static_cast<uint16_t>(value) >> 8));
  }
  return EncodeWaveFile(PcmFormat(22050, 16, 2), bytes);
}

// A sound manager on the test sink (its stream thread off: the test services the streams), the
// menu sound list with the themes and one piece per set and section, and no player yet.
class MenuMusic : public ::testing::Test {
 protected:
  static constexpr int kThemeFrames = 30000;
  // Longer than the channel's whole buffer, so the first piece's first fill does not run out.
  static constexpr int kPieceFrames = 50000;

  void SetUp() override {
    platform::audio::SelectAudioOutput(platform::audio::AudioOutput::kTestSink);
    CSoundMgr::SetStreamThreadEnabled(false);
    ASSERT_EQ(manager_.InstallDSound(nullptr, 1, PcmFormat(22050, 16, 2)), 1);
    platform::audio::SelectAudioOutput(platform::audio::AudioOutput::kSpeakers);
    gSoundMgr = &manager_;
    gSoundList = &list_;
    list_.Setup();
    AddSound(MenuMusicSound::kMenuThemeA, "themeA.wav", Constant(kThemeA, kThemeFrames));
    AddSound(MenuMusicSound::kMenuThemeB, "themeB.wav", Constant(kThemeB, kThemeFrames));
    for (int set = 0; set < 2; ++set) {
      for (int section = 0; section < 5; ++section) {
        AddSound(PieceSound(set, section), "piece" + std::to_string(set) + std::to_string(section) + ".wav",
                 Constant(PieceValue(set, section), kPieceFrames));
      }
    }
    gMenuMusic = MenuMusicState{};
  }
  void TearDown() override {
    StopMenuMusic();
    list_.Cleanup();
    gSoundList = nullptr;
    gSoundMgr = nullptr;
    manager_.RemoveDSound();
    CSoundMgr::SetStreamThreadEnabled(true);
  }

  // The built-in piece the sample table puts first in each set and section.
  static int32_t PieceSound(int set, int section) {
    static constexpr int32_t kFirst[2][5] = {{600001, 600007, 600013, 600019, 600025},
                                             {600031, 600047, 600053, 600066, 600074}};
    return kFirst[set][section];
  }
  void AddSound(int32_t id, const std::string& name, const std::vector<uint8_t>& wave) {
    testsupport::WriteBytes(folder_ / name, wave);
    ASSERT_EQ(list_.StreamSound(id, (folder_ / name).c_str(), 0), 1);
  }

  // A player with only the pieces the list has: one per set and section.
  void MakePlayer() {
    gMusicPlayer = new MusicPlayer();
    gMusicPlayer->SetSoundManager(&manager_);
    for (int set = 0; set < 2; ++set) {
      for (int section = 0; section < 5; ++section) gMusicPlayer->AddPiece(set, section, PieceSound(set, section));
    }
  }

  // Renders and services in steps; the menus' timer ticks once per 22,050 frames.
  std::vector<int16_t> Listen(int frames) {
    std::vector<int16_t> left;
    std::vector<int16_t> both(2 * 2048);
    while (static_cast<int>(left.size()) < frames) {
      manager_.Device()->Render(both.data(), 2048);
      for (size_t i = 0; i < both.size(); i += 2) left.push_back(both[i]);
      manager_.ServiceAllStreams();
      if ((tickFrames_ += 2048) >= 22050) {
        tickFrames_ -= 22050;
        MusicTick();
      }
    }
    return left;
  }

  TempFolder folder_;
  CSoundMgr manager_;
  C_SoundList list_;
  int tickFrames_ = 0;
};

// Runs of equal values: (value, frames).
std::vector<std::pair<int16_t, int>> Runs(const std::vector<int16_t>& heard) {
  std::vector<std::pair<int16_t, int>> runs;
  for (const int16_t value : heard) {
    if (runs.empty() || runs.back().first != value) runs.emplace_back(value, 0);
    ++runs.back().second;
  }
  return runs;
}

TEST_F(MenuMusic, WithoutASoundManagerNothingHappens) {
  MusicPlayer player;
  player.SetSoundManager(nullptr);
  player.AddPiece(0, 0, 600001);
  player.Enqueue(500051);
  player.PlayNext();
  player.StartPlayList(0, 0);
  player.NextPiece();
  player.SetVolume(-500);
  player.OpenChannels();
  EXPECT_EQ(player.PieceCount(0, 0), 0);
  EXPECT_EQ(player.QueuedAt(0), 0);
  EXPECT_EQ(player.ChannelStream(0), 0);
  EXPECT_EQ(player.Volume(), 0);
}

TEST_F(MenuMusic, TheQueueHoldsTenAndShiftsAsSoundsStart) {
  MusicPlayer player;
  player.SetSoundManager(&manager_);
  for (int32_t id = 1; id <= 11; ++id) player.Enqueue(700000 + id);
  for (int slot = 0; slot < 10; ++slot) EXPECT_EQ(player.QueuedAt(slot), 700001 + slot);
  // None of them is in the sound list: PlayNext drops them all without starting anything.
  player.PlayNext();
  EXPECT_EQ(player.QueuedAt(0), 0);
  EXPECT_EQ(player.ChannelStream(0), 0);
  player.Enqueue(500051);
  player.Enqueue(500052);
  player.PlayNext();
  EXPECT_EQ(player.QueuedAt(0), 500052);
  EXPECT_NE(player.ChannelStream(0), 0);
  EXPECT_NE(player.ChannelStream(1), 0);
  player.ClearQueue();
  EXPECT_EQ(player.QueuedAt(0), 0);
}

TEST_F(MenuMusic, PiecesAreCountedPerSetAndSectionAndAKeyIsTakenOnce) {
  MusicPlayer player;
  player.SetSoundManager(&manager_);
  const struct {
    int set, section;
    int32_t sound;
    int32_t count;  // of that set and section afterwards
  } cases[] = {{0, 0, 600001, 1}, {0, 0, 600002, 2}, {1, 4, 600074, 1}, {2, 0, 600003, 0}, {0, 10, 600004, 0}};
  for (const auto& c : cases) {
    player.AddPiece(c.set, c.section, c.sound);
    EXPECT_EQ(player.PieceCount(c.set, c.section), c.count) << c.sound;
  }
  EXPECT_EQ(player.PieceSound(0, 0, 1), 600002);
  EXPECT_EQ(player.PieceSound(1, 4, 0), 600074);
  player.Stop();
  EXPECT_EQ(player.PieceCount(0, 0), 0);
}

TEST_F(MenuMusic, TheBuiltInTableHoldsSeventyFivePieces) {
  C_SoundList* const sounds = gSoundList;
  gSoundList = nullptr;  // no list to ask: the whole table
  CreateMenuMusicPlayer(&manager_);
  gSoundList = sounds;
  const int32_t expected[2][5] = {{6, 6, 6, 6, 6}, {16, 6, 13, 6, 4}};
  int total = 0;
  for (int set = 0; set < 2; ++set) {
    for (int section = 0; section < 5; ++section) {
      EXPECT_EQ(gMusicPlayer->PieceCount(set, section), expected[set][section]);
      total += gMusicPlayer->PieceCount(set, section);
    }
  }
  EXPECT_EQ(total, 75);
  EXPECT_EQ(gMusicPlayer->PieceSound(1, 4, 0), 600074);
}

TEST_F(MenuMusic, InASectionOfOnePieceTheNextPieceIsThatPieceAgain) {
  MakePlayer();
  gMusicPlayer->StartPlayList(0, 2);
  EXPECT_EQ(gMusicPlayer->CurrentSection(), 2);
  for (int i = 0; i < 30; ++i) {
    gMusicPlayer->NextPiece();
    EXPECT_EQ(gMusicPlayer->LastPiece(), 0);
    EXPECT_EQ(gMusicPlayer->QueuedAt(0), PieceSound(gMusicPlayer->CurrentSet(), gMusicPlayer->CurrentSection()));
    EXPECT_EQ(gMusicPlayer->QueuedAt(1), 0);
    gMusicPlayer->ClearQueue();
  }
}

TEST_F(MenuMusic, ThemeThenFortyEightPiecesWithoutGapsThenTheOtherTheme) {
  platform::Srand(7);
  MakePlayer();
  PlayMenuMusic();
  const int16_t first = gMenuMusic.lastMenuTheme == MenuMusicSound::kMenuThemeA ? kThemeA : kThemeB;
  const int16_t second = first == kThemeA ? kThemeB : kThemeA;
  const std::vector<int16_t> heard = Listen(kThemeFrames + 48 * kPieceFrames + 6 * 22050 + kThemeFrames);

  const auto runs = Runs(heard);
  ASSERT_GE(runs.size(), 4u);
  EXPECT_EQ(runs[0], std::make_pair(first, kThemeFrames));
  // Silence until the tick after the theme's end, then the play list: every piece whole and the
  // next chained right behind it.
  EXPECT_EQ(runs[1].first, 0);
  size_t at = 2;
  int pieceFrames = 0;
  for (; at < runs.size() && IsPiece(runs[at].first); ++at) pieceFrames += runs[at].second;
  EXPECT_EQ(pieceFrames, 48 * kPieceFrames);
  // The play list's stream ends; the next tick brings the other menu theme.
  ASSERT_LT(at + 1, runs.size());
  EXPECT_EQ(runs[at].first, 0);
  EXPECT_EQ(runs[at + 1].first, second);
  EXPECT_EQ(gMenuMusic.lastMenuTheme, second == kThemeA ? MenuMusicSound::kMenuThemeA : MenuMusicSound::kMenuThemeB);
}

TEST_F(MenuMusic, AnImaAdpcmPieceChainsBehindAPcmPiece) {
  // sox makes the compressed piece from a PCM file of one value.
  testsupport::WriteBytes(folder_ / "pcm.wav", Constant(5000, kPieceFrames));
  testsupport::RunTool("sox '" + folder_ / "pcm.wav" + "' -e ima-adpcm '" + folder_ / "adpcm.wav" + "'");
  ASSERT_EQ(list_.StreamSound(600002, (folder_ / "adpcm.wav").c_str(), 0), 1);
  gMusicPlayer = new MusicPlayer();
  gMusicPlayer->SetSoundManager(&manager_);
  gMusicPlayer->AddPiece(0, 0, PieceSound(0, 0));
  gMusicPlayer->Enqueue(PieceSound(0, 0));
  gMusicPlayer->PlayNext();
  gMusicPlayer->Enqueue(600002);
  const std::vector<int16_t> heard = Listen(3 * kPieceFrames);
  const auto runs = Runs(heard);
  ASSERT_GE(runs.size(), 2u);
  EXPECT_EQ(runs[0], std::make_pair(PieceValue(0, 0), kPieceFrames));
  // The decoded piece follows at once and sounds near its value for nearly all its length.
  const auto near = std::count_if(heard.begin() + kPieceFrames, heard.begin() + 2 * kPieceFrames,
                                  [](int16_t v) { return v > 4800 && v < 5200; });
  EXPECT_GT(near, kPieceFrames * 9 / 10);
}

TEST_F(MenuMusic, PiecesStreamedFromAResourceFilePlayAndChainFromTheirOffsets) {
  const ArtFolder art;
  ResFileEncoder encoder;
  encoder.AddSound("FIRST", Constant(PieceValue(0, 1), kPieceFrames), 2, false);
  encoder.AddSound("SECOND", Constant(PieceValue(1, 3), 20000), 2, false);
  art.WritePair("music", encoder);
  C_Parser parser;
  parser.Setup(nullptr, nullptr, nullptr, &list_, nullptr, nullptr, nullptr, nullptr);
  ASSERT_EQ(list_.LoadStreamResource(71, "music"), 1);
  const int32_t first = parser.FindID("FIRST"), second = parser.FindID("SECOND");
  ASSERT_NE(list_.GetSound(first), nullptr);
  gMusicPlayer = new MusicPlayer();
  gMusicPlayer->SetSoundManager(&manager_);
  gMusicPlayer->Enqueue(first);
  gMusicPlayer->PlayNext();
  gMusicPlayer->Enqueue(second);
  const auto runs = Runs(Listen(kPieceFrames + 20000 + 4096));
  ASSERT_GE(runs.size(), 2u);
  EXPECT_EQ(runs[0], std::make_pair(PieceValue(0, 1), kPieceFrames));
  EXPECT_EQ(runs[1], std::make_pair(PieceValue(1, 3), 20000));
  parser.Cleanup();
}

TEST_F(MenuMusic, PauseFadesOutAndHoldsResumeGoesOn) {
  MakePlayer();
  PlayMenuMusic();
  Listen(4096);
  gMusicPlayer->PauseMusic();
  EXPECT_EQ(gMusicPlayer->Pending(), 2);
  Listen(22050 * 4);
  const int stream = gMusicPlayer->ChannelStream(gMusicPlayer->CurrentChannel());
  EXPECT_EQ(manager_.IsStreamPlaying(stream), 0);
  const auto quiet = Listen(4096);
  EXPECT_TRUE(std::all_of(quiet.begin(), quiet.end(), [](int16_t v) { return v == 0; }));
  gMusicPlayer->ResumeMusic();
  EXPECT_EQ(gMusicPlayer->Pending(), 0);
  EXPECT_EQ(manager_.IsStreamPlaying(stream), 1);
}

// On SDL's dummy driver, which takes the sound in real time, with the sound manager's own stream
// thread: the theme ends, the timer's tick on this thread starts the play list, and the stream
// thread chains its pieces, both working on the player under its one lock.
TEST(MenuMusicOnTheDummyDriver, TheStreamThreadChainsThePlayListWhileTheTimerTicks) {
  const TempFolder folder;
  CSoundMgr manager;
  ASSERT_EQ(manager.InstallDSound(nullptr, 1, PcmFormat(22050, 16, 2)), 1);
  gSoundMgr = &manager;
  C_SoundList list;
  list.Setup();
  gSoundList = &list;
  const auto add = [&](int32_t id, int16_t value, int frames) {
    const std::string path = folder / (std::to_string(id) + ".wav");
    testsupport::WriteBytes(path, Constant(value, frames));
    ASSERT_EQ(list.StreamSound(id, path.c_str(), 0), 1);
  };
  add(MenuMusicSound::kMenuThemeA, kThemeA, 4000);
  add(MenuMusicSound::kMenuThemeB, kThemeB, 4000);
  gMenuMusic = MenuMusicState{};
  gMusicPlayer = new MusicPlayer();
  gMusicPlayer->SetSoundManager(&manager);
  int32_t sound = 610000;
  for (int set = 0; set < 2; ++set) {
    for (int section = 0; section < 5; ++section, ++sound) {
      add(sound, PieceValue(set, section), 8000);
      gMusicPlayer->AddPiece(set, section, sound);
    }
  }
  PlayMenuMusic();
  int16_t played = 0;
  for (int waited = 0; waited < 20000 && played < 4; waited += 50) {
    MusicTick();
    platform::Sleep(50);
    const NamedLockGuard guard(CSoundMgr::StreamLock());
    played = gMusicPlayer->PiecesPlayed();
  }
  EXPECT_GE(played, 4);
  EXPECT_EQ(gMenuMusic.themeState, MenuMusicState::kPlayListRuns);
  StopMenuMusic();
  list.Cleanup();
  gSoundList = nullptr;
  gSoundMgr = nullptr;
  manager.RemoveDSound();
}

// sox reads every music file the sample data writes as 16-bit stereo at 22,050 Hz, PCM or IMA
// ADPCM as the sound script's comment promises, and finds sound in it.
TEST(SampleMenuMusic, SoxReadsTheThemesAndOnePiecePerSetAndSection) {
  TempFolder folder;
  const ProgramRun made = RunProgram(CALIX_MKDATA, "'" + folder.Path() + "/data'", folder.Path());
  ASSERT_EQ(made.exitCode, 0) << made.errors;
  const std::string script = ReadFile(folder.Path() + "/data/sounds/music.snd");
  EXPECT_NE(ReadFile(folder.Path() + "/data/Art/sounds.lst").find("music.snd"), std::string::npos);
  const struct {
    int32_t sound;
    const char* file;
    const char* encoding;  // as sox names it
  } cases[] = {
      {500051, "theme_a.wav", "Signed Integer PCM"}, {500052, "theme_b.wav", "IMA ADPCM"},
      {600001, "set0_section0.wav", "Signed Integer PCM"}, {600025, "set0_section4.wav", "Signed Integer PCM"},
      {600031, "set1_section0.wav", "IMA ADPCM"}, {600074, "set1_section4.wav", "IMA ADPCM"},
  };
  for (const auto& c : cases) {
    EXPECT_NE(script.find("[STREAMSOUND] " + std::to_string(c.sound) + " 0 \"sounds\\music\\" + c.file + "\""),
              std::string::npos)
        << c.sound;
    const std::string path = folder.Path() + "/data/sounds/music/" + c.file;
    const std::string info = testsupport::RunTool("soxi '" + path + "'");
    EXPECT_NE(info.find("Channels       : 2"), std::string::npos) << info;
    EXPECT_NE(info.find("Sample Rate    : 22050"), std::string::npos) << info;
    EXPECT_NE(info.find(c.encoding), std::string::npos) << info;
    const std::string stats = testsupport::RunTool("sox '" + path + "' -n stat 2>&1");
    const size_t rms = stats.find("RMS     amplitude:");
    ASSERT_NE(rms, std::string::npos) << stats;
    EXPECT_GT(std::stod(stats.substr(rms + 18)), 0.02) << c.file;
  }
  for (int sound = 600001; sound <= 600077; ++sound) {
    const bool first = sound == 600001 || sound == 600007 || sound == 600013 || sound == 600019 || sound == 600025 ||
                       sound == 600031 || sound == 600047 || sound == 600053 || sound == 600066 || sound == 600074;
    EXPECT_EQ(script.find("[STREAMSOUND] " + std::to_string(sound) + " ") != std::string::npos, first) << sound;
  }
}

}  // namespace

TEST_F(MenuMusic, AnInstallationChainsOnlyThePiecesItsSoundListHolds) {
  ASSERT_NE(gSoundList, nullptr);
  CreateMenuMusicPlayer(&manager_);
  int total = 0;
  for (int set = 0; set < 2; ++set) {
    for (int section = 0; section < 5; ++section) {
      for (int piece = 0; piece < gMusicPlayer->PieceCount(set, section); ++piece) {
        EXPECT_NE(gSoundList->GetSound(gMusicPlayer->PieceSound(set, section, piece)), nullptr);
      }
      EXPECT_EQ(gMusicPlayer->PieceCount(set, section), 1) << "the sample's one piece per set and section";
      total += gMusicPlayer->PieceCount(set, section);
    }
  }
  EXPECT_EQ(total, 10);
}
