// The Speex voice codec: frames that speexenc made decode to what speexdec gives, and fragments
// with too few or broken frames.
#include "sound/SpeexVoiceCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "SoundTestSupport.h"
#include "platform/ByteOrder.h"
#include "sound/SpeexFragmentEncoder.h"

namespace {

// The packets of an Ogg stream: pages of "OggS", a 27-byte header, a segment table and the
// segments, a packet ending at a segment shorter than 255 bytes.
std::vector<std::vector<uint8_t>> OggPackets(const std::vector<uint8_t>& file) {
  std::vector<std::vector<uint8_t>> packets;
  std::vector<uint8_t> packet;
  size_t at = 0;
  while (at + 27 <= file.size() && std::memcmp(file.data() + at, "OggS", 4) == 0) {
    const size_t segments = file[at + 26];
    size_t body = at + 27 + segments;
    for (size_t i = 0; i < segments && body <= file.size(); ++i) {
      const size_t length = file[at + 27 + i];
      packet.insert(packet.end(), file.begin() + static_cast<long>(body), file.begin() + static_cast<long>(body + length));
      body += length;
      if (length < 255) packets.push_back(std::move(packet)), packet.clear();
    }
    at = body;
  }
  return packets;
}

std::vector<uint8_t> Fragment(const std::vector<std::vector<uint8_t>>& frames) {
  std::vector<uint8_t> fragment;
  for (const auto& frame : frames) {
    platform::AppendU16LE(fragment, static_cast<uint16_t>(frame.size()));
    fragment.insert(fragment.end(), frame.begin(), frame.end());
  }
  return fragment;
}

std::vector<int16_t> Decode(const std::vector<uint8_t>& fragment, int capacity = 40480, VoiceCursor* end = nullptr) {
  VoiceCursor cursor;
  cursor.data = fragment.data();
  cursor.compressedSize = static_cast<int32_t>(fragment.size());
  std::vector<int16_t> out(static_cast<size_t>(capacity));
  SpeexVoiceCodec codec;
  const int bytes = codec.Decode(cursor, out.data(), capacity);
  out.resize(static_cast<size_t>(bytes / 2));
  if (end != nullptr) *end = cursor;
  return out;
}

TEST(SpeexVoiceCodec, SpeexencFramesDecodeAsSpeexdecDecodesThem) {
  const TempFolder folder;
  const std::string wav = folder / "speech.wav", spx = folder / "speech.spx", raw = folder / "speech.raw";
  testsupport::RunTool("sox -n -r 8000 -c 1 -b 16 '" + wav + "' synth 0.6 sine 200-1200 sine 700 vol 0.5 2>&1");
  testsupport::RunTool("speexenc --quiet '" + wav + "' '" + spx + "' 2>&1");
  testsupport::RunTool("speexdec --quiet '" + spx + "' '" + raw + "' 2>&1");
  const std::vector<std::vector<uint8_t>> packets = OggPackets(testsupport::ReadBytes(spx));
  ASSERT_GT(packets.size(), 10u);
  ASSERT_EQ(std::memcmp(packets[0].data(), "Speex   ", 8), 0);
  // After the stream header and the comments, one frame per packet.
  const std::vector<std::vector<uint8_t>> frames(packets.begin() + 2, packets.end());
  const std::vector<int16_t> ours = Decode(Fragment(frames));
  ASSERT_EQ(ours.size(), frames.size() * 160);
  const std::vector<int16_t> theirs = soundtest::Samples(testsupport::ReadBytes(raw));
  ASSERT_GT(theirs.size(), 3000u);
  // speexdec leaves out the encoder's look-ahead at the start: its samples are ours from there on.
  const auto found = std::search(ours.begin(), ours.end(), theirs.begin(), theirs.end());
  ASSERT_NE(found, ours.end()) << "speexdec's samples are not a run of ours";
  EXPECT_LT(found - ours.begin(), 320);
}

TEST(SpeexVoiceCodec, EachFrameGivesOneFrameOfSamples) {
  // At quality 4 (8 kbit/s) every frame is 20 bytes: three of them with their length words are 66 bytes.
  std::vector<int16_t> tone(3 * 160);
  for (size_t i = 0; i < tone.size(); ++i) tone[i] = static_cast<int16_t>(8000 * std::sin(0.1 * static_cast<double>(i)));
  const std::vector<uint8_t> fragment = EncodeSpeexFragment(tone, 4);
  ASSERT_EQ(fragment.size(), 66u);
  VoiceCursor end;
  EXPECT_EQ(Decode(fragment, 40480, &end).size(), 480u);
  EXPECT_TRUE(end.Consumed());
  EXPECT_EQ(end.position, 66);
  // A half buffer holds what fits; the frames beyond are read and dropped.
  EXPECT_EQ(Decode(fragment, 200, &end).size(), 200u);
  EXPECT_TRUE(end.Consumed());
}

TEST(SpeexVoiceCodec, BrokenFramesEndTheFragmentWithoutReadingPastIt) {
  std::vector<int16_t> tone(2 * 160, 3000);
  const std::vector<uint8_t> good = EncodeSpeexFragment(tone, 2);
  const struct {
    const char* name;
    std::vector<uint8_t> fragment;
    size_t samples;
  } cases[] = {
      {"empty", {}, 0},
      {"a zero length", {0, 0, 1, 2, 3}, 0},
      {"a negative length", {0xFF, 0xFF, 1, 2, 3}, 0},
      {"a length past the end", {50, 0, 1, 2, 3}, 0},
      {"a lone byte", {7}, 0},
      {"good frames then a length past the end", [&] {
         std::vector<uint8_t> f = good;
         f.insert(f.end(), {90, 0, 1});
         return f;
       }(), 320},
  };
  for (const auto& c : cases) {
    VoiceCursor end;
    EXPECT_EQ(Decode(c.fragment, 40480, &end).size(), c.samples) << c.name;
    EXPECT_TRUE(end.Consumed()) << c.name;
  }
}

}  // namespace
