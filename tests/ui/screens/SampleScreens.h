#pragma once
// The menus' lists and toolkit as the sample installation gives them, for the screens' tests: a
// hidden game window, a handler, the image, font, sound, string, animation and pop-up lists, the
// parser with the start-up ID lists and strings, the shared windows of main_scf.lst and the
// pop-up menus. Each test suite writes its own installation once. The global settings' initial
// data (where the high scores live) are put back after each test. A suite that needs more sets it
// up in SetUpScreen (called last in SetUp) and undoes it in TearDownScreen (called first in
// TearDown).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "RunProgram.h"
#include "TempFolder.h"
#include "app/GlobalSettings.h"
#include "platform/desktop/GameWindow.h"
#include "resmgr/ResMgr.h"
#include "ui/controls/C_EditBox.h"
#include "ui/controls/C_Text.h"
#include "ui/controls/C_TreeList.h"
#include "ui/parser/C_Parser.h"
#include "ui/resources/C_AnimList.h"
#include "ui/resources/C_ImageList.h"
#include "ui/resources/C_SoundList.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/text/C_FontList.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_PopupManager.h"
#include "ui/toolkit/C_Window.h"

class SampleScreens : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new TempFolder;
    const ProgramRun made = RunProgram(CALIX_MKDATA, "'" + Data() + "'", folder_->Path());
    ASSERT_EQ(made.exitCode, 0) << made.errors;
  }
  static void TearDownTestSuite() { delete folder_; }
  static std::string Data() { return folder_->Path() + "/data"; }

  static intptr_t Ignore(platform::WindowHandle, uint32_t, uintptr_t, intptr_t) { return 0; }

  void SetUp() override {
    platform::WindowOptions options;
    options.visible = false;
    game_ = platform::Window::Create(options, Ignore);
    ASSERT_NE(game_, nullptr);
    saved_ = std::filesystem::current_path();
    std::filesystem::current_path(Data());
    ASSERT_EQ(ResInit(nullptr), 1);
    ResCreatePath(Data().c_str(), false);
    ResSetDirectory(Data().c_str());
    gFolders.data = gFolders.uiArt = Data();
    gFolders.uiSound = Data() + "/sounds";
    gFolders.pictures = Data() + "\\Pictures";
    gFolders.campaignSave = Data() + "\\campaign\\save";
    std::snprintf(gGlobalSettings.uiArtDir, sizeof gGlobalSettings.uiArtDir, "%s", Data().c_str());
    const char* config = std::getenv("XDG_CONFIG_HOME");
    hadConfig_ = config != nullptr;
    savedConfig_ = config != nullptr ? config : "";
    setenv("XDG_CONFIG_HOME", settings_.Path().c_str(), 1);
    std::memcpy(savedInitData_, gGlobalSettings.initData, sizeof savedInitData_);

    handler_.Setup(game_.get(), nullptr);
    gMainHandler = &handler_;
    images_.Setup();
    gImageList = &images_;
    fonts_.Setup(&handler_);
    gFontList = &fonts_;
    sounds_.Setup();
    gSoundList = &sounds_;
    strings_.Setup(2000);
    gStringTable = &strings_;
    gAnimList = &anims_;
    parser_.Setup(&handler_, &images_, &fonts_, &sounds_, &popups_, &anims_, &strings_, nullptr);
    popups_.Setup(&handler_);
    gPopupMgr = &popups_;
    gMainParser = &parser_;

    parser_.LoadStartupIDLists();
    parser_.ParseFontScript("art\\fonts\\fontrc.irc");
    parser_.LoadStringList("strings.lst");
    parser_.LoadImageList("images.lst");
    parser_.LoadImageList("main_res.lst");
    parser_.LoadSoundList("sounds.lst");
    parser_.LoadPopupMenuList("art\\pop_scf.lst");
    parser_.LoadWindowList("main_scf.lst");
    SetUpScreen();
  }
  void TearDown() override {
    TearDownScreen();
    gMainParser = nullptr;
    handler_.Cleanup();
    popups_.Cleanup();
    gPopupMgr = nullptr;
    parser_.Cleanup();
    gMainHandler = nullptr;
    gImageList = nullptr;
    gFontList = nullptr;
    gSoundList = nullptr;
    gStringTable = nullptr;
    anims_.Cleanup();
    gAnimList = nullptr;
    ResExit();
    std::filesystem::current_path(saved_);
    gFolders = ProgramFolders{};
    gGlobalSettings.uiArtDir[0] = '\0';
    std::memcpy(gGlobalSettings.initData, savedInitData_, sizeof savedInitData_);
    if (hadConfig_) {
      setenv("XDG_CONFIG_HOME", savedConfig_.c_str(), 1);
    } else {
      unsetenv("XDG_CONFIG_HOME");
    }
  }

  virtual void SetUpScreen() {}
  virtual void TearDownScreen() {}

  // Empties the game window's queue.
  static void Drain() {
    platform::WindowMessage message;
    while (platform::PeekMessage(message)) {
    }
  }
  // What the screen posted; the handler's control thread ticks on its own every 80 ms.
  static std::vector<uint32_t> Posted() {
    std::vector<uint32_t> posted;
    platform::WindowMessage message;
    while (platform::PeekMessage(message)) {
      if (message.message != ToolkitMessage::kControlTick) posted.push_back(message.message);
    }
    return posted;
  }

  C_Window* Window(int32_t id) { return handler_.FindWindow(id); }
  C_Base* Control(int32_t window, int32_t id) {
    C_Window* w = handler_.FindWindow(window);
    return w != nullptr ? w->FindControl(id) : nullptr;
  }
  template <class T>
  T* Get(int32_t window, int32_t id) {
    auto* control = dynamic_cast<T*>(Control(window, id));
    EXPECT_NE(control, nullptr) << window << "/" << id;
    return control;
  }
  // A release (or another event) on the control through its callback.
  void Press(int32_t window, int32_t id, int16_t event = C_TYPE_LMOUSEUP) {
    C_Base* control = Control(window, id);
    ASSERT_NE(control, nullptr) << id;
    ASSERT_NE(control->GetCallback(), nullptr) << id;
    control->GetCallback()(id, event, control);
  }
  bool Shown(int32_t window) { return (handler_.GetWindowFlags(window) & C_BIT_ENABLED) != 0; }
  static bool Visible(const C_Base* control) { return control != nullptr && (control->GetFlags() & C_BIT_INVISIBLE) == 0; }
  static bool Enabled(const C_Base* control) { return control != nullptr && (control->GetFlags() & C_BIT_ENABLED) != 0; }
  std::string EditText(int32_t window, int32_t id) {
    auto* box = Get<C_EditBox>(window, id);
    return box != nullptr && box->GetText() != nullptr ? box->GetText() : "";
  }
  void Type(int32_t window, int32_t id, const char* text) {
    if (auto* box = Get<C_EditBox>(window, id)) box->SetText(text);
  }
  std::string Text(int32_t window, int32_t id) {
    const C_Text* text = Get<C_Text>(window, id);
    return text != nullptr && text->GetText() != nullptr ? text->GetText() : "";
  }

  // The labels of a tree's top-level items, in order.
  static std::vector<std::string> Labels(const C_TreeList* list) {
    std::vector<std::string> labels;
    for (const C_TreeList::Item* item = list->GetRoot(); item != nullptr; item = item->next) {
      const auto* button = dynamic_cast<const C_Button*>(item->control);
      labels.push_back(button != nullptr && button->GetText(0) != nullptr ? button->GetText(0) : "?");
    }
    return labels;
  }
  // Makes the item of that label the list's hit item, as the mouse over it does.
  static C_TreeList::Item* Hit(C_TreeList* list, const std::string& label) {
    list->RecalcSize();
    for (C_TreeList::Item* item = list->GetRoot(); item != nullptr; item = item->next) {
      const auto* button = dynamic_cast<const C_Button*>(item->control);
      if (button == nullptr || button->GetText(0) == nullptr || label != button->GetText(0)) continue;
      list->FindHotSpot(button->GetX() + 1, button->GetY() + 1);
      EXPECT_EQ(list->GetLastItem(), item) << label;
      return item;
    }
    ADD_FAILURE() << "no item " << label;
    return nullptr;
  }

  inline static TempFolder* folder_ = nullptr;
  std::unique_ptr<platform::Window> game_;
  TempFolder settings_;
  std::filesystem::path saved_;
  std::string savedConfig_;
  bool hadConfig_ = false;
  uint8_t savedInitData_[GlobalSettings::kInitDataSize] = {};
  C_Handler handler_;
  C_ImageList images_;
  C_FontList fonts_;
  C_SoundList sounds_;
  C_StringTable strings_;
  C_AnimList anims_;
  C_PopupManager popups_;
  C_Parser parser_;
};
