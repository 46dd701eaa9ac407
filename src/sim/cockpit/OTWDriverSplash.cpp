// OTWDriverClass: the loading picture shown while the sim is entered (frames 0 to 4 as the entry
// passes its steps) and the leave picture shown as it is left or while recordings are imported,
// on the driver's renderer and back buffer (SplashScreen.h).
#include <cstdio>
#include <string>

#include "graphics/device/DisplayDevice.h"
#include "graphics/device/ImageBuffer.h"
#include "graphics/otw/RenderOTW.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/cockpit/SplashScreen.h"
#include "sim/cockpit/panels/CockpitManager.h"
#include "sim/cockpit/panels/CockpitTypes.h"

namespace {

struct CockpitFolders {
  std::string cockpit, variant;
};

CockpitFolders ChosenCockpit(const CockpitManager* cockpit) {
  if (cockpit == nullptr) return {};
  const int entry = cockpit->Entry();
  if (entry < 0 || static_cast<size_t>(entry) >= gCockpitTypes.size()) return {};
  const CockpitTypeEntry& e = gCockpitTypes[static_cast<size_t>(entry)];
  return {e.cockpit, e.variant};
}

// The splash pictures go through the 3D device as the cockpit does with the display setting that
// draws it through the device. That setting is on by default and the options record has no field
// for it yet: on, wherever the display has a 3D device.
bool ThroughDevice(const ImageBuffer* back) {
  return back != nullptr && back->Device() != nullptr && back->Device()->Context() != nullptr;
}

bool ReadPicture(SplashScreen& splash, const char* name, bool loading, const ImageBuffer* back,
                 const CockpitManager* cockpit) {
  const CockpitFolders folders = ChosenCockpit(cockpit);
  return splash.Read(name, loading, back->Width(), back->Height(), folders.cockpit, folders.variant);
}

}  // namespace

void OTWDriverClass::LoadSplashScreen() {
  gSplashScreen.Release();
  if (displayImage == nullptr) return;
  if (ReadPicture(gSplashScreen, kLoadSplashName, true, displayImage, cockpit)) {
    gSplashScreen.Prepare(displayImage, ThroughDevice(displayImage));
  }
}

void OTWDriverClass::SplashScreenUpdate(int frame) { gSplashScreen.DrawFrame(renderer, displayImage, frame); }

void SplashScreenUpdate(int frame) { OTWDriver.SplashScreenUpdate(frame); }

void OTWDriverClass::ShowLeaveScreen(int tapeNumber, int tapeCount) {
  char text[80] = "";
  if (tapeNumber != 0) std::snprintf(text, sizeof text, "Importing ACMI tape %d of %d", tapeNumber, tapeCount);
  ShowLeaveScreenText(text);
}

void OTWDriverClass::ShowLeaveScreenText(const char* text) {
  if (displayImage == nullptr) return;
  SplashScreen leave;
  if (ReadPicture(leave, kLeaveScreenName, false, displayImage, cockpit)) leave.Prepare(displayImage, ThroughDevice(displayImage));
  const int font = cockpit != nullptr ? cockpit->WarnFont() : -1;
  leave.DrawOnce(renderer, displayImage, text, font);
}
