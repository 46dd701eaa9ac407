// The mouse in flight through the per-frame poll: the mouse device's buffered events reach the
// cockpit, the panel steps, the view's look and zoom and the sensor cursor commands, as the hooks
// of this file note them.
#include "sim/input/SimMouse.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "InputTestSupport.h"
#include "app/ConfigVars.h"
#include "app/ProgramState.h"
#include "platform/Time.h"
#include "platform/desktop/InputDevices.h"
#include "sim/input/Input.h"
#include "sim/input/KeyCommands.h"
#include "sim/input/SimInputs.h"

namespace {

constexpr int kMode2D = 2, kModeOutside = 7;

// What the hooks answer and what they have noted. The hook lambdas capture nothing and reach it
// through World(), and the fixture puts a new one in place for each test.
struct MouseWorld {
  int viewMode = kMode2D;
  float viewRate = 0.5f;
  float frameTime = 0.1f;
  int exitMenuAnswer = 1;
  int stepAnswer = 0;
  std::vector<std::string> log;
};

MouseWorld& World() {
  static MouseWorld world;
  return world;
}

void Note(const std::string& text) { World().log.push_back(text); }

// Three fixed decimals let rates be compared as text without float noise; -0.25 becomes "-0.250".
std::string Rate(float rate) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", static_cast<double>(rate));
  return text;
}

// The commands the mouse issues, noted by name with their state.
constexpr std::array<std::pair<int, const char*>, 6> kMouseCommands = {{
    {KeyCommandId::OTWViewZoomIn, "zoom in"},
    {KeyCommandId::OTWViewZoomOut, "zoom out"},
    {KeyCommandId::SimCursorUp, "up"},
    {KeyCommandId::SimCursorDown, "down"},
    {KeyCommandId::SimCursorLeft, "left"},
    {KeyCommandId::SimCursorRight, "right"},
}};

// The callback's arguments do not include the command's name, so its table index is a template
// argument and each N makes a function of its own. A line such as "zoom in 0 8" is the name, the
// key and the state.
template <size_t N>
void NoteCommand(int key, int state, CPButtonObject*) {
  Note(std::string(kMouseCommands[N].second) + " " + std::to_string(key) + " " + std::to_string(state));
}

// Expands the indices into a table where entry i is NoteCommand<i>, so the recorders line up with
// kMouseCommands.
template <size_t... I>
constexpr std::array<KeyCommandCallback, sizeof...(I)> Recorders(std::index_sequence<I...>) {
  return {&NoteCommand<I>...};
}

class SimMouseTest : public InputTest {
 protected:
  SimMouseTest() {
    World() = MouseWorld{};
    // Starting from the current hooks keeps those that are not replaced below.
    InputHooks hooks = CurrentInputHooks();
    hooks.frameTime = [] { return World().frameTime; };
    hooks.viewMode = [] { return World().viewMode; };
    hooks.viewRate = [] { return World().viewRate; };
    hooks.viewPanRight = [](float rate) { Note("pan right " + Rate(rate)); };
    hooks.viewPanLeft = [](float rate) { Note("pan left " + Rate(rate)); };
    hooks.viewTiltUp = [](float rate) { Note("tilt up " + Rate(rate)); };
    hooks.viewTiltDown = [](float rate) { Note("tilt down " + Rate(rate)); };
    hooks.stopViewPan = [] { Note("stop pan"); };
    hooks.stopViewTilt = [] { Note("stop tilt"); };
    hooks.exitMenuClick = [](int x, int y) {
      Note("exit menu " + std::to_string(x) + " " + std::to_string(y));
      return World().exitMenuAnswer;
    };
    hooks.cockpitMouseEvent = [](int event, int, int) {
      Note("cockpit " + std::to_string(event));
      // The answer is the cursor number; the first test reads it back from gSimCursorNumber.
      return 3;
    };
    hooks.stepPanel = [](int direction, int, int) {
      Note("step " + std::to_string(direction));
      return World().stepAnswer;
    };
    SetInputHooks(hooks);
    static const auto recorders = Recorders(std::make_index_sequence<kMouseCommands.size()>{});
    for (size_t i = 0; i < kMouseCommands.size(); ++i) {
      // The callback has to be saved before it is replaced, so that the destructor can put it
      // back.
      saved_[i] = RegisteredKeyCommand(kMouseCommands[i].first);
      RegisterKeyCommand(kMouseCommands[i].first, recorders[i]);
    }
    savedMoveView_ = g_nMouseMoveView;
    savedCursorSpeed_ = g_fCursorSpeed;
    savedExclusive_ = g_bMouseExclusive;
    platform::SetInputFocus(true);
    EXPECT_EQ(InitDirectInput(nullptr), 1);
    EXPECT_EQ(SimInputSetup(nullptr), 1);
    Program().simMouseX = 300;
    Program().simMouseY = 200;
  }
  ~SimMouseTest() override {
    // Releasing the buttons and polling once keeps a held button or a buffered event out of the
    // next test. It comes before the commands are restored, so whatever this poll issues still
    // goes to the recorders.
    for (int button = 0; button < 3; ++button) platform::DeliverMouseButton(button, false);
    SimInputPoll(9000);
    for (size_t i = 0; i < kMouseCommands.size(); ++i) RegisterKeyCommand(kMouseCommands[i].first, saved_[i]);
    g_nMouseMoveView = savedMoveView_;
    g_fCursorSpeed = savedCursorSpeed_;
    g_bMouseExclusive = savedExclusive_;
    gMouseSOI = false;
    gMouseLookKey = false;
  }
  // One poll of what was delivered; answers what the hooks and commands noted.
  static std::vector<std::string> Poll() {
    // Clearing first drops what earlier polls and the setup noted, so the answer holds this poll's
    // notes alone.
    World().log.clear();
    SimInputPoll(1000);
    return World().log;
  }
  std::array<KeyCommandCallback, kMouseCommands.size()> saved_{};
  int32_t savedMoveView_ = 0;
  float savedCursorSpeed_ = 0.0f;
  bool savedExclusive_ = false;
};

using Log = std::vector<std::string>;

TEST_F(SimMouseTest, ARightClickWithoutMovementSendsTheReleaseAndTheClickEnd) {
  platform::DeliverMouseButton(1, true);
  platform::DeliverMouseButton(1, false);
  // Only "cockpit 0" comes from the press. The release, with no movement in between, asks the exit
  // menu at the mouse position and then sends events 18 and 20.
  EXPECT_EQ(Poll(), (Log{"cockpit 0", "exit menu 300 200", "cockpit 18", "cockpit 20"}));
  EXPECT_EQ(gSimCursorNumber, 3);
}

TEST_F(SimMouseTest, ARightDragThatStepsThePanelSendsNeitherAtRelease) {
  platform::DeliverMouseButton(1, true);
  EXPECT_EQ(Poll(), (Log{"cockpit 0"}));
  platform::DeliverMouseMotion(45, -45);
  // One motion arrives as two axis events, hence "cockpit 1" twice, and the step follows once both
  // are taken in. 4500 is 45 degrees clockwise from up, in hundredths of a degree.
  EXPECT_EQ(Poll(), (Log{"cockpit 1", "cockpit 1", "step 4500"}));
  platform::DeliverMouseButton(1, false);
  // After a panel step the release neither asks the exit menu nor sends 18 and 20.
  EXPECT_EQ(Poll(), (Log{"cockpit 0"}));
}

TEST_F(SimMouseTest, TheLeftButtonGoesToTheCockpitUnlessTheExitMenuTakesIt) {
  platform::DeliverMouseButton(0, true);
  platform::DeliverMouseButton(0, false);
  EXPECT_EQ(Poll(), (Log{"exit menu 300 200", "cockpit 10", "exit menu 300 200", "cockpit 12"}));
  // An answer of 0 means the exit menu took the click: the cockpit gets no press, and the motion
  // in the same poll does not reach it either.
  World().exitMenuAnswer = 0;
  platform::DeliverMouseButton(0, true);
  platform::DeliverMouseMotion(2, 0);
  EXPECT_EQ(Poll(), (Log{"exit menu 300 200"}));
}

TEST_F(SimMouseTest, OneWheelNotchZoomsOutsideOnlyAndItsDirectionPicksTheCommand) {
  struct Row {
    int mode, delta;
    Log expected;
  };
  const Row rows[] = {
      {kModeOutside, 120, {"zoom in 0 8", "cockpit 0"}},
      {kModeOutside, -120, {"zoom out 0 8", "cockpit 0"}},
      {kMode2D, 120, {"cockpit 0"}},
  };
  for (const Row& row : rows) {
    World().viewMode = row.mode;
    platform::DeliverMouseWheel(row.delta);
    EXPECT_EQ(Poll(), row.expected) << "mode " << row.mode << " delta " << row.delta;
  }
}

TEST_F(SimMouseTest, ADiagonalDragStepsThePanelUpAndRightOnlyOnceItReachesTheThreshold) {
  platform::DeliverMouseButton(1, true);
  Poll();
  platform::DeliverMouseMotion(30, -30);
  // 30 each way is too short for a step, but the travel is kept between polls: the next 15 bring
  // it to 45 each way, which steps just as a single motion of 45 does.
  EXPECT_EQ(Poll(), (Log{"cockpit 1", "cockpit 1"}));
  platform::DeliverMouseMotion(15, -15);
  EXPECT_EQ(Poll(), (Log{"cockpit 1", "cockpit 1", "step 4500"}));
}

TEST_F(SimMouseTest, PanelStepsTakeTheNearestOfEightCompassDirections) {
  struct Row {
    int dx, dy, direction;
  };
  // Up is 0 and the angle grows clockwise. The row (-50, 10) points at about 258.7 degrees, and
  // the nearest multiple of 45 is 270, so it gives 27000.
  const Row rows[] = {{0, -50, 0}, {50, 0, 9000}, {50, 50, 13500}, {0, 50, 18000}, {-50, 10, 27000}, {-50, -50, 31500}};
  for (const Row& row : rows) {
    platform::DeliverMouseButton(1, true);
    Poll();
    platform::DeliverMouseMotion(row.dx, row.dy);
    const Log log = Poll();
    EXPECT_EQ(log.back(), "step " + std::to_string(row.direction)) << row.dx << ", " << row.dy;
    // The release ends the drag, so the next row's travel is counted from zero.
    platform::DeliverMouseButton(1, false);
    Poll();
  }
}

TEST_F(SimMouseTest, OutsideTheMouseLooksAroundReversedAndStopsWhatItStartedWhenIdle) {
  World().viewMode = kModeOutside;  // bit 8 is off in the default: look with the right button
  platform::DeliverMouseButton(1, true);
  Poll();
  // That makes 0.025 per mickey: 10 to the right give 0.25 and 4 up give 0.1, both with the sign
  // turned.
  platform::DeliverMouseMotion(10, -4);
  // k = 0.5 x 0.1 x 4 = 0.2: a step of 0.005 / 0.2 per mickey, negated outside.
  EXPECT_EQ(Poll(), (Log{"cockpit 1", "cockpit 1", "pan right -0.250", "tilt up -0.100"}));
  // The first poll without motion stops both axes; the one after it has nothing left to stop and
  // notes nothing.
  EXPECT_EQ(Poll(), (Log{"stop tilt", "stop pan"}));
  EXPECT_EQ(Poll(), Log{});
}

TEST_F(SimMouseTest, TheMiddleButtonSlewsTheCursorAndLeavesNoCommandDownWithoutMovement) {
  platform::DeliverMouseButton(2, true);
  platform::DeliverMouseMotion(5, 0);
  // The motion is sideways only, so "right" goes down with state 8 while both commands of the
  // vertical axis are released with state 0.
  EXPECT_EQ(Poll(), (Log{"cockpit 0", "cockpit 1", "right 0 8", "down 0 0", "up 0 0"}));
  EXPECT_GT(gMouseCursorSpeedX, 0.0f);
  // Without new motion both sideways commands are released and the speed returns to 0, though the
  // button is still held. gMouseSOI stays set all the same.
  EXPECT_EQ(Poll(), (Log{"right 0 0", "left 0 0"}));
  EXPECT_EQ(gMouseCursorSpeedX, 0.0f);
  EXPECT_TRUE(gMouseSOI);
}

TEST_F(SimMouseTest, WithoutAViewRateAFrameTimeOrACursorSpeedNothingLooksOrSlews) {
  struct Row {
    float viewRate, frameTime, cursorSpeed;
  };
  // Each row zeroes a single factor, and that alone must stop both looking and slewing.
  const Row rows[] = {{0.0f, 0.1f, 1.0f}, {0.5f, 0.0f, 1.0f}, {0.5f, 0.1f, 0.0f}};
  g_nMouseMoveView = 8;  // always look outside
  World().viewMode = kModeOutside;
  for (const Row& row : rows) {
    World().viewRate = row.viewRate;
    World().frameTime = row.frameTime;
    g_fCursorSpeed = row.cursorSpeed;
    // Set for each row, so that a missing slew comes from the zero factor and not from the cursor
    // mode being off.
    gMouseSOI = true;
    platform::DeliverMouseMotion(7, 3);
    EXPECT_EQ(Poll(), (Log{"cockpit 1", "cockpit 1"})) << row.viewRate << " " << row.frameTime << " " << row.cursorSpeed;
  }
}

TEST_F(SimMouseTest, TheSimMouseMovesAtItsSpeedModeWithinTheDisplay) {
  struct Row {
    int mode;
    std::vector<std::pair<int, int>> moves;
    int x, y;
  };
  // Mode 0 halves the motion and carries the remainder: 3 and then 1 make 4 / 2 = 2, where halving
  // each move alone would lose a step and end at 301. Mode 1 moves one to one and mode 2 doubles.
  // The last row runs past two edges and is held at 0 and 767.
  const Row rows[] = {
      {0, {{3, -3}, {1, -1}}, 302, 198},
      {1, {{3, -3}}, 303, 197},
      {2, {{3, -3}}, 306, 194},
      {1, {{-1000, 5000}}, 0, 767},
  };
  for (const Row& row : rows) {
    ResetSimMouse(row.mode, 0);
    Program().simMouseX = 300;
    Program().simMouseY = 200;
    for (const auto& [dx, dy] : row.moves) MoveSimMouse(dx, dy);
    EXPECT_EQ(Program().simMouseX.load(), row.x) << "mode " << row.mode;
    EXPECT_EQ(Program().simMouseY.load(), row.y) << "mode " << row.mode;
  }
}

TEST_F(SimMouseTest, AnExclusiveMouseMovesTheSimMouseItself) {
  g_bMouseExclusive = true;
  Program().simCursorTime = platform::GetTickCount();
  // With the exclusive mouse the poll itself applies the device's motion, from (300, 200) to (304,
  // 206), with no call of MoveSimMouse from the test.
  platform::DeliverMouseMotion(4, 6);
  Poll();
  EXPECT_EQ(Program().simMouseX.load(), 304);
  EXPECT_EQ(Program().simMouseY.load(), 206);
}

}  // namespace
