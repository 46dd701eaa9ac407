/*
 * Gives each test a freshly opened 640x480, 16-bit windowed display and closes it afterwards.
 * SetUp prepares the global device manager once per process and then calls Open, which a test may
 * call again to replace the window and mode. Buffers made by Buffer belong to the test but point
 * at the fixture's device. Fill and Pixels are counterparts that lock a buffer, walk it by its
 * pitch and unlock it.
 */
#pragma once
// A display device opened headless (EGL surfaceless on Mesa) in a window of its own, and small
// image buffers on it with pixels set and read by position.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "graphics/device/DeviceManager.h"
#include "graphics/device/DisplayDevice.h"
#include "platform/desktop/GameWindow.h"

class DisplayFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetMainThread();
    if (!TheDeviceManager.IsSetUp()) TheDeviceManager.Setup();
    ASSERT_TRUE(TheDeviceManager.IsSetUp()) << "no OpenGL 3.3 device (Mesa's EGL surfaceless platform)";
    Open(640, 480, 16, false);
  }
  void TearDown() override { device_.Cleanup(); }

  void Open(int width, int height, int depth, bool fullScreen, bool drawIntoBack = true) {
    // The device goes first, because assigning window_ below destroys the window it was set up
    // with.
    device_.Cleanup();
    platform::WindowOptions options;
    options.x = 0;
    options.y = 0;
    options.clientWidth = width;
    options.clientHeight = height;
    window_ = platform::Window::Create(options, nullptr);
    device_.Setup(0, 0, width, height, depth, fullScreen, false, window_.get(), drawIntoBack);
    ASSERT_NE(device_.Context(), nullptr);
  }

  std::unique_ptr<ImageBuffer> Buffer(int width, int height, const platform::video::PixelFormat& format,
                                      bool drawIntoBack = true, int kind = ImageBuffer::kOffscreen) {
    auto buffer = std::make_unique<ImageBuffer>();
    ImageBuffer::SetupRecord record;
    record.device = &device_;
    record.width = width;
    record.height = height;
    record.kind = kind;
    record.format = &format;
    record.drawIntoBack = drawIntoBack;
    // A failed setup is reported, but the buffer is still returned, since a fatal assertion can't
    // be used in a function that returns a value.
    EXPECT_TRUE(buffer->Setup(record));
    return buffer;
  }

  // Pixels row by row; the buffer's size decides how many.
  static void Fill(ImageBuffer& buffer, const std::vector<uint32_t>& pixels) {
    uint8_t* memory = buffer.Lock();
    ASSERT_NE(memory, nullptr);
    const uint32_t bytes = buffer.BackDesc().format.BytesPerPixel();
    for (int y = 0; y < buffer.Height(); ++y) {
      for (int x = 0; x < buffer.Width(); ++x) {
        const uint32_t value = pixels[static_cast<size_t>(y * buffer.Width() + x)];
        // Copies the low bytes of the value on a little-endian machine: at 2 bytes per pixel,
        // 0xF800 is stored as 00 F8. Rows advance by the pitch, which may exceed width times pixel
        // size.
        std::memcpy(memory + y * buffer.Pitch() + x * static_cast<int>(bytes), &value, bytes);
      }
    }
    buffer.Unlock();
  }
  static void FillWith(ImageBuffer& buffer, uint32_t value) {
    Fill(buffer, std::vector<uint32_t>(static_cast<size_t>(buffer.Width() * buffer.Height()), value));
  }
  // Pixels (x888) as a binary PPM image, for the outside tools that compare frames.
  static std::vector<uint8_t> Ppm(const std::vector<uint32_t>& pixels, int width, int height) {
    const std::string header = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    std::vector<uint8_t> bytes(header.begin(), header.end());
    for (const uint32_t p : pixels) {
      bytes.push_back(static_cast<uint8_t>(p >> 16));
      bytes.push_back(static_cast<uint8_t>(p >> 8));
      bytes.push_back(static_cast<uint8_t>(p));
    }
    return bytes;
  }
  static std::vector<uint32_t> Pixels(ImageBuffer& buffer) {
    std::vector<uint32_t> pixels;
    const uint8_t* memory = buffer.Lock();
    // A failed lock gives an empty vector.
    if (memory == nullptr) return pixels;
    const uint32_t bytes = buffer.BackDesc().format.BytesPerPixel();
    for (int y = 0; y < buffer.Height(); ++y) {
      for (int x = 0; x < buffer.Width(); ++x) {
        // Starts at zero so the bytes a narrow pixel doesn't fill stay clear.
        uint32_t value = 0;
        std::memcpy(&value, memory + y * buffer.Pitch() + x * static_cast<int>(bytes), bytes);
        pixels.push_back(value);
      }
    }
    buffer.Unlock();
    return pixels;
  }

  // Declared before device_, so it is destroyed after the device that was given its raw pointer.
  std::unique_ptr<platform::Window> window_;
  DisplayDevice device_;
};
