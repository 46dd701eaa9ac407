// The campaign select screen loaded from the sample installation's lists: its windows hooked up,
// the sample campaign shown with its squadron, picture and icons, the squadrons of a map cell three
// to a column, saved campaigns deleted (never the campaign start files) and moved into the theater
// they were saved in (asking before one of the same name is replaced), the difficulty window, and
// the commit that starts the chosen squadron's campaign.
#include "ui/screens/campaignselect/CampaignSelect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "SampleScreens.h"
#include "app/ConfigVars.h"
#include "app/DisplayConfig.h"
#include "app/GameFlowMessages.h"
#include "app/PlayerOptions.h"
#include "app/ProgramState.h"
#include "campaign/Campaign.h"
#include "campaign/TheaterCatalog.h"
#include "campaign/core/CampaignScreens.h"
#include "campaign/files/CampArchive.h"
#include "resmgr/CampFile.h"
#include "ui/controls/C_Bitmap.h"
#include "ui/controls/C_Clock.h"
#include "ui/controls/C_ListBox.h"
#include "ui/controls/C_Slider.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/MainScreen.h"
#include "ui/screens/MenuStartup.h"
#include "ui/screens/Screens.h"
#include "ui/screens/comms/CommsLobby.h"
#include "ui/screens/core/ScreenLoaders.h"
#include "ui/screens/logbook/FileWindows.h"
#include "ui/screens/shared/MessageWindows.h"
#include "vortlib/classtable/ClassTable.h"
#include "vu/base/VU_ID.h"

namespace {

constexpr int32_t kList = 40200, kPanel = 40300, kPicture = 40400, kCell = 40102, kDifficulty = 40903;

struct Received {
  uint32_t message;
  uintptr_t wParam;
  intptr_t lParam;
};
std::vector<Received> gReceived;
intptr_t Record(platform::WindowHandle, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (message == GameFlow::kStartLocalGame || message == GameFlow::kJoinRemoteGame) {
    gReceived.push_back({message, wParam, lParam});
  }
  return 0;
}

std::vector<std::string> WarningLines(const std::string& log) {
  std::vector<std::string> lines;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);) {
    if (line.find("/warn>") != std::string::npos || line.find("/fatal>") != std::string::npos) lines.push_back(line);
  }
  return lines;
}

// The dynamic controls of a window, in the order they were added.
std::vector<C_Base*> DynamicControls(C_Window* window) {
  std::vector<C_Base*> controls;
  for (C_Window::ControlEntry* entry = window->GetControlList(); entry != nullptr; entry = entry->next) {
    if (entry->control->GetUserNumber(kDynamicTagIndex) == DynamicControlTag) controls.push_back(entry->control);
  }
  return controls;
}

SquadronRecord MakeRecord(uint32_t number, float north, float east, int16_t squadronNumber, const char* airbase) {
  SquadronRecord record;
  record.x = north;
  record.y = east;
  record.id = VU_ID(number, 7);
  record.value18 = squadronNumber;
  record.country = 2;
  record.airbaseName = airbase;
  return record;
}

class CampaignSelectTest : public SampleScreens {
 protected:
  void SetUp() override {
    SampleScreens::SetUp();
    save_ = saveFolder_.Path();
    std::filesystem::copy(Data() + "/Campaign/Save", save_, std::filesystem::copy_options::recursive);
    gFolders.campaignSave = save_;
    gFolders.object = Data() + "\\terrdata\\objects";
    RegisterCampArchive();
    ClassTablesProblem problem;
    ASSERT_TRUE(ReadClassTables("Vortan4", gClassTables, &problem)) << problem.message;
    std::snprintf(gGlobalSettings.curTheater, sizeof gGlobalSettings.curTheater, "Korea");
    gTheaterCatalog.Clear();
    gTheaterCatalog.ReadList();
    gCurrentWindowGroup = 0;
    gReceived.clear();
    std::fill(std::begin(gPlayerOptions.CampaignLevels), std::end(gPlayerOptions.CampaignLevels), 2);
  }
  void TearDown() override {
    gDisplayConfig.TakeWindow(nullptr);
    ForgetCampaignSelect();
    FreeTheaterMapImages();
    gScreenLoaded[kCampaignSelectionLoaded] = 0;
    SetGameList(CommsGameList::campaign, nullptr);
    SetSelectedCampaignSquadron(vuNullId);
    TheCampaign.Flags.store(0);
    TheCampaign.Reset();
    EndReadCampArchive();
    SetCampArchiveHooks({});
    gClassTables.Clear();
    gTheaterCatalog.Clear();
    gGlobalSettings.curTheater[0] = '\0';
    std::error_code error;
    std::filesystem::remove_all(Data() + "/faraway", error);
    SampleScreens::TearDown();
  }

  void Load() {
    ASSERT_EQ(LoadCampaignSelectScreen(), 1);
    for (const int32_t id : {kList, kPanel, kPicture, kCell}) handler_.ShowWindow(Window(id));
  }
  std::string SavePath(const std::string& file) const { return save_ + "/" + file; }
  // A saved campaign: the sample's state with the theater name and squadrons given.
  void WriteSavedCampaign(const std::string& name, const std::string& theater) {
    ASSERT_EQ(TheCampaign.LoadCampaign(4, "Save0"), 1);
    TheCampaign.TheaterName = theater;
    ASSERT_TRUE(StartWriteCampArchive(4, name.c_str()));
    FILE* file = OpenCampFile(name.c_str(), "cmp", "wb");
    ASSERT_NE(file, nullptr);
    EXPECT_GT(TheCampaign.WriteState(file), 0);
    CloseCampFile(file);
    WriteCampVersion(name.c_str());
    ASSERT_TRUE(EndWriteCampArchive());
    TheCampaign.Reset();
  }
  // A theater whose campaign folder is data\faraway.
  void InstallFarawayTheater() {
    const std::string definition = saveFolder_.Path() + "/faraway.tdf";
    std::ofstream(definition) << "name        Faraway\nterraindir  terrdata\\korea\ncampaigndir faraway\n"
                                 "objectdir   terrdata\\objects\n3ddatadir   terrdata\\objects\nmisctexdir  terrdata\\misctex\n";
    ASSERT_TRUE(gTheaterCatalog.ReadDefinition(definition)) << (gTheaterCatalog.Problems().empty() ? "" : gTheaterCatalog.Problems().back());
  }
  void ChooseSaved(const std::string& label) {
    Press(kList, 40204);
    auto* tree = Get<C_TreeList>(kList, 506);
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(Hit(tree, label), nullptr);
    Press(kList, 506);
  }

  TempFolder saveFolder_;
  std::string save_;
};

// The sample lists load without a warning; every control the screen names has its callback.
TEST_F(CampaignSelectTest, TheSampleListsLoadWithoutAWarningAndTheControlsAreHookedUp) {
  const LogCapture log("gui");
  TheLogFile.Configure("general debug");
  EXPECT_EQ(LoadCampaignSelectScreen(), 1);
  EXPECT_EQ(LoadCampaignSelectScreen(), 0) << "loaded once";
  TheLogFile.Configure("general warn");
  EXPECT_EQ(WarningLines(log.Text()), std::vector<std::string>{}) << log.Text();
  for (const int32_t id : {kList, kPanel, kPicture, kCell}) {
    ASSERT_NE(Window(id), nullptr) << id;
    EXPECT_EQ(Window(id)->GetGroup(), kCampaignGroup) << id;
  }
  ASSERT_NE(Window(kDifficulty), nullptr);
  ASSERT_NE(Window(40500), nullptr);
  const struct {
    int32_t window, control;
    C_CallbackFunction callback;
  } hooks[] = {
      {40500, 2000002, OnCommitCampaign},   {40500, 2000003, OnCommitOnline},      {kList, 40929, OnDeleteSavedCampaign},
      {kList, 40105, CloseCampaignSelect},  {kList, 40900, SelectBuiltInCampaign}, {kList, 40901, SelectBuiltInCampaign},
      {kList, 40902, SelectBuiltInCampaign}, {kList, 40203, OnCampaignSelectTab},  {kList, 40204, OnCampaignSelectTab},
      {kList, 40211, OnOnlineGameItem},     {kDifficulty, 40314, OnDifficultyPreset}, {kDifficulty, 40904, OnSkillList},
      {kDifficulty, 40905, OnSkillList},    {kPanel, 40922, OpenDifficultyWindow}, {kDifficulty, 40921, AcceptDifficultyWindow},
      {kDifficulty, 40920, CancelDifficultyWindow}, {kDifficulty, 40908, OnSizeSlider}, {kDifficulty, 40911, OnSizeSlider},
      {kDifficulty, 40914, OnSizeSlider},   {kDifficulty, 40917, OnSizeSlider},
  };
  for (const auto& hook : hooks) {
    C_Base* control = Control(hook.window, hook.control);
    ASSERT_NE(control, nullptr) << hook.control;
    EXPECT_EQ(control->GetCallback(), hook.callback) << hook.control;
  }
  EXPECT_FALSE(Enabled(Control(kList, 40205))) << "the online tab waits for the comms";
  EXPECT_EQ(GameListOfType(4), Get<C_TreeList>(kList, 40211));
  EXPECT_EQ(CampaignSelectMode, 0);
}

// The first built-in campaign shows the sample campaign: its title, squadron, picture and icons.
TEST_F(CampaignSelectTest, TheFirstCampaignShowsTheSampleSquadronOnTheTheaterPicture) {
  parser_.LoadImageList("lb_res.lst");  // the squadron patches
  Load();
  Press(kList, 40900);
  EXPECT_EQ(BuiltInCampaignChoice(), 1);
  EXPECT_EQ(Control(kList, 40900)->GetState(), 1);
  EXPECT_EQ(Control(kList, 40901)->GetState(), 0);
  EXPECT_EQ(EditText(kPanel, 40303), "Sample Campaign");
  ASSERT_FALSE(TheCampaign.SquadronRecords.empty());
  ASSERT_GE(SelectedSquadronIndex, 0);
  const SquadronRecord& record = TheCampaign.SquadronRecords[static_cast<size_t>(SelectedSquadronIndex)];
  EXPECT_EQ(Text(kPanel, 40323), record.airbaseName);
  EXPECT_NE(Text(kPanel, 18002), "") << "the aircraft of the squadron";
  EXPECT_NE(Text(kPanel, 40322).find("Fighter Squadron"), std::string::npos) << Text(kPanel, 40322);
  auto* patch = Get<C_Bitmap>(kPanel, 40321);
  ASSERT_NE(patch, nullptr);
  EXPECT_NE(patch->GetImage(), nullptr) << "the squadron's patch";

  // The 1/6 picture, enlarged three times for the icons' two cells a pixel.
  auto* bitmap = Get<C_Bitmap>(kPicture, 40400);
  ASSERT_NE(bitmap, nullptr);
  ASSERT_NE(bitmap->GetImage(), nullptr);
  const std::vector<C_Base*> icons = DynamicControls(Window(kPicture));
  ASSERT_FALSE(icons.empty());
  int column = 0, row = 0;
  SquadronCell(record.x, record.y, &column, &row);
  C_Base* icon = Control(kPicture, row | column << 16);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->GetState(), 1) << "the chosen squadron's icon";
  EXPECT_EQ(icon->GetCallback(), OnSquadronIcon);
  // Its cell's squadrons are listed, the chosen one lit.
  C_Base* listed = Control(kCell, SelectedSquadronIndex + 1);
  ASSERT_NE(listed, nullptr);
  EXPECT_EQ(listed->GetState(), 1);
  EXPECT_TRUE(handler_.GetWindowFlags(40500) & C_BIT_ENABLED) << "the commit window is shown";
}

// A built-in campaign whose files are not installed shows no squadron, not the one chosen before.
TEST_F(CampaignSelectTest, ACampaignThatDoesNotLoadShowsNoSquadronOfAnother) {
  parser_.LoadImageList("lb_res.lst");
  Load();
  Press(kList, 40900);
  ASSERT_GE(SelectedSquadronIndex, 0);
  ASSERT_NE(Text(kPanel, 40323), "");
  Press(kList, 40901);
  EXPECT_EQ(EditText(kPanel, 40303), "Second Campaign");
  EXPECT_LT(SelectedSquadronIndex, 0);
  EXPECT_EQ(Text(kPanel, 40323), "") << "the first campaign's airbase";
  EXPECT_EQ(Text(kPanel, 40322), "") << "the first campaign's squadron";
  EXPECT_FALSE(Visible(Control(kPanel, 40321))) << "the first campaign's patch";
  EXPECT_TRUE(DynamicControls(Window(kPicture)).empty()) << "the first campaign's icons";
}

// Squadrons of one cell fill columns of three, 120 pixels apart; another cell's are not listed.
TEST_F(CampaignSelectTest, TheSquadronsOfACellStandThreeToAColumn) {
  Load();
  TheCampaign.TheaterSizeX = TheCampaign.TheaterSizeY = 128;
  TheCampaign.ValidAircraftCount = CampaignClass::kAllAircraftValid;
  const float north = 128 * 3279.98f - 10 * 2 * 3279.98f - 100.0f, east = 5 * 2 * 3279.98f + 100.0f;
  for (uint32_t n = 1; n <= 5; ++n) TheCampaign.SquadronRecords.push_back(MakeRecord(n, north, east, static_cast<int16_t>(n), "Osan"));
  TheCampaign.SquadronRecords.push_back(MakeRecord(9, 1000.0f, 1000.0f, 9, "None"));
  SelectedSquadronIndex = -1;
  ShowSquadronsAtCell(5, 10);
  const struct {
    int index;
    int x;
    int row;  // rows of buttons below the first
  } cases[] = {{0, 20, 0}, {1, 20, 1}, {2, 20, 2}, {3, 140, 0}, {4, 140, 1}};
  C_Base* first = Control(kCell, 1);
  ASSERT_NE(first, nullptr);
  for (const auto& c : cases) {
    C_Base* button = Control(kCell, c.index + 1);
    ASSERT_NE(button, nullptr) << c.index;
    EXPECT_EQ(button->GetX(), c.x) << c.index;
    EXPECT_EQ(button->GetY(), first->GetY() + c.row * (first->GetH() + 2)) << c.index;
    EXPECT_EQ(button->GetState(), c.index == 0 ? 1 : 0) << "the first becomes the chosen one";
  }
  EXPECT_EQ(Control(kCell, 6), nullptr) << "the squadron of another cell";
  EXPECT_EQ(SelectedSquadronIndex, 0);
  // The carrier's cell is headed "Carrier Group".
  int column = 0, row = 0;
  SquadronCell(1000.0f, 1000.0f, &column, &row);
  SelectedSquadronIndex = -1;
  ShowSquadronsAtCell(column, row);
  bool carrier = false;
  for (C_Base* control : DynamicControls(Window(kCell))) {
    const auto* text = dynamic_cast<C_Text*>(control);
    if (text != nullptr && text->GetText() != nullptr && std::string(text->GetText()) == "Carrier Group") carrier = true;
  }
  EXPECT_TRUE(carrier);
  EXPECT_EQ(SelectedSquadronIndex, 5);
}

// With no squadron the player may fly, the panel stays as it was and no icon is placed.
TEST_F(CampaignSelectTest, WithoutAPlayableSquadronNoIconIsShown) {
  Load();
  TheCampaign.TheaterSizeX = TheCampaign.TheaterSizeY = 128;
  TheCampaign.ValidAircraftCount = 0;
  TheCampaign.SquadronRecords.push_back(MakeRecord(1, 5000.0f, 5000.0f, 3, "Osan"));
  SelectedSquadronIndex = -1;
  ShowSquadronPanel();
  ShowSquadronIcons();
  EXPECT_EQ(Text(kPanel, 40323), "");
  EXPECT_TRUE(DynamicControls(Window(kPicture)).empty());
  EXPECT_EQ(SelectedSquadronIndex, -1);
}

// Deleting a saved campaign takes its three files; the campaign start files are never deleted,
// whatever their case, and the list is filled again either way.
TEST_F(CampaignSelectTest, DeletingASavedCampaignNeverTakesTheCampaignStartFiles) {
  Load();
  const struct {
    const char* name;
    bool deleted;
  } cases[] = {{"Mine", true}, {"save1", false}, {"Save0", false}, {"SAVE2", false}, {"instant", false}};
  for (const auto& c : cases) {
    for (const char* kind : {".cam", ".his", ".frc"}) std::ofstream(SavePath(std::string(c.name) + kind)) << "x";
    Press(kList, 40204);
    auto* tree = Get<C_TreeList>(kList, 506);
    ASSERT_NE(tree, nullptr);
    // The campaign start files are not listed; one is offered here as though it were.
    const std::vector<std::string> labels = Labels(tree);
    const bool listed = std::find(labels.begin(), labels.end(), c.name) != labels.end();
    EXPECT_EQ(listed, c.deleted) << c.name;
    if (!listed) {
      char names[2][kPictureNameSize] = {};
      std::snprintf(names[0], sizeof names[0], "%s", c.name);
      AddNamesToList(tree, names, C_TYPE_ITEM);
    }
    ASSERT_NE(Hit(tree, c.name), nullptr) << c.name;
    Press(kList, 506);
    handler_.HideWindow(Window(kMessageWindowID));
    ASSERT_EQ(SavedCampaignPath(), gFolders.campaignSave + "\\" + c.name);
    Press(kList, 40929);
    ASSERT_TRUE(Shown(kMessageWindowID)) << "the confirmation";
    Press(kMessageWindowID, 19501);
    EXPECT_FALSE(Shown(kMessageWindowID));
    for (const char* kind : {".cam", ".his", ".frc"}) {
      EXPECT_EQ(std::filesystem::exists(SavePath(std::string(c.name) + kind)), !c.deleted) << c.name << kind;
    }
    EXPECT_EQ(SavedCampaignPath().empty(), c.deleted) << c.name;
    const std::vector<std::string> after = Labels(Get<C_TreeList>(kList, 506));
    EXPECT_EQ(std::find(after.begin(), after.end(), c.name), after.end()) << "the list filled again: " << c.name;
    TheCampaign.Reset();
  }
}

// A campaign saved in another theater asks before it is moved there; a saved campaign of the same
// name in that theater's folder is replaced only when the player says so.
TEST_F(CampaignSelectTest, MovingASavedCampaignToItsTheaterAsksBeforeReplacingOne) {
  InstallFarawayTheater();
  Load();
  const std::string faraway = Data() + "/faraway";
  const struct {
    const char* name;
    bool targetTaken;
    bool replace;  // the answer to the second question
    bool moved;
  } cases[] = {{"Trip", false, false, true}, {"Clash", true, true, true}, {"Keep", true, false, false}};
  for (const auto& c : cases) {
    WriteSavedCampaign(c.name, "Faraway");
    const std::string source = SavePath(std::string(c.name) + ".cam");
    const std::string target = faraway + "/" + c.name + ".cam";
    std::filesystem::create_directories(faraway);
    if (c.targetTaken) std::ofstream(target) << "the theater's own";
    ChooseSaved(c.name);
    ASSERT_TRUE(Shown(kMessageWindowID)) << "the theater question: " << c.name;
    EXPECT_TRUE(std::filesystem::exists(source)) << "nothing moved before the answer";
    Press(kMessageWindowID, 19501);
    if (c.targetTaken) {
      ASSERT_TRUE(Shown(kMessageWindowID)) << "the question before replacing: " << c.name;
      EXPECT_TRUE(std::filesystem::exists(source));
      Press(kMessageWindowID, c.replace ? 19501 : 19502);
    }
    EXPECT_FALSE(Shown(kMessageWindowID)) << c.name;
    EXPECT_EQ(std::filesystem::exists(source), !c.moved) << c.name;
    ASSERT_TRUE(std::filesystem::exists(target)) << c.name;
    std::ifstream in(target);
    const std::string first((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(first == "the theater's own", !c.moved) << c.name;
    TheCampaign.Reset();
  }
}

// A campaign of a theater that is not installed is offered for deletion instead (text 613).
TEST_F(CampaignSelectTest, ACampaignOfATheaterNotInstalledIsOfferedForDeletion) {
  Load();
  WriteSavedCampaign("Lost", "Atlantis");
  ChooseSaved("Lost");
  ASSERT_TRUE(Shown(kMessageWindowID));
  Press(kMessageWindowID, 19501);
  ASSERT_TRUE(Shown(kMessageWindowID)) << "the offer to delete it";
  EXPECT_EQ(Control(kMessageWindowID, 19501)->GetCallback(), DeleteSavedCampaign);
  Press(kMessageWindowID, 19501);
  EXPECT_FALSE(std::filesystem::exists(SavePath("Lost.cam")));
}

// A campaign of the current theater is shown at once.
TEST_F(CampaignSelectTest, ASavedCampaignOfThisTheaterIsShownAtOnce) {
  Load();
  WriteSavedCampaign("Home", "korea");
  ChooseSaved("Home");
  EXPECT_FALSE(Shown(kMessageWindowID));
  EXPECT_EQ(CampaignSelectMode, 1);
  EXPECT_EQ(EditText(kPanel, 40303), "Home");
  EXPECT_EQ(SavedCampaignPath(), gFolders.campaignSave + "\\Home");
  EXPECT_FALSE(Enabled(Control(kDifficulty, 40908))) << "the sizes are the saved campaign's";
}

// The difficulty window: presets and lists give the level; the sliders map their range onto 0..4;
// OK stores the settings in the player options, the sizes only for a new campaign.
TEST_F(CampaignSelectTest, TheDifficultyWindowSetsTheLevelAndStoresThePlayerOptions) {
  Load();
  Press(kList, 40900);
  Press(kPanel, 40922);
  EXPECT_TRUE(Shown(kDifficulty));
  EXPECT_EQ(CampaignDifficultyCopy.level, 2);
  auto* preset = Get<C_ListBox>(kDifficulty, 40314);
  ASSERT_NE(preset, nullptr);
  const struct {
    int32_t item;
    int skills, sizes, level;
  } presets[] = {{40328, 4, 0, 4}, {40330, 2, 2, 2}, {40332, 0, 4, 0}};
  for (const auto& p : presets) {
    preset->SetValue(p.item);
    Press(kDifficulty, 40314, C_TYPE_SELECT);
    EXPECT_EQ(CampaignDifficultyCopy.airSkill, p.skills) << p.item;
    EXPECT_EQ(CampaignDifficultyCopy.groundSkill, p.skills) << p.item;
    EXPECT_EQ(CampaignDifficultyCopy.sizes[2], p.sizes) << p.item;
    EXPECT_EQ(CampaignDifficultyCopy.level, p.level) << p.item;
    EXPECT_EQ(preset->GetValue(), p.item);
  }
  auto* slider = Get<C_Slider>(kDifficulty, 40908);
  ASSERT_NE(slider, nullptr);
  slider->SetSliderPos(slider->GetSliderMax());
  Press(kDifficulty, 40908, C_TYPE_MOUSEMOVE);
  EXPECT_EQ(CampaignDifficultyCopy.sizes[0], 4);
  auto* air = Get<C_ListBox>(kDifficulty, 40905);
  air->SetValue(40329);
  Press(kDifficulty, 40905, C_TYPE_SELECT);
  EXPECT_EQ(CampaignDifficultyCopy.airSkill, 3);
  Press(kDifficulty, 40921);
  EXPECT_FALSE(Shown(kDifficulty));
  const DifficultySettings stored = DifficultyFromOptions(gPlayerOptions);
  EXPECT_EQ(stored.airSkill, 3);
  EXPECT_EQ(stored.sizes[0], 4);
  EXPECT_EQ(Control(kPanel, 40922)->GetState(), CampaignDifficultyCopy.level);
  // Cancel drops the edits.
  Press(kPanel, 40922);
  air->SetValue(40332);
  Press(kDifficulty, 40905, C_TYPE_SELECT);
  Press(kDifficulty, 40920);
  EXPECT_EQ(CampaignDifficultyCopy.airSkill, 3);
  // The campaign start takes the settings into the campaign: size 3, 1, 2, 4 and air, ground.
  StoreSelectedCampaignDifficulty();
  EXPECT_EQ(TheCampaign.SavedSettings[3], 4);
  EXPECT_EQ(TheCampaign.EnemySkill[0], 3);
}

// The commit starts the sample campaign (1035, game type 4) for the squadron chosen.
TEST_F(CampaignSelectTest, TheCommitStartsTheCampaignForTheChosenSquadronOfSave0) {
  platform::WindowOptions options;
  options.visible = false;
  gDisplayConfig.TakeWindow(platform::Window::Create(options, Record));
  Load();
  Press(kList, 40900);
  ASSERT_GE(SelectedSquadronIndex, 0);
  const VU_ID chosen = TheCampaign.SquadronRecords[static_cast<size_t>(SelectedSquadronIndex)].id;
  gReceived.clear();
  Press(40500, 2000002);
  ASSERT_EQ(gReceived.size(), 1u);
  EXPECT_EQ(gReceived[0].message, static_cast<uint32_t>(GameFlow::kStartLocalGame));
  EXPECT_EQ(gReceived[0].lParam, 4);
  EXPECT_EQ(Program().gameName, "save0");
  EXPECT_EQ(ChosenSquadronId(), chosen);
  EXPECT_EQ(SelectedCampaignSquadron(), chosen);
  // Offline the online commit does nothing.
  gReceived.clear();
  Press(40500, 2000003);
  EXPECT_TRUE(gReceived.empty());
}

}  // namespace

namespace {

// The tabs: the new tab presses the campaign chosen last again, the saved tab fills the list of
// the save folder (without the campaign start files) each time, and only a new campaign's sizes
// may be changed.
TEST_F(CampaignSelectTest, TheTabsSwitchTheModeAndTheListsShown) {
  Load();
  Press(kList, 40901);
  EXPECT_EQ(BuiltInCampaignChoice(), 2);
  std::ofstream(SavePath("Mine.cam")) << "x";
  Press(kList, 40204);
  EXPECT_EQ(CampaignSelectMode, 1);
  EXPECT_EQ(Control(kList, 40901)->GetState(), 0) << "the campaign buttons cleared";
  EXPECT_TRUE(Visible(Control(kList, 506)));
  EXPECT_FALSE(Visible(Control(kList, 40900)));
  EXPECT_EQ(Labels(Get<C_TreeList>(kList, 506)), std::vector<std::string>{"Mine"});
  EXPECT_FALSE(Enabled(Control(kDifficulty, 40908)));
  std::ofstream(SavePath("Another.cam")) << "x";
  Press(kList, 40204);
  EXPECT_EQ(Labels(Get<C_TreeList>(kList, 506)), (std::vector<std::string>{"Another", "Mine"})) << "filled again";
  Press(kList, 40203);
  EXPECT_EQ(CampaignSelectMode, 0);
  EXPECT_EQ(Control(kList, 40901)->GetState(), 1) << "the campaign chosen last";
  EXPECT_EQ(EditText(kPanel, 40303), "Second Campaign");
  EXPECT_TRUE(Visible(Control(kList, 40900)));
  EXPECT_FALSE(Visible(Control(kList, 506)));
  EXPECT_TRUE(Enabled(Control(kDifficulty, 40908)));
}

// A joined game's scenario arrived: its player squadron is chosen and shown; nothing without a
// campaign model.
TEST_F(CampaignSelectTest, TheScenarioOfAJoinedGameShowsItsPlayerSquadron) {
  Load();
  ASSERT_EQ(TheCampaign.LoadCampaign(4, "Save0"), 1);
  SelectedSquadronIndex = -1;
  TheCampaign.SetFlags(CampFlag::noCampaignModel);
  CampaignSelectionRefresh();
  EXPECT_EQ(SelectedSquadronIndex, -1);
  TheCampaign.ClearFlags(CampFlag::noCampaignModel);
  CampaignSelectionRefresh();
  ASSERT_GE(SelectedSquadronIndex, 0);
  EXPECT_EQ(TheCampaign.SquadronRecords[static_cast<size_t>(SelectedSquadronIndex)].id, TheCampaign.PlayerEntityId);
  EXPECT_EQ(Text(kPanel, 40323), "Harbor Field");
}

}  // namespace

namespace {

// In an online game the difficulty is the host's: a preset changes only the skills, the sizes
// cannot be moved, and OK leaves the player options alone.
TEST_F(CampaignSelectTest, InAnOnlineGameTheDifficultyWindowChangesNoOptions) {
  Load();
  Press(kList, 40900);
  Press(kList, 40205);
  EXPECT_EQ(CampaignSelectMode, 2);
  Press(kPanel, 40922);
  EXPECT_FALSE(Enabled(Control(kDifficulty, 40908)));
  const DifficultySettings before = CampaignDifficultyCopy;
  auto* preset = Get<C_ListBox>(kDifficulty, 40314);
  ASSERT_NE(preset, nullptr);
  preset->SetValue(40328);
  Press(kDifficulty, 40314, C_TYPE_SELECT);
  EXPECT_EQ(CampaignDifficultyCopy.airSkill, 4);
  EXPECT_EQ(CampaignDifficultyCopy.sizes, before.sizes) << "the sizes stay";
  Press(kDifficulty, 40921);
  const DifficultySettings stored = DifficultyFromOptions(gPlayerOptions);
  EXPECT_EQ(stored.airSkill, 2);
  EXPECT_EQ(stored.groundSkill, 2);
}

}  // namespace
