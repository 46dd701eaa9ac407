#pragma once
// The countdown window (6015 in the campaign screen's list): the take-off clock 6018 of the
// player's flight, the three ways to start (6016 taxi, 6017 ramp, 6019 runway) and the back
// button 6015. Menu thread (the clock is a timer control).
#include <cstdint>
#include <string>

class C_Base;
class C_Text;
class C_Window;

// The clock's text for the seconds left: "hh:mm:ss" of the seconds modulo a day; 17 hours or
// more, and a take-off already past, show "00:00:00".
std::string CountdownText(int64_t seconds);

// Which start the player chose (0 ramp, 1 taxi, 2 runway) and whether the countdown was left.
int CountdownStartChoice();
bool CountdownLeft();
void ResetCountdownWindow();

void CountdownTimerCB(int32_t id, int16_t event, C_Base* control);
// The clock text's timer function (the same run): 1 when the text changed.
int CountdownClockTick(C_Text* clock);
// Clock 6018 of the window runs the countdown (its callback and its timer function).
void HookupCountdownClock(C_Window* window);
// The campaign screen's start window has a StartModeCB of its own (the start it asks the countdown
// for); the planner's sets the session's start mode and the flight's ramp bit at once.
namespace planner {
void StartModeCB(int32_t id, int16_t event, C_Base* control);
}
void CountdownBackCB(int32_t id, int16_t event, C_Base* control);
