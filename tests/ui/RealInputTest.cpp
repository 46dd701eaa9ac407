// Real input once: the game window opened on a private X display (Xvfb) with the menus' handler
// as its procedure and a window read from a script (buttons, a list box, a slider, an edit box
// and a scroll area); xdotool moves, clicks, double-clicks, holds, drags, turns the wheel and
// types, and the controls receive the events in order.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "InputControls.h"
#include "ResourceFixture.h"
#include "TestFont.h"
#include "XServer.h"
#include "app/KeyboardScanMap.h"
#include "platform/Time.h"
#include "platform/desktop/GameWindow.h"
#include "platform/desktop/InputState.h"
#include "ui/controls/C_EditBox.h"
#include "ui/controls/C_ListBox.h"
#include "ui/controls/C_Slider.h"
#include "ui/parser/C_Parser.h"
#include "ui/resources/C_ImageList.h"
#include "ui/resources/TargaFile.h"
#include "ui/text/C_FontList.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Button.h"

using namespace platform;

namespace {

constexpr int kWidth = 640, kHeight = 480;

C_Handler* gHandler = nullptr;
intptr_t Procedure(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  return gHandler != nullptr && gHandler->WindowProc(window, message, wParam, lParam) == 0
             ? 0
             : DefWindowProc(window, message, wParam, lParam);
}

std::vector<std::pair<int32_t, int16_t>> gButtonEvents;
void RecordButton(int32_t id, int16_t event, C_Base*) {
  if (event != C_TYPE_MOUSEMOVE) gButtonEvents.push_back({id, event});
}

// What the list box, slider and edit box tell their callbacks (mouse moves of the slider's drag
// counted once in a row).
std::vector<std::pair<int32_t, int16_t>> gControlEvents;
void RecordControl(int32_t id, int16_t event, C_Base*) {
  if (event == C_TYPE_MOUSEMOVE && !gControlEvents.empty() && gControlEvents.back() == std::make_pair(id, event)) return;
  gControlEvents.push_back({id, event});
}

// The window's key hook sees every key and passes it on to the control with the focus.
std::string gTyped;
int RecordKey(uint32_t, uint32_t character, uint32_t, uint32_t) {
  const char c = static_cast<char>(character & 0xff);
  if (c >= ' ' && c <= '~') gTyped += c;
  return 0;
}

class RealInput : public ::testing::Test {
 protected:
  // Dispatches what arrives for the time given.
  void Pump(uint32_t milliseconds) {
    const uint32_t end = GetTickCount() + milliseconds;
    WindowMessage message;
    while (static_cast<int32_t>(GetTickCount() - end) < 0) {
      while (PeekMessage(message)) DispatchMessage(message);
      Sleep(5);
    }
  }
  // Runs xdotool on the display, then lets its events arrive.
  void Xdo(const std::string& arguments, uint32_t settle = 150) {
    const std::string command = "DISPLAY=" + display_ + " xdotool " + arguments;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    Pump(settle);
  }
  std::string display_;
};

TEST_F(RealInput, XdotoolDrivesTheControlsThroughTheGameWindow) {
  const testsupport::XServer server(kWidth + 100, kHeight + 100);
  if (!server.Running()) GTEST_SKIP() << "Xvfb cannot start here";
  display_ = server.Name();
  ::setenv("DISPLAY", display_.c_str(), 1);
  ::setenv("SDL_VIDEODRIVER", "x11", 1);
  SetMainThread();
  FlushMessages();
  WindowOptions options;
  options.title = "calix input test";
  options.x = 0;
  options.y = 0;
  options.clientWidth = kWidth;
  options.clientHeight = kHeight;
  std::unique_ptr<Window> game = Window::Create(options, Procedure);
  if (game == nullptr || !game->HasSdlWindow()) GTEST_SKIP() << "SDL opens no window on the X display";

  // The script's window with two buttons, a list box, a slider, an edit box and a scroll area
  // (client 1), and a window to drag.
  Use565();
  ArtFolder art;
  C_StringTable strings;
  strings.Setup(100);
  strings.SetString(51, "Alpha");
  strings.SetString(52, "Bravo");
  gStringTable = &strings;
  C_FontList fonts;
  fonts.Setup(nullptr);
  fonts.GetTable()->Add(1, TestFont());
  gFontList = &fonts;
  C_ImageList images;
  images.Setup();
  gImageList = &images;
  C_Handler handler;
  C_Parser parser;
  parser.Setup(&handler, &images, &fonts, nullptr, nullptr, nullptr, &strings, nullptr);
  art.Write("face.tga", EncodeTargaFile(60, 30, std::vector<uint16_t>(1800, 0x001F), false));
  art.Write("knob.tga", EncodeTargaFile(10, 10, std::vector<uint16_t>(100, 0x7C00), false));
  const std::string images_script = "[LOADIMAGE] 700 0 0 \"" + art.Path("face.tga") + "\"\n[LOADIMAGE] 701 0 0 \"" +
                                    art.Path("knob.tga") + "\"\n";
  art.Write("art\\faces.irc", std::vector<uint8_t>(images_script.begin(), images_script.end()));
  parser.ParseImageScript("art\\faces.irc");
  const std::string script =
      "[WINDOW]\n[setup] 1 C_TYPE_NORMAL 400 300\n[XY] 0 0\n"
      "[BUTTON]\n[SETUP] 11 C_TYPE_NORMAL 20 20\n[IMAGES] 700 700 700 700\n"
      "[BUTTON]\n[SETUP] 12 C_TYPE_NORMAL 100 20\n[IMAGES] 700 700 700 700\n"
      "[LISTBOX]\n[SETUP] 13 C_TYPE_NORMAL\n[FONT] 1\n[XYWH] 200 20 100 12\n[ADDITEM] 41 0 51\n[ADDITEM] 42 0 52\n"
      "[VALUE] 41\n"
      "[SLIDER]\n[SETUP] 14 C_TYPE_HORIZONTAL\n[SLIDERIMAGE] 701\n[XYWH] 20 60 200 10\n"
      "[EDITBOX]\n[SETUP] 15 C_TYPE_TEXT\n[FONT] 1\n[MAXLEN] 10\n[XYWH] 250 60 100 10\n";
  art.Write("art\\input.scf", std::vector<uint8_t>(script.begin(), script.end()));
  std::unique_ptr<C_Window> main(parser.ParseWindow("art\\input.scf"));
  ASSERT_NE(main, nullptr);
  main->SetFlagBitOff(C_BIT_REMOVE);  // the test owns it
  auto* first = dynamic_cast<C_Button*>(main->FindControl(11));
  auto* second = dynamic_cast<C_Button*>(main->FindControl(12));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  first->SetCallback(RecordButton);
  second->SetCallback(RecordButton);
  auto* list = dynamic_cast<C_ListBox*>(main->FindControl(13));
  auto* slider = dynamic_cast<C_Slider*>(main->FindControl(14));
  auto* edit = dynamic_cast<C_EditBox*>(main->FindControl(15));
  ASSERT_NE(list, nullptr);
  ASSERT_NE(slider, nullptr);
  ASSERT_NE(edit, nullptr);
  for (C_Base* control : {static_cast<C_Base*>(list), static_cast<C_Base*>(slider), static_cast<C_Base*>(edit)}) {
    control->SetCallback(RecordControl);
  }
  main->SetClientArea(20, 100, 200, 150, 1);
  auto* bar = new WheelBar();
  bar->SetFlags(C_BIT_ENABLED | C_BIT_REMOVE);
  bar->SetType(C_TYPE_VERTICAL);
  bar->SetClient(1);
  bar->SetStep(5);
  main->AddScrollBar(bar);
  gKeyboardScanMap.Build();
  main->SetKeyHook(RecordKey);
  auto movable = std::make_unique<C_Window>();
  movable->Setup(2, C_TYPE_NORMAL, 100, 100);
  movable->SetRanges(0, 0, kWidth, kHeight, 100, 100);
  movable->SetXY(450, 50);
  movable->ApplyKeyword(C_Window::FindKeyword("[DRAGH]"), KeywordValues{20}.values, nullptr, nullptr);
  movable->SetFlagBitOn(C_BIT_DRAGABLE);

  // The handler set up on the game window (no surfaces): its control thread ticks.
  handler.Setup(game.get(), nullptr);
  handler.SetScreenRect({0, 0, kWidth, kHeight});
  gHandler = &handler;
  handler.AddWindow(main.get(), C_BIT_ENABLED);
  handler.AddWindow(movable.get(), C_BIT_ENABLED);
  handler.SetInputBlockTime(GetTickCount());
  Xdo("search --sync --name 'calix input test' windowfocus --sync", 300);

  Xdo("mousemove 30 30 click 1");
  EXPECT_EQ(gButtonEvents, (std::vector<std::pair<int32_t, int16_t>>{{11, C_TYPE_LMOUSEDOWN}, {11, C_TYPE_LMOUSEUP}}))
      << "a click";

  gButtonEvents.clear();
  Xdo("mousemove 110 30", 600);  // past the double-click time of the click before
  Xdo("click --repeat 2 --delay 120 1");
  EXPECT_EQ(gButtonEvents, (std::vector<std::pair<int32_t, int16_t>>{{12, C_TYPE_LMOUSEDOWN},
                                                                    {12, C_TYPE_LMOUSEUP},
                                                                    {12, C_TYPE_LMOUSEDOWN},
                                                                    {12, C_TYPE_LMOUSEUP},
                                                                    {12, C_TYPE_LMOUSEDBLCLK}}))
      << "a double click";

  gButtonEvents.clear();
  Xdo("mousemove 30 30", 600);  // past the double-click time
  Xdo("mousedown 1", 700);
  Xdo("mouseup 1");
  ASSERT_GE(gButtonEvents.size(), 3u);
  EXPECT_EQ(gButtonEvents.front(), (std::pair<int32_t, int16_t>{11, C_TYPE_LMOUSEDOWN}));
  EXPECT_EQ(gButtonEvents.back(), (std::pair<int32_t, int16_t>{11, C_TYPE_LMOUSEUP}));
  for (size_t i = 1; i + 1 < gButtonEvents.size(); ++i) {
    EXPECT_EQ(gButtonEvents[i], (std::pair<int32_t, int16_t>{11, C_TYPE_LMOUSEHELD})) << "held: " << i;
  }

  Xdo("mousemove 460 55 mousedown 1");
  for (int step = 1; step <= 5; ++step) {
    Xdo("mousemove " + std::to_string(460 + 10 * step) + " " + std::to_string(55 + 8 * step), 40);
  }
  Xdo("mouseup 1");
  EXPECT_EQ(movable->GetX(), 500) << "the window follows its drag bar";
  EXPECT_EQ(movable->GetY(), 90);

  Xdo("mousemove 100 200 click 1");  // the main window is current again
  Xdo("click 4 click 5 click 5");
  EXPECT_EQ(bar->scrolls, (std::vector<WheelBar::Scroll>{
                              {4, 15, C_TYPE_LMOUSEUP}, {5, 15, C_TYPE_LMOUSEUP}, {5, 15, C_TYPE_LMOUSEUP}}));

  // The list box opens its drop-down on a click; a click on the second item chooses it.
  using Events = std::vector<std::pair<int32_t, int16_t>>;
  gControlEvents.clear();
  Xdo("mousemove 210 25 click 1", 300);
  C_Window* dropDown = list->GetDropDownWindow();
  ASSERT_NE(dropDown, nullptr) << "the list opened";
  const C_Base* bravo = dropDown->FindControl(42);
  ASSERT_NE(bravo, nullptr);
  const int32_t itemX = dropDown->GetX() + dropDown->ClientOriginX(bravo->GetClient()) + bravo->GetX() + 3;
  const int32_t itemY = dropDown->GetY() + dropDown->ClientOriginY(bravo->GetClient()) + bravo->GetY() + 2;
  Xdo("mousemove " + std::to_string(itemX) + " " + std::to_string(itemY) + " click 1", 300);
  EXPECT_EQ(list->GetDropDownWindow(), nullptr) << "closed by the choice";
  EXPECT_EQ(list->GetValue(), 42);
  EXPECT_EQ(gControlEvents, (Events{{13, C_TYPE_LMOUSEUP}, {13, C_TYPE_SELECT}})) << "the release opens, the item chooses";

  // The slider's knob follows a drag along its axis and stays inside the control.
  gControlEvents.clear();
  Xdo("mousemove 25 65 mousedown 1", 100);
  for (int step = 1; step <= 5; ++step) Xdo("mousemove " + std::to_string(25 + 20 * step) + " 68", 40);
  Xdo("mouseup 1");
  EXPECT_EQ(slider->GetSliderX(), 100);
  EXPECT_EQ(slider->GetSliderY(), 0) << "a horizontal slider keeps its row";
  // The press, the moves (with the held press's repeats between them as the control tick
  // falls), and the drop that ends the drag.
  ASSERT_GE(gControlEvents.size(), 3u);
  EXPECT_EQ(gControlEvents.front(), (std::pair<int32_t, int16_t>{14, C_TYPE_LMOUSEDOWN}));
  EXPECT_EQ(gControlEvents[1], (std::pair<int32_t, int16_t>{14, C_TYPE_MOUSEMOVE}));
  EXPECT_EQ(gControlEvents.back(), (std::pair<int32_t, int16_t>{14, C_TYPE_DROP}));
  for (size_t i = 1; i + 1 < gControlEvents.size(); ++i) {
    const int16_t event = gControlEvents[i].second;
    EXPECT_TRUE(event == C_TYPE_MOUSEMOVE || event == C_TYPE_LMOUSEHELD) << i << ": " << event;
  }
  Xdo("mousemove 125 65 mousedown 1", 100);  // on the knob where it now lies
  Xdo("mousemove 400 65", 80);
  Xdo("mouseup 1");
  EXPECT_EQ(slider->GetSliderX(), slider->GetSliderMax()) << "no further than its end";

  // A click gives the edit box the focus; what is typed goes through the window's key hook into it.
  Xdo("mousemove 260 65 click 1", 200);
  Xdo("type --delay 40 'aB1'", 300);
  EXPECT_EQ(gTyped, "aB1");
  EXPECT_STREQ(edit->GetText(), "aB1");

  gHandler = nullptr;
  handler.Cleanup();
  parser.Cleanup();
  gStringTable = nullptr;
  gImageList = nullptr;
  gFontList = nullptr;
  game.reset();
}

}  // namespace
