// Reads: ParseWindow, LoadWindowList, LoadImageList, LoadStringList, LoadIDTable, LoadStartupIDLists,
//        ParseFontScript, ParseSoundScript, ParseStringScript, ParseMovieScript, ParseGroupList
// The menus' script parser over arbitrary bytes, with the sample installation's ID tables, fonts,
// texts and main-screen images loaded around it. The first byte picks what the rest stands for
// (the byte modulo the count):
//   0 a window script      2 a movie script   4 an ID file        6 a window list
//   1 a string script      3 a group list     5 a sound script
// A window that comes out is listed with a handler, drawn into a small surface, clicked, hovered,
// keyed and timed control by control. Whatever the bytes: nothing crashes or reads past them, and
// the window-ID list holds at most 200 IDs, each of a window the handler lists.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "FuzzScratchFolder.h"
#include "app/GlobalSettings.h"
#include "resmgr/ResMgr.h"
#include "ui/parser/C_Parser.h"
#include "ui/resources/C_ImageList.h"
#include "ui/resources/C_RandomGroupList.h"
#include "ui/resources/C_SoundList.h"
#include "ui/resources/ColorTables.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/resources/UISurface.h"
#include "ui/text/C_FontList.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Base.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"

namespace {

struct Menus {
  Menus() : scratch("menuscript") {
    UI_SetScreenMasks(0xf800, 0x07e0, 0x001f);
    UI_BuildColorTables();
    // As the program runs: in the data folder; the input's folder is searched first.
    std::filesystem::current_path(CALIX_SAMPLE_DATA);
    ResInit(nullptr);
    ResCreatePath(CALIX_SAMPLE_DATA, false);
    ResSetDirectory(CALIX_SAMPLE_DATA);
    gFolders.data = gFolders.uiArt = CALIX_SAMPLE_DATA;
    gFolders.uiArtSpecial = gFolders.uiSound = scratch.Path().string();
    std::snprintf(gGlobalSettings.uiArtDir, sizeof gGlobalSettings.uiArtDir, "%s", CALIX_SAMPLE_DATA);
    images.Setup();
    images.SetColorKey(UI_RGBTo16(0xFF00FF));
    gImageList = &images;
    fonts.Setup(&handler);
    gFontList = &fonts;
    strings.Setup(2000);
    gStringTable = &strings;
    sounds.Setup();
    gSoundList = &sounds;
    parser.Setup(&handler, &images, &fonts, &sounds, nullptr, nullptr, &strings, nullptr);
    parser.LoadStartupIDLists();
    parser.ParseFontScript("art\\fonts\\fontrc.irc");
    parser.LoadStringList("strings.lst");
    parser.LoadImageList("main_res.lst");
  }

  FuzzScratchFolder scratch;
  C_Handler handler;
  C_ImageList images;
  C_FontList fonts;
  C_StringTable strings;
  C_SoundList sounds;
  C_Parser parser;
};

// Every control of the window frees with it, whatever the script said about owning.
void OwnEverything(C_Window& window) {
  window.SetFlagBitOff(C_BIT_NOCLEANUP);
  for (C_Window::ControlEntry* e = window.GetControlList(); e != nullptr; e = e->next) {
    e->control->SetFlagBitOn(C_BIT_REMOVE);
  }
}

void Exercise(C_Handler& handler, C_Window* window) {
  OwnEverything(*window);
  if (handler.AddWindow(window, C_BIT_ENABLED) == 0) __builtin_trap();
  window->ScanClientAreas();
  std::vector<uint16_t> pixels(160 * 120, 0);
  UISurface surface{pixels.data(), 160, 150, 120};
  window->Draw(&surface);
  for (C_Window::ControlEntry* e = window->GetControlList(); e != nullptr; e = e->next) {
    C_Base* control = e->control;
    handler.SetMouseOverControl(control);
    control->FindHotSpot(control->GetX() + 3, control->GetY() + 2);
    control->MouseOver(control->GetX(), control->GetY(), nullptr);
    for (const int16_t event : {C_TYPE_LMOUSEDOWN, C_TYPE_MOUSEMOVE, C_TYPE_LMOUSEUP, C_TYPE_LMOUSEUP, C_TYPE_RMOUSEUP}) {
      control->Process(control->GetID(), event);
    }
    control->ProcessKey(0x1c, 13, 0, 0);
    control->TimerUpdate();
    control->Refresh();
  }
  handler.SetMouseOverControl(nullptr);
  window->Draw(&surface);
  handler.RemoveWindow(window);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Menus menus;
  if (size < 1) return 0;
  const int kind = data[0] % 7;
  menus.scratch.Write("in.txt", data + 1, size - 1);
  menus.scratch.Write("art/in.lst", data + 1, size - 1);
  C_Parser& parser = menus.parser;
  switch (kind) {
    case 0:
      if (std::unique_ptr<C_Window> window{parser.ParseWindow("in.txt")}) Exercise(menus.handler, window.get());
      break;
    case 1: parser.ParseStringScript("in.txt"); break;
    case 2: parser.ParseMovieScript("in.txt"); break;
    case 3: {
      const std::unique_ptr<C_RandomGroupList> groups = parser.ParseGroupList("in.txt");
      if (groups == nullptr) __builtin_trap();
      groups->Values(1);
      break;
    }
    case 4: parser.LoadIDTable("in.txt"); break;
    case 5: parser.ParseSoundScript("in.txt"); break;
    default: {
      parser.LoadWindowList("in.lst");
      int ids = 0;
      for (int32_t id = parser.GetFirstWindowID(); id != 0; id = parser.GetNextWindowID()) {
        if (++ids > C_Parser::kMaxWindowIDs || menus.handler.FindWindow(id) == nullptr) __builtin_trap();
      }
      for (C_Window* window : menus.handler.Windows()) {
        menus.handler.RemoveWindow(window);
        OwnEverything(*window);
        delete window;
      }
      break;
    }
  }
  return 0;
}
