// The display on a real OpenGL device (EGL surfaceless on Mesa's llvmpipe): what is presented
// is what the screen shows, and what the 3D device draws is read back only when locked.
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <future>
#include <thread>

#include "DisplayFixture.h"
#include "app/crash/CrashSituation.h"
#include "graphics/device/DXContext.h"
#include "platform/video/VideoDevice3D.h"
#include "platform/video/VideoDisplay.h"

using namespace platform::video;

namespace {

using DisplayPresent = DisplayFixture;

// A 5-6-5 pixel as the screen shows it, 8 bits a channel.
void Expand565(uint32_t pixel, int rgb[3]) {
  rgb[0] = static_cast<int>(std::lround(((pixel >> 11) & 31) * 255.0 / 31));
  rgb[1] = static_cast<int>(std::lround(((pixel >> 5) & 63) * 255.0 / 63));
  rgb[2] = static_cast<int>(std::lround((pixel & 31) * 255.0 / 31));
}

uint32_t Pattern(int x, int y) { return static_cast<uint32_t>(((x * 7) ^ (y * 13)) * 0x0841 + x * 3 + y) & 0xffff; }

void FillPattern(ImageBuffer& image) {
  uint8_t* pixels = image.Lock();
  ASSERT_NE(pixels, nullptr);
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      const uint16_t value = static_cast<uint16_t>(Pattern(x, y));
      std::memcpy(pixels + y * image.Pitch() + 2 * x, &value, 2);
    }
  }
  image.Unlock();
}

testing::AssertionResult ScreenShowsPattern(Display& display, int width, int height) {
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  if (!display.ReadFrame(rgba, w, h)) return testing::AssertionFailure() << "nothing presented";
  if (w != width || h != height) return testing::AssertionFailure() << "screen " << w << "x" << h;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      int rgb[3];
      Expand565(Pattern(x, y), rgb);
      const uint8_t* shown = &rgba[static_cast<size_t>((y * w + x) * 4)];
      for (int c = 0; c < 3; ++c) {
        if (std::abs(shown[c] - rgb[c]) > 1) {
          return testing::AssertionFailure() << "pixel " << x << "," << y << " channel " << c << ": " << int(shown[c])
                                             << " shown, " << rgb[c] << " drawn";
        }
      }
    }
  }
  return testing::AssertionSuccess();
}

// A 4-vertex buffer holding the rectangle from (x0, y0) to (x1, y1) in one colour, untextured.
std::unique_ptr<VertexBuffer> Rectangle(Device3D& d3d, float x0, float y0, float x1, float y1, uint32_t argb) {
  std::unique_ptr<VertexBuffer> buffer;
  EXPECT_EQ(d3d.CreateVertexBuffer(VertexBufferDesc{0, kTLVertexFormat, 4}, &buffer), Result::ok);
  uint8_t* data = nullptr;
  uint32_t size = 0;
  EXPECT_EQ(buffer->Lock(0, &data, &size), Result::ok);
  const float corners[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  for (int i = 0; i < 4; ++i) {
    const float record[8] = {corners[i][0] - 0.5f, corners[i][1] - 0.5f, 0.5f, 1.0f, 0, 0, 0, 0};
    std::memcpy(data + 32 * i, record, sizeof record);
    std::memcpy(data + 32 * i + 16, &argb, 4);
    const uint32_t noFog = 0xFF000000;
    std::memcpy(data + 32 * i + 20, &noFog, 4);
  }
  buffer->Unlock();
  return buffer;
}

uint16_t PixelAt(ImageBuffer& image, int x, int y) {
  const uint8_t* pixels = image.Lock();
  uint16_t value = 0;
  if (pixels != nullptr) std::memcpy(&value, pixels + y * image.Pitch() + 2 * x, 2);
  image.Unlock();
  return value;
}

void UntexturedStates(Device3D& d3d) {
  d3d.SetRenderState(RenderState::zEnable, 0);
  d3d.SetRenderState(RenderState::cullMode, Cull::none);
  d3d.SetTexture(0, nullptr);
  d3d.SetTextureStageState(0, StageState::colorOp, TextureOp::selectArg1);
  d3d.SetTextureStageState(0, StageState::colorArg1, TextureArg::diffuse);
}

}  // namespace

TEST_F(DisplayPresent, AWindowedPresentShowsTheBackBuffer) {
  ImageBuffer& image = device_.Image();
  ASSERT_TRUE(image.IsReady());
  EXPECT_NE(image.FrontSurface(), image.BackSurface());
  EXPECT_TRUE(image.HasFrontRect());
  EXPECT_EQ(image.BitsPerPixel(), 16u);
  FillPattern(image);
  image.SwapBuffers(false);
  EXPECT_TRUE(ScreenShowsPattern(*device_.Context()->DirectDraw(), 640, 480));
}

TEST_F(DisplayPresent, AFullScreenFlipShowsTheBackBuffer) {
  Open(640, 480, 16, true);
  ImageBuffer& image = device_.Image();
  ASSERT_TRUE(image.IsReady());
  EXPECT_NE(image.FrontSurface()->Desc().caps & Caps::flip, 0u);
  FillPattern(image);
  image.SwapBuffers(false);
  EXPECT_TRUE(ScreenShowsPattern(*device_.Context()->DirectDraw(), 640, 480));
}

TEST_F(DisplayPresent, CopiesOntoTheScreenLandInTheWindowAtTheFrontRectangle) {
  // The menus draw into a buffer of their own and copy rectangles onto the screen.
  Open(640, 480, 16, false, false);
  const auto menus = Buffer(640, 480, kFormat565);
  FillPattern(*menus);
  ImageBuffer& screen = device_.Image();
  for (int y = 0; y < 480; y += 240) {
    for (int x = 0; x < 640; x += 320) {
      ASSERT_EQ(screen.Compose(menus.get(), {x, y, x + 320, y + 240}, {x, y, x + 320, y + 240}), Result::ok);
    }
  }
  EXPECT_TRUE(ScreenShowsPattern(*device_.Context()->DirectDraw(), 640, 480));
}

TEST_F(DisplayPresent, WhatTheDeviceDrawsIsReadBackWhenLocked) {
  DXContext* context = device_.Context();
  ASSERT_NE(context->Device(), nullptr);
  EXPECT_EQ(context->Device()->RenderTarget().get(), device_.Image().BackSurface());
  EXPECT_TRUE(device_.Image().BackSurface()->HasAttachedZBuffer());
  const platform::Rect corner{0, 0, 2, 1};
  ASSERT_EQ(context->Device()->Clear(nullptr, ClearFlags::target | ClearFlags::zBuffer, 0xFF0000FF, 1.0f), Result::ok);
  ASSERT_EQ(context->Device()->Clear(&corner, ClearFlags::target, 0xFFFF0000, 1.0f), Result::ok);
  const uint8_t* pixels = device_.Image().Lock();
  ASSERT_NE(pixels, nullptr);
  uint16_t first, third, below;
  std::memcpy(&first, pixels, 2);
  std::memcpy(&third, pixels + 4, 2);
  std::memcpy(&below, pixels + device_.Image().Pitch(), 2);
  device_.Image().Unlock();
  EXPECT_EQ(first, 0xF800);  // red in the top-left corner
  EXPECT_EQ(third, 0x001F);  // blue elsewhere
  EXPECT_EQ(below, 0x001F);
  EXPECT_GT(device_.GetMaxTextureWidth(), 0u);
}

// A scene holds the display from its start to its end: a present or a read of the screen from
// another thread waits for the end, while the scene may still make surfaces (which takes the
// display's lock). The child process has 20 s; a deadlock ends it with the alarm.
TEST_F(DisplayPresent, AReadOfTheScreenFromAnotherThreadWaitsForTheSceneToEnd) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        alarm(20);
        DXContext* context = device_.Context();
        Display& display = *context->DirectDraw();
        FillPattern(device_.Image());
        device_.Image().SwapBuffers(false);
        if (context->Device()->BeginScene() != Result::ok) _exit(2);
        std::thread reader([&display] {
          std::vector<uint8_t> rgba;
          int width = 0, height = 0;
          display.ReadFrame(rgba, width, height);
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the reader is waiting by now
        std::shared_ptr<Surface> texture;
        SurfaceRequest request;
        request.width = request.height = 16;
        if (display.CreateSurface(request, texture) != Result::ok) _exit(3);
        context->Device()->EndScene();
        reader.join();
        _exit(0);
      },
      testing::ExitedWithCode(0), "");
}

// A texture may go on another thread while a scene holds the display (its owner's lock may be one
// the scene waits for): dropping it does not wait for the scene's end, and its GPU image is let go
// at the context's next use. The child process has 20 s.
TEST_F(DisplayPresent, ATextureDroppedOnAnotherThreadDuringASceneDoesNotWaitForTheScene) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        alarm(20);
        DXContext* context = device_.Context();
        Display& display = *context->DirectDraw();
        std::shared_ptr<Surface> texture;
        SurfaceRequest request;
        request.width = request.height = 16;
        if (display.CreateSurface(request, texture) != Result::ok) _exit(2);
        {
          Display::GlScope scope(display);
          if (!scope.Current() || texture->SyncToGpu() == nullptr) _exit(3);
        }
        if (context->Device()->BeginScene() != Result::ok) _exit(4);
        std::promise<void> dropped;
        std::thread dropper([&texture, &dropped] {
          texture.reset();
          dropped.set_value();
        });
        const bool waited = dropped.get_future().wait_for(std::chrono::seconds(10)) != std::future_status::ready;
        context->Device()->EndScene();
        dropper.join();
        _exit(waited ? 5 : 0);
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(DisplayPresent, TheDriverDescriptionIsKeptForACrashReport) {
  char card[256];
  gCrashSituation.CardDescription(card, sizeof card);
  const std::string text = card;
  EXPECT_EQ(text.rfind("DXContext::Init - DriverInfo - \"", 0), 0u) << text;
  EXPECT_NE(text.find(", Vendor: "), std::string::npos) << text;
  EXPECT_EQ(text.find('\n'), std::string::npos) << text;
}

TEST_F(DisplayPresent, TheSameRenderTargetTwiceChangesNothing) {
  DXContext* context = device_.Context();
  EXPECT_FALSE(context->SetRenderTarget(device_.Image().SharedBackSurface()));
  const auto other = std::make_unique<ImageBuffer>();
  ASSERT_TRUE(other->Setup(&device_, 640, 480, ImageBuffer::kSystemRender));
  EXPECT_TRUE(context->SetRenderTarget(other->SharedBackSurface()));
  // The depth buffer went with the target.
  EXPECT_TRUE(other->BackSurface()->HasAttachedZBuffer());
  EXPECT_FALSE(device_.Image().BackSurface()->HasAttachedZBuffer());
  EXPECT_TRUE(context->SetRenderTarget(device_.Image().SharedBackSurface()));
}

TEST_F(DisplayPresent, AnEightBitModeCannotBeARenderTarget) {
  Open(640, 480, 8, true);
  EXPECT_TRUE(device_.Image().IsReady());
  EXPECT_EQ(device_.Context()->Device(), nullptr);
  EXPECT_EQ(device_.Image().BitsPerPixel(), 8u);
}

// Draws stream their vertices and indices into buffers of the context that start at 1 MiB of
// indices: a draw of more grows them and is drawn whole, and the draws after it land too.
TEST_F(DisplayPresent, ADrawLargerThanTheStreamingBuffersIsDrawnWhole) {
  Device3D& d3d = *device_.Context()->Device();
  UntexturedStates(d3d);
  ASSERT_EQ(d3d.Clear(nullptr, ClearFlags::target, 0xFF000000, 1.0f), Result::ok);
  const auto red = Rectangle(d3d, 0, 0, 8, 8, 0xFFFF0000);
  const auto blue = Rectangle(d3d, 8, 0, 16, 8, 0xFF0000FF);
  // The same two triangles 100,000 times: 600,000 indices, 1.2 MB.
  std::vector<uint16_t> indices;
  for (int i = 0; i < 100000; ++i) indices.insert(indices.end(), {0, 1, 2, 0, 2, 3});
  ASSERT_EQ(d3d.BeginScene(), Result::ok);
  EXPECT_EQ(d3d.DrawIndexedPrimitiveVB(Primitive::triangleList, *red, 0, 4, indices.data(),
                                       static_cast<uint32_t>(indices.size())),
            Result::ok);
  EXPECT_EQ(d3d.DrawIndexedPrimitiveVB(Primitive::triangleList, *blue, 0, 4, indices.data(), 6), Result::ok);
  ASSERT_EQ(d3d.EndScene(), Result::ok);
  EXPECT_EQ(PixelAt(device_.Image(), 2, 4), 0xF800);
  EXPECT_EQ(PixelAt(device_.Image(), 12, 4), 0x001F);
}

// What a draw leaves bound (its clipping to the viewport among it) never reaches what is
// presented next: the whole back buffer is shown.
TEST_F(DisplayPresent, APresentAfterADrawClippedToASmallViewportShowsTheWholeFrame) {
  Device3D& d3d = *device_.Context()->Device();
  UntexturedStates(d3d);
  d3d.SetTextureStageState(0, StageState::magFilter, MagFilter::linear);
  ASSERT_EQ(d3d.SetViewport(Viewport{8, 8, 16, 16}), Result::ok);
  const auto green = Rectangle(d3d, 0, 0, 640, 480, 0xFF00FF00);
  ASSERT_EQ(d3d.BeginScene(), Result::ok);
  ASSERT_EQ(d3d.DrawPrimitiveVB(Primitive::triangleFan, *green, 0, 4), Result::ok);
  ASSERT_EQ(d3d.EndScene(), Result::ok);
  EXPECT_EQ(PixelAt(device_.Image(), 12, 12), 0x07E0) << "inside the viewport";
  EXPECT_NE(PixelAt(device_.Image(), 100, 100), 0x07E0) << "outside it";
  ASSERT_EQ(d3d.SetViewport(Viewport{0, 0, 640, 480}), Result::ok);
  FillPattern(device_.Image());
  device_.Image().SwapBuffers(false);
  EXPECT_TRUE(ScreenShowsPattern(*device_.Context()->DirectDraw(), 640, 480));
}
