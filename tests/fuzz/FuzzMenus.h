#pragma once
// The menus' lists and parser over the sample installation, as the menus set them up, for the
// targets that read the menus' lists and scripts. The input's files go to a scratch folder that
// is searched before the sample's art ("art\in.lst", "in.txt", ...). Every input starts from the
// same state: Reset() empties what the last one loaded and reads the start-up ID lists again.
#include <cstdio>
#include <filesystem>

#include "FuzzScratchFolder.h"
#include "app/GlobalSettings.h"
#include "resmgr/ResMgr.h"
#include "ui/parser/C_Parser.h"
#include "ui/resources/C_ImageList.h"
#include "ui/resources/C_SoundList.h"
#include "ui/resources/ColorTables.h"
#include "ui/text/C_FontList.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_MovieList.h"
#include "ui/toolkit/C_PopupManager.h"

class FuzzMenus {
 public:
  explicit FuzzMenus(const char* tag) : scratch(tag) {
    UI_SetScreenMasks(0xf800, 0x07e0, 0x001f);
    UI_BuildColorTables();
    // As the program runs: in the data folder, the special art folder (the input's) searched first.
    std::filesystem::current_path(CALIX_SAMPLE_DATA);
    ResInit(nullptr);
    ResCreatePath(CALIX_SAMPLE_DATA, false);
    ResSetDirectory(CALIX_SAMPLE_DATA);
    gFolders.data = gFolders.uiArt = CALIX_SAMPLE_DATA;
    gFolders.uiArtSpecial = scratch.Path().string();
    gFolders.uiSound = std::string(CALIX_SAMPLE_DATA) + "/sounds";
    std::snprintf(gGlobalSettings.uiArtDir, sizeof gGlobalSettings.uiArtDir, "%s", CALIX_SAMPLE_DATA);
    Reset();
  }
  FuzzMenus(const FuzzMenus&) = delete;
  FuzzMenus& operator=(const FuzzMenus&) = delete;

  void Reset() {
    parser.Cleanup();
    popups.Cleanup();
    movies.Cleanup();
    sounds.Cleanup();
    strings.Cleanup();
    fonts.Cleanup();
    images.Cleanup();
    images.Setup();
    images.SetColorKey(UI_RGBTo16(0xFF00FF));
    gImageList = &images;
    fonts.Setup(&handler);
    gFontList = &fonts;
    strings.Setup(2000);
    gStringTable = &strings;
    sounds.Setup();
    gSoundList = &sounds;
    popups.Setup(&handler);
    parser.Setup(&handler, &images, &fonts, &sounds, &popups, nullptr, &strings, &movies);
    parser.LoadStartupIDLists();
  }

  FuzzScratchFolder scratch;
  C_Handler handler;
  C_ImageList images;
  C_FontList fonts;
  C_StringTable strings;
  C_SoundList sounds;
  C_PopupManager popups;
  C_MovieList movies;
  C_Parser parser;
};
