// The program's own wiring: start-up registers every hook table the layers declare, and this test
// runs that registration (the one the program's start-up calls) and walks every table. An entry
// still unset fails unless it is named below as answered by something not built yet; an entry so
// named that is now set fails too, so the list shrinks as the answering parts land.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/PlayerOptions.h"
#include "campaign/CampaignJoin.h"
#include "campaign/CampaignLoop.h"
#include "campaign/Countdown.h"
#include "campaign/PlayerBubble.h"
#include "campaign/TheaterCatalog.h"
#include "campaign/Campaign.h"
#include "campaign/core/CampaignPlanningHooks.h"
#include "campaign/core/CampaignScreens.h"
#include "campaign/core/CampaignSimHooks.h"
#include "campaign/evaluation/BriefScript.h"
#include "campaign/evaluation/EvaluationLogbook.h"
#include "campaign/map/Persistents.h"
#include "campaign/modes/Dogfight.h"
#include "campaign/units/base/UnitCombat.h"
#include "graphics/render/GraphicsStartup.h"
#include "graphics/terrain/TheaterOrigin.h"
#include "resmgr/CampFile.h"
#include "resmgr/ResMgr.h"
#include "sim/airframe/AirframeStores.h"
#include "sim/airframe/AirframeWorld.h"
#include "sim/avionics/AvionicsHooks.h"
#include "sim/avionics/icp/IcpHooks.h"
#include "sim/sensors/MfdPageServices.h"
#include "sim/weapons/SMS.h"
#include "sim/sensors/Radar360.h"
#include "sim/sensors/RadarSuper.h"
#include "sim/sensors/FireControlRadar.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/base/SimVehicleHooks.h"
#include "vortlib/classtable/ClassTable.h"
#include "sim/avionics/icp/ICPClass.h"
#include "sim/core/base/SimHooks.h"
#include "sim/avionics/navigation/LatLong.h"
#include "sim/avionics/navigation/NavigationHooks.h"
#include "sim/avionics/navigation/NavigationRegistration.h"
#include "sim/avionics/navigation/NavigationSystem.h"
#include "sim/core/base/SimVehicleHooks.h"
#include "sim/aircraft/AircraftEffectHooks.h"
#include "sim/aircraft/AircraftHooks.h"
#include "sim/aircraft/AircraftKeyCommands.h"
#include "sim/core/environment/WXCell.h"
#include "sim/weapons/EjectedPilot.h"
#include "sim/weapons/WeaponGraphics.h"
#include "sim/core/objects/GameManager.h"
#include "sim/core/objects/SimFeature.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/cockpit/OTWDriverTexts.h"
#include "sim/aircraft/AircraftCountermeasures.h"
#include "sim/core/SimObjectFactory.h"
#include "sim/sfx/SfxClass.h"
#include "sim/core/objects/SimFeature.h"
#include "sim/core/objects/SimFeatureHooks.h"
#include "sim/cockpit/panels/CPButtonObject.h"
#include "sim/cockpit/panels/CockpitManager.h"
#include "sim/input/InputHooks.h"
#include "sim/cockpit/RadioMenuManager.h"
#include "sim/input/KeyCommands.h"
#include "sound/Sfx.h"
#include "sound/SfxTable.h"
#include "sound/SoundGameHooks.h"
#include "ui/screens/campaign/AtoSortSettings.h"
#include "ui/screens/MenuStartup.h"
#include "ui/screens/editing/EditingMap.h"
#include "ui/screens/comms/CommsChat.h"
#include "ui/screens/core/ScreenHooks.h"
#include "ui/screens/instantaction/InstantActionScreen.h"
#include "ui/screens/map/C_UnitViewManager.h"
#include "vortlib/entities/GameHooks.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/joindata/GameClock.h"
#include "vortlib/joindata/JoinDataHooks.h"
#include "vortlib/messages/base/RadioHooks.h"
#include "vortlib/messages/controllers/ControllerHooks.h"
#include "vortlib/messages/game/CampaignMessageHooks.h"
#include "vortlib/messages/game/EnvironmentMessages.h"
#include "vortlib/messages/game/MenuMessages.h"
#include "vortlib/messages/game/MessageHooks.h"
#include "vortlib/messages/game/SlotMessages.h"
#include "vortlib/messages/game/WeatherMessages.h"
#include "vu/base/VuxHooks.h"
#include "shell/SubsystemHooks.h"
#include "ui/screens/data/LogBookData.h"
#include "vortlib/messages/base/VortanSendMessage.h"

namespace {

// The entries the program leaves unset because what answers them is not built yet, as
// "Table.member" (a single setter by its name). An issue that builds the answering part takes
// its entries off and registers them.
const std::set<std::string> kNotBuiltYet = {
    "CampaignJoinHooks.screenSaveName",
    "CountdownScreenHooks.commsStartFlag", "CountdownScreenHooks.noteSimStartTime", "CountdownScreenHooks.networked",
    "BubbleSimHooks.unitDisplayOption", "BubbleSimHooks.noteGameType", "BubbleSimHooks.reportCounters",
    "BubbleSimHooks.hasControl", "BubbleSimHooks.inTakeoffQueue", "BubbleSimHooks.proposeTakeoff",
    "BubbleSimHooks.assignTakeoffSlots", "BubbleSimHooks.airbaseLost", "BubbleSimHooks.hostEverything",
    "TheaterReloadHooks.resetDogfightList", "TheaterReloadHooks.reloadMenuLists",
    "TheaterReloadHooks.clearScreenSelections",
    "CampaignSimHooks.samEnvelope",
    "CampaignSimHooks.objectHeight",
    "CampaignSimHooks.unitMarkersShown",
    "CampaignSimHooks.insertMarker", "CampaignSimHooks.removeMarker",
    "CampaignSimHooks.tankerRefuelState",
    "PersistentDisplayHooks.show", "PersistentDisplayHooks.hide", "PersistentDisplayHooks.rocketMarker",
    "DogfightSimHooks.setPlayerRegenerating", "DogfightSimHooks.raiseRoundFlag", "DogfightSimHooks.currentWeather",
    "DogfightSimHooks.applyWeather",
    "ResHooks.afterOpen", "ResHooks.beforeClose", "ResHooks.beforeRead", "ResHooks.afterMediaChange",
    "ResHooks.onError", "ResHooks.beforeFill",
    "AirframeStoresHooks.stationTankCapacity",
    "AvionicsHooks.ambientLight",
    "SimHooks.endGameRequested",
    "SimHooks.logbookRating", "SimHooks.setMouseInversion", "SimHooks.dogfightKind",
    "SimHooks.viewCommand",
    "SimHooks.countCollision", "SimHooks.effectsDetail", "SimHooks.weatherEffects",
    "SimHooks.vehicleDensity", "SimHooks.buildingDensity", "SimHooks.dopplerFactor",
    "SimHooks.playVoice", "SimHooks.stopRadioConversations", "SimHooks.objectDied",
    "SimHooks.sendLabel", "SimHooks.loadStaticData",
    "SimHooks.freeStaticData", "SimHooks.postMenusMessage",
    "AircraftHooks.inputOnJoystick", "AircraftHooks.setInputValue",
    "GameManagerHooks.resetInput",
    "GameManagerHooks.atcPlayerHold", "GameManagerHooks.evaluationPlayerLeft", "GameManagerHooks.dogfightPlayerLeft",
    "SimFeatureHooks.addTimed", "SimFeatureHooks.removeTimed",
    "SimFeatureHooks.lightCount",
    "SimFeatureHooks.playSoundAt",
    "SimFeatureHooks.objectiveTextureSet",
    "SimFeatureHooks.sendDeath",
    "SoundGameHooks.realismSwitch", "SoundGameHooks.cockpitView", "SoundGameHooks.cameraPosition",
    "SoundGameHooks.flightController", "SoundGameHooks.bullseyeCallsOn",
    "SoundGameHooks.tunedTower", "SoundGameHooks.entityPosition",
    "MenuSimHooks.clearSimInput",
    "MenuSimHooks.releaseOutTheWindow", "MenuSimHooks.signalExitToTactile", "MenuSimHooks.freeRemoteViewpoints",
    "ChatHooks.loadTacticalEngagement", "ChatHooks.missileTrailMode",
    "ChatHooks.missileOverride", "ChatHooks.logBrainState", "ChatHooks.activationCount",
    "VortanGameHooks.createViewEntity", "VortanGameHooks.recheckPlayerEntities",
    "VortanGameHooks.campaignFastForwardPending", "VortanGameHooks.clearCampaignFastForward",
    "VortanGameHooks.refreshHostControls", "VortanGameHooks.registerPlayer",
    "VortanGameHooks.bubbleDistance", "VortanGameHooks.cameraBubbleFactor",
    "VortanGameHooks.playerLeftVehicle",
    "JoinDataHooks.controllerVoices", "JoinDataHooks.setControllerVoice",
    "RadioHooks.flightController", "RadioHooks.isAirbase", "RadioHooks.airbaseVoice", "RadioHooks.runwayWord",
    "RadioHooks.autopilotMode", "RadioHooks.simFlags", "RadioHooks.isTacanStation", "RadioHooks.controllerVoice",
    "RadioHooks.nextPilotVoice", "RadioHooks.voiceVariant",
    "ControllerHooks.endFlight", "ControllerHooks.tunedStation", "ControllerHooks.awacsAirborne",
    "ControllerHooks.radarContact",
    "ControllerHooks.threat", "ControllerHooks.describe", "ControllerHooks.relation",
    "ControllerHooks.missionWeapons", "ControllerHooks.fuelAboveThird", "ControllerHooks.flightStatus",
    "ControllerHooks.setFlightStatus", "ControllerHooks.evaluationFlags", "ControllerHooks.markEvaluation",
    "ControllerHooks.setOverride", "ControllerHooks.missionClassFlags", "ControllerHooks.flightMission",
    "ControllerHooks.setUnitFlag400000", "ControllerHooks.landingAirbase", "ControllerHooks.nearestFriendlyAirbase",
    "ControllerHooks.packageSupport", "ControllerHooks.packageTanker", "ControllerHooks.nearestTacanTanker",
    "ControllerHooks.presentAircraft", "ControllerHooks.flightTarget", "ControllerHooks.nearestTaskForce",
    "ControllerHooks.refuelLight", "ControllerHooks.setCleared",
    "CampaignMessageHooks.flightSleeps",
    "MenuMessageHooks.showCockpitText", "MenuMessageHooks.flownByLocalPlayer", "MenuMessageHooks.targetSender",
    "MenuMessageHooks.takeMenuEdit",
    "MenuMessageHooks.prepareFlight",
    "MenuMessageHooks.addDataToggle",
    "SimMessageHooks.weaponFired", "SimMessageHooks.groundElevation", "SimMessageHooks.applyControlSurfaces",
    "SimMessageHooks.noteControlSurfaceTime",
    "SimMessageHooks.stampTracked",
    "CampaignCombatMessageHooks.flightTracked",
    "DisplayMessageHooks.flash",
    "DisplayMessageHooks.dataLinkIndicator",
    "SlotMessageHooks.refreshDogfightList", "SlotMessageHooks.playerFlightChanged",
    "VuxNetHooks.commsModeFlag", "VuxNetHooks.remoteWeapons",
};

// Walks one table's entries in declaration order: an unset hook is noted by name, and the sizes
// of the named entries, laid out as the compiler lays out the table, must make up the whole table
// (a member added to a table and not named here fails).
class TableWalker {
 public:
  // The walker keeps references to the two result lists, so both must outlive it; the TABLE macro
  // sees to this by building each walker in a block inside the function that owns the lists. The
  // table's name is copied into a string. Size and alignment come from sizeof and alignof of the
  // same type whose members are then named.
  TableWalker(const char* table, size_t size, size_t align, std::vector<std::string>& unset, std::vector<std::string>& incomplete)
      : table_(table), size_(size), align_(align), unset_(unset), incomplete_(incomplete) {}

  // Takes a member of whatever type can be tested as a bool, such as a function pointer or a
  // std::function, so one walker serves tables that hold different kinds of hook. The member is
  // only looked at and is not called.
  template <class Member>
  void Hook(const Member& member, const char* name) {
    // The space is counted before the test below and whether or not the hook is set: the layout
    // check concerns the table's shape and must not depend on what start-up registered.
    Place(sizeof(Member), alignof(Member));
    // The table's name is part of the entry because member names repeat between tables. endFlight,
    // for example, is a member of SimHooks, DogfightSimHooks and ControllerHooks, and only
    // "ControllerHooks.endFlight" is on the not-built list. The spelling made here has to match
    // that list letter for letter.
    if (!static_cast<bool>(member)) unset_.push_back(table_ + "." + name);
  }
  // For a member that is plain data handed along with the hooks: it takes up room in the table and
  // so must be counted, but a null or zero value in it is no missing hook and is not noted.
  template <class Member>
  void Data(const Member&) {
    Place(sizeof(Member), alignof(Member));
  }
  // Compares the space the named members need with the real size. The last rounding allows for
  // padding at the table's end, since sizeof is a multiple of the alignment. With 8-byte members,
  // a table of three has size 24; naming only two of them gives 16, which is not 24, and the table
  // is noted as incomplete. Call it once, after the last member.
  void Finish() {
    if (RoundUp(offset_, align_) != size_) incomplete_.push_back(table_);
  }

 private:
  // Raises a value to the next multiple of the alignment by whole-number division: 12 with
  // alignment 8 gives 19 / 8 = 2, times 8 = 16, while 16 gives 23 / 8 = 2 and stays 16. The
  // alignment must not be 0; alignof does not yield 0.
  static size_t RoundUp(size_t value, size_t align) { return (value + align - 1) / align * align; }
  // Pads up to the member's own alignment first and then adds its size, as a struct's members are
  // placed. After a 4-byte member, an 8-byte one starts at 8 and leaves the offset at 16. This is
  // why members of different sizes must be named in the order they are declared.
  void Place(size_t size, size_t align) { offset_ = RoundUp(offset_, align) + size; }

  // Stands in front of each unset entry, and alone in the list of incomplete tables.
  std::string table_;
  // What the compiler says of the whole table; Finish compares the walk with these.
  size_t size_, align_;
  // Where the last placed member ends, without the padding that may follow it; 0 before the first
  // member.
  size_t offset_ = 0;
  // Shared by the walkers of all tables, which append to it in turn, so the names come out in the
  // order of the walk.
  std::vector<std::string>& unset_;
  // Gets at most one entry from each walker, as only Finish writes to it.
  std::vector<std::string>& incomplete_;
};

// Works only inside TABLE, which declares the `walker` and `table` it uses. The member is named
// once and serves both as the value to test and, turned into text, as the name to report, so the
// two cannot drift apart.
#define HOOK(member) walker.Hook(table.member, #member)
// Carries no name, because data members are not reported; otherwise bound to TABLE's local names
// in the same way as HOOK.
#define DATA(member) walker.Data(table.member)
// The members come in as variable arguments because their list holds commas. Pasted into the
// block, those commas become comma operators, which run the calls from left to right and so keep
// the order of the list. The block gives each use its own `table` and `walker`. The surrounding
// function must have a `wiring`, and the table is read into a local copy, so the walk cannot
// change what is registered.
#define TABLE(Table, current, ...)                                                          \
  {                                                                                         \
    const Table table = current;                                                            \
    TableWalker walker(#Table, sizeof(Table), alignof(Table), wiring.unset, wiring.incomplete); \
    __VA_ARGS__;                                                                            \
    walker.Finish();                                                                        \
  }

// The result of one walk over the tables, gathered once and then only read by the tests. Both
// lists empty would mean that every named hook is set and every table is named whole.
struct Wiring {
  // Holds "Table.member" for a hook in a table, and the setter's name alone for an answer that is
  // registered by itself. It includes the hooks that are known not to be built yet; the tests sort
  // those out.
  std::vector<std::string> unset;
  // Names of tables whose listed members do not add up to the table's size. While a table is in
  // here, a member of it may be unset without being noted in the other list.
  std::vector<std::string> incomplete;
};

// Reads the state at the moment of the call, so it tells about start-up only when it runs after
// RegisterAllHooks. To cover a new table, add a TABLE entry with its type, the call that returns
// the current table, and each member in the order of declaration. A new member of a covered table
// goes into its existing list, or the size check fails.
Wiring WalkEveryTable() {
  Wiring wiring;
  // None of these members is on the not-built list, so each has to be set by start-up. A later
  // test calls `loaded` from this same table to see that it really does its work.
  TABLE(PlayerOptionsHooks, CurrentPlayerOptionsHooks(),
        HOOK(apply), HOOK(applyTextures), HOOK(loaded), HOOK(takeControllerBindings), HOOK(saved));
  TABLE(CampaignJoinHooks, CurrentCampaignJoinHooks(),
        HOOK(addTimer), HOOK(removeTimer), HOOK(resetJoinProgress), HOOK(showJoinFailed), HOOK(screenSaveName),
        HOOK(showGameScreens), HOOK(refreshCommsControls), HOOK(chosenEntity));
  TABLE(CampaignScreenHooks, CurrentCampaignScreenHooks(),
        HOOK(updateTimeCompressionDisplay), HOOK(addChatLine), HOOK(menuString), HOOK(newsChanged));
  TABLE(CountdownScreenHooks, CurrentCountdownScreenHooks(),
        HOOK(startWindowShown), HOOK(refreshCommsControls), HOOK(setStartButtonOn), HOOK(enableStartButton),
        HOOK(commsStartFlag), HOOK(playerFlightGone), HOOK(playerSlotGone), HOOK(flightCannotStart),
        HOOK(cleanupCampaignUI), HOOK(prepareForFlight), HOOK(noteSimStartTime), HOOK(networked));
  TABLE(BubbleSimHooks, CurrentBubbleSimHooks(),
        HOOK(forEachSimObject), HOOK(wake), HOOK(sleep), HOOK(setDead), HOOK(forEachDisplayed), HOOK(simLeaving),
        HOOK(unitDisplayOption), HOOK(noteGameType), HOOK(reportCounters), HOOK(hasControl), HOOK(inTakeoffQueue),
        HOOK(proposeTakeoff), HOOK(assignTakeoffSlots), HOOK(airbaseLost), HOOK(hostEverything));
  // Of the four, only reloadEffects has to be set; the other three are on the not-built list and
  // must still be unset, or the test of that list fails.
  TABLE(TheaterReloadHooks, CurrentTheaterReloadHooks(),
        HOOK(resetDogfightList), HOOK(reloadMenuLists), HOOK(reloadEffects), HOOK(clearScreenSelections));
  // The accessor is passed in rather than made from the table's name, since some tables are read
  // by a function that begins with Get and others by one that begins with Current.
  TABLE(CampaignPlanningHooks, GetCampaignPlanningHooks(),
        HOOK(rebuildPrimaryObjectiveData), HOOK(sendEngineerToObjective), HOOK(requestMission),
        HOOK(missionEvaluationFlightMoved), HOOK(groundTaskingAccepts), HOOK(buildRoute), HOOK(buildDivertRoute),
        HOOK(addRouteSupportWaypoints), HOOK(setRouteTimes), HOOK(childObjectives), HOOK(orderUnitToLocation),
        HOOK(findTakeoffSlot), HOOK(markTakeoffSlot), HOOK(sendAirTaskingMessage), HOOK(requestRescue),
        HOOK(missionEvaluationAbort), HOOK(missionEvaluationReturned), HOOK(missionEvaluationMissionChange),
        HOOK(missionEvaluationPrepare), HOOK(packageMissionAssigned),
        HOOK(isPlannableAircraft), HOOK(cancelFlight), HOOK(airbaseSquadronCount), HOOK(countSquadronAtAirbase));
  TABLE(CampaignSimHooks, CurrentCampaignSimHooks(),
        HOOK(weatherReport), HOOK(calibratedAirspeed), HOOK(weatherCellValue), HOOK(terrainMEA), HOOK(refreshCampaignMap), HOOK(addTacan), HOOK(removeTacan),
        HOOK(recreateNavigation), HOOK(deleteNavigation),
        HOOK(vehicleRadarHalfAngle), HOOK(samEnvelope), HOOK(createAtcBrain), HOOK(deleteAtcBrain),
        HOOK(findObjectAtPoint), HOOK(objectHeight), HOOK(launchMissile), HOOK(simFlying), HOOK(freeWeather),
        HOOK(updateWeather), HOOK(createVehicle), HOOK(readVehicle), HOOK(handVehicleTo), HOOK(changeVehicleStatus),
        HOOK(removeVehicleSilently), HOOK(removeVehicle), HOOK(wakeComponents), HOOK(sleepComponents),
        HOOK(addCampUnit), HOOK(removeCampUnit), HOOK(applyFormationOffset), HOOK(unitMarkersShown),
        HOOK(insertMarker), HOOK(removeMarker), HOOK(labelComponent), HOOK(takeoffQueueCheck), HOOK(usableRunways),
        HOOK(tankerRefuelState), HOOK(takeoffQueuePoint), HOOK(groundPlacement), HOOK(takeoffStartPoint), HOOK(resetWeather),
        HOOK(loadWeather), HOOK(saveWeather), HOOK(rawWeatherFault), HOOK(aircraftTaxiState), HOOK(keepParkingPoint),
        HOOK(restartHelicopterRoute));
  // All three members are on the not-built list, so the table as a whole is still expected to be
  // empty. It is walked all the same, so that the first member registered, or a new one added,
  // shows up.
  TABLE(PersistentDisplayHooks, CurrentPersistentDisplayHooks(),
        HOOK(show), HOOK(hide), HOOK(rocketMarker));
  // A name on the not-built list counts for its own table only: currentWeather and applyWeather
  // are excused here, while the applyWeather of InstantActionHooks further down has to be set.
  TABLE(DogfightSimHooks, CurrentDogfightSimHooks(),
        HOOK(allPlayersReady), HOOK(releasePlayer), HOOK(lockPlayer), HOOK(autoSimOff), HOOK(endFlight),
        HOOK(waitingView), HOOK(setPlayerRegenerating), HOOK(raiseRoundFlag), HOOK(playerVehicle), HOOK(teamsInSim),
        HOOK(clearRound), HOOK(sendRegeneration), HOOK(refreshSetup), HOOK(currentWeather), HOOK(applyWeather));
  TABLE(DogfightEvaluationHooks, CurrentDogfightEvaluationHooks(),
        HOOK(refreshRecords), HOOK(teamScore), HOOK(topScore), HOOK(markWinners), HOOK(addTeamRound),
        HOOK(setupGameEval));
  TABLE(CombatRoundHooks, CurrentCombatRoundHooks(),
        HOOK(shootAtComponents), HOOK(fireAtSimObject));
  TABLE(GraphicsHooks, CurrentGraphicsHooks(),
        HOOK(readCockpitTypes), HOOK(setupTimeOfDay), HOOK(cleanupTimeOfDay), HOOK(buildWeatherMap),
        HOOK(cleanupWeatherMap), HOOK(setupEffectTextures), HOOK(releaseEffectTextures),
        HOOK(setupFogTiles), HOOK(releaseFogTiles), HOOK(setupTrailTextures), HOOK(releaseTrailTextures));
  TABLE(CloudDrawableFactory, CurrentCloudDrawableFactory(),
        HOOK(makeOvercast), HOOK(makeCloud), HOOK(insert), HOOK(remove));
  TABLE(SimVehicleFactories, CurrentSimVehicleFactories(),
        HOOK(aircraft), HOOK(helicopter), HOOK(ground));
  TABLE(TheaterOriginHooks, CurrentTheaterOriginHooks(),
        HOOK(setOrigin), HOOK(setDefaultOrigin));
  TABLE(CampArchiveHooks, CurrentCampArchiveHooks(),
        HOOK(findEntry), HOOK(beginEntry), HOOK(closeEntry));
  // mediaChangeData is counted as data, between the hooks where it is declared, so that the sizes
  // add up without a null value being reported. The six hooks around it are all on the not-built
  // list.
  TABLE(ResHooks, CurrentResHooks(),
        HOOK(afterOpen), HOOK(beforeClose), HOOK(beforeRead), HOOK(afterMediaChange), DATA(mediaChangeData),
        HOOK(onError), HOOK(beforeFill));
  // The two members differ in what is expected of them: stationCount must be set after start-up,
  // stationTankCapacity must still be unset.
  TABLE(AirframeStoresHooks, CurrentAirframeStoresHooks(),
        HOOK(stationCount), HOOK(stationTankCapacity));
  TABLE(EjectedPilotGraphicsHooks, CurrentEjectedPilotGraphicsHooks(),
        HOOK(makeModel), HOOK(show), HOOK(remove), HOOK(modelLabel), HOOK(startEjectionView));
  TABLE(WeaponGraphicsHooks, CurrentWeaponGraphicsHooks(),
        HOOK(createWeapon), HOOK(createModel), HOOK(childOffset), HOOK(attach), HOOK(detach), HOOK(remove),
        HOOK(createTracer), HOOK(placeTracer), HOOK(freeTracer), HOOK(shadeTracer), HOOK(createFlash),
        HOOK(placeFlash), HOOK(fadeFlash), HOOK(freeFlash));
  TABLE(AirframeWorldHooks, CurrentAirframeWorldHooks(),
        HOOK(onRunway), HOOK(homeWaypoint));
  TABLE(AvionicsHooks, CurrentAvionicsHooks(),
        HOOK(upFrontControls), HOOK(ilsInvalid), HOOK(hudFont), HOOK(mfdFont), HOOK(ambientLight), HOOK(mfdOffFont),
        HOOK(loadCockpitDefaults), HOOK(imageTarget), HOOK(mainViewpoint), HOOK(setMfdOnScreen), HOOK(objectScale));
  TABLE(IcpHooks, CurrentIcpHooks(), HOOK(tfAdvisory), HOOK(setTfAdvisory), HOOK(hsiCourse), HOOK(hudRequiredSpeed),
        HOOK(frontMfdGroundRadar), HOOK(groundAimPoint), HOOK(steerpointSource), HOOK(setButtonState),
        HOOK(dedSwitch));
  TABLE(CountermeasureHooks, CurrentCountermeasureHooks(), HOOK(releaseDecoy));
  TABLE(MfdPageHooks, CurrentMfdPageHooks(),
        HOOK(commonButton), HOOK(commonLabel), HOOK(bottomRowLabels), HOOK(steeringCue), HOOK(requestPage),
        HOOK(swapDisplays));
  TABLE(SmsPageHooks, CurrentSmsPageHooks(), HOOK(make), HOOK(destroy), HOOK(update));
  TABLE(SimHooks, CurrentSimHooks(),
        HOOK(displayCycle), HOOK(runSfx), HOOK(flushSfx), HOOK(setSimRunning), HOOK(displayExit), HOOK(setOwnshipPosition),
        HOOK(displayEnter), HOOK(startFrame), HOOK(splashFrame), HOOK(endSplash), HOOK(leaveScreen),
        HOOK(setTactileByte), HOOK(copyTactileBlock), HOOK(sharedFlightBlock), HOOK(endGameRequested), HOOK(logbookRating),
        HOOK(noteFlightStart), HOOK(setMouseInversion), HOOK(dogfightKind), HOOK(trainingMission), HOOK(groundLevel),
        HOOK(areaCeiling), HOOK(groundProbe), HOOK(terrainLineOfSight), HOOK(cloudLineOfSight), HOOK(hasMainViewpoint), HOOK(mainViewpointPosition),
        HOOK(viewMode), HOOK(viewCommand), HOOK(stepCockpitPanel), HOOK(setViewTarget), HOOK(insertObject), HOOK(removeObject), HOOK(setLabel), HOOK(setPlayerDeathTime),
        HOOK(setEndFlightCamera), HOOK(startTrail), HOOK(addTrailPoint), HOOK(addEffect), HOOK(fadeTrail),
        HOOK(countCollision), HOOK(addSfx), HOOK(effectsDetail), HOOK(weatherEffects), HOOK(groundType),
        HOOK(endFlight), HOOK(minimumEnrouteAltitude), HOOK(vehicleDensity), HOOK(buildingDensity), HOOK(playSfx),
        HOOK(playSfxAt), HOOK(dopplerFactor), HOOK(playVoice), HOOK(stopRadioConversations),
        HOOK(updateLoopingSounds), HOOK(stopAllSfx), HOOK(resetSoundSimState), HOOK(silenceRadioVoices),
        HOOK(resumeRadioVoices), HOOK(objectDied), HOOK(recording), HOOK(toggleRecording), HOOK(stopRecording),
        HOOK(recordPosition), HOOK(recordSwitch), HOOK(recordingTimeOffset), HOOK(recordFeature), HOOK(recordEffect),
        HOOK(recordDOF), HOOK(recordTimeMark), HOOK(brainState),
        HOOK(minimumAbortRange), HOOK(runAtcBrain), HOOK(promoteWingman), HOOK(sendLabel), HOOK(loadStaticData),
        HOOK(freeStaticData), HOOK(loadBrainData), HOOK(freeBrainData), HOOK(loadAeroData), HOOK(freeAeroData), HOOK(loadMissileData),
        HOOK(freeMissileData), HOOK(loadRadarData), HOOK(freeRadarData), HOOK(loadStrobeTypes), HOOK(freeStrobeTypes),
        HOOK(postMenusMessage), HOOK(refreshCompressionDisplay), HOOK(navigationStep));
  TABLE(SimVehicleHooks, CurrentSimVehicleHooks(),
        HOOK(makeSensor), HOOK(makeBrain), HOOK(makeStores), HOOK(makeFireControl), HOOK(makeFaults),
        HOOK(makeEjectedPilot),
        HOOK(hudFullBrightness), HOOK(hudSetSOI), HOOK(hudGunSight), HOOK(tfrMode), HOOK(tfrSetMode),
        HOOK(tfrClearSteering), HOOK(tfrStep), HOOK(insAlignmentStep),
        HOOK(buildPresetList));
  TABLE(AircraftHooks, CurrentAircraftHooks(),
        HOOK(setViewObject), HOOK(dropViewObject), HOOK(pressIcpButton), HOOK(resetCockpitButtons),
        HOOK(takePlayerAircraft), HOOK(recordPlayerEntity), HOOK(gunEffect), HOOK(inputOnJoystick),
        HOOK(setInputValue), HOOK(pilotName), HOOK(replaceDrawable), HOOK(instantActionKind), HOOK(difficultyLevel),
        HOOK(landingScore));
  TABLE(AircraftEffectHooks, CurrentAircraftEffectHooks(),
        HOOK(fadeTrail), HOOK(insertDrawable), HOOK(removeDrawable), HOOK(ownObject));
  TABLE(GameManagerHooks, CurrentGameManagerHooks(),
        HOOK(setOwnship), HOOK(setViewMode), HOOK(setLabel), HOOK(resetInput), HOOK(invincible), HOOK(atcPlayerHold),
        HOOK(evaluationPlayerStatus), HOOK(evaluationPlayerLeft), HOOK(dogfightPlayerLeft), HOOK(missileFromStream),
        HOOK(bombFromStream), HOOK(ejectedPilotFromStream));
  TABLE(SimFeatureHooks, CurrentSimFeatureHooks(),
        HOOK(addEffect), HOOK(addTimed), HOOK(removeTimed), HOOK(rebuildVisual), HOOK(setTextureSet),
        HOOK(resetDynamicParts), HOOK(lightCount), HOOK(boundingBox), HOOK(removeDrawable), HOOK(playSoundAt),
        HOOK(objectiveTextureSet), HOOK(radarRange), HOOK(recordStatus), HOOK(sendDeath), HOOK(sendDamage));
  TABLE(InputHooks, CurrentInputHooks(),
        HOOK(exitMenuShowing), HOOK(exitMenu), HOOK(clearChatEntryFlag), HOOK(radioMenuOpen), HOOK(radioMenuKey),
        HOOK(closeRadioMenu), HOOK(cockpitButton), HOOK(showButtonPress), HOOK(playerHasControl),
        HOOK(playerEjecting), HOOK(handlePOV), HOOK(frameTime), HOOK(avionicsSetting), HOOK(savedControllerSetup),
        HOOK(openChatBox), HOOK(axisDetected), HOOK(playerUnderAutopilot), HOOK(setRadioVolumeOffset), HOOK(viewMode),
        HOOK(viewRate), HOOK(viewPanRight), HOOK(viewPanLeft), HOOK(viewTiltUp), HOOK(viewTiltDown), HOOK(stopViewPan),
        HOOK(stopViewTilt), HOOK(exitMenuClick), HOOK(cockpitMouseEvent), HOOK(stepPanel));
  TABLE(SoundGameHooks, CurrentSoundGameHooks(),
        HOOK(simFlying), HOOK(realismSwitch), HOOK(playerVehicle), HOOK(cockpitView), HOOK(cameraPosition),
        HOOK(localPlayer), HOOK(campaignGame), HOOK(flightController), HOOK(bullseye), HOOK(bullseyeCallsOn),
        HOOK(tunedTower), HOOK(entityPosition));
  // Three of these seven have to be set: resetFireControlRecord, missionResultsPending and
  // postMissionEvaluation. The other four are on the not-built list.
  TABLE(MenuSimHooks, GetMenuSimHooks(),
        HOOK(resetFireControlRecord), HOOK(clearSimInput), HOOK(missionResultsPending), HOOK(postMissionEvaluation),
        HOOK(releaseOutTheWindow), HOOK(signalExitToTactile), HOOK(freeRemoteViewpoints));
  TABLE(ChatHooks, CurrentChatHooks(),
        HOOK(showMessage), HOOK(loadTacticalEngagement), HOOK(recorder), HOOK(endCampaign), HOOK(cleanupCampaignUI),
        HOOK(toggleBounds),
        HOOK(missileTrailMode), HOOK(missileOverride), HOOK(toggleLineOfSightTest), HOOK(logBrainState),
        HOOK(timingReportInterval), HOOK(activationCount), HOOK(deactivationCount), HOOK(openTextEntry),
        HOOK(entryText), HOOK(showChatEntry));
  TABLE(UnitViewHooks, GetUnitViewHooks(),
        HOOK(moviePlaying), HOOK(makeFlightRow), HOOK(updateFlightRow), HOOK(addAirTaskingItems),
        HOOK(removeAirTaskingItems), HOOK(addOrderOfBattleEntry), HOOK(addDivisionEntry),
        HOOK(updateOrderOfBattleEntry), HOOK(removeOrderOfBattleEntry));
  TABLE(MenuScreenHooks, GetMenuScreenHooks(),
        HOOK(commsButton), HOOK(setupButton), HOOK(tacticalReferenceButton), HOOK(chatWindowButton),
        HOOK(reloadKeyMapping), HOOK(tapeViewerButton), HOOK(closeTapeViewerIfOpen));
  TABLE(InstantActionHooks, CurrentInstantActionHooks(),
        HOOK(readWeather), HOOK(applyWeather), HOOK(mapFeetX), HOOK(mapFeetY));
  TABLE(VortanGameHooks, CurrentGameHooks(),
        HOOK(createSimEntity), HOOK(createCampaignManager), HOOK(createObjective), HOOK(createUnit),
        HOOK(createViewEntity), HOOK(recheckPlayerEntities), HOOK(campaignFastForwardPending),
        HOOK(clearCampaignFastForward), HOOK(sessionChanged), HOOK(menusRunning), HOOK(refreshHostControls),
        HOOK(registerPlayer), HOOK(rebuildLabel), HOOK(bubbleDistance), HOOK(cameraBubbleFactor), HOOK(countryTeam),
        HOOK(commsEvent), HOOK(addCommsHistory), HOOK(hidePasswordWindow), HOOK(postChatLine), HOOK(serverListEntry),
        HOOK(releaseAircraftSlot), HOOK(playerLeftVehicle));
  TABLE(SessionStateHooks, CurrentSessionStateHooks(),
        HOOK(sendTimingMessage), HOOK(sendPositionUpdateState), HOOK(setTimeCompression));
  TABLE(GameClockHooks, CurrentGameClockHooks(),
        HOOK(setCampaignTime), HOOK(setSimLibraryTime), HOOK(resumeRadioVoices), HOOK(silenceRadioVoices),
        HOOK(resetTimeCompressionButtons), HOOK(networkedPlay));
  TABLE(JoinDataHooks, CurrentJoinDataHooks(),
        HOOK(campaignRunning), HOOK(joinFlags), HOOK(clearJoinFlags), HOOK(setJoinFlags), HOOK(setOnline),
        HOOK(campaignTime), HOOK(noteJoinDataTime), HOOK(checkJoinData), HOOK(matchPlayInProgress),
        HOOK(encodeScenarioInfo), HOOK(decodeScenarioInfo), HOOK(encodePersistentObjects),
        HOOK(decodePersistentObjects), HOOK(encodeObjectiveDeltas), HOOK(decodeObjectiveDeltas),
        HOOK(encodeUnitDeltas), HOOK(decodeUnitDeltas), HOOK(sendDeaggregationData), HOOK(encodePriorities),
        HOOK(decodePriorities), HOOK(orderGroundUnit), HOOK(cleanUpPersistentObjects), HOOK(victoryConditions),
        HOOK(replaceVictoryConditions), HOOK(controllerVoices), HOOK(setControllerVoice), HOOK(sendWeather),
        HOOK(sendTeams), HOOK(evalRequestTime), HOOK(clearEvalRequestTime), HOOK(requestEvalData));
  TABLE(RadioHooks, CurrentRadioHooks(),
        HOOK(campaignObject), HOOK(flightCallsign), HOOK(flightCallNumber), HOOK(pilotCallNumber),
        HOOK(flightController), HOOK(flightVoice), HOOK(pilotVoice), HOOK(package), HOOK(packageElement),
        HOOK(isAirbase), HOOK(airbaseVoice), HOOK(runwayWord), HOOK(timeOfDay), HOOK(playerVehicle),
        HOOK(autopilotMode), HOOK(simFlags), HOOK(isTacanStation), HOOK(voiceManagerRuns), HOOK(recipientKind),
        HOOK(callWanted), HOOK(controllerVoice), HOOK(countryVoice), HOOK(nextPilotVoice), HOOK(voiceVariant),
        HOOK(queueChatter));
  // Many of these members are on the not-built list and many are not, side by side, so a hook
  // registered here usually means one name to take off that list as well, spelled with the
  // "ControllerHooks." in front.
  TABLE(ControllerHooks, CurrentControllerHooks(),
        HOOK(hasBrain), HOOK(receiveOrders), HOOK(hasAtcBrain), HOOK(onRunway), HOOK(queueEntry), HOOK(atcRequest),
        HOOK(atcStatusChange), HOOK(reevaluateApproach), HOOK(resequence), HOOK(resendCommand), HOOK(stampEntry),
        HOOK(queueForLanding), HOOK(registerFlight), HOOK(findRunway), HOOK(scheduleEntry), HOOK(instructionCall),
        HOOK(setAtcFlags), HOOK(brainStatusChange), HOOK(brainCommand), HOOK(alternateAirbase), HOOK(runwayAndPoint),
        HOOK(endFlight), HOOK(tunedStation), HOOK(awacsAirborne), HOOK(trainingMission), HOOK(designatedTarget),
        HOOK(radarContact), HOOK(threat), HOOK(describe), HOOK(relation), HOOK(requestIntercept), HOOK(requestRescue),
        HOOK(missionWeapons), HOOK(fuelAboveThird), HOOK(flightStatus), HOOK(setFlightStatus), HOOK(evaluationFlags),
        HOOK(markEvaluation), HOOK(setOverride), HOOK(missionClassFlags), HOOK(flightMission),
        HOOK(setUnitFlag400000), HOOK(landingAirbase), HOOK(nearestFriendlyAirbase), HOOK(packageSupport),
        HOOK(packageTanker), HOOK(nearestTacanTanker), HOOK(presentAircraft), HOOK(flightTarget),
        HOOK(nearestTaskForce), HOOK(receiverStep), HOOK(receiverPending), HOOK(queuePosition), HOOK(tankerBusy),
        HOOK(tankerKnows), HOOK(tankerStep), HOOK(tankerPosition), HOOK(boomDistance), HOOK(boomReady),
        HOOK(setBoomPoints), HOOK(setDoor), HOOK(refuelLight), HOOK(facStep), HOOK(facState), HOOK(onFacList),
        HOOK(facList), HOOK(setCleared), HOOK(brainMission), HOOK(nearBattalion), HOOK(playerFac), HOOK(facPartner),
        HOOK(facListEntry), HOOK(facListCount));
  TABLE(CampaignMessageHooks, CurrentCampaignMessageHooks(),
        HOOK(setBullseye), HOOK(unitMessage), HOOK(objectiveMessage), HOOK(unitAssignment), HOOK(teamMessage),
        HOOK(campaignEvent), HOOK(dontPlan), HOOK(airTasking), HOOK(groundTasking), HOOK(missionRequest),
        HOOK(flightPlan), HOOK(airTaskingManagerOwner), HOOK(divert), HOOK(checkPendingDivert), HOOK(componentSlot),
        HOOK(componentBySlot), HOOK(flightSleeps), HOOK(sendAllEvalData), HOOK(findEvalPilot), HOOK(storeEvalPilot),
        HOOK(setEvalResendTime));
  TABLE(MenuMessageHooks, CurrentMenuMessageHooks(),
        HOOK(addChatLine), HOOK(showCockpitText), HOOK(flownByLocalPlayer), HOOK(targetSender), HOOK(sendLogbook),
        HOOK(storeLogbook), HOOK(savePilotRecordAndSetKey3), HOOK(setTargetGame), HOOK(setVictoryConditionStatus),
        HOOK(endTacticalEngagement), HOOK(editedEntity), HOOK(sharedTableValue), HOOK(takeMenuEdit),
        HOOK(prepareFlight), HOOK(setCampaignEvent), HOOK(endCampaign), HOOK(showCampaignEventText),
        HOOK(addDataToggle));
  TABLE(SimMessageHooks, CurrentSimMessageHooks(),
        HOOK(damageSimEntity), HOOK(deathSimEntity), HOOK(remoteGunFire), HOOK(pilotVoice), HOOK(incomingMissile),
        HOOK(weaponFired), HOOK(simRunning), HOOK(simClock), HOOK(frameSeconds), HOOK(setDead), HOOK(groundElevation),
        HOOK(setSimFlag), HOOK(setAirframePosition), HOOK(setAirframeAttitude), HOOK(applyControlSurfaces),
        HOOK(noteControlSurfaceTime), HOOK(lockSensor), HOOK(setMissileWarning), HOOK(storesEvent),
        HOOK(stampTracked), HOOK(warningReceivers), HOOK(aiCommand), HOOK(playerStatus));
  TABLE(CampaignCombatMessageHooks, CurrentCampaignCombatMessageHooks(),
        HOOK(time), HOOK(findByCampId), HOOK(inPackage), HOOK(damage), HOOK(death), HOOK(flightRadio),
        HOOK(cellOwner), HOOK(setPilotStatus), HOOK(weaponFire), HOOK(flightTracked), HOOK(simCamp),
        HOOK(playerEnteringSim), HOOK(ownershipNotice), HOOK(addPersistent));
  TABLE(EvaluationMessageHooks, CurrentEvaluationMessageHooks(),
        HOOK(exists), HOOK(damage), HOOK(shot), HOOK(shotAtPlayer), HOOK(kill), HOOK(loss), HOOK(eject),
        HOOK(landing), HOOK(atcViolation));
  TABLE(DisplayMessageHooks, CurrentDisplayMessageHooks(),
        HOOK(addSfx), HOOK(addShellEffect), HOOK(groundType), HOOK(flash), HOOK(showMessage), HOOK(playSfxAt),
        HOOK(recording), HOOK(recordingTimeOffset), HOOK(recordEffect), HOOK(dataLink), HOOK(dataLinkIndicator));
  TABLE(SlotMessageHooks, CurrentSlotMessageHooks(),
        HOOK(isFlight), HOOK(slot), HOOK(setSlot), HOOK(setSlotVehicles), HOOK(aircraft), HOOK(newPilotSlot),
        HOOK(markChanged), HOOK(deleteFlight), HOOK(resetCallsign), HOOK(changeTeam), HOOK(changeType),
        HOOK(newDogfightFlight), HOOK(insertFlight), HOOK(refreshDogfightList), HOOK(sendDogfightSettings),
        HOOK(takeDogfightSettings), HOOK(playerFlightChanged), HOOK(regenerationReady), HOOK(regenerationFlagged),
        HOOK(flagForRegeneration), HOOK(regenerate), HOOK(refreshMenus));
  TABLE(EvaluationLogbookHooks, CurrentEvaluationLogbookHooks(),
        HOOK(addFlightHours), HOOK(setAceFactor), HOOK(save), HOOK(recordDogfight), HOOK(recordCampaignMission));
  TABLE(BriefTacticalSource, CurrentBriefTacticalSource(), HOOK(resultText), HOOK(missionName));
  TABLE(WeatherMessageHooks, CurrentWeatherMessageHooks(),
        HOOK(takesWeather), HOOK(receiveWeather), HOOK(windChange));
  TABLE(VuxGameHooks, CurrentVuxGameHooks(),
        HOOK(createGameMessage), HOOK(reportDroppedEntity), HOOK(groupConnect), HOOK(groupDisconnect),
        HOOK(groupAddSession), HOOK(groupRemoveSession), HOOK(sessionConnect), HOOK(sessionDisconnect),
        HOOK(leaveGameDirtyData), HOOK(postChatLine), HOOK(multiplayerServerAddress), HOOK(addDanglingSession),
        HOOK(lobbyEvent), HOOK(admitsMessage));
  // Only commsModeFlag and remoteWeapons are excused here; the rest have to be set by start-up.
  TABLE(VuxNetHooks, CurrentVuxNetHooks(),
        HOOK(connectionState), HOOK(tickConnection), HOOK(isHost), HOOK(isLanGame), HOOK(commsModeFlag),
        HOOK(flyState), HOOK(isRecording), HOOK(positionUpdateState), HOOK(setPositionUpdateState),
        HOOK(setLocalBandwidth), HOOK(sendAdjustPUCap), HOOK(buildServerAnnouncement), HOOK(lanAnnouncementTarget),
        HOOK(remoteWeapons));
  TABLE(NavigationHooks, CurrentNavigationHooks(),
        HOOK(findBestRunway), HOOK(getOppositeRunway), HOOK(clearCniRows));
  // The single answers a layer takes by a setter of its own.
  if (CurrentLogbookScoringSource() == nullptr) wiring.unset.push_back("SetLogbookScoringSource");
  // These answers are not in a table, so there is no size to check them against: a new single
  // setter is covered only once a line for it is added here. The text noted is the setter to call,
  // which is also how the not-built list would have to name it.
  if (CurrentTeamRelationsHook() == nullptr) wiring.unset.push_back("SetTeamRelationsHook");
  // Set on its own like the one above, and not excused by the not-built list, so a null here fails
  // the start-up test.
  if (CurrentUnitOrderedNotice() == nullptr) wiring.unset.push_back("SetUnitOrderedNotice");
  // A null means that no one is told when pilots are assigned; the name noted is that of the
  // setter start-up has to call.
  if (CurrentPilotsAssignedNotice() == nullptr) wiring.unset.push_back("SetPilotsAssignedNotice");
  // The namespace is part of the noted name, so an entry for it on the not-built list would need
  // "editing::" in front too.
  if (editing::CurrentMapIconsRefresh() == nullptr) wiring.unset.push_back("editing::SetMapIconsRefresh");
  // Handed back by value: the walkers that held references to these lists ended with their blocks,
  // so nothing still points into this local.
  return wiring;
}

#undef TABLE
#undef DATA
#undef HOOK

// Puts each name on a line of its own, indented by two spaces, to follow the heading in a failure
// message. An empty list gives an empty text.
std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += "  " + name + "\n";
  return text;
}

// Registration and the walk are done once for the suite and shared by its tests. The later tests
// do not read the walk's result but rely on the registration having run, so they too have to use
// this fixture. Many of them change the program's global objects, which live on from one test to
// the next; a test sets what it depends on and puts back what others could trip over.
class ProgramWiringTest : public ::testing::Test {
 protected:
  // GoogleTest calls this once, before the first test of the suite, and not before each test.
  static void SetUpTestSuite() {
    // Has to come before the walk: the other way round, the walk would report the hooks as they
    // were before start-up.
    RegisterAllHooks();
    // A snapshot taken right after registration. Hooks or commands that a test registers later do
    // not alter it, so the table tests give the same result in whatever order the tests run.
    wiring_ = new Wiring(WalkEveryTable());
  }
  // Frees the walk's result after the last test of the suite. The registered hooks are left as
  // they are.
  static void TearDownTestSuite() {
    delete wiring_;
    wiring_ = nullptr;
  }
  // Static because the suite's set-up and tear-down are static and each test gets a fixture object
  // of its own. It is valid from the suite's set-up to its tear-down.
  static Wiring* wiring_;
};

// Null until the suite's set-up fills it; the class only declares the pointer, and a static member
// that is not inline needs this one definition.
Wiring* ProgramWiringTest::wiring_ = nullptr;

}  // namespace

// The other two table tests are only as good as this one: a member missing from the walk is looked
// at by neither of them. When it fails, compare the table's declaration with its TABLE entry and
// add the missing HOOK or DATA in the declared place.
TEST_F(ProgramWiringTest, EveryTableIsWalkedWhole) {
  EXPECT_TRUE(wiring_->incomplete.empty()) << "tables with members the walk does not name:\n" << Joined(wiring_->incomplete);
}

// Takes the unset hooks and leaves out those on the not-built list; what remains was forgotten.
// The names are collected first and reported together, so one run shows the whole gap instead of
// its first entry.
TEST_F(ProgramWiringTest, StartUpSetsEveryHookABuiltPartAnswers) {
  std::vector<std::string> forgotten;
  // Keeps the order of the walk, so hooks of the same table stand together in the message.
  for (const std::string& name : wiring_->unset) {
    if (kNotBuiltYet.count(name) == 0) forgotten.push_back(name);
  }
  EXPECT_TRUE(forgotten.empty()) << "start-up leaves these hooks unset:\n" << Joined(forgotten);
}

// The same comparison from the other side: each listed name must be among the unset ones. That
// also catches a listed name that matches no walked hook, say after a member was renamed or
// misspelled, since such a name cannot be in the unset list either.
TEST_F(ProgramWiringTest, TheNotBuiltListNamesOnlyHooksStillUnset) {
  // The walk's result is a vector; as a set it can be asked for each listed name by a lookup.
  const std::set<std::string> unset(wiring_->unset.begin(), wiring_->unset.end());
  std::vector<std::string> registered;
  for (const std::string& name : kNotBuiltYet) {
    if (unset.count(name) == 0) registered.push_back(name);
  }
  // The message speaks of registered hooks, as that is the usual cause. If the hook named is not
  // registered, look for a difference in spelling between the list and the table.
  EXPECT_TRUE(registered.empty()) << "now registered, take them off the not-built list:\n" << Joined(registered);
}

namespace {

// The key commands still without a callback among those written by the subsystems above the input.
std::vector<std::string> UnregisteredKeyCommands() {
  // Filled by code that the macros below make out of KeyCommands.def, which is included in the
  // middle of this function: each command of the Registered family becomes one `if` statement. The
  // list of commands is thus the program's own and needs no copy here.
  std::vector<std::string> unregistered;
// The one family that produces code. The name is used twice, as the enumerator to ask about and as
// text for the report.
#define KEY_COMMAND_FAMILY_Registered(name) \
  if (!KeyCommandRegistered(KeyCommandId::name)) unregistered.push_back(#name);
// Glues the family's name onto a prefix and so picks one of the macros around it: a command of
// family Registered becomes the check, one of family View becomes nothing. A family without a
// macro here does not compile, so a new one cannot slip by without a choice being made for it.
#define KEY_COMMAND(name, family) KEY_COMMAND_FAMILY_##family(name)
// Expands to nothing, which leaves the shared entries out of the check.
#define KEY_COMMAND_SHARED(name, function)
// Empty, like the families after it: their commands are deliberately not asked about here. Moving
// a family into the check means giving its macro the body that Registered has.
#define KEY_COMMAND_FAMILY_View(name)
#define KEY_COMMAND_FAMILY_Misc(name)
#define KEY_COMMAND_FAMILY_Icp(name)
#define KEY_COMMAND_FAMILY_Mfd(name)
#define KEY_COMMAND_FAMILY_FlightControl(name)
#define KEY_COMMAND_FAMILY_CockpitSwitch(name)
// Also empty, so the commands of this family do not count as missing whatever their state is.
#define KEY_COMMAND_FAMILY_Built(name)
#include "sim/input/KeyCommands.def"
#undef KEY_COMMAND
#undef KEY_COMMAND_SHARED
  // In the order of KeyCommands.def; empty once every command of the checked family has a
  // callback.
  return unregistered;
}

}  // namespace

// Every key command written by a subsystem above the input has its callback after start-up (the
// weapon and sensor commands among them), but the airframe's: the first aircraft's airframe
// registers those.
TEST_F(ProgramWiringTest, StartUpRegistersEveryKeyCommandOfTheSubsystemsAbove) {
  // Taken before the airframe's commands are registered below, so that it shows what start-up did
  // alone. Those commands may still be missing from it, which is why the whole list is not
  // expected to be empty yet.
  const std::vector<std::string> atStartUp = UnregisteredKeyCommands();
  // A sample of commands that must have their callbacks from start-up itself. Checked by name
  // against the first list, they would be noticed even if the airframe's registration later
  // supplied them.
  for (const char* name : {"SimPickle", "SimEmergencyJettison", "SimRadarNextTarget", "SimTMSUp", "SimMouseButton1",
                           "RadioTowerCommand", "ATCRequestTakeoff", "FlightBreakRight"}) {
    // The list holds the commands that are missing, so 0 is the good result; the name is added to
    // tell which round of the loop failed.
    EXPECT_EQ(std::count(atStartUp.begin(), atStartUp.end(), name), 0) << name;
  }
  // Does by hand what the first aircraft's airframe does in the running program. The callbacks
  // stay registered for the tests that follow in the same process.
  RegisterAirframeKeyCommands();
  const std::vector<std::string> unregistered = UnregisteredKeyCommands();
  // Now nothing may be left: a name here is registered neither by start-up nor by the airframe.
  EXPECT_TRUE(unregistered.empty()) << "start-up leaves these key commands without a callback:\n" << Joined(unregistered);
}

// The out-the-window driver makes its pop-up radio menus with the factory start-up registers.
TEST_F(ProgramWiringTest, StartUpRegistersThePopUpRadioMenus) {
  // Asked first and on its own, so that a missing factory can be told from a factory that returns
  // no menu.
  EXPECT_TRUE(PopupMenuFactorySet());
  std::unique_ptr<PopupMenu> menu = CreatePopupMenu(800, 600, 1.0f, 0, 0);
  // An ASSERT and not an EXPECT, because the next lines call through the pointer.
  ASSERT_NE(menu, nullptr);
  // Creating a menu must not show it.
  EXPECT_FALSE(menu->IsShown());
  // This is the menu's own Release, called with an arrow; it is not the release of the unique_ptr,
  // which still owns the object and deletes it when the test ends.
  menu->Release();
}

// The logbook scores what the player's options say: his realism, the campaign's six difficulty
// words and the invincible flag (a flight's points were 0 while nothing gave the realism).
TEST_F(ProgramWiringTest, TheLogbookScoresByThePlayersOptions) {
  // A reference to the program's own options, since the scoring reads the global object and would
  // not see a copy. The realism and the levels set here are still there after the test.
  PlayerOptionsClass& options = gPlayerOptions;
  options.Realism = 0.75f;
  // Gives 0, 1, 2, 3, 4, 0: the first five differ, so a word that ends up in the wrong place
  // shows, and the sixth wraps round to 0.
  for (int i = 0; i < 6; ++i) options.CampaignLevels[i] = i % 5;
  // The bit that the scoring has to turn into its invincible flag; the end of the test clears it
  // and looks again.
  options.SimFlags = 0x200;
  // A copy of the answer at this moment, so clearing the flag further down does not change what
  // has been read here.
  const LogbookScoring scoring = LogbookScoringNow();
  EXPECT_FLOAT_EQ(scoring.realism, 0.75f);
  // The six levels are split in two: levels 0 to 3 become the four balance words, here 0, 1, 2, 3.
  EXPECT_EQ(std::vector<int32_t>(scoring.balance, scoring.balance + 4), (std::vector<int32_t>{0, 1, 2, 3}));
  // Levels 4 and 5 become the two extra words. By i % 5 they are 4 and 0, so these would not match
  // if the split began one place earlier or later.
  EXPECT_EQ(std::vector<int32_t>(scoring.extra, scoring.extra + 2), (std::vector<int32_t>{4, 0}));
  EXPECT_TRUE(scoring.invincible);
  options.SimFlags = 0;
  // Asks again instead of using the earlier copy: the scoring has to follow the options each time
  // and not keep the first answer.
  EXPECT_FALSE(LogbookScoringNow().invincible);
}

// The air tasking order lists take their sort settings from the options the player loads.
TEST_F(ProgramWiringTest, LoadedOptionsGiveTheAirTaskingOrderListsTheirSortSettings) {
  // A separate object and not the global options, so the test passes only if the hook takes the
  // settings from the argument it is given.
  PlayerOptionsClass options;
  // Writes the bytes 1, 2, 3 and so on over the whole field, so each position has a value of its
  // own and a shifted or shortened copy shows at one of its ends.
  for (size_t i = 0; i < sizeof options.AtoSort; ++i) options.AtoSort[i] = static_cast<uint8_t>(i + 1);
  const PlayerOptionsHooks hooks = CurrentPlayerOptionsHooks();
  // Checked before the call below, which would otherwise go through a null hook.
  ASSERT_NE(hooks.loaded, nullptr);
  hooks.loaded(options);
  EXPECT_EQ(AtoSortSettings().front(), 1);
  // The last byte is written with i = 27 and is therefore 28: the expected value also says that
  // the settings are 28 bytes long, and it has to change if the field's size does.
  EXPECT_EQ(AtoSortSettings().back(), 28);
}

// What start-up wires answers: the sim's sounds at a place reach the sound effects' requests, the
// sim's effects reach the out-the-window driver's queue, and sound reads the campaign's bullseye.
TEST_F(ProgramWiringTest, TheSimsPlacedSoundsAndEffectsAndTheBullseyeReachTheirAnswers) {
  constexpr int kWind = 137;  // a managed loop of the built-in sound table
  // The sound half of the test runs between this call and the one with false further down, so the
  // system is not left switched on for the other tests.
  SetSoundSystemUp(true);
  // The listener stands at the origin, which makes the distance expected below that of the sound's
  // own coordinates.
  const float listener[3] = {0.0f, 0.0f, 0.0f};
  // The identity matrix: the listener is not turned.
  const float facing[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  SetSfxListener(listener, facing);
  // Clears requests that earlier tests may have left, so the nearest distance read below can only
  // come from the one sound played here.
  ResetSfxRequests();
  simhook::PlaySfxAt(kWind, 30.0f, 40.0f, 0.0f, 1.5f);
  // The nearest request is kept as a squared distance: 30 * 30 + 40 * 40 + 0 * 0 = 2500, not the
  // distance of 50.
  EXPECT_FLOAT_EQ(SfxTable[kWind].nearest, 2500.0f);
  // The last argument of the call has to arrive in the table unchanged.
  EXPECT_FLOAT_EQ(SfxTable[kWind].pitch, 1.5f);
  SetSoundSystemUp(false);

  // Set for the effects half of the test and put back to 0 once the queue has been emptied.
  OTWDriver.simRunning.store(1);
  // The queue belongs to the global driver and need not be empty, so the test counts from what is
  // there.
  const size_t queued = OTWDriver.QueuedSfxCount();
  SimSfxRequest debris;
  debris.kind = 62;
  debris.form = SimSfxRequest::Form::moving;
  debris.moving = true;
  debris.timeToLive = 1.0f;
  // One effect goes in as a filled-in request and the next as plain numbers through AddEffect: two
  // different hooks that must end in the same queue.
  simhook::AddSfx(debris);
  simhook::AddEffect(61, 0.0f, 0.0f, -100.0f, 10.0f, 0.0f, 0.0f);
  // Both must have arrived before the queue is read: the two lines that follow take elements 0 and
  // 1 without a check of their own.
  ASSERT_EQ(OTWDriver.QueuedSfxCount(), queued + 2);
  // Newest first: the gun's round (a tracer), then the debris piece's sprite.
  const auto* round = dynamic_cast<const SfxClass*>(OTWDriver.QueuedSfx()[0]);
  // The debris was added first and so stands second. The pointers are borrowed from the queue and
  // must not be used after it is cleared below.
  const auto* piece = dynamic_cast<const SfxClass*>(OTWDriver.QueuedSfx()[1]);
  // A null here means that the entry is of another class than SfxClass; the test stops before it
  // reads its members.
  ASSERT_NE(round, nullptr);
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(round->type, 61);
  // Beyond the type, the effect must have got the thing it is drawn with: a tracer for 61, a
  // sprite for 62.
  EXPECT_NE(round->tracer, nullptr);
  EXPECT_EQ(piece->type, 62);
  EXPECT_NE(piece->sprite, nullptr);
  // A feature's smoke column, count-driven, and its flame.
  FeatureEffect column;
  // A third way into the queue, through the hook that the features use, with a request type of its
  // own.
  column.kind = 120;
  column.x = column.y = 100.0f;
  column.count = 4;
  column.scale = 0.5f;
  featurehook::AddEffect(column);
  // Read from the front again, since the newest effect comes first; the two earlier ones have
  // moved back by one.
  const auto* smoke = dynamic_cast<const SfxClass*>(OTWDriver.QueuedSfx()[0]);
  ASSERT_NE(smoke, nullptr);
  EXPECT_EQ(smoke->type, 120);
  EXPECT_EQ(smoke->count, 4);
  // The feature's scale of 0.5 arrives as the effect's interval and not as a size: in this
  // count-driven form it sets the time between the steps.
  EXPECT_FLOAT_EQ(smoke->interval, 0.5f);
  // Emptying the queue takes two steps here: the lists are cleared, and the changes put off until
  // later are then carried out, so that no effect of this test is left with the driver.
  OTWDriver.ClearSfxLists();
  OTWDriver.RunDeferredListChanges();
  OTWDriver.simRunning.store(0);

  // Two different values, so that a swap of x and y on the way to the sound would show.
  TheCampaign.SetBullseye(0, 12, 34);
  int16_t x = 0, y = 0;
  // The call reports by its return value whether there is an answer and fills both numbers by
  // reference. If it fails, the zeros they start with would say nothing, so the test stops.
  ASSERT_TRUE(SoundGame::Bullseye(x, y));
  EXPECT_EQ(x, 12);
  EXPECT_EQ(y, 34);
}

// The sensor factory the start-up registers gives the player's aircraft its radar by the avionics
// level: the 360-degree plan radar at 0, the B-scope radar at 1, the fire-control radar above.
TEST_F(ProgramWiringTest, ThePlayersRadarFollowsTheAvionicsLevel) {
  // The level is one of the program's global options; it is kept to be put back after the three
  // radars have been made.
  const int level = gPlayerOptions.AvionicsLevel;
  // The class tables are not loaded in this test, so the radar table is given four default entries
  // for the sensors to be made from. It is emptied again below.
  gClassTables.radars.resize(4);
  AircraftClass player(1, 0);
  // The flag is what makes this the player's aircraft; the choice by avionics level is tested for
  // such an aircraft only.
  player.SetFlagNoDirty(0x10000);  // flown by a player
  gPlayerOptions.AvionicsLevel = 0;
  // The sensor is held by a temporary that ends with the statement, so each radar is gone before
  // the next is made. The dynamic_cast gives null for another kind of radar and also when no
  // sensor was made, and either one fails the check.
  EXPECT_NE(dynamic_cast<Radar360Class*>(vehiclehook::MakeSensor(&player, SensorKind::radar, 1).get()), nullptr);
  gPlayerOptions.AvionicsLevel = 1;
  EXPECT_NE(dynamic_cast<RadarSuperClass*>(vehiclehook::MakeSensor(&player, SensorKind::radar, 1).get()), nullptr);
  // 3 and not 2, to show that the fire-control radar is chosen for levels above 1 and not for just
  // one value.
  gPlayerOptions.AvionicsLevel = 3;
  EXPECT_NE(dynamic_cast<FireControlRadarClass*>(vehiclehook::MakeSensor(&player, SensorKind::radar, 1).get()), nullptr);
  gPlayerOptions.AvionicsLevel = level;
  // Leaves the table empty for the other tests; the radars made from it no longer exist.
  gClassTables.radars.clear();

  // The plan radar hands its lock to the out-the-window view, which keeps its own reference.
  auto* locked = new AircraftClass(1, 0);
  // The test takes a reference of its own first. Otherwise the view's reference could be the only
  // one, and dropping the target would end the entity while the test still uses it.
  VuReferenceEntity(locked);
  simhook::SetViewTarget(locked);
  EXPECT_EQ(OTWDriver.trackObject, locked);
  // A null target clears the view's lock, and with it the reference that the view kept.
  simhook::SetViewTarget(nullptr);
  EXPECT_EQ(OTWDriver.trackObject, nullptr);
  // Gives back the test's own reference, after the view has let go of its own. The entity's life
  // is governed by these counts, which is why there is no delete.
  VuDeReferenceEntity(locked);
}

// The terrain map's theater origin reaches the coordinates, and a data link's points the
// navigation system's DLINK table.
TEST_F(ProgramWiringTest, TheMapsOriginAndTheDataLinkReachTheNavigation) {
  // Start at zero, which is neither of the expected origins, so an origin that was not filled in
  // cannot pass.
  float latitude = 0.0f, longitude = 0.0f;
  SendTheaterOrigin(37.5f, 127.0f);
  GetLatLongOrigin(&latitude, &longitude);
  // Compared exactly, as the origin is handed on without arithmetic; 37.5 and 127 can also be held
  // by a float without rounding.
  EXPECT_EQ(latitude, 37.5f);
  EXPECT_EQ(longitude, 127.0f);
  // Also undoes the origin set above, so the tests after this one find the default again.
  SendDefaultTheaterOrigin();
  GetLatLongOrigin(&latitude, &longitude);
  EXPECT_EQ(latitude, 33.775917f);
  EXPECT_EQ(longitude, 119.114876f);

  // Makes the navigation system that the message below writes into; gNavigationSys is read without
  // a check, so this must come first.
  RecreateNavigation();
  auto message = std::make_unique<DLinkMsg>(VU_ID(1, 2), VU_ID(3, 4));
  message->kind = 1;
  // Only the first point is given a kind. The table's entry 0 must then show the same kind, 3, and
  // the name that belongs to it.
  message->pointKinds[0] = 3;
  msghook::DataLink(*message);
  EXPECT_EQ(gNavigationSys->DLinkEntry(0).kind, 3);
  EXPECT_STREQ(gNavigationSys->DLinkEntry(0).name, "EGR");
  // Takes away the navigation system made above, so that the next test starts without this one's
  // data link entries.
  DeleteNavigation();
}

// The cockpit's up-front controls answer the avionics; the navigation's source toggle clears the
// rows of the CNI page they show.
TEST_F(ProgramWiringTest, TheCockpitsUpFrontControlsAnswerTheAvionics) {
  // Kept because the setting is global; the last line of the test puts it back.
  const bool realistic = IsRealisticAvionics();
  SetRealisticAvionics(true);
  auto cockpit = std::make_unique<CockpitManager>();
  // The driver only borrows the cockpit, which the unique_ptr owns. The pointer must be cleared
  // before the test returns, or the driver would go on pointing at a deleted cockpit.
  OTWDriver.cockpit = cockpit.get();
  ICPClass* icp = avionicshook::UpFrontControls();
  // The hook has to find the controls of the cockpit the driver holds at this moment, and not some
  // other object; the lines below then use them.
  ASSERT_EQ(icp, cockpit->Icp());
  EXPECT_EQ(icp->flags, ICPClass::ICP_CNI | ICPClass::ICP_STPT_ARROW);
  // Puts text on the first row, so that the blank row expected below can only come from the
  // toggle.
  icp->WriteDED(0, 0, "UHF 305.00  STPT 3");
  RecreateNavigation();
  // The navigation system reaches the controls through the hooks and is not given them here, so
  // this passes only if its clearing of the rows is wired to this cockpit.
  gNavigationSys->ToggleControlSrc();
  // The row is read up to its end mark and must be 25 blanks: the text of 18 characters written
  // above is overwritten over the row's whole width, not just cut short.
  EXPECT_EQ(std::string(icp->dedRows[0]), std::string(25, ' '));
  DeleteNavigation();
  // Before the end of the test, where the unique_ptr deletes the cockpit.
  OTWDriver.cockpit = nullptr;
  SetRealisticAvionics(realistic);
}

// The key handling, the ICP and the brains reach the 2D cockpit's buttons through the hooks the
// start-up registers.
TEST_F(ProgramWiringTest, TheCockpitsButtonsAnswerTheKeysTheIcpAndTheBrains) {
  auto cockpit = std::make_unique<CockpitManager>();
  // Lent to the driver for this test only and taken back at its end, as the unique_ptr deletes the
  // cockpit then.
  OTWDriver.cockpit = cockpit.get();
  EXPECT_EQ(inputhooks::CockpitButton(1066), nullptr) << "the empty cockpit has no buttons";
  // Here and in the next call there is no result to compare: what is tested is that a press of a
  // button the cockpit does not have, and a reset with no buttons at all, simply return.
  inputhooks::ShowButtonPress(1066, 2);
  aircrafthook::ResetCockpitButtons();
  CPButtonRecord record;
  // With two states the button can be in state 0 or 1, so the 1 set below is the last one it has.
  record.idNum = 1011, record.states = 2, record.callbackSlot = 60;
  // Made after the cockpit it points to, and so destroyed before it.
  CPButtonObject button(record, cockpit.get());
  // The button is handed over by pointer and is not looked up by its number, so it need not be one
  // of the cockpit's own buttons.
  icphook::SetButtonState(&button, 1);
  EXPECT_EQ(button.GetCurrentState(), 1) << "the ICP lights its mode button";
  OTWDriver.cockpit = nullptr;
}

// The chat line's deactivation commands give the unit view manager its pending counts, and the
// flight list's rows answer its flight views.
TEST_F(ProgramWiringTest, TheChatLinesDeactivationsReachTheUnitViewManager) {
  // The counts are static members shared by the whole program; from 0, the values read below can
  // only come from the two commands.
  C_UnitViewManager::pendingBattalions = 0;
  C_UnitViewManager::pendingSquadrons = 0;
  // The whole way is tested, from the text of the chat line to the manager's count. The two
  // commands use different numbers, 3 and 2, so counts that were swapped would show.
  RunDotCommand(".DeactivateBattalions 3");
  RunDotCommand(".DeactivateSquadrons 2");
  EXPECT_EQ(C_UnitViewManager::pendingBattalions.load(), 3);
  EXPECT_EQ(C_UnitViewManager::pendingSquadrons.load(), 2);
  // The requests are withdrawn, so that no unit view used later in the process finds deactivations
  // waiting.
  C_UnitViewManager::pendingBattalions = 0;
  C_UnitViewManager::pendingSquadrons = 0;
  EXPECT_NE(GetUnitViewHooks().makeFlightRow, nullptr);
}

// The flight's dogfight result box reads the chat's last ten lines, oldest first and cut to 30
// characters, through what start-up registers.
TEST_F(ProgramWiringTest, TheDogfightBoxShowsTheChatsLastTenLines) {
  for (int i = 0; i < 12; ++i) AddChatLine(vuNullId, ("line " + std::to_string(i)).c_str());
  AddChatLine(vuNullId, "a line much longer than thirty characters");
  OnScreenChatLine lines[10];
  // The function sees the size of the array and returns how many lines it filled; fewer than ten
  // would leave some of those checked below unset.
  ASSERT_EQ(ReadChatHistory(lines), 10);
  EXPECT_STREQ(lines[0].text, "line 3");
  EXPECT_STREQ(lines[8].text, "line 11");
  // Exactly 30 characters, spaces included: the cut falls right after "thirty" and the text is
  // still properly ended.
  EXPECT_STREQ(lines[9].text, "a line much longer than thirty");
  // The lines were added with the null id, so there is no sender to name and the text is empty.
  EXPECT_STREQ(lines[9].sender, "");
  // Only the top byte of the colour is checked, which must be full; the other three are left open.
  EXPECT_EQ(lines[9].colour >> 24, 0xffu);
}
