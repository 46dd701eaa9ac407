/*
 * Turns buffered mouse events into cockpit clicks, view motion, 2D panel steps, slew of the sensor
 * cursor and moves of the sim mouse. MouseReader handles one read at a time: buttons and the wheel
 * act at once in HandleEvents, while the motion is summed and applied afterwards by Move. The
 * gMouse state remembers which view motion and cursor slew the mouse started, so that the idle
 * step ends only those. The slew works through the cursor key commands and the speed factors
 * gMouseCursorSpeedX and gMouseCursorSpeedY, which the control update reads.
 */
#include "sim/input/SimMouse.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "app/ConfigVars.h"
#include "app/DisplayConfig.h"
#include "app/ProgramState.h"
#include "platform/Time.h"
#include "platform/desktop/InputDevices.h"
#include "sim/input/DeviceSlots.h"
#include "sim/input/HeadTracker.h"
#include "sim/input/InputHooks.h"
#include "sim/input/KeyCommands.h"
#include "sim/input/SimInputs.h"

bool gMouseLookKey = false;
bool gMouseSOI = false;
int gSimCursorNumber = 0;

namespace {

constexpr size_t kEventsPerRead = 16;
// Mouse look and the SOI slew move the activity mark back this far, so that the sim mouse
// (which moves only within this time of the last activity) stays where it is.
constexpr uint32_t kActivityHold = 1501;

enum class ViewClass { none, cockpit2D, cockpit3D, outside };

// The cockpit's mouse event codes.
enum MouseEventCode : int {
  // In a second event kOther means there is none; as a first event it still goes to the cockpit,
  // for instance for the wheel or the middle button.
  kOther = 0, kMove = 1, kLeftDown = 10, kLeftUp = 12, kRightUp = 18, kRightClickEnd = 20,
};

struct SimMouseState {
  int previousX = -1, previousY = -1;
  // Odd counts left over from halving at speed mode 0, added to the next move.
  int remainderX = 0, remainderY = 0;
  int speedMode = 1;
  bool rightLook = false;
  // Set when a panel step happened with the right button held; the release then sends no click.
  bool panelStepped = false;
  bool panActive = false, tiltActive = false;
  bool soiXActive = false, soiYActive = false;
  int travelX = 0, travelY = 0;
};

SimMouseState gMouse;

// Modes outside these ranges, such as 0 and 20, give none, for which MouseLookApplies is false.
ViewClass ClassOf(int mode) {
  if (mode == 1 || mode == 2 || mode == 5) return ViewClass::cockpit2D;
  if (mode == 3 || mode == 4) return ViewClass::cockpit3D;
  if ((mode >= 6 && mode <= 19) || mode == 21) return ViewClass::outside;
  return ViewClass::none;
}

void RunCommand(KeyCommandCallback command, int state) { command(0, state, nullptr); }

void StopViewMotion() {
  if (gMouse.tiltActive) inputhooks::StopViewTilt();
  if (gMouse.panActive) inputhooks::StopViewPan();
  gMouse.tiltActive = gMouse.panActive = false;
}

// Releases both directions, since either may have been pressed. A speed factor of 0 returns
// KeyCursorMotion to its key acceleration.
void ReleaseSoiX() {
  gMouseCursorSpeedX = 0.0f;
  RunCommand(&SimCursorRight, 0);
  RunCommand(&SimCursorLeft, 0);
  gMouse.soiXActive = false;
}

void ReleaseSoiY() {
  gMouseCursorSpeedY = 0.0f;
  RunCommand(&SimCursorDown, 0);
  RunCommand(&SimCursorUp, 0);
  gMouse.soiYActive = false;
}

void ReleaseSoi() {
  if (gMouse.soiXActive) ReleaseSoiX();
  if (gMouse.soiYActive) ReleaseSoiY();
}

int MouseX() { return Program().simMouseX.load(); }
int MouseY() { return Program().simMouseY.load(); }

// The events of one read, with what they hand to the cockpit.
struct ReadSums {
  int dx = 0, dy = 0;
  int wheel = 0;
};

// Each wheel event gives one zoom command whatever its size, because the sum is cleared before the
// next event.
void HandleWheel(ReadSums& sums, int32_t data, ViewClass view) {
  sums.wheel += data;
  if (view == ViewClass::outside) {
    RunCommand(sums.wheel > 0 ? &OTWViewZoomIn : &OTWViewZoomOut, KeyState::down);
  }
  sums.wheel = 0;
}

// Clicks use the sim mouse position from before this read's motion. The exit menu's answer in
// reach is kept for the following events of the read until another click replaces it.
void HandleEvents(const std::vector<platform::MouseEvent>& events, ReadSums& sums, ViewClass view) {
  int reach = 1;
  for (const platform::MouseEvent& e : events) {
    int event = kOther;
    int extra = kOther;
    const bool pressed = (e.data & 0x80) != 0;
    const int button = e.object - static_cast<int>(platform::MouseObject::button0);
    if (e.object == static_cast<uint8_t>(platform::MouseObject::x)) {
      sums.dx += e.data;
      event = kMove;
    } else if (e.object == static_cast<uint8_t>(platform::MouseObject::y)) {
      sums.dy += e.data;
      event = kMove;
    } else if (e.object == static_cast<uint8_t>(platform::MouseObject::z)) {
      HandleWheel(sums, e.data, view);
    } else if (button == 0) {
      event = pressed ? kLeftDown : kLeftUp;
    } else if (button == 1) {
      if (!pressed) {
        // The release sends two codes, 18 and then 20; the second goes out whatever reach says.
        if (!gMouse.panelStepped) event = kRightUp, extra = kRightClickEnd;
        if (g_bUseMouse2forLook) gMouse.rightLook = false;
        gMouse.panelStepped = false;
      } else if (g_bUseMouse2forLook) {
        gMouse.rightLook = true;
      }
    } else if (button == 2) {
      // With the inversion set, a press clears the flag and a release sets it.
      if (g_bUseMouse3forSOI) gMouseSOI = pressed ? !g_bMouseSOIKeyInversed : g_bMouseSOIKeyInversed;
    } else {
      continue;
    }
    if (event == kLeftDown || event == kLeftUp || event == kRightUp) {
      reach = !g_bMouseExclusive && MouseX() == -1 ? 0 : inputhooks::ExitMenuClick(MouseX(), MouseY());
    }
    if (reach == 1) gSimCursorNumber = inputhooks::CockpitMouseEvent(event, MouseX(), MouseY());
    if (extra != kOther) gSimCursorNumber = inputhooks::CockpitMouseEvent(extra, MouseX(), MouseY());
  }
}

// The bits of g_nMouseMoveView come in groups: 1, 2 and 4 need the right button, 8 needs nothing,
// 16, 32 and 64 need the look key. A value of 10 (2 + 8) gives mouse look in the 3D cockpit with
// the right button held, and outside at all times.
bool MouseLookApplies(ViewClass view) {
  const int bits = g_nMouseMoveView;
  const auto has = [bits](int bit) { return (bits & bit) != 0; };
  const bool cockpit2D = view == ViewClass::cockpit2D, cockpit3D = view == ViewClass::cockpit3D;
  const bool outside = view == ViewClass::outside;
  if (gMouse.rightLook && ((cockpit2D && has(1)) || (cockpit3D && has(2)) || (outside && has(4)))) return true;
  if (outside && has(8)) return true;
  return gMouseLookKey && ((cockpit2D && has(16)) || (cockpit3D && has(32)) || (outside && has(64)));
}

void LookAround(int dx, int dy, float panStep, float tiltStep, bool outside) {
  const float sign = outside && g_bMouseLookReverseOutside ? -1.0f : 1.0f;
  const float pan = static_cast<float>(std::abs(dx)) * panStep * sign;
  const float tilt = static_cast<float>(std::abs(dy)) * tiltStep * sign;
  if (dx > 0) {
    inputhooks::ViewPanRight(pan);
  } else if (dx < 0) {
    inputhooks::ViewPanLeft(pan);
  } else {
    inputhooks::StopViewPan();
  }
  gMouse.panActive = dx != 0;
  if (dy < 0) {
    inputhooks::ViewTiltUp(tilt);
  } else if (dy > 0) {
    inputhooks::ViewTiltDown(tilt);
  } else {
    inputhooks::StopViewTilt();
  }
  gMouse.tiltActive = dy != 0;
  gMouse.travelX = gMouse.travelY = 0;
}

// The compass direction of the travel in hundredths of a degree, in 45-degree steps.
int TravelDirection(int ax, int ay) {
  // Screen y grows downward, hence the negated ay; 90 minus the angle makes 0 up and counts
  // clockwise. Travel of (10, 0) gives 90 degrees, sector 2 and the result 9000.
  double degrees = 90.0 - std::atan2(-static_cast<double>(ay), static_cast<double>(ax)) * 180.0 / 3.14159265358979;
  degrees = std::fmod(degrees + 360.0, 360.0);
  // The modulo folds the last half sector onto north: 350 degrees gives 8, which becomes 0.
  const int sector = static_cast<int>(std::floor((degrees + 22.5) / 45.0)) % 8;
  return sector * 4500;
}

// Travel adds up over several reads until it reaches the threshold. At a threshold of 50, travel
// of (40, 40) is enough by the radial test (3200 against 2500) but not by the larger-axis test.
void StepPanels(int dx, int dy) {
  gMouse.travelX += dx;
  gMouse.travelY += dy;
  const int ax = gMouse.travelX, ay = gMouse.travelY;
  const long threshold = g_nMouseLook2DPitMove;
  const bool reached = g_bMouseLook2DPitRadial
                           ? static_cast<long>(ax) * ax + static_cast<long>(ay) * ay >= threshold * threshold
                           : std::max(std::abs(ax), std::abs(ay)) >= threshold;
  if (!reached) return;
  // A refused step keeps the travel, so the next motion tries again.
  if (inputhooks::StepPanel(TravelDirection(ax, ay), MouseX(), MouseY()) == -1) return;
  gMouse.travelX = gMouse.travelY = 0;
  if (gMouse.rightLook) gMouse.panelStepped = true;
  if (HeadTrackerOn()) SetHeadTrackerManualPanelHold(true);
}

void SlewSoi(int dx, int dy, float frameSeconds) {
  Program().simCursorTime = Program().simCursorTime.load() - kActivityHold;
  // KeyCursorMotion multiplies by g_fCursorSpeed, so dividing by it here cancels that setting. The
  // caller must have ruled out a zero speed and a zero frame time.
  const float scale = g_fMouseSOISpeed * 0.02f / g_fCursorSpeed;
  if (dx == 0) {
    ReleaseSoiX();
  } else {
    // Only the magnitude goes into the factor; the command chosen below gives the direction.
    gMouseCursorSpeedX = std::fabs(static_cast<float>(dx) / frameSeconds) * scale;
    RunCommand(dx > 0 ? &SimCursorRight : &SimCursorLeft, KeyState::down);
    gMouse.soiXActive = true;
  }
  if (dy == 0) {
    ReleaseSoiY();
  } else {
    gMouseCursorSpeedY = std::fabs(static_cast<float>(dy) / frameSeconds) * scale;
    RunCommand(dy > 0 ? &SimCursorDown : &SimCursorUp, KeyState::down);
    gMouse.soiYActive = true;
  }
}

// A read without net motion, such as a lone click, counts as idle and ends the view motion and the
// slew.
void Move(const ReadSums& sums, ViewClass view) {
  const int dx = sums.dx, dy = sums.dy;
  if (dx == 0 && dy == 0) {
    MouseIdleStep();
    return;
  }
  const float frameSeconds = inputhooks::FrameTime();
  // The clamp bounds the look steps, which are divided by k; SlewSoi gets the unclamped frame
  // time.
  const float t = std::clamp(frameSeconds, 0.01f, 0.5f);
  const float k = inputhooks::ViewRate() * t * 4.0f;
  // Without a view rate, a frame time or a cursor speed there is no step to scale by.
  const bool scalable = k != 0.0f && frameSeconds != 0.0f && g_fCursorSpeed != 0.0f;
  if (scalable && MouseLookApplies(view)) {
    Program().simCursorTime = Program().simCursorTime.load() - kActivityHold;
    if (view == ViewClass::cockpit2D) {
      StepPanels(dx, dy);
    } else {
      LookAround(dx, dy, g_fMouseLookSensX * 0.005f / k, g_fMouseLookSensY * 0.005f / k, view == ViewClass::outside);
    }
  } else {
    StopViewMotion();
    gMouse.travelX = gMouse.travelY = 0;
  }
  // Independent of mouse look, so one motion can both turn the view and slew the cursor.
  if (scalable && gMouseSOI) {
    SlewSoi(dx, dy, frameSeconds);
  } else {
    ReleaseSoi();
  }
  const bool fullScreen = !gDisplayConfig.Windowed();
  // The unsigned difference stays right when the tick count wraps. After a look or a slew it is at
  // least 1501, past the limit below.
  const uint32_t age = platform::GetTickCount() - Program().simCursorTime.load();
  if ((g_bMouseExclusive || (fullScreen && !g_bUseWindowsMouseSpeed)) && age < 1500) MoveSimMouse(dx, dy);
}

}  // namespace

void ResetSimMouse(int speedMode, uint32_t now) {
  gMouse = SimMouseState{};
  // Must follow the assignment above, which puts the mode back to 1.
  gMouse.speedMode = speedMode;
  Program().simMouseX = gDisplayConfig.DeviceWidth() / 2;
  Program().simMouseY = gDisplayConfig.DeviceHeight() / 2;
  Program().simCursorTime = now;
}

void MouseReader(platform::WindowHandle) {
  InputDeviceTable& d = gInputDevices;
  if (d.mouse == nullptr) return;
  std::vector<platform::MouseEvent> events;
  const platform::InputResult result = d.mouse->Read(events, kEventsPerRead);
  if (result == platform::InputResult::inputLost) d.mouseAcquired = false;
  if (result != platform::InputResult::ok) return;
  // Set before Move, which may shift this mark back.
  Program().simCursorTime = platform::GetTickCount();
  const ViewClass view = ClassOf(inputhooks::ViewMode());
  ReadSums sums;
  // Runs before Move, so a button pressed in this read already governs all of the read's motion.
  HandleEvents(events, sums, view);
  Move(sums, view);
}

void MouseIdleStep() {
  StopViewMotion();
  ReleaseSoi();
}

// At half speed the remainder keeps its sign: -3 moves -1 and leaves -1, and a further -1 then
// makes -2 and moves -1.
void MoveSimMouse(int dx, int dy) {
  dx += gMouse.remainderX;
  dy += gMouse.remainderY;
  gMouse.remainderX = gMouse.remainderY = 0;
  if (gMouse.speedMode == 0) {
    gMouse.remainderX = dx % 2;
    gMouse.remainderY = dy % 2;
    dx /= 2;
    dy /= 2;
  } else if (gMouse.speedMode == 2) {
    dx *= 2;
    dy *= 2;
  }
  const int x = MouseX(), y = MouseY();
  gMouse.previousX = x;
  gMouse.previousY = y;
  // The inner max keeps the upper bound from falling below 0 when the width is 0, as std::clamp
  // requires.
  Program().simMouseX = std::clamp(x + dx, 0, std::max(gDisplayConfig.DeviceWidth() - 1, 0));
  Program().simMouseY = std::clamp(y + dy, 0, std::max(gDisplayConfig.DeviceHeight() - 1, 0));
}
