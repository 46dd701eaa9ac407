// The theater window: the catalogue's theaters listed with the current one picked, a pick showing
// its description, apply restarting the menus only for another theater, and an empty catalogue.
#include "ui/screens/TheaterWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ExternalTool.h"
#include "RunProgram.h"
#include "TempFolder.h"
#include "app/GlobalSettings.h"
#include "campaign/TheaterCatalog.h"
#include "platform/desktop/GameWindow.h"
#include "ui/controls/C_Text.h"
#include "ui/controls/C_TreeList.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"

namespace {

// Drives the theater window through its callbacks, on a window that the fixture builds by hand and
// registers with a handler. Define puts theaters into the catalogue, TheaterCB opens and fills the
// window, and Press runs whatever callback a control was given. Results are read back from the
// tree, the description, the picture button and the platform's message queue. Handler, string
// table, catalogue and current theater are globals, so the fixture sets them before a test and
// clears or restores them after it. The last test needs no window: it reads a generated data
// folder into a catalogue of its own.
constexpr int32_t kWindow = 300101;

intptr_t Ignore(platform::WindowHandle, uint32_t, uintptr_t, intptr_t) { return 0; }

// Fits controls whose Setup takes four arguments, as the buttons here do; the tree and the text
// take two and are set up by hand in SetUp. A refused AddControl fails the test, but the pointer
// still comes back.
template <class Control>
Control* Add(C_Window& window, int32_t id) {
  auto* control = new Control();
  control->Setup(id, C_TYPE_NORMAL, 0, 0);
  EXPECT_TRUE(window.AddControl(control));
  return control;
}

// Window 300101 as the main screen's script gives it, on a handler whose game window only takes
// messages, and a catalogue of the theaters named.
class TheaterWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::WindowOptions options;
    options.visible = false;
    game_ = platform::Window::Create(options, Ignore);
    ASSERT_NE(game_, nullptr);
    handler_.Setup(game_.get(), nullptr);
    gMainHandler = &handler_;
    // The buttons keep their texts in the string table.
    strings_.Setup(2000);
    gStringTable = &strings_;
    window_ = std::make_unique<C_Window>();
    window_->Setup(kWindow, 0, 600, 400);
    window_->SetGroup(kWindow);
    // Handed to the window as a plain pointer; the fixture keeps a copy for its checks and does
    // not delete it.
    tree_ = new C_TreeList();
    tree_->Setup(506, C_TYPE_NORMAL);
    ASSERT_TRUE(window_->AddControl(tree_));
    description_ = new C_Text();
    description_->Setup(300104, C_TYPE_NORMAL);
    ASSERT_TRUE(window_->AddControl(description_));
    picture_ = Add<C_Button>(*window_, 300103);
    Add<C_Button>(*window_, 300106);
    Add<C_Button>(*window_, 80001);
    ASSERT_EQ(handler_.AddWindow(window_.get(), 0), 1);
    std::snprintf(savedTheater_, sizeof savedTheater_, "%s", gGlobalSettings.curTheater);
    // Makes the current theater a name the tests define, so which item starts out picked does not
    // depend on the settings left by earlier code.
    std::snprintf(gGlobalSettings.curTheater, sizeof gGlobalSettings.curTheater, "%s", "Korea");
    gTheaterCatalog.Clear();
    // Takes out messages left from creating the game window, so that Posted reports just what the
    // test caused.
    while (platform::PeekMessage(drained_)) {
    }
  }
  void TearDown() override {
    // Members are destroyed in reverse order, window_ before handler_, so the window leaves the
    // handler first; otherwise the handler would still hold a pointer to a destroyed window.
    handler_.RemoveWindow(window_.get());
    gMainHandler = nullptr;
    gStringTable = nullptr;
    gTheaterCatalog.Clear();
    std::snprintf(gGlobalSettings.curTheater, sizeof gGlobalSettings.curTheater, "%s", savedTheater_);
  }

  // Writes a small definition file and reads it in. The order of the calls sets the catalogue
  // index: Korea, defined first, gets 0. A failed ASSERT returns from this helper, not from the
  // test that called it.
  void Define(const std::string& name, const std::string& desc) {
    const std::string path = folder_ / (name + ".tdf");
    WriteFile(path, "name " + name + "\ndesc " + desc + "\nterraindir " + folder_.Path() + "/none\nobjectdir " +
                        folder_.Path() + "/none\n");
    ASSERT_TRUE(gTheaterCatalog.ReadDefinition(path));
  }
  // Runs the control's own callback with a button release, so a test covers the wiring made when
  // the window opened and not just the function behind it.
  void Press(int32_t control) {
    C_Base* button = window_->FindControl(control);
    ASSERT_NE(button->GetCallback(), nullptr) << control;
    button->GetCallback()(control, C_TYPE_LMOUSEUP, button);
  }
  bool Shown() { return (handler_.GetWindowFlags(kWindow) & C_BIT_ENABLED) != 0; }
  // Takes the messages off the queue while collecting them, so a second call returns just what
  // came in between. Each pair is the message number and its wParam.
  std::vector<std::pair<uint32_t, uintptr_t>> Posted() {
    std::vector<std::pair<uint32_t, uintptr_t>> posted;
    platform::WindowMessage message;
    while (platform::PeekMessage(message)) posted.emplace_back(message.message, message.wParam);
    return posted;
  }
  // Walks the top level alone, in the tree's order. The text is read from state 0 even for the
  // picked item, which stands in state 1.
  std::vector<std::string> Labels() {
    std::vector<std::string> labels;
    for (C_TreeList::Item* item = tree_->GetRoot(); item != nullptr; item = item->next) {
      labels.push_back(dynamic_cast<C_Button*>(item->control)->GetText(C_STATE_0));
    }
    return labels;
  }
  // Counts from 0 along the top level and gives null past the end.
  C_Base* ItemControl(int n) {
    C_TreeList::Item* item = tree_->GetRoot();
    for (int i = 0; i < n && item != nullptr; ++i) item = item->next;
    return item != nullptr ? item->control : nullptr;
  }

  TempFolder folder_;
  std::unique_ptr<platform::Window> game_;
  C_Handler handler_;
  C_StringTable strings_;
  std::unique_ptr<C_Window> window_;
  C_TreeList* tree_ = nullptr;
  C_Text* description_ = nullptr;
  C_Button* picture_ = nullptr;
  char savedTheater_[sizeof gGlobalSettings.curTheater] = {};
  platform::WindowMessage drained_;
};

TEST_F(TheaterWindowTest, TheListShowsEveryTheaterWithTheCurrentOnePicked) {
  Define("Korea", "The sample theater");
  Define("Balkans", "Mountains and valleys");
  TheaterCB(300001, C_TYPE_LMOUSEUP, nullptr);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Labels(), (std::vector<std::string>{"Balkans", "Korea"})) << "sorted by label";
  // Tree position and catalogue index differ here: Korea was defined first, so its index is 0, but
  // it sorts after Balkans and stands at position 1.
  const C_Base* korea = ItemControl(1);
  EXPECT_EQ(korea->GetState(), C_STATE_1);
  EXPECT_EQ(korea->GetUserNumber(0), 0) << "the index in the catalogue";
  EXPECT_EQ(ItemControl(0)->GetState(), C_STATE_0);
  EXPECT_STREQ(description_->GetText(), "The sample theater");
  EXPECT_EQ(picture_->GetUserPtr(0), gTheaterCatalog.GetTheater(0));
  // Two theaters listed leave the counter at 3, which fits item IDs 1 and 2.
  EXPECT_EQ(tree_->GetUserNumber(0), 3) << "the next free item ID";
}

TEST_F(TheaterWindowTest, APickShowsItsTheaterAndApplyingItRestartsTheMenus) {
  Define("Korea", "The sample theater");
  Define("Balkans", "Mountains and valleys");
  TheaterCB(300001, C_TYPE_LMOUSEUP, nullptr);
  // A release with no item hit changes nothing; then the Balkans item is picked.
  SelectTheaterCB(506, C_TYPE_LMOUSEUP, tree_);
  EXPECT_EQ(ItemControl(1)->GetState(), C_STATE_1);
  C_TreeList::Item* balkans = tree_->GetRoot();
  ASSERT_NE(balkans, nullptr);
  PickTheaterItem(*tree_, balkans);
  EXPECT_EQ(balkans->control->GetState(), C_STATE_1);
  EXPECT_EQ(ItemControl(1)->GetState(), C_STATE_0);
  EXPECT_STREQ(description_->GetText(), "Mountains and valleys");
  Press(300106);
  EXPECT_FALSE(Shown());
  // The comparison is ordered and complete: 1028 must come before 1027, and no other message may
  // be queued.
  EXPECT_EQ(Posted(), (std::vector<std::pair<uint32_t, uintptr_t>>{{1028, 0}, {1027, 1}}));
}

TEST_F(TheaterWindowTest, ApplyingTheCurrentTheaterOrNoneOnlyClosesTheWindow) {
  // The second pass reuses the window the first one filled. Expecting no labels then shows that
  // opening it drops the old Korea item instead of adding to the list.
  for (const bool withTheaters : {true, false}) {
    SCOPED_TRACE(withTheaters);
    gTheaterCatalog.Clear();
    if (withTheaters) Define("Korea", "The sample theater");
    TheaterCB(300001, C_TYPE_LMOUSEUP, nullptr);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Labels().size(), withTheaters ? 1u : 0u);
    Press(300106);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(Posted().empty());
  }
}

TEST_F(TheaterWindowTest, TheCloseButtonsHideTheWindowAndWithoutTheWindowNothingHappens) {
  Define("Korea", "The sample theater");
  TheaterCB(300001, C_TYPE_LMOUSEUP, nullptr);
  Press(80001);
  EXPECT_FALSE(Shown());
  handler_.RemoveWindow(window_.get());
  TheaterCB(300001, C_TYPE_LMOUSEUP, nullptr);
  EXPECT_TRUE(Posted().empty());
  // Put back because TearDown removes the window from the handler again.
  handler_.AddWindow(window_.get(), 0);
}

// The sample installation lists a second theater on the sample's folders; each theater has a
// picture that ImageMagick reads.
TEST(SampleTheaters, TheSecondDefinitionReadsAndItsPictureIsATarga) {
  TempFolder folder;
  const ProgramRun made = RunProgram(CALIX_MKDATA, "'" + folder.Path() + "/data'", folder.Path());
  ASSERT_EQ(made.exitCode, 0) << made.errors;
  TheaterCatalog catalog;
  gFolders.data = folder.Path() + "/data";
  catalog.ReadList();
  // Reset straight after the read, before an ASSERT can leave the test with the global still
  // naming the temporary folder.
  gFolders = ProgramFolders{};
  ASSERT_EQ(catalog.Count(), 2) << (catalog.Problems().empty() ? "" : catalog.Problems().front());
  const TheaterDef* second = catalog.GetTheater(1);
  EXPECT_EQ(second->name, "Korea 2005");
  EXPECT_EQ(second->terraindir, catalog.GetTheater(0)->terraindir);
  EXPECT_FALSE(second->desc.empty());
  // Every theater's picture is where its definition says, a Targa the theater window can load.
  for (int n = 0; n < catalog.Count(); ++n) {
    std::string bitmap = catalog.GetTheater(n)->bitmap;
    // Definitions may write the path with backslashes and a lower-case "art". As an example,
    // art\x.tga becomes art/x.tga; its first four characters are dropped and x.tga is looked up
    // under data/Art/, which matters where file names are case-sensitive.
    std::replace(bitmap.begin(), bitmap.end(), '\\', '/');
    ASSERT_EQ(bitmap.rfind("art/", 0), 0u) << bitmap;
    EXPECT_EQ(testsupport::RunTool("identify -format '%m %wx%h' '" + folder.Path() + "/data/Art/" + bitmap.substr(4) + "'"),
              "TGA 160x100")
        << catalog.GetTheater(n)->name;
  }
}

}  // namespace
