// The set-up screen's graphics page: the aspect ratios, the sliders' conversions both ways, the
// display lists over a device list of the test's own, the options written to the pilot's file
// (read back by the Python reader), the defaults button, the preview scene file written by an
// independent Python writer, and the preview's life on the page from the sample installation.
#include "ui/screens/setup/GraphicsSetup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "RunProgram.h"
#include "SampleScreens.h"
#include "TempFolder.h"
#include "app/CommandLine.h"
#include "app/DisplayOptions.h"
#include "app/GameFlowMessages.h"
#include "app/PlayerOptions.h"
#include "graphics/device/DeviceManager.h"
#include "ui/controls/C_ListBox.h"
#include "ui/controls/C_Slider.h"
#include "ui/screens/MainScreen.h"
#include "ui/screens/Screens.h"
#include "ui/screens/core/MenuState.h"
#include "ui/screens/core/ScreenLoaders.h"
#include "ui/screens/data/LogBookData.h"
#include "ui/screens/setup/SetupLaterPages.h"
#include "ui/screens/setup/SetupPreview.h"
#include "ui/screens/setup/SetupScreen.h"
#include "ui/screens/setup/SetupSlider.h"
#include "ui/screens/setup/ViewerFile.h"
#include "ui/screens/view3d/UI3DView.h"

namespace {

using namespace graphics_setup;

TEST(ReduceAspectRatio, GivesTheRatioWithEightToFiveAsSixteenToTen) {
  const struct {
    int w, h, rw, rh;
  } cases[] = {{1680, 1050, 16, 10}, {1280, 1024, 5, 4}, {1920, 1080, 16, 9}, {1024, 768, 4, 3},
               {800, 600, 4, 3},     {1280, 800, 16, 10}, {1600, 1200, 4, 3}, {1366, 768, 683, 384}};
  for (const auto& c : cases) {
    // ReduceAspectRatio writes its result over its arguments, so it gets copies and the case keeps
    // the original size for the failure message. 1680 x 1050 reduces to 8:5 and is then given as
    // 16:10; 1366 x 768 has no common factor but 2 and gives 683:384.
    int w = c.w, h = c.h;
    ReduceAspectRatio(&w, &h);
    EXPECT_EQ(w, c.rw) << c.w << "x" << c.h;
    EXPECT_EQ(h, c.rh) << c.w << "x" << c.h;
  }
}

// Every slider's option turned into a knob position and back gives the option again, with the
// detail multiplier 1 and 2.
TEST(GraphicsSliders, EveryOptionSurvivesTheSliderBothWays) {
  for (const int gm : {1, 2}) {
    for (const int32_t range : {120, 240}) {
      SCOPED_TRACE("gm " + std::to_string(gm) + " range " + std::to_string(range));
      // The slider spans 0.5 to 0.5 + 1.5 x gm, so 3.5 is the far end with gm 2. With gm 1 the end
      // is 2.0, and 1.625 is tried instead as a point in between.
      for (const float detail : {0.5f, 1.25f, 2.0f, gm == 2 ? 3.5f : 1.625f}) {
        EXPECT_FLOAT_EQ(ObjectDetailOf(ObjectDetailPosition(detail, range, gm), range, gm), detail);
      }
      for (const float level : {1.0f, 2.0f, 3.0f, 5.0f}) EXPECT_FLOAT_EQ(EffectsLevelOf(EffectsLevelPosition(level, range), range), level);
      // The feature slider has six stops 20 per cent apart, and the detail is the stop's number:
      // 60 per cent is detail 3.
      for (const int32_t percent : {0, 20, 40, 60, 80, 100}) {
        const int32_t pos = FeaturePosition(percent, range);
        EXPECT_EQ(FeaturePercentOf(pos, range), percent);
        EXPECT_EQ(FeatureDetailOf(pos, range), percent / 20);
      }
      for (const int factor : {1, 2, 3, 4, 5}) EXPECT_EQ(ObjectSizeOf(ObjectSizePosition(static_cast<float>(factor), range), range), factor);
      for (const int level : {0, 1, 2, 3, 4}) EXPECT_EQ(TextureLevelOf(TextureLevelPosition(level, range), range), level);
      // The distance slider has 6 x gm segments. The first two only lower the bias from 2 to 0
      // while the distance stays at 40 km; each later one adds 10 km. With range 120 and gm 2 a
      // segment is 10 pixels: position 10 is 40 km with bias 1, position 30 is 50 km with bias 0.
      const struct {
        float km;
        int32_t bias;
      } distances[] = {{40, 2}, {40, 1}, {40, 0}, {50, 0}, {80, 0}, {40.0f + 10.0f * (6.0f * gm - 2.0f), 0}};
      for (const auto& d : distances) {
        // Distance and bias are checked together because 40 km stands for three knob positions,
        // which differ only in their bias.
        const ViewDistance back = ViewDistanceOf(ViewDistancePosition(d.km, d.bias, range, gm), range, gm);
        EXPECT_FLOAT_EQ(back.km, d.km) << d.km << " " << d.bias;
        EXPECT_EQ(back.bias, d.bias) << d.km << " " << d.bias;
      }
    }
  }
  // The knob at the far end gives the most: 2 x gm detail, 40 + 10 x (6 gm - 2) km.
  EXPECT_FLOAT_EQ(ObjectDetailOf(120, 120, 2), 3.5f);
  EXPECT_FLOAT_EQ(ViewDistanceOf(120, 120, 2).km, 140.0f);
  // The text counts the steps from 1: with gm 1 the seven steps of 0.25 run from 0.5 to 2.0.
  EXPECT_EQ(DetailStepText(120, 120, 1), 7);
  EXPECT_EQ(DetailStepText(0, 120, 2), 1);
}

// A slider shorter than gm x 6 pixels has a segment of 1, never 0.
TEST(GraphicsSliders, AShortSliderStillHasASegment) {
  // With gm 2 there are 12 segments, so each of these ranges gives 0 in whole-number division. The
  // position is divided by the segment, which therefore must not be 0.
  for (const int32_t range : {0, 1, 5, 11}) {
    EXPECT_GE(DistanceSegment(range, 2), 1) << range;
    const ViewDistance d = ViewDistanceOf(range, range, 2);
    EXPECT_GE(d.km, 40.0f) << range;
    EXPECT_GE(d.bias, 0) << range;
  }
  // A range of 4 with gm 1 is shorter than its 6 segments, so the segment is 1 and position 3 is
  // three segments: two for the bias and one for 10 km more than 40.
  EXPECT_FLOAT_EQ(ViewDistanceOf(3, 4, 1).km, 50.0f);
  // A slider without any travel gives the lowest detail, whatever the position says.
  EXPECT_FLOAT_EQ(ObjectDetailOf(5, 0, 1), 0.5f);
}

// The preview's scene file from the Python writer, with counts that lie.
TEST(ViewerFile, CountsAreClampedToTheRecordsPresent) {
  TempFolder folder;
  // Each field is the count as the header states it, and the number after it is how many records
  // are really written. The cut is the number of bytes taken off the end of the file; 10 bytes
  // less make the third feature incomplete, so two remain.
  const struct {
    const char* objectField;
    int objects;
    const char* featureField;
    int features, cut;
    size_t wantObjects, wantFeatures;
  } cases[] = {
      {"2", 2, "5", 5, 0, 2, 5},        // as written
      {"1.9", 1, "0", 0, 0, 1, 0},      // truncated toward zero
      {"-3", 0, "4", 4, 0, 0, 4},       // negative: none
      {"40000", 0, "1", 1, 0, 0, 1},    // past 16 bits it reads negative: none
      {"50", 2, "0", 0, 0, 2, 0},       // more objects than bytes: the ones present
      {"3", 3, "9", 2, 0, 3, 2},        // more features than bytes
      {"2", 2, "3", 3, 10, 2, 2},       // the last record cut short
  };
  for (const auto& c : cases) {
    const std::string file = folder / "viewer.dat";
    const std::string args = "'" + std::string(CALIX_TEST_SOURCE) + "/setup/write_viewer.py' '" + file + "' " + c.objectField +
                             " " + std::to_string(c.objects) + " " + c.featureField + " " + std::to_string(c.features) +
                             " " + std::to_string(c.cut);
    const ProgramRun run = RunProgram(SYSTEM_PYTHON, args, folder.Path());
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ViewerScene scene;
    ASSERT_TRUE(DecodeViewerFile(bytes.data(), bytes.size(), scene)) << c.objectField;
    EXPECT_EQ(scene.objects.size(), c.wantObjects) << c.objectField;
    EXPECT_EQ(scene.features.size(), c.wantFeatures) << c.featureField;
    EXPECT_FLOAT_EQ(scene.header.originY, 58.5f);
    // The writer spaces the objects 10 apart, so the last one shows that the right record was
    // decoded: with three objects its dx is 20. The check for an empty list is needed because
    // back() has no element to return there.
    if (!scene.objects.empty()) EXPECT_FLOAT_EQ(scene.objects.back().dx, 10.0f * (c.wantObjects - 1));
    if (!scene.features.empty()) EXPECT_FLOAT_EQ(scene.features[0].level, 1.0f);
  }
  // Without the whole header there is no scene, and the old one stays.
  ViewerScene scene;
  scene.objects.resize(1);
  const std::vector<uint8_t> shortFile(20, 0);
  EXPECT_FALSE(DecodeViewerFile(shortFile.data(), shortFile.size(), scene));
  EXPECT_EQ(scene.objects.size(), 1u);
}

// One display driver with a hardware and a software device. The tests pick modes by their position
// in this list (4 is 1024 x 768 x 32, 6 is 1680 x 1050), so a new mode belongs at the end.
DeviceManager::DDDriverInfo TestDriver() {
  DeviceManager::DDDriverInfo driver(DeviceGuid{}, "Test display", "Test driver");
  DeviceManager::D3DDeviceInfo hardware;
  hardware.name = "Hardware 3D";
  hardware.description.renderBitDepths = 0x400 | 0x100;
  // The software device is a copy, so it differs from the hardware one only in its name and its
  // device GUID. The GUID is what can tell the two apart.
  DeviceManager::D3DDeviceInfo software = hardware;
  software.name = "Software 3D";
  software.description.deviceGUID = IID_IDirect3DRGBDevice;
  driver.devices = {hardware, software};
  driver.modes = {{640, 480, 32},  {800, 600, 16},  {800, 600, 8},    {1024, 768, 24},  {1024, 768, 32},
                  {1280, 1024, 32}, {1680, 1050, 32}, {1920, 1080, 32}, {2560, 1600, 32}, {1280, 2048, 16}};
  return driver;
}

constexpr int32_t kMainWindow = 5000, kSetupButton = 70003, kGraphicsButton = 70005, kSoundButton = 70029;
constexpr int32_t kApply = 70033;

// Collects the first text of each item in list order. A missing list gives no labels, and an item
// without text gives an empty one, so that a failed lookup shows as a difference and not as a
// crash.
std::vector<std::string> ItemLabels(const C_ListBox* list) {
  std::vector<std::string> labels;
  for (auto* node = list != nullptr ? list->GetItemList() : nullptr; node != nullptr; node = node->next) {
    labels.push_back(node->item->GetText(0) != nullptr ? node->item->GetText(0) : "");
  }
  return labels;
}

// Runs the set-up screen's graphics page on the sample installation with a known pilot, default
// options and the device list of TestDriver. The screen keeps its state in globals, so each test
// sets them afresh and puts them back.
class GraphicsPageTest : public SampleScreens {
 protected:
  void SetUpScreen() override {
    // The mark that the set-up windows are loaded outlives a test; clearing it makes the screen
    // load again.
    gScreenLoaded[kSetupLoaded] = 0;
    SetupState() = SetupScreenState{};
    LogBook.Initialize();
    LogBook.SetCallsign("Viper");
    LogBook.SetOptionsFile("Viper");
    // The screens' copy of the log book is taken after the callsign and options file are set, or
    // it would lack them.
    UILogBook.CopyFrom(&LogBook);
    gPlayerOptions.SetDefaults();
    // Writes the pilot's options file with defaults, so that the load after it and the screen find
    // one.
    ASSERT_EQ(gPlayerOptions.SaveOptions("Viper"), 1);
    gPlayerOptions.LoadOptions("Viper");
    gDisplayOptions.SetDefaults();
    // The device list must be in place before a test opens the page, since the page fills its
    // lists from it.
    TheDeviceManager.SetDriversForTest({TestDriver()});
    HookupMainWindow(kMainWindow);
  }
  void TearDownScreen() override {
    CleanupSetupScreen();
    FreeSetupPreviewObjects();
    TheDeviceManager.SetDriversForTest({});
    gCommandLine.enumerateSoftwareDevices = false;
    gPlayerOptions.SetDefaults();
    gDisplayOptions.SetDefaults();
  }

  void OpenGraphicsPage() {
    Press(kMainWindow, kSetupButton);
    ASSERT_NE(Window(kSetupWindowID), nullptr);
    // The test sets the button's state itself before the press, as it does for the toggles further
    // down.
    Control(kSetupWindowID, kGraphicsButton)->SetState(1);
    Press(kSetupWindowID, kGraphicsButton);
  }
  C_ListBox* List(int32_t id) { return Get<C_ListBox>(kSetupWindowID, id); }
  C_Slider* Slider(int32_t id) { return Get<C_Slider>(kSetupWindowID, id); }
  void Slide(int32_t id, int32_t position) {
    C_Slider* slider = Slider(id);
    // Positions in these tests count from the slider's own minimum, so they do not depend on where
    // the window places it. Range and Position below use the same measure.
    slider->SetSliderPos(slider->GetSliderMin() + position);
    // Setting the position alone does not tell the page; the mouse move runs the slider's callback
    // as a drag would.
    Press(kSetupWindowID, id, C_TYPE_MOUSEMOVE);
  }
  int32_t Range(int32_t id) { return SliderRange(*Slider(id)); }
  int32_t Position(int32_t id) { return SliderPosition(*Slider(id)); }
  // Has the Python reader print the pilot's options file and splits each line at its first equals
  // sign; lines without one are passed over. Reading with a separate program means that a mistake
  // made alike in the game's writing and loading still shows.
  std::map<std::string, std::string> ReadOptionsFile() {
    const std::string file = Data() + "/config/Viper.pop2";
    const ProgramRun run = RunProgram(SYSTEM_PYTHON, std::string(CALIX_TEST_SOURCE) + "/setup/read_options.py '" + file + "'", Data());
    EXPECT_EQ(run.exitCode, 0) << run.output << run.errors;
    std::map<std::string, std::string> fields;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
      const size_t equals = line.find('=');
      if (equals != std::string::npos) fields[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return fields;
  }
};

TEST_F(GraphicsPageTest, TheListsOfferTheUsableModesOfTheHardwareDevice) {
  OpenGraphicsPage();
  EXPECT_EQ(ItemLabels(List(70120)), std::vector<std::string>{"Test driver"});
  EXPECT_EQ(ItemLabels(List(70122)), std::vector<std::string>{"Hardware 3D"});
  const std::vector<std::string> modes = ItemLabels(List(70118));
  for (const char* shown : {"800x600 - 16 Bit, 4:3", "1024x768 - 32 Bit, 4:3", "1280x1024 - 32 Bit, 5:4",
                            "1680x1050 - 32 Bit, 16:10", "1920x1080 - 32 Bit, 16:9", "1280x2048 - 16 Bit, 5:8"}) {
    EXPECT_NE(std::find(modes.begin(), modes.end(), shown), modes.end()) << shown;
  }
  // With the six found above this leaves no room for another: 640 x 480, 2560 x 1600 and the modes
  // of 8 and 24 bits are left out.
  EXPECT_EQ(modes.size(), 6u);
  // The display options' mode is the one chosen: 1024 x 768 x 32 is mode 4.
  EXPECT_EQ(List(70118)->GetValue(), 4);
  // Software devices are listed when asked for.
  gCommandLine.enumerateSoftwareDevices = true;
  // Choosing the driver again refills the device list, which is when the new flag takes effect.
  List(70120)->SetValue(1);
  Press(kSetupWindowID, 70120, C_TYPE_SELECT);
  EXPECT_EQ(ItemLabels(List(70122)).size(), 2u);
}

TEST_F(GraphicsPageTest, ApplyWritesTheSlidersTogglesAndModeAndOpeningShowsThemAgain) {
  // The scale is the sliders' gm, so the detail reaches 3.5 and the distance slider has 12
  // segments.
  gCommandLine.graphicsScale = 2;
  OpenGraphicsPage();
  const int32_t range = Range(70098);
  ASSERT_GT(range, 0);
  Slide(70097, Range(70097));           // object detail 0.5 + 2 x 1.5
  Slide(70096, Range(70096) * 2 / 5);   // feature detail 2, 40 per cent
  Slide(70078, Range(70078) / 2);       // object size 3
  Slide(70079, Range(70079) / 4);       // terrain texture level 1
  // Five segments: two use up the bias, three add 30 km to the 40.
  Slide(70098, DistanceSegment(range, 2) * 5);  // 70 km, no bias
  Slide(70145, 0);                      // effects level 1
  EXPECT_EQ(EditText(kSetupWindowID, 70109), "3");
  EXPECT_EQ(EditText(kSetupWindowID, 70108), "3");
  Control(kSetupWindowID, 70080)->SetState(0);
  Control(kSetupWindowID, 70136)->SetState(1);
  Control(kSetupWindowID, 70095)->SetState(0);
  List(70118)->SetValue(6);  // 1680 x 1050
  Press(kSetupWindowID, kApply);
  // Put back here because TearDownScreen does not reset the scale, and a later test would get
  // other slider steps from it.
  gCommandLine.graphicsScale = 0;

  // A field the reader did not print makes at() throw, so a missing option fails the test instead
  // of reading as empty.
  const auto fields = ReadOptionsFile();
  EXPECT_EQ(fields.at("objectdetail"), "3.5000");
  EXPECT_EQ(fields.at("featuredetail"), "2");
  EXPECT_EQ(fields.at("featurepercent"), "40");
  EXPECT_EQ(fields.at("objectscale"), "3.0000");
  EXPECT_EQ(fields.at("texturelevel"), "1");
  EXPECT_EQ(fields.at("viewdistance"), "70.0000");
  EXPECT_EQ(fields.at("bias"), "0");
  EXPECT_EQ(fields.at("sfxlevel"), "1.0000");
  // The masks compare only the lowest bits, so the flags of other options may have any value.
  EXPECT_EQ(std::stoi(fields.at("generalflags")) & 0x3, 0x1);
  EXPECT_EQ(std::stoi(fields.at("objectflags")) & 0x1, 0);
  EXPECT_EQ(fields.at("cockpit"), "Default");
  // The chosen mode is checked in gDisplayOptions, which is separate from the pilot's options file
  // read above.
  EXPECT_EQ(gDisplayOptions.DispWidth, 1680);
  EXPECT_EQ(gDisplayOptions.DispHeight, 1050);

  // Opening the screen again shows the same choices.
  gCommandLine.graphicsScale = 2;
  LoadSetupWindows();
  // The scale has to be 2 again for this: 70 km lies at five segments only when a segment is a
  // twelfth of the range.
  EXPECT_EQ(Position(70098), DistanceSegment(range, 2) * 5);
  EXPECT_EQ(Position(70078), Range(70078) / 2);
  EXPECT_EQ(List(70118)->GetValue(), 6);
  gCommandLine.graphicsScale = 0;
}

TEST_F(GraphicsPageTest, DefaultsWithoutADefaultOptionsFileChangeOnlyTheDisplayChoice) {
  const std::string defaults = Data() + "/config/default.pop2", aside = defaults + ".aside";
  // The defaults file is moved aside rather than deleted, because the second half of the test
  // needs it back.
  std::filesystem::rename(defaults, aside);
  OpenGraphicsPage();
  // Values that differ from the defaults, so that a reset can be told from no change: the display
  // choice must return to 1024 x 768 x 32 while 50 km and level 1 stay.
  gPlayerOptions.ViewDistance = 50.0f;
  gPlayerOptions.TextureLevel = 1;
  gDisplayOptions.DispWidth = 800;
  gDisplayOptions.DispHeight = 600;
  gDisplayOptions.DispDepth = 16;
  Press(kSetupWindowID, 70123);
  EXPECT_EQ(gDisplayOptions.DispWidth, 1024);
  EXPECT_EQ(gDisplayOptions.DispHeight, 768);
  EXPECT_EQ(gDisplayOptions.DispDepth, 32);
  EXPECT_FLOAT_EQ(gPlayerOptions.ViewDistance, 50.0f);
  EXPECT_EQ(gPlayerOptions.TextureLevel, 1);
  // With the file the graphics options take their defaults too, and the page shows them.
  std::filesystem::rename(aside, defaults);
  Press(kSetupWindowID, 70123);
  EXPECT_FLOAT_EQ(gPlayerOptions.ViewDistance, 80.0f);
  EXPECT_EQ(gPlayerOptions.TextureLevel, 4);
  EXPECT_EQ(gPlayerOptions.GeneralFlags, 11);
  // Level 4 is the highest texture level, so its knob stands at the far end.
  EXPECT_EQ(Position(70079), Range(70079));
  EXPECT_EQ(EditText(kSetupWindowID, 70107), "7");
}

TEST_F(GraphicsPageTest, ThePreviewIsBuiltFromViewerDatOnItsMessageAndEndsOnAPageSwitch) {
  OpenGraphicsPage();
  // Empties the message queue, so that what Posted returns below comes from the toggle and not
  // from opening the page.
  Drain();
  C_Base* toggle = Control(kSetupWindowID, kPreviewToggle);
  toggle->SetState(1);
  Press(kSetupWindowID, kPreviewToggle);
  const std::vector<uint32_t> posted = Posted();
  // The toggle does not build the preview itself. It posts a message and shows the building text;
  // the work is done when the message is handled.
  EXPECT_NE(std::find(posted.begin(), posted.end(), static_cast<uint32_t>(GameFlow::kGraphicsSetup)), posted.end());
  EXPECT_TRUE(Visible(Control(kSetupWindowID, kPreviewBuildingText)));
  // What the game window does with message 1056.
  GraphicsSetupApply(kPreviewToggle);
  // A reference to the live state, so the later checks see each change without fetching it again.
  const SetupPreview& preview = PreviewState();
  ASSERT_NE(preview.view, nullptr);
  EXPECT_TRUE(preview.ready);
  EXPECT_FALSE(Visible(Control(kSetupWindowID, kPreviewBuildingText)));
  // mkdata's scene: two fighters and five features, all made in the view.
  EXPECT_EQ(preview.scene.objects.size(), 2u);
  EXPECT_EQ(preview.scene.features.size(), 5u);
  // Objects get their ids from 0 and features from 100, in the order of the scene: two objects are
  // 0 and 1, five features are 100 to 104.
  for (uint32_t id : {0u, 1u, 100u, 101u, 102u, 103u, 104u}) EXPECT_NE(preview.view->FindObject(id), nullptr) << id;
  EXPECT_EQ(preview.featureValue, gPlayerOptions.FeatureDetail);
  // A second message while it exists builds nothing new.
  const UI3DView* built = preview.view.get();
  GraphicsSetupApply(kPreviewToggle);
  EXPECT_EQ(preview.view.get(), built);
  // The feature slider down and up again comes back to the same value.
  Slide(70096, 0);
  // The value is the feature detail, 0 to 5, not the percentage or the pixel position.
  EXPECT_EQ(preview.featureValue, 0);
  Slide(70096, Range(70096));
  EXPECT_EQ(preview.featureValue, 5);

  Control(kSetupWindowID, kSoundButton)->SetState(1);
  Press(kSetupWindowID, kSoundButton);
  // Leaving the page frees the view and also resets the toggle; otherwise the button would still
  // show a preview that is gone.
  EXPECT_EQ(preview.view, nullptr);
  EXPECT_EQ(toggle->GetState(), 0);
}

TEST_F(GraphicsPageTest, TurningThePreviewOffWhileItIsBuiltLeavesItOn) {
  OpenGraphicsPage();
  SetupPreview& preview = PreviewState();
  // A view that exists while ready is false is the state during a build. Turning the preview off
  // then would free a view still in use, so the page refuses and sets the toggle back to 1.
  preview.view = std::make_unique<UI3DView>();  // as during the build on the main thread
  preview.ready = false;
  C_Base* toggle = Control(kSetupWindowID, kPreviewToggle);
  toggle->SetState(0);
  Press(kSetupWindowID, kPreviewToggle);
  EXPECT_EQ(toggle->GetState(), 1);
  EXPECT_NE(preview.view, nullptr);
  // Once ready, off ends it.
  preview.ready = true;
  toggle->SetState(0);
  Press(kSetupWindowID, kPreviewToggle);
  EXPECT_EQ(preview.view, nullptr);
  EXPECT_FALSE(preview.ready);
}

}  // namespace
