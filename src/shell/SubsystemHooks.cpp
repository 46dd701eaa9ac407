#include "shell/SubsystemHooks.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/CommandLine.h"
#include "app/ConfigVars.h"
#include "app/DisplayConfig.h"
#include "app/GlobalSettings.h"
#include "app/KeyboardScanMap.h"
#include "app/Movie.h"
#include "app/NamedCriticalSection.h"
#include "app/PlayerOptions.h"
#include "app/ProgramState.h"
#include "app/Version.h"
#include "app/lcd/LcdPanel.h"
#include "app/log/LogFile.h"
#include "app/log/NotBuiltYet.h"
#include "campaign/Campaign.h"
#include "campaign/evaluation/BriefScript.h"
#include "campaign/evaluation/EvaluationHooks.h"
#include "campaign/evaluation/EvaluationLogbook.h"
#include "campaign/evaluation/MissionEvaluation.h"
#include "campaign/CampaignJoin.h"
#include "campaign/CampaignJoinData.h"
#include "campaign/CampaignLoop.h"
#include "campaign/CampaignMessageAnswers.h"
#include "campaign/CampaignThread.h"
#include "campaign/PlanningHooks.h"
#include "campaign/TheaterCatalog.h"
#include "campaign/combat/CampaignCombat.h"
#include "campaign/core/CampaignPlanningHooks.h"
#include "campaign/core/CampaignScreens.h"
#include "campaign/files/CampArchive.h"
#include "campaign/modes/Dogfight.h"
#include "campaign/modes/FlightSlotHooks.h"
#include "campaign/modes/TacticalMission.h"
#include "campaign/core/CampaignSimHooks.h"
#include "campaign/objectives/Objective.h"
#include "campaign/objectives/ObjectiveFiles.h"
#include "campaign/planning/AirTaskingManager.h"
#include "campaign/planning/GroundTaskingManager.h"
#include "campaign/planning/MissionRequests.h"
#include "campaign/planning/NavalTaskingManager.h"
#include "campaign/planning/PrimaryObjectiveData.h"
#include "campaign/planning/RouteBuilding.h"
#include "campaign/teams/CampManager.h"
#include "campaign/teams/TeamRelations.h"
#include "campaign/units/UnitFactory.h"
#include "campaign/units/UnitMessages.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/base/Unit.h"
#include "campaign/units/base/UnitDeaggregation.h"
#include "graphics/device/ContextQLR.h"
#include "graphics/device/RenderOptions.h"
#include "graphics/drawables/DrawableBSP.h"
#include "graphics/objects/ObjectScripts.h"
#include "graphics/objects/TextureBank.h"
#include "graphics/render/GraphicsStartup.h"
#include "graphics/render/Matrix.h"
#include "graphics/sprites/Drawable2DTextures.h"
#include "graphics/sprites/TrailKinds.h"
#include "graphics/terrain/TMap.h"
#include "graphics/weather/FogTiles.h"
#include "graphics/terrain/TerrainTextures.h"
#include "graphics/terrain/TheaterMap.h"
#include "platform/Cpu.h"
#include "platform/Process.h"
#include "platform/Rand.h"
#include "platform/Time.h"
#include "platform/User.h"
#include "platform/desktop/GameWindow.h"
#include "platform/files/FileSystem.h"
#include "resmgr/ResMgr.h"
#include "resmgr/TheaterArchives.h"
#include "shell/CloudDrawableHooks.h"
#include "shell/DogfightSimHooks.h"
#include "shell/GameLayerHooks.h"
#include "shell/RecorderHooks.h"
#include "shell/TrailHooks.h"
#include "sim/ai/atc/ATCBrain.h"
#include "sim/ai/atc/ATCBrainHooks.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/aircraft/AircraftFactory.h"
#include "sim/ground/GroundClass.h"
#include "sim/helicopter/Helicopter.h"
#include "sim/aircraft/AircraftHooks.h"
#include "shell/AircraftHookAnswers.h"
#include "shell/AircraftEffectHookAnswers.h"
#include "shell/GroundVehicleDisplay.h"
#include "sim/airframe/AeroData.h"
#include "sim/airframe/AirframeWorld.h"
#include "sim/ai/brain/BrainRegistration.h"
#include "sim/ai/support/SupportBrains.h"
#include "sim/avionics/Avionics.h"
#include "sim/avionics/AvionicsHooks.h"
#include "sim/avionics/icp/ICPClass.h"
#include "sim/avionics/mfd/MfdIcpHooks.h"
#include "sim/avionics/mfd/MfdPageLayer.h"
#include "sim/avionics/FireControlComputer.h"
#include "sim/avionics/navigation/NavigationHooks.h"
#include "sim/avionics/navigation/NavigationRegistration.h"
#include "sim/cockpit/panels/CockpitManager.h"
#include "sim/cockpit/panels/CockpitTypes.h"
#include "sim/cockpit/InsKeyCommands.h"
#include "sim/cockpit/MiscKeyCommands.h"
#include "sim/cockpit/OTWDriverTexts.h"
#include "sim/keys/DesignatedTarget.h"
#include "sim/keys/SimKeyCommands.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/cockpit/OTWDriverHooks.h"
#include "sim/cockpit/RadioMenuManager.h"
#include "sim/cockpit/SimObjectDrawables.h"
#include "sim/cockpit/radiomenu/MenuManager.h"
#include "sim/cockpit/ViewKeyCommands.h"
#include "sim/sfx/SfxHooks.h"
#include "sim/core/CampaignVehicles.h"
#include "sim/core/SimBubbleHooks.h"
#include "sim/core/SimLoop.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimMemoryPools.h"
#include "sim/core/base/SimVehicleHooks.h"
#include "sim/core/environment/WXMap.h"
#include "sim/core/environment/Weather.h"
#include "sim/core/objects/GameManager.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimBase.h"
#include "sim/core/objects/SimFeature.h"
#include "sim/core/objects/SimMover.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/input/ControllerSetup.h"
#include "sim/input/Input.h"
#include "sim/input/InputHooks.h"
#include "sim/input/SimMouse.h"
#include "sim/input/JoystickDevices.h"
#include "sim/input/KeyEntryLine.h"
#include "sim/sensors/RadarData.h"
#include "sim/sensors/SensorsRegistration.h"
#include "sim/weapons/Bomb.h"
#include "sim/weapons/EjectedPilot.h"
#include "sim/weapons/Missile.h"
#include "sim/weapons/WeaponsRegistration.h"
#include "sound/Sfx.h"
#include "sound/SoundGameHooks.h"
#include "sound/SoundMgr.h"
#include "sound/SoundSystem.h"
#include "sound/SoundWrappers.h"
#include "sound/VoiceFilter.h"
#include "sound/VoiceManager.h"
#include "sound/VoiceRangeTable.h"
#include "ui/resources/C_SoundList.h"
#include "ui/screens/campaign/AtoSortSettings.h"
#include "ui/screens/campaign/CampaignNews.h"
#include "ui/screens/campaign/FlightSelection.h"
#include "ui/screens/MainScreen.h"
#include "ui/screens/MenuStartup.h"
#include "ui/screens/Screens.h"
#include "ui/screens/campaignscreen/CampaignScreen.h"
#include "ui/screens/campaign/CampaignTreeViews.h"
#include "ui/screens/campaign/FlightList.h"
#include "ui/screens/StartWindow.h"
#include "ui/screens/map/C_Map.h"
#include "ui/screens/map/C_UnitViewManager.h"
#include "ui/screens/comms/CommsChat.h"
#include "ui/screens/comms/CommsEventQueue.h"
#include "ui/screens/comms/CommsScreens.h"
#include "ui/screens/campaignselect/CampaignSelect.h"
#include "ui/screens/comms/DogfightScreen.h"
#include "ui/screens/core/ScreenLoaders.h"
#include "ui/screens/core/WindowGroups.h"
#include "ui/screens/data/InstantActionScores.h"
#include "ui/screens/data/LogBookData.h"
#include "ui/screens/instantaction/InstantActionScreen.h"
#include "ui/screens/music/MenuMusic.h"
#include "ui/screens/music/MusicPlayer.h"
#include "ui/screens/shared/MessageWindows.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Handler.h"
#include "vortlib/EntityLibraryGlue.h"
#include "vortlib/VortanLibrary.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/connection/UIComms.h"
#include "vortlib/entities/GameHooks.h"
#include "vortlib/entities/GameThreads.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/VortanEntity.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/joindata/GameClock.h"
#include "vortlib/messages/base/RadioHooks.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/controllers/ControllerHooks.h"
#include "vortlib/messages/game/MessageHooks.h"
#include "vu/core/VuEntity.h"
#include "ui/screens/tactical/TacticalScreens.h"
#include "shell/TacticalEngagementHooks.h"

namespace {

// The options' realism flag of a player who flies invincible.
constexpr uint32_t kInvincibleFlag = 0x200;
constexpr int32_t kJoinFailedTitle = 317, kJoinFailedText = 145;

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
  ApplyAtoSortSettings(options.AtoSort, sizeof options.AtoSort);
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

// Sound learns of the local player, the game's type and the campaign's bullseye from the game layer
// through these (the sim and the cockpit add theirs when they are built).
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
  hooks.bullseye = [](int16_t& gridX, int16_t& gridY) {
    TheCampaign.GetBullseye(&gridX, &gridY);
    return true;
  };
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

// The sim core plays its sounds, at the listener or at a world position, through these; the
// sound's frame stamp is the sim's frame count.
void RegisterSimHooks() {
  SimHooks hooks;
  hooks.playSfx = [](int id) {
    SfxFrame = static_cast<int32_t>(gSimFrameCount.load());
    PlaySfx(id, 0, 0.0f, 1.0f, 0.0f);
  };
  hooks.playSfxAt = [](int id, float x, float y, float z, float pitch) {
    SfxFrame = static_cast<int32_t>(gSimFrameCount.load());
    PlaySfxAtPos(id, 0, x, y, z, pitch, 0.0f);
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
  AddBrainSimHooks(hooks);
  hooks.loadAeroData = &LoadAeroData;
  hooks.freeAeroData = &FreeAeroData;
  AddWeaponsSimHooks(hooks);
  AddSensorsSimHooks(hooks);
  hooks.minimumEnrouteAltitude = [](float x, float y) { return TheMap.GetMEA(x, y); };
  hooks.loadStrobeTypes = &LoadStrobeTypes;
  hooks.freeStrobeTypes = &FreeStrobeTypes;
  // The display: its frame and exit, the ground and line-of-sight queries, the view mode.
  AddOTWDriverSimHooks(hooks);
  AddSfxSimHooks(hooks);
  AddNavigationSimHooks(hooks);
  AddATCBrainSimHooks(hooks);
  hooks.noteFlightStart = &RestartEvaluationClock;
  hooks.trainingMission = &IsTrainingMission;
  AddTrailSimHooks(hooks);
  AddRecorderSimHooks(hooks);
  SetSimHooks(hooks);
}

// The aircraft's calls into the display and the cockpit: the viewed object, the player's new
// aircraft for the HUD, the cockpits and the MFDs, and the logbook's pilot name.
void RegisterAircraftHooks() {
  AircraftHooks hooks;
  hooks.setViewObject = [](SimBaseClass* aircraft) { OTWDriver.SetViewObject(aircraft); };
  hooks.dropViewObject = [](SimBaseClass* aircraft) {
    if (OTWDriver.viewObject == aircraft) OTWDriver.SetViewObject(nullptr);
  };
  hooks.takePlayerAircraft = [](SimBaseClass* aircraft) {
    auto* vehicle = dynamic_cast<SimVehicleClass*>(aircraft);
    OTWDriver.SetHudOwnship(vehicle);
    OTWDriver.SetCockpitOwnship(vehicle);
    OTWDriver.SetMfdOwnship(aircraft);
  };
  hooks.pilotName = [] { return static_cast<const char*>(LogBook.Name); };
  hooks.resetCockpitButtons = [] {
    if (OTWDriver.cockpit != nullptr) OTWDriver.cockpit->ResetButtons();
  };
  AddAircraftHookAnswers(hooks);
  AddRecorderAircraftHooks(hooks);
  SetAircraftHooks(hooks);
  RegisterAircraftEffectHooks();
}

// Every vehicle's fire control computer and the HUD's steps of the player's aircraft come from the
// avionics, every aircraft's pilot brain from the AI (the sensors, stores and failures add theirs
// when they are built).
void RegisterVehicleHooks() {
  SimVehicleHooks hooks;
  AddAvionicsVehicleHooks(hooks);
  AddBrainVehicleHooks(hooks);
  RegisterSupportBrains();
  AddWeaponsVehicleHooks(hooks);
  AddSensorsVehicleHooks(hooks);
  SetSimVehicleHooks(hooks);
  RegisterWeaponsHooks();
  RegisterAircraftFactory();
  RegisterGroundFactory();
  RegisterGroundVehicleDisplay();
  RegisterHelicopterFactory();
  RegisterAircraftHooks();
}


// The game manager takes the player status messages and the sim objects other machines send; the
// display's own-ship is the HUD's for now.
// The airbases' controllers' table (the towers' answers and the campaign's calls for help) and the
// airframe's runway test, each filled whole.
void RegisterControllerHooks() {
  ControllerHooks controllers;
  AddATCBrainControllerHooks(controllers);
  AddMissionRequestControllerHooks(controllers);
  AddBrainControllerHooks(controllers);
  AddSupportBrainControllerHooks(controllers);
  controllers.trainingMission = &IsTrainingMission;
  controllers.designatedTarget = [](VuEntity* aircraft) { return FindDesignatedTargetId(aircraft); };
  SetControllerHooks(controllers);
  AirframeWorldHooks world;
  AddATCBrainAirframeHooks(world);
  world.homeWaypoint = [](const SimMoverClass* aircraft) {
    const ICPClass* icp = avionicshook::UpFrontControls();
    return icp != nullptr && aircraft != nullptr && icp->Ownship() == aircraft ? icp->homePoint : -1;
  };
  SetAirframeWorldHooks(world);
}

void RegisterGameManagerHooks() {
  GameManagerHooks hooks;
  hooks.setOwnship = [](SimVehicleClass* vehicle) {
    OTWDriver.SetHudOwnship(vehicle);
    OTWDriver.SetCockpitOwnship(vehicle);
  };
  // The player handed his aircraft gets the cockpit view (its set-up views the aircraft).
  hooks.setViewMode = [](int mode) { OTWDriver.SetOTWDisplayMode(mode); };
  // A vehicle handed to a player is labelled again (the player's name).
  hooks.setLabel = &SetLabel;
  // The player flies invincible by the options' realism flag.
  hooks.invincible = [] { return (gPlayerOptions.SimFlags & kInvincibleFlag) != 0; };
  // A player entering or leaving the sim is recorded in the mission's evaluation.
  hooks.evaluationPlayerStatus = &EvaluatePlayerStatus;
  // Another machine's missile is made from its record.
  hooks.missileFromStream = &CreateMissileFromStream;
  // Another machine's bomb, chaff or flare likewise.
  hooks.bombFromStream = &CreateBombFromStream;
  // Another machine's ejected pilot likewise.
  hooks.ejectedPilotFromStream = &CreateEjectedPilotFromStream;
  SetGameManagerHooks(hooks);
}

// The weather map takes its size from the terrain map's.
void RegisterTerrainHooks() {
  TerrainExtentSource extents;
  extents.extentX = [] { return TheMap.FeetAlongX(); };
  extents.extentY = [] { return TheMap.FeetAlongY(); };
  SetTerrainExtentSource(extents);
}

// The campaign's questions to the sim, answered by one table filled here whole: the sim core's
// vehicles, weather and terrain; the navigation's TACAN stations, made and deleted with each game;
// the airbases' towers; the campaign units' missile launches; the campaign map's front line.
void RegisterAllCampaignSimHooks() {
  CampaignSimHooks hooks;
  AddSimCampaignHooks(hooks);
  AddNavigationCampaignHooks(hooks);
  AddATCBrainCampaignHooks(hooks);
  AddWeaponsCampaignHooks(hooks);
  AddCampaignMapHooks(hooks);
  hooks.refreshCampaignMap = &RequestCampaignScreenMaps;
  AddGroundCampaignHooks(hooks);
  AddHelicopterCampaignHooks(hooks);
  hooks.vehicleRadarHalfAngle = &VehicleRadarScanHalfAngle;
  SetCampaignSimHooks(hooks);
}

// The ILS takes its runway from the airbase's tower.
void RegisterNavigationHooks() {
  NavigationHooks navigation;
  navigation.findBestRunway = [](VuEntity* airbase, VuEntity* aircraft, int followTraffic) {
    const ATCBrain* tower = AirbaseBrain(airbase);
    return tower != nullptr ? tower->FindBestRunway(aircraft, followTraffic != 0) : 0;
  };
  navigation.getOppositeRunway = [](VuEntity* airbase, int runway) {
    const ATCBrain* tower = AirbaseBrain(airbase);
    return tower != nullptr ? tower->GetOppositeRunway(runway) : 0;
  };
  navigation.clearCniRows = [] {
    if (ICPClass* icp = avionicshook::UpFrontControls(); icp != nullptr && icp->ShowsCNIOrComm()) icp->ClearStrings();
  };
  SetNavigationHooks(navigation);
  // The map's origin reaches the coordinates; a data link reaches the DLINK points.
  RegisterTheaterOriginHooks();
}

// Lost surfaces restored at a frame's start or end: the terrain and far textures come back too.
void RestoreTerrainTextures() {
  gTerrainTextures.RestoreAll();
  gFarTextures.RestoreAll();
}

// The graphics start-up reads the cockpit types, a theater's set-up reaches the time of day and
// the weather map, and the device's textures the effect sprites', through these; the theater catalogue sets the graphics' theater folders.
void RegisterGraphicsHooks() {
  GraphicsHooks hooks;
  hooks.readCockpitTypes = &ReadCockpitTypes;
  hooks.setupTimeOfDay = &TimeOfDaySetup;
  hooks.cleanupTimeOfDay = &TimeOfDayCleanup;
  hooks.buildWeatherMap = &WeatherMapBuildMap;
  hooks.cleanupWeatherMap = &WeatherMapFreeMap;
  hooks.setupEffectTextures = &Setup2DTextures;
  hooks.releaseEffectTextures = &Cleanup2DTextures;
  hooks.setupFogTiles = &SetupFogTiles;
  hooks.releaseFogTiles = &CleanupFogTiles;
  hooks.setupTrailTextures = &SetupTrails;
  hooks.releaseTrailTextures = &CleanupTrails;
  SetGraphicsHooks(hooks);
  RegisterTrailHooks();
  RegisterCloudDrawables();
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

// The game clock reaches the campaign's and the sim's clocks, the radio voices and the menus
// through these.
void RegisterGameClockHooks() {
  GameClockHooks hooks;
  hooks.setCampaignTime = [](VU_TIME time) { TheCampaign.SetCurrentTime(time); };
  hooks.setSimLibraryTime = [](VU_TIME time) { SetSimLibElapsedTime(time); };
  hooks.resumeRadioVoices = [] { ResumeRadioVoices(); };
  hooks.silenceRadioVoices = [] { SilenceRadioVoices(); };
  hooks.resetTimeCompressionButtons = &ResetTimeCompressionButtons;
  hooks.networkedPlay = [] { return TheCampaign.MenuByte != 0; };
  SetGameClockHooks(hooks);
}

// The campaign thread shows the time compression, its timing report and debug save names through these.
void RegisterCampaignScreenHooks() {
  CampaignScreenHooks hooks;
  hooks.updateTimeCompressionDisplay = &UpdateTimeCompressionDisplay;
  hooks.addChatLine = [](const char* text) { AddChatLine(vuLocalSession, text); };
  hooks.menuString = [](int id) { return MenuStringTableLoaded() ? MenuString(id) : nullptr; };
  hooks.newsChanged = &MarkNewsChanged;
  SetCampaignScreenHooks(hooks);
}

// The input side reaches the out-the-window driver, the cockpit, the sim driver and the menus
// through these.
void RegisterInputHooks() {
  InputHooks hooks;
  hooks.exitMenuShowing = &OTWExitMenuShowing;
  hooks.exitMenu = &OTWExitMenu;
  hooks.clearChatEntryFlag = &OTWClearChatEntryFlag;
  hooks.radioMenuOpen = &RadioMenuIsOpen;
  hooks.radioMenuKey = [] {
    KeyCombo combo;
    RadioMenuOpeningKey(combo.key, combo.modifiers);
    return combo;
  };
  hooks.closeRadioMenu = &RadioMenuClose;
  hooks.cockpitButton = &CockpitGetButtonPointer;
  hooks.showButtonPress = &CockpitShowButtonPress;
  hooks.playerHasControl = &SimDriverPlayerHasControl;
  hooks.playerEjecting = &SimDriverPlayerEjecting;
  hooks.handlePOV = &SimDriverHandlePOV;
  hooks.frameTime = &SimFrameTimeSeconds;
  hooks.openChatBox = &StartRadioChatEntry;
  hooks.axisDetected = &ControllerSetupAxisDetected;
  hooks.avionicsSetting = [] { return static_cast<int>(gPlayerOptions.AvionicsLevel); };
  hooks.savedControllerSetup = &SavedControllerSetup;
  hooks.playerUnderAutopilot = &PlayerUnderAutopilot;
  hooks.setRadioVolumeOffset = [](int channel, int32_t offset) { gRadioVolumeOffset[channel].store(offset); };
  hooks.viewMode = [] { return OTWDriver.GetOTWDisplayMode(); };
  hooks.viewRate = [] { return OTWDriver.viewRate; };
  hooks.viewPanRight = [](float rate) { OTWDriver.ViewRight(rate); };
  hooks.viewPanLeft = [](float rate) { OTWDriver.ViewLeft(rate); };
  hooks.viewTiltUp = [](float rate) { OTWDriver.ViewUp(rate); };
  hooks.viewTiltDown = [](float rate) { OTWDriver.ViewDown(rate); };
  hooks.stopViewPan = [] { OTWDriver.StopViewPan(); };
  hooks.stopViewTilt = [] { OTWDriver.StopViewTilt(); };
  hooks.exitMenuClick = [](int x, int y) { return OTWDriver.HandleExitMenuClick(x, y); };
  hooks.cockpitMouseEvent = [](int event, int x, int y) {
    return OTWDriver.cockpit != nullptr ? OTWDriver.cockpit->HandleMouseEvent(event, x, y) : gSimCursorNumber;
  };
  hooks.stepPanel = [](int direction, int x, int y) {
    return OTWDriver.cockpit != nullptr ? OTWDriver.cockpit->StepToNextPanel(direction, x, y) : -1;
  };
  SetInputHooks(hooks);
  RegisterViewKeyCommands();
  RegisterMiscKeyCommands();
  RegisterInsKeyCommands();
  RegisterSimKeyCommands();
  RegisterRadioMenu();
}

// The chat's lines in flight go to the out-the-window message line; its entry line is the key
// entry line; the dot-commands reach the campaign and the out-the-window driver.
void RegisterChatHooks() {
  ChatHooks hooks;
  hooks.showMessage = &ShowHookedMessage;
  hooks.openTextEntry = [](void (*enter)(), int limit) {
    TheKeyEntryLine.BeginTextEntry(enter, nullptr, limit, KeyEntryLine::anyCharacter);
  };
  hooks.entryText = [] { return TheKeyEntryLine.Text(); };
  hooks.showChatEntry = &OTWSetChatEntryFlag;
  hooks.endCampaign = &EndCampaign;
  hooks.cleanupCampaignUI = &CleanupCampaignUI;
  hooks.toggleLineOfSightTest = [] { OTWDriver.losTestSwitch = !OTWDriver.losTestSwitch; };
  hooks.toggleBounds = [] { DrawableBSP::drawBounds = !DrawableBSP::drawBounds; };
  hooks.timingReportInterval = &SetCampaignTimingReportInterval;
  hooks.deactivationCount = &C_UnitViewManager::SetDeactivationCount;
  AddRecorderChatHooks(hooks);
  SetChatHooks(hooks);
  // The dogfight result box in flight shows the chat's last lines.
  SetChatHistorySource([](OnScreenChatLine lines[10]) {
    const std::vector<RecentChatLine> recent = RecentChatLines();
    int count = 0;
    for (const RecentChatLine& line : recent) {
      OnScreenChatLine& shown = lines[count++];
      std::snprintf(shown.sender, sizeof shown.sender, "%s", line.sender.c_str());
      std::snprintf(shown.text, sizeof shown.text, "%s", line.text.c_str());
      shown.colour = 0xff000000u | line.colour;
    }
    return count;
  });
}

// The unit view manager's views above the map: the flight list's rows; its pass waits while a
// menu movie plays.
void RegisterUnitViewHooks() {
  UnitViewHooks hooks;
  hooks.moviePlaying = [] { return gMoviePlaying; };
  AddFlightListViewHooks(hooks);
  AddCampaignTreeViewHooks(hooks);
  SetUnitViewHooks(hooks);
}

// The tasking managers' classes other machines send.
void RegisterTaskingManagers() {
  RegisterNavalTaskingManager();
  RegisterAirTaskingManager();
  RegisterGroundTaskingManager();
}

// The radio calls learn who speaks from the campaign's flights and packages, the time of day from
// the campaign, the player's vehicle from the sim driver, and speak through the voice filter.
FlightClass* AsFlight(VuEntity* entity) {
  auto* game = dynamic_cast<VortanEntity*>(entity);
  return game != nullptr && game->IsFlight() ? static_cast<FlightClass*>(game) : nullptr;
}

void RegisterRadioHooks() {
  RadioHooks hooks;
  hooks.campaignObject = [](VuEntity* entity) -> VuEntity* {
    auto* game = dynamic_cast<VortanEntity*>(entity);
    if (game == nullptr) return nullptr;
    if (game->IsUnit() || game->IsObjective()) return game;
    return game->GetCampaignObject();
  };
  hooks.flightCallsign = [](VuEntity* flight) {
    const FlightClass* found = AsFlight(flight);
    return found != nullptr ? static_cast<int>(found->GetCallsignId()) : -1;
  };
  hooks.flightCallNumber = [](VuEntity* flight) {
    const FlightClass* found = AsFlight(flight);
    return found != nullptr ? static_cast<int>(found->GetCallsignNumber()) : -1;
  };
  hooks.pilotCallNumber = [](VuEntity* flight, int slot) {
    const FlightClass* found = AsFlight(flight);
    return found != nullptr ? found->GetPilotCallNumber(slot) : -1;
  };
  hooks.flightVoice = [](VuEntity* flight) {
    const FlightClass* found = AsFlight(flight);
    return found != nullptr ? found->GetPlayerVoiceId() : 0;
  };
  hooks.pilotVoice = [](VuEntity* flight, int slot) {
    const FlightClass* found = AsFlight(flight);
    return found != nullptr ? found->GetPilotVoiceId(slot) : 0;
  };
  hooks.package = [](VuEntity* unit) -> VuEntity* {
    auto* game = dynamic_cast<VortanEntity*>(unit);
    if (game == nullptr || !game->IsUnit()) return nullptr;
    return static_cast<UnitClass*>(game)->GetUnitParent();
  };
  hooks.packageElement = [](VuEntity* package, int index) -> VuEntity* {
    auto* game = dynamic_cast<VortanEntity*>(package);
    if (game == nullptr || !game->IsPackage()) return nullptr;
    return static_cast<UnitClass*>(game)->GetElement(index);
  };
  hooks.timeOfDay = [] { return static_cast<VU_TIME>(TheCampaign.GetTimeOfDay()); };
  hooks.playerVehicle = []() -> VuEntity* { return SimDriver.PlayerEntity(); };
  hooks.voiceManagerRuns = [] { return gVoiceManager != nullptr && !gVoiceManager->Stopping(); };
  hooks.recipientKind = [](int message) { return gVoiceFilter != nullptr ? gVoiceFilter->GetRecipientKind(message) : 0; };
  hooks.callWanted = [](int* message, int16_t* words) {
    return gVoiceFilter != nullptr && gVoiceFilter->EvaluatePosition(message, words) == 1;
  };
  hooks.countryVoice = [](int country) { return gVoiceRangeTable.PickVoice(0, country); };
  // The call's channel is 1 when the player's aircraft, flight or session takes part, else 0.
  hooks.queueChatter = [](int voice, int message, const int16_t* words, VU_TIME expiry, int flags, int channel,
                          VU_ID speaker, VU_ID addressee) {
    if (gVoiceFilter == nullptr) return;
    gVoiceFilter->PlayRadioMessage(voice, message, words, expiry, flags, channel, speaker, 0, addressee);
  };
  SetRadioHooks(hooks);
}

// A started game's screens: the dogfight screen seats the player, the campaign opens its screen.
void ShowStartedGameScreens(int gameType, bool) {
  switch (gameType) {
    case GameType::dogfight: FinishDogfightJoin(); break;
    case GameType::campaign: ShowCampaignScreen(); break;
    case GameType::tacticalEngagement: EnterTacticalGame(); break;
    default: break;
  }
}

// A join's time-out runs as a timer callback of the menus' handler; its progress and failure show
// in the join window (the status window 19600).
void RegisterCampaignJoinHooks() {
  CampaignJoinHooks hooks;
  hooks.addTimer = [](void (*callback)()) {
    if (gMainHandler != nullptr) gMainHandler->AddUserCallback(callback);
  };
  hooks.removeTimer = [](void (*callback)()) {
    if (gMainHandler != nullptr) gMainHandler->RemoveUserCallback(callback);
  };
  hooks.resetJoinProgress = [] { UpdateJoinProgressDialog(0, 0); };
  hooks.showJoinFailed = [] {
    if (gMainHandler == nullptr) return;
    if (C_Window* join = gMainHandler->FindWindow(kStatusWindow)) gMainHandler->HideWindow(join);
    UIMessageWindowById(kJoinFailedTitle, kJoinFailedText, nullptr, nullptr);
  };
  hooks.showGameScreens = &ShowStartedGameScreens;
  hooks.refreshCommsControls = &UpdateCommsControls;
  hooks.chosenEntity = &ChosenSquadronId;
  SetCampaignJoinHooks(hooks);
}

// The logbook scores a mission by the player's realism (the options' float at offset 156), the
// campaign's six difficulty words as the options keep them (four sizes, then the air and ground
// skills) and the invincible flag (bit 0x200 of the options' realism flags).
LogbookScoring PlayerLogbookScoring() {
  const PlayerOptionsClass& options = gPlayerOptions;
  LogbookScoring scoring;
  scoring.realism = options.Realism;
  for (int i = 0; i < 4; ++i) scoring.balance[i] = options.CampaignLevels[i];
  for (int i = 0; i < 2; ++i) scoring.extra[i] = options.CampaignLevels[4 + i];
  scoring.invincible = (options.SimFlags & kInvincibleFlag) != 0;
  return scoring;
}

// The mission evaluation's result block as the logbook's mission result, field by field.
LogbookMissionResult LogbookResultOf(const EvalResultBlock& b) {
  LogbookMissionResult r;
  r.flags = b.flags;
  r.hours = b.flightHours;
  r.count1 = b.weaponsFired;
  r.count2 = b.shotAt;
  r.count3 = b.aircraft;
  r.rating = b.rating;
  r.airKills = b.aaKills;
  r.humanKills = b.playerKills;
  r.killed = b.killed;
  r.lossMark1 = b.killedByPlayer;
  r.lossMark2 = b.diedByOwnFault;
  r.groundKills = b.agKills;
  r.staticKills = b.asKills;
  r.navalKills = b.anKills;
  r.friendlyKills = static_cast<uint16_t>(b.friendlyKills);
  r.packagePilotsLost = b.losses;
  return r;
}

// The post-mission evaluation records into the active pilot's logbook.
void RegisterEvaluationLogbookHooks() {
  EvaluationLogbookHooks hooks;
  hooks.addFlightHours = [](float hours) { LogBook.FlightHours += hours; };
  hooks.setAceFactor = [](float factor) { LogBook.AceFactor = factor; };
  hooks.save = [] { LogBook.SaveData(); };
  hooks.recordDogfight = [](int won, float hours, bool versusHumans, int kills, int killed, int humanKills, int killedByHumans) {
    LogBook.UpdateDogfight(won, hours, versusHumans, kills, killed, humanKills, killedByHumans);
  };
  hooks.recordCampaignMission = [](const EvalResultBlock& block) { LogBook.UpdateCampaignMission(LogbookResultOf(block)); };
  SetEvaluationLogbookHooks(hooks);
}

// The briefing scripts' result and mission name of a tactical engagement, when one is loaded.
void RegisterBriefTacticalSource() {
  BriefTacticalSource source;
  source.resultText = [] { return TheTacticalMission != nullptr ? TheTacticalMission->GetTEResult() : 0; };
  source.missionName = []() -> std::string {
    const char* name = TheTacticalMission != nullptr ? TheTacticalMission->GetMissionName() : nullptr;
    return name != nullptr ? name : "";
  };
  SetBriefTacticalSource(source);
}

// A feature's model drawable, when it has one.
DrawableBSP* FeatureModel(SimBaseClass* feature) {
  return feature != nullptr ? dynamic_cast<DrawableBSP*>(feature->Drawable()) : nullptr;
}

// The features' effects go to the out-the-window driver; their texture sets, animation and boxes
// are their model drawables'.
void RegisterSimFeatureHooks() {
  SimFeatureHooks hooks;
  AddSfxFeatureHooks(hooks);
  AddSensorsFeatureHooks(hooks);
  hooks.rebuildVisual = [](SimBaseClass* feature) { OTWDriver.CreateVisualObject(feature, OTWDriver.GetObjectScale()); };
  // The effects' debris and spreading damage: a damage message naming the object as its own source.
  hooks.sendDamage = [](SimBaseClass* target, const SimDamage& damage) {
    SendObjectDamage(target, target, damage.strength, damage.kind, damage.multiplier);
  };
  // A lead feature's bridge or group container leaves the scene with it.
  hooks.removeDrawable = &simdrawables::RemoveFeatureContainer;
  hooks.setTextureSet = [](SimBaseClass* feature, int set) {
    if (DrawableBSP* model = FeatureModel(feature)) model->SetTextureSet(set);
  };
  hooks.resetDynamicParts = [](SimBaseClass* feature) {
    if (DrawableBSP* model = FeatureModel(feature)) model->ResetDynamicParts();
  };
  hooks.boundingBox = [](SimBaseClass* feature, float box[6]) {
    DrawableBSP* model = FeatureModel(feature);
    if (model == nullptr) return false;
    Tpoint low, high;
    model->GetBoundingBox(&low, &high);
    const float values[6] = {low.x, low.y, low.z, high.x, high.y, high.z};
    std::copy(values, values + 6, box);
    return true;
  };
  AddRecorderFeatureHooks(hooks);
  SetSimFeatureHooks(hooks);
}

// The low services' answers: the options, the sound, the sim, the graphics, the menus.
void RegisterSubsystemHooks() {
  PlayerOptionsHooks hooks;
  hooks.apply = &ApplyPlayerOptions;
  hooks.applyTextures = &ApplyTextureSetting;
  hooks.loaded = &PlayerOptionsLoaded;
  hooks.takeControllerBindings = &TakeControllerBindings;
  hooks.saved = &PlayerOptionsSaved;
  SetPlayerOptionsHooks(hooks);
  SetMovieRadioHooks([] { SilenceRadioVoices(); }, [] { ResumeRadioVoices(); });
  SetLogbookScoringSource(&PlayerLogbookScoring);
  RegisterSoundGameHooks();
  RegisterSimHooks();
  RegisterVehicleHooks();
  RegisterGameManagerHooks();
  RegisterGraphicsHooks();
  RegisterTerrainHooks();
  RegisterNavigationHooks();
  RegisterInstantActionHooks();
  RegisterCockpitAvionicsHooks();
  RegisterCockpitButtonHooks();
  RegisterEjectedPilotDisplay();
  RegisterStoresDisplay();
  RegisterMfdPageHooks();
  RegisterSmsPageHooks();
  AddMfdIcpHooks();
  ContextQLR::SetTextureRestore(&RestoreTerrainTextures);
  MenuSimHooks menus;
  menus.resetFireControlRecord = &ResetFireControlRecord;
  menus.missionResultsPending = [] {
    const MissionEvaluationClass* evaluation = TheMissionEvaluation();
    return evaluation != nullptr && evaluation->ResultsPending();
  };
  menus.postMissionEvaluation = [] {
    if (MissionEvaluationClass* evaluation = TheMissionEvaluation()) evaluation->PostMissionEval();
  };
  SetMenuSimHooks(menus);
  // Instant action scores the evaluation's events into the screen's score lists.
  SetInstantActionScorer(&InstantActionScoreEvent);
  RegisterEvaluationLogbookHooks();
  RegisterBriefTacticalSource();
}

}  // namespace

void RegisterAllHooks() {
  RegisterEntityLibraryHooks();
  RegisterCampArchive();
  RegisterMainScreenHooks();
  RegisterSubsystemHooks();
  RegisterRadioHooks();
  RegisterSimFeatureHooks();
  RegisterGameClockHooks();
  RegisterCampaignScreenHooks();
  RegisterCampaignJoinData(&WeatherSendMap);
  RegisterCampaignJoinHooks();
  RegisterCampaignMessageHooks();
  RegisterWeatherHooks();
  RegisterSimBubbleHooks();
  RegisterInputHooks();
  RegisterTaskingManagers();
  RegisterCountdownScreenHooks();
  RegisterChatHooks();
  RegisterTapeEventSource();
  RegisterUnitViewHooks();
  RegisterCampaignPlanningHooks();
  RegisterMissionEvaluationHooks();
  SetPilotsAssignedNotice([](CampBaseClass* flight) {
    if (MenusRunning()) FlightPilotsAssigned(flight);
  });
  RegisterCampaignCombatHooks();
  SetDogfightVehicleChooser(&DogfightClass::GetTeamVehicleType);
  SetTeamRelationsHook(&GetRelations);
  RegisterDogfightSimHooks();
  RegisterAllCampaignSimHooks();
  RegisterFlightSlotHooks(&AddAircraftRegenerationHooks);
  RegisterCommsEventHooks();
  RegisterGameLayerHooks();
  RegisterControllerHooks();
  RegisterTacticalEngagementHooks();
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

