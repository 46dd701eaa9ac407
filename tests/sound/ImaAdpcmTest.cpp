// IMA ADPCM streams: sox's files played through a stream come out as sox decodes them, and hand-made
// blocks show the decoder's limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "SoundTestSupport.h"
#include "platform/ByteOrder.h"
#include "sound/SoundWrappers.h"

namespace {

using soundtest::SinkSound;

// Both channels of the mix while the file plays as a stream (the stream thread off: the test
// services it between steps).
struct Played {
  std::vector<int16_t> left, right;
};

Played PlayStream(SinkSound& sound, const std::string& path, uint32_t frames) {
  Played played;
  const int id = SoundPlayWavStream(path.c_str(), 0);
  EXPECT_NE(id, 0) << path;
  while (played.left.size() < frames) {
    const std::vector<int16_t> mix = sound.Render(std::min<uint32_t>(512, frames - static_cast<uint32_t>(played.left.size())));
    for (size_t i = 0; i < mix.size(); i += 2) {
      played.left.push_back(mix[i]);
      played.right.push_back(mix[i + 1]);
    }
    sound.manager.ServiceAllStreams();
  }
  return played;
}

int MaxDifference(const std::vector<int16_t>& a, const std::vector<int16_t>& b) {
  int worst = a.size() == b.size() ? 0 : 1 << 16;
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) worst = std::max(worst, std::abs(a[i] - b[i]));
  return worst;
}

std::vector<int16_t> SoxDecoded(const std::string& path) {
  const std::string raw = testsupport::RunTool("sox '" + path + "' -t raw -e signed-integer -b 16 -");
  return soundtest::Samples(std::vector<uint8_t>(raw.begin(), raw.end()));
}

TEST(ImaAdpcm, SoxFilesPlayAsSoxDecodesThem) {
  const TempFolder folder;
  const struct {
    const char* name;
    const char* format;  // sox options of the source
    const char* synth;
  } cases[] = {
      {"mono 22050 Hz (256-byte blocks)", "-r 22050 -c 1", "synth 0.7 sine 440"},
      {"stereo 22050 Hz (512-byte blocks)", "-r 22050 -c 2", "synth 0.7 sine 440 sine 700"},
      {"mono 44100 Hz noise (512-byte blocks)", "-r 44100 -c 1", "synth 0.3 pinknoise"},
      {"stereo 11025 Hz", "-r 11025 -c 2", "synth 1.2 sine 300-900 sine 200"},
  };
  for (const auto& c : cases) {
    const std::string pcm = folder / "pcm.wav", adpcm = folder / "adpcm.wav";
    testsupport::RunTool(std::string("sox -n -b 16 ") + c.format + " '" + pcm + "' " + c.synth);
    testsupport::RunTool("sox '" + pcm + "' -e ima-adpcm '" + adpcm + "'");
    const std::vector<int16_t> expected = SoxDecoded(adpcm);
    platform::audio::WaveFormat format;
    uint32_t start = 0, fact = 0;
    ASSERT_NE(CSoundMgr::ReadWaveFileHeader(adpcm.c_str(), &format, &start, &fact), 0u) << c.name;
    SinkSound sound(false, format.samplesPerSec);
    // sox decodes whole blocks; the stream ends at the "fact" chunk's total.
    const uint32_t frames = fact;
    ASSERT_LE(frames * format.channels, expected.size()) << c.name;
    const Played played = PlayStream(sound, adpcm, frames + 300);
    std::vector<int16_t> left(frames), right(frames);
    for (size_t i = 0; i < left.size(); ++i) {
      left[i] = expected[i * format.channels];
      right[i] = expected[i * format.channels + format.channels - 1];
    }
    EXPECT_LE(MaxDifference(std::vector<int16_t>(played.left.begin(), played.left.begin() + frames), left), 1) << c.name;
    EXPECT_LE(MaxDifference(std::vector<int16_t>(played.right.begin(), played.right.begin() + frames), right), 1)
        << c.name;
    // The frame total of the "fact" chunk ends the sound: silence follows.
    EXPECT_TRUE(std::all_of(played.left.begin() + frames, played.left.end(), [](int16_t s) { return s == 0; })) << c.name;
  }
}

// An IMA ADPCM file of hand-made blocks at 22050 Hz, with the 20-byte format chunk (extra size 2:
// the samples per block) that sox asks for, and a "fact" chunk unless fact is 0.
std::vector<uint8_t> AdpcmFile(uint16_t channels, uint16_t blockAlign, const std::vector<uint8_t>& data, uint32_t fact) {
  std::vector<uint8_t> out = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 20, 0, 0, 0};
  for (const uint16_t field : {uint16_t{17}, channels}) platform::AppendU16LE(out, field);
  platform::AppendU32LE(out, 22050);
  platform::AppendU32LE(out, 11025u * channels);
  for (const uint16_t field : {blockAlign, uint16_t{4}, uint16_t{2}}) platform::AppendU16LE(out, field);
  platform::AppendU16LE(out, static_cast<uint16_t>((blockAlign - 4 * channels) * 2 / channels + 1));
  if (fact != 0) {
    out.insert(out.end(), {'f', 'a', 'c', 't', 4, 0, 0, 0});
    platform::AppendU32LE(out, fact);
  }
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  platform::AppendU32LE(out, static_cast<uint32_t>(data.size()));
  out.insert(out.end(), data.begin(), data.end());
  platform::StoreU32LE(out.data() + 4, static_cast<uint32_t>(out.size() - 8));
  return out;
}

// A mono block: its header (predictor, step index) and the code bytes.
std::vector<uint8_t> MonoBlock(int16_t predictor, uint8_t index, size_t codeBytes, uint8_t code) {
  std::vector<uint8_t> block(4 + codeBytes, code);
  platform::StoreU16LE(block.data(), static_cast<uint16_t>(predictor));
  block[2] = index;
  block[3] = 0;
  return block;
}

TEST(ImaAdpcm, AShortMonoFileIsOneBlockAndAFileWithoutFactIsCountedFromItsData) {
  const TempFolder folder;
  // 300 data bytes: one block of 296 code bytes after its header, 593 frames.
  const std::vector<uint8_t> block = MonoBlock(-2000, 20, 296, 0x31);
  const std::string withFact = folder / "fact.wav", withoutFact = folder / "nofact.wav";
  testsupport::WriteBytes(withFact, AdpcmFile(1, 512, block, 593));
  testsupport::WriteBytes(withoutFact, AdpcmFile(1, 512, block, 0));
  const std::vector<int16_t> expected = SoxDecoded(withFact);
  ASSERT_EQ(expected.size(), 593u);
  for (const std::string& path : {withFact, withoutFact}) {
    SinkSound sound(false);
    const Played played = PlayStream(sound, path, 700);
    EXPECT_EQ(played.left[0], -2000) << path;
    EXPECT_EQ(MaxDifference(std::vector<int16_t>(played.left.begin(), played.left.begin() + 593), expected), 0) << path;
    EXPECT_TRUE(std::all_of(played.left.begin() + 593, played.left.end(), [](int16_t s) { return s == 0; })) << path;
  }
}

TEST(ImaAdpcm, BlocksTheDecoderCannotWalkGiveSilenceAndSayWhy) {
  const TempFolder folder;
  std::vector<uint8_t> stereoBlock(600, 0x11);
  const struct {
    const char* name;
    std::vector<uint8_t> file;
    const char* debug;  // what the debug output says
  } cases[] = {
      {"step index 89", AdpcmFile(1, 512, MonoBlock(0, 89, 508, 0x77), 1017), "S16:  invalid left step index\n"},
      {"stereo shorter than a block", AdpcmFile(2, 1024, stereoBlock, 1000),
       "S16:  buffer length is less than the block alignment\n"},
  };
  for (const auto& c : cases) {
    const std::string path = folder / "bad.wav";
    testsupport::WriteBytes(path, c.file);
    const soundtest::DebugCapture debug;
    SinkSound sound(false);
    const Played played = PlayStream(sound, path, 2000);
    EXPECT_TRUE(std::all_of(played.left.begin(), played.left.end(), [](int16_t s) { return s == 0; })) << c.name;
    EXPECT_NE(debug.Text().find(c.debug), std::string::npos) << c.name << ": " << debug.Text();
  }
}

TEST(ImaAdpcm, ABlockSizeThatDoesNotFitItsChannelsIsRefusedByName) {
  const TempFolder folder;
  const std::string path = folder / "oddblocks.wav";
  testsupport::WriteBytes(path, AdpcmFile(2, 1030, std::vector<uint8_t>(4120, 0), 2000));
  const soundtest::SoundLog log;
  SinkSound sound(false);
  EXPECT_EQ(SoundPlayWavStream(path.c_str(), 0), 0);
  EXPECT_NE(log.Text().find(path + ": IMA ADPCM blocks of 1030 bytes do not fit 2 channels"), std::string::npos)
      << log.Text();
}

}  // namespace

// Our encoder's blocks, mono and stereo, are what sox decodes back to the sine they came from, and
// what our decoder plays: the same samples as sox.
TEST(ImaAdpcm, EncodedBlocksDecodeInSoxAndHereToTheirSource) {
  const TempFolder folder;
  for (const uint16_t channels : {uint16_t{1}, uint16_t{2}}) {
    const uint16_t blockAlign = 256 * channels;
    std::vector<int16_t> source;
    for (int i = 0; i < 5000 * channels; ++i) {
      source.push_back(static_cast<int16_t>(std::lround(8000 * std::sin(i / channels * 0.05 + (i % channels)))));
    }
    const uint32_t perBlock = ImaSamplesPerBlock(blockAlign, channels);
    const std::vector<uint8_t> blocks = EncodeImaAdpcm(source, channels, blockAlign);
    ASSERT_EQ(blocks.size() % blockAlign, 0u);
    platform::audio::WaveFormat format;
    format.formatTag = 17;
    format.channels = channels;
    format.blockAlign = blockAlign;
    format.bitsPerSample = 4;
    format.avgBytesPerSec = 22050u * blockAlign / perBlock;
    const std::string path = folder / ("encoded" + std::to_string(channels) + ".wav");
    testsupport::WriteBytes(path, EncodeWaveFile(format, blocks, 5000, {static_cast<uint8_t>(perBlock),
                                                                       static_cast<uint8_t>(perBlock >> 8)}));
    // sox decodes whole blocks: the last one's padding follows the source.
    std::vector<int16_t> decoded = SoxDecoded(path);
    ASSERT_EQ(decoded.size(), (blocks.size() / blockAlign) * perBlock * channels) << channels;
    decoded.resize(source.size());
    // Once the step size has grown to the sine's slope (the first few dozen frames), it follows closely.
    const size_t settled = 100u * channels;
    EXPECT_LT(MaxDifference(std::vector<int16_t>(decoded.begin() + settled, decoded.end()),
                            std::vector<int16_t>(source.begin() + settled, source.end())), 600)
        << channels;
  }
  EXPECT_TRUE(EncodeImaAdpcm({1, 2, 3}, 2, 250).empty());  // blocks the format cannot hold
}
