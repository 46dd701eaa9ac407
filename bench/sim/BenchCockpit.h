#pragma once
// The sample 2D cockpit the cockpit benchmarks draw: its manager on a headless 1024 x 768 display
// with the forward panel active, read from the sample installation.
#include <memory>
#include <string>

#include "../graphics/HeadlessDisplay.h"
#include "graphics/render/Render2D.h"
#include "resmgr/ResMgr.h"
#include "sim/cockpit/panels/CockpitManager.h"
#include "sim/cockpit/panels/CockpitTypes.h"

struct BenchCockpit {
  static constexpr int kWidth = 1024, kHeight = 768;

  BenchCockpit() : window(OpenHeadlessDisplay(device, kWidth, kHeight)) {
    const std::string data = CALIX_SAMPLE_DATA;
    ResInit(nullptr);
    ResCreatePath(data.c_str(), false);
    ResAddPath((data + "/Art").c_str(), true);
    ResSetDirectory(data.c_str());
    gCockpitTypes = {{kWidth, kHeight, "Default", "V16A50", 1}};
    SetupRenderTarget(device, display, kWidth, kHeight);
    renderer.Setup(&display);
    manager = std::make_unique<CockpitManager>(&display, 0, 1, 1.0f, 0, 0);
    manager->SetRenderer(&renderer);
    manager->SetOwnship(reinterpret_cast<SimVehicleClass*>(&ownship));  // the plain objects never read it
    manager->SetActivePanel(1100);
    manager->ActivatePendingPanel();
  }
  ~BenchCockpit() {
    manager.reset();
    renderer.Cleanup();
    display.Cleanup();
    ResExit();
  }
  BenchCockpit(const BenchCockpit&) = delete;
  BenchCockpit& operator=(const BenchCockpit&) = delete;

  DisplayDevice device;
  HeadlessWindow window;
  ImageBuffer display;
  Render2D renderer;
  std::unique_ptr<CockpitManager> manager;
  int ownship = 0;
};
