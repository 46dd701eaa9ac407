/*
 * Brings the game window, the resource manager, graphics and theater up and down around each frame
 * test, and turns a drawn frame into a file that command-line tools can compare. FrameTest opens
 * the window, then starts the graphics, and stops them again in its TearDown, while the window
 * stays for the next test. WritePpm and Shell work as a pair: one writes the image, the other
 * returns what a tool prints about it.
 */
#include "OTWFrameSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "app/DisplayConfig.h"
#include "app/GameFlowMessages.h"
#include "app/PlayerOptions.h"
#include "graphics/device/ImageBuffer.h"
#include "graphics/render/GraphicsStartup.h"
#include "graphics/terrain/TMap.h"
#include "platform/Thread.h"
#include "resmgr/ResMgr.h"

namespace otwframe {

intptr_t ModeMessages(platform::WindowHandle, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (message == GameFlow::kEnterDisplayMode) {
    // lParam packs two 16-bit numbers, low half first: 0x03000400 passes 1024, then 768.
    gDisplayConfig.OnEnterMode(static_cast<int>(wParam), static_cast<int>(lParam & 0xffff), static_cast<int>(lParam >> 16));
  } else if (message == GameFlow::kLeaveDisplayMode) {
    gDisplayConfig.OnLeaveMode();
  }
  return 0;
}

void OpenGameWindow() {
  platform::SetMainThread();
  // Every fixture SetUp calls this, so an existing window is kept and only the first call sets one
  // up.
  if (GameWindowHandle() != nullptr) return;
  gDisplayConfig.fullScreen = 0;
  gDisplayConfig.Setup(ModeMessages);
}

bool StartSampleGraphics() {
  const std::string data = CALIX_SAMPLE_DATA;
  ResExit();
  ResInit(nullptr);
  if (ResCreatePath(data.c_str(), false) != 1 || ResAddPath((data + "/Art").c_str(), true) != 1) return false;
  gPlayerOptions.SetDefaults();
  GraphicsStartup();
  const std::string theater = data + "\\terrdata\\korea", objects = data + "\\terrdata\\objects";
  SetupTheater(theater.c_str(), (data + "\\terrdata\\misctex").c_str(), objects.c_str(), objects.c_str());
  ResSetDirectory(data.c_str());
  return TheMap.LevelCount() > 0;
}

void StopSampleGraphics() {
  // Pending loads are cancelled before the graphics go, and the resource manager closes last.
  GraphicsCancelLoads();
  GraphicsShutdown();
  TheMap.Cleanup();
  ResExit();
}

void WritePpm(ImageBuffer& image, const std::string& path) {
  const uint8_t* memory = image.Lock(nullptr, false);
  // On a failed lock this leaves WritePpm only; the caller runs on with the failure recorded.
  ASSERT_NE(memory, nullptr);
  const int bytes = static_cast<int>(image.BackDesc().format.BytesPerPixel());
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << image.Width() << " " << image.Height() << "\n255\n";
  for (int row = 0; row < image.Height(); ++row) {
    for (int column = 0; column < image.Width(); ++column) {
      uint32_t value = 0;
      // Rows are stepped by the pitch, which may exceed width times bytes. The zeroed value keeps
      // the upper bytes clear for pixels under four bytes.
      std::memcpy(&value, memory + row * image.Pitch() + column * bytes, static_cast<size_t>(bytes));
      const uint32_t colour = image.PixelToPixel32(value);  // 0xAABBGGRR
      const char rgb[3] = {static_cast<char>(colour & 0xff), static_cast<char>((colour >> 8) & 0xff),
                           static_cast<char>((colour >> 16) & 0xff)};
      out.write(rgb, 3);
    }
  }
  image.Unlock();
}

std::string Shell(const std::string& command) {
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  // A pipe that can't be opened looks the same to callers as a command that printed nothing.
  if (pipe == nullptr) return output;
  std::array<char, 256> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) output += buffer.data();
  ::pclose(pipe);
  return output;
}

platform::PowerStatus OnMains() {
  platform::PowerStatus status;
  status.known = true;
  status.mains = platform::PowerStatus::kOnMains;
  return status;
}

}  // namespace otwframe
