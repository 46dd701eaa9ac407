#pragma once
// A renderer's world for the tests: the headless display with the texture module, the sample
// installation's folders registered with the resource manager (its fonts in the font table), a
// 32-bit render buffer, and the settings the renderers read put back after each test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ConfigVars.h"
#include "graphics/TextureFixture.h"
#include "graphics/render/FontTable.h"
#include "graphics/render/Render2D.h"
#include "platform/video/VideoFormat.h"
#include "resmgr/ResMgr.h"

class RenderFixture : public TextureFixture {
 protected:
  static constexpr int kWidth = 320, kHeight = 160;

  void SetUp() override {
    TextureFixture::SetUp();
    zBuffer_ = g_bZBuffer;
    zBufferTest_ = g_nZBufferTest;
    g_bZBuffer = false;
    const std::string data = CALIX_SAMPLE_DATA;
    ResExit();
    ResInit(nullptr);
    ASSERT_EQ(ResCreatePath(data.c_str(), false), 1);
    ASSERT_EQ(ResAddPath((data + "/Art").c_str(), true), 1);
    ResSetDirectory(data.c_str());
    buffer_ = Buffer(kWidth, kHeight, platform::video::kFormatX888, true, ImageBuffer::kSystemRender);
  }
  void TearDown() override {
    ReleaseFonts();
    gFontTable.fontCount = 0;
    gFontTable.currentFont = 0;
    ResExit();
    g_bZBuffer = zBuffer_;
    g_nZBufferTest = zBufferTest_;
    buffer_.reset();
    TextureFixture::TearDown();
  }

  // The buffer's pixels as red, green, blue bytes, rows from the top.
  std::vector<uint8_t> Rgb() {
    std::vector<uint8_t> rgb;
    for (const uint32_t pixel : Pixels(*buffer_)) {
      rgb.push_back(static_cast<uint8_t>(pixel >> 16));
      rgb.push_back(static_cast<uint8_t>(pixel >> 8));
      rgb.push_back(static_cast<uint8_t>(pixel));
    }
    return rgb;
  }

  std::unique_ptr<ImageBuffer> buffer_;

 private:
  bool zBuffer_ = true;
  int32_t zBufferTest_ = 2;
};
