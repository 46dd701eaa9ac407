#include "sim/cockpit/OTWDriver.h"

#include "app/NotBuiltYet.h"
#include "graphics/render/Display2D.h"
#include "sim/avionics/AvionicsHooks.h"
#include "sim/avionics/Hud.h"
#include "sim/avionics/ScopedFont.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/cockpit/CockpitManager.h"

OTWDriverClass OTWDriver;

bool OTWExitMenuShowing() {
  NotBuiltYet("OTWDriverClass::ExitMenuShowing");
  return false;
}

void OTWExitMenu(int) { NotBuiltYet("OTWDriverClass::ExitMenu"); }
void OTWClearChatEntryFlag() { NotBuiltYet("OTWDriverClass::ClearChatEntryFlag"); }

void OTWDriverClass::CreateHud() {
  if (TheHud == nullptr) TheHud = new HudClass;
}

void OTWDriverClass::DeleteHud() {
  delete TheHud;
  TheHud = nullptr;
}

void OTWDriverClass::SetHudOwnship(SimVehicleClass* vehicle) {
  if (TheHud != nullptr) TheHud->SetOwnship(vehicle);
}

bool OTWDriverClass::ShowsHud() const { return cockpit == nullptr || cockpit->ShowHud(); }

void OTWDriverClass::DrawCockpitHud() {
  const int mode = otwDisplayMode;
  if (renderer == nullptr || TheHud == nullptr || !ShowsHud() || !(mode == 1 || mode == 2 || mode == 5)) return;
  // A panel's own HUD viewport (its offset and half angle from the field of view) comes with the
  // cockpit panels; until then every view takes the default rectangle.
  CockpitViewport panel;
  if (cockpit != nullptr && cockpit->GetViewportBounds(0, &panel)) NotBuiltYet("OTWDriverClass::DrawCockpitHud panel");
  float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
  renderer->GetViewport(&left, &top, &right, &bottom);
  const float halfAngle = TheHud->GetHalfAngle();
  renderer->SetViewport(kHudLeft, kHudTop, kHudRight, kHudBottom);
  TheHud->SetHalfAngle(kHudHalfAngle);
  renderer->SetColor(TheHud->GetHudColor());
  if (AircraftClass* ownship = TheHud->Ownship()) TheHud->SetTarget(ownship->CurrentTarget());
  {
    const ScopedFont font(avionicshook::HudFont());
    TheHud->Display(renderer);
  }
  TheHud->SetHalfAngle(halfAngle);
  renderer->SetViewport(left, top, right, bottom);
}
