#pragma once
// One full-screen view of the 2D cockpit in one direction: its surfaces, instrument objects and
// button views, where the HUD, RWR and MFDs appear on it, where the camera looks while it shows,
// the panels next to it in eight directions (hundredths of a degree clockwise from ahead: 0 up,
// 4500 up-right, 9000 right, ... 31500 up-left) and its fonts. The manager activates one panel
// at a time; the POV hat, the view keys and clicks on the screen's border move to a neighbour.
#include <cstdint>
#include <memory>
#include <vector>

#include "sim/cockpit/panels/CockpitRecords.h"

class CockpitManager;
class ContextQLR;
class CPObject;
class CPSurface;
class ImageBuffer;
class SimVehicleClass;
class CPButtonView;

// A viewport in normalised screen coordinates (y upward).
struct CockpitViewport {
  float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
};
// A rect of art pixels on a w x h screen at scale s, placed by (ox, oy).
CockpitViewport ConvertViewport(const CockpitRect& rect, int w, int h, float s, int ox, int oy);

// The neighbour that an edge position picks: p <= n/4 the first corner (or the middle when that
// is -1), below 3n/4 the middle, else the second corner (or the middle).
int EdgeZone(int p, int n, int firstCorner, int middle, int secondCorner);

// Mouse event flags.
namespace CockpitMouse {
enum : int { hover = 1, press = 2, release = 4, first = 8, second = 16 };
}

class CPPanel {
 public:
  static constexpr int kDirections[8] = {0, 4500, 9000, 13500, 18000, 22500, 27000, 31500};
  // The frame of the cycle in which every view's button re-reads its state.
  static constexpr int kButtonPollBit = 0x8000;

  CPPanel(const CPPanelRecord& record, CockpitManager* manager);
  virtual ~CPPanel();
  CPPanel(const CPPanel&) = delete;
  CPPanel& operator=(const CPPanel&) = delete;

  // Requests the neighbour of a direction; false (nothing happens) when there is none.
  bool SwitchByDirection(int direction);
  // Mouse input at screen pixels; true when it switched the panel. `cursor` gets the cursor id.
  bool HandleMouse(int* cursor, int flags, int x, int y);
  void Exec(int bits, SimVehicleClass* ownship);
  void CreateLit(float level);
  void DiscardLit();
  void SetDirty();
  void SetLightLevel(float level);
  // The software and 3D-device frames of this panel (the manager holds the lock).
  void DisplayBlit(bool through3D);
  void DisplayBlit3D(ContextQLR& context);
  // The button views through the 3D device (after the manager's lock).
  void DisplayButtons3D();
  void DisplayDraw();

  int idNum = 0;
  int xOffset = 0, yOffset = 0;        // the art offsets times the scale
  int artXOffset = 0, artYOffset = 0;  // as the record gives them
  float pan = 0.0f, tilt = 0.0f;
  float maskTop = -1.0f;
  struct SurfaceEntry {
    CPPanelSurfaceEntry entry;
    CPSurface* surface = nullptr;
  };
  std::vector<SurfaceEntry> surfaces;
  std::vector<int> objectIds;
  std::vector<CPObject*> objects;
  std::vector<int> buttonViewIds;
  std::vector<CPButtonView*> buttonViews;
  int cursorId = 0;
  CockpitRect mask;
  int adjacent[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
  int further[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
  int airframe = 0;
  std::unique_ptr<CockpitViewport> viewports[4];
  float mfdPairs[2][kMfdPairs * 2] = {};
  int hudFont = -1, mfdFont = -1, dedFont = -1;

 private:
  int BorderNeighbour(int x, int y, bool* inside) const;
  // The views hit-tested in order for every event (the first hit wins), with the capture of a
  // pressed view so that its release reaches it at the press position; true on a hit.
  bool HandleButtons(int* cursor, int flags, int x, int y);

  CockpitManager* manager_ = nullptr;
};

// The template palette (red in the low byte) relit for a light level: entry 0 kept, 1..207 each
// channel times round(level x 65536) / 65536 (truncated), 208..255 as stored; under night vision
// the level is 0.703125 and every entry but 0 turns pure green of its luminance
// 0.299 R + 0.587 G + 0.114 B.
void RelightPalette(const uint32_t* palette, float level, bool nightVision, uint32_t* out);
