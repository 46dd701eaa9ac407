/*
 * Brings the menus up and takes them down again around each flight. UI_Startup enters the display
 * mode, creates the window handler, builds the shared lists through UI_SetupLists, loads the
 * screens and starts the timer and the entity thread; UI_Cleanup undoes this with threads stopped
 * before the objects they use. The objects belong to gMenus, while the rest of the menus reach
 * them through plain global pointers set and cleared here. gCurrentWindowGroup is left alone by
 * the clean-up, which is how the next start knows which screen to return to.
 */
#include "ui/screens/MenuStartup.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "app/log/NotBuiltYet.h"
#include "app/CommandLine.h"
#include "app/DisplayConfig.h"
#include "app/DisplayOptions.h"
#include "app/PlayerOptions.h"
#include "app/log/LogFile.h"
#include "resmgr/ResMgr.h"
#include "campaign/CommitRunUp.h"
#include "graphics/device/DisplayDevice.h"
#include "graphics/device/ImageBuffer.h"
#include "graphics/loader/Loader.h"
#include "graphics/render/GraphicsStartup.h"
#include "graphics/terrain/TerrainTextures.h"
#include "platform/Time.h"
#include "platform/desktop/Display.h"
#include "platform/desktop/GameWindow.h"
#include "platform/desktop/InputState.h"
#include "sound/SoundWrappers.h"
#include "ui/parser/C_Parser.h"
#include "ui/resources/C_AnimList.h"
#include "ui/resources/C_ImageList.h"
#include "ui/resources/C_SoundList.h"
#include "ui/resources/ColorTables.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/MainScreen.h"
#include "ui/screens/Screens.h"
#include "ui/screens/common/AwardWindows.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/screens/core/ScreenLoaders.h"
#include "ui/screens/core/WindowGroups.h"
#include "ui/screens/data/LogBookData.h"
#include "ui/screens/music/MenuMusic.h"
#include "ui/screens/shared/MenuCursors.h"
#include "ui/screens/shared/TheaterPicture.h"
#include "ui/text/C_FontList.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_MovieList.h"
#include "ui/toolkit/C_PopupManager.h"
#include "ui/toolkit/C_PopupMenu.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/connection/UIComms.h"
#include "vortlib/entities/VortanGameEntity.h"
#include "vortlib/messages/base/VortanMessageFilter.h"
#include "vu/VuMainThread.h"
#include "vu/base/VuLock.h"
#include "vu/core/VuSessionEntity.h"

namespace {

constexpr int kMenuDisplayMode = 2;  // 1024 x 768
constexpr int kStringTableSize = 2000;
constexpr uint32_t kMenuTimerInterval = 1000;
constexpr int kMenuQueueSize = 2000;
constexpr int32_t kMenuSection = 100;
constexpr int32_t kCampaignSection = 200;
// The sound whose flag bit UI_Startup toggles once the sound list is loaded.
constexpr int32_t kFlippedSound = 500003;
constexpr uint32_t kFlippedSoundBit = 2;
// Text id of the prefix copied into gAutoSavePrefix.
constexpr int32_t kAutoSaveText = 400;
// An index into gPlayerOptions.GroupVolume, not a volume level.
constexpr int kMenuSoundVolume = 6;
// The menus' entity messages: the game's own family, with the types every filter takes.
constexpr uint32_t kMenuMessageFamily = 4;
constexpr uint32_t kMenuMessageTypes = 0x800c0;
constexpr int kTacticalEngagementGame = 3;
constexpr int32_t kFlyItem = 500009;
// The pop-up menus in which HideFlyItems makes kFlyItem invisible.
constexpr int32_t kPopupMenusWithFly[] = {18712, 18710};

// Stays all null until SetMenuSimHooks copies the program's hooks in.
MenuSimHooks gHooks;

// What the menus own while they run.
struct MenuState {
  // The list globals (gImageList, gFontList and so on) are unowned views of these objects, so
  // whoever resets a member must also clear its global.
  std::unique_ptr<C_ImageList> images;
  std::unique_ptr<C_FontList> fonts;
  std::unique_ptr<C_AnimList> anims;
  std::unique_ptr<C_SoundList> sounds;
  std::unique_ptr<C_StringTable> strings;
  std::unique_ptr<C_PopupManager> popups;
  std::unique_ptr<C_MovieList> movies;
  std::unique_ptr<C_Parser> parser;
  // The entity thread is given this filter as a raw pointer, so the filter must outlive vuThread.
  std::unique_ptr<VortanMessageFilter> filter;
  std::unique_ptr<VuThread> vuThread;
  // Set only when UI_Startup really set up device textures, so that the clean-up does not release
  // what was never made.
  bool texturesSetUp = false;
};
MenuState gMenus;

// The format must take exactly two ints: the loaded count, then the active count.
void Trace(const char* format, int loaded, int active) {
  LogPrint(LogCat::graphics, LogLevel::trace, format, loaded, active);
}

// The shift that puts a 5-bit component at the top of the mask's bits.
int16_t ComponentShift(uint32_t mask) {
  // Searches down for the highest set bit. A mask of 0x7C00 has top 14 and gives 10; 0x07E0 has
  // top 10 and gives 6, so five bits land in the upper part of a six-bit green. A mask of 0x001F
  // gives 0, as does an empty mask, because the search stops at bit 0.
  int top = 31;
  while (top > 0 && (mask & (1u << top)) == 0) --top;
  return static_cast<int16_t>(top >= 4 ? top - 4 : 0);
}

// One call may not be enough: each moves a display count by one, and the cursor shows only once
// the count is no longer negative.
void ShowCursorUntilShown() {
  while (platform::ShowCursor(true) < 0) {
  }
}

// The counterpart of ShowCursorUntilShown, run as the menus close; it stops at the first negative
// count.
void HideCursorUntilHidden() {
  while (platform::ShowCursor(false) >= 0) {
  }
}

using screens::Online;

// The display's colour masks: false when a window runs on a desktop that is not 15 or 16 bits.
bool TakeColourMasks() {
  uint32_t red = 0, green = 0, blue = 0;
  if (const DisplayDevice* device = gDisplayConfig.Device()) device->GetColorMasks(&red, &green, &blue);
  // Only the low 16 bits count. A 32-bit desktop's red mask of 0xFF0000 leaves nothing there, so a
  // windowed start is refused. Without a device all three masks stay 0 and a windowed start is
  // refused too; outside windowed mode the masks are taken as they are.
  if (((red & 0xffff) == 0 || (green & 0xffff) == 0 || (blue & 0xffff) == 0) && gDisplayConfig.Windowed()) {
    return false;
  }
  // The masks go in before the tables are built, and before UI_SetupLists reads them back through
  // GetScreenColorInfo.
  UI_SetScreenMasks(static_cast<uint16_t>(red), static_cast<uint16_t>(green), static_cast<uint16_t>(blue));
  UI_BuildColorTables();
  return true;
}

void HideFlyItems() {
  if (gPopupMgr == nullptr) return;
  for (const int32_t menu : kPopupMenusWithFly) {
    if (C_PopupMenu* popup = gPopupMgr->FindMenu(menu)) popup->SetItemFlagBitOn(kFlyItem, C_BIT_INVISIBLE);
  }
}

// Shows a screen's group under the windows its loading opened already (a flight's results, the
// debriefing): those stay on top, where the player reads them.
void ShowGroupUnderOpenWindows(C_Handler* handler, int32_t group) {
  // The enabled windows of other groups are noted before the group is shown, then raised after it,
  // since raising them earlier would let the group's windows cover them. They are raised in the
  // noted order, so the last one ends up frontmost.
  std::vector<C_Window*> open;
  for (C_Window* window : handler->Windows()) {
    if (window->GetGroup() != group && (handler->GetWindowFlags(window->GetID()) & C_BIT_ENABLED) != 0) {
      open.push_back(window);
    }
  }
  handler->ShowGroup(group);
  for (C_Window* window : open) handler->WindowToFront(window);
}

// Runs only when gCurrentWindowGroup already named a group as the menus started. It loads and
// shows that group's screen, and falls back to the main screen if the group turns out to have no
// windows.
void ReturnToScreen() {
  // Without a mission evaluation no results are pending.
  if (gHooks.missionResultsPending != nullptr && gHooks.missionResultsPending()) {
    CallHook(gHooks.postMissionEvaluation, "MissionEvaluationClass::PostMissionEval");
  }
  C_Handler* handler = gMainHandler;
  switch (gCurrentWindowGroup) {
    case kInstantActionGroup:
      // Instant action alone, as the player left it: its windows leave gaps the main screen
      // would show through, buttons and all.
      LoadInstantActionScreen();
      ShowGroupUnderOpenWindows(handler, kInstantActionGroup);
      break;
    case kDogfightGroup:
      LoadDogfightScreen();
      OpenDogfightScreen();
      break;
    case kTacticalGroup:
    case kTacticalGroupB:
      LoadCampaignSelectionScreens();
      ReturnToTacticalGame();
      break;
    case kCampaignGroup:
      // The campaign section is selected before its screens load, and the same number then serves
      // as the group to show.
      handler->SetSection(kCampaignSection);
      LoadCampaignSelectionScreens();
      LoadCampaignScreens();
      OpenCampaignScreen();
      ShowGroupUnderOpenWindows(handler, kCampaignSection);
      // The sub-window the player had open comes back on top of the campaign group: its cluster in
      // window 6013 first, then its own group.
      if (gCampaignSubWindowGroup != kNoGroup) {
        if (C_Window* campaign = handler->FindWindow(6013)) campaign->ShowCluster(gCampaignSubWindowGroup);
        ShowGroupUnderOpenWindows(handler, gCampaignSubWindowGroup);
      }
      SelectDefaultCampaignTab();
      ShowAwardWindows();
      break;
    default:
      handler->ShowGroup(gCurrentWindowGroup);
      break;
  }
  // A screen the player left from that is not there (yet) leaves him on the main screen.
  if (!GroupHasWindows(gCurrentWindowGroup)) {
    LogPrint(LogCat::gui, LogLevel::notice, "UI_Startup: window group %d has no windows; the main screen shows",
             gCurrentWindowGroup);
    handler->SetSection(kMenuSection);
    handler->ShowGroup(kMainMenuGroup);
    gCurrentWindowGroup = kMainMenuGroup;
  }
}

// The pilot's identity goes to the local session, unless his logbook asks for a password first.
void IdentifyPilot() {
  // The flag makes this block run once, so a later menu start keeps the logbook and options
  // already in memory instead of resetting them to defaults.
  if ((gLogbookScreenFlags & kLogbookLoaded) == 0) {
    gLogbookScreenFlags |= kLogbookLoaded;
    LogBook.Initialize();
    UILogBook.Initialize();
    gPlayerOptions.SetDefaults();
    gDisplayOptions.SetDefaults();
  }
  // Zero-filled, so it reads as no password if nothing is written to it.
  char password[16] = {};
  LogBook.GetPassword(password);
  // A password entered earlier in this run is enough; the player is not asked again after each
  // flight.
  if (password[0] == '\0' || gPasswordEnteredThisRun) {
    LogBook.ApplyIdentity();
  } else {
    OpenLoginWindow();
  }
}

// Needs the handler's surfaces, so it runs after the handler's Setup. The back surface is
// preferred, then the front; with neither the buffer is empty. A 1024 x 768 surface gives 786432
// zeroed elements.
void SizeScreenCopyBuffer() {
  const ImageBuffer* back = gMainHandler->GetBackSurface();
  if (back == nullptr) back = gMainHandler->GetFrontSurface();
  const size_t pixels = back != nullptr ? static_cast<size_t>(back->Width()) * static_cast<size_t>(back->Height()) : 0;
  gScreenShotBuffer.assign(pixels, 0);
}

}  // namespace

void SetMenuSimHooks(const MenuSimHooks& hooks) { gHooks = hooks; }
const MenuSimHooks& GetMenuSimHooks() { return gHooks; }

bool MenusRunning() { return gMainHandler != nullptr; }

// Needs gMainHandler and the screen's colour masks in place. The parser comes last because its
// Setup is handed every other list, and the script loads in UI_Startup then go through it.
void UI_SetupLists() {
  LoadMenuCursors();
  ShowCursorID(kWaitCursor);

  if (gMenus.images == nullptr) gMenus.images = std::make_unique<C_ImageList>();
  gMenus.images->Setup();
  // Magenta is the key colour, converted to the screen's 16-bit format to match the converted
  // images.
  gMenus.images->SetColorKey(UI_RGBTo16(0xFF00FF));
  uint16_t redMask = 0, redShift = 0, greenMask = 0, greenShift = 0, blueMask = 0, blueShift = 0;
  GetScreenColorInfo(&redMask, &redShift, &greenMask, &greenShift, &blueMask, &blueShift);
  gMenus.images->SetRedShift(ComponentShift(redMask));
  gMenus.images->SetGreenShift(ComponentShift(greenMask));
  gMenus.images->SetBlueShift(ComponentShift(blueMask));
  gImageList = gMenus.images.get();

  gMenus.fonts = std::make_unique<C_FontList>();
  gMenus.fonts->Setup(gMainHandler);
  gFontList = gMenus.fonts.get();
  gMenus.anims = std::make_unique<C_AnimList>();
  gAnimList = gMenus.anims.get();
  gMenus.sounds = std::make_unique<C_SoundList>();
  gMenus.sounds->Setup();
  gSoundList = gMenus.sounds.get();
  gMenus.strings = std::make_unique<C_StringTable>();
  gMenus.strings->Setup(kStringTableSize);
  gStringTable = gMenus.strings.get();
  gMenus.popups = std::make_unique<C_PopupManager>();
  gMenus.popups->Setup(gMainHandler);
  gPopupMgr = gMenus.popups.get();
  gMenus.movies = std::make_unique<C_MovieList>();
  gMenus.movies->Setup();
  gMovieList = gMenus.movies.get();

  gMenus.parser = std::make_unique<C_Parser>();
  gMenus.parser->Setup(gMainHandler, gImageList, gFontList, gSoundList, gPopupMgr, gAnimList, gStringTable, gMovieList);
  gMainParser = gMenus.parser.get();
  // The ID tables load before the first script is parsed, since scripts refer to things by those
  // names.
  gMainParser->LoadStartupIDLists();
  gMainParser->ParseFontScript("art\\fonts\\fontrc.irc");
  // In a tactical engagement game the fly item is hidden as soon as the pop-up manager exists.
  if (VortanGameEntity::GetGameType(vuLocalSessionEntity != nullptr ? vuLocalSessionEntity->Game() : nullptr) ==
      kTacticalEngagementGame) {
    HideFlyItems();
  }
  ConvertCampaignMapColours();
}

namespace {

// The main screen's window list is in the art folders (its scripts may still be damaged).
bool MainScreenListIsThere() {
  FILE* list = gMainParser != nullptr ? gMainParser->OpenArtFile("main_scf.lst", true) : nullptr;
  if (list == nullptr) return false;
  ResFClose(list);
  return true;
}

}  // namespace

int UI_Startup() {
  RegisterMainScreenHooks();
  CallHook(gHooks.resetFireControlRecord, "FireControlComputer record reset");
  gCommittedToFly.store(false);
  ShowCursorUntilShown();
  gMenus.filter = std::make_unique<VortanMessageFilter>(kMenuMessageFamily, kMenuMessageTypes);

  // The mode is entered before the masks are read, because they come from the display device this
  // sets up.
  gDisplayConfig.EnterMode(kMenuDisplayMode, gDisplayOptions.DispVideoCard, gDisplayOptions.DispVideoDriver);
  // No handler exists yet at this point, so UI_Cleanup takes its short path after this result.
  if (!TakeColourMasks()) return 1;
  ReadConnectionHistory();

  platform::WindowHandle window = gDisplayConfig.Window();
  if (window != nullptr) window->Show();
  // Owned through the bare global: UI_Cleanup deletes it, and MenusRunning is true from here until
  // then.
  gMainHandler = new C_Handler();
  DisplayDevice* device = gDisplayConfig.Device();
  gMainHandler->Setup(window, device != nullptr ? &device->Image() : nullptr);

  UI_SetupLists();
  gMainParser->LoadImageList(gCommandLine.menusUseResourceFiles ? "resimgs.lst" : "images.lst");
  gMainParser->LoadSoundList("sounds.lst");
  // The exclusive-or toggles the bit, whatever value the list file gave it. The sound list is new
  // at each start, so the toggle is applied once to freshly loaded flags.
  gSoundList->SetSoundFlags(kFlippedSound, gSoundList->GetSoundFlags(kFlippedSound) ^ kFlippedSoundBit);
  gMainParser->LoadStringList("strings.lst");

  LoadMainWindow();
  gMainHandler->SetSection(kMenuSection);
  // Taken now, because the first-start branch below sets gCurrentWindowGroup and would make the
  // test true.
  const bool returning = gCurrentWindowGroup != kNoGroup;
  if (!returning && !GroupHasWindows(kMainMenuGroup) && MainScreenListIsThere()) {
    // A black window the player cannot leave is no start: the caller says so in a box.
    LogDataFileProblem(LogCat::gui, true,
                       "main_scf.lst: its scripts give no window of the main screen (group %d): the menus cannot start",
                       kMainMenuGroup);
    // The handler exists by now, so UI_Cleanup goes through its full path and copes with the parts
    // not yet created.
    return 2;
  }
  if (!returning) {
    UpdateCommsControls();
    gMainHandler->ShowGroup(kMainMenuGroup);
    gCurrentWindowGroup = kMainMenuGroup;
    gMainHandler->SetReady(true);
  } else {
    // A returning start stays not ready until its screen has been rebuilt; SetReady(true) follows
    // near the end.
    gMainHandler->SetReady(false);
  }
  SizeScreenCopyBuffer();

  gMainParser->LoadMovieList("movies.lst");
  LoadCommsScreens();
  LoadHelpWindow();
  LoadLogbookWindow();

  const char* prefix = gStringTable->GetString(kAutoSaveText);
  // A prefix too long for the buffer is cut and still terminated; a missing text gives an empty
  // prefix.
  std::snprintf(gAutoSavePrefix, sizeof gAutoSavePrefix, "%s", prefix != nullptr ? prefix : "");
  if (Online()) {
    CreateCommsEventQueue();
    RefreshCommsLists();
  }
  FillRulesWindow();

  // Comes after the comms, help and logbook screens are loaded and the comms lists filled, so the
  // restored screen finds them in place.
  if (returning) ReturnToScreen();
  UpdateCommsControls();
  PlayMenuMusic();

  gSoundList->SetVolume(gPlayerOptions.GroupVolume[kMenuSoundVolume]);

  gMainHandler->StartTimerThread(kMenuTimerInterval);
  gMainHandler->SetReady(true);
  // Created after the timer starts, so UpdateMenuVuThread has to accept a tick that finds no
  // thread.
  gMenus.vuThread = std::make_unique<VuThread>(gMenus.filter.get(), kMenuQueueSize);

  // The menus' 3D views draw the current theater's textures; none before a theater is set up.
  if (device != nullptr && device->Context() != nullptr && !CurrentTheaterPaths().theater.empty()) {
    SetupDeviceTextures(device->Context());
    gMenus.texturesSetUp = true;
  }
  // Undoes the pause that UI_Cleanup leaves on the loader.
  TheLoader.SetPaused(false);

  ShowCursorID(kArrowCursor);
  IdentifyPilot();
  ResumeRadioVoices();
  CallHook(gHooks.clearSimInput, "the sim input state's reset");
  LogPrint(LogCat::general, LogLevel::notice, "UI_Startup: the menus run, window group %d", gCurrentWindowGroup);
  TellTheTerminalWhenHeadless();
  return 0;
}

void TellTheTerminalWhenHeadless() {
  // Once a run: the menus start again after every flight.
  static bool told = false;
  if (told || platform::HasDisplay()) return;
  told = true;
  std::printf("calix: the menus run without a display; end the program with Ctrl+C or a termination signal.\n");
  // Flushed at once, as output to a pipe or file would otherwise sit in the buffer while the menus
  // run.
  std::fflush(stdout);
}

void UpdateMenuVuThread() {
  if (gMenus.vuThread != nullptr) gMenus.vuThread->Update();
}

// Also valid after a failed start. The order matters: entity thread, comms callbacks, handler and
// loader stop first, and the lists they may use are freed afterwards.
void UI_Cleanup() {
  if (gMainHandler == nullptr) {
    // The menus never came up (the display test failed): only the display mode is left.
    gMenus.filter.reset();
    gDisplayConfig.LeaveMode();
    HideCursorUntilHidden();
    return;
  }
  LogPrint(LogCat::general, LogLevel::notice, "UI_Cleanup: closing the menus");
  ShowCursorID(kWaitCursor);
  gMenus.vuThread.reset();
  // The comms manager is not freed here, so its callbacks are cleared before the windows they
  // would act on go away.
  if (gCommsMgr != nullptr) {
    for (int i = 0; i < UIComms::kCallbacks; ++i) gCommsMgr->SetCallback(i, nullptr);
  }
  platform::Sleep(10);
  CleanupCampaignMap();

  LogPrint(LogCat::general, LogLevel::notice, "UI_Cleanup: stopping the handler's threads");
  // A pop-up menu still open closes through the handler, so it goes before the handler does.
  if (gMenus.popups != nullptr) gMenus.popups->CloseMenu();
  gMainHandler->Cleanup();
  delete gMainHandler;
  gMainHandler = nullptr;
  CallHook(gHooks.releaseOutTheWindow, "OTWDriverClass renderer release");

  // The loader finishes its pending work before textures are released, and is then paused until
  // the next start.
  TheLoader.WaitForIdle();
  TheLoader.SetPaused(true);
  LogPrint(LogCat::graphics, LogLevel::trace, "UI_Cleanup(): cleaning up loaded textures");
  Trace("UI_Cleanup(): FarTex before - loaded: %d, active: %d", gFarTextures.LoadedTextureCount(),
        gFarTextures.ActiveTextureCount());
  Trace("UI_Cleanup(): TerrTex before - loaded: %d, active: %d", gTerrainTextures.LoadedTextureCount(),
        gTerrainTextures.ActiveTextureCount());
  CallHook(gHooks.freeRemoteViewpoints, "the sessions' terrain viewpoints' release");
  Trace("UI_Cleanup(): FarTex after - loaded: %d, active: %d", gFarTextures.LoadedTextureCount(),
        gFarTextures.ActiveTextureCount());
  Trace("UI_Cleanup(): TerrTex after - loaded: %d, active: %d", gTerrainTextures.LoadedTextureCount(),
        gTerrainTextures.ActiveTextureCount());
  if (gMenus.texturesSetUp) {
    CleanupDeviceTextures(gDisplayConfig.Device() != nullptr ? gDisplayConfig.Device()->Context() : nullptr);
    gMenus.texturesSetUp = false;
  }

  LogPrint(LogCat::general, LogLevel::notice, "UI_Cleanup: stopping the music");
  StopMenuMusic();

  LogPrint(LogCat::general, LogLevel::notice, "UI_Cleanup: freeing the lists");
  // Each list is emptied in this order; the objects go once the parser, which holds them all,
  // has let go of them.
  const auto clean = [](auto& list) {
    if (list != nullptr) list->Cleanup();
  };
  clean(gMenus.sounds);
  clean(gMenus.popups);
  clean(gMenus.images);
  clean(gMenus.anims);
  FreeTheaterMapImages();
  clean(gMenus.parser);
  clean(gMenus.fonts);
  clean(gMenus.strings);
  clean(gMenus.movies);
  gMainParser = nullptr;
  gMenus.parser.reset();
  gSoundList = nullptr;
  gPopupMgr = nullptr;
  gImageList = nullptr;
  gAnimList = nullptr;
  gFontList = nullptr;
  gStringTable = nullptr;
  gMovieList = nullptr;
  gMenus.sounds.reset();
  gMenus.popups.reset();
  gMenus.images.reset();
  gMenus.anims.reset();
  gMenus.fonts.reset();
  gMenus.strings.reset();
  gMenus.movies.reset();

  // With the counters at zero the screens count as not loaded, so the next start loads them
  // afresh.
  for (int& counter : gScreenLoaded) counter = 0;
  WriteConnectionHistory();
  ForgetCommsLists();
  DeleteCommsEventQueue();
  FreeCommonScreens();
  FreeScreenControlSets();
  CleanupSetupScreen();
  FreeKeyNames();

  LogPrint(LogCat::general, LogLevel::notice, "UI_Cleanup: saving the player options and the logbook");
  // The options are saved under the pilot's callsign, so this must happen while the logbook still
  // holds it.
  gPlayerOptions.SaveOptions(LogBook.Callsign);
  LogBook.SaveData();
  platform::ClearMenuCursors();
  gScreenShotBuffer.clear();
  // Clearing alone keeps the capacity; this asks for the screen-sized block to be given back.
  gScreenShotBuffer.shrink_to_fit();
  ForgetCampaignTreeLists();
  // Released only here, long after the entity thread that pointed to it has gone.
  gMenus.filter.reset();

  gDisplayConfig.LeaveMode();
  HideCursorUntilHidden();
  LogPrint(LogCat::general, LogLevel::notice, "UI_Cleanup: the menus are closed");
}
