// The cockpit's fonts: the font records that load one font per screen resolution, and the font
// queries the HUD, the MFDs, the up-front controls, the kneeboard and the menus use.
#include <string>

#include "app/Version.h"
#include "app/log/LogFile.h"
#include "graphics/render/FontTable.h"
#include "graphics/render/Render2D.h"
#include "sim/cockpit/panels/CockpitManager.h"
#include "sim/cockpit/panels/CockpitTypes.h"

namespace {

constexpr uint32_t kFontTextureFlags = 160;

// Fills the resolutions a record leaves empty from the nearest defined one below, or the first
// defined one; false when none is defined.
bool FillFontNames(std::string names[4], int number) {
  int first = -1;
  // Stops at the first defined name, so first is the lowest resolution that has one; it stays -1
  // when all four are empty.
  for (int i = 0; i < 4 && first < 0; ++i) {
    if (!names[i].empty()) first = i;
  }
  if (first < 0) return false;
  for (int i = 0; i < 4; ++i) {
    if (!names[i].empty()) continue;
    LogPrint(LogCat::cockpit, LogLevel::notice, "Missing font definition for resolution %d on font number %d", i, number);
    // Filling upwards matters: names[i - 1] is already complete when a later gap reads it. With
    // only resolution 1 defined, 0 takes names[1] through first, 2 copies 1, and 3 copies the
    // freshly filled 2.
    names[i] = i > first ? names[i - 1] : names[first];
  }
  return true;
}

}  // namespace

// Only the width counts, and each limit belongs to the higher class: 1023 gives 0, 1024 gives 1,
// 1280 gives 2, and 1600 or more gives 3.
int CockpitManager::GetResolutionIndex(int screenWidth) {
  if (screenWidth < 1024) return 0;
  if (screenWidth < 1280) return 1;
  if (screenWidth < 1600) return 2;
  return 3;
}

// Works on a copy of the names because FillFontNames writes into its array. The number is checked
// before it indexes any table, and each kind of failure drops through to the one report at the
// end.
void CockpitManager::LoadFont(const std::string given[4], int number) {
  std::string names[4] = {given[0], given[1], given[2], given[3]};
  std::string rct = "(no name)";
  if (number >= 0 && number < kCockpitFontSlots && FillFontNames(names, number)) {
    std::string name = names[GetResolutionIndex(screenWidth_)];
    std::string folder = std::string(kCockpitArtFolder) + "Common\\fonts\\";
    // A leading '+' selects the cockpit's own fonts folder instead of the common one: "+hud"
    // becomes folder_ plus "fonts\hud". Reading name[0] relies on FillFontNames having left no
    // name empty.
    if (name[0] == '+') name.erase(0, 1), folder = folder_ + "fonts\\";
    rct = folder + name + ".rct";
    Texture& texture = gFontTable.textures[number];
    // The slot lives in the global font table and can still hold an earlier font, so that one is
    // released before the new image goes in.
    texture.FreeTexture();
    texture.FreeImage();
    if (ReadFontRects(number, rct.c_str()) && texture.LoadImage((folder + name + ".gif").c_str(), kFontTextureFlags, false)) {
      texture.CreateTexture((name + ".gif").c_str());
      // The font queries test an index against this count and not against fontLoaded, so font
      // numbers have to run from 0 without gaps.
      ++loadedFontCount;
      fontLoaded[number] = true;
      return;
    }
  }
  // The path still reads "(no name)" here when the number was out of range or no resolution had a
  // name.
  LogPrint(LogCat::cockpit, LogLevel::warn, "FONT FILE %s could not be read", rct.c_str());
  const std::string text = "FONT '" + rct + "' could not be read, font ID #" + std::to_string(number);
  LogError(text.c_str(), __LINE__, "cpmanager", kBuildDate);
}

// Valid indices are those of the fonts loaded: 0 to the count less one.
int CockpitManager::PanelFont(int panelValue, int which, const char* name) {
  // A panel value of -1 means the panel names no font of its own; the manager's stored index is
  // then used, as it is without an active panel.
  const bool fromPanel = active_ != nullptr && panelValue != -1;
  const int value = fromPanel ? panelValue : fonts_[which];
  if (value >= 0 && value < loadedFontCount) return value;
  if (active_ != nullptr) {
    LogPrint(LogCat::cockpit, LogLevel::anytime, "WARNING: bad %s value %d on panel ID %d - only %d fonts loaded", name,
             value, active_->idNum, loadedFontCount);
  } else {
    LogPrint(LogCat::cockpit, LogLevel::anytime,
             "WARNING: bad %s definition in cockpit manager panel (%d - only %d fonts loaded)", name, value,
             loadedFontCount);
  }
  // Font 0 stands in for this call only. The bad value is left where it was, so the warning comes
  // again at the next call.
  return 0;
}

int CockpitManager::HudFont() { return PanelFont(active_ != nullptr ? active_->hudFont : -1, kHud, "HudFont"); }
int CockpitManager::MFDFont() { return PanelFont(active_ != nullptr ? active_->mfdFont : -1, kMfd, "MFDFont"); }
int CockpitManager::DEDFont() { return PanelFont(active_ != nullptr ? active_->dedFont : -1, kDed, "DEDFont"); }

// Takes the stored index by reference and overwrites a bad one with 0, so later calls pass
// silently once a font is loaded. Asking before the fonts are loaded therefore loses the stored
// index for good.
int CockpitManager::CheckedFont(int& stored, const char* name) {
  if (stored >= 0 && stored < loadedFontCount) return stored;
  LogPrint(LogCat::cockpit, LogLevel::anytime,
           "WARNING: bad %s definition in cockpit manager panel (%d - only %d fonts loaded)", name, stored,
           loadedFontCount);
  stored = 0;
  return 0;
}
