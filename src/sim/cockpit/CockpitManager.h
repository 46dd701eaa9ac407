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

// A panel viewport in normalised screen units.
struct CockpitViewport {
  float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
};

class CockpitManager {
 public:
  // True when viewport 0 (the HUD) is defined by the manager or the active panel; true while no
  // panel is loaded.
  bool ShowHud() const;
  // The active panel's viewport of an index (0 HUD, 1 RWR, 2 and 3 the MFDs); false without one.
  bool GetViewportBounds(int index, CockpitViewport* out) const;
};
