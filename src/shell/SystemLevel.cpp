// The second start-up stage and the shut-down.
#include <ctime>
#include <memory>

#include "app/CommandLine.h"
#include "app/ConfigVars.h"
#include "app/DisplayConfig.h"
#include "app/GlobalSettings.h"
#include "app/KeyboardScanMap.h"
#include "app/NamedCriticalSection.h"
#include "app/PlayerOptions.h"
#include "app/ProgramState.h"
#include "app/Version.h"
#include "app/lcd/LcdPanel.h"
#include "app/log/LogFile.h"
#include "app/log/NotBuiltYet.h"
#include "campaign/Campaign.h"
#include "campaign/CampaignJoin.h"
#include "campaign/CampaignJoinData.h"
#include "campaign/CampaignLoop.h"
#include "campaign/CampaignThread.h"
#include "campaign/TheaterCatalog.h"
#include "campaign/combat/CampaignCombat.h"
#include "campaign/core/CampaignPlanningHooks.h"
#include "campaign/modes/Dogfight.h"
#include "campaign/modes/FlightSlotHooks.h"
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
#include "campaign/units/base/UnitDeaggregation.h"
#include "platform/Cpu.h"
#include "platform/Process.h"
#include "platform/Rand.h"
#include "platform/Time.h"
#include "platform/User.h"
#include "platform/desktop/GameWindow.h"
#include "platform/files/FileSystem.h"
#include "resmgr/ResMgr.h"
#include "resmgr/TheaterArchives.h"
#include "shell/DebugWindow.h"
#include "shell/DogfightSimHooks.h"
#include "shell/SubsystemHooks.h"
#include "shell/Winmain.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/cockpit/panels/CockpitManager.h"
#include "sim/cockpit/MiscKeyCommands.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/cockpit/RadioMenuManager.h"
#include "sim/cockpit/ViewKeyCommands.h"
#include "sim/core/CampaignVehicles.h"
#include "sim/core/SimBubbleHooks.h"
#include "sim/core/SimLoop.h"
#include "sim/core/base/SimMemoryPools.h"
#include "sim/core/environment/Weather.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/input/Input.h"
#include "sim/input/InputHooks.h"
#include "sim/input/KeyEntryLine.h"
#include "sound/SoundMgr.h"
#include "sound/SoundSystem.h"
#include "sound/SoundWrappers.h"
#include "ui/screens/Screens.h"
#include "ui/screens/StartWindow.h"
#include "ui/screens/comms/CommsChat.h"
#include "ui/screens/comms/CommsEventQueue.h"
#include "ui/screens/comms/CommsScreens.h"
#include "ui/screens/comms/DogfightScreen.h"
#include "ui/screens/core/ScreenLoaders.h"
#include "ui/screens/data/LogBookData.h"
#include "ui/screens/shared/MessageWindows.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Handler.h"
#include "vortlib/VortanLibrary.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/GameHooks.h"
#include "vortlib/entities/GameThreads.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/joindata/GameClock.h"
#include "vu/core/VuEntity.h"

namespace {

// The format must hold exactly one %s, which receives the local time as text such as "2005-03-07
// 09:04:02". That is 19 characters and the closing null, so the 32-byte buffer leaves room to
// spare.
void LogCurrentTime(const char* format) {
  const platform::LocalTime now = platform::GetLocalTime();
  char text[32];
  std::snprintf(text, sizeof text, "%4d-%02d-%02d %02d:%02d:%02d", now.year, now.month, now.day, now.hour, now.minute,
                now.second);
  LogPrint(LogCat::general, LogLevel::anytime, format, text);
}

// Runs before the other steps of SystemLevelInit, so a start that ends early, as SetStartTheater
// can make it, still has the version and the machine in the log. The data files line is left out
// when the setting is empty.
void LogStart() {
  LogPrint(LogCat::general, LogLevel::anytime, "SystemLevelInit: Starting %s\n", kVersionText);
  if (gGlobalSettings.dataFilesVersion[0] != '\0') {
    LogPrint(LogCat::general, LogLevel::anytime, "SystemLevelInit: Using data files version %s\n",
             gGlobalSettings.dataFilesVersion);
  }
  LogCurrentTime("SystemLevelInit: Current time is %s\n");
  LogPrint(LogCat::general, LogLevel::anytime, "Number of processors detected: %d\n", platform::CountProcessors());
  LogPrint(LogCat::general, LogLevel::anytime, "3DNow! instructions: %s\n", Program().processorHas3DNow ? "present" : "absent");
}

// Picks the start theater from the freshly read catalog and applies it. A theater that is not
// found or cannot be applied ends the program in ErrorExit, so the steps after this call can count
// on a theater being set.
void SetStartTheater() {
  // The sound started before the theater was known stops before the theater's folders change, and
  // starts again once the game layer is up: its voice thread reads the local session and the
  // campaign's lock, which start-up makes after this.
  if ((gSoundFlags & SoundFlag::sound) != 0) ExitSoundSystem();
  gTheaterCatalog.ReadList();
  const TheaterDef* theater = gTheaterCatalog.ApplyStartTheater();
  // The null test comes first, since the second half dereferences the theater.
  if (theater == nullptr || !gTheaterCatalog.ApplyTheater(*theater)) {
    LogPrint(LogCat::general, LogLevel::anytime, "Couldn't set new theater in winmain - aborting\n");
    LogPrint(LogCat::general, LogLevel::anytime, "Requested theater was: '%s'\n", gGlobalSettings.curTheater);
    // The user is told which file is wrong and why, and the program ends as failed.
    ErrorExit(gTheaterCatalog.DescribeFailure(gGlobalSettings.curTheater).c_str(), __LINE__, "Winmain", kBuildDate);
  }
}

}  // namespace

// The second stage builds from the bottom up: memory, folders and theater first, then the entity
// library and the campaign, then comms and input, and the simulation threads once these exist. A
// new step belongs after what it reads and before StartSimLoopThreads if the threads use it.
void SystemLevelInit() {
  LogStart();
  InitSimMemoryPools();
  CreatePathSearch();
  // The seed is the time in whole seconds, so two starts within the same second get the same seed.
  platform::Srand(static_cast<uint32_t>(std::time(nullptr)));
  ResSetDirectory(gFolders.data.c_str());
  platform::fs::SetCurrentDirectory(gFolders.data);
  SetStartTheater();
  InitVU();
  // The setting comes from the configuration the first stage has read. With a single processor it
  // is turned off here, before the threads are started.
  if (g_bCampaignThreadFix && platform::CountProcessors() < 2) g_bCampaignThreadFix = false;
  CreateThreadEvents();
  // Both thread records are cleared before the threads start, so no id is left in them from
  // before.
  gCampaignThreadRecord.id = 0;
  gSimThreadRecord.id = 0;
  InitCampaignSystem(1);
  gKeyboardScanMap.Build();
  // The comms object is owned through this global and deleted in SystemLevelExit. Its set-up takes
  // the window handle, which exists because this stage runs after the window was made.
  gCommsMgr = new UIComms();
  gCommsMgr->Setup(GameWindowHandle(), platform::LoginName().c_str());
  // The callback encodes whatever LogBook holds when it is called, not a copy taken here, so a
  // pilot loaded later is the one handed over.
  gCommsMgr->SetLogbookSource([](LogbookRecordBytes* record) {
    LogBook.Encode(record->bytes);
    return true;
  });
  gCommsMgr->SetEventQueueMaker(&CreateCommsEventQueue);
  LoadCurrentPilotLogbook();
  InitDirectInput(GameWindowHandle());
  HeadTrackerStart(GameWindowHandle());
  HeadTrackerStopDataAndShowCursor();
  // From here on other threads run beside this one. The thread events, the campaign system, the
  // comms and the input are set up above so that the threads find them ready.
  StartSimLoopThreads();
  // The theater's sounds and voices, now that what their thread reads is made.
  if ((gSoundFlags & SoundFlag::sound) != 0) ReloadTheaterSounds();
  LoadKeyFile(gPlayerOptions.KeyFile);
  // Hides the cursor and keeps the display count that comes back. SystemLevelExit raises the count
  // again until the cursor shows.
  Program().cursorDisplayCount = platform::ShowCursor(false);
}

// Takes the subsystems down while what they depend on still stands: the simulation is left first,
// the threads are stopped before the comms and campaign they use are freed, and the resource
// manager and memory pools go near the end.
void SystemLevelExit() {
  LeaveSimBeforeExit();
  // Each call raises the display count by one, and the cursor shows from 0 up. From -1 a single
  // call returns 0 and ends the loop; from -3 it takes three.
  while ((Program().cursorDisplayCount = platform::ShowCursor(true)) < 0) {
  }
  ExitDirectInput();
  HeadTrackerShutdown();
  // Only cleans up the connection side here; the object itself has to stay until the simulation
  // threads have stopped.
  if (gCommsMgr != nullptr) gCommsMgr->Cleanup();
  ExitSoundSystem();
  gDisplayConfig.Cleanup();
  StopSimLoopThreads();
  // The sim thread asks the comms whether they are online until it stops: they go after it.
  delete gCommsMgr;
  gCommsMgr = nullptr;
  ExitCampaignSystem();
  // Undoes work of both stages: the path search is made in SystemLevelInit, the weather already in
  // HandleWinMain.
  FreePathSearchAndWeather();
  CloseCampaignFiles();
  // The events may go only now, after StopSimLoopThreads has ended the threads that were started
  // with them.
  CloseThreadEvents();
  FreeKeyMaps();
  FreeDogfightScreenData();
  // The entities the library frees still read their class data (a TACAN airbase unregisters).
  ExitVU();
  UnloadClassTables();
  FreeCampaignBuffer();
  // Deleting a null pointer does nothing, so a run without a panel needs no test.
  delete gLcdPanel;
  gLcdPanel = nullptr;
  // The theater's archives are unloaded while the resource manager is still up, hence before
  // ResExit.
  UnloadTheaterArchives();
  ResExit();
  // The pools were the first thing SystemLevelInit set up, so they are released after the
  // subsystems that could hold memory from them.
  ReleaseSimMemoryPools();
  // No screen saver is held off on this platform, so there is nothing to give back here.
  gDebugWindow.Destroy();
  LogPrint(LogCat::general, LogLevel::anytime, "SystemLevelExit: Exiting %s\n", kVersionText);
  LogCurrentTime("SystemLevelExit: Current time is %s\n");
  // Comes last, so that the closing lines above reach the file too.
  TheLogFile.Flush();
}
