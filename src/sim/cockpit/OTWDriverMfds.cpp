// OTWDriverClass: the four MFDs of a flight, made at sim entry on the placement of PlaceMfds,
// given the player's aircraft, drawn in the screen corners of the cockpit views and deleted when
// the display ends.
#include "app/ConfigVars.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/avionics/AvionicsHooks.h"
#include "sim/avionics/ScopedFont.h"
#include "sim/avionics/mfd/MFDClass.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/cockpit/panels/CockpitManager.h"
#include "sim/core/objects/SimVehicle.h"

namespace {

// The MFDs' owner: the viewed object while it is the player's aircraft.
SimVehicleClass* MfdOwner(VuEntity* viewed) {
  // A null or non-aircraft object fails the cast and gives null too, so callers may pass whatever
  // is being viewed.
  auto* aircraft = dynamic_cast<AircraftClass*>(viewed);
  return aircraft != nullptr && IsPlayerVehicle(aircraft) ? aircraft : nullptr;
}

}  // namespace

void OTWDriverClass::CreateMfds(int width, int height) {
  MfdScreenLayout layout;
  layout.width = width;
  layout.height = height;
  // The edges are inclusive, hence the + 1: a rectangle from 0 to 199 is 200 wide. The first
  // rectangle's width stands for all of them.
  layout.side = mfdRects[0].right - mfdRects[0].left + 1;
  for (int i = 0; i < MFDClass::kMfds; ++i) {
    const MfdRect& r = mfdRects[i];
    layout.rects[i][0] = r.left, layout.rects[i][1] = r.top, layout.rects[i][2] = r.right, layout.rects[i][3] = r.bottom;
  }
  SetMfdScreenLayout(layout);
  const float origin[3] = {0.0f, 0.0f, 0.0f};
  const float identity[3][3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
  for (int i = 0; i < MFDClass::kMfds; ++i) {
    // An MFD that already exists is kept, so a second call renews the layout, panel and owner
    // without making another display.
    if (MfdDisplay[i] == nullptr) MfdDisplay[i] = new MFDClass(i, displayImage);
    MfdDisplay[i]->UpdatePanel(origin, identity);
    MfdDisplay[i]->SetOwnship(MfdOwner(viewObject));
  }
  MfdDisplay[0]->SetNewMode(MFDClass::MENU);
  MfdDisplay[1]->SetNewMode(MFDClass::MENU);
}

void OTWDriverClass::DeleteMfds() {
  // Taken by reference so that the array slot itself is cleared: the other methods test it for
  // null, and CreateMfds fills only null slots.
  for (MFDClass*& mfd : MfdDisplay) {
    delete mfd;
    mfd = nullptr;
  }
}

void OTWDriverClass::SetMfdOwnship(VuEntity* viewed) {
  SimVehicleClass* owner = MfdOwner(viewed);
  for (MFDClass* mfd : MfdDisplay) {
    if (mfd != nullptr) mfd->SetOwnship(owner);
  }
}

void OTWDriverClass::DrawScreenMfds() {
  if (g_bNoMFDsIn1View) return;
  const ScopedFont font(avionicshook::MfdFont());
  for (MFDClass* mfd : MfdDisplay) {
    if (mfd != nullptr) mfd->Exec(1, 0);
  }
}

void OTWDriverClass::HideCockpitMfds() {
  for (int i = 0; i < 2; ++i) {
    // An empty area for the two MFDs that DrawCockpitPanelMfds places in the panel; that method
    // sets their real area again before it draws them.
    if (MfdDisplay[i] != nullptr) MfdDisplay[i]->SetImageBuffer(displayImage, 0.0f, 0.0f, 0.0f, 0.0f);
  }
}

void OTWDriverClass::DrawCockpitPanelMfds() {
  if (cockpit == nullptr) return;
  const ScopedFont font(avionicshook::MfdFont());
  for (int i = 0; i < 2; ++i) {
    CockpitViewport area;
    // MFD 0 takes the cockpit's viewport 2 and MFD 1 viewport 3; a panel without that viewport
    // leaves its MFD undrawn.
    if (MfdDisplay[i] == nullptr || !cockpit->GetViewportBounds(2 + i, &area)) continue;
    MfdDisplay[i]->SetImageBuffer(displayImage, area.left, area.top, area.right, area.bottom);
    MfdDisplay[i]->Exec(0, 0);
  }
}
