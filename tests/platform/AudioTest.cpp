// The mixer behind the test sink: what a buffer's settings do to the samples that come out.
#include "platform/media/Audio.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "TempFolder.h"
#include "platform/Event.h"

namespace {

using namespace platform::audio;

// Gives a test a device whose samples it pulls itself through Render, on its own thread and frame
// by frame. The output choice is shared by the whole program, so it is set to the test sink just
// before Create and put back to the speakers right after.
struct Sink {
  Sink() {
    SelectAudioOutput(AudioOutput::kTestSink);
    EXPECT_EQ(Device::Create(device), Result::ok);
    SelectAudioOutput(AudioOutput::kSpeakers);
  }
  std::vector<int16_t> Render(uint32_t frames) {
    // Two samples a frame, left then right, so the expected vectors in the tests list one pair for
    // each frame.
    std::vector<int16_t> out(frames * 2);
    device->Render(out.data(), frames);
    return out;
  }
  // Makes a 16-bit mono buffer at 22050 Hz exactly as long as the samples and fills it through one
  // lock.
  std::unique_ptr<Buffer> Mono(const std::vector<int16_t>& samples, uint32_t flags) {
    std::unique_ptr<Buffer> buffer;
    EXPECT_EQ(device->CreateBuffer(PcmFormat(22050, 16, 1), static_cast<uint32_t>(samples.size() * 2), flags, buffer),
              Result::ok);
    void* first = nullptr;
    uint32_t bytes = 0;
    // The last argument asks for the whole buffer, which is why the size is passed as 0 and the
    // copy relies on the returned byte count. A lock from offset 0 over the whole buffer cannot
    // wrap, so no second part is asked for.
    EXPECT_EQ(buffer->Lock(0, 0, &first, &bytes, nullptr, nullptr, true), Result::ok);
    std::memcpy(first, samples.data(), bytes);
    EXPECT_EQ(buffer->Unlock(first, bytes, nullptr, 0), Result::ok);
    return buffer;
  }
  std::unique_ptr<Device> device;
};

// Leaves out ctrl3D, which the test of three-dimensional sound adds itself.
constexpr uint32_t kAll = BufferFlag::ctrlVolume | BufferFlag::ctrlPan | BufferFlag::ctrlFrequency |
                          BufferFlag::ctrlPositionNotify;

TEST(Audio, ALockThatWrapsHandsOutBothPartsAndWritesThemBack) {
  Sink sink;
  auto buffer = sink.Mono({1, 2, 3, 4}, kAll);
  void *first, *second;
  uint32_t firstBytes, secondBytes;
  // The buffer is 8 bytes long. Four bytes from offset 6 are bytes 6 and 7, the last sample, and
  // then bytes 0 and 1, the first one.
  ASSERT_EQ(buffer->Lock(6, 4, &first, &firstBytes, &second, &secondBytes), Result::ok);
  EXPECT_EQ(firstBytes, 2u);
  EXPECT_EQ(secondBytes, 2u);
  const int16_t tail = 40, head = 10;
  std::memcpy(first, &tail, 2);
  std::memcpy(second, &head, 2);
  ASSERT_EQ(buffer->Unlock(first, firstBytes, second, secondBytes), Result::ok);
  buffer->Play(false);
  // One frame more than the buffer has samples: the fifth is silence, and a buffer that does not
  // loop has then stopped.
  const auto out = sink.Render(5);
  EXPECT_EQ(out, (std::vector<int16_t>{10, 10, 2, 2, 3, 3, 40, 40, 0, 0}));
  EXPECT_FALSE(buffer->IsPlaying());
}

TEST(Audio, ControlsNotAskedForAreRefused) {
  Sink sink;
  auto buffer = sink.Mono({0, 0}, BufferFlag::ctrlVolume);
  EXPECT_EQ(buffer->SetPan(100), Result::controlUnavailable);
  EXPECT_EQ(buffer->SetFrequency(11025), Result::controlUnavailable);
  EXPECT_EQ(buffer->Set3DMode(Mode3D::disabled, true), Result::controlUnavailable);
  // Volume was asked for, so this call fails on its range instead: -10000 is the lowest value the
  // volume test below uses.
  EXPECT_EQ(buffer->SetVolume(-10001), Result::invalidParam);
  std::unique_ptr<Buffer> none;
  WaveFormat adpcm = PcmFormat(22050, 16, 1);
  // Only the tag differs from the format that Mono creates buffers with, so the refusal comes from
  // the tag.
  adpcm.formatTag = 17;
  EXPECT_EQ(sink.device->CreateBuffer(adpcm, 512, 0, none), Result::badFormat);
}

TEST(Audio, NotificationsFireAsTheCursorPassesThem) {
  Sink sink;
  auto buffer = sink.Mono(std::vector<int16_t>(100, 0), kAll);
  platform::Event early, late;
  // Positions are byte offsets: with 2 bytes a frame, 20 is frame 10 and 120 is frame 60.
  ASSERT_EQ(buffer->SetNotificationPositions({{20, &early}, {120, &late}}), Result::ok);
  buffer->Play(true);
  // The positions cannot be changed while the buffer plays, not even to an empty list.
  EXPECT_EQ(buffer->SetNotificationPositions({}), Result::invalidCall);
  sink.Render(9);  // the cursor stops at frame 9; byte 20 is frame 10
  EXPECT_FALSE(early.Wait(0));
  sink.Render(1);
  EXPECT_TRUE(early.Wait(0));
  EXPECT_FALSE(late.Wait(0));
  // From frame 10, 150 frames pass frame 60, wrap at 100 and pass frame 10 again. The events reset
  // themselves when a wait succeeds, so the second success on the early one needs this second
  // pass.
  sink.Render(150);  // past frame 60 and round to frame 10 again
  EXPECT_TRUE(late.Wait(0));
  EXPECT_TRUE(early.Wait(0));
}

// The owner of a notified buffer may drop the buffer and then its event at any moment while the
// device mixes on its own thread: the mixer never sets an event whose buffer has gone.
TEST(Audio, ABufferAndItsEventGoneWhileTheDeviceMixesAreNeverSetAfterwards) {
  Sink sink;
  std::atomic<bool> mixing{true};
  std::thread mixer([&] {
    std::vector<int16_t> out(2 * 2);
    while (mixing) sink.device->Render(out.data(), 2);
  });
  for (int i = 0; i < 3000; ++i) {
    auto event = std::make_unique<platform::Event>();
    auto buffer = sink.Mono(std::vector<int16_t>(4, 0), kAll);
    // Bytes 0 and 4 are frames 0 and 2 of a four-frame loop. The mixer renders two frames at a
    // time, so a playing buffer keeps reaching a notification while this thread tears it down.
    ASSERT_EQ(buffer->SetNotificationPositions({{0, event.get()}, {4, event.get()}}), Result::ok);
    buffer->Play(true);
    std::this_thread::yield();
    // The buffer was given a bare pointer to the event, so it has to go first. The other order
    // would leave the mixer a moment in which it could set a destroyed event.
    buffer.reset();
    event.reset();
  }
  // The thread uses the sink and this flag, both locals of the test, so it must be joined before
  // they go out of scope.
  mixing = false;
  mixer.join();
}

TEST(Audio, HalfTheFrequencyPlaysEachSampleTwiceByInterpolation) {
  Sink sink;
  auto buffer = sink.Mono({0, 1000, 2000}, kAll);
  // Half of 22050 Hz moves the cursor half a sample each frame: the frame between 0 and 1000 is
  // 500. After the last sample there is no neighbour to blend with, so 2000 is repeated.
  buffer->SetFrequency(11025);
  buffer->Play(false);
  const auto out = sink.Render(6);
  EXPECT_EQ(out, (std::vector<int16_t>{0, 0, 500, 500, 1000, 1000, 1500, 1500, 2000, 2000, 2000, 2000}));
}

TEST(Audio, AThreeDimensionalSoundBeyondItsMaximumIsMutedWhenAskedAndDeferredUntilCommitted) {
  Sink sink;
  std::unique_ptr<PrimaryBuffer> primary;
  ASSERT_EQ(sink.device->CreatePrimaryBuffer(BufferFlag::primaryBuffer | BufferFlag::ctrl3D, primary), Result::ok);
  auto buffer = sink.Mono(std::vector<int16_t>(8, 1000),
                          kAll | BufferFlag::ctrl3D | BufferFlag::mute3DAtMaxDistance);
  // The last argument of the 3D setters defers the change: false applies it at once, true holds it
  // until the primary buffer commits.
  buffer->SetMinDistance(10, false);
  buffer->SetMaxDistance(100, false);
  buffer->Set3DPosition({0, 0, 0}, false);
  buffer->Set3DPosition({200, 0, 0}, true);
  buffer->Play(true);
  // The position 200 away is still pending, so the sound plays from the origin at full amplitude.
  // Once committed it lies beyond the maximum of 100 and is muted.
  EXPECT_EQ(sink.Render(1), (std::vector<int16_t>{1000, 1000}));
  primary->CommitDeferredSettings();
  EXPECT_EQ(sink.Render(1), (std::vector<int16_t>{0, 0}));
  buffer->Set3DPosition({20, 0, 0}, false);  // twice the minimum distance: half the amplitude
  EXPECT_EQ(sink.Render(1), (std::vector<int16_t>{500, 500}));
  // The distance is again 20, so the amplitude is 500 as before, but now all of it falls on the
  // right channel.
  buffer->Set3DPosition({0, 20, 0}, false);  // straight to the right of a listener facing +x, top +z
  EXPECT_EQ(sink.Render(1), (std::vector<int16_t>{0, 500}));
}

TEST(Audio, ADuplicateSharesTheDataButNotThePlayState) {
  Sink sink;
  auto original = sink.Mono({100, 200}, kAll);
  std::unique_ptr<Buffer> copy;
  ASSERT_EQ(sink.device->DuplicateBuffer(*original, copy), Result::ok);
  original->Play(true);
  sink.Render(1);
  copy->Play(false);
  // The original has already played its first sample, so it gives 200 and then, looping, 100,
  // while the copy starts at the beginning with 100 and then 200. Both frames add up to 300.
  EXPECT_EQ(sink.Render(2), (std::vector<int16_t>{300, 300, 300, 300}));
  EXPECT_FALSE(copy->IsPlaying());
  EXPECT_TRUE(original->IsPlaying());
}

}  // namespace

namespace {

// Volume and pan are in hundredths of a decibel: -2000 is -20 dB, a factor of 0.1, and -600 gives
// about 0.5012. A positive pan lowers the left channel and a negative one the right. The two
// attenuations multiply, so -20 dB of volume and 20 dB of pan leave 100 of 10000 on the left.
TEST(Audio, VolumeAndPanScaleEachChannelByTheirAttenuation) {
  const struct {
    const char* name;
    int32_t volume, pan;
    std::vector<int16_t> expected;  // left, right of one frame of 10000
  } cases[] = {
      {"full", 0, 0, {10000, 10000}},
      {"-20 dB", -2000, 0, {1000, 1000}},
      {"silence", -10000, 0, {0, 0}},
      {"panned right by 20 dB", 0, 2000, {1000, 10000}},
      {"panned left by 6 dB", 0, -600, {10000, 5012}},
      {"full left", 0, -10000, {10000, 0}},
      {"volume and pan", -2000, 2000, {100, 1000}},
  };
  for (const auto& c : cases) {
    Sink sink;
    auto buffer = sink.Mono({10000, 10000}, kAll);
    buffer->SetVolume(c.volume);
    buffer->SetPan(c.pan);
    buffer->Play(false);
    EXPECT_EQ(sink.Render(1), c.expected) << c.name;
  }
}

}  // namespace

// Sound can go somewhere when a sound card's folder, a named sound server or a server's socket
// in the runtime folder exists; otherwise the silent driver is chosen.
TEST(SoundOutput, ACardAServerOrAServersSocketIsSomewhereForSoundToGo) {
  const TempFolder root;
  const std::string card = root.Path() + "/snd", runtime = root.Path() + "/run";
  std::filesystem::create_directories(runtime + "/pulse");
  // The runtime folder has its pulse subfolder but no socket in it yet, which is not enough.
  const SoundPlaces none{root.Path() + "/no-snd", "", runtime};
  EXPECT_FALSE(SoundOutputExists(none));
  EXPECT_FALSE(SoundOutputExists(SoundPlaces{root.Path() + "/no-snd", "", ""}));
  std::filesystem::create_directories(card);
  EXPECT_TRUE(SoundOutputExists(SoundPlaces{card, "", ""})) << "a sound card";
  EXPECT_TRUE(SoundOutputExists(SoundPlaces{none.deviceFolder, "unix:/tmp/pulse", ""})) << "a named server";
  // A plain file stands in for the socket. The same places that were refused above are now
  // accepted, so the answer follows the disk at the time of the call.
  std::ofstream(runtime + "/pulse/native").put('\0');
  EXPECT_TRUE(SoundOutputExists(none)) << "a sound server's socket";
}
