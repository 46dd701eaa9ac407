#pragma once
// The cockpit manager as it is built so far: what the input side reaches (the button objects that
// key commands are handed, and the pressed look of a button), and the viewports of its panels as
// the out-the-window driver asks for them. No panels are loaded yet: viewport 0 (the HUD) is
// always shown and no panel defines its rectangle.
class CPButtonObject;

// The cockpit's button object of an id, or null.
CPButtonObject* CockpitGetButtonPointer(int id);
// Shows the button pressed (value bit 2) or released (bit 4), with the binding's mouse side.
void CockpitShowButtonPress(int id, int value);

// What the views read of a 2D panel: its id, where the head points when it shows (pan and tilt,
// radians), and its neighbours in the eight directions (adjacent and further ids, -1 none).
struct CPPanel {
  int id = 0;
  float pan = 0.0f, tilt = 0.0f;
  int adjacent[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
  int further[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
};

// A panel viewport in normalised screen units.
struct CockpitViewport {
  float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
};

class CockpitManager {
 public:
  // The 2D cockpit and the padlock cockpit are made at sim entry for a cockpit entry (-1 when none
  // fits the screen). Without panels yet, the manager only loads the renderer's default fonts,
  // which its font queries give; it releases them when it goes.
  enum Kind { k2D, kPadlock };
  CockpitManager() = default;
  CockpitManager(int entry, Kind kind, float scale, int xOffset, int yOffset);
  ~CockpitManager();
  CockpitManager(const CockpitManager&) = delete;
  CockpitManager& operator=(const CockpitManager&) = delete;

  // The top of the panel over the 3D scene (normalised; -1: no panel covers the screen) and the
  // head angles of the active panel.
  float GetCockpitMaskTop() const { return -1.0f; }
  float GetPan() const { return 0.0f; }
  float GetTilt() const { return 0.0f; }
  // The font slots of the labels, the MFDs and the HUD (the renderer's small, middle and large).
  int LabelFont() const { return 0; }
  int MFDFont() const { return 1; }
  int HudFont() const { return 2; }
  float Scale() const { return scale_; }
  int XOffset() const { return xOffset_; }
  int YOffset() const { return yOffset_; }
  int Entry() const { return entry_; }
  void ActivatePendingPanel() {}
  // The panel shown (-1: none, the 2D cockpit off). Without panels only the id is kept.
  void SetActivePanel(int id);
  int ActivePanelId() const { return activePanel_; }
  // Panel n of the panel list, or null when n < 0 or n >= the panel count; the active panel, or
  // null. No panels are loaded yet.
  int PanelCount() const { return 0; }
  const CPPanel* GetPanel(int) const { return nullptr; }
  const CPPanel* GetActivePanel() const { return nullptr; }

  // True when viewport 0 (the HUD) is defined by the manager or the active panel; true while no
  // panel is loaded.
  bool ShowHud() const;
  // The active panel's viewport of an index (0 HUD, 1 RWR, 2 and 3 the MFDs); false without one.
  bool GetViewportBounds(int index, CockpitViewport* out) const;

 private:
  int entry_ = -1;
  Kind kind_ = k2D;
  float scale_ = 1.0f;
  int xOffset_ = 0, yOffset_ = 0;
  bool fontsLoaded_ = false;
  int activePanel_ = -1;
};
