// The main viewpoint's life, and entering and leaving a flight's display.
#include "app/NamedCriticalSection.h"
#include "app/NotBuiltYet.h"
#include "app/PlayerOptions.h"
#include "graphics/otw/RViewPoint.h"
#include "graphics/terrain/TerrainTextures.h"
#include "graphics/terrain/TextureDB.h"
#include "sim/cockpit/OTWDriver.h"

namespace {

constexpr float kFeetPerCell = 3279.98f;
constexpr float kWeatherFeetPerCell = 3935.976f;

}  // namespace

// Under updateLock.
void OTWDriverClass::SetupMainViewpoint(int weather) {
  viewpoint = new RViewPoint;
  const float cells = gPlayerOptions.ViewDistance;
  viewpoint->Setup(cells * kFeetPerCell, gPlayerOptions.TerrainLevelBias, 4,
                   static_cast<float>(weather) * cells * kWeatherFeetPerCell, true);
}

void OTWDriverClass::CreateViewpoint(int weather) {
  const NamedLockGuard guard(updateLock);
  if (viewpoint != nullptr || viewpointBlocked != 0 || gTerrainTextures.Device() == nullptr) return;
  SetupMainViewpoint(weather);
  viewpoint->Update(focusPosition[0], focusPosition[1], focusPosition[2]);
}

RViewPoint* OTWDriverClass::GetViewpoint(int weather) {
  CreateViewpoint(weather);
  const NamedLockGuard guard(updateLock);
  return viewpoint;
}

void OTWDriverClass::DeleteViewpoint() {
  const NamedLockGuard guard(updateLock);
  viewpointBlocked = 1;
  if (viewpoint == nullptr) return;
  viewpoint->Cleanup();
  delete viewpoint;
  viewpoint = nullptr;
}

void OTWDriverClass::Enter() { NotBuiltYet("OTWDriverClass::Enter"); }

int OTWDriverClass::Exit() {
  DeleteHud();
  NotBuiltYet("OTWDriverClass::Exit");
  return otwExitFlag;
}
