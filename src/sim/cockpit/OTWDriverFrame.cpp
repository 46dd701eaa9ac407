// The display cycle of the SimLoop thread and the frame it draws.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/ConfigVars.h"
#include "app/DisplayConfig.h"
#include "app/PlayerOptions.h"
#include "app/Version.h"
#include "app/log/LogFile.h"
#include "app/log/NotBuiltYet.h"
#include "graphics/device/DXContext.h"
#include "graphics/device/DisplayDevice.h"
#include "graphics/device/ImageBuffer.h"
#include "graphics/loader/TimeManager.h"
#include "graphics/otw/RViewPoint.h"
#include "graphics/otw/RenderOTW.h"
#include "graphics/render/FontTable.h"
#include "graphics/terrain/TerrainTextures.h"
#include "graphics/terrain/TextureDB.h"
#include "graphics/weather/SunGlare.h"
#include "platform/Time.h"
#include "campaign/modes/TacticalMission.h"
#include "sim/avionics/Hud.h"
#include "sim/cockpit/panels/CockpitManager.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/cockpit/OTWDriverSharedData.h"
#include "sim/core/SimLoop.h"
#include "sim/core/environment/Weather.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimMover.h"
#include "sim/input/SimCursors.h"
#include "sim/sfx/limits/SfxLimits.h"
#include "vortlib/entities/ViewEntity.h"
#include "vortlib/entities/VortanEntity.h"
#include "vu/Vu.h"
#include "vu/core/VuDriver.h"
#include "vu/core/VuHashTable.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuSessionEntity.h"

namespace {

constexpr char kFrameSource[] = "otwloop";
constexpr float kWeatherLayerRange = 104959.36f;  // 32 grid cells

// The null test matters: with neither a view object nor a player the two pointers would compare
// equal.
bool PlayerView(const OTWDriverClass& driver) {
  return driver.viewObject != nullptr && driver.viewObject == static_cast<VuEntity*>(SimDriver.PlayerEntity());
}

}  // namespace

// --- The pieces of the cycle ---

uint32_t OTWDriverClass::SmoothedFrameTime(uint32_t average, uint32_t previousClock, uint32_t now) {
  // The first call and any gap over 5 seconds start from 66 ms, so a long stall does not enter the
  // average.
  uint32_t next = 66;
  // Seven parts old average to one part new interval: an average of 20 and an interval of 100 give
  // (140 + 100) >> 3 = 30. The unsigned differences stay right when the tick count wraps.
  if (previousClock != 0 && now - previousClock <= 5000) next = (7 * average - previousClock + now) >> 3;
  // Averages below 10 are stored as 5; FrameSeconds lifts them to 0.01 s again.
  return next < 10 ? 5 : next;
}

// prevFrameClock may change only after the average is taken, or every interval would be zero.
void OTWDriverClass::UpdateFrameTime(uint32_t now) {
  lastFrameClock = now;
  frameTimeMs = SmoothedFrameTime(frameTimeMs, prevFrameClock, now);
  prevFrameClock = now;
}

// The limits of 0.01 and 0.5 s bound how far a camera or the head can move in a frame, whatever
// the clock says.
float OTWDriverClass::FrameSeconds() const {
  const float dt = static_cast<float>(frameTimeMs) / 1000.0f;
  return dt < 0.01f ? 0.01f : (dt > 0.5f ? 0.5f : dt);
}

bool OTWDriverClass::DeviceAllowsFrame(int answer, bool background, int* state, bool* restore) {
  *restore = background ? (answer == 0 && *state == 1) : answer == 1;
  // With background processing a frame is drawn only on answer 0, and surfaces are restored once,
  // when 0 follows 1: for the answers 0, 1, 1, 0 the first and last frames draw and the last one
  // restores. Without it every frame draws, and each answer of 1 asks for a restore. The previous
  // answer must be read before *state is overwritten.
  const bool draw = !background || answer == 0;
  *state = answer;
  return draw;
}

// Each axis is checked by itself, infinities included, so one bad value leaves the other two as
// they were. Height runs negative upwards here: -10000 is 10000 ft up.
bool OTWDriverClass::SanitiseCamera(double position[3]) {
  static constexpr double kReplacement[3] = {250000.0, 250000.0, -10000.0};
  static constexpr const char* kText[3] = {"Bad action camera X pos: Why?", "Bad action camera Y pos: Why?",
                                           "Bad action camera Z pos: Why?"};
  static constexpr int kLine[3] = {3236, 3242, 3248};
  bool replaced = false;
  for (int i = 0; i < 3; ++i) {
    if (std::isfinite(position[i])) continue;
    position[i] = kReplacement[i];
    replaced = true;
    LogError(kText[i], kLine[i], kFrameSource, kBuildDate);
  }
  return replaced;
}

// Heights grow downwards, so a camera whose z does not exceed the area's ceiling is above the
// terrain there and skips the exact ground lookup.
void OTWDriverClass::KeepCameraAboveGround(double position[3]) {
  float floor = 0.0f, ceiling = 0.0f;
  GetAreaFloorAndCeiling(&floor, &ceiling, 0.0f, 0.0f);
  if (!(ceiling < position[2])) return;
  const float ground = GetGroundLevel(static_cast<float>(position[0]), static_cast<float>(position[1]));
  // Keeps 5 ft of clearance: over ground at -300, a camera at -302 moves to -305 and one at -400
  // stays.
  if (position[2] >= ground - 5.0f) position[2] = ground - 5.0f;
}

float OTWDriverClass::EndFlightFade(uint32_t timer, uint32_t now) {
  // The signed difference keeps the order right when the millisecond clock wraps; at or past the
  // timer the fade is complete.
  if (static_cast<int32_t>(now - timer) >= 0) return 1.0f;
  // Works over the last 5 seconds and rises with the square: 2500 ms before the end gives 0.25,
  // and anything earlier than 5 seconds gives 0.
  const float u = static_cast<float>(timer - now) / 5000.0f;
  const float v = 1.0f - u;
  return v < 0.0f ? 0.0f : v * v;
}

// --- The cycle ---

void OTWDriverClass::StartFrame() {
  // Draws a frame directly, without Cycle's timers, device check or buffer swap.
  DisplayFrame();
  if (g_bAlwaysLoadCockpitDefaults && cockpit != nullptr && !IsTrainingMission()) cockpit->LoadCockpitDefaults();
}

// A timer of 0 is off. The fly-by timeout runs on simulation time, the other three on real time,
// and the signed differences survive a clock wrap.
void OTWDriverClass::RunTimers() {
  const uint32_t realTime = gRealTimeMs.load();
  const uint32_t simTime = gSimElapsedMs.load();
  if (actionCamera != 0 && static_cast<int32_t>(realTime - actionCameraTime) >= 0) RunActionCamera();
  if (endFlightTimer != 0) {
    // Set again each cycle while the flight is ending, so another view chosen meanwhile does not
    // last. The timer is not cleared here, so the request to leave repeats until something else
    // ends it.
    SetOTWDisplayMode(7);
    if (static_cast<int32_t>(realTime - endFlightTimer) >= 0) RequestLeaveSim();
  }
  if (flybyTimeout != 0) {
    viewMode = 7;
    if (static_cast<int32_t>(simTime - flybyTimeout) >= 0) {
      // Cleared before the mode change, so PlaceCamera no longer forces the fly-by camera on this
      // timer's account.
      flybyTimeout = 0;
      const auto* viewed = dynamic_cast<const VortanEntity*>(viewObject);
      // The cast gives null for a missing view object, and only aircraft and helicopters go on to
      // the automatic fly-by.
      if (g_bAutoFlyBy && viewed != nullptr && (viewed->IsAirplane() || viewed->IsHelicopter())) {
        SetOTWDisplayMode(ModeFlyby);
      }
    }
  }
  if (exitMenuTimer != 0 && static_cast<int32_t>(realTime - exitMenuTimer) > 0) {
    exitMenuTimer = 0;
    ToggleExitMenu(1);
  }
  ScrollExpiredMessage(realTime);
  PlayMessageSound();
}

// Puts battalions back on the approximate ground height, at most once in 5000 ms of simulation
// time, which spares the walk through the list on other frames.
void OTWDriverClass::SeatBattalions() {
  const uint32_t simTime = gSimElapsedMs.load();
  if (simTime <= nextGroundSeatTime) return;
  if (SimDriver.SimDcomb != nullptr) {
    VuHashIterator all(SimDriver.SimDcomb);
    for (VuEntity* entity = all.GetFirst(); entity != nullptr; entity = all.GetNext()) {
      auto* unit = dynamic_cast<VortanEntity*>(entity);
      if (unit == nullptr || !unit->IsBattalion()) continue;
      const float z = GetApproxGroundLevel(static_cast<float>(entity->XPos()), static_cast<float>(entity->YPos()));
      entity->SetPosition(entity->XPos(), entity->YPos(), z);
    }
  }
  // Moved on even when there is no list, so the next attempt waits its full interval too.
  nextGroundSeatTime = simTime + 5000;
}

// One pass of the loop. The frame time comes early because the effects level, the cameras and the
// head motion are scaled by it; list changes, battalions and timers run even when the device
// allows no drawing.
void OTWDriverClass::Cycle() {
  RunDeferredListChanges();
  UpdateFrameTime(platform::GetTickCount());
  // Every tenth frame the effects level is worked out again from the player's option and the frame
  // rate; 66 ms means about 15 frames a second. It starts from the option each time, so reductions
  // do not pile up. Options of 4.9 and above are left alone.
  if (frameCount % 10 == 0 && gPlayerOptions.SfxLevel < 4.9f) {
    SetSfxLevel(FrameRateSfxLevel(gPlayerOptions.SfxLevel, 1.0f / FrameSeconds()));
  }
  ++frameCount;
  SeatBattalions();
  RunTimers();
  // The request is a flag consumed here, so the weather radius changes between frames and not
  // while one is being drawn.
  if (weatherToggleRequest != 0) {
    weatherLayerOn = 1 - weatherLayerOn;
    if (viewpoint != nullptr) viewpoint->SetWeatherRadius(weatherLayerOn != 0 ? kWeatherLayerRange : 0.0f);
    weatherToggleRequest = 0;
  }
  DisplayDevice* device = gDisplayConfig.Device();
  if (device == nullptr || device->Context() == nullptr || displayImage == nullptr) return;
  const int answer = device->Context()->CheckCooperativeLevel();
  bool restore = false;
  const bool draw = DeviceAllowsFrame(answer, g_bBackgroundProcessing, &deviceState, &restore);
  // Restoring comes before the draw decision, so a frame drawn in this pass already uses the
  // restored surfaces.
  if (restore) RestoreSurfaces();
  if (!draw) return;
  DisplayFrame();
  displayImage->SwapBuffers(false);
}

void OTWDriverClass::RestoreSurfaces() {
  if (displayImage != nullptr) displayImage->RestoreAll();
  gTerrainTextures.RestoreAll();
  gFarTextures.RestoreAll();
  if (renderer != nullptr) renderer->Context().InvalidateState();
  if (g_bRestoreAGRadarDisplay && (gPlayerOptions.AvionicsLevel == 2 || gPlayerOptions.AvionicsLevel == 3)) {
    NotBuiltYet("RenderGMRadar::RestoreSurfaces");
  }
}

// --- The frame ---

void OTWDriverClass::ShareCamera(bool playerView) {
  // Keeps the camera entity among the local session's groups while something other than the player
  // is watched, and takes it out when the view returns to the player.
  VuSessionEntity* local = vuLocalSessionEntity;
  if (local == nullptr || cameraEntity == nullptr) return;
  const VU_ID id = cameraEntity->Id();
  // This is a copy, so the additions and removals below do not disturb the list being examined.
  const std::vector<VU_ID> groups = local->Groups();
  const bool listed = std::find(groups.begin(), groups.end(), id) != groups.end();
  if (playerView) {
    if (groups.size() <= 1 || !listed) return;
    // SetDriver hands back the driver it replaces, and deleting that here ends the camera's
    // updates before its group goes.
    if (g_nMPCameras != 0) delete cameraEntity->SetDriver(nullptr);
    local->RemoveGroup(id);
    return;
  }
  // Another object is watched: the other machines keep the world around this camera too.
  if (g_nMPCameras != 0 && cameraEntity->EntityDriver() != nullptr) cameraEntity->EntityDriver()->Exec(0);
  if (groups.size() <= 1) {
    local->AddGroup(id);
    // One driver for the camera's life: a new one each frame would restart its send interval.
    if (g_nMPCameras != 0 && cameraEntity->EntityDriver() == nullptr) delete cameraEntity->SetDriver(new ViewEntityDriver(cameraEntity));
  } else if (!listed) {
    // Index 1 exists because the size is above 1. Unless bit 2 of the limit is set, that group
    // makes way for the camera; with the bit set the camera joins the others.
    if ((g_nLimitViewCamera & 2) == 0) local->RemoveGroup(groups[1]);
    local->AddGroup(id);
  }
}

// Exactly one camera runs per frame, in this precedence: a running end or fly-by timer, eye-fly,
// cockpit, outside. The view object's rotation is refreshed first because the cockpit head look
// multiplies by it.
void OTWDriverClass::PlaceCamera(float dt) {
  UpdateViewObjectRotation();
  if (endFlightTimer != 0 || flybyTimeout != 0) {
    FlybyCamera(dt);
  } else if (eyeFly != 0) {
    EyeFlyCamera(dt);
  } else if (viewObject != nullptr && InCockpit()) {
    CockpitCamera(dt);
  } else {
    OutsideCamera(dt);
  }
}

// The caller must have finished the renderer's frame and checked both cockpit and renderer, since
// the 3D path starts a frame of its own.
void OTWDriverClass::DrawCockpitPanel() {
  cockpit->Exec();
  if (cockpit->DrawnThrough3D()) {
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    renderer->GetViewport(&left, &top, &right, &bottom);
    renderer->StartFrame();
    // DisplayFrame may have cut the viewport off at the panel's top edge; the panel needs the full
    // area, and the old bounds return afterwards.
    renderer->SetViewport(-1.0f, 1.0f, 1.0f, -1.0f);
    cockpit->DisplayBlit3D();
    renderer->FinishFrame();
    renderer->SetViewport(left, top, right, bottom);
  }
  cockpit->DisplayBlit();
  cockpit->DisplayDraw();
}

// Settles the view object, places and corrects the camera, shares it, updates the world around it,
// then draws from back to front: scene, cockpit, HUD and displays, texts, vignette, menu, cursor.
void OTWDriverClass::DisplayFrame() {
  const float dt = FrameSeconds();
  bool player = PlayerView(*this);
  if (player && cockpit != nullptr && viewMode == 2) {
    cockpit->ActivatePendingPanel();
    // The panel's own pan and tilt replace the head angles in this view.
    eyePan = cockpit->GetPan();
    eyeTilt = cockpit->GetTilt();
  } else if (player && padlockCockpit != nullptr && viewMode == 4) {
    padlockCockpit->ActivatePendingPanel();
  }
  if (refreshViewObject != 0) {
    previousViewObject = viewObject;
    StepViewObject();
    // StepViewObject may have changed what is watched, and everything below depends on this
    // answer.
    player = PlayerView(*this);
  }
  if (renderer != nullptr) {
    // The scene stops where the panel begins: a mask top of -0.2 leaves the range from 1 down to
    // -0.2, and -1 is the full height.
    const float bottom = player && cockpit != nullptr ? cockpit->GetCockpitMaskTop() : -1.0f;
    renderer->SetViewport(-1.0f, 1.0f, 1.0f, bottom);
  }
  const bool padlockView = player && (viewMode == ModePadlockF3 || viewMode == ModePadlockEFOV);
  // A search runs on a requested step or when there is neither target nor candidate, and ahead of
  // PlaceCamera, so the camera can already use its result.
  if (padlockView && (padlockStep != 0 || (padlockTarget == nullptr && padlockCandidate == nullptr))) FindPadlockTarget(0);
  PlaceCamera(dt);
  if (padlockView) PadlockBreakTest(gRealTimeMs.load());
  double position[3] = {focusPoint[0] + cameraOffset[0], focusPoint[1] + cameraOffset[1], focusPoint[2] + cameraOffset[2]};
  // A camera that is not a number is replaced before anything reads it, the tactile block too.
  SanitiseCamera(position);
  ShareFlightData(*this);
  ShareTactileData(*this, position);
  // The camera entity must have this frame's position before ShareCamera runs its driver.
  if (!player && cameraEntity != nullptr) cameraEntity->SetPosition(position[0], position[1], position[2]);
  ShareCamera(player);
  // Applied after sharing, so the ground clearance affects the viewpoint but not the position
  // given to the tactile block or the camera entity.
  KeepCameraAboveGround(position);
  if (viewpoint != nullptr) viewpoint->Update(position[0], position[1], position[2]);
  // The offset is in seconds and the clock in milliseconds: 1.5 adds 1500.
  TheTimeManager.SetTime(vuxGameTime.load() + static_cast<uint32_t>(timeOfDayOffset * 1000.0f));
  if (TheWeather != nullptr) TheWeather->UpdateWeather();
  UpdateSimObjectDrawables();
  CollectNearObjects();
  ShowAIDebugText();
  if (renderer != nullptr) {
    renderer->SetBlackout(endFlightTimer != 0 ? EndFlightFade(endFlightTimer, gRealTimeMs.load()) : 0.0f, 0);
    renderer->StartFrame();
    renderer->Context().StartAlphaBatch();
    // The font setting is shared, so the current one is kept and put back after the scene's
    // labels.
    const int font = gFontTable.currentFont;
    if (cockpit != nullptr) Display2D::SetFont(cockpit->LabelFont());
    // A mask reaching 0.99 or more leaves practically no scene visible, and drawing it is skipped.
    if (cockpit != nullptr && cockpit->GetCockpitMaskTop() < 0.99f) renderer->DrawScene(nullptr, cameraRot);
    Display2D::SetFont(font);
    // Batched transparent surfaces go out before the lines, cockpit and overlays that must lie
    // over them.
    renderer->Context().FlushAlphaBatch();
    DrawLockLines();
    ShowLandingHelp();
    if (player && viewMode == 2 && InCockpit() && cockpit != nullptr) cockpit->DrawAirframeModel();
    if (player && (viewMode == Mode3DCockpit || viewMode == ModePadlockF3)) Draw3DCockpit();
    const auto* viewed = dynamic_cast<const VortanEntity*>(viewObject);
    if (!InCockpit() && viewed != nullptr && !viewed->IsEject()) DrawViewObject();
    // The lens flare is the camera's: from the cockpit only the glare shows.
    DrawSunGlare(renderer, !InCockpit());
    renderer->DrawFogOverlay();
  }
  FlushNearObjects();
  // The cockpit instruments need more than the cockpit mode: the player's own view, no eye-fly,
  // and a HUD that has its aircraft.
  const bool ownCockpit = player && InCockpit() && eyeFly == 0 && TheHud != nullptr && TheHud->Ownship() != nullptr;
  // A cockpit mode makes no sense on another object, so the view changes to the orbit.
  if (!ownCockpit && InCockpit() && viewObject != nullptr && !player) SetOTWDisplayMode(ModeOrbit);
  if (renderer != nullptr && ownCockpit && gPlayerOptions.AvionicsLevel == 0) DrawTargetBox();
  if (renderer != nullptr) {
    if (ownCockpit && viewMode == 2 && cockpit != nullptr) {
      // The panel goes over the finished scene; the HUD, clipped to the panel's HUD glass, and the
      // menus after it start a frame anew.
      renderer->FinishFrame();
      DrawCockpitPanel();
      DrawCockpitPanelMfds();
      renderer->StartFrame();
    }
    if (ownCockpit && ShowsHud()) DrawCockpitHud();
    if (ownCockpit && viewMode == ModePadlockF3) {
      DrawPadlockBoxes(1);
      DrawPadlockOverlay();
    }
    if (ownCockpit && viewMode == ModePadlockEFOV) {
      DrawPadlockBoxes(1);
      // The timers run with a candidate too: the standard search only proposes one, and mode 5
      // has no padlock camera to take it over.
      if (padlockTarget != nullptr || padlockCandidate != nullptr) UpdatePadlockTimers(dt);
      if (padlockTarget != nullptr) DrawPadlockInset();
    }
    if (ownCockpit && (viewMode == ModeHud || viewMode == ModePadlockEFOV)) {
      // The displays are drawn between frames, like the panel, so the open frame is closed first
      // and a new one started for what follows.
      renderer->FinishFrame();
      DrawScreenMfds();
      renderer->StartFrame();
    }
    renderer->FinishFrame();
    // The radio menu's box over the cockpit, under the texts.
    if (popupMenu != nullptr) popupMenu->Draw();
    DrawTexts();
    // The vignette of high g or of the flight's end, over the scene and the texts, in a pass of
    // its own; the exit menu stays clear of it.
    if ((blackoutOn != 0 && player) || endFlightTimer != 0) renderer->DrawBlackout();
    DrawExitMenu();
  }
  // The mouse cursor goes over everything, the exit menu too.
  if (displayImage != nullptr) {
    DrawSimCursor(*displayImage, displayImage->Width(), displayImage->Height(),
                  renderer != nullptr ? &renderer->Context() : nullptr);
  }
  // Taken after the cursor and before Cycle swaps the buffers, so the picture holds everything
  // drawn; the menu is told once it is done.
  if (screenshotRequest != 0) {
    TakeScreenShot();
    if (popupMenu != nullptr) popupMenu->ScreenshotTaken();
  }
  ++displayFrameCount;
}
