// The main viewpoint's life, and entering and leaving a flight's display.
#include <cstdio>
#include <utility>

#include "app/ConfigVars.h"
#include "app/DisplayConfig.h"
#include "app/DisplayOptions.h"
#include "app/NamedCriticalSection.h"
#include "app/PlayerOptions.h"
#include "app/Version.h"
#include "app/log/LogFile.h"
#include "app/log/NotBuiltYet.h"
#include "graphics/device/DisplayDevice.h"
#include "graphics/drawables/DrawableBSP.h"
#include "graphics/loader/Loader.h"
#include "graphics/loader/TimeManager.h"
#include "graphics/otw/RViewPoint.h"
#include "graphics/otw/RenderOTW.h"
#include "graphics/render/GraphicsStartup.h"
#include "graphics/render/Render2D.h"
#include "graphics/terrain/TerrainTextures.h"
#include "graphics/terrain/TextureDB.h"
#include "sim/cockpit/panels/CockpitManager.h"
#include "sim/cockpit/panels/CockpitTypes.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/core/environment/Tod.h"
#include "sim/core/objects/SessionViewpoint.h"
#include "sim/input/HeadTracker.h"
#include "sim/input/Input.h"
#include "sim/sfx/limits/SfxLimits.h"
#include "sound/Sfx.h"
#include "vortlib/connection/UIComms.h"
#include "vortlib/entities/ViewEntity.h"
#include "vu/Vu.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuSessionEntity.h"

namespace {

constexpr float kFeetPerCell = 3279.98f;
constexpr float kWeatherFeetPerCell = 3935.976f;
// The display-effects option bit that allows labels in the scene.
constexpr uint32_t kLabelsOption = 0x40;

// The name and far labels of the model drawables, with the driver's flags of the same.
void ShowLabels(OTWDriverClass& driver, bool on) {
  DrawableBSP::drawLabels = DrawableBSP::drawFarLabels = on;
  driver.showNames = driver.showCampNames = on ? 1 : 0;
}

VuEntity* NewCameraEntity() {
  auto* camera = new ViewEntity(ViewEntityType());
  if (vuDatabase != nullptr) vuDatabase->Insert(camera);
  return camera;
}

void RemoveCameraEntity(VuEntity*& camera) {
  if (camera == nullptr) return;
  VuEntity* gone = camera;
  camera = nullptr;
  if (vuDatabase != nullptr) vuDatabase->Remove(gone);
}

void LogTextureCounts(const char* when) {
  LogPrint(LogCat::graphics, LogLevel::trace, "OTWDriverClass::Exit(): FarTex %s - loaded: %d, active: %d", when,
           gFarTextures.LoadedTextureCount(), gFarTextures.ActiveTextureCount());
  LogPrint(LogCat::graphics, LogLevel::trace, "OTWDriverClass::Exit(): TerrTex %s - loaded: %d, active: %d", when,
           gTerrainTextures.LoadedTextureCount(), gTerrainTextures.ActiveTextureCount());
}

// The terrain the other sessions' camera viewpoints hold is let go (they load it again when the
// sim driver next moves them).
void ReleaseSessionTerrain() {
  VuGameEntity* game = vuLocalSessionEntity != nullptr ? vuLocalSessionEntity->Game() : nullptr;
  if (game == nullptr) return;
  VuSessionsIterator sessions(game);
  for (VuEntity* entity = sessions.GetFirst(); entity != nullptr; entity = sessions.GetNext()) {
    auto* session = dynamic_cast<VortanSessionEntity*>(entity);
    if (session == nullptr || session == vuLocalSessionEntity) continue;
    for (int slot = 0; slot < VortanSessionEntity::kSlotObjects; ++slot) {
      if (auto* view = dynamic_cast<SessionViewpoint*>(session->SlotObject(slot))) view->ReleaseBlocks();
    }
  }
}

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


void OTWDriverClass::Enter() {
  cameraEntity = NewCameraEntity();
  displayInactive = 0;
  mainWindow = GameWindowHandle();
  displayModeIndex = 5;
  gDisplayConfig.EnterMode(displayModeIndex, gDisplayOptions.DispVideoCard, gDisplayOptions.DispVideoDriver);
  DisplayDevice* device = gDisplayConfig.Device();
  displayImage = device != nullptr ? &device->Image() : nullptr;
  // The head tracker's hand-over of the menu cursor comes with the head-tracking views.

  flybyVel[0] = flybyVel[1] = 0.0f;
  flybyVel[2] = -1.0f;
  endFlightTimer = 0;
  flybyFlag = 0;
  otwExitFlag = 0;
  SetTrackObject(nullptr);  // the last flight's, released
  exitMenuOn = 0;
  ClearMessages();
  if (eyeFlyEntity == nullptr) eyeFlyEntity = NewCameraEntity();

  if (device != nullptr) SetupDeviceTextures(device->Context());
  TheLoader.SetPaused(false);

  for (int& slot : mfdOnScreen) slot = -1;
  previousViewObject = nullptr;
  weatherLayerOn = (gPlayerOptions.SimDisplayOptionC & kWeatherLayerOff) == 0 ? 1 : 0;

  {
    const NamedLockGuard guard(updateLock);
    viewpointBlocked = 0;
    // One made on demand before the flight is replaced (its lists would be the wrong size).
    if (viewpoint != nullptr) {
      viewpoint->Cleanup();
      delete viewpoint;
      viewpoint = nullptr;
    }
    SetupMainViewpoint(weatherLayerOn);
    if (viewObject != nullptr) {
      VuEntity* object = viewObject;
      viewObject = nullptr;
      SetViewObject(object);
      VuDeReferenceEntity(object);
    }
    viewpoint->Update(focusPosition[0], focusPosition[1], focusPosition[2]);
  }
  SetSfxLevel(gPlayerOptions.SfxLevel);

  if (displayImage != nullptr) {
    renderer = new RenderOTW;
    renderer->Setup(displayImage, viewpoint);
  }
  std::snprintf(cockpitName, sizeof cockpitName, "%s", "V16A50");
  TheTimeManager.RegisterTimeUpdateCB(&OTWDriverClass::TimeUpdateCallback, this);
  DrawableBSP::SetupLighting();
  ReleaseFonts();
  objectScale = gCommsMgr != nullptr && gCommsMgr->Online() ? 1.0f : gPlayerOptions.ObjectScale;

  refreshViewObject = padlockStep = enterPosition = eyeFly = 0;
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) headMatrix[r][c] = cameraRot[r][c] = r == c ? 1.0f : 0.0f;
  }
  std::snprintf(cockpitPreference, sizeof cockpitPreference, "%s", gPlayerOptions.CockpitName);

  const int width = gDisplayConfig.widths[DisplayConfig::kSimMode], height = gDisplayConfig.heights[DisplayConfig::kSimMode];
  const CockpitChoice choice = ChooseCockpit(width, height, cockpitName, cockpitPreference);
  if (choice.index < 0) {
    char text[512];
    std::snprintf(text, sizeof text, "No Cockpit found for preference '%s', resolution %d x %d!", cockpitPreference,
                  width, height);
    LogError(text, 2827, "Otwdrive", kBuildDate);
  } else {
    const CockpitTypeEntry& entry = gCockpitTypes[static_cast<size_t>(choice.index)];
    LogPrint(LogCat::general, LogLevel::debug,
             "Using %s '%s' cockpit of %d x %d resolution in %d x %d screen resolution, scale = %f", entry.cockpit.c_str(),
             entry.variant.c_str(), entry.width, entry.height, width, height, static_cast<double>(choice.scale));
  }
  cockpit = new CockpitManager(displayImage, choice.index, CockpitManager::k2D, choice.scale, choice.xOffset, choice.yOffset);
  padlockCockpit = new CockpitManager(displayImage, choice.index, CockpitManager::kPadlock, choice.scale, 0, 0);
  cockpit->SetRenderer(renderer);
  padlockCockpit->SetRenderer(renderer);
  popupMenu = CreatePopupMenu(width, height, choice.scale, choice.xOffset, choice.yOffset);
  if (popupMenu != nullptr) SetOnScreenTextColours(popupMenu->TextColours());
  Load3DCockpit();
  MakeCockpitModel();
  CreateHud();
  PlaceMfds(width, height, mfdRects);
  CreateMfds(width, height);

  if (renderer != nullptr) {
    renderer->SetTerrainTextureLevel(gPlayerOptions.TextureLevel);
    const int flags = gPlayerOptions.ObjectFlags;
    renderer->smoothShading = (flags & kGraphicsSmoothShading) != 0 ? 1 : 0;
    renderer->UpdateTerrainStates();
    renderer->hazing = (flags & kGraphicsHazing) != 0 ? 1 : 0;
    renderer->UpdateTerrainStates();
    renderer->bilinearFilter = (flags & kGraphicsBilinear) != 0 ? 1 : 0;
    renderer->UpdateTerrainStates();
    renderer->SetObjectDetail(gPlayerOptions.ObjectDetail);
    renderer->alphaEffects = (flags & kGraphicsAlpha) != 0 ? 1 : 0;
    renderer->SetObjectTextureState((flags & 1) != 0);
  }
  SetHazeFromWeather();
  blackoutOn = (gPlayerOptions.DisplayFlags & 2) != 0 ? 0 : 1;
  if ((gPlayerOptions.DisplayFlags & kLabelsOption) == 0) ShowLabels(*this, false);
  ejectCamera = ejectCameraNext = 0;
  nextGroundSeatTime = 0;
  SetOTWDisplayMode(2);
  // The looping sounds start afresh; the input system takes the mouse and the keyboard of the
  // game window (which took the focus when the display entered the sim mode).
  ResetSfxRequests();
  SimInputSetup(static_cast<platform::WindowHandle>(mainWindow));
  HeadTrackerResume();
  LoadSplashScreen();
  SplashScreenUpdate(0);
  if (gPlayerOptions.AvionicsLevel == 0 && (gPlayerOptions.DisplayFlags & kLabelsOption) != 0) ShowLabels(*this, true);
  showMessageHook = this;
}

int OTWDriverClass::Exit() {
  showMessageHook = nullptr;
  SetViewObject(nullptr);  // released, the HUD told
  SetTrackObject(nullptr);
  DeleteMfds();
  Release3DCockpit();
  cockpitModel.reset();
  mainWindow = nullptr;
  displayImage = nullptr;
  simRunning = 0;
  ClearSfxLists();
  displayInactive = 1;
  TheTimeManager.ReleaseTimeUpdateCB(&OTWDriverClass::TimeUpdateCallback, this);
  DrawableBSP::CleanupLighting();
  if (renderer != nullptr) {
    renderer->Cleanup();
    delete renderer;
    renderer = nullptr;
  }
  // The loader finishes what it has before the lock is taken: ground queries on other threads
  // would otherwise wait for every queued block.
  TheLoader.WaitForIdle();
  TheLoader.SetPaused(true);
  RunDeferredListChanges();
  // The camera and the other sessions' terrain are let go outside the lock: they take the
  // database's lock, which comes first elsewhere (an effect made while the database removes an
  // entity asks for the viewpoint).
  VuEntity* camera = nullptr;
  {
    const NamedLockGuard guard(updateLock);
    viewpointBlocked = 1;
    if (viewpoint != nullptr) {
      viewpoint->Cleanup();
      delete viewpoint;
      viewpoint = nullptr;
    }
    delete cockpit;
    cockpit = nullptr;
    delete padlockCockpit;
    padlockCockpit = nullptr;
    if (popupMenu != nullptr) popupMenu->Release();
    popupMenu.reset();
    DeleteHud();
    ToggleExitMenu(0);
    camera = std::exchange(eyeFlyEntity, nullptr);
    SimInputRelease();
    HeadTrackerStopDataAndShowCursor();
    if (TheTimeOfDay.GetNVGmode()) TheTimeOfDay.SetNVGMode(false);
  }
  RemoveCameraEntity(camera);
  LogPrint(LogCat::graphics, LogLevel::trace, "OTWDriverClass::Exit(): cleaning up loaded textures");
  LogTextureCounts("before");
  ReleaseSessionTerrain();
  LogTextureCounts("after");
  {
    const NamedLockGuard guard(updateLock);
    if (DisplayDevice* device = gDisplayConfig.Device()) CleanupDeviceTextures(device->Context());
  }
  // The mode change is a message the main thread handles: never sent while holding the lock a
  // query on the main thread may be waiting for.
  gDisplayConfig.LeaveMode();
  ejectCamera = ejectCameraNext = 0;
  StopAllSfx();
  // A camera shared as a group of the session goes with the flight.
  if (cameraEntity != nullptr && vuLocalSessionEntity != nullptr) vuLocalSessionEntity->RemoveGroup(cameraEntity->Id());
  RemoveCameraEntity(cameraEntity);
  return otwExitFlag;
}
