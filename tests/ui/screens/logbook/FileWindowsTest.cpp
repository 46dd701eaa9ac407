// The file window of the sample menus: what each opener lists and shows, the double click's
// button, the delete menu with its protected files and refused deletes, and the helpers.
#include "ui/screens/logbook/FileWindows.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "SampleScreens.h"
#include "app/ConfigVars.h"
#include "app/log/LogFile.h"
#include "ui/controls/C_Box.h"
#include "ui/screens/shared/MessageWindows.h"
#include "ui/toolkit/C_PopupMenu.h"

namespace {

// Creates small files on disk, opens a file window over them and checks what the list, the buttons
// and the disk show afterwards. The action callbacks write their own control number into gPressed,
// so a test reads back which action ran. Hit picks the list item first, then Press sends the list
// a click or double click that works on that item. The delete tests open the pop-up over the list
// and call its item's callback themselves.
int gPressed = 0;
void SaveCB(int32_t, int16_t, C_Base*) { gPressed = 503; }
void LoadCB(int32_t, int16_t, C_Base*) { gPressed = 504; }
void BuiltInCB(int32_t, int16_t, C_Base*) { gPressed = 505; }
// Does nothing when run; the tests only compare its address with the callback of the closing
// controls.
void CancelCB(int32_t, int16_t, C_Base*) {}

// The table goes to the opener without a count, so the empty entry has to end it. Eagle stands
// before Cobra on purpose: the list is expected to sort them.
const char kNames[][kPictureNameSize] = {"Eagle", "Cobra", ""};

class FileWindowsTest : public SampleScreens {
 protected:
  void SetUp() override {
    SampleScreens::SetUp();
    folder = std::filesystem::path(Data()) / "files";
    std::filesystem::create_directories(folder);
    // A global outlives the fixture, so a press from an earlier test must be cleared here.
    gPressed = 0;
  }
  // The stream is a temporary, closed at the end of the statement, so the file is on disk before
  // the next line lists the folder.
  void Touch(const std::string& name) { std::ofstream(folder / name) << "x"; }
  std::string Pattern(const char* wildcard) { return (folder / wildcard).string(); }
  C_TreeList* List() { return Get<C_TreeList>(kFileWindowID, 506); }
  // The delete menu opened over the item, and its item chosen.
  void DeleteThroughMenu(const std::string& label, FileListMenuCallback callback) {
    C_TreeList* list = List();
    // An ASSERT in a helper leaves only the helper; the calling test still goes on to its own
    // checks.
    ASSERT_NE(Hit(list, label), nullptr);
    // Set before the menu opens, because the item's callback is compared with it below.
    SetFileListMenuCallback(callback);
    ASSERT_EQ(popups_.OpenMenu(kFileListMenuID, 10, 10, list), 1);
    C_PopupMenu::Item* item = popups_.FindMenu(kFileListMenuID)->FindItem(kFileDeleteItemID);
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->callback, callback);
    // The callback is handed the pop-up and not the list, so Hit and OpenMenu must already have
    // settled which file is meant.
    item->callback(kFileDeleteItemID, C_TYPE_LMOUSEUP, popups_.FindMenu(kFileListMenuID));
  }

  std::filesystem::path folder;
};

TEST_F(FileWindowsTest, ListsMatchingFilesInLabelOrderWithoutExtensionsOrExcludedNames) {
  // Each name tests one rule: a.b.cam loses only its last extension, Save0 is on the excluded
  // list, other.tac misses the pattern, and Beta between alpha and gamma shows that the order
  // ignores case.
  for (const char* name : {"gamma.cam", "alpha.cam", "Beta.cam", "a.b.cam", "Save0.cam", "other.tac"}) Touch(name);
  ASSERT_NE(OpenLoadFileWindow(40, Pattern("*.cam").c_str(), ProtectedCampaignNames, LoadCB, CancelCB), nullptr);
  EXPECT_TRUE(Shown(kFileWindowID));
  EXPECT_EQ(Labels(List()), (std::vector<std::string>{"a.b", "alpha", "Beta", "gamma"}));
  // Four files are listed under IDs 1 to 4, so 5 is next; the excluded Save0 uses up no ID.
  EXPECT_EQ(List()->GetUserNumber(0), 5);  // the next free item ID
  for (const C_TreeList::Item* item = List()->GetRoot(); item != nullptr; item = item->next) {
    EXPECT_EQ(item->type, C_TYPE_ITEM);
    EXPECT_EQ(item->control->GetType(), C_TYPE_CUSTOM);
    // Zero means a file on disk; built-in names carry kBuiltInNameMark here instead.
    EXPECT_EQ(item->control->GetUserNumber(0), 0);
    EXPECT_EQ(item->control->GetMenu(), kFileListMenuID);
  }
  // A pattern that matches nothing leaves the list empty, and a reopening forgets the old items.
  EXPECT_FALSE(AddFilesToList(List(), Pattern("*.none").c_str(), nullptr, C_TYPE_ITEM, true, 0));
  ASSERT_NE(OpenLoadFileWindow(40, Pattern("*.none").c_str(), nullptr, LoadCB, CancelCB), nullptr);
  EXPECT_TRUE(Labels(List()).empty());
  // A missing pattern, or on the next line a missing save callback, makes the opener return null.
  EXPECT_EQ(OpenLoadFileWindow(40, nullptr, nullptr, LoadCB, CancelCB), nullptr);
  EXPECT_EQ(OpenSaveFileWindow(40, Pattern("*").c_str(), nullptr, nullptr, CancelCB, "x"), nullptr);
}

TEST_F(FileWindowsTest, EachOpenerShowsItsButtonsAndTheDoubleClickPressesTheVisibleAction) {
  Touch("one.cam");
  struct Case {
    const char* what;
    // These two choose the opener; with both false it is the load window.
    bool save, picture;
    bool saveShown, loadShown, builtInShown, typing;
    int doubleClick;
  };
  // The picture row must stay last, since the checks after the loop use the window it leaves open.
  const Case cases[] = {{"save", true, false, true, false, false, true, 503},
                        {"load", false, false, false, true, false, false, 504},
                        {"picture", false, true, false, true, false, false, 504}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Load and picture both expect 504, so without this reset a value left by the load round would
    // let the picture round pass.
    gPressed = 0;
    if (c.save) {
      OpenSaveFileWindow(40, Pattern("*.cam").c_str(), nullptr, SaveCB, CancelCB, "preset");
    } else if (c.picture) {
      OpenPictureFileWindow(40, Pattern("*.cam").c_str(), nullptr, LoadCB, CancelCB, kNames, BuiltInCB);
    } else {
      OpenLoadFileWindow(40, Pattern("*.cam").c_str(), nullptr, LoadCB, CancelCB);
    }
    EXPECT_EQ(Visible(Control(kFileWindowID, 503)), c.saveShown);
    EXPECT_EQ(Visible(Control(kFileWindowID, 504)), c.loadShown);
    EXPECT_EQ(Visible(Control(kFileWindowID, 505)), c.builtInShown);
    EXPECT_EQ(Enabled(Control(kFileWindowID, 501)), c.typing);
    // The box held "one" at the end of the round before, so this also shows that opening a window
    // to load replaces the old text.
    EXPECT_EQ(EditText(kFileWindowID, 501), c.save ? "preset" : "");
    for (const int32_t cancel : {502, 80001, 80004}) EXPECT_EQ(Control(kFileWindowID, cancel)->GetCallback(), CancelCB);
    // A click copies the item's name into the name box and selects it.
    ASSERT_NE(Hit(List(), "one"), nullptr);
    Press(kFileWindowID, 506);
    EXPECT_EQ(EditText(kFileWindowID, 501), "one");
    EXPECT_EQ(List()->GetLastItem()->control->GetState(), 1);
    // The double click runs the callback of whichever action button is visible, so the result
    // differs between save and load.
    Press(kFileWindowID, 506, C_TYPE_LMOUSEDBLCLK);
    EXPECT_EQ(gPressed, c.doubleClick);
  }
  // In the picture window the built-in names come first, marked, and a click on one of them makes
  // the built-in action the visible one.
  EXPECT_EQ(Labels(List()), (std::vector<std::string>{"Cobra", "Eagle", "one"}));
  ASSERT_NE(Hit(List(), "Cobra"), nullptr);
  EXPECT_EQ(List()->GetLastItem()->control->GetUserNumber(0), kBuiltInNameMark);
  Press(kFileWindowID, 506);
  EXPECT_FALSE(Visible(Control(kFileWindowID, 504)));
  EXPECT_TRUE(Visible(Control(kFileWindowID, 505)));
  Press(kFileWindowID, 506, C_TYPE_LMOUSEDBLCLK);
  EXPECT_EQ(gPressed, 505);
}

TEST_F(FileWindowsTest, TheDeleteMenuRemovesAFileAndItsItemButNeverAProtectedKeyFile) {
  // Points away from the config folder, so the key delete below cannot succeed by looking in the
  // campaign folder.
  gFolders.campaignSave = folder.string();
  std::filesystem::create_directories(std::filesystem::path(Data()) / "config");
  const std::filesystem::path config = std::filesystem::path(Data()) / "config";
  for (const char* name : {"keystrokes.key", "mine.key"}) std::ofstream(config / name) << "x";
  // No excluded names are passed, so keystrokes is listed and its protection has to come from the
  // delete itself.
  OpenLoadFileWindow(40, (config / "*.key").string().c_str(), nullptr, LoadCB, CancelCB);
  DeleteThroughMenu("keystrokes", DeleteKeyFileCB);
  EXPECT_TRUE(std::filesystem::exists(config / "keystrokes.key"));
  DeleteThroughMenu("mine", DeleteKeyFileCB);
  EXPECT_FALSE(std::filesystem::exists(config / "mine.key"));
  EXPECT_EQ(Labels(List()), (std::vector<std::string>{"keystrokes"}));
  EXPECT_EQ(popups_.IsOpen(), 0);
}

TEST_F(FileWindowsTest, AFileThatWillNotGoStaysListedAndTheLogSaysWhy) {
  gFolders.campaignSave = folder.string();
  Touch("kept.cam");
  std::filesystem::create_directories(folder / "stuck.cam");  // a folder: unlink refuses it
  OpenLoadFileWindow(40, Pattern("*.cam").c_str(), nullptr, LoadCB, CancelCB);
  ASSERT_EQ(Labels(List()), (std::vector<std::string>{"kept"}));
  // Folders are not listed, so list it by hand the way a file the system refuses would be.
  C_TreeList* list = List();
  auto* button = new C_Button;
  // ID 9 is clear of the one the listing gave to "kept".
  button->Setup(9, C_TYPE_CUSTOM, 0, 0);
  button->SetText(0, "stuck");
  list->AddItem(list->GetRoot(), list->CreateItem(9, C_TYPE_ITEM, button));
  // Capturing starts after the listing, so the text searched below comes from the delete.
  const LogCapture log("gui");
  DeleteThroughMenu("stuck", DeleteCamFileCB);
  EXPECT_EQ(Labels(List()), (std::vector<std::string>{"kept", "stuck"}));
  EXPECT_NE(log.Text().find("stuck.cam could not be deleted"), std::string::npos) << log.Text();
}

TEST_F(FileWindowsTest, TheListingDeleteWorksInTheListedFolder) {
  // Unlike the other delete tests, this one sets no entry in gFolders: the folder has to come from
  // the pattern the window was opened with.
  Touch("route.lst");
  OpenLoadFileWindow(40, Pattern("*.lst").c_str(), nullptr, LoadCB, CancelCB);
  DeleteThroughMenu("route", DeleteLstFileCB);
  EXPECT_FALSE(std::filesystem::exists(folder / "route.lst"));
  EXPECT_TRUE(Labels(List()).empty());
}

TEST(ProtectedFiles, NamesAreComparedWithoutRegardToCaseOrSeparator) {
  // The zero rows each break one condition: Save3 is not a protected name, .tac is the wrong
  // extension, and C:\other is the wrong folder.
  const struct {
    const char* path;
    int expected;
  } cases[] = {{"C:\\save\\Save0.cam", 1}, {"c:/SAVE/save1.CAM", 1}, {"C:\\save\\Instant.cam", 1},
               {"C:\\save\\Save3.cam", 0}, {"C:\\save\\Save0.tac", 0}, {"C:\\other\\Save0.cam", 0}};
  for (const auto& c : cases) EXPECT_EQ(IsProtectedFile(c.path, "C:\\save", ProtectedCampaignNames, "cam"), c.expected) << c.path;
  EXPECT_TRUE(IsProtectedKeyFile("Keystrokes", "key"));
  EXPECT_TRUE(IsProtectedKeyFile("laptop", "KEY"));
  EXPECT_FALSE(IsProtectedKeyFile("mine", "key"));
}

TEST_F(FileWindowsTest, ImageNamesComeFromTheResourceFileAndEndWithAnEmptyEntry) {
  // Loaded first, because the names collected for 59998 come from this list.
  parser_.LoadImageList("lb_art.lst");
  CollectImageNames(59998, 0);
  std::vector<std::string> names;
  for (int i = 0; i < kPictureNameCount && PictureNameTable[i][0] != '\0'; ++i) names.push_back(PictureNameTable[i]);
  // Sorted so that the test does not depend on the order in which the names are collected.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"PATCH_DEFAULT", "PATCH_SQUADRON_1", "PATCH_SQUADRON_2", "PATCH_SQUADRON_3"}));
  // A group with no images must empty the table, not leave the four earlier names in it.
  CollectImageNames(12345, 0);
  EXPECT_EQ(PictureNameTable[0][0], '\0');
}

TEST_F(FileWindowsTest, ASeparatorIsATaggedRuleInTheMenusColour) {
  C_Window* window = Window(kMessageWindowID);
  ASSERT_NE(window, nullptr);
  int16_t y = 30;
  // The call moves y on by 2, from 30 to 32, ready for whatever is placed below the line.
  AddSeparatorLine(window, &y, 5, 100, 1);
  EXPECT_EQ(y, 32);
  C_Box* rule = nullptr;
  for (auto* entry = window->GetControlList(); entry != nullptr; entry = entry->next) {
    // The line is found by its tag alone; a tagged control that is no C_Box would give null and
    // fail the check below.
    if (entry->control->GetUserNumber(kDynamicTagIndex) == DynamicControlTag) rule = dynamic_cast<C_Box*>(entry->control);
  }
  ASSERT_NE(rule, nullptr);
  EXPECT_EQ(rule->GetW(), 100);
  EXPECT_EQ(rule->GetH(), 0);
  EXPECT_EQ(rule->GetColor(), static_cast<uint32_t>(g_nUIColor));
  // Takes the tagged control out of the window again; rule must not be used after this.
  DeleteDynamicControls(window);
}

}  // namespace
