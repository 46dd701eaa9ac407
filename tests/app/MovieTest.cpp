// Movies of known frames made by ffmpeg, decoded frame by frame and played modally.
#include "app/Movie.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ExternalTool.h"
#include "TempFolder.h"
#include "app/GlobalSettings.h"
#include "app/log/LogFile.h"
#include "app/ProgramState.h"
#include "platform/Time.h"
#include "platform/desktop/GameWindow.h"
#include "platform/media/MovieDecoder.h"

namespace {

// Three solid colours, three frames each, 32 x 24 at 25 frames per second, losslessly coded.
std::string MakeColourMovie(const TempFolder& folder) {
  const std::string path = folder / "colours.avi";
  std::string inputs;
  for (const char* colour : {"red", "lime", "blue"}) {
    // At 25 frames per second, 0.12 seconds are three frames, so the three inputs joined together
    // give nine.
    inputs += std::string(" -f lavfi -i color=c=") + colour + ":s=32x24:r=25:d=0.12";
  }
  testsupport::RunTool("ffmpeg -loglevel error -y" + inputs +
                       " -filter_complex '[0][1][2]concat=n=3:v=1:a=0' -pix_fmt bgr0 -c:v ffv1 '" + path + "'");
  return path;
}

constexpr uint32_t kColours[] = {0xFF0000, 0x00FF00, 0x0000FF};

uint32_t PixelAt(const std::vector<uint8_t>& pixels, int pitch, int x, int y) {
  // The pitch is in bytes and a pixel takes four of them, stored as blue, green, red and an unused
  // one. Putting the first byte lowest gives 0xRRGGBB, the form used in kColours.
  const uint8_t* p = pixels.data() + y * pitch + x * 4;
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16;
}

// The colours pass through YUV on their way into the file: equal within a few steps.
bool Near(uint32_t a, uint32_t b) {
  // Each channel is compared by itself, with a difference of up to 4 allowed. Comparing the whole
  // numbers would make a small change in red look huge: 0xFE0000 and 0xFF0000 are one step apart
  // and count as near.
  for (int shift : {0, 8, 16}) {
    const int d = static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff);
    if (d > 4 || d < -4) return false;
  }
  return true;
}
#define EXPECT_COLOUR(a, b) EXPECT_PRED2(Near, a, b)

intptr_t Ignore(platform::WindowHandle, uint32_t, uintptr_t, intptr_t) { return 0; }

// Gives each test a hidden window with a 64 x 48 client area and a fresh movie. The global movie
// folder points to the temporary one meanwhile, so PlayMovie finds the file by its bare name;
// TearDown puts the old folder back. Messages are flushed before and after, so that a key or quit
// posted by one test does not stop the movie of another.
class MovieTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetMainThread();
    platform::FlushMessages();
    platform::WindowOptions options;
    options.visible = false;
    options.clientWidth = 64;
    options.clientHeight = 48;
    window = platform::Window::Create(options, Ignore);
    oldMovieFolder_ = gFolders.movie;
    gFolders.movie = folder.Path();
    movie = MakeColourMovie(folder);
  }
  void TearDown() override {
    gFolders.movie = oldMovieFolder_;
    SetMovieRadioHooks(nullptr, nullptr);
    platform::FlushMessages();
  }
  std::string Logged(const std::function<void()>& action) const {
    TheLogFile.SetFileName(folder / "log.txt");
    action();
    TheLogFile.Flush();
    // Moves the global log away from the temporary file, which is about to be read and later
    // vanishes with its folder.
    TheLogFile.SetFileName("");
    return ReadFile(folder / "log.txt");
  }

  TempFolder folder;
  std::unique_ptr<platform::Window> window;
  std::string movie;

 private:
  std::string oldMovieFolder_;
};

TEST_F(MovieTest, TheDecoderGivesEveryFrameInItsColour) {
  std::string call;
  int code = 0;
  auto decoder = platform::MovieDecoder::Open(movie, call, code);
  ASSERT_NE(decoder, nullptr) << call << " " << code;
  EXPECT_EQ(decoder->Width(), 32);
  EXPECT_EQ(decoder->Height(), 24);
  std::vector<uint8_t> pixels(32 * 24 * 4);
  std::vector<uint32_t> colours;
  std::vector<int64_t> times;
  while (decoder->NextFrame(pixels.data(), 32, 24, 32 * 4, platform::MoviePixels::xrgb8888)) {
    colours.push_back(PixelAt(pixels, 32 * 4, 5, 7));
    // The bottom right pixel must match an inner one, which shows that the frame reaches the last
    // column and row.
    EXPECT_EQ(PixelAt(pixels, 32 * 4, 31, 23), colours.back());
    times.push_back(decoder->FrameTime());
  }
  ASSERT_EQ(colours.size(), 9u);
  // Frames 0 to 2 are red, 3 to 5 lime and 6 to 8 blue, hence the division by 3.
  for (size_t i = 0; i < colours.size(); ++i) EXPECT_COLOUR(colours[i], kColours[i / 3]) << i;
  EXPECT_EQ(times, (std::vector<int64_t>{0, 40, 80, 120, 160, 200, 240, 280, 320}));
}

TEST_F(MovieTest, FramesAreStretchedIntoTheTargetsRectangle) {
  // The filler value marks pixels the movie has not touched, so drawing outside the rectangle can
  // be seen.
  std::vector<uint8_t> screen(100 * 80 * 4, 0xAA);
  MovieTarget target{screen.data(), 100, 80, 100 * 4, platform::MoviePixels::xrgb8888};
  ASSERT_EQ(MovieOpen(movie.c_str()), 1);
  // Right and bottom are exclusive: 74 - 10 = 64 and 68 - 20 = 48. The last pixel drawn is
  // therefore (73, 67), and (74, 67) must keep the filler.
  const platform::Rect rectangle{10, 20, 74, 68};  // 64 x 48: twice the movie's size
  int frames = 0;
  std::vector<uint32_t> seen;
  while (MovieNextFrame(&target, rectangle) == 0) {
    // A return of 0 means that the movie goes on, not that a new frame was drawn. The counter
    // tells the two apart, so each frame is examined once.
    if (MovieFramesShown() > frames) {
      frames = MovieFramesShown();
      seen.push_back(PixelAt(screen, target.pitch, 73, 67));
      EXPECT_EQ(PixelAt(screen, target.pitch, 10, 20), seen.back());
      EXPECT_EQ(PixelAt(screen, target.pitch, 9, 20), 0xAAAAAAu);
      EXPECT_EQ(PixelAt(screen, target.pitch, 74, 67), 0xAAAAAAu);
    }
  }
  MovieClose();
  EXPECT_EQ(frames, 9);
  EXPECT_COLOUR(seen.front(), kColours[0]);
  EXPECT_COLOUR(seen.back(), kColours[2]);
}

TEST_F(MovieTest, EachFrameIsShownAtItsOwnTime) {
  std::vector<uint8_t> screen(32 * 24 * 4, 0);
  MovieTarget target{screen.data(), 32, 24, 32 * 4, platform::MoviePixels::xrgb8888};
  ASSERT_EQ(MovieOpen(movie.c_str()), 1);
  // Starting the clock after the open makes the measured times slightly short, if anything. The 2
  // ms allowed below absorb that, yet are far less than the 40 ms between frames.
  const uint32_t start = platform::GetTickCount();  // no earlier than the movie's own start
  std::vector<int64_t> shownAt;
  while (MovieNextFrame(&target, platform::Rect{0, 0, 32, 24}) == 0) {
    if (MovieFramesShown() > static_cast<int>(shownAt.size())) shownAt.push_back(platform::GetTickCount() - start);
    platform::Sleep(1);
  }
  MovieClose();
  ASSERT_EQ(shownAt.size(), 9u);
  // Frames are due every 40 ms; a frame shown early would come 40 ms before its time.
  for (size_t k = 0; k < shownAt.size(); ++k) EXPECT_GE(shownAt[k] + 2, static_cast<int64_t>(40 * k)) << "frame " << k;
}

TEST_F(MovieTest, PlayMovieRunsToTheEndWithTheRadioMuted) {
  // The hooks are lambdas without captures, so what they record must be static. It is cleared
  // because it outlives a single run of the test.
  static std::vector<std::string> calls;
  calls.clear();
  SetMovieRadioHooks([] { calls.push_back("silence"); }, [] { calls.push_back("resume"); });
  std::vector<uint8_t> screen(64 * 48 * 4, 0);
  MovieTarget target{screen.data(), 64, 48, 64 * 4, platform::MoviePixels::xrgb8888};
  // ShowCursor returns the changed count, so showing once and subtracting 1 gives the count
  // before; the next call undoes the change. The same reading after the movie must be equal, which
  // shows that PlayMovie balances its own calls.
  const int cursor = platform::ShowCursor(true) - 1;
  platform::ShowCursor(false);
  // No usable position or size is given here, and still the pixel at (63, 47) turns blue: the
  // movie fills the whole 64 x 48 area.
  PlayMovie("colours.avi", -1, 0, 0, 0, &target, window.get());
  EXPECT_EQ(MovieFramesShown(), 9);
  EXPECT_COLOUR(PixelAt(screen, target.pitch, 63, 47), kColours[2]);
  EXPECT_EQ(calls, (std::vector<std::string>{"silence", "resume"}));
  EXPECT_EQ(platform::ShowCursor(true) - 1, cursor);
  platform::ShowCursor(false);
}

TEST_F(MovieTest, AKeyOrAButtonStopsAfterTheCurrentFrame) {
  for (uint32_t message : {platform::WM_KEYDOWN, platform::WM_LBUTTONDOWN}) {
    // The message is queued before the movie starts, so it is found at the first chance. The count
    // of 1 shows that the current frame is still completed.
    platform::PostMessage(window.get(), message);
    PlayMovie("colours.avi", 0, 0, 32, 24, nullptr, window.get());
    EXPECT_EQ(MovieFramesShown(), 1) << message;
  }
}

TEST_F(MovieTest, QuitStopsAtOnceAndStaysForTheMessageLoop) {
  // Unlike a key, a waiting quit lets no frame through. It must also survive PlayMovie, because
  // the loop below ends on it and then reads its code, 5.
  platform::PostQuitMessage(5);
  PlayMovie("colours.avi", -1, 0, 0, 0, nullptr, window.get());
  EXPECT_EQ(MovieFramesShown(), 0);
  platform::WindowMessage message;
  int others = 0;
  while (platform::GetMessage(message)) ++others;  // the repaint of the movie's rectangle
  EXPECT_LE(others, 1);
  EXPECT_EQ(platform::QuitCode(), 5);
}

TEST_F(MovieTest, AMissingFileIsLoggedAndReturnsAtOnce) {
  static int resumed = 0;
  resumed = 0;
  SetMovieRadioHooks(nullptr, [] { ++resumed; });
  const std::string log = Logged([&] { PlayMovie("missing.avi", -1, 0, 0, 0, nullptr, window.get()); });
  EXPECT_NE(log.find("<gui/warn>:Failed to setup video call avformat_open_input hr = "), std::string::npos) << log;
  // The radio is resumed even though nothing was played, so a failed open does not leave it muted.
  EXPECT_EQ(resumed, 1);
}

TEST_F(MovieTest, NothingPlaysInServerMode) {
  static int silenced = 0;
  silenced = 0;
  SetMovieRadioHooks([] { ++silenced; }, nullptr);
  Program().serverMode = 1;
  PlayMovie("colours.avi", -1, 0, 0, 0, nullptr, window.get());
  // The mode is global state and is reset at once, or later tests would play nothing.
  Program().serverMode = 0;
  // The silence hook was not called, so the server check comes before the radio is touched.
  EXPECT_EQ(silenced, 0);
}

TEST_F(MovieTest, TheDisplaysSurfaceTakesTheFramesInItsFormat) {
  MovieSetSurface(64, 48, platform::MoviePixels::rgb565);
  ASSERT_NE(MovieSurface(), nullptr);
  // A 565 pixel takes two bytes, which is why both the buffer and the pitch use 2 where other
  // tests use 4.
  std::vector<uint8_t> screen(64 * 48 * 2, 0);
  MovieTarget target{screen.data(), 64, 48, 64 * 2, platform::MoviePixels::rgb565};
  ASSERT_EQ(MovieOpen(movie.c_str()), 1);
  ASSERT_EQ(MovieNextFrame(&target, platform::Rect{0, 0, 64, 48}), 0);
  // The low byte comes first. Red fills the top five bits, and a value of 251 or more still
  // becomes 31, so the small colour error from coding does not disturb this exact check.
  EXPECT_EQ((screen[0] | screen[1] << 8) & 0xF800, 0xF800);  // red in 565
  EXPECT_EQ((screen[0] | screen[1] << 8) & 0x07E0, 0);
  MovieClose();
  EXPECT_NE(MovieSurface(), nullptr);  // the device's surface outlives the movie
  MovieReleaseSurface();
  EXPECT_EQ(MovieSurface(), nullptr);
}

}  // namespace
