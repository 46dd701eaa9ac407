// The sample installation's menu files as the menu start-up and the main screen load them: every
// list and script loads without a warning, and the main window, from its Targa files and from its
// resource pair alike, drawn by the handler into the back surface, is ImageMagick's composite of
// the same Targa files at the script's positions, with the labels and titles FreeType renders
// from the fonts' faces.
#include <algorithm>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ExternalTool.h"
#include "LogCapture.h"
#include "RunProgram.h"
#include "SampleDataFolder.h"
#include "TempFolder.h"
#include "ToolkitFixture.h"
#include "app/GlobalSettings.h"
#include "graphics/DisplayFixture.h"
#include "graphics/device/ImageBuffer.h"
#include "platform/Time.h"
#include "platform/files/FileSystem.h"
#include "resmgr/ResMgr.h"
#include "ui/parser/C_Parser.h"
#include "ui/resources/C_AnimList.h"
#include "ui/resources/C_ImageList.h"
#include "ui/resources/C_SoundList.h"
#include "ui/text/C_FontList.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_PopupManager.h"
#include "ui/toolkit/C_PopupMenu.h"
#include "ui/toolkit/C_Window.h"
#include "ui/toolkit/O_Output.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;
constexpr int32_t kMainWindow = 5000;
constexpr int kButtonW = 240, kButtonH = 36;
// The controls the main screen's hook-up looks for.
constexpr int32_t kBeacon = 5004, kTicker = 5005, kFontToolButton = 988776601;
constexpr int32_t kMainButtons[] = {10003, 20003, 30002, 30003, 40003, 50003, 60003, 70003, 10047, 10052, 300001, 80000};

// A text as the sample draws it: its font's face and size, colour and top-left.
struct Label {
  std::string text;
  bool bold;
  int pixels;
  uint32_t colour;
  int x, y;
};

class SampleMenus : public DisplayFixture {
 protected:
  static void SetUpTestSuite() {
    folder_ = new TempFolder;
    const ProgramRun made = RunProgram(CALIX_MKDATA, "'" + Data() + "'", folder_->Path());
    ASSERT_EQ(made.exitCode, 0) << made.errors;
  }
  static void TearDownTestSuite() { delete folder_; }
  static std::string Data() { return folder_->Path() + "/data"; }

  void SetUp() override {
    DisplayFixture::SetUp();
    Open(kWidth, kHeight, 16, false, false);
    uint32_t red = 0, green = 0, blue = 0;
    device_.GetColorMasks(&red, &green, &blue);
    ASSERT_EQ(red, 0xf800u);
    Use565();
    gMainHandler = &handler;
    // As the program runs: in the data folder, which is also the art folder.
    folders_ = std::make_unique<SampleDataFolder>(Data());
    ASSERT_TRUE(folders_->Started());

    images.Setup();
    images.SetColorKey(UI_RGBTo16(0xFF00FF));
    images.SetRedShift(11);
    images.SetGreenShift(6);
    gImageList = &images;
    fonts.Setup(&handler);
    gFontList = &fonts;
    sounds.Setup();
    gSoundList = &sounds;
    strings.Setup(2000);
    gStringTable = &strings;
    gAnimList = &anims;
    parser.Setup(&handler, &images, &fonts, &sounds, &popups, &anims, &strings, nullptr);
    popups.Setup(&handler);
    handler.Setup(window_.get(), &device_.Image());
    handler.SetReady(true);
  }
  void TearDown() override {
    handler.Cleanup();
    popups.Cleanup();
    parser.Cleanup();
    gMainHandler = nullptr;
    gImageList = nullptr;
    gFontList = nullptr;
    gSoundList = nullptr;
    gStringTable = nullptr;
    anims.Cleanup();
    gAnimList = nullptr;
    folders_.reset();
    DisplayFixture::TearDown();
    platform::FlushMessages();
  }

  // What the menu start-up loads, then the main screen with the image list given.
  void LoadMenus(const char* mainImages) {
    parser.LoadStartupIDLists();
    parser.ParseFontScript("art\\fonts\\fontrc.irc");
    parser.LoadPopupMenuList("art\\pop_scf.lst");
    parser.LoadStringList("strings.lst");
    parser.LoadMovieList("movies.lst");
    parser.LoadImageList("resimgs.lst");
    parser.LoadImageList("images.lst");
    parser.LoadSoundList("sounds.lst");
    parser.LoadImageList(mainImages);
    parser.LoadSoundList("main_snd.lst");
    parser.LoadWindowList("main_scf.lst");
    // The main screen reads the pop-up menus again, now that their texts and images are there.
    parser.LoadPopupMenuList("art\\pop_scf.lst");
  }

  template <typename F>
  auto Locked(F&& f) {
    handler.EnterCritical();
    struct Leave {
      C_Handler& h;
      ~Leave() { h.LeaveCritical(); }
    } leave{handler};
    return f();
  }
  bool WaitForOutput() {
    for (int i = 0; i < 5000; ++i) {
      const uint32_t pending = C_Handler::kWindowDirty | C_Handler::kScreenRectsWaiting;
      if ((handler.GetFlags() & pending) == 0) {
        Locked([] { return 0; });
        if ((handler.GetFlags() & pending) == 0) return true;
      }
      platform::Sleep(1);
    }
    return false;
  }
  std::vector<uint16_t> BackPixels() {
    return Locked([this] {
      std::vector<uint16_t> pixels;
      UISurface* surface = handler.LockSurface();
      if (surface == nullptr) return pixels;
      for (int y = 0; y < surface->height; ++y) {
        pixels.insert(pixels.end(), surface->mem + y * surface->pitch, surface->mem + y * surface->pitch + surface->width);
      }
      handler.UnlockSurface();
      return pixels;
    });
  }

  static TempFolder* folder_;
  std::unique_ptr<SampleDataFolder> folders_;
  C_Handler handler;
  C_ImageList images;
  C_FontList fonts;
  C_SoundList sounds;
  C_StringTable strings;
  C_PopupManager popups;
  C_AnimList anims;
  C_Parser parser;
};

TempFolder* SampleMenus::folder_ = nullptr;

// ImageMagick's picture of the background with the faces at the positions, as 5-6-5 pixels in
// the screen's layout (5-bit green at bits 6 to 10, as the image list converts 5-5-5 colours).
std::vector<uint16_t> Composite(const std::string& data, const TempFolder& work,
                                const std::vector<std::pair<int, int>>& positions) {
  const std::string art = data + "/Art/main/";
  testsupport::RunTool("convert '" + art + "background.tga' -auto-orient '" + work / "bg.png" + "'");
  testsupport::RunTool("convert '" + art + "button_normal.tga' -auto-orient -transparent '#FF00FF' '" +
                       work / "face.png" + "'");
  std::string command = "convert '" + work / "bg.png" + "'";
  for (const auto& [x, y] : positions) {
    command += " '" + work / "face.png" + "' -geometry +" + std::to_string(x) + "+" + std::to_string(y) + " -composite";
  }
  const std::string rgb = testsupport::RunTool(command + " -depth 8 rgb:-");
  std::vector<uint16_t> pixels;
  for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
    const auto c = [&](size_t k) { return static_cast<uint8_t>(rgb[i + k]) >> 3; };
    pixels.push_back(static_cast<uint16_t>(c(0) << 11 | c(1) << 6 | c(2)));
  }
  return pixels;
}

// Draws the text with FreeType into the picture: each glyph one bit deep at whole-pixel
// advances, rows cut at the cell (ascent and descent).
void RenderLabel(FT_Library library, const Label& label, std::vector<uint16_t>& picture) {
  FT_Face face = nullptr;
  ASSERT_EQ(FT_New_Face(library, label.bold ? CALIX_FACE_SANS_BOLD : CALIX_FACE_SANS, 0, &face), 0);
  ASSERT_EQ(FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(label.pixels)), 0);
  const int ascent = static_cast<int>(face->size->metrics.ascender >> 6);
  const int height = ascent + static_cast<int>(-face->size->metrics.descender >> 6);
  int pen = label.x;
  for (const char c : label.text) {
    ASSERT_EQ(FT_Load_Char(face, static_cast<unsigned char>(c), FT_LOAD_RENDER | FT_LOAD_TARGET_MONO), 0);
    const FT_GlyphSlot glyph = face->glyph;
    for (unsigned j = 0; j < glyph->bitmap.rows; ++j) {
      const int row = label.y + ascent - glyph->bitmap_top + static_cast<int>(j);
      if (row < label.y || row >= label.y + height) continue;
      const unsigned char* bits = glyph->bitmap.buffer + static_cast<ptrdiff_t>(j) * glyph->bitmap.pitch;
      for (unsigned i = 0; i < glyph->bitmap.width; ++i) {
        if ((bits[i >> 3] & (0x80 >> (i & 7))) == 0) continue;
        const int x = pen + glyph->bitmap_left + static_cast<int>(i);
        picture[static_cast<size_t>(row * kWidth + x)] = Pixel565(label.colour);
      }
    }
    pen += static_cast<int>(glyph->advance.x >> 6);
  }
  FT_Done_Face(face);
}

// The label's width as the font measures it (the advances and 1) and its cell's height.
std::pair<int, int> Measure(FT_Library library, const std::string& text, bool bold, int pixels) {
  FT_Face face = nullptr;
  EXPECT_EQ(FT_New_Face(library, bold ? CALIX_FACE_SANS_BOLD : CALIX_FACE_SANS, 0, &face), 0);
  EXPECT_EQ(FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels)), 0);
  int width = 1;
  for (const char c : text) {
    EXPECT_EQ(FT_Load_Char(face, static_cast<unsigned char>(c), FT_LOAD_RENDER | FT_LOAD_TARGET_MONO), 0);
    width += static_cast<int>(face->glyph->advance.x >> 6);
  }
  const int height = static_cast<int>(face->size->metrics.ascender >> 6) + static_cast<int>(-face->size->metrics.descender >> 6);
  FT_Done_Face(face);
  return {width, height};
}

std::vector<std::string> WarningLines(const std::string& log) {
  std::vector<std::string> lines;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);) {
    if (line.find("/warn>") != std::string::npos || line.find("/fatal>") != std::string::npos) lines.push_back(line);
  }
  return lines;
}

}  // namespace

TEST_F(SampleMenus, TheStartUpAndMainScreenFilesLoadWithoutAWarning) {
  const LogCapture log("gui");
  TheLogFile.Configure("general debug");
  LoadMenus("main_res.lst");
  TheLogFile.Configure("general warn");
  EXPECT_EQ(WarningLines(log.Text()), std::vector<std::string>{}) << log.Text();
  // The main screen, then the shared message and yes/no windows, the theater window and the file
  // window (the join dialog is the comms screens' status window), and the font tool's view and
  // editor.
  EXPECT_EQ(parser.GetFirstWindowID(), kMainWindow);
  for (const int32_t shared : {19500, 19550, 300101, 500, 988776610, 988776621}) {
    EXPECT_EQ(parser.GetNextWindowID(), shared);
  }
  EXPECT_EQ(parser.GetNextWindowID(), 0);
  C_Window* main = handler.FindWindow(kMainWindow);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->GetGroup(), 100);
  for (const int32_t id : kMainButtons) {
    SCOPED_TRACE(id);
    auto* button = dynamic_cast<C_Button*>(main->FindControl(id));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetReady(), 1);
    EXPECT_NE(button->GetLabel(0), nullptr);
  }
  // The message and yes/no windows open in front of whatever screen asks: listed after, they are
  // raised over it.
  for (const int32_t dialog : {19500, 19550}) {
    C_Window* window = handler.FindWindow(dialog);
    ASSERT_NE(window, nullptr) << dialog;
    EXPECT_EQ(handler.GetWindowFlags(dialog) & C_BIT_CANTMOVE, 0u) << dialog;
    handler.ShowWindow(window);
    handler.WindowToFront(window);
    EXPECT_EQ(handler.Windows().back(), window) << dialog;
    handler.HideWindow(window);
  }
  for (const int32_t font : {1, 17, 11}) EXPECT_EQ(fonts.GetFont(font)->GetID(), font) << "font " << font;
  EXPECT_STREQ(strings.GetString(244), "Do you want to leave Calix?");
  EXPECT_EQ(parser.FindID("MAIN_BACKGROUND"), 5101);
  struct Menu {
    int32_t id, item;
    const char* label;
  };
  for (const Menu& m : {Menu{18711, 18708, "Delete"}, Menu{18710, 500009, "Fly"}, Menu{18712, 500009, "Fly"}}) {
    SCOPED_TRACE(m.id);
    C_PopupMenu* menu = popups.FindMenu(m.id);
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->FindItem(m.item), nullptr);
    EXPECT_STREQ(menu->FindItem(m.item)->label->GetText(), m.label);
    EXPECT_EQ(menu->GetFont(), 1);
  }
  for (const char* mark : {"POPUP_ARROW", "POPUP_CHECK"}) {
    SCOPED_TRACE(mark);
    C_ResEntry* image = images.GetImage(parser.FindID(mark));
    ASSERT_NE(image, nullptr);
  }
}

// The common windows as the campaign screens load them once a session: the award windows and the
// package window with the controls their routines look for, their sounds and texts, and the common
// control set.
TEST_F(SampleMenus, TheCommonWindowsLoadWithoutAWarning) {
  LoadMenus("main_res.lst");
  const LogCapture log("gui");
  TheLogFile.Configure("general debug");
  parser.LoadImageList("cmn_res.lst");
  parser.LoadImageList("cmn_art.lst");
  parser.LoadSoundList("cmn_snd.lst");
  std::unique_ptr<C_Window> controls(parser.ParseWindow("art\\common\\uidcp.scf"));
  ASSERT_EQ(parser.LoadWindowList("cmn_scf.lst"), 1);
  TheLogFile.Configure("general warn");
  EXPECT_EQ(WarningLines(log.Text()), std::vector<std::string>{}) << log.Text();
  ASSERT_NE(controls, nullptr);
  EXPECT_NE(controls->FindControl(80001), nullptr);
  std::vector<int32_t> windows;
  for (int32_t id = parser.GetFirstWindowID(); id != 0; id = parser.GetNextWindowID()) windows.push_back(id);
  EXPECT_EQ(windows, (std::vector<int32_t>{19000, 19100, 19200, 40075}));
  const struct {
    int32_t window, control;
  } wanted[] = {{19000, 19001}, {19000, 80001}, {19000, 80004}, {19100, 19101}, {19100, 80001}, {19200, 50095},
                {19200, 80004}, {40075, 1234001}, {40075, 40080}};
  for (const auto& w : wanted) {
    C_Window* window = handler.FindWindow(w.window);
    ASSERT_NE(window, nullptr) << w.window;
    EXPECT_NE(window->FindControl(w.control), nullptr) << w.window << " " << w.control;
    EXPECT_EQ(window->GetGroup(), w.window);
  }
  auto* medal = dynamic_cast<C_Button*>(handler.FindWindow(19100)->FindControl(19101));
  ASSERT_NE(medal, nullptr);
  medal->SetState(5);
  EXPECT_EQ(medal->GetState(), 5);
  EXPECT_STREQ(strings.GetString(1906), "Ejecting from a flyable aircraft");
  EXPECT_STREQ(strings.GetString(1926), "Colonel");
}

TEST_F(SampleMenus, TheMainWindowIsTheCompositeOfItsArtWithItsLabels) {
  FT_Library library = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  const TempFolder work;
  for (const char* list : {"main_art.lst", "main_res.lst"}) {
    SCOPED_TRACE(list);
    // Each pass starts from empty lists.
    handler.Cleanup();
    parser.Cleanup();
    images.Setup();
    fonts.Cleanup();
    fonts.Setup(&handler);
    strings.Setup(2000);
    gAnimList = &anims;
    parser.Setup(&handler, &images, &fonts, &sounds, &popups, &anims, &strings, nullptr);
    handler.Setup(window_.get(), &device_.Image());
    handler.SetReady(true);
    LoadMenus(list);
    C_Window* main = handler.FindWindow(kMainWindow);
    ASSERT_NE(main, nullptr);

    std::vector<std::pair<int, int>> positions;
    std::vector<Label> labels = {{"CALIX", true, 24, 0x96DCF0, 72, 30},
                                 {"Air combat over a campaign that lives on", false, 16, 0xE1D2C8, 72, 66}};
    for (const int32_t id : kMainButtons) {
      const C_Base* button = main->FindControl(id);
      ASSERT_NE(button, nullptr);
      positions.emplace_back(button->GetX(), button->GetY());
      const std::string text = static_cast<const C_Button*>(button)->GetLabel(0);
      const auto [w, h] = Measure(library, text, true, 14);
      labels.push_back({text, true, 14, 0xE8E2DC, button->GetX() + kButtonW / 2 - w / 2,
                        button->GetY() + kButtonH / 2 - h / 2});
    }
    std::vector<uint16_t> expected = Composite(Data(), work, positions);
    ASSERT_EQ(expected.size(), static_cast<size_t>(kWidth * kHeight));
    for (const Label& label : labels) RenderLabel(library, label, expected);

    ASSERT_EQ(handler.ShowWindow(main), 1);
    ASSERT_TRUE(WaitForOutput());
    const std::vector<uint16_t> drawn = BackPixels();
    ASSERT_EQ(drawn.size(), expected.size());
    // Each of these must show something of its own inside its rectangle; everything outside them
    // is the composite.
    std::vector<platform::Rect> moving;
    // The beacon and the ticker move; the font tool's small button draws its own face.
    for (const int32_t id : {kBeacon, kTicker, kFontToolButton}) {
      const C_Base* control = main->FindControl(id);
      ASSERT_NE(control, nullptr) << id;
      moving.push_back({control->GetX(), control->GetY(), control->GetX() + control->GetW(), control->GetY() + control->GetH()});
      int own = 0;
      for (int y = moving.back().top; y < moving.back().bottom; ++y) {
        for (int x = moving.back().left; x < moving.back().right; ++x) {
          own += drawn[static_cast<size_t>(y * kWidth + x)] != expected[static_cast<size_t>(y * kWidth + x)] ? 1 : 0;
        }
      }
      EXPECT_GT(own, 0) << "control " << id << " draws nothing";
    }
    const auto inMoving = [&](size_t i) {
      const int x = static_cast<int>(i % kWidth), y = static_cast<int>(i / kWidth);
      return std::any_of(moving.begin(), moving.end(),
                         [&](const platform::Rect& r) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; });
    };
    int differ = 0;
    std::string first;
    for (size_t i = 0; i < drawn.size(); ++i) {
      if (drawn[i] == expected[i] || inMoving(i)) continue;
      if (differ++ < 5) {
        first += " (" + std::to_string(i % kWidth) + "," + std::to_string(i / kWidth) + ") drawn " +
                 std::to_string(drawn[i]) + " wanted " + std::to_string(expected[i]);
      }
    }
    EXPECT_EQ(differ, 0) << first;
  }
  FT_Done_FreeType(library);
}

// The menus' string files all fill one table: a text ID written by two screens would show one
// screen's text on the other (the instant-action clock once read "12 Address00").
TEST_F(SampleMenus, NoTwoScreensGiveOneTextIdDifferentTexts) {
  std::map<int, std::pair<std::string, std::string>> texts;  // ID -> the text and the file it came from
  std::vector<std::string> clashes;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(Data())) {
    std::string extension = entry.path().extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
    if (extension != ".str") continue;
    std::istringstream lines(ReadFile(entry.path().string()));
    for (std::string line; std::getline(lines, line);) {
      int id = 0;
      char quoted[256] = {};
      if (std::sscanf(line.c_str(), "[ADDTEXT] %d \"%255[^\"]\"", &id, quoted) != 2) continue;
      const std::string file = entry.path().filename().string();
      const auto [at, fresh] = texts.try_emplace(id, quoted, file);
      if (!fresh && at->second.first != quoted) {
        clashes.push_back(std::to_string(id) + ": \"" + at->second.first + "\" (" + at->second.second + ") and \"" +
                          quoted + "\" (" + file + ")");
      }
    }
  }
  EXPECT_GT(texts.size(), 100u);
  EXPECT_EQ(clashes, std::vector<std::string>{});
}

// Every button of every screen's windows has a face to draw in its up state: a button whose script
// gave it fills and colours before any face had no states and was never seen nor pressed.
TEST_F(SampleMenus, EveryScreensButtonsHaveAFaceToDraw) {
  LoadMenus("main_res.lst");
  for (const char* list : {"ia_scf.lst", "df_scf.lst", "comm_scf.lst", "lb_scf.lst", "cs_scf.lst", "cmn_scf.lst", "help_scf.lst"}) {
    ASSERT_NE(parser.LoadWindowList(list), 0) << list;
  }
  std::vector<std::string> faceless;
  int buttons = 0;
  for (const C_Window* window : handler.Windows()) {
    for (const C_Window::ControlEntry* entry = window->GetControlList(); entry != nullptr; entry = entry->next) {
      const auto* button = dynamic_cast<const C_Button*>(entry->control);
      // Buttons set up at 0, 0 without a look are the windows' close and cancel keys; the theater
      // window's picture (300103) gets its image from the code.
      if (button == nullptr || (button->GetFlags() & C_BIT_INVISIBLE) != 0 || button->GetID() == 300103) continue;
      if (button->GetX() == 0 && button->GetY() == 0) continue;
      ++buttons;
      if (button->GetFace(0) == nullptr) {
        faceless.push_back(std::to_string(window->GetID()) + "/" + std::to_string(button->GetID()));
      }
    }
  }
  EXPECT_GT(buttons, 50);
  EXPECT_EQ(faceless, std::vector<std::string>{});
}
