#pragma once
// The out-the-window driver as far as it is built: what the input side reaches (its exit menu and
// its chat entry box), and the HUD it makes at sim entry, tells the viewed vehicle and draws over
// the scene in the cockpit views. The driver's frame, views, cameras, objects and the rest of the
// sim display are not built yet; the sim entry calls these.
class CockpitManager;
class Display2D;
class SimVehicleClass;

// True while the exit menu shows; it then takes every key pressed.
bool OTWExitMenuShowing();
void OTWExitMenu(int key);
// Clears the flag that shows the chat entry box.
void OTWClearChatEntryFlag();

class OTWDriverClass {
 public:
  // The HUD rectangle (normalised screen units) and half angle (degrees) of the cockpit views
  // without a panel of their own: it fits the 60-degree view of a 4:3 screen.
  static constexpr float kHudLeft = -0.4675f, kHudTop = 0.25f, kHudRight = 0.47f, kHudBottom = -1.0f;
  static constexpr float kHudHalfAngle = 15.1434f;

  // Sim entry and exit: the one HUD (TheHud) made and deleted.
  void CreateHud();
  void DeleteHud();
  // The viewed vehicle changed: the HUD takes it as its ownship (null when none).
  void SetHudOwnship(SimVehicleClass* vehicle);
  // Whether the cockpit shows a HUD (always, while no cockpit panel defines its viewport).
  bool ShowsHud() const;
  // The HUD over the scene in view modes 1, 2 and 5: the active panel's HUD viewport when there is
  // one, else the default rectangle; the renderer's viewport and the HUD's half angle are put back.
  void DrawCockpitHud();

  // The main renderer, the view mode and the 2D cockpit (null while it is not built).
  Display2D* renderer = nullptr;
  int otwDisplayMode = 0;
  CockpitManager* cockpit = nullptr;
};

extern OTWDriverClass OTWDriver;
