#pragma once
// The sample installation's resources, textures and terrain, a render target and a renderer with a
// 60-degree view from a camera over the sample theater: the scene the drawables', sprites' and
// trails' benchmarks draw in (the sample data folder is CALIX_SAMPLE_DATA).
#include <cstdlib>
#include <numbers>
#include <string>

#include "HeadlessDisplay.h"
#include "graphics/device/Texture.h"
#include "graphics/loader/Loader.h"
#include "graphics/loader/TimeManager.h"
#include "graphics/otw/RenderOTW.h"
#include "graphics/terrain/TMap.h"
#include "resmgr/ResMgr.h"

struct SampleTheaterView {
  // The camera's place (feet); beforeTerrain (if any) loads what the scene needs of the object
  // folder before the terrain.
  SampleTheaterView(int width, int height, double north, double east, double z,
                    void (*beforeTerrain)(const std::string& objects) = nullptr)
      : window(OpenHeadlessDisplay(device, width, height)), camera{north, east, z} {
    ResInit(nullptr);
    ResCreatePath(data.c_str(), false);
    ResAddPath(objects.c_str(), false);
    Texture::SetupForDevice(device.Context(), objects.c_str());
    TheTimeManager.Setup(2004, 135);
    if (beforeTerrain != nullptr) beforeTerrain(objects);
    if (TheMap.Setup((data + "/terrdata/korea/terrain").c_str()) != 5) std::abort();
    SetupRenderTarget(device, target, width, height);
    view.Setup(20.0f * 3279.98f, 0, 4, 0.0f, false);
    view.Update(camera[0], camera[1], camera[2]);
    TheLoader.WaitForIdle();
    renderer.Setup(&target, &view);
    renderer.SetFOV(60.0f * std::numbers::pi_v<float> / 180.0f);
  }

  const std::string data = CALIX_SAMPLE_DATA;
  const std::string objects = data + "/terrdata/objects";
  DisplayDevice device;
  HeadlessWindow window;
  ImageBuffer target;
  RViewPoint view;
  RenderOTW renderer;
  double camera[3];
};
