/*
 * Sets up and tears down the driver's whole-run resources, handles the graphics keys, switches the
 * viewed and tracked objects, draws the HUD and places the MFD rectangles. SetViewObject is the
 * hub: it moves the reference to the new object, picks a display mode when a view begins or ends,
 * then gives the HUD, the MFDs and both cockpits an ownship, which is null unless the player's own
 * aircraft is viewed. DrawCockpitHud borrows the display's viewport and the HUD's angles for one
 * drawing and puts them back. The renderer, cockpits and HUD may be absent, so their users test
 * for null first.
 */
#include "sim/cockpit/OTWDriver.h"

#include <cmath>
#include <cstring>

#include "app/ConfigVars.h"
#include "app/log/MonoPrint.h"
#include "app/NamedCriticalSection.h"
#include "app/log/NotBuiltYet.h"
#include "app/PlayerOptions.h"
#include "graphics/drawables/DrawableBSP.h"
#include "graphics/otw/RenderOTW.h"
#include "graphics/render/PanelDisplay3D.h"
#include "sim/cockpit/CockpitDial3D.h"
#include "graphics/render/Display2D.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/avionics/AvionicsHooks.h"
#include "sim/avionics/Hud.h"
#include "sim/avionics/navpod/NavPod.h"
#include "sim/avionics/ScopedFont.h"
#include "sim/cockpit/HudGlass.h"
#include "sim/cockpit/panels/CockpitManager.h"
#include "sim/core/objects/SessionViewpoint.h"
#include "sim/core/objects/SimBase.h"
#include "sim/core/objects/SimDriver.h"
#include "graphics/otw/DrawableObject.h"
#include "sim/core/base/SimDrawable.h"

OTWDriverClass OTWDriver;

std::atomic<bool> losFromCamera{false};
int deviceState = 0;
uint32_t displayFrameCount = 0;

namespace {

// The 3D cockpit and padlock colours; each has a night-vision variant.
constexpr uint32_t kPadlockColors[8] = {0xff7c4706u, 0xff5ee75eu, 0xff00ffffu, 0xffffffffu,
                                        0xff0000ffu, 0xff777777u, 0xff1111aau, 0xff00ff9cu};

// The night-vision look of a colour: its brightness in green.
uint32_t NightVisionColor(uint32_t colour) {
  // Red is the lowest byte. The weights add up to 100, so the level stays within 255 and fits the
  // green byte: 0xff0000ff has r = 255, level 7650 / 100 = 76, and becomes 0xff004c00.
  const uint32_t r = colour & 0xff, g = (colour >> 8) & 0xff, b = (colour >> 16) & 0xff;
  const uint32_t level = (r * 30 + g * 59 + b * 11) / 100;
  return (colour & 0xff000000u) | (level << 8);
}

}  // namespace

bool OTWExitMenuShowing() { return OTWDriver.ExitMenuShowing(); }

void OTWExitMenu(int key) { OTWDriver.ExitMenu(key); }
void OTWSetChatEntryFlag() { OTWDriver.SetMessageFlags(OTWDriverClass::kShowChatEntry, true); }
void OTWClearChatEntryFlag() { OTWDriver.SetMessageFlags(OTWDriverClass::kShowChatEntry, false); }

OTWDriverClass::OTWDriverClass() {
  showStatusLine = g_bShowStatusLine ? 1 : 0;
  ClearMessages();
  for (int i = 0; i < 8; ++i) {
    padlockColors[i][0] = kPadlockColors[i];
    padlockColors[i][1] = NightVisionColor(kPadlockColors[i]);
  }
  InitPadlockIndicator();
  OpenSharedAreas(kSharedAreaName, kTactileAreaName);
  updateLock = CreateNamedCriticalSection("cs_update");
  // The session viewpoints share this lock, so it must exist before it is handed over.
  SetSessionViewpointLock(updateLock);
  viewpointBlocked = 1;
}

void OTWDriverClass::OpenSharedAreas(const char* sharedName, const char* tactileName) {
  // A failed mapping is only logged and the driver carries on, so users of the area must be ready
  // for a null view.
  if (!sharedArea_.Create(sharedName, kSharedAreaSize)) MonoPrint("CreateFileMapping for shared data failed\n");
  if (!tactileArea_.Create(tactileName, kTactileAreaSize)) MonoPrint("CreateFileMapping for shared ivibe data failed\n");
}

OTWDriverClass::~OTWDriverClass() {
  sharedArea_.Close();
  tactileArea_.Close();
  ClearSfxLists();
  // The session viewpoints must let go of the lock before it is destroyed, or they would keep a
  // dangling pointer.
  SetSessionViewpointLock(nullptr);
  DestroyNamedCriticalSection(updateLock);
  updateLock = nullptr;
}

// --- Graphics keys ---

void OTWDriverClass::SetObjectDetail(int level) {
  // A key code that is not one of the digit keys must not store a detail the renderer has no
  // level for.
  level = level < 0 ? 0 : (level > 5 ? 5 : level);
  // This needs the old level, so it runs before the option is overwritten.
  ShowFeaturesForDetail(static_cast<int>(gPlayerOptions.ObjectDetail), level);
  gPlayerOptions.ObjectDetail = static_cast<float>(level);
  if (renderer != nullptr) renderer->SetObjectDetail(static_cast<float>(level));
}

void OTWDriverClass::OTWObjDetailDown() {
  // The option is a float and is truncated before stepping: from 2.5 this key goes to 1 and the up
  // key to 3.
  const int option = static_cast<int>(gPlayerOptions.ObjectDetail);
  if (option > 0) SetObjectDetail(option - 1);
}

void OTWDriverClass::OTWObjDetailUp() {
  const int option = static_cast<int>(gPlayerOptions.ObjectDetail);
  if (option < 5) SetObjectDetail(option + 1);
}

// The two texture keys walk one ladder: going up, object textures come on first and later presses
// add terrain levels; going down, terrain levels are taken off to 0 before object textures go off.
void OTWDriverClass::OTWTextureIncrease() {
  if (renderer == nullptr) return;
  if (renderer->ObjectTextures()) {
    renderer->SetTerrainTextureLevel(renderer->texturedLevels + 1);
  } else {
    renderer->SetObjectTextureState(true);
  }
}

void OTWDriverClass::OTWTextureDecrease() {
  if (renderer == nullptr) return;
  if (renderer->texturedLevels != 0) {
    renderer->SetTerrainTextureLevel(renderer->texturedLevels - 1);
  } else {
    renderer->SetObjectTextureState(false);
  }
}

void OTWDriverClass::OTWToggleAlpha() {
  gPlayerOptions.ObjectFlags ^= kGraphicsAlpha;
  if (renderer != nullptr) renderer->alphaEffects = renderer->alphaEffects != 0 ? 0 : 1;
}

void OTWDriverClass::OTWToggleClouds() {
  gPlayerOptions.SimDisplayOptionC ^= kWeatherLayerOff;
  weatherToggleRequest = 1;
}

// --- The view objects ---

void OTWDriverClass::SetViewObject(VuEntity* object) {
  if (object == viewObject) return;
  if (object != nullptr) {
    // A refused object, one that is no sim entity or has a non-finite coordinate, leaves the
    // current view, its reference and the mode untouched.
    const auto* entity = dynamic_cast<const VortanEntity*>(object);
    if (entity == nullptr || !entity->IsSimEntity()) return;
    for (const double c : {object->XPos(), object->YPos(), object->ZPos()}) {
      if (!std::isfinite(static_cast<float>(c))) return;
    }
  }
  VuEntity* before = viewObject;
  if (before != nullptr) {
    // The scene draws the old view object again.
    const auto* old = dynamic_cast<const SimBaseClass*>(before);
    if (auto* drawable = old != nullptr ? dynamic_cast<DrawableObject*>(old->Drawable()) : nullptr) drawable->SetInhibitFlag(0);
  }
  // The new object is referenced and stored before the old one is released, so viewObject never
  // points at an object whose reference is already gone.
  if (object != nullptr) VuReferenceEntity(object);
  viewObject = object;
  if (before != nullptr) VuDeReferenceEntity(before);
  // Going from one object to another keeps the mode; only a view starting from none or ending
  // changes it.
  if (object != nullptr && before == nullptr) {
    SetOTWDisplayMode(Mode2DCockpit);
  } else if (object == nullptr) {
    SetOTWDisplayMode(ModeNone);
  }
  // The instruments follow the view only while it is the player's own aircraft.
  auto* aircraft = dynamic_cast<AircraftClass*>(viewObject);
  // The member is read again here instead of the argument, so the ownship follows whatever view
  // object the mode change left.
  SimVehicleClass* owner =
      aircraft != nullptr && static_cast<VuEntity*>(SimDriver.PlayerEntity()) == viewObject ? aircraft : nullptr;
  SetHudOwnship(owner);
  SetMfdOwnship(owner);
  if (cockpit != nullptr) cockpit->SetOwnship(owner);
  if (padlockCockpit != nullptr) {
    padlockCockpit->SetOwnship(owner);
    padlockCockpit->SetActivePanel(100);
  }
}

void OTWDriverClass::SetTrackObject(VuEntity* object) {
  if (object == trackObject) return;
  if (object != nullptr) VuReferenceEntity(object);
  VuEntity* before = trackObject;
  trackObject = object;
  if (before != nullptr) VuDeReferenceEntity(before);
}

// --- The HUD ---

// The navigation pod lives beside the HUD.
void OTWDriverClass::CreateHud() {
  // Existing objects are kept, so a repeated call is harmless; DeleteHud nulls both pointers so
  // that a later call builds new ones.
  if (TheHud == nullptr) TheHud = new HudClass;
  if (gNavPod == nullptr) gNavPod = new NavPodClass;
}

void OTWDriverClass::DeleteHud() {
  delete TheHud;
  TheHud = nullptr;
  delete gNavPod;
  gNavPod = nullptr;
}

void OTWDriverClass::SetHudOwnship(SimVehicleClass* vehicle) {
  if (TheHud != nullptr) TheHud->SetOwnship(vehicle);
}

void OTWDriverClass::SetCockpitOwnship(SimVehicleClass* vehicle) {
  if (cockpit != nullptr) cockpit->SetOwnship(vehicle);
  if (padlockCockpit == nullptr) return;
  padlockCockpit->SetOwnship(vehicle);
  // A null vehicle leaves the active panel alone, whereas SetViewObject selects panel 100 with or
  // without an owner.
  if (vehicle != nullptr) padlockCockpit->SetActivePanel(100);
}

// The FLIR's picture fills the HUD area (the target's viewport) while the pod's FLIR is on.
void OTWDriverClass::DrawFlirInHudArea(Display2D* target) {
  if (gNavPod == nullptr || (gNavPod->flags & NavPodClass::kFlirPowered) == 0) return;
  gNavPod->DisplayInit(displayImage);
  RenderOTW* flir = gNavPod->FlirRenderer();
  if (flir == nullptr) return;
  float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
  target->GetViewport(&left, &top, &right, &bottom);
  flir->SetViewport(left, top, right, bottom);
  // The angle follows the viewport's height: the full height of 2 gives 60 degrees, and the
  // default HUD rectangle, from 0.25 down to -1, gives 1.25 / 2 of that, 37.5 degrees.
  gNavPod->SetFOV((top - bottom) * 1.0471975f / 2.0f);
  gNavPod->Display(target);
}

bool OTWDriverClass::ShowsHud() const { return cockpit == nullptr || cockpit->ShowHud(); }

void OTWDriverClass::DrawCockpitHud() { DrawCockpitHud(renderer); }

void OTWDriverClass::DrawCockpitHud(Display2D* target) {
  const int mode = viewMode;
  if (target == nullptr || TheHud == nullptr || !ShowsHud() || !(mode == 1 || mode == 2 || mode == 5)) return;
  float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
  // From here to the end the display and the HUD carry borrowed settings; a return added in
  // between would skip putting them back.
  target->GetViewport(&left, &top, &right, &bottom);
  const float halfAngle = TheHud->GetHalfAngle();
  const float boresightWindowY = TheHud->BoresightWindowY();
  // With a panel HUD glass (the 2D cockpit's, and the active panel's in the HUD and padlock
  // window views) the HUD is scaled and placed to lie over the scene seen through it, by the head's
  // tilt in the 2D cockpit and the panel's elsewhere; the other views take the default.
  CockpitViewport panel;
  HudGlassPlacement glass;
  const CPPanel* active = cockpit != nullptr ? cockpit->GetActivePanel() : nullptr;
  const float tilt = mode == 2 ? eyeTilt : (active != nullptr ? active->tilt : 0.0f);
  // The order matters: GetViewportBounds fills the panel that PlaceHudOnGlass reads. If there is
  // no cockpit or either call fails, the default rectangle is used.
  if (cockpit != nullptr && cockpit->GetViewportBounds(0, &panel) &&
      PlaceHudOnGlass({panel, cockpit->GetCockpitMaskTop(), target->XRes(), target->YRes(), fieldOfView, tilt},
                      &glass)) {
    target->SetViewport(panel.left, panel.top, panel.right, panel.bottom);
    TheHud->SetHalfAngle(glass.halfAngleDegrees);
    TheHud->SetBoresightY(glass.boresightY);
  } else {
    target->SetViewport(kHudLeft, kHudTop, kHudRight, kHudBottom);
    TheHud->SetHalfAngle(kHudHalfAngle);
  }
  // The picture is drawn first so that the HUD's symbols lie on top of it.
  DrawFlirInHudArea(target);
  target->SetColor(TheHud->GetHudColor());
  if (AircraftClass* ownship = TheHud->Ownship()) TheHud->SetTarget(ownship->CurrentTarget());
  {
    const ScopedFont font(avionicshook::HudFont());
    TheHud->Display(target);
  }
  TheHud->SetHalfAngle(halfAngle);
  TheHud->SetBoresightWindowY(boresightWindowY);
  target->SetViewport(left, top, right, bottom);
}

// --- MFD placement ---

void OTWDriverClass::PlaceMfds(int width, int height, MfdRect out[5]) {
  const int W = width, H = height;
  // The size follows the largest 4:3 picture that fits the screen: 1280 x 1024 gives h = 960 and s
  // = 308, while 1920 x 1080 keeps h = 1080 and s = 346.
  const int h = W * 3 < H * 4 ? W * 3 / 4 : H;
  int s = h * 154 / 480;
  // The percentage is applied to 154 and truncated before scaling to the screen: 50 gives 77,
  // which is 173 pixels at h = 1080.
  if (g_bEnableMfdSize) s = static_cast<int>(g_fMfd_p_Size / 100.0f * 154.0f) * h / 480;
  // Edges are inclusive, hence the - 1: with s = 346 on 1920 x 1080 this is {0, 734, 345, 1079},
  // 346 pixels each way.
  out[0] = {0, H - s, s - 1, H - 1};
  out[1] = {W - s, H - s, W - 1, H - 1};
  out[2] = {W - s, 0, W - 1, s - 1};
  out[3] = {0, 0, s - 1, s - 1};
  // The spare has the same rectangle as the upper left one.
  out[4] = {0, 0, s - 1, s - 1};
}
