// WAVE files read the three ways: checked against sox's own reading, and against hand-made files
// with odd, long, short and broken chunks.
#include "sound/WaveFile.h"

#include <gtest/gtest.h>

#include "SoundTestSupport.h"
#include "platform/ByteOrder.h"

namespace {

using soundtest::SoundLog;

// One chunk as it is to be written, including the faults a test wants: a missing pad byte or a
// size field that disagrees with the body.
struct Chunk {
  std::string id;
  std::vector<uint8_t> body;
  bool pad = true;  // a zero byte after an odd body, as the format asks
  int64_t sizeField = -1;  // the size written, when it is not the body's
};

// Joins the chunks behind a RIFF/WAVE header. A 16-byte format and 6 data bytes give 12 + 24 + 14
// = 50 bytes, so the RIFF size becomes 42, the length without the first 8 bytes. A negative
// riffSize asks for this true size.
std::vector<uint8_t> Riff(const std::vector<Chunk>& chunks, int64_t riffSize = -1) {
  std::vector<uint8_t> out = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
  for (const Chunk& chunk : chunks) {
    out.insert(out.end(), chunk.id.begin(), chunk.id.end());
    platform::AppendU32LE(out, static_cast<uint32_t>(chunk.sizeField >= 0 ? chunk.sizeField : chunk.body.size()));
    out.insert(out.end(), chunk.body.begin(), chunk.body.end());
    // The pad byte is counted in the RIFF size but not in the chunk's own size field.
    if (chunk.pad && chunk.body.size() % 2 == 1) out.push_back(0);
  }
  // The RIFF size is filled in last because it depends on the chunks and pad bytes appended above.
  platform::StoreU32LE(out.data() + 4, static_cast<uint32_t>(riffSize >= 0 ? riffSize : out.size() - 8));
  return out;
}

// Builds a format chunk of the wanted length from a real 16-bit mono format at 11025 Hz. A size
// below 16 cuts fields off the end; a larger one adds filler after them.
std::vector<uint8_t> FormatBody(uint16_t tag = 1, size_t size = 16) {
  std::vector<uint8_t> body;
  EncodeWaveFormat(platform::audio::PcmFormat(11025, 16, 1), body);
  // The 32-bit store covers the tag in bytes 0 and 1 and the channel count in bytes 2 and 3, so
  // the next line has to put the one channel back.
  platform::StoreU32LE(body.data(), tag);  // tag and channels 0: only the tag matters here
  body[2] = 1;
  // Trimming to 16 bytes first makes the 0xEE filler start exactly at the extra-size field,
  // whatever length the encoder wrote.
  body.resize(16);
  body.resize(size, 0xEE);
  return body;
}

// Six bytes are three whole frames of 16-bit mono, so no reader has a partial frame to drop.
const std::vector<uint8_t> kData = {1, 2, 3, 4, 5, 6};

// What each reader makes of a file: LoadWaveFile's data, and the header read from the open file.
struct Read {
  bool loaded = false;
  std::vector<uint8_t> data;
  uint32_t headerSize = 0, dataStart = 0, fact = 0;
  platform::audio::WaveFormat format;
};

// Runs both path-based readers on one file so that a test can compare them. If loading fails,
// loaded stays false and data empty, but the header reader is still tried.
Read ReadBothWays(const std::string& path) {
  Read read;
  if (const auto info = LoadWaveFile(path.c_str())) {
    read.loaded = true;
    // The samples are copied because info, which gives access to them, goes out of scope at the
    // end of this block.
    read.data.assign(info->data, info->data + info->dataSize);
    read.format = info->format;
  }
  // The header reader is handed the same format field, so what it stores replaces the format from
  // LoadWaveFile.
  read.headerSize = CSoundMgr::ReadWaveFileHeader(path.c_str(), &read.format, &read.dataStart, &read.fact);
  return read;
}

TEST(WaveFile, SoxFilesGiveTheSamplesSoxReads) {
  const TempFolder folder;
  const struct {
    const char* name;
    const char* options;
  } cases[] = {
      {"mono 16-bit", "-r 22050 -c 1 -b 16"},
      {"stereo 16-bit", "-r 11025 -c 2 -b 16"},
      {"8-bit", "-r 8000 -c 1 -b 8"},
      {"with a comment of odd length", "-r 22050 -c 1 -b 16 --comment abc"},
  };
  for (const auto& c : cases) {
    const std::string path = folder / "sox.wav";
    testsupport::RunTool(std::string("sox -n ") + c.options + " '" + path + "' synth 0.05 sine 300 sine 500");
    // Raw output has no header, so these bytes are exactly the samples that sox finds in the file.
    const std::string raw = testsupport::RunTool("sox '" + path + "' -t raw -");
    const std::vector<uint8_t> expected(raw.begin(), raw.end());
    const Read read = ReadBothWays(path);
    ASSERT_TRUE(read.loaded) << c.name;
    EXPECT_EQ(read.data, expected) << c.name;
    EXPECT_EQ(read.headerSize, expected.size()) << c.name;
    const std::vector<uint8_t> file = testsupport::ReadBytes(path);
    // This has to be an ASSERT: the comparison below reads from dataStart onwards and would run
    // off the buffer if the range did not fit.
    ASSERT_LE(read.dataStart + read.headerSize, file.size()) << c.name;
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), file.begin() + read.dataStart)) << c.name;
    WaveInfo parsed;
    EXPECT_EQ(CSoundMgr::ParseWaveImage(file.data(), static_cast<uint32_t>(file.size()), parsed), expected.size());
    // ParseWaveImage points into the caller's image instead of copying, so its data pointer must
    // agree with the offset found in the file, and the image must outlive the parsed result.
    EXPECT_EQ(parsed.data, file.data() + read.dataStart) << c.name;
  }
}

// A reader has to find "data" at either position after an odd chunk. With the pad byte the samples
// begin at 12 + 24 + 12 + 8 = 56, without it at 55.
TEST(WaveFile, OddChunksAreReadWithOrWithoutTheirPadByteAndLongFormatsAreCut) {
  const TempFolder folder;
  const struct {
    const char* name;
    std::vector<uint8_t> file;
    uint32_t extra;  // the extra-size field the format gives
  } cases[] = {
      {"odd chunk with its pad byte", Riff({{"fmt ", FormatBody()}, {"odd ", {9, 9, 9}}, {"data", kData}}), 0},
      {"odd chunk without a pad byte", Riff({{"fmt ", FormatBody()}, {"odd ", {9, 9, 9}, false}, {"data", kData}}), 0},
      {"format of 40 bytes", Riff({{"fmt ", FormatBody(1, 40)}, {"data", kData}}), 0xEEEE},
      {"RIFF size past the end of a cut file", Riff({{"fmt ", FormatBody()}, {"data", kData}}, 4000), 0},
  };
  for (const auto& c : cases) {
    const std::string path = folder / "fixture.wav";
    testsupport::WriteBytes(path, c.file);
    const Read read = ReadBothWays(path);
    EXPECT_TRUE(read.loaded) << c.name;
    EXPECT_EQ(read.data, kData) << c.name;
    EXPECT_EQ(read.headerSize, kData.size()) << c.name;
    EXPECT_EQ(read.format.formatTag, 1) << c.name;
    // A 16-byte format has no extra-size field and must give 0. The 40-byte one gives its bytes 16
    // and 17, both filler, hence 0xEEEE.
    EXPECT_EQ(read.format.extraSize, c.extra) << c.name;
    EXPECT_TRUE(std::equal(kData.begin(), kData.end(), c.file.begin() + read.dataStart)) << c.name;
  }
}

TEST(WaveFile, TheFactChunkGivesTheFrameTotal) {
  const TempFolder folder;
  const std::string path = folder / "fact.wav";
  // The fact bytes are little-endian: 0x39, 0x30, 0, 0 is 0x3039, or 12345. A format tag other
  // than 1 must come back unchanged.
  testsupport::WriteBytes(path, Riff({{"fmt ", FormatBody(17, 20)}, {"fact", {0x39, 0x30, 0, 0}}, {"data", kData}}));
  const Read read = ReadBothWays(path);
  EXPECT_EQ(read.fact, 12345u);
  EXPECT_EQ(read.format.formatTag, 17);
}

TEST(WaveFile, BrokenFilesAreRefusedWithTheirNameAndNothingIsReadPastTheirEnd) {
  const TempFolder folder;
  const struct {
    const char* name;
    std::vector<uint8_t> file;
    const char* logged;  // what the log says, or null for a file that is simply not a WAVE file
  } cases[] = {
      {"chunk past the end", Riff({{"fmt ", FormatBody()}, {"LIST", {1, 2}, true, 5000}, {"data", kData}}),
       "chunk \"LIST\" of 5000 bytes"},
      {"format too short", Riff({{"fmt ", FormatBody(1, 12)}, {"data", kData}}), "format chunk of 12 bytes"},
      {"no data", Riff({{"fmt ", FormatBody()}}), nullptr},
      {"not RIFF", {'R', 'I', 'F', 'X', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}, "no RIFF header"},
      {"cut inside a header", {'R', 'I', 'F', 'F', 40, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm'}, nullptr},
      {"no WAVE form", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '}, "no WAVE form"},
  };
  for (const auto& c : cases) {
    // A new log for each case keeps an earlier case's message from satisfying the search below.
    const SoundLog log;
    const std::string path = folder / "broken.wav";
    testsupport::WriteBytes(path, c.file);
    const Read read = ReadBothWays(path);
    EXPECT_FALSE(read.loaded) << c.name;
    // A header size of 0 is the failure answer, here and from ParseWaveImage.
    EXPECT_EQ(read.headerSize, 0u) << c.name;
    WaveInfo parsed;
    EXPECT_EQ(CSoundMgr::ParseWaveImage(c.file.data(), static_cast<uint32_t>(c.file.size()), parsed), 0u) << c.name;
    if (c.logged != nullptr) {
      const std::string text = log.Text();
      EXPECT_NE(text.find(path), std::string::npos) << c.name << "\n" << text;
      EXPECT_NE(text.find(c.logged), std::string::npos) << c.name << "\n" << text;
    }
  }
}

// A data chunk that runs past the end is shortened, not refused. Behind the usual 44-byte header,
// 1001 bytes leave 957 for samples: 8-bit mono keeps them all, while both 16-bit forms keep 956,
// the last odd byte being part of a frame.
TEST(WaveFile, AFileCutInsideItsDataGivesTheWholeSampleFramesItHolds) {
  const TempFolder folder;
  const struct {
    const char* name;
    const char* options;
  } cases[] = {
      {"mono 16-bit", "-r 22050 -c 1 -b 16"},
      {"stereo 16-bit", "-r 11025 -c 2 -b 16"},
      {"8-bit", "-r 8000 -c 1 -b 8"},
  };
  for (const auto& c : cases) {
    const std::string whole = folder / "whole.wav", path = folder / "cut.wav";
    testsupport::RunTool(std::string("sox -n ") + c.options + " '" + whole + "' synth 0.2 sine 300");
    testsupport::RunTool("head -c 1001 '" + whole + "' >'" + path + "'");
    const std::string raw = testsupport::RunTool("sox '" + path + "' -t raw - 2>/dev/null");
    const std::vector<uint8_t> expected(raw.begin(), raw.end());
    // Guards against a sox failure, whose empty output would otherwise be taken as the expected
    // samples.
    ASSERT_GT(expected.size(), 900u) << c.name;
    const SoundLog log;
    const Read read = ReadBothWays(path);
    ASSERT_TRUE(read.loaded) << c.name;
    EXPECT_EQ(read.data, expected) << c.name;
    EXPECT_EQ(read.headerSize, expected.size()) << c.name;
    const std::vector<uint8_t> file = testsupport::ReadBytes(path);
    WaveInfo parsed;
    EXPECT_EQ(CSoundMgr::ParseWaveImage(file.data(), static_cast<uint32_t>(file.size()), parsed, "cut"),
              expected.size())
        << c.name;
    EXPECT_NE(log.Text().find(path), std::string::npos) << c.name << "\n" << log.Text();
  }
  const std::string path = folder / "fixture.wav";
  // The data chunk claims 100 bytes but holds 6, while the RIFF size matches the bytes really
  // written.
  testsupport::WriteBytes(path, Riff({{"fmt ", FormatBody()}, {"data", kData, true, 100}}));
  EXPECT_EQ(ReadBothWays(path).data, kData) << "a data size past the end of the file and of the RIFF size";
}

TEST(WaveFile, TheEncoderWritesWhatTheReadersRead) {
  const TempFolder folder;
  const std::vector<uint8_t> odd = {7, 8, 9};
  const std::string path = folder / "encoded.wav";
  // Three bytes of 8-bit mono are three frames, the total passed for the fact chunk. The odd
  // length also makes the encoder end on an odd body.
  testsupport::WriteBytes(path, EncodeWaveFile(platform::audio::PcmFormat(22050, 8, 1), odd, 3));
  const Read read = ReadBothWays(path);
  EXPECT_EQ(read.data, odd);
  EXPECT_EQ(read.fact, 3u);
  EXPECT_EQ(read.format.samplesPerSec, 22050u);
  // Asking soxi as well keeps the encoder and the project's readers from merely agreeing on a
  // shared mistake.
  const std::string info = testsupport::RunTool("soxi -t '" + path + "'");
  EXPECT_EQ(info, "wav\n");
}

}  // namespace
