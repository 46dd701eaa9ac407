/*
 * Runs the multi-function displays, each showing one drawable at a time according to its mode. The
 * pages in MfdOwnPage are shared: a constructor makes those that do not exist yet, and the
 * destructor of the last live display deletes them. SetOwnship releases the current drawable and
 * sets the mode afresh, and button presses go to whatever drawable is shown. Page slots and
 * selections can be written to and read from a profile file.
 */
#include "sim/avionics/mfd/MFDClass.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "app/ConfigVars.h"
#include "graphics/device/ImageBuffer.h"
#include "graphics/render/PanelDisplay3D.h"
#include "graphics/render/Render2D.h"
#include "platform/files/ProfileText.h"
#include "sim/avionics/AvionicsHooks.h"
#include "sim/avionics/mfd/MFDLayout.h"
#include "sim/avionics/mfd/MfdPages.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/sensors/Drawable.h"

MFDClass* MfdDisplay[MFDClass::kMfds] = {};
DrawableClass* MfdOwnPage[MFDClass::kOwnPages] = {};

namespace {

constexpr uint32_t kLevelColours[MFDClass::kDimmest + 1] = {0xffffffffu, 0xffb0b0b0u, 0xff7f7f7fu, 0xff3f3f3fu,
                                                              0xff1f1f1fu};

// The MFDs alive: the shared pages go with the last of them, so that no MFD keeps a page that an
// earlier destructor deleted.
int gLiveMfds = 0;

// Fills just the empty entries, so a second display reuses the pages of the first. A page that
// could not be made gets a BLANK of its own, not a shared one, because DeleteOwnPages deletes each
// entry separately.
void MakeOwnPages() {
  for (int page = 0; page < MFDClass::kOwnPages; ++page) {
    if (MfdOwnPage[page] == nullptr) MfdOwnPage[page] = MakeMfdPage(page).release();
  }
  for (DrawableClass*& page : MfdOwnPage) {
    if (page == nullptr) page = MakeMfdPage(MFDClass::BLANK).release();
  }
}

void DeleteOwnPages() {
  for (DrawableClass*& page : MfdOwnPage) {
    if (page == nullptr) continue;
    page->DisplayExit();
    delete page;
    page = nullptr;
  }
}

bool PlayerFlies() {
  const SimMoverClass* player = SimDriver.PlayerEntity();
  return player != nullptr && IsPlayerVehicle(player);
}

// A page's drawable that ends while an MFD shows it leaves that MFD showing nothing.
void ForgetDrawable(DrawableClass* gone) {
  for (MFDClass* mfd : MfdDisplay) {
    if (mfd != nullptr && mfd->drawable == gone) mfd->drawable = nullptr;
  }
}

}  // namespace

MFDClass::MFDClass(int mfdId, ImageBuffer* mainImage) : id(mfdId) {
  ++gLiveMfds;
  DrawableClass::destroyed = &ForgetDrawable;
  mfdlayout::DefaultSlots(id, slots);
  const int side = CurrentMfdScreenLayout().side;
  ownImage = std::make_unique<ImageBuffer>();
  // The device is checked before Setup uses it. ownImage exists even when this is skipped, because
  // SetImageBuffer falls back to it.
  if (mainImage != nullptr && mainImage->Device() != nullptr &&
      ownImage->Setup(mainImage->Device(), side, side, ImageBuffer::kSystemRender)) {
    ownImage->SetChromaKey(0);
  }
  ImageBuffer* target = avionicshook::ImageTarget();
  image = target != nullptr ? target : mainImage;
  mode = restoreMode = slots[kNavGroup][0];
  MfdViewportOf(id, viewport);
  viewpoint = avionicshook::MainViewpoint();
  MakeOwnPages();
  panel = std::make_unique<PanelDisplay3D>();
  panel->Setup(nullptr);
  if (id == 0 ? g_b3dMFDLeft : g_b3dMFDRight) panel->SetPanelCorners(mfdlayout::PanelCorners(id));
  savedMode = HSD;
}

MFDClass::~MFDClass() {
  // The drawable is released while the shared pages still exist; deleting them comes later, and
  // only with the last display.
  FreeDrawable();
  if (ownImage != nullptr) ownImage->Cleanup();
  ownImage.reset();
  mode = BLANK;
  drawable = nullptr;
  if (--gLiveMfds == 0) DeleteOwnPages();
  panel.reset();
}

// Records the request in pending and switches nothing itself. SetNewMasterMode writes the same
// pending field, so the later of the two requests replaces the earlier.
int MFDClass::SetNewMode(int page) {
  newMode = page;
  pending = kNewMode;
  return page;
}

int MFDClass::SetNewMasterMode(int masterGroup) {
  newGroup = masterGroup;
  pending = kNewGroup;
  return masterGroup;
}

void MFDClass::SetOwnship(SimVehicleClass* vehicle) {
  const SimMoverClass* player = SimDriver.PlayerEntity();
  // The mode is remembered when the display leaves the player's vehicle, and this must happen
  // before platform and mode are overwritten below. Coming back to the player restores it; any
  // other vehicle, or none, gets BLANK.
  if (platform != nullptr && platform == player && vehicle != platform) restoreMode = mode;
  platform = vehicle;
  FreeDrawable();
  drawable = nullptr;
  // The player's SMS makes its stores page now, for the MFDs and the stores keys alike.
  if (vehicle != nullptr && vehicle == player) StoresPageOf(vehicle);
  SetMode(vehicle != nullptr && vehicle == player ? restoreMode : BLANK);
}

void MFDClass::ButtonPushed(int button, int mfd) {
  if (PlayerFlies() && drawable != nullptr) drawable->PushButton(button, mfd);
}

void MFDClass::SetImageBuffer(ImageBuffer* target, float left, float top, float right, float bottom) {
  // A null target selects the display's own image. Equal left and right edges mean that no
  // viewport was given, so the standard one for this id is used.
  image = target != nullptr ? target : ownImage.get();
  if (left != right) {
    viewport[0] = left;
    viewport[1] = top;
    viewport[2] = right;
    viewport[3] = bottom;
  } else {
    MfdViewportOf(id, viewport);
  }
  if (drawable == nullptr) return;
  // The drawable may have no display, or one that is not a Render2D; the cast then gives null and
  // the renderer is left alone.
  auto* renderer = dynamic_cast<Render2D*>(drawable->GetDisplay());
  if (renderer != nullptr && renderer->Image() != image) renderer->SetImageBuffer(image);
}

void MFDClass::UpdatePanel(const float position[3], const float rotation[3][3]) { panel->Update(position, rotation); }

void MFDClass::SetPanelRenderer(Render3D* renderer) { panel->SetRenderer(renderer); }

// brightness is an index into kLevelColours, where 0 is full white, so brighter means a lower
// number.
void MFDClass::IncreaseBrightness() { brightness = std::max(0, brightness - 1); }

void MFDClass::DecreaseBrightness() { brightness = std::min(kDimmest, brightness + 1); }

uint32_t MFDClass::LevelColour() const { return kLevelColours[std::clamp(brightness, 0, kDimmest)]; }

uint32_t MFDClass::BackgroundColour() {
  // Turns a percentage into a byte, dropping the fraction: 50 gives 127. The bytes are then packed
  // with alpha highest, followed by blue, green and red.
  const auto byte = [](float percent) { return static_cast<uint32_t>(static_cast<int>(percent * 2.55f)) & 0xffu; };
  return byte(g_fMfdTransparency) << 24 | byte(g_fMfdBlue) << 16 | byte(g_fMfdGreen) << 8 | byte(g_fMfdRed);
}

void MFDClass::SaveDefaults(platform::ProfileText& file) const {
  char key[32];
  std::snprintf(key, sizeof key, "Display%d", id);
  file.Set("MFD", key, std::to_string(mode));
  for (int g = 0; g < kGroups; ++g) {
    for (int k = 0; k < kSlots; ++k) {
      std::snprintf(key, sizeof key, "Display%d-%d-%d", id, g, k);
      file.Set("MFD", key, std::to_string(slots[g][k]));
    }
    std::snprintf(key, sizeof key, "Display%d-%d-csel", id, g);
    file.Set("MFD", key, std::to_string(selected[g]));
  }
}

// Keys match those of SaveDefaults, such as "Display0-1-2" for display 0, group 1, slot 2. A value
// that is absent or out of range leaves the present setting in place, so a partial file is
// acceptable.
void MFDClass::LoadDefaults(const platform::ProfileText& file) {
  char key[32];
  for (int g = 0; g < kGroups; ++g) {
    for (int k = 0; k < kSlots; ++k) {
      std::snprintf(key, sizeof key, "Display%d-%d-%d", id, g, k);
      if (const auto page = file.GetIntWithin("MFD", key, 0, kModes - 1)) slots[g][k] = *page;
    }
    std::snprintf(key, sizeof key, "Display%d-%d-csel", id, g);
    if (const auto slot = file.GetIntWithin("MFD", key, 0, kSlots - 1)) selected[g] = *slot;
  }
}

void MFDStepPage(int index) {
  if (index >= 0 && index < MFDClass::kMfds && MfdDisplay[index] != nullptr) MfdDisplay[index]->StepPage();
}

// Displays 0 and 1 are each other's partner. The result is null for any other id, and also when
// the partner has not been made, so callers must check it.
MFDClass* OtherFrontMfd(int id) {
  if (id == 0) return MfdDisplay[1];
  if (id == 1) return MfdDisplay[0];
  return nullptr;
}
