#include "shell/SubsystemHooks.h"

#include <string>

#include "app/Movie.h"
#include "app/NamedCriticalSection.h"
#include "app/log/NotBuiltYet.h"
#include "app/PlayerOptions.h"
#include "campaign/TheaterCatalog.h"
#include "campaign/core/CampaignSimHooks.h"
#include "graphics/device/ContextQLR.h"
#include "graphics/device/RenderOptions.h"
#include "graphics/objects/ObjectScripts.h"
#include "graphics/objects/TextureBank.h"
#include "graphics/render/GraphicsStartup.h"
#include "graphics/render/Matrix.h"
#include "graphics/terrain/TMap.h"
#include "graphics/terrain/TerrainTextures.h"
#include "graphics/terrain/TheaterMap.h"
#include "sim/aircraft/AircraftFactory.h"
#include "sim/airframe/AeroData.h"
#include "sim/avionics/Avionics.h"
#include "sim/avionics/FireControlComputer.h"
#include "sim/cockpit/CockpitTypes.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/cockpit/OTWDriverHooks.h"
#include "sim/core/objects/GameManager.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/SimLoop.h"
#include "sim/core/objects/SimMover.h"
#include "sim/core/base/SimVehicleHooks.h"
#include "sim/core/environment/WXMap.h"
#include "sim/core/environment/Weather.h"
#include "sim/input/ControllerSetup.h"
#include "sim/input/JoystickDevices.h"
#include "sound/Sfx.h"
#include "sound/SoundGameHooks.h"
#include "sound/SoundSystem.h"
#include "sound/SoundWrappers.h"
#include "ui/resources/C_SoundList.h"
#include "ui/screens/instantaction/InstantActionScreen.h"
#include "ui/screens/data/LogBookData.h"
#include "ui/screens/music/MenuMusic.h"
#include "ui/screens/MenuStartup.h"
#include "ui/screens/music/MusicPlayer.h"
#include "ui/screens/Screens.h"
#include "vortlib/VortanLibrary.h"
#include "vortlib/entities/GameThreads.h"
#include "vortlib/entities/VortanSessionEntity.h"

namespace {

// The sound group volume the menus' sounds take.
constexpr int kMenuSoundVolume = 6;

void ApplyPlayerOptions(const PlayerOptionsClass& options) {
  for (int group = 0; group < PlayerOptionsClass::kVolumeCount; ++group) {
    SetSoundGroupVolume(group, options.GroupVolume[group]);
  }
  ResumeRadioVoices();                     // the two voice streams take volumes 3 and 4
  if (gSoundList != nullptr) gSoundList->SetVolume(options.GroupVolume[kMenuSoundVolume]);
  if (gMusicPlayer != nullptr) gMusicPlayer->SetVolume(options.GroupVolume[kMusicVolumeGroup]);
  SelectMatrixRoutines(0);                 // the plain routines
}

void ApplyTextureSetting(const PlayerOptionsClass& options) {
  TextureBankClass::SetMipMap(PlayerMipMappedObjects(options));
}

void PlayerOptionsLoaded(const PlayerOptionsClass& options) {
  if (VortanSessionEntity* local = LocalSession()) local->SetBubbleRatio(options.PlayerBubble);
  NotBuiltYet("ATOSortSettings");
}

// The devices playing each control role, as the input side has them now.
void TakeControllerBindings(PlayerOptionsClass& options) {
  const ControllerSetup setup = CurrentControllerSetup();
  DeviceGuidToBytes(setup.stick, options.JoystickId);
  for (int i = 0; i < PlayerOptionsClass::kDeviceCount; ++i) {
    DeviceGuidToBytes(setup.roles[i], options.DeviceIds[i]);
    options.DeviceAxis[i] = setup.axes[i];
    options.DeviceAxisFlags[i] = setup.reverse[i];
  }
}

void PlayerOptionsSaved(const char* pilot) {
  LogBook.SetOptionsFile(pilot);
  LogBook.SaveData();
}

// Sound learns of the local player and the game's type from the game layer through these (the sim
// and the cockpit add theirs when they are built).
void RegisterSoundGameHooks() {
  SoundGameHooks hooks;
  hooks.localPlayer = [](SoundLocalPlayer& out) {
    const VortanSessionEntity* local = LocalSession();
    if (local == nullptr) return false;
    const NamedLockGuard campaign(campCritical);
    out.entity = local->PlayerEntityId();
    out.flight = local->PlayerFlightId();
    out.squadron = local->PlayerSquadronId();
    out.flyState = local->GetFlyState();
    return true;
  };
  hooks.campaignGame = [] { return LocalGameType() == GameType::campaign; };
  hooks.simFlying = [] { return gSimLoopState.load() == SimLoopState::flying; };
  hooks.playerVehicle = [](SoundPlayerVehicle& out) {
    const SimMoverClass* vehicle = SimDriver.PlayerEntity();
    if (vehicle == nullptr) return false;
    out.id = vehicle->Id();
    out.ejectedPilot = vehicle->IsEject();
    return true;
  };
  SetSoundGameHooks(hooks);
}

// The sim core plays its sounds through these; the sound's frame stamp is the sim's frame count.
void RegisterSimHooks() {
  SimHooks hooks;
  hooks.playSfx = [](int id) {
    SfxFrame = static_cast<int32_t>(gSimFrameCount.load());
    PlaySfx(id, 0, 0.0f, 1.0f, 0.0f);
  };
  hooks.updateLoopingSounds = [](uint32_t first, uint32_t last) {
    SfxFrame = static_cast<int32_t>(gSimFrameCount.load());
    UpdateSfx(static_cast<int32_t>(first), static_cast<int32_t>(last));
  };
  hooks.stopAllSfx = &StopAllSfx;
  hooks.resetSoundSimState = &ResetSfxRequests;
  hooks.silenceRadioVoices = [] { SilenceRadioVoices(); };
  hooks.resumeRadioVoices = [] { ResumeRadioVoices(); };
  hooks.refreshCompressionDisplay = &UpdateTimeCompressionDisplay;
  hooks.loadAeroData = &LoadAeroData;
  hooks.freeAeroData = &FreeAeroData;
  hooks.minimumEnrouteAltitude = [](float x, float y) { return TheMap.GetMEA(x, y); };
  hooks.loadStrobeTypes = &LoadStrobeTypes;
  hooks.freeStrobeTypes = &FreeStrobeTypes;
  // The display: its frame and exit, the ground and line-of-sight queries, the view mode.
  AddOTWDriverSimHooks(hooks);
  SetSimHooks(hooks);
}

// Every vehicle's fire control computer and the HUD's steps of the player's aircraft come from the
// avionics (the brains, sensors, stores and failures add theirs when they are built).
void RegisterVehicleHooks() {
  SimVehicleHooks hooks;
  AddAvionicsVehicleHooks(hooks);
  SetSimVehicleHooks(hooks);
  RegisterAircraftFactory();
}

// The game manager takes the player status messages and the sim objects other machines send; the
// display's own-ship is the HUD's for now.
void RegisterGameManagerHooks() {
  RegisterGameManager();
  GameManagerHooks hooks = CurrentGameManagerHooks();
  hooks.setOwnship = [](SimVehicleClass* vehicle) { OTWDriver.SetHudOwnship(vehicle); };
  // The player handed his aircraft gets the cockpit view (its set-up views the aircraft).
  hooks.setViewMode = [](int mode) { OTWDriver.SetOTWDisplayMode(mode); };
  SetGameManagerHooks(hooks);
}

// The campaign asks the terrain map for its minimum en-route altitudes; the weather map takes its
// size from the terrain map's.
void RegisterTerrainHooks() {
  CampaignSimHooks campaign = CurrentCampaignSimHooks();
  campaign.terrainMEA = [](float north, float east) { return TheMap.GetMEA(north, east); };
  SetCampaignSimHooks(campaign);
  TerrainExtentSource extents;
  extents.extentX = [] { return TheMap.FeetAlongX(); };
  extents.extentY = [] { return TheMap.FeetAlongY(); };
  SetTerrainExtentSource(extents);
}

// Lost surfaces restored at a frame's start or end: the terrain and far textures come back too.
void RestoreTerrainTextures() {
  gTerrainTextures.RestoreAll();
  gFarTextures.RestoreAll();
}

// The graphics start-up reads the cockpit types, and a theater's set-up reaches the time of day and
// the weather map, through these; the theater catalogue sets the graphics' theater folders.
void RegisterGraphicsHooks() {
  GraphicsHooks hooks;
  hooks.readCockpitTypes = &ReadCockpitTypes;
  hooks.setupTimeOfDay = &TimeOfDaySetup;
  hooks.cleanupTimeOfDay = &TimeOfDayCleanup;
  hooks.buildWeatherMap = &WeatherMapBuildMap;
  hooks.cleanupWeatherMap = &WeatherMapFreeMap;
  SetGraphicsHooks(hooks);
  SetTheaterDataFoldersHook(&SetupTheater);
}

// The instant-action screen reads and sets the weather object's haze and visibility, and sizes
// its map by the terrain's.
void RegisterInstantActionHooks() {
  InstantActionHooks hooks;
  hooks.readWeather = [](InstantActionWeather* weather) {
    if (TheWeather == nullptr) return false;
    weather->distance = TheWeather->HazeEnd();
    weather->top = TheWeather->HazeTop();
    weather->percent = TheWeather->Visibility();
    return true;
  };
  hooks.applyWeather = [](const InstantActionWeather& weather) {
    if (TheWeather == nullptr) return;
    TheWeather->SetHaze(0.0f, weather.distance, weather.top);
    TheWeather->SetMorningHaze(0.0f, -1.0f, weather.top);
    TheWeather->SetVisibility(weather.percent);
  };
  hooks.mapFeetX = [] { return TheMap.FeetAlongX(); };
  hooks.mapFeetY = [] { return TheMap.FeetAlongY(); };
  SetInstantActionHooks(hooks);
}

}  // namespace

void RegisterSubsystemHooks() {
  PlayerOptionsHooks hooks;
  hooks.apply = &ApplyPlayerOptions;
  hooks.applyTextures = &ApplyTextureSetting;
  hooks.loaded = &PlayerOptionsLoaded;
  hooks.takeControllerBindings = &TakeControllerBindings;
  hooks.saved = &PlayerOptionsSaved;
  SetPlayerOptionsHooks(hooks);
  SetMovieRadioHooks([] { SilenceRadioVoices(); }, [] { ResumeRadioVoices(); });
  RegisterSoundGameHooks();
  RegisterSimHooks();
  RegisterVehicleHooks();
  RegisterGameManagerHooks();
  RegisterGraphicsHooks();
  RegisterTerrainHooks();
  RegisterInstantActionHooks();
  ContextQLR::SetTextureRestore(&RestoreTerrainTextures);
  MenuSimHooks menus;
  menus.resetFireControlRecord = &ResetFireControlRecord;
  SetMenuSimHooks(menus);
}

bool SavedControllerSetup(ControllerSetup& setup) {
  const PlayerOptionsClass& options = gPlayerOptions;
  setup.stick = DeviceGuidFromBytes(options.JoystickId);
  for (int i = 0; i < PlayerOptionsClass::kDeviceCount; ++i) {
    setup.roles[i] = DeviceGuidFromBytes(options.DeviceIds[i]);
    setup.axes[i] = options.DeviceAxis[i];
    setup.reverse[i] = options.DeviceAxisFlags[i];
  }
  return true;
}

