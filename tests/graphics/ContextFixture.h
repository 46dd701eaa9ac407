/*
 * Builds rendering contexts whose drawing goes to a recording device, and supplies the textures
 * and image buffers that tests draw with. The global settings are copied before a test and written
 * back after it, so a test may change them freely. Contexts belong to the fixture, which cleans
 * them up while the display still exists; tests only get references. Each context has its own log
 * of state calls, found by the order in which the contexts were made.
 */
#pragma once
// A rendering context on the headless display that draws through a recording device, with the
// settings the context reads put back after each test.
#include <memory>
#include <vector>

#include "DisplayFixture.h"
#include "RecordingDevice.h"
#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "graphics/device/ContextStateTable.h"
#include "graphics/device/DXContext.h"
#include "graphics/device/TextureHandle.h"
#include "platform/video/VideoDisplay.h"
#include "platform/video/VideoSurface.h"

class ContextFixture : public DisplayFixture {
 protected:
  void SetUp() override {
    DisplayFixture::SetUp();
    saved_ = Settings::Take();
    gContextHardwareCheck = ContextHardwareCheck{};
  }
  void TearDown() override {
    // Contexts go first, since they were set up on the display that the base class takes down at
    // the end.
    for (auto& context : contexts_) context->Cleanup();
    contexts_.clear();
    saved_.Put();
    gContextHardwareCheck = ContextHardwareCheck{};
    DisplayFixture::TearDown();
  }

  // A context set up on the display's image buffer, drawing through `device`.
  testsupport::RecordingContext& MakeContext(testsupport::RecordingDevice& device, ImageBuffer* image = nullptr) {
    // Each log is allocated separately, so its address stays valid for the device and the context
    // when the list of logs grows.
    logs_.push_back(std::make_unique<std::vector<testsupport::SetStateCall>>());
    auto* log = logs_.back().get();
    // A device writes to one log at a time: a second context on the same device redirects its
    // calls to the new log.
    device.setStateLog = log;
    contexts_.push_back(std::make_unique<testsupport::RecordingContext>(log));
    testsupport::RecordingContext& context = *contexts_.back();
    context.SetDevice(&device);
    // A failed setup marks the test as failed but does not stop it, as the function still has to
    // return a reference.
    EXPECT_TRUE(context.Setup(image != nullptr ? image : &device_.Image(), device_.Context()));
    return context;
  }
  std::vector<testsupport::SetStateCall>& LogOf(size_t n) { return *logs_[n]; }

  // An image buffer the 3D device can render into.
  std::unique_ptr<ImageBuffer> RenderBuffer(int width, int height, const platform::video::PixelFormat& format) {
    return Buffer(width, height, format, true, ImageBuffer::kSystemRender);
  }
  // A texture of the display, its texels all zero.
  std::unique_ptr<TextureHandle> MakeTexture(int width, int height, const platform::video::PixelFormat& format) {
    auto texture = std::make_unique<TextureHandle>();
    platform::video::SurfaceRequest request;
    request.caps = platform::video::Caps::texture;
    request.width = width;
    request.height = height;
    // The request only points at the caller's format, which therefore has to last until the
    // surface is created.
    request.format = &format;
    EXPECT_EQ(device_.Context()->DirectDraw()->CreateSurface(request, texture->surface), platform::video::Result::ok);
    texture->width = texture->imageWidth = width;
    texture->height = texture->imageHeight = height;
    return texture;
  }

  struct Settings {
    bool zBuffer, alphaBatching;
    int32_t fogRenderState, zBufferTest, mip;
    float farDistance;
    uint8_t anisotropic, mipTerrain;
    int32_t mipObjects;
    static Settings Take() {
      // The values are matched by position, so their order must follow the field declarations. The
      // last three come from player options with different names, and Put has to write each back
      // to the same option.
      return Settings{g_bZBuffer,       g_bAlphaBatching, g_nFogRenderState, g_nZBufferTest,
                      g_nMIP,           g_fZBufferFarDistance, gPlayerOptions.TextureOption,
                      gPlayerOptions.SetupOptionB, gPlayerOptions.RenderSetting};
    }
    void Put() const {
      g_bZBuffer = zBuffer;
      g_bAlphaBatching = alphaBatching;
      g_nFogRenderState = fogRenderState;
      g_nZBufferTest = zBufferTest;
      g_nMIP = mip;
      g_fZBufferFarDistance = farDistance;
      gPlayerOptions.TextureOption = anisotropic;
      gPlayerOptions.SetupOptionB = mipTerrain;
      gPlayerOptions.RenderSetting = mipObjects;
    }
  };

  Settings saved_{};
  testsupport::RecordingDevice recorder_;  // outlives the contexts
  // Declared before the contexts and so destroyed after them, because each context holds a plain
  // pointer to its log.
  std::vector<std::unique_ptr<std::vector<testsupport::SetStateCall>>> logs_;
  std::vector<std::unique_ptr<testsupport::RecordingContext>> contexts_;
};
