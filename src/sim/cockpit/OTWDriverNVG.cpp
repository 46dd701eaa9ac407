// The night-vision switch: the main renderer replaced by one of the other kind.
#include "graphics/otw/RenderOTW.h"
#include "graphics/render/PanelDisplay3D.h"
#include "graphics/sensorviews/RenderNVG.h"
#include "sim/avionics/mfd/MFDClass.h"
#include "sim/cockpit/CockpitDial3D.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/cockpit/panels/CockpitManager.h"
#include "sim/core/environment/Tod.h"

namespace {

// What the new renderer takes from the old one, in this order.
void CopyViewSettings(const RenderOTW& from, RenderOTW& to) {
  to.SetFOV(2.0f * from.HalfFovH());
  to.SetTerrainTextureLevel(from.texturedLevels);
  to.hazing = from.hazing;
  to.UpdateTerrainStates();
  to.alphaEffects = from.alphaEffects;
  to.LoadCloudLayerTextures(from.cloudLayers);
  to.smoothShading = from.smoothShading;
  to.UpdateTerrainStates();
  to.skyDither = from.skyDither;
  to.UpdateTerrainStates();
  to.bilinearFilter = from.bilinearFilter;
  to.UpdateTerrainStates();
}

}  // namespace

void OTWDriverClass::ToggleNVGRenderer() {
  TheTimeOfDay.SetNVGMode(!TheTimeOfDay.GetNVGmode());
  if (renderer == nullptr || displayImage == nullptr || viewpoint == nullptr) return;
  RenderOTW* old = renderer;
  RenderOTW* next = TheTimeOfDay.GetNVGmode() ? new RenderNVG : new RenderOTW;
  next->Setup(displayImage, viewpoint);
  CopyViewSettings(*old, *next);
  for (PanelDisplay3D* panel : {hudPanel.get(), rwrPanel.get(), machAsiPanel.get(), dedPanel.get()}) {
    if (panel != nullptr) panel->SetRenderer(next);
  }
  for (const auto& dial : dials) {
    if (dial->panel != nullptr) dial->panel->SetRenderer(next);
  }
  for (MFDClass* mfd : MfdDisplay) {
    if (mfd != nullptr) mfd->SetPanelRenderer(next);
  }
  // The 2D cockpits draw with the main renderer too; the old one is about to go.
  if (cockpit != nullptr) cockpit->SetRenderer(next);
  if (padlockCockpit != nullptr) padlockCockpit->SetRenderer(next);
  old->Cleanup();
  delete old;
  renderer = next;
  SetHazeFromWeather();
}
