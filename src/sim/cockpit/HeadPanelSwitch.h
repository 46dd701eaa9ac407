#pragma once
// The head tracker's choice of the 2D cockpit panel: when the head points closer to a neighbour's
// pan and tilt than to the current panel's, that neighbour shows. After the pilot changes panels
// by hand the tracker holds off until the head has moved far from where it pointed then, or is
// back on the panel he left. Panels tilted down more than 45 degrees never take part.
// Cost: a walk over the panels per direction (8 x panel count comparisons).
// What the tracker reads of a 2D panel: its id, where the head points when it shows (pan and
// tilt, radians), and its neighbours in the eight directions (adjacent and further ids, -1 none).
struct PanelAim {
  int id = 0;
  float pan = 0.0f, tilt = 0.0f;
  int adjacent[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
  int further[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
};

struct HeadPanelTracking {
  float savedYaw = 0.0f, savedPitch = 0.0f;
  int savedPanel = 0;
};

// One switching check with the head at (yaw, pitch) (the pitch is limited to -90 degrees on the
// way); `hold` is the tracker's manual-panel hold flag, read and cleared here. Returns the id of
// the panel to show, or -1 to stay.
int HeadTrackerChoosePanel(HeadPanelTracking& state, float yaw, float pitch, bool* hold, const PanelAim* active,
                           const PanelAim* panels, int count, bool valid, float triggerRadians);
