#pragma once
// What the headless flight-frame tests share: the game window's display-mode messages, the sample
// installation's graphics and theater started and stopped, the drawn image as a PPM for
// ImageMagick and a shell command's output.
#include <cstdint>
#include <string>

#include "platform/PowerStatus.h"
#include "platform/desktop/GameWindow.h"

class ImageBuffer;

namespace otwframe {

// The game window's procedure of these tests: the display mode's enter and leave messages only.
intptr_t ModeMessages(platform::WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);
// The game window, made once for the test program.
void OpenGameWindow();
// The sample installation's resource paths, graphics and theater; false when the theater has no
// levels. Stopped in the opposite order.
bool StartSampleGraphics();
void StopSampleGraphics();
// The image as a binary PPM.
void WritePpm(ImageBuffer& image, const std::string& path);
std::string Shell(const std::string& command);
platform::PowerStatus OnMains();

}  // namespace otwframe
