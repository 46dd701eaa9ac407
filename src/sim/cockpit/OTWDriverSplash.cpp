// OTWDriverClass: the loading screen shown while the sim is entered. The entry draws its frames 0
// to 4 as its steps pass (the display, the flight coming out of the campaign, the aircraft, the
// scenery, the start); each frame clears the screen to black and shows "Loading", the step under
// way and a bar of five boxes, one filled for each step reached. The loading picture that goes
// behind them is not built yet.
#include <cstdint>

#include "app/log/LogFile.h"
#include "app/log/NotBuiltYet.h"
#include "graphics/device/ImageBuffer.h"
#include "graphics/otw/RenderOTW.h"
#include "graphics/render/FontTable.h"
#include "sim/cockpit/OTWDriver.h"

namespace {

constexpr int kSplashFrames = 5;
constexpr const char* kSplashSteps[kSplashFrames] = {
    "Starting the display", "Bringing the flight into the world", "Placing the aircraft", "Loading the scenery",
    "Starting the flight"};
constexpr uint32_t kBlack = 0xFF000000u, kWhite = 0xFFFFFFFFu;
constexpr float kBoxWidth = 0.08f, kBoxGap = 0.04f, kBoxTop = -0.2f, kBoxBottom = -0.26f;
constexpr float kFillStep = 0.004f;

void DrawStepBox(Display2D& display, int box, bool filled) {
  const float left = -(kSplashFrames * kBoxWidth + (kSplashFrames - 1) * kBoxGap) / 2.0f +
                     static_cast<float>(box) * (kBoxWidth + kBoxGap);
  const float right = left + kBoxWidth;
  display.Line(left, kBoxTop, right, kBoxTop);
  display.Line(right, kBoxTop, right, kBoxBottom);
  display.Line(right, kBoxBottom, left, kBoxBottom);
  display.Line(left, kBoxBottom, left, kBoxTop);
  if (!filled) return;
  for (float y = kBoxBottom; y < kBoxTop; y += kFillStep) display.Line(left, y, right, y);
}

}  // namespace

void OTWDriverClass::SplashScreenUpdate(int frame) {
  if (frame < 0 || frame >= kSplashFrames) {
    LogError("Bad frame requested for the splash screen", __LINE__, __FILE__, __DATE__);
    return;
  }
  NotBuiltYet("OTWDriverClass::LoadSplashScreen");
  LogPrint(LogCat::graphics, LogLevel::notice, "SplashScreenUpdate(%d)", frame);
  if (renderer == nullptr || displayImage == nullptr) return;
  renderer->SetViewport(-1.0f, 1.0f, 1.0f, -1.0f);
  renderer->SetBackground(kBlack);
  renderer->StartFrame();
  renderer->ClearFrame(1);
  const uint32_t colour = renderer->GetColor();
  renderer->SetColor(kWhite);
  const float scale = gFontTable.textScale;
  gFontTable.textScale = 2.0f;
  renderer->TextMiddleCentre(0.0f, 0.15f, "Loading");
  gFontTable.textScale = scale;
  renderer->TextMiddleCentre(0.0f, -0.05f, kSplashSteps[frame]);
  for (int box = 0; box < kSplashFrames; ++box) DrawStepBox(*renderer, box, box <= frame);
  renderer->SetColor(colour);
  renderer->FinishFrame();
  displayImage->SwapBuffers(false);
}

void OTWDriverClass::CleanupSplashScreen() {}
