// The handler on a real display (headless OpenGL through Mesa's EGL surfaceless platform), with
// its threads running: windows shown, moved and hidden end up in the back surface and on the
// screen; the threads tick, pace, pause, survive a lost display and stop a hundred times; the
// help tip draws its text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "ExternalTool.h"
#include "TempFolder.h"
#include "ToolkitFixture.h"
#include "app/ConfigVars.h"
#include "app/log/NotBuiltYet.h"
#include "app/ProgramState.h"
#include "graphics/DisplayFixture.h"
#include "graphics/device/DXContext.h"
#include "graphics/device/DisplayDevice.h"
#include "graphics/device/ImageBuffer.h"
#include "graphics/device/Texture.h"
#include "graphics/device/TextureHandle.h"
#include "graphics/terrain/FarTilesFile.h"
#include "graphics/terrain/TerrainTextures.h"
#include "platform/Time.h"
#include "platform/desktop/GameWindow.h"
#include "platform/video/VideoDisplay.h"
#include "platform/video/VideoSurface.h"
#include "resmgr/ResMgr.h"
#include "ui/text/C_FontList.h"
#include "ui/toolkit/C_DragInfo.h"

using platform::Rect;

namespace {

constexpr int kWidth = 1024, kHeight = 768;

// The picture the test expects, painted from the windows' rectangles and colours.
class Picture {
 public:
  Picture() : pixels_(static_cast<size_t>(kWidth * kHeight), 0) {}
  // Fills the rectangle (screen coordinates) within the clip.
  void Paint(const Rect& rect, uint32_t colour, const Rect& clip = {0, 0, kWidth, kHeight}) {
    const Rect r{std::max(rect.left, clip.left), std::max(rect.top, clip.top), std::min(rect.right, clip.right),
                 std::min(rect.bottom, clip.bottom)};
    for (int y = std::max(0, r.top); y < std::min(kHeight, r.bottom); ++y) {
      for (int x = std::max(0, r.left); x < std::min(kWidth, r.right); ++x) {
        pixels_[static_cast<size_t>(y * kWidth + x)] = Pixel565(colour);
      }
    }
  }
  uint16_t At(int x, int y) const { return pixels_[static_cast<size_t>(y * kWidth + x)]; }

 private:
  std::vector<uint16_t> pixels_;
};

// A 5-6-5 pixel as the screen shows it, 8 bits a channel.
void Expand565(uint16_t pixel, int rgb[3]) {
  rgb[0] = static_cast<int>(std::lround(((pixel >> 11) & 31) * 255.0 / 31));
  rgb[1] = static_cast<int>(std::lround(((pixel >> 5) & 63) * 255.0 / 63));
  rgb[2] = static_cast<int>(std::lround((pixel & 31) * 255.0 / 31));
}

class MenuDisplay : public DisplayFixture {
 protected:
  void SetUp() override {
    DisplayFixture::SetUp();
    // The menus' display: windowed, 16-bit, copies land on the screen itself.
    Open(kWidth, kHeight, 16, false, false);
    uint32_t red = 0, green = 0, blue = 0;
    device_.GetColorMasks(&red, &green, &blue);
    ASSERT_EQ(red, 0xf800u) << "the windowed desktop is 5-6-5";
    UI_SetScreenMasks(static_cast<uint16_t>(red), static_cast<uint16_t>(green), static_cast<uint16_t>(blue));
    UI_BuildColorTables();
    gMainHandler = &handler_;
  }
  void TearDown() override {
    handler_.Cleanup();
    gMainHandler = nullptr;
    DisplayFixture::TearDown();
    platform::FlushMessages();
  }

  void StartMenus() {
    handler_.Setup(window_.get(), &device_.Image());
    handler_.SetReady(true);
  }

  // Runs f with the handler's lock held: what the threads touch is read only that way.
  template <typename F>
  auto Locked(F&& f) {
    handler_.EnterCritical();
    struct Leave {
      C_Handler& h;
      ~Leave() { h.LeaveCritical(); }
    } leave{handler_};
    return f();
  }

  // Waits (bounded) until the output thread has drawn and copied everything pending.
  bool WaitForOutput() {
    for (int i = 0; i < 5000; ++i) {
      const uint32_t pending = C_Handler::kWindowDirty | C_Handler::kScreenRectsWaiting;
      if ((handler_.GetFlags() & pending) == 0) {
        Locked([] { return 0; });  // the pass that cleared them has ended
        if ((handler_.GetFlags() & pending) == 0) return true;
      }
      platform::Sleep(1);
    }
    return false;
  }
  // Waits (bounded) until the condition, checked under the lock, holds.
  bool WaitUntil(const std::function<bool()>& condition) {
    for (int i = 0; i < 5000; ++i) {
      if (Locked(condition)) return true;
      platform::Sleep(1);
    }
    return false;
  }

  std::vector<uint16_t> BackPixels() {
    return Locked([this] {
      std::vector<uint16_t> pixels;
      UISurface* surface = handler_.LockSurface();
      if (surface == nullptr) return pixels;
      for (int y = 0; y < surface->height; ++y) {
        pixels.insert(pixels.end(), surface->mem + y * surface->pitch, surface->mem + y * surface->pitch + surface->width);
      }
      handler_.UnlockSurface();
      return pixels;
    });
  }

  testing::AssertionResult BackSurfaceShows(const Picture& picture) {
    const std::vector<uint16_t> pixels = BackPixels();
    if (pixels.size() != static_cast<size_t>(kWidth * kHeight)) return testing::AssertionFailure() << "no back surface";
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const uint16_t have = pixels[static_cast<size_t>(y * kWidth + x)];
        if (have != picture.At(x, y)) {
          return testing::AssertionFailure() << "back surface pixel " << x << "," << y << " is 0x" << std::hex << have
                                             << ", wanted 0x" << picture.At(x, y);
        }
      }
    }
    return testing::AssertionSuccess();
  }

  testing::AssertionResult ScreenShows(const Picture& picture) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!device_.Context()->DirectDraw()->ReadFrame(rgba, w, h)) return testing::AssertionFailure() << "nothing shown";
    if (w != kWidth || h != kHeight) return testing::AssertionFailure() << "screen " << w << "x" << h;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        int rgb[3];
        Expand565(picture.At(x, y), rgb);
        const uint8_t* shown = &rgba[static_cast<size_t>((y * w + x) * 4)];
        for (int c = 0; c < 3; ++c) {
          if (std::abs(shown[c] - rgb[c]) > 1) {
            return testing::AssertionFailure() << "screen pixel " << x << "," << y << " channel " << c << ": "
                                               << int(shown[c]) << " shown, " << rgb[c] << " wanted";
          }
        }
      }
    }
    return testing::AssertionSuccess();
  }

  C_Handler handler_;
};

// Posted messages of one kind taken from the queue.
int TakeMessages(uint32_t kind) {
  int count = 0;
  platform::WindowMessage message;
  while (platform::PeekMessage(message)) count += message.message == kind ? 1 : 0;
  return count;
}

// The background window: the whole screen, with a box and a box in a client area.
constexpr uint32_t kGround = 0x00402010, kRed = 0x000000ff, kGreen = 0x0000ff00;
// The floating window: 300 x 200, with a box and a box cut by the window's edge.
constexpr uint32_t kBlue = 0x00ff0000, kWhite = 0x00ffffff, kYellow = 0x0000ffff;

C_Window* BackgroundWindow() {
  auto* window = new C_Window();
  window->Setup(100, 0, kWidth, kHeight);
  window->SetClientArea(600, 100, 300, 200, 1);
  window->AddControl(new BoxControl(1, 0, 0, kWidth, kHeight, kGround, C_BIT_ENABLED | C_BIT_REMOVE));
  window->AddControl(new BoxControl(2, 50, 60, 200, 100, kRed, C_BIT_ENABLED | C_BIT_REMOVE));
  auto* inArea = new BoxControl(3, 10, 20, 100, 50, kGreen, C_BIT_ENABLED | C_BIT_REMOVE);
  inArea->SetClient(1);
  window->AddControl(inArea);
  return window;
}

void PaintBackground(Picture& picture) {
  picture.Paint({0, 0, kWidth, kHeight}, kGround);
  picture.Paint({50, 60, 250, 160}, kRed);
  picture.Paint({610, 120, 710, 170}, kGreen);
}

C_Window* FloatingWindow() {
  auto* window = new C_Window();
  window->Setup(200, 0, 300, 200);
  window->SetRanges(0, 0, kWidth, kHeight, 1, 1);
  window->SetXY(300, 250);
  window->AddControl(new BoxControl(1, 0, 0, 300, 200, kBlue, C_BIT_ENABLED | C_BIT_REMOVE));
  window->AddControl(new BoxControl(2, 20, 20, 50, 50, kWhite, C_BIT_ENABLED | C_BIT_REMOVE));
  window->AddControl(new BoxControl(3, 250, 150, 100, 100, kYellow, C_BIT_ENABLED | C_BIT_REMOVE));
  return window;
}

void PaintFloating(Picture& picture, int x, int y) {
  const Rect window{x, y, x + 300, y + 200};
  picture.Paint(window, kBlue);
  picture.Paint({x + 20, y + 20, x + 70, y + 70}, kWhite);
  picture.Paint({x + 250, y + 150, x + 350, y + 250}, kYellow, window);
}

}  // namespace

TEST_F(MenuDisplay, TwoWindowsShownMovedAndHidden) {
  StartMenus();
  C_Window* background = BackgroundWindow();
  C_Window* floating = FloatingWindow();
  handler_.AddWindow(background, background->GetFlags() | C_BIT_ENABLED);
  handler_.AddWindow(floating, floating->GetFlags() | C_BIT_ENABLED);
  ASSERT_TRUE(WaitForOutput());
  Picture shown;
  PaintBackground(shown);
  PaintFloating(shown, 300, 250);
  EXPECT_TRUE(BackSurfaceShows(shown)) << "both shown";
  EXPECT_TRUE(ScreenShows(shown)) << "both shown";

  // Dragged by its corner from (300, 250) to (620, 500).
  C_DragInfo drag;
  drag.mouseX = 310;
  drag.mouseY = 260;
  drag.itemX = 300;
  drag.itemY = 250;
  floating->Drag(&drag, 630, 510, nullptr);
  ASSERT_TRUE(WaitForOutput());
  Picture moved;
  PaintBackground(moved);
  PaintFloating(moved, 620, 500);
  EXPECT_TRUE(BackSurfaceShows(moved)) << "moved";
  EXPECT_TRUE(ScreenShows(moved)) << "moved";

  handler_.HideWindow(floating);
  ASSERT_TRUE(WaitForOutput());
  Picture hidden;
  PaintBackground(hidden);
  EXPECT_TRUE(BackSurfaceShows(hidden)) << "hidden";
  EXPECT_TRUE(ScreenShows(hidden)) << "hidden";

  // Shown again, then the background brought to the front covers it.
  handler_.ShowWindow(floating);
  ASSERT_TRUE(WaitForOutput());
  EXPECT_TRUE(BackSurfaceShows(moved)) << "shown again";
  handler_.WindowToFront(background);
  ASSERT_TRUE(WaitForOutput());
  EXPECT_TRUE(BackSurfaceShows(hidden)) << "covered";
}

TEST_F(MenuDisplay, ARemovedWindowLeavesNothingWhereNoWindowLiesUnderIt) {
  // A drop-down list hanging below its 400 x 300 panel: once the list is taken away, the part
  // over the panel shows the panel and the part beyond it the empty screen.
  StartMenus();
  auto* panel = new C_Window();
  panel->Setup(100, 0, 400, 300);
  panel->AddControl(new BoxControl(1, 0, 0, 400, 300, kGround, C_BIT_ENABLED | C_BIT_REMOVE));
  C_Window* list = FloatingWindow();
  handler_.AddWindow(panel, panel->GetFlags() | C_BIT_ENABLED);
  handler_.AddWindow(list, list->GetFlags() | C_BIT_ENABLED);
  ASSERT_TRUE(WaitForOutput());
  handler_.RemoveWindow(list);
  delete list;
  ASSERT_TRUE(WaitForOutput());
  Picture picture;
  picture.Paint({0, 0, 400, 300}, kGround);
  EXPECT_TRUE(BackSurfaceShows(picture));
  EXPECT_TRUE(ScreenShows(picture));
}

TEST_F(MenuDisplay, AWindowHiddenUnderAnotherLeavesTheOneAboveWhole) {
  // The floating window at (300, 250) to (600, 450) under a green one at (500, 400) to (700, 550):
  // hiding the lower one clears its pixels, and the green one's part over them is drawn again.
  StartMenus();
  C_Window* lower = FloatingWindow();
  auto* upper = new C_Window();
  upper->Setup(300, 0, 200, 150);
  upper->SetRanges(0, 0, kWidth, kHeight, 1, 1);
  upper->SetXY(500, 400);
  upper->AddControl(new BoxControl(1, 0, 0, 200, 150, kGreen, C_BIT_ENABLED | C_BIT_REMOVE));
  handler_.AddWindow(lower, lower->GetFlags() | C_BIT_ENABLED);
  handler_.AddWindow(upper, upper->GetFlags() | C_BIT_ENABLED);
  ASSERT_TRUE(WaitForOutput());
  handler_.HideWindow(lower);
  ASSERT_TRUE(WaitForOutput());
  Picture picture;
  picture.Paint({500, 400, 700, 550}, kGreen);
  EXPECT_TRUE(BackSurfaceShows(picture));
  EXPECT_TRUE(ScreenShows(picture));
}

TEST_F(MenuDisplay, MenusStartedAgainShowNothingOfTheLastOnes) {
  // The menus stop for a flight with a box on the screen; when they start again, the screen
  // shows only their new windows.
  StartMenus();
  C_Window* box = FloatingWindow();
  handler_.AddWindow(box, box->GetFlags() | C_BIT_ENABLED | C_BIT_REMOVE);
  ASSERT_TRUE(WaitForOutput());
  handler_.Cleanup();

  StartMenus();
  auto* panel = new C_Window();
  panel->Setup(100, 0, 400, 300);
  panel->AddControl(new BoxControl(1, 0, 0, 400, 300, kGround, C_BIT_ENABLED | C_BIT_REMOVE));
  handler_.AddWindow(panel, panel->GetFlags() | C_BIT_ENABLED | C_BIT_REMOVE);
  ASSERT_TRUE(WaitForOutput());
  Picture picture;
  picture.Paint({0, 0, 400, 300}, kGround);
  EXPECT_TRUE(BackSurfaceShows(picture));
  EXPECT_TRUE(ScreenShows(picture));
}

TEST_F(MenuDisplay, OnlyWhatChangedIsDrawnAndCopied) {
  StartMenus();
  handler_.StopOutputThread();  // the passes are driven here
  C_Window* window = BackgroundWindow();
  handler_.AddWindow(window, window->GetFlags() | C_BIT_ENABLED);
  Locked([this] {
    handler_.Update();
    handler_.CopyToPrimary();
    return 0;
  });
  auto* ground = static_cast<BoxControl*>(window->FindControl(1));
  auto* red = static_cast<BoxControl*>(window->FindControl(2));
  EXPECT_EQ(Locked([&] { return ground->paintedArea; }), int64_t{kWidth} * kHeight);

  // Nothing pending: nothing drawn, nothing copied.
  const int64_t before = Locked([&] { return ground->paintedArea + red->paintedArea; });
  Locked([this] {
    handler_.Update();
    return 0;
  });
  EXPECT_EQ(handler_.ScreenRectCount(), 0);
  EXPECT_EQ(Locked([&] { return ground->paintedArea + red->paintedArea; }), before);

  // One control refreshed: its rectangle is drawn by everything under it and copied alone.
  red->Refresh();
  Locked([this] {
    handler_.Update();
    return 0;
  });
  ASSERT_EQ(handler_.ScreenRectCount(), 1);
  EXPECT_EQ(handler_.ScreenRectAt(0), (Rect{50, 60, 250, 160}));
  EXPECT_EQ(Locked([&] { return ground->paintedArea + red->paintedArea; }), before + 2 * 200 * 100);
  Locked([this] {
    handler_.CopyToPrimary();
    return 0;
  });
  EXPECT_EQ(handler_.ScreenRectCount(), 0);
}

TEST_F(MenuDisplay, ScreenRectanglesCollapseWhenTheListIsFull) {
  StartMenus();
  handler_.StopOutputThread();
  Locked([this] {
    handler_.AddScreenRect({10, 10, 100, 100});
    handler_.AddScreenRect({20, 20, 50, 50});    // inside: dropped
    handler_.AddScreenRect({20, 20, 100, 50});   // shares the right edge: kept
    return 0;
  });
  EXPECT_EQ(handler_.ScreenRectCount(), 2);
  Locked([this] {
    for (int i = 2; i < C_Handler::kMaxScreenRects; ++i) handler_.AddScreenRect({i * 4, 700, i * 4 + 2, 702});
    return 0;
  });
  ASSERT_EQ(handler_.ScreenRectCount(), 200);
  Locked([this] {
    handler_.AddScreenRect({0, 0, 1, 1});
    return 0;
  });
  ASSERT_EQ(handler_.ScreenRectCount(), 1);
  EXPECT_EQ(handler_.ScreenRectAt(0), (Rect{0, 0, kWidth, kHeight}));
}

TEST_F(MenuDisplay, WindowsAreCutToTheBackSurface) {
  const bool hiRes = Program().menuHiResFlag;
  Program().menuHiResFlag = false;
  StartMenus();
  ASSERT_EQ(handler_.GetBackSurface()->Width(), 800);
  C_Window window;
  window.Setup(1, 0, 2000, 2000);
  EXPECT_EQ(window.GetW(), 800);
  EXPECT_EQ(window.GetH(), 600);
  Program().menuHiResFlag = hiRes;
}

TEST_F(MenuDisplay, TheThreadsPostTheirTicksAndTheTimerCanBeHeld) {
  StartMenus();
  handler_.StartTimerThread(20);
  EXPECT_TRUE(handler_.TimerThreadRunning());
  int timerTicks = 0, controlTicks = 0;
  for (int i = 0; i < 5000 && (timerTicks < 2 || controlTicks < 2); ++i) {
    platform::WindowMessage message;
    while (platform::PeekMessage(message)) {
      timerTicks += message.message == ToolkitMessage::kTimerTick ? 1 : 0;
      controlTicks += message.message == ToolkitMessage::kControlTick ? 1 : 0;
    }
    platform::Sleep(1);
  }
  EXPECT_GE(timerTicks, 2);
  EXPECT_GE(controlTicks, 2);

  handler_.SuspendTimer();
  platform::Sleep(30);  // a tick already under way is posted
  TakeMessages(ToolkitMessage::kTimerTick);
  platform::Sleep(200);
  EXPECT_EQ(TakeMessages(ToolkitMessage::kTimerTick), 0) << "held";
  handler_.ResumeTimer();
  int resumed = 0;
  for (int i = 0; i < 5000 && resumed == 0; ++i) {
    resumed = TakeMessages(ToolkitMessage::kTimerTick);
    platform::Sleep(1);
  }
  EXPECT_GT(resumed, 0);
}

TEST_F(MenuDisplay, TimerControlsAreRedrawnOnlyWhenTheyChange) {
  StartMenus();
  // A window whose timer control changes on every tick has all its timer controls redrawn; a
  // window whose timer control never changes is left alone.
  const auto timerWindow = [](int32_t id, int answer) {
    auto* window = new C_Window();
    window->Setup(id, 0, 200, 100);
    window->SetRanges(0, 0, kWidth, kHeight, 1, 1);
    window->SetXY(id * 210, 0);
    auto* control = new BoxControl(1, 0, 0, 10, 10, kRed, C_BIT_ENABLED | C_BIT_TIMER | C_BIT_REMOVE);
    control->timerAnswer = answer;
    window->AddControl(control);
    return window;
  };
  C_Window* changing = timerWindow(1, 1);
  C_Window* still = timerWindow(2, 0);
  handler_.AddWindow(changing, changing->GetFlags() | C_BIT_ENABLED);
  handler_.AddWindow(still, still->GetFlags() | C_BIT_ENABLED);
  auto* ticking = static_cast<BoxControl*>(changing->FindControl(1));
  auto* quiet = static_cast<BoxControl*>(still->FindControl(1));
  ASSERT_TRUE(WaitUntil([&] { return ticking->paintedArea >= 4 * 100 && quiet->timerCalls >= 4; }));
  EXPECT_EQ(Locked([&] { return quiet->paintedArea; }), 100) << "drawn once, when its window was shown";
}

TEST_F(MenuDisplay, ALostDisplayIsRedrawnWholeWhenItComesBack) {
  // A far terrain texture on the display, which comes back with it.
  TempFolder folder;
  testsupport::WriteBytes(folder / "FarTiles.PAL", EncodeFarTilesPalette(std::array<uint32_t, 256>{}, {1}));
  testsupport::WriteBytes(folder / "FarTiles.RAW", std::vector<uint8_t>(kFarTileBytes, 7));
  ResInit(nullptr);
  ASSERT_EQ(ResCreatePath(folder.Path().c_str(), false), 1);
  Texture::SetupForDevice(device_.Context(), folder.Path().c_str());
  gFarTextures.Setup(device_.Context(), (folder.Path() + "\\").c_str());
  gFarTextures.Request(0);
  ASSERT_TRUE(gFarTextures.Select(nullptr, 0));
  const std::shared_ptr<platform::video::Surface> tile = gFarTextures.HandleOf(0)->surface;

  StartMenus();
  C_Window* window = BackgroundWindow();
  handler_.AddWindow(window, window->GetFlags() | C_BIT_ENABLED);
  ASSERT_TRUE(WaitForOutput());
  auto* ground = static_cast<BoxControl*>(window->FindControl(1));
  Locked([&] { return ground->paintedArea = 0; });

  platform::video::Display& display = *device_.Context()->DirectDraw();
  tile->MarkLost();
  display.SetCooperativeLevelLost(true);
  platform::Sleep(300);
  EXPECT_EQ(Locked([&] { return ground->paintedArea; }), 0) << "nothing is drawn while the display is lost";
  display.SetCooperativeLevelLost(false);
  ASSERT_TRUE(WaitUntil([&] { return ground->paintedArea >= int64_t{kWidth} * kHeight; }));
  ASSERT_TRUE(WaitForOutput());
  EXPECT_EQ(Locked([&] { return ground->paintedArea; }), int64_t{kWidth} * kHeight) << "once";
  Picture picture;
  PaintBackground(picture);
  EXPECT_TRUE(ScreenShows(picture));
  handler_.Cleanup();
  EXPECT_EQ(tile->IsLost(), platform::video::Result::ok);
  uint8_t* texels = nullptr;
  ASSERT_EQ(tile->Lock(&texels), platform::video::Result::ok);
  EXPECT_EQ(texels[100], 7) << "the tile's texels are still there";
  tile->Unlock();
  gFarTextures.Release(0);
  gFarTextures.Cleanup();
  Texture::CleanupForDevice();
  ResExit();
}

TEST_F(MenuDisplay, ALostDisplayDoesNotHoldUpTheStop) {
  const bool background = g_bBackgroundProcessing;
  g_bBackgroundProcessing = false;
  StartMenus();
  device_.Context()->DirectDraw()->SetCooperativeLevelLost(true);
  platform::Sleep(200);  // the output thread now waits for the display
  handler_.Cleanup();
  EXPECT_FALSE(handler_.OutputThreadRunning());
  device_.Context()->DirectDraw()->SetCooperativeLevelLost(false);
  g_bBackgroundProcessing = background;
}

TEST_F(MenuDisplay, WindowsDestroyedWhileShownAreNeverDrawnAgain) {
  // The output thread keeps drawing (a timer control changes on every tick) while shown windows
  // and their controls are taken away; the sanitizers would see a window drawn after it went.
  StartMenus();
  C_Window* ground = BackgroundWindow();
  handler_.AddWindow(ground, ground->GetFlags() | C_BIT_ENABLED);
  for (int round = 0; round < 50; ++round) {
    auto* window = FloatingWindow();
    auto* ticking = new BoxControl(9, 0, 0, 300, 200, kWhite, C_BIT_ENABLED | C_BIT_TIMER | C_BIT_REMOVE);
    ticking->timerAnswer = 1;
    window->AddControl(ticking);
    handler_.AddWindow(window, window->GetFlags() | C_BIT_ENABLED);
    platform::Sleep(round % 5);
    if (round % 2 == 0) window->RemoveControl(9);
    delete window;
  }
  ASSERT_EQ(handler_.Windows().size(), 1u);
  ASSERT_TRUE(WaitForOutput());
  Picture picture;
  PaintBackground(picture);
  EXPECT_TRUE(BackSurfaceShows(picture)) << "what lay under them is drawn again";
}

TEST_F(MenuDisplay, StartsAndStopsAHundredTimes) {
  for (int round = 0; round < 100; ++round) {
    StartMenus();
    handler_.StartTimerThread(1000);
    C_Window* window = FloatingWindow();
    handler_.AddWindow(window, window->GetFlags() | C_BIT_ENABLED);
    if (round % 10 == 0) {
      ASSERT_TRUE(WaitForOutput()) << round;
    }
    ASSERT_TRUE(handler_.ControlThreadRunning() && handler_.OutputThreadRunning() && handler_.TimerThreadRunning());
    handler_.Cleanup();
    ASSERT_FALSE(handler_.ControlThreadRunning() || handler_.OutputThreadRunning() || handler_.TimerThreadRunning());
    ASSERT_FALSE(handler_.IsSetUp());
  }
  platform::FlushMessages();
}

TEST(HandlerThreads, StoppingWhatNeverStartedDoesNothing) {
  C_Handler handler;
  handler.StopControlThread();
  handler.StopOutputThread();
  handler.StopTimerThread();
  handler.SuspendTimer();
  handler.ResumeTimer();
  EXPECT_FALSE(handler.TimerThreadRunning());
}

TEST(HandlerThreads, WithoutABackSurfaceTheFrontServes) {
  ImageBuffer front;  // never set up: no device to make a back surface on
  C_Handler handler;
  handler.Setup(nullptr, &front);
  EXPECT_EQ(handler.GetBackSurface(), &front);
  EXPECT_EQ(handler.LockSurface(), nullptr);
  handler.SetReady(true);
  handler.Update();
  handler.CopyToPrimary();
  handler.Cleanup();
}

namespace {

// A control whose help text is its own.
class HelpedBox : public BoxControl {
 public:
  HelpedBox() : BoxControl(9, 100, 100, 50, 20, kRed, C_BIT_ENABLED | C_BIT_REMOVE) {}
  const char* GetHelpString() const override { return "Hi"; }
};

// A font whose characters are blocks 8 wide and 6 high, advancing 10.
C_Font* BlockFont() {
  std::vector<FontCharMetric> metrics(95, FontCharMetric{0, 8, 0, 2});
  auto* font = new C_Font;
  EXPECT_TRUE(font->Set("Blocks", 6, 32, 126, 1, metrics, {}, std::vector<uint8_t>(95 * 6, 0xFF)));
  return font;
}

}  // namespace

TEST_F(MenuDisplay, TheHelpTipShowsItsTextInATipBox) {
  C_FontList fonts;
  fonts.Setup(&handler_);
  fonts.GetTable()->Add(17, BlockFont());
  gFontList = &fonts;
  StartMenus();
  C_Window* background = BackgroundWindow();
  auto* helped = new HelpedBox;
  background->AddControl(helped);
  handler_.AddWindow(background, background->GetFlags() | C_BIT_ENABLED);
  ASSERT_TRUE(WaitForOutput());
  Locked([&] {
    handler_.SetTipControl(helped, 500, 300);
    return 0;
  });
  platform::Sleep(1100);
  background->RefreshWindow();
  ASSERT_TRUE(WaitForOutput());
  // "Hi" is 21 pixels wide: the box is 25 x 10 above the mouse, the text in black 2 pixels in.
  const Rect box = C_Handler::HelpTipBox(500, 300, 21, 6, kWidth, kHeight);
  const std::vector<uint16_t> pixels = BackPixels();
  ASSERT_EQ(pixels.size(), static_cast<size_t>(kWidth * kHeight));
  const auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y * kWidth + x)]; };
  int ink = 0, paper = 0;
  for (int y = box.top + 1; y < box.bottom - 1; ++y) {
    for (int x = box.left + 1; x < box.right - 1; ++x) {
      ink += at(x, y) == 0 ? 1 : 0;
      paper += at(x, y) == Pixel565(0xFFFFFF) ? 1 : 0;
    }
  }
  EXPECT_EQ(ink, 2 * 8 * 6) << "two glyphs";
  EXPECT_EQ(ink + paper, (box.Width() - 2) * (box.Height() - 2));
  EXPECT_EQ(at(box.left + 2, box.top + 2), 0) << "the first glyph's corner";
  EXPECT_EQ(at(box.left, box.top), 0) << "the frame";
  handler_.Cleanup();
  gFontList = nullptr;
}
