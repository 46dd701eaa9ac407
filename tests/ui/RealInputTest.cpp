// Real input once: the game window opened on a private X display (Xvfb) with the menus' handler
// as its procedure and a window read from a script; xdotool moves, clicks, double-clicks, holds,
// drags, turns the wheel and types, and the controls receive the events in order.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "InputControls.h"
#include "ResourceFixture.h"
#include "XServer.h"
#include "app/KeyboardScanMap.h"
#include "platform/GameWindow.h"
#include "platform/InputState.h"
#include "platform/Time.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_FontList.h"
#include "ui/toolkit/C_ImageList.h"
#include "ui/toolkit/C_Parser.h"
#include "ui/toolkit/C_StringTable.h"
#include "ui/toolkit/TargaFile.h"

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

std::string gTyped;
int RecordKey(uint32_t, uint32_t character, uint32_t, uint32_t) {
  const char c = static_cast<char>(character & 0xff);
  if (c >= ' ' && c <= '~') gTyped += c;
  return 1;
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

  // The script's window with two buttons and a scroll area (client 1), and a window to drag.
  Use565();
  ArtFolder art;
  C_StringTable strings;
  strings.Setup(100);
  gStringTable = &strings;
  C_FontList fonts;
  C_ImageList images;
  images.Setup();
  gImageList = &images;
  C_Handler handler;
  C_Parser parser;
  parser.Setup(&handler, &images, &fonts, nullptr, nullptr, nullptr, &strings, nullptr);
  art.Write("face.tga", EncodeTargaFile(60, 30, std::vector<uint16_t>(1800, 0x001F), false));
  const std::string images_script = "[LOADIMAGE] 700 0 0 \"" + art.Path("face.tga") + "\"\n";
  art.Write("art\\faces.irc", std::vector<uint8_t>(images_script.begin(), images_script.end()));
  parser.ParseImageScript("art\\faces.irc");
  const std::string script =
      "[WINDOW]\n[setup] 1 C_TYPE_NORMAL 400 300\n[XY] 0 0\n"
      "[BUTTON]\n[SETUP] 11 C_TYPE_NORMAL 20 20\n[IMAGES] 700 700 700 700\n"
      "[BUTTON]\n[SETUP] 12 C_TYPE_NORMAL 100 20\n[IMAGES] 700 700 700 700\n";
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

  Xdo("type --delay 40 'aB1'", 300);
  EXPECT_EQ(gTyped, "aB1");

  gHandler = nullptr;
  handler.Cleanup();
  parser.Cleanup();
  gStringTable = nullptr;
  gImageList = nullptr;
  game.reset();
}

}  // namespace
